// Pad scripts: a text read as groups of five, malformed ones refused, and
// the state of overlapping steps by frame. Key scripts: groups of three
// naming keyboard keys, and the scan-code bytes they hold by frame.

#include "hw/input/KeyCode.h"
#include "hw/input/PadScript.h"

#include <gtest/gtest.h>

namespace {

constexpr int kCapacity = 32;

TEST(PadScript, AValueReadsAsGroupsOfFiveAndAMalformedOneIsRefused)
{
    Hw::cPadScriptStep steps[kCapacity];
    // Commas and spaces both separate values, and the third group follows the second without a
    // comma. The start and length are decimal while the bits are hex, so 1400 means 0x1400. The
    // return value is the number of steps, or -1 when the text is refused.
    ASSERT_EQ(Hw::ParsePadScript("30 150 1400 0 0, 40 4 2000 0 0 200 90 0 -0.5 2", steps, kCapacity), 3);
    EXPECT_EQ(steps[0].start, 30);
    EXPECT_EQ(steps[0].frames, 150);
    EXPECT_EQ(steps[0].bits, 0x1400u) << "bits are hex";
    EXPECT_EQ(steps[1].bits, 0x2000u);
    EXPECT_FLOAT_EQ(steps[2].x, -0.5f);
    EXPECT_FLOAT_EQ(steps[2].y, 1.0f) << "the stick is clamped";
    EXPECT_EQ(Hw::ParsePadScript("", steps, kCapacity), 0);
    // In order: an incomplete group, a negative start, a negative length, bits that are not hex, a
    // stick value that is not a number, and text left over after a full group.
    for (const char* bad : {"30 150 1400 0", "-1 5 10 0 0", "1 -5 10 0 0", "1 5 zz 0 0", "1 5 10 nan 0",
                            "1 5 10 0 0 x"})
        EXPECT_EQ(Hw::ParsePadScript(bad, steps, kCapacity), -1) << bad;
    EXPECT_EQ(Hw::ParsePadScript(nullptr, steps, kCapacity), -1);
    // Three valid steps with room for two are refused as a whole, not cut down to the first two.
    EXPECT_EQ(Hw::ParsePadScript("1 1 1 0 0, 2 1 1 0 0, 3 1 1 0 0", steps, 2), -1) << "more steps than room";
}

TEST(PadScript, OverlappingStepsAddTheirBitsAndTheLaterStickHolds)
{
    // A step covers its start frame up to, but not including, start + frames. The first runs on
    // frames 10 to 29, the second on 15 and 16, the third on 12 to 21 and the fourth on 20 to 24.
    // On frame 15 the bits add up to 0x3000. On frame 21 the fourth step's stick replaces the
    // third's completely, so y is 0 and not 1.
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
        // The outputs start with junk so that frames 9 and 30, where no step is active, show that
        // the call writes zeros instead of leaving them alone.
        std::uint32_t bits = 0xdead;
        float x = 9.0f, y = 9.0f;
        EXPECT_EQ(Hw::PadScriptStateAt(steps, 4, c.frame, &bits, &x, &y), c.any) << c.frame;
        EXPECT_EQ(bits, c.bits) << c.frame;
        EXPECT_FLOAT_EQ(x, c.x) << c.frame;
        EXPECT_FLOAT_EQ(y, c.y) << c.frame;
    }
}

TEST(KeyScript, GroupsOfThreeNameKeyboardKeysAndAnythingElseIsRefused)
{
    Hw::cKeyScriptStep steps[kCapacity];
    // Codes are decimal key codes: 74 is 'J', 32 is the space bar and 181 is the keypad Enter.
    // Commas are optional, as in pad scripts.
    ASSERT_EQ(Hw::ParseKeyScript("310 2 74, 650 3 32 700 1 181", steps, kCapacity), 3);
    EXPECT_EQ(steps[0].start, 310);
    EXPECT_EQ(steps[0].frames, 2);
    EXPECT_EQ(steps[0].code, 'J');
    EXPECT_EQ(steps[1].code, kKeySpace);
    EXPECT_EQ(steps[2].code, kKeyPadEnter);
    EXPECT_EQ(Hw::ParseKeyScript("", steps, kCapacity), 0);
    // Mouse buttons, the wheel and codes without a key have no scan code.
    for (const char* bad : {"1 2", "1 2 183", "1 2 192", "1 2 0", "1 2 205", "1 2 -3", "1 2 74.5", "-1 2 74",
                            "1 -2 74", "1 2 x", "1 2 99999999999"})
        EXPECT_EQ(Hw::ParseKeyScript(bad, steps, kCapacity), -1) << bad;
    EXPECT_EQ(Hw::ParseKeyScript(nullptr, steps, kCapacity), -1);
    EXPECT_EQ(Hw::ParseKeyScript("1 1 74, 2 1 74, 3 1 74", steps, 2), -1) << "more steps than room";
}

TEST(KeyScript, HeldStepsSetBit7OfTheirScanCodeByte)
{
    // Two steps hold J in turn and meet on frame 12: the first covers 10 to 12, the last 12 to 16.
    // J therefore stays down across the change, and is up again on frame 17.
    const Hw::cKeyScriptStep steps[] = {{10, 3, 'J'}, {11, 1, kKeySpace}, {12, 5, 'J'}};
    const int j = static_cast<int>(Hw::FindKeyRow('J')->scan), space = static_cast<int>(Hw::FindKeyRow(kKeySpace)->scan);
    const struct {
        int frame;
        // The result counts active steps, not different keys: on frame 12 both J steps are active
        // and it is 2, although they set the same byte.
        int set;
        bool j, space;
    } cases[] = {{9, 0, false, false}, {10, 1, true, false}, {11, 2, true, true}, {12, 2, true, false},
                 {16, 1, true, false}, {17, 0, false, false}};
    for (const auto& c : cases) {
        std::uint8_t keys[256] = {};
        keys[1] = 0x80; // a key the real keyboard holds stays held
        EXPECT_EQ(Hw::AddKeyScriptToRead(steps, 3, c.frame, keys, 256), c.set) << c.frame;
        EXPECT_EQ(keys[j], c.j ? 0x80 : 0) << c.frame;
        EXPECT_EQ(keys[space], c.space ? 0x80 : 0) << c.frame;
        EXPECT_EQ(keys[1], 0x80);
    }
    // A read too short for the scan code is left alone.
    std::uint8_t shortRead[8] = {};
    EXPECT_EQ(Hw::AddKeyScriptToRead(steps, 3, 10, shortRead, 8), 0);
}

} // namespace
