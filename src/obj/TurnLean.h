#pragma once
// The lean of a turning body: eased toward the turn's size (1.5 degrees a
// frame is a full lean) with its sign, eased back to 0 while it turns less
// than a tenth of a degree; shown on two additive layers, the first for a
// negative lean, the second for a positive one.

#include "model/cMotion.h"

#include <algorithm>
#include <cmath>

constexpr float kTurnLeanFrom = 0.0017453292f;
constexpr float kTurnLeanFull = 38.197186f;

inline float StepTurnLean(float lean, float yawDelta)
{
    if (std::fabs(yawDelta) < kTurnLeanFrom)
        return 0.9f * lean;
    const float g = std::min(std::fabs(yawDelta) * kTurnLeanFull, 1.0f);
    return 0.9f * lean + (yawDelta > 0.0f ? 0.1f * g : -0.1f * g);
}

inline void SetTurnLeanWeights(cMotion::Layer* negative, cMotion::Layer* positive, float lean)
{
    if (negative != nullptr)
        negative->weight = lean > 0.0f ? 0.0f : -lean;
    if (positive != nullptr)
        positive->weight = lean > 0.0f ? lean : 0.0f;
}
