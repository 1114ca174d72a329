/*
 * Feeds the HUD's mash gauge a capped count of consecutive held frames; Clear zeroes it only if
 * fed.
 */
#include "ui/hud/cHudHoldCharge.h"

#include "ui/hud/HudFacade.h"

#include <algorithm>

void cHudHoldCharge::Step(int held)
{
    frames = held != 0 ? std::min(frames + 1, goal) : 0;
    HudSetMashParams(static_cast<float>(frames), goal, 0, 0);
    fed = 1;
}

void cHudHoldCharge::Clear()
{
    frames = 0;
    if (fed != 0)
        HudSetMashParams(0.0f, 0, 0, 0);
    fed = 0;
}
