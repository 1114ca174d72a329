/*
 * Keeps a mode word, two countdowns and a fading overlay in one record. SetGrowthFrames gives the
 * length, a Show call copies it into its own countdown, and the IsGrowing queries spend it. The
 * length must therefore be set before the Show call it is meant for.
 */
#include "ui/PlayerHudFront.h"

#include "hw/debug/HwDebug.h"

#include <algorithm>

namespace {

constexpr int kGrowthPriority = 250;

struct cPlayerHudFront {
    int frontMode = 0;
    int growthFrames = 0;
    int growingA = 0;
    int growingB = 0;
    float overlay = 1.0f;
};
cPlayerHudFront gHudFront;

// With 2 frames left, two calls answer 1 and the third answers 0, so an extra query in a frame
// shortens the display.
int CountGrowth(int& frames)
{
    if (frames <= 0)
        return 0;
    --frames;
    return 1;
}

} // namespace

void PlayerHud::SetFrontMode(int on)
{
    gHudFront.frontMode = on;
}

int PlayerHud::GetFrontMode()
{
    return gHudFront.frontMode;
}

void PlayerHud::ShowGrowthA()
{
    gHudFront.growingA = gHudFront.growthFrames;
    HwDebugPrint("[PlayerHud] growth A (priority %d)", kGrowthPriority);
}

void PlayerHud::ShowGrowthB()
{
    gHudFront.growingB = gHudFront.growthFrames;
    HwDebugPrint("[PlayerHud] growth B (priority %d)", kGrowthPriority);
}

int PlayerHud::IsGrowingA()
{
    return CountGrowth(gHudFront.growingA);
}

int PlayerHud::IsGrowingB()
{
    return CountGrowth(gHudFront.growingB);
}

void PlayerHud::StepOverlay(int on, int fast)
{
    // The slow step takes the overlay from 0 to 1 in eight calls, the fast one in a single call.
    const float step = fast != 0 ? 1.0f : 0.125f;
    gHudFront.overlay = std::clamp(gHudFront.overlay + (on != 0 ? step : -step), 0.0f, 1.0f);
}

float PlayerHud::OverlayAlpha()
{
    return gHudFront.overlay;
}

void PlayerHud::SetGrowthFrames(int frames)
{
    gHudFront.growthFrames = std::max(frames, 0);
}

void PlayerHud::Reset()
{
    gHudFront = cPlayerHudFront{};
}
