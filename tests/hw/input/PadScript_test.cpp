// Pad scripts: a text read as groups of five, malformed ones refused, and
// the state of overlapping steps by frame.

#include "hw/input/PadScript.h"

#include <gtest/gtest.h>

namespace {

constexpr int kCapacity = 32;

TEST(PadScript, AValueReadsAsGroupsOfFiveAndAMalformedOneIsRefused)
{
    Hw::cPadScriptStep steps[kCapacity];
    ASSERT_EQ(Hw::ParsePadScript("30 150 1400 0 0, 40 4 2000 0 0 200 90 0 -0.5 2", steps, kCapacity), 3);
    EXPECT_EQ(steps[0].start, 30);
    EXPECT_EQ(steps[0].frames, 150);
    EXPECT_EQ(steps[0].bits, 0x1400u) << "bits are hex";
    EXPECT_EQ(steps[1].bits, 0x2000u);
    EXPECT_FLOAT_EQ(steps[2].x, -0.5f);
    EXPECT_FLOAT_EQ(steps[2].y, 1.0f) << "the stick is clamped";
    EXPECT_EQ(Hw::ParsePadScript("", steps, kCapacity), 0);
    for (const char* bad : {"30 150 1400 0", "-1 5 10 0 0", "1 -5 10 0 0", "1 5 zz 0 0", "1 5 10 nan 0",
                            "1 5 10 0 0 x"})
        EXPECT_EQ(Hw::ParsePadScript(bad, steps, kCapacity), -1) << bad;
    EXPECT_EQ(Hw::ParsePadScript(nullptr, steps, kCapacity), -1);
    EXPECT_EQ(Hw::ParsePadScript("1 1 1 0 0, 2 1 1 0 0, 3 1 1 0 0", steps, 2), -1) << "more steps than room";
}

TEST(PadScript, OverlappingStepsAddTheirBitsAndTheLaterStickHolds)
{
    const Hw::cPadScriptStep steps[] = {{10, 20, 0x1000, 0.0f, 0.0f}, {15, 2, 0x2000, 0.0f, 0.0f},
                                   {12, 10, 0, 0.0f, 1.0f}, {20, 5, 0, -1.0f, 0.0f}};
    const struct {
        int frame;
        int any;
        std::uint32_t bits;
        float x, y;
    } cases[] = {
        {9, 0, 0, 0.0f, 0.0f},          {10, 1, 0x1000, 0.0f, 0.0f},   {12, 1, 0x1000, 0.0f, 1.0f},
        {15, 1, 0x3000, 0.0f, 1.0f},    {17, 1, 0x1000, 0.0f, 1.0f},   {21, 1, 0x1000, -1.0f, 0.0f},
        {29, 1, 0x1000, 0.0f, 0.0f},    {30, 0, 0, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        std::uint32_t bits = 0xdead;
        float x = 9.0f, y = 9.0f;
        EXPECT_EQ(Hw::PadScriptStateAt(steps, 4, c.frame, &bits, &x, &y), c.any) << c.frame;
        EXPECT_EQ(bits, c.bits) << c.frame;
        EXPECT_FLOAT_EQ(x, c.x) << c.frame;
        EXPECT_FLOAT_EQ(y, c.y) << c.frame;
    }
}

} // namespace
