/*
 * Pins the arithmetic of the debug value steppers, which change a number through a pointer and
 * keep it between two ends. The plain steppers take a signed step; the pad steppers build that
 * step from the repeat bits, the held bits and a multiplier, then meet the same ends. Past an end,
 * the wrapping forms land exactly on the opposite end and the clamping forms on the end that was
 * passed. The expected values also fix the width in which a multiplied step is computed, which
 * differs between the members.
 */
#include "debug/DebugStep.h"

#include "hw/input/HwPad.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

constexpr float kPi = 3.14159265f;
// In order: the decrease bit, the increase bit, the held bit that applies the multiplier once, and
// the held bit that applies it twice.
constexpr cDebugStepMasks kMasks{8, 4, 0x2000, 0x4000};

// Triggered bits go to repeat, not to pressed, which stays zero: the pad steppers must react to
// repeat alone.
Hw::cPadState Pad(std::uint32_t held, std::uint32_t triggered)
{
    Hw::cPadState pad{};
    pad.down = held;
    pad.repeat = triggered;
    return pad;
}

TEST(DebugStep, PlainSteppersWrapToTheFarEndAndClampAtTheNearOne)
{
    std::uint8_t u8 = 255;
    DebugStepWrapU8(&u8, 0, 255, 1);
    EXPECT_EQ(u8, 0);
    DebugStepWrapU8(&u8, 0, 255, -1);
    EXPECT_EQ(u8, 255);
    DebugStepClampU8(&u8, 0, 200, 100);
    EXPECT_EQ(u8, 200);

    float f = 0.95f;
    DebugStepClampF32(&f, 0.0f, 1.0f, 0.1f);
    EXPECT_EQ(f, 1.0f);
    f = 3.13f;
    DebugStepWrapF32(&f, -kPi, kPi, kPi / 180.0f);
    EXPECT_EQ(f, -kPi);

    // Sums that pass the 32-bit range come out at the ends, not wrapped.
    std::int32_t s32 = 2147483000;
    DebugStepClampS32(&s32, -5, 2147483647, 2000);
    EXPECT_EQ(s32, 2147483647);
    s32 = -2147483000;
    DebugStepClampS32(&s32, -2147483647 - 1, 5, -2000);
    EXPECT_EQ(s32, -2147483647 - 1);
    std::uint32_t u32 = 4294967295u;
    DebugStepWrapU32(&u32, 0, 4294967295u, 1);
    EXPECT_EQ(u32, 0u);
    std::int16_t s16 = 10;
    // 10 - 31 = -21 is just below -20, so the value lands on 20; the size of the overshoot is
    // dropped.
    DebugStepWrapS16(&s16, -20, 20, -31);
    EXPECT_EQ(s16, 20);
    std::int8_t s8 = 5;
    DebugStepClampS8(&s8, -100, 100, -3);
    EXPECT_EQ(s8, 2);
    std::uint16_t u16 = 7;
    DebugStepWrapU16(&u16, 5, 9, 3);
    EXPECT_EQ(u16, 5);
    // A null value pointer must be tolerated; returning from the call is the whole check.
    DebugStepWrapU32(nullptr, 0, 1, 1);
}

TEST(DebugStep, WithNoButtonAnInRangeValueStaysAndAnOutOfRangeOneMoves)
{
    // The held multiplier bit is down but nothing is triggered, so the step is zero and just the
    // range check can move the value.
    const Hw::cPadState idle = Pad(0x2000, 0);
    std::int32_t v = 7;
    DebugPadStepWrapS32(&v, idle, 0, 10, 1, 10, kMasks);
    EXPECT_EQ(v, 7);
    v = 12;
    DebugPadStepWrapS32(&v, idle, 0, 10, 1, 10, kMasks);
    EXPECT_EQ(v, 0) << "wrapping: the far end";
    v = 12;
    DebugPadStepClampS32(&v, idle, 0, 10, 1, 10, kMasks);
    EXPECT_EQ(v, 10) << "clamping: the near end";
    float f = -2.0f;
    DebugPadStepClampF32(&f, idle, -1.0f, 1.0f, 0.5f, 10, kMasks);
    EXPECT_EQ(f, -1.0f);
}

