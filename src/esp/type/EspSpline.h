#pragma once
// A natural cubic spline through up to 64 points at x = 0, 1, 2 ..., fitted
// through a mix of two point rows, and evaluated at any x (clamped to the
// fitted segments). The edge trails lay their rows along it.

#include "platform/math/D3DXMath.h"

#include <cstdint>

struct EspSpline {
    static constexpr int kMaxPoints = 64;

    // Fits through (1 - mix) a[i] + mix b[i] for i < count; 0, leaving the
    // fit as it was, for a count of 0 or over 64.
    int SplineFit(const D3DXVECTOR3* a, const D3DXVECTOR3* b, float mix, int count);
    // a + (b + (c + d f) f) f of segment floor(x) clamped to 0..count - 1.
    D3DXVECTOR3 SplineEval(float x) const;

    std::int32_t count = 0;
    D3DXVECTOR3 points[kMaxPoints + 1];
    D3DXVECTOR3 b[kMaxPoints + 1];
    D3DXVECTOR3 c[kMaxPoints + 1];
    D3DXVECTOR3 d[kMaxPoints + 1];
    D3DXVECTOR3 scratch[kMaxPoints + 1];
};
