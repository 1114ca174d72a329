// The scripted pad of "[DEV_PAD]": the pad device laid over the input
// layer's, read as pad 0 with the real pad's own buttons kept.

#include "../hw/input/FakeInputDevice.h"

#include "app/DevPad.h"
#include "hw/input/HwPad.h"
#include "hw/input/InputPoll.h"
#include "hw/input/KeyCode.h"
#include "hw/os/DevSettings.h"

#include <string>

namespace {

void Settings(const std::string& text)
{
    DevSettings::SetText(text.data(), text.size());
    DevSettings::Parse();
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

// "[DEV_KEYS]" holds its keys through the keyboard read, beside the real
// keyboard's; a malformed value installs nothing.
TEST_F(DevPadDevice, ScriptedKeysAreReadThroughTheKeyboard)
{
    Settings("[DEV_KEYS] 0 5 74, 9 1 32\n");
    DevPad::Configure();
    EXPECT_NE(&Hw::GetInputDevice(), static_cast<Platform::cInputDevice*>(&device));
    device.Key(kKeyEnter, true);
    Frame();
    EXPECT_TRUE(gKeyState.IsDown('J'));
    EXPECT_TRUE(gKeyState.IsPressed('J'));
    EXPECT_TRUE(gKeyState.IsDown(kKeyEnter));
    EXPECT_FALSE(gKeyState.IsDown(kKeySpace)) << "its step starts later";
    DevPad::End();
    Frame();
    EXPECT_FALSE(gKeyState.IsDown('J'));
    EXPECT_TRUE(gKeyState.IsReleased('J'));
    for (const char* text : {"[DEV_KEYS] 0 5 183\n", "[DEV_KEYS] 0 5\n"}) {
        Settings(text);
        DevPad::Configure();
        EXPECT_EQ(&Hw::GetInputDevice(), static_cast<Platform::cInputDevice*>(&device)) << text;
    }
}

} // namespace
