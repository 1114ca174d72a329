/*
 * Shows one icon with a bar that eases toward posted values. Post only stores a request; Frame
 * applies it, opening the element or updating the open one, then handles an end request, the
 * closing animation and the easing, in that order. Two pairs of numbers are kept: value and
 * maximum are what was posted, while fillSource and fillMaximum are what the bar draws. Close
 * drops the element and clears the key, so the next post opens afresh.
 */
#include "ui/hud/cHudIconGauge.h"

#include "ui/element/cHudWork.h"
#include "ui/hud/HudPositionSlot.h"
#include "ui/hud/cHudInfoPanels.h"

#include <cmath>

namespace {
cHudIconGauge gIconGauge;
cHudIconGauge::cSource gIconGaugeSource;
const cHudSidePlace kIconGaugePlace = {
    {-530, 80, 0, 1}, {260, 350}, {{-530, -84, 0, 1}, {-530, -180, 0, 1}}, 130, false};
} // namespace

cHudIconGauge& HudIconGauge()
{
    return gIconGauge;
}

void cHudIconGauge::SetSource(const cSource& source)
{
    gIconGaugeSource = source;
}

D3DXVECTOR4 cHudIconGauge::SidePlace(const cHudSidePlace& row, int twoBarShown)
{
    const cSource& s = gIconGaugeSource;
    // Each source callback is optional: the panel count falls back to the HUD's own panels, the
    // others to 0.
    const int panels = s.infoPanels != nullptr ? s.infoPanels() : HudInfoPanels().Count();
    cHudSideState state;
    state.infoPanels = panels;
    state.twoBarShown = twoBarShown;
    state.style = HudStyleWord();
    state.room = s.room != nullptr ? s.room() : 0;
    state.magicUnits = s.magicUnits != nullptr ? s.magicUnits() : 0;
    state.alternate = s.alternate != nullptr ? s.alternate() : 0;
    return HudSidePlaceAt(row, state);
}

// Keys map to patterns by range: 0 to 8 give 120 to 128, 9 shares 120 with key 0, and 10 to 15
// give 129 to 134, so key 12 gives 131. The result -1 makes ShowIcon hide the icon part.
int cHudIconGauge::PatternOfKey(int k)
{
    if (k >= 0 && k <= 8)
        return 120 + k;
    if (k == 9)
        return 120;
    if (k >= 10 && k <= 15)
        return 129 + (k - 10);
    if (k == 16)
        return 209;
    if (k == 17)
        return 210;
    return -1;
}

void cHudIconGauge::Start()
{
    *this = cHudIconGauge{};
    positionSlot = kSlot;
}

void cHudIconGauge::Reset()
{
    Close();
    // Close leaves a waiting post alone, so it is dropped here; otherwise the next Frame would
    // open the gauge again.
    pending = 0;
    endRequest = 0;
}

void cHudIconGauge::Close()
{
    HudCloseHeld(element);
    closing = 0;
    placed = 0;
    key = -1;
}

void cHudIconGauge::Post(int newKey, float newMaximum, float newValue)
{
    pendingKey = newKey;
    pendingMaximum = newMaximum;
    pendingValue = newValue;
    pending = 1;
    // A new post cancels an end request made before it. A second post before Frame runs replaces
    // the first.
    endRequest = 0;
}

void cHudIconGauge::Fade(int out)
{
    if (element == nullptr)
        return;
    if (out != 0)
        element->FadeOut(kStep);
    else
        element->FadeIn(kStep);
}

void cHudIconGauge::ShowIcon()
{
    if (element == nullptr)
        return;
    const int pattern = PatternOfKey(key);
    if (pattern < 0) {
        element->SetPartVisible(2, 0, 1);
    } else {
        element->SetPartVisible(2, 1, 1);
        element->SetPartPattern(2, pattern, element->GetPartCell(2), 1, 0);
    }
    element->SetPartVisible(3, special != 0 ? 0 : 1, 1);
    element->SetPartVisible(4, special != 0 ? 0 : 1, 1);
}

void cHudIconGauge::ApplyBar()
{
    // A zero maximum gives a ratio of 0.
    const float ratio = fillMaximum != 0.0f ? fillSource / fillMaximum : 0.0f;
    // The part's scale is the share not filled: 30 of 120 is a ratio of 0.25 and a scale of 0.75.
    barFill = 1.0f - ratio;
    if (element != nullptr)
        element->SetPartScaleX(3, barFill, 0);
}

void cHudIconGauge::Open(int newKey, float newMaximum, float newValue)
{
    if (element == nullptr)
        element = CreateWork(kId, kPriority);
    // Placement and the opening animation run once, until Close clears placed.
    if (element != nullptr && placed == 0) {
        element->SetPartPosition(1, SidePlace(kIconGaugePlace, twoBarShown));
        element->SetDisplayMask(kMask);
        element->SetLayer(kLayer);
        element->SetAllVisible(1);
        element->PlayAll(cHudWork::kStop);
        element->PlayAll(cHudWork::kPlay);
        placed = 1;
    }
    key = newKey;
    special = static_cast<std::uint8_t>(IsSpecialKey(key));
    ShowIcon();
    // Setting all three together makes the bar start at its value instead of easing to it.
    value = target = fillSource = newValue;
    maximum = fillMaximum = newMaximum;
    closing = 0;
    ApplyBar();
}

void cHudIconGauge::Frame()
{
    // 1.
    if (pending != 0) {
        pending = 0;
        if (element == nullptr || closing != 0) {
            Open(pendingKey, pendingMaximum, pendingValue);
        } else {
            if (pendingKey != key) {
                key = pendingKey;
                special = static_cast<std::uint8_t>(IsSpecialKey(key));
                ShowIcon();
            }
            value = pendingValue;
            maximum = pendingMaximum;
        }
    }
    // 2.
    if (endRequest != 0 && element != nullptr) {
        endRequest = 0;
        element->PlayPart(1, cHudWork::kPlayReverse, 1);
        fillSource = target;
        key = -1;
        value = maximum = 0.0f;
        closing = 1;
    }
    // 3.
    if (closing != 0) {
        // The element stays until the reverse animation of part 1 has ended.
        if (element != nullptr && element->IsPartPlaying(1, 0xFFFFFFFFu) == 0)
            Close();
        return;
    }
    // 4.
    if (element == nullptr || special != 0)
        return;
    if (key != -1) {
        target = value;
        fillMaximum = maximum;
    }
    if (target != fillSource) {
        fillSource += (target - fillSource) * kStep;
        // Each step covers only a fraction of the gap, so a small remainder snaps to the target.
        // With a zero maximum the tolerance is 0 and could not be met, hence the separate test.
        if (std::fabs(target - fillSource) < kSnap * std::fabs(fillMaximum) || fillMaximum == 0.0f)
            fillSource = target;
    }
    ApplyBar();
}
