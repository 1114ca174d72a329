/*
 * Turns a raw charge value into a clamped ratio and a steadied peak, and passes them to two
 * children created on demand. The ratio drives the meter, while the floored peak drives the points
 * fill. SetCurrent divides by the stored maximum and EnsureMeter tests the stored ratio, so the
 * order maximum, current, meter matters. Layer, mask and flags are kept here so that a child
 * created later still receives them.
 */
#include "ui/hud/cHudChargeGauge.h"

#include "ui/element/cHudPointGauge.h"
#include "ui/hud/HudWorkOps.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kChargeFillX = 10.0f, kChargeFillY = -30.0f, kChargeFillVariantY = -23.0f;
constexpr float kChargeMeterFade = 0.2f;
constexpr int kChargeGlyphPattern = 348;
constexpr int kChargeGlyphCells[8] = {0, 1, 2, 0, 1, 0, 3, 4};
} // namespace

float cHudChargeGauge::Ratio(float value, int max)
{
    // A zero maximum returns before the division. Negative values clamp to 0, and 15 of 10 gives
    // 1.
    if (max == 0 || value == 0.0f)
        return 0.0f;
    return std::clamp(value / static_cast<float>(max), 0.0f, 1.0f);
}

int cHudChargeGauge::Start()
{
    savedColour = GetPartBaseColor(100);
    for (int k = 0; k < 3; ++k) {
        D3DXVECTOR4 c(0, 0, 0, 0);
        GetPartColorKey(900, k, &c);
        gradient[k] = D3DXVECTOR4(c.x / 255.0f, c.y / 255.0f, c.z / 255.0f, 1.0f);
    }
    // Kept unscaled, so RefreshVector can multiply it by each new ratio without compounding
    // earlier results.
    vector901 = GetPartVector(901);
    ratio = peak = 0.0f;
    fillValue = maximum = 0;
    return 1;
}

void cHudChargeGauge::Update()
{
    if (fill == nullptr)
        return;
    const D3DXVECTOR4* s = GetPartCurrentScale(901);
    if (s != nullptr)
        fill->SetIconScale(*s);
}

void cHudChargeGauge::SetCurrent(float current)
{
    ratio = Ratio(current, maximum);
    if (meter != nullptr)
        meter->SetFill(ratio);
    // Small dips are ignored: with a peak of 3.2, a current of 2.9 keeps it, but 2.6 is below 2.7
    // and becomes the new peak.
    if (current > peak || current < peak - kPeakDrop)
        peak = current;
    FeedFill();
}

void cHudChargeGauge::FeedFill()
{
    if (fill == nullptr) {
        fill = dynamic_cast<cHudPointGauge*>(CreateChild(kFillId, GetPriority()));
        if (fill == nullptr)
            return;
    }
    // A peak of 12.7 is floored to 12 and handed over as 1200 points.
    fillValue = static_cast<int>(std::floor(peak));
    fill->SetPoints(100 * fillValue);
    fill->SetLayerAndMask(gaugeLayer, displayMask);
    fill->SetModes(styleA, accent, styleB);
    if (holdStyle != 0) {
        fill->SetPartVisible(300, 1, 1);
        if (ratio >= 1.0f)
            fill->SetAlpha(0.0f);
    }
}

void cHudChargeGauge::EnsureMeter()
{
    // A full hold-style gauge gets no new meter, even when it holds none.
    if (meter != nullptr || (holdStyle != 0 && ratio >= 1.0f))
        return;
    meter = dynamic_cast<cHudChargeMeter*>(CreateChild(kMeterId, GetPriority()));
    if (meter == nullptr)
        return;
    meter->SetLayerMask(gaugeLayer, displayMask);
    meter->SetPriorityOffset(-1);
    meter->SetCompletion(completion, holdStyle);
    meter->SetAccent(accent);
}

void cHudChargeGauge::SetLayerMask(int value, std::uint32_t mask)
{
    // The defaults could equal the first values passed in, so layerSet makes sure the first call
    // is still applied.
    if (layerSet != 0 && value == gaugeLayer && mask == displayMask)
        return;
    layerSet = 1;
    gaugeLayer = value;
    displayMask = mask;
    SetLayer(value);
    SetDisplayMask(mask);
    if (fill != nullptr)
        fill->SetLayerAndMask(value, mask);
    if (meter != nullptr)
        meter->SetLayerMask(value, mask);
}

void cHudChargeGauge::SetPosition(const D3DXVECTOR4& anchor)
{
    if (fill != nullptr)
        fill->Place(D3DXVECTOR4(anchor.x + kChargeFillX,
                                anchor.y + (variant != 0 ? kChargeFillVariantY : kChargeFillY), anchor.z, 1.0f));
    if (meter != nullptr)
        meter->SetPosition(anchor);
}

void cHudChargeGauge::SetFillVisible(int visible)
{
    if (fill != nullptr)
        fill->SetAllVisible(visible);
}

void cHudChargeGauge::Fade()
{
    if (meter != nullptr)
        meter->FadeOut(kChargeMeterFade);
    if (fill != nullptr)
        fill->Activate();
}

void cHudChargeGauge::SetMeterPriority(int value)
{
    if (meter != nullptr)
        meter->SetPriority(value);
}

void cHudChargeGauge::SetMeterGlyphs()
{
    if (meter != nullptr) {
        for (int i = 0; i < 8; ++i)
            meter->SetPartPattern(800 + i, kChargeGlyphPattern, kChargeGlyphCells[i], 1, 0);
    }
    if (fill != nullptr && fill->GetBadge() != nullptr)
        fill->GetBadge()->SetAlpha(0.0f);
}

void cHudChargeGauge::RefreshVector()
{
    const float k = ratio * 15.0f;
    SetPartVector(901, vector901.x * k, vector901.y * k, vector901.z * k);
    HudReplay(this, 901, 1);
}

void cHudChargeGauge::OnClose()
{
    HudCloseHeld(fill);
    // A hold-style meter that has shown its completion counts down to its own Close, so Leave is
    // not called at a full ratio. The pointer is dropped in either case.
    if (meter != nullptr && !(holdStyle != 0 && ratio >= 1.0f))
        meter->Leave();
    meter = nullptr;
}
