#pragma once
// What the em0060's files share: a few numbers and helpers of points and
// axes.

#include "obj/MotionNames.h"
#include "platform/math/D3DXMath.h"

namespace em0060Shared {

constexpr float kPi = 3.1415927f;

// "em0060.dat\\em0060_NNN.mot" and its sequences, NNN in hex.
extern const MotionNames kMotions;

// The point (x, y, z) of a matrix.
D3DXVECTOR4 PointOf(const D3DXMATRIX& m, float x, float y, float z);
// A direction turned by a matrix (w 0).
D3DXVECTOR4 Through(const D3DXVECTOR4& v, const D3DXMATRIX& m);

} // namespace em0060Shared
