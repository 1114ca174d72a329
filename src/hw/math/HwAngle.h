#pragma once
// Angle helpers. Angles are radians; wrapped angles lie in [-pi, pi] with
// both ends possible.

#include "platform/math/D3DXMath.h"

#include <cmath>

namespace Hw {

constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;
constexpr float kHalfPi = 1.5707964f;

// Each of x, y, z is WrapAngle(a + b). out may be a or b.
D3DXVECTOR3* EulerAdd(D3DXVECTOR3* out, const D3DXVECTOR3& a, const D3DXVECTOR3& b);

// The most FastAtan2 differs from std::atan2: over every float ratio in all
// octants the difference stays below 1.2e-5 radians; tests check the bound.
constexpr float kFastAtan2Error = 2e-5f;

// atan2(y, x) within kFastAtan2Error for finite arguments not both zero: an
// odd polynomial of the ratio of the smaller to the larger magnitude, then
// the octant. For ordering angles where std::atan2 decides close calls.
inline float FastAtan2(float y, float x)
{
    const float ay = y < 0.0f ? -y : y, ax = x < 0.0f ? -x : x;
    const bool steep = ay > ax;
    const float t = steep ? ax / ay : ay / ax;
    const float t2 = t * t;
    float r = t * (0.9998660f + t2 * (-0.3302995f + t2 * (0.1801410f + t2 * (-0.0851330f + t2 * 0.0208351f))));
    if (steep)
        r = kHalfPi - r;
    if (x < 0.0f)
        r = kPi - r;
    return std::signbit(y) ? -r : r;
}

} // namespace Hw

// Brings a into [-pi, pi] by whole turns. Infinities and NaN come back as
// they are.
float WrapAngle(float a);
// A swing angle in degrees brought into [-360, 360] by whole 720s (down
// until at most 360, up until at least -360); a value that is not finite
// becomes 0.
float WrapSwingDegrees(float a);
// Turns a toward b by the wrapped difference times rate, at most maxStep.
float ApproachAngle(float a, float b, float rate, float maxStep);
// Arcsine that accepts values slightly outside [-1, 1].
float SafeAsin(float x);
