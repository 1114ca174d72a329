/*
 * Keeps a three-element gauge alive while it is requested and redraws it every frame from the last
 * value and maximum. Show only stores the numbers and sets the request; Frame makes the elements,
 * places them and sets the bar, until Close clears the request.
 */
#include "ui/hud/cHudDrainGauge.h"

#include "ui/element/cHudWork.h"
#include "ui/hud/HudPositionSlot.h"
#include "ui/hud/HudWorkOps.h"
#include "ui/hud/cHudIconGauge.h"

#include <algorithm>

namespace {
cHudDrainGauge gDrainGauge;
const cHudSidePlace kDrainGaugePlace = {
    {-505, 80, 0, 1}, {260, 350}, {{-510, -70, 0, 1}, {-510, -160, 0, 1}}, 140, true};
} // namespace

cHudDrainGauge& HudDrainGauge()
{
    return gDrainGauge;
}

float cHudDrainGauge::Ratio(float v, float max)
{
    return max != 0.0f ? std::clamp(v / max, 0.0f, 1.0f) : 0.0f;
}

void cHudDrainGauge::Start()
{
    positionSlot = kSlot;
    // The handles are dropped without closing, so Close must come first if elements are live.
    frame = bar = look = nullptr;
    value = maximum = ratio = 0.0f;
    requested = low = twoBarShown = 0;
    visible = 1;
    place = D3DXVECTOR4(0, 0, 0, 0);
}

void cHudDrainGauge::Forget(const cHudWork* work)
{
    for (cHudWork** h : {&frame, &bar, &look}) {
        if (work == nullptr || work == *h)
            *h = nullptr;
    }
}

void cHudDrainGauge::Close()
{
    HudCloseHeld(frame);
    HudCloseHeld(bar);
    HudCloseHeld(look);
    requested = 0;
}

void cHudDrainGauge::Show(float v, float max)
{
    value = v;
    maximum = max;
    requested = 1;
}

void cHudDrainGauge::Frame()
{
    if (requested == 0)
        return;
    // An element is made only when its handle is null, so one that failed or was forgotten is
    // tried again next frame.
    if (frame == nullptr) {
        frame = CreateWork(kFrameId, HudWorkManager::kPriorityDefault);
        if (frame != nullptr)
            frame->SetPriorityOffset(-1);
    }
    if (bar == nullptr)
        bar = CreateWork(kBarId, HudWorkManager::kPriorityDefault);
    if (look == nullptr)
        look = CreateWork(kLookId, HudWorkManager::kPriorityDefault);
    ratio = Ratio(value, maximum);
    place = cHudIconGauge::SidePlace(kDrainGaugePlace, twoBarShown);
    for (cHudWork* w : {frame, bar, look}) {
        if (w != nullptr) {
            w->SetDisplayMask(kMask);
            w->SetPartPosition(1, place);
            w->SetAllVisible(visible);
        }
    }
    if (bar != nullptr) {
        HudReplay(bar, 10, 1);
        // The track runs from full to empty: a ratio of 0.25 puts it at 75% of the end frame.
        bar->SetPartTrackFrame(10, (1.0f - ratio) * bar->GetPartEndFrame(10, 0), HudTrackBits::kAll, 1);
    }
    low = ratio < kLow ? 1 : 0;
    // Waiting until the frame's part 1 has stopped keeps the low look from restarting every frame.
    if (low != 0 && frame != nullptr && bar != nullptr && look != nullptr &&
        frame->IsPartPlaying(1, 0xFFFFFFFFu) == 0) {
        frame->ShowPartFrom(1, look, 900, cHudWork::kPlay, 1, 0, 512);
        bar->ShowPartFrom(1, look, 900, cHudWork::kPlay, 1, 0, 512);
        bar->SetPartSpeed(1, kLowSpeed, 1);
    }
}
