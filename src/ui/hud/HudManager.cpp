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

namespace {
std::atomic<int> gHudHoldFrames{0};
std::atomic<int> gHudPriorityBase{0};
} // namespace

void HudManagerSetHoldFrames(int frames)
{
    gHudHoldFrames.store(frames);
}

void HudManagerSetPriorityBase(int priority)
{
    gHudPriorityBase.store(priority);
}

void HudManagerStartCountdownA() {}
void HudManagerStartCountdownB() {}

int HudManagerHoldFrames()
{
    return gHudHoldFrames.load();
}
