/*
 * Splits each of three fill values over five segments and fades the segments past the end of the
 * first one. SetBarA stores the count that SetBarC fades by, and SetEndAlpha writes the resulting
 * alphas to the parts, so a step runs in that order.
 */
#include "ui/hud/cHudSegmentedPlate.h"

#include <algorithm>

namespace {
constexpr int kPlateFirstPart = 301, kPlateSecondPart = 302, kPlatePartStride = 10;
} // namespace

int cHudSegmentedPlate::Start()
{
    const int started = cHudGauge::Start();
    for (int k = 0; k < kSegments; ++k) {
        const int first = kPlateFirstPart + kPlatePartStride * k;
        records[0][k].part = static_cast<std::uint16_t>(first);
        records[1][k].part = static_cast<std::uint16_t>(kPlateSecondPart + kPlatePartStride * k);
        // Records 0 and 2 share the first part of each pair.
        records[2][k].part = static_cast<std::uint16_t>(first);
        alpha[k] = 1.0f;
    }
    factor = 1.0f;
    lastAlpha = 1.0f;
    return started;
}

// With factor 5 and a = 0.5 the product is 2.5, so the segments fill 1, 1, 0.5, 0, 0.
void cHudSegmentedPlate::SetRecord(int record, float a, float b)
{
    for (int k = 0; k < kSegments; ++k)
        SetBar(records[record][k], std::clamp(factor * a - static_cast<float>(k), 0.0f, 1.0f), b);
}

void cHudSegmentedPlate::SetBarA(float a, float b)
{
    SetRecord(0, a, b);
    count = factor * a;
}

void cHudSegmentedPlate::SetBarB(float a, float b)
{
    SetRecord(1, a, b);
}

void cHudSegmentedPlate::SetBarC(float a, float b)
{
    SetRecord(2, a, b);
    // With count 2.5, segments 3 and 4 lose 0.1 a call and the half-filled segment 2 stays opaque.
    // A segment the count reaches again returns to 1 at once.
    for (int k = 0; k < kSegments; ++k)
        alpha[k] = static_cast<float>(k) >= count ? std::max(alpha[k] - kAlphaStep, 0.0f) : 1.0f;
    // The first segment stays opaque even at count 0.
    alpha[0] = 1.0f;
}

void cHudSegmentedPlate::SetEndAlpha(float x)
{
    lastAlpha = x;
    for (int k = 0; k < kSegments; ++k) {
        const int part = kPlateSecondPart + kPlatePartStride * k;
        D3DXVECTOR4 colour = GetPartBaseColor(part);
        colour.w = alpha[k] * x * 255.0f;
        SetPartTint(part, colour);
    }
}
