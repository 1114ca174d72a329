// The foot moves of weapon codes 7 and 15.

#include "player/action/gun/GunSet.h"

namespace gun {

void ExecKickString(pl0000& p) { p.EndAction(1); }
void ExecKickLoop(pl0000& p) { p.EndAction(1); }

} // namespace gun
