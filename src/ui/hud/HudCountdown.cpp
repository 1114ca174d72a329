/*
 * Holds three independent pieces of HUD state, the countdown, the event work and the loading icon,
 * as file-level words behind plain setters and getters.
 */
#include "ui/hud/HudCountdown.h"

#include "hw/debug/HwDebug.h"

namespace {

std::int32_t gCountdownValue = -1;
int gEventWorkState = 0;
int gLoadingIcon = 0;

void SetEventWork(int state)
{
    if (gEventWorkState != state)
        HwDebugPrint("[Hud] event work %d\n", state);
    gEventWorkState = state;
}

} // namespace

void HudTimerSetValue(std::int32_t frames)
{
    // A negative count becomes 0, since -1 stands for reset: -5 is stored as 0.
    gCountdownValue = frames < 0 ? 0 : frames;
}

void HudTimerReset()
{
    gCountdownValue = -1;
}

std::int32_t HudTimerValue()
{
    return gCountdownValue;
}

void HudOpenEventWork()
{
    SetEventWork(1);
}

void HudPlayEventWork()
{
    // Does nothing while closed, so HudOpenEventWork must come first. From 3 (ended) it goes back
    // to 2.
    if (gEventWorkState != 0)
        SetEventWork(2);
}

void HudEndEventWork()
{
    if (gEventWorkState != 0)
        SetEventWork(3);
}

void HudCloseEventWork()
{
    SetEventWork(0);
}

int HudEventWorkState()
{
    return gEventWorkState;
}

void HudOpenLoadingIcon(int)
{
    gLoadingIcon = 1;
}

void HudCloseLoadingIcon()
{
    gLoadingIcon = 0;
}

int HudIsLoadingIconOpen()
{
    return gLoadingIcon;
}
