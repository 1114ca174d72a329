#include "hw/math/HwAngle.h"

#include <cmath>

namespace {

// Beyond this many turns the stepping loop would be slow, and for very large
// values adding a turn no longer changes the float at all.
constexpr float kWrapLoopLimit = 64.0f * Hw::kTwoPi;

} // namespace

float WrapSwingDegrees(float a)
{
    if (!std::isfinite(a))
        return 0.0f;
    if (a > 360.0f)
        a -= 720.0f * std::ceil((a - 360.0f) / 720.0f);
    else if (a < -360.0f)
        a += 720.0f * std::ceil((-360.0f - a) / 720.0f);
    return a;
}

float WrapAngle(float a)
{
    if (!std::isfinite(a))
        return a;
    if (std::fabs(a) > kWrapLoopLimit)
        a = std::fmod(a, Hw::kTwoPi);
    if (a < -Hw::kPi) {
        while (a < -Hw::kPi)
            a += Hw::kTwoPi;
    } else {
        while (a > Hw::kPi)
            a -= Hw::kTwoPi;
    }
    return a;
}

float ApproachAngle(float a, float b, float rate, float maxStep)
{
    float d = WrapAngle(b - a) * rate;
    if (d > maxStep)
        d = maxStep;
    if (d < -maxStep)
        d = -maxStep;
    return WrapAngle(a + d);
}

float SafeAsin(float x)
{
    if (x <= -1.0f)
        return -Hw::kHalfPi;
    if (x >= 1.0f)
        return Hw::kHalfPi;
    return std::asin(x);
}

namespace Hw {

D3DXVECTOR3* EulerAdd(D3DXVECTOR3* out, const D3DXVECTOR3& a, const D3DXVECTOR3& b)
{
    *out = D3DXVECTOR3(WrapAngle(a.x + b.x), WrapAngle(a.y + b.y), WrapAngle(a.z + b.z));
    return out;
}

} // namespace Hw