TEST(DebugStep, FastAndFasterMasksMultiplyTheStep)
{
    struct cCase {
        std::uint32_t held, triggered;
        std::int32_t expected;
    };
    // From 5000 by 1 with multiplier 10.
    const cCase cases[] = {
        {0, 4, 5001},          {0x2000, 4, 5010},      {0x4000, 4, 5100},     {0x6000, 4, 6000},
        {0x6000, 8, 4000},     {0x6000, 12, 6000},     {0x1000, 4, 5001},     {0x6000, 0, 5000},
        {0x2000, 0x8, 4990},   {0x4000, 0x10008, 4900},
    };
    // With both held bits the factors combine: 10 x 100 = 1000, so 5000 becomes 6000. When both
    // directions are triggered (12) the increase wins, and bits outside the masks change nothing.
    for (const cCase& c : cases) {
        std::int32_t v = 5000;
        DebugPadStepWrapS32(&v, Pad(c.held, c.triggered), -30000, 30000, 1, 10, kMasks);
        EXPECT_EQ(v, c.expected) << std::hex << c.held << " " << c.triggered;
        float f = 5000.0f;
        DebugPadStepClampF32(&f, Pad(c.held, c.triggered), -30000.0f, 30000.0f, 1.0f, 10, kMasks);
        EXPECT_EQ(f, static_cast<float>(c.expected)) << std::hex << c.held << " " << c.triggered;
    }
}

TEST(DebugStep, NarrowMembersWrapTheMultipliedStepInTheirWidth)
{
    const Hw::cPadState fasterUp = Pad(0x4000, 4);
    // 3 x 10 x 10 = 300 is 44 as a signed byte: 100 + 44.
    std::uint8_t u8 = 100;
    DebugPadStepClampU8(&u8, fasterUp, 0, 255, 3, 10, kMasks);
    EXPECT_EQ(u8, 144);
    std::int8_t s8 = 0;
    DebugPadStepWrapS8(&s8, fasterUp, -128, 127, 3, 10, kMasks);
    EXPECT_EQ(s8, 44);
    // The unsigned wrapping members keep the whole product: past the end.
    u8 = 100;
    // 100 + 300 = 400 passes 255 and wraps to 0; a step cut to 44 would have given 144, as in the
    // clamping case above.
    DebugPadStepWrapU8(&u8, fasterUp, 0, 255, 3, 10, kMasks);
    EXPECT_EQ(u8, 0);
    // 7 x 100 x 100 = 70000 is 4464 as a signed 16-bit number.
    std::int16_t s16 = 0;
    DebugPadStepClampS16(&s16, fasterUp, -30000, 30000, 7, 100, kMasks);
    EXPECT_EQ(s16, 4464);
    std::uint16_t u16 = 0;
    DebugPadStepWrapU16(&u16, fasterUp, 0, 65535, 7, 100, kMasks);
    EXPECT_EQ(u16, 0);
    u16 = 100;
    DebugPadStepClampU16(&u16, Pad(0, 8), 0, 65535, 1, 10, kMasks);
    EXPECT_EQ(u16, 99);
    // A huge multiplier on a 32-bit member steps past the end, never wraps.
    std::uint32_t u32 = 10;
    DebugPadStepClampU32(&u32, Pad(0x6000, 4), 0, 4000000000u, 1, 4000000000u, kMasks);
    EXPECT_EQ(u32, 4000000000u);
    std::int32_t s32 = 10;
    // The decrease from 10 passes -100 by far, so wrapping gives the upper end.
    DebugPadStepWrapS32(&s32, Pad(0x6000, 8), -100, 100, 1, 4000000000u, kMasks);
    EXPECT_EQ(s32, 100);
}

TEST(DebugStep, TheInspectorsRotationStepPassesPiAndWraps)
{
    float angle = 3.13f;
    DebugPadStepWrapF32(&angle, Pad(0, 4), -kPi, kPi, kPi / 180.0f, 10, kMasks);
    // Exact equality holds because the end itself is stored: 3.13 + 0.01745 = 3.14745 passes pi,
    // and the excess is not carried over.
    EXPECT_EQ(angle, -kPi);
    DebugPadStepWrapF32(&angle, Pad(0, 4), -kPi, kPi, kPi / 180.0f, 10, kMasks);
    EXPECT_NEAR(angle, -kPi + kPi / 180.0f, 1e-6f);
}

} // namespace
