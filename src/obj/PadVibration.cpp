/*
 * Scales a vibration request by its type and, for a world position, by the player's distance, then
 * sends it to the pad if the gate lets it through. PadVibrateAtPosition calls PadVibrateByType,
 * which calls PadVibrateGated, the one place that reaches SetPadVibration.
 */
#include "obj/PadVibration.h"

#include "hw/input/HwPad.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"

#include <iterator>

namespace {

constexpr int kPad = 0;
constexpr float kWeak = 0.1f;
constexpr float kDefaultFactor = 1.5f;
constexpr cPadFalloff kDefaultFalloff{5.0f, 60.0f};

// Indexed by type, so the order of the values matters; types from 13 up take the default.
constexpr float kFactors[] = {1.5f, 0.01f, 0.2f, 0.3f, 0.5f, 0.8f, 1.5f, 2.0f, 0.2f, 0.2f, 0.4f, 0.4f, 0.6f};

struct cFalloffRow {
    unsigned type;
    cPadFalloff falloff;
};
constexpr cFalloffRow kFalloffs[] = {
    {8, {2.0f, 60.0f}}, {9, {10.0f, 100.0f}}, {10, {2.0f, 60.0f}}, {11, {0.5f, 40.0f}}, {12, {0.0f, 250.0f}},
};

} // namespace

float PadVibrationFactor(unsigned type)
{
    return type < std::size(kFactors) ? kFactors[type] : kDefaultFactor;
}

cPadFalloff PadVibrationFalloff(unsigned type)
{
    for (const cFalloffRow& row : kFalloffs)
        if (row.type == type)
            return row.falloff;
    return kDefaultFalloff;
}

// With the default fall-off, a distance of 35 leaves 30 past the near distance and gives 1 - 30 /
// 60 = 0.5.
float PadVibrationDistanceFactor(unsigned type, const D3DXVECTOR4* position)
{
    if (gPlayer == nullptr || position == nullptr)
        return 1.0f;
    const cPadFalloff f = PadVibrationFalloff(type);
    const D3DXMATRIX& world = gPlayer->Root().world;
    const D3DXVECTOR3 d(world._41 - position->x, world._42 - position->y, world._43 - position->z);
    float from = D3DXVec3Length(&d) - f.nearDistance;
    // Capped at the range, so the factor stops at 0 and does not turn negative.
    if (from > f.range)
        from = f.range;
    if (from <= 0.0f)
        return 1.0f;
    return 1.0f - from / f.range;
}

int PadVibrateGated(int frames, float low, float high, int force, int allowWeak)
{
    if (force == 0 && (Hw::GetPadVibrationHigh(kPad) >= low || Hw::GetPadVibrationLow(kPad) >= high))
        return 0;
    // Both strengths must be weak to be dropped here: 0.05 with 0.3 passes this test.
    if (allowWeak == 0 && low < kWeak && high < kWeak)
        return 0;
    SetPadVibration(kPad, low, high, frames, 0);
    return 1;
}

int PadVibrateByType(unsigned type, int frames, int force, int allowWeak, float strength)
{
    const float v = strength * PadVibrationFactor(type);
    return PadVibrateGated(frames, v, v, force, allowWeak);
}

int PadVibrateAtPosition(unsigned type, int frames, const D3DXVECTOR4* position, int force, int allowWeak,
                         float strength)
{
    return PadVibrateByType(type, frames, force, allowWeak, PadVibrationDistanceFactor(type, position) * strength);
}
