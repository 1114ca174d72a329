// The scripted pad of "[DEV_PAD]": its steps as read from the value, the
// state of overlapping steps by frame, and the pad device laid over the
// input layer's, read as pad 0 with the real pad's own buttons kept.

#include "../hw/input/FakeInputDevice.h"

#include "app/DevPad.h"
#include "hw/input/HwPad.h"
#include "hw/os/DevSettings.h"

#include <string>

namespace {

void Settings(const std::string& text)
{
    DevSettings::SetText(text.data(), text.size());
    DevSettings::Parse();
}

TEST(DevPadSteps, AValueReadsAsGroupsOfFiveAndAMalformedOneIsRefused)
{
    DevPad::cStep steps[DevPad::kMaxSteps];
    ASSERT_EQ(DevPad::ParseSteps("30 150 1400 0 0, 40 4 2000 0 0 200 90 0 -0.5 2", steps, DevPad::kMaxSteps), 3);
    EXPECT_EQ(steps[0].start, 30);
    EXPECT_EQ(steps[0].frames, 150);
    EXPECT_EQ(steps[0].bits, 0x1400u) << "bits are hex";
    EXPECT_EQ(steps[1].bits, 0x2000u);
    EXPECT_FLOAT_EQ(steps[2].x, -0.5f);
    EXPECT_FLOAT_EQ(steps[2].y, 1.0f) << "the stick is clamped";
    EXPECT_EQ(DevPad::ParseSteps("", steps, DevPad::kMaxSteps), 0);
    for (const char* bad : {"30 150 1400 0", "-1 5 10 0 0", "1 -5 10 0 0", "1 5 zz 0 0", "1 5 10 nan 0",
                            "1 5 10 0 0 x"})
        EXPECT_EQ(DevPad::ParseSteps(bad, steps, DevPad::kMaxSteps), -1) << bad;
    EXPECT_EQ(DevPad::ParseSteps(nullptr, steps, DevPad::kMaxSteps), -1);
    EXPECT_EQ(DevPad::ParseSteps("1 1 1 0 0, 2 1 1 0 0, 3 1 1 0 0", steps, 2), -1) << "more steps than room";
}

TEST(DevPadSteps, OverlappingStepsAddTheirBitsAndTheLaterStickHolds)
{
    const DevPad::cStep steps[] = {{10, 20, 0x1000, 0.0f, 0.0f}, {15, 2, 0x2000, 0.0f, 0.0f},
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
        EXPECT_EQ(DevPad::StateAt(steps, 4, c.frame, &bits, &x, &y), c.any) << c.frame;
        EXPECT_EQ(bits, c.bits) << c.frame;
        EXPECT_FLOAT_EQ(x, c.x) << c.frame;
        EXPECT_FLOAT_EQ(y, c.y) << c.frame;
    }
}

struct DevPadDevice : InputTest {
    void TearDown() override
    {
        DevPad::End();
        DevSettings::Clear();
        InputTest::TearDown();
    }
};

TEST_F(DevPadDevice, TheScriptIsReadAsPad0OverTheRealPad)
{
    Settings("[DEV_PAD] 0 10 2000 0 1, 0 10 1400 0 0\n");
    DevPad::Configure();
    EXPECT_NE(&Hw::GetInputDevice(), static_cast<Platform::cInputDevice*>(&device));
    // No real pad: the scripted one is there all the same.
    Frame();
    EXPECT_EQ(gPadState[0].down & 0xffffu, Hw::kPadR1 | Hw::kPadL3 | Hw::kPadL1);
    EXPECT_EQ(gPadState[0].pressed & 0xffffu, Hw::kPadR1 | Hw::kPadL3 | Hw::kPadL1);
    EXPECT_NE(gPadState[0].down & Hw::kPadLeftStickUp, 0u) << "stick forward";
    EXPECT_LT(gPadState[0].leftY, -900.0f);
    // With the real pad holding A, both are read; a held bit is no new press.
    device.padConnected[0] = true;
    device.pads[0].buttons = Platform::kPadA;
    Frame();
    EXPECT_EQ(gPadState[0].down & 0xffffu, Hw::kPadA | Hw::kPadR1 | Hw::kPadL3 | Hw::kPadL1);
    EXPECT_EQ(gPadState[0].pressed & 0xffffu, Hw::kPadA);
    // Pad 1 is the device's own.
    EXPECT_EQ(gPadState[1].down, 0u);
    DevPad::End();
    EXPECT_EQ(&Hw::GetInputDevice(), static_cast<Platform::cInputDevice*>(&device));
    Frame();
    EXPECT_EQ(gPadState[0].down & 0xffffu, Hw::kPadA);
}

TEST_F(DevPadDevice, WithoutTheKeyOrWithAMalformedOneTheDeviceStays)
{
    for (const char* text : {"", "[DEV_PAD] 1 2 3\n"}) {
        Settings(text);
        DevPad::Configure();
        EXPECT_EQ(&Hw::GetInputDevice(), static_cast<Platform::cInputDevice*>(&device)) << text;
    }
}

} // namespace
