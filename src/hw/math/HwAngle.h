#pragma once
// Angle helpers. Angles are radians; wrapped angles lie in [-pi, pi] with
// both ends possible.

#include "platform/math/D3DXMath.h"

namespace Hw {

constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;
constexpr float kHalfPi = 1.5707964f;

// Each of x, y, z is WrapAngle(a + b). out may be a or b.
D3DXVECTOR3* EulerAdd(D3DXVECTOR3* out, const D3DXVECTOR3& a, const D3DXVECTOR3& b);

} // namespace Hw

// Brings a into [-pi, pi] by whole turns. Infinities and NaN come back as
// they are.
float WrapAngle(float a);
// Turns a toward b by the wrapped difference times rate, at most maxStep.
float ApproachAngle(float a, float b, float rate, float maxStep);
// Arcsine that accepts values slightly outside [-1, 1].
float SafeAsin(float x);
