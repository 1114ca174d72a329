#include "sound/bgm/BgmManager.h"

namespace BgmManager {

int IsBattleTrack(int, int) { return 0; }

} // namespace BgmManager
