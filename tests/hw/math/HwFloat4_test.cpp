#include "hw/math/HwFloat4.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }

// Sqrt1 gives std::sqrt's bits for every kind of input: zeros of both signs,
// denormals, whole floats, the ends of the range, infinity, and NaN for
// anything below zero.
TEST(HwFloat4, OneSquareRootIsStdSqrtBitForBit)
{
    const float fixed[] = {0.0f,
                           -0.0f,
                           std::numeric_limits<float>::denorm_min(),
                           std::numeric_limits<float>::min(),
                           1.0f,
                           2.0f,
                           0.75f,
                           6400.0f,
                           std::numeric_limits<float>::max(),
                           std::numeric_limits<float>::infinity()};
    for (float f : fixed)
        EXPECT_EQ(Bits(Hw::Sqrt1(f)), Bits(std::sqrt(f))) << f;
    // Every 4099th bit pattern of the positive floats.
    int checked = 0;
    for (std::uint32_t b = 0; b < 0x7f800000u; b += 4099u, ++checked) {
        const float f = std::bit_cast<float>(b);
        ASSERT_EQ(Bits(Hw::Sqrt1(f)), Bits(std::sqrt(f))) << b;
    }
    EXPECT_GT(checked, 500000);
    for (float f : {-1.0f, -std::numeric_limits<float>::denorm_min(), -std::numeric_limits<float>::infinity(),
                    std::numeric_limits<float>::quiet_NaN()})
        EXPECT_TRUE(std::isnan(Hw::Sqrt1(f))) << f;
}

} // namespace
