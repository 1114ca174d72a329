#include "ui/hud/HudManager.h"

#include <atomic>

namespace HudManager {

namespace {
std::atomic<int> gPairNoticeFlag{0};
}

void SetPairNoticeFlag(int shown)
{
    gPairNoticeFlag.store(shown != 0 ? 1 : 0);
}

int GetPairNoticeFlag()
{
    return gPairNoticeFlag.load();
}

} // namespace HudManager
