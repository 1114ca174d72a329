// The hand specials of weapon codes 7 and 15.

#include "player/action/gun/GunSet.h"

namespace gun {

void ExecRush(pl0000& p) { p.EndAction(1); }
void ExecBackShot(pl0000& p) { p.EndAction(1); }
void ExecSideFire(pl0000& p) { p.EndAction(1); }
void ExecHandKickPunch(pl0000& p) { p.EndAction(1); }

} // namespace gun
