#include "hw/math/HwAngle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

// The stepping loop the reduction must agree with for ordinary inputs.
float WrapByLoop(float a)
{
    if (a < -Hw::kPi) {
        while (a < -Hw::kPi)
            a += Hw::kTwoPi;
    } else {
        while (a > Hw::kPi)
            a -= Hw::kTwoPi;
    }
    return a;
}

} // namespace

TEST(HwAngle, WrapAngleKeepsBothEndsAndSubtractsWholeTurns)
{
    EXPECT_EQ(WrapAngle(-Hw::kPi), -Hw::kPi);
    EXPECT_EQ(WrapAngle(Hw::kPi), Hw::kPi);
    EXPECT_EQ(WrapAngle(7.0f), 7.0f - 6.2831855f);
    EXPECT_EQ(WrapAngle(-7.0f), -7.0f + 6.2831855f);
    EXPECT_EQ(WrapAngle(0.5f), 0.5f);
    EXPECT_EQ(WrapAngle(std::nextafter(Hw::kPi, 4.0f)), std::nextafter(Hw::kPi, 4.0f) - Hw::kTwoPi);
}

TEST(HwAngle, WrapAngleMatchesTheLoopOverTheOrdinaryRange)
{
    for (float a = -400.0f; a <= 400.0f; a += 0.37f)
        ASSERT_EQ(WrapAngle(a), WrapByLoop(a)) << a;
}

TEST(HwAngle, WrapAngleReturnsForHugeAndNonFiniteValues)
{
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(WrapAngle(inf), inf);
    EXPECT_EQ(WrapAngle(-inf), -inf);
    EXPECT_TRUE(std::isnan(WrapAngle(std::numeric_limits<float>::quiet_NaN())));
    for (float a : {1e5f, -1e5f, 3e7f, 1e20f, -3.4e38f, std::numeric_limits<float>::max()}) {
        const float w = WrapAngle(a);
        EXPECT_GE(w, -Hw::kPi) << a;
        EXPECT_LE(w, Hw::kPi) << a;
        // Same angle: sin and cos agree with the double-precision reduction.
        const double exact = std::remainder(static_cast<double>(a), static_cast<double>(Hw::kTwoPi));
        EXPECT_NEAR(w, exact, 1e-3) << a;
    }
}

TEST(HwAngle, ApproachAngleStepsAcrossTheSeam)
{
    // Wrapped difference about +0.283, limited to 0.1.
    EXPECT_NEAR(ApproachAngle(3.0f, -3.0f, 1.0f, 0.1f), 3.1f, 1e-6f);
    EXPECT_NEAR(ApproachAngle(0.0f, 1.0f, 0.5f, 10.0f), 0.5f, 1e-6f);
    EXPECT_NEAR(ApproachAngle(0.0f, -1.0f, 1.0f, 0.25f), -0.25f, 1e-6f);
    // Stepping past pi wraps to the other side.
    EXPECT_NEAR(ApproachAngle(3.1f, -3.0f, 1.0f, 0.1f), 3.2f - Hw::kTwoPi, 1e-6f);
    // A difference smaller than the step is reached exactly, across the seam.
    EXPECT_NEAR(ApproachAngle(3.1f, -3.1f, 1.0f, 0.1f), -3.1f, 1e-6f);
}

TEST(HwAngle, SafeAsinClampsOutsideTheDomain)
{
    EXPECT_EQ(SafeAsin(-1.0f), -Hw::kHalfPi);
    EXPECT_EQ(SafeAsin(1.00001f), Hw::kHalfPi);
    EXPECT_EQ(SafeAsin(-5.0f), -Hw::kHalfPi);
    EXPECT_FLOAT_EQ(SafeAsin(0.5f), std::asin(0.5f));
}

TEST(HwAngle, EulerAddWrapsEachComponent)
{
    D3DXVECTOR3 a(3.0f, -3.0f, 1.0f), out;
    Hw::EulerAdd(&out, a, D3DXVECTOR3(0.5f, -0.5f, 1.0f));
    EXPECT_EQ(out, D3DXVECTOR3(WrapAngle(3.5f), WrapAngle(-3.5f), 2.0f));
    Hw::EulerAdd(&a, a, a);
    EXPECT_EQ(a, D3DXVECTOR3(WrapAngle(6.0f), WrapAngle(-6.0f), 2.0f));
}


// Every 4099th float ratio in [0, 1] (a stride that reaches every exponent
// and mantissa pattern) in all eight octants, the axes with both zeros and
// magnitudes from tiny to huge: within the stated error of std::atan2.
TEST(HwAngle, FastAtan2StaysWithinItsErrorOfAtan2)
{
    float worst = 0.0f;
    auto check = [&worst](float y, float x) {
        const float error = std::fabs(Hw::FastAtan2(y, x) - std::atan2(y, x));
        worst = std::fmax(worst, error);
        if (!(error <= Hw::kFastAtan2Error))
            ADD_FAILURE() << "FastAtan2(" << y << ", " << x << ") is " << Hw::FastAtan2(y, x) << ", atan2 "
                          << std::atan2(y, x);
    };
    for (std::uint32_t bits = 0; bits <= 0x3f800000u; bits += 4099) {
        float t;
        std::memcpy(&t, &bits, sizeof t);
        for (const float scale : {1.0f, 1e-30f, 3e5f, 1e30f}) {
            const float a = t * scale, b = scale;
            for (const float sy : {1.0f, -1.0f}) {
                for (const float sx : {1.0f, -1.0f}) {
                    check(sy * a, sx * b);
                    check(sy * b, sx * a);
                }
            }
        }
    }
    for (const float zero : {0.0f, -0.0f}) {
        for (const float other : {1.0f, -1.0f, 1e-38f, -3e38f}) {
            check(zero, other);
            check(other, zero);
        }
    }
    EXPECT_GT(worst, 1e-6f) << "the polynomial's error shows";
}
