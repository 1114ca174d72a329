#include "../hw/input/FakeInputDevice.h"

#include "app/AppMainLoop.h"
#include "app/AppStartup.h"
#include "app/MenuSupport.h"
#include "hw/os/HwOs.h"
#include "hw/os/OsWindow.h"

#include <gtest/gtest.h>

namespace {

constexpr int kScanEscape = 0x01;
constexpr int kScanEnter = 0x1C;
constexpr int kScanLeftAlt = 0x38;

// The program's input wiring on a hand-set keyboard.
struct AppInput : ::testing::Test {
    FakeInputDevice device;

    void SetUp() override
    {
        Hw::SetInputDevice(&device);
        ASSERT_EQ(AppInit(), 1) << AppFailedStep();
    }
    void TearDown() override
    {
        AppExit();
        Hw::SetInputDevice(nullptr);
    }
    // One pass of what the frame loop does with input: the update job's
    // poll and mapping, then the next pass's window step.
    void Frame()
    {
        AppPollPads();
        HwOsUpdate();
    }
};

TEST_F(AppInput, AltEnterReachesTheWindowButNotTheGame)
{
    device.keys[kScanLeftAlt] = 0x80;
    Frame();
    EXPECT_EQ(IsDisplaySwitchKey(1), 0);
    device.keys[kScanEnter] = 0x80;
    Frame();
    EXPECT_EQ(IsDisplaySwitchKey(1), 1);
    EXPECT_EQ(IsDisplaySwitchKey(0), 1);
    EXPECT_EQ(gKeyState.IsDown(kKeyEnter), 0);
    Frame(); // still held: no second switch
    EXPECT_EQ(IsDisplaySwitchKey(1), 0);
}

TEST_F(AppInput, MenuQueriesReadTheMappedKeys)
{
    Frame(); // the mapper learns its button masks
    EXPECT_EQ(MenuIsConfirmHeld(), 0);
    EXPECT_EQ(MenuIsCancel(), 0);
    device.keys[kScanEnter] = 0x80;
    Frame();
    EXPECT_EQ(MenuIsConfirmHeld(), 1);
    EXPECT_EQ(MenuTriggerTest(6), 1); // decide, on the press only
    Frame();
    EXPECT_EQ(MenuIsConfirmHeld(), 1);
    EXPECT_EQ(MenuTriggerTest(6), 0);
    device.keys[kScanEnter] = 0;
    device.keys[kScanEscape] = 0x80;
    Frame();
    EXPECT_EQ(MenuIsConfirmHeld(), 0);
    EXPECT_EQ(MenuIsCancel(), 1);
    Frame();
    EXPECT_EQ(MenuIsCancel(), 0);
}

} // namespace
