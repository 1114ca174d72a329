/*
 * Keeps each switch in its own atomic, so any thread can set or read one without a lock.
 */
#include "ui/HudSwitches.h"

#include <atomic>

namespace {

std::atomic<int> gRefreshes{0};
std::atomic<int> gGaugeFrames{0};
std::atomic<int> gHintCondition{0};

} // namespace

void HudRequestRefresh()
{
    gRefreshes.fetch_add(1);
}

int HudRefreshRequestCount()
{
    return gRefreshes.load();
}

void HudShowGauge(int frames)
{
    // A request made while the HUD is disabled is dropped, not deferred; the earlier frames stay.
    if (HudIsDisabled() == 0)
        gGaugeFrames.store(frames);
}

int HudGaugeShowFrames()
{
    return gGaugeFrames.load();
}

void HudSetHintCondition(int on)
{
    gHintCondition.store(on != 0 ? 1 : 0);
}

int HudHintCondition()
{
    return gHintCondition.load();
}
