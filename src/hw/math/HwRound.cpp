/*
 * Rounds one float in double precision by splitting off the kept digits and testing the next:
 * -2.375 with n = 3 gives 237, next digit 5, so -2.38.
 */
#include "hw/math/HwRound.h"

#include <cmath>

namespace {

constexpr int kMostDigits = 8;

} // namespace

float RoundToDigits(float x, int n)
{
    if (!std::isfinite(x) || n < 0 || n > kMostDigits)
        return x;
    const double a = std::fabs(static_cast<double>(x));
    if (n == 0)
        return std::copysign(static_cast<float>(std::trunc(a)), x);
    const double keep = std::pow(10.0, n - 1);
    double kept = std::trunc(a * keep);
    const double next = std::fmod(std::trunc(a * keep * 10.0), 10.0);
    if (next >= 5.0)
        kept += 1.0;
    return std::copysign(static_cast<float>(kept / keep), x);
}
