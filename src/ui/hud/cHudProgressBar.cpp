/*
 * Turns a value between two marks into a needle position that trails it. Set computes the followed
 * value and raises requested; until then Frame does nothing, and afterwards it creates the dial if
 * none is held and passes on the latest shown value. Close drops the dial and the request but
 * keeps followed, which Start zeroes.
 */
#include "ui/hud/cHudProgressBar.h"

#include "hw/app/GameFlags.h"
#include "ui/hud/cHudCockpitPanels.h"
#include "ui/hud/HudWorkOps.h"

#include <cmath>

namespace {
cHudProgressBar gProgressBar;
} // namespace

cHudProgressBar& HudProgressBar()
{
    return gProgressBar;
}

// Also works with full below empty: (30, 10, 50) gives -20 / -40 = 0.5. The result is not clamped.
float cHudProgressBar::Ratio(float value, float full, float empty)
{
    const float span = full - empty;
    return span != 0.0f ? (value - empty) / span : 0.0f;
}

void cHudProgressBar::Start()
{
    positionSlot = kSlot;
    dial = nullptr;
    shownValue = followed = 0.0f;
    requested = restarted = calls = 0;
}

void cHudProgressBar::Close()
{
    HudCloseHeld(dial);
    requested = restarted = 0;
}

void cHudProgressBar::Set(float value, float full, float empty)
{
    const float v = Ratio(value, full, empty);
    // Snapping within one step prevents overshoot: from 0 towards 0.25 the calls give 0.1, 0.2,
    // 0.25.
    if (std::fabs(v - followed) <= kStep)
        followed = v;
    else
        followed += v > followed ? kStep : -kStep;
    shownValue = followed;
    // Near full the shown value wobbles, changing every second call.
    if (followed >= kNearFull) {
        // Calls 0 and 1 show the plain value, 2 and 3 the raised one, 4 and 5 the plain one again.
        if ((calls / 2) % 2 == 1)
            shownValue = followed + kWobble;
        ++calls;
    } else {
        calls = 0;
    }
    requested = 1;
}

void cHudProgressBar::Frame()
{
    if (requested == 0)
        return;
    if (dial == nullptr) {
        dial = dynamic_cast<cHudProgressDial*>(CreateWork(kId, HudWorkManager::kPriorityDefault));
        if (dial == nullptr)
            return;
        // A dial created after Forget must be started again, although requested is still set.
        restarted = 0;
    }
    if (restarted == 0) {
        restarted = 1;
        dial->PlayAll(cHudWork::kStop);
        dial->PlayAll(cHudWork::kPlay);
    }
    dial->SetNeedle(shownValue);
    HudSetLayerMask(dial, kLayer, kMask);
    dial->SetAllVisible(GameFlags::Test(2, kHiddenBit) ? 0 : 1);
}
