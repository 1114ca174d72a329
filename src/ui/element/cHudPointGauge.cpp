/*
 * Turns a raw points count into the displayed number, the level animation and a timed exit, all
 * from Update. The setters store requests that the next Update applies, whereas the multiplier,
 * layer and icon scale calls act on the parts at once. The multiplier factors are shared state:
 * they scale both the icon and the sideways slide. Sliding and the exit countdown run only after
 * Activate.
 */
#include "ui/element/cHudPointGauge.h"

namespace {

constexpr int kBadgeKey = 5;
constexpr int kBadgePriority = 255;
constexpr int kBadgeParts[3] = {100, 200, 300};
constexpr float kSlideStep = 0.05f;
constexpr float kFadeStep = 0.1f;
constexpr int kFlipAt = 66, kMarkAt = 44;

} // namespace

void cHudPointGauge::OnOpen()
{
    badge = CreateChild(kBadgeId, kBadgePriority);
    // Kept from the untouched part, so that SetIconScale multiplies the base each time and
    // repeated calls do not compound.
    iconScale = GetPartBaseScale(kIconPart);
    if (badge == nullptr)
        return;
    badge->SetInstanceKey(kBadgeKey);
    badge->ApplyPositionOffset();
    badge->SetPartVisible(100, 0, 1);
    badge->SetPartVisible(300, 0, 1);
    // Hiding parts 100 and 300 leaves the middle badge, part 200, so the factors start at its
    // value, as SetMultiplier(1) would set them.
    for (float& f : factors)
        f = 2.0f;
    badge->SetLayer(gaugeLayer);
    badge->SetDisplayMask(displayMask);
}

void cHudPointGauge::OnClose()
{
    if (badge != nullptr) {
        badge->Close();
        badge = nullptr;
    }
}

void cHudPointGauge::SetLayerAndMask(int value, std::uint32_t mask)
{
    // Remembered as well as applied, because the badge may not exist yet; OnOpen hands both values
    // to it.
    gaugeLayer = value;
    displayMask = mask;
    SetLayer(value);
    SetDisplayMask(mask);
    if (badge != nullptr) {
        badge->SetLayer(value);
        badge->SetDisplayMask(mask);
    }
}

void cHudPointGauge::Activate()
{
    active = 1;
    countdown = kExitFrames;
}

// n runs from 0 to 2 and gives factors 1 to 3, with one badge part visible.
void cHudPointGauge::SetMultiplier(int n)
{
    if (badge != nullptr)
        for (int i = 0; i < 3; ++i)
            badge->SetPartVisible(kBadgeParts[i], i == n ? 1 : 0, 1);
    for (float& f : factors)
        f = static_cast<float>(n + 1);
}

void cHudPointGauge::SetIconScale(const D3DXVECTOR4& f)
{
    SetPartScale(kIconPart, D3DXVECTOR4(iconScale.x * f.x * factors[0], iconScale.y * f.y * factors[1],
                                        iconScale.z * f.z * factors[2], iconScale.w * f.w * factors[3]));
}

void cHudPointGauge::Place(const D3DXVECTOR4& at)
{
    // The slide distance follows the width of the number: 500 shown outside single mode gives 45,
    // and with factor 2 and slideIn 0.5 the part moves 45 to the right.
    float w = 0.0f;
    if (singleMode != 0)
        w = shownValue < 100 ? 18.0f : 33.0f;
    else
        w = shownValue < 1000 ? 45.0f : 50.0f;
    D3DXVECTOR4 slid = at;
    slid.x += slideIn * factors[0] * w;
    SetPartPosition(kSlidePart, slid);
    if (badge != nullptr) {
        D3DXVECTOR4 corner = at;
        corner.x -= 90.0f;
        corner.y -= 60.0f;
        badge->SetPartPosition(1, corner);
    }
}

void cHudPointGauge::ShowValue()
{
    // 1000 points show as 100 in single mode and 500 otherwise; double or triple mode makes that
    // 1000 or 5000 and skips the 999 cap.
    const int v = static_cast<int>(static_cast<float>(points) * 0.1f);
    int shown = singleMode != 0 ? v : 5 * v;
    if (doubleMode != 0 || tripleMode != 0) {
        shown *= 10;
    } else if (shown >= 999) {
        SetPartCell(kCapPart, 9, 1, 0);
        shown = 999;
    }
    shownValue = shown;
    const std::uint32_t value = shown > 0 ? static_cast<std::uint32_t>(shown) : 0u;
    for (int i = 0; i < 5; ++i)
        ShowNumber(value, 1, -1, 10 * i + 41, 10 * i + 40);
    if (points > 1000)
        ShowNumber(static_cast<std::uint32_t>(points), 1, 30, 31, 32, 33);
}

void cHudPointGauge::PlayLevel()
{
    if (previousPoints != 1000)
        for (int part : kLevelParts)
            PlayPart(part, kStop, 1);
    if (doubleMode != 0 || tripleMode != 0 || points < 500) {
        // An exact hundred picks its own part, so 300 plays part 3. Other non-zero values play
        // part 11, and zero plays part 1.
        int part = points != 0 ? 11 : 1;
        for (int i = 0; i < 10; ++i)
            if (points == 100 * (i + 1))
                part = kLevelParts[i];
        PlayPart(part, kPlay, 1);
    } else {
        PlayPart(5, kPlay, 1);
    }
}

void cHudPointGauge::Update()
{
    if (visibleRequest != appliedVisible) {
        SetAllVisible(visibleRequest);
        appliedVisible = visibleRequest;
    }
    // Must run before Place, which chooses its width from shownValue.
    ShowValue();
    if (points != previousPoints) {
        PlayLevel();
        previousPoints = points;
    }
    if (active == 0)
        return;
    slideIn += kSlideStep;
    if (slideIn > 1.0f)
        slideIn = 1.0f;
    Place(position);
    if (badge != nullptr)
        badge->PlayAll(kPlayReverse);
    // Negative means no exit is pending; the slide above still goes on.
    if (countdown < 0)
        return;
    --countdown;
    if (countdown == kFlipAt) {
        PlayPart(kExitPart, kStop, 1);
        PlayPart(kExitPart, kJumpToEnd, 1);
        PlayPart(kExitPart, kPlayReverse, 1);
    } else if (countdown == kMarkAt) {
        AddPartPosition(kExitPart, D3DXVECTOR4(-100.0f, 0, 0, 0));
        SetPartVisible(kExitPart, 1, 1);
        SetPartPattern(kExitPart, 4, 8, 1, 0);
        PlayPart(kExitPart, kStop, 1);
        PlayPart(kExitPart, kPlay, 1);
    } else if (countdown == 0) {
        FadeOut(kFadeStep);
        countdown = -1;
    }
}
