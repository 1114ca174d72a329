// The program in-process on the demo game folder: start-up, the boot and
// the scene entry as the frame loop runs them, then 600 frames of a
// scripted pad record read through the input layer's device, and the
// player's action trace: a walk, a jump, the ground hand string and the
// kick string.

#include "../hw/input/FakeInputDevice.h"
#include "../player/PlayRecord.h"

#include "app/AppMainLoop.h"
#include "app/AppStartup.h"
#include "app/GameTask.h"
#include "app/StartupHooks.h"
#include "demodata/DemoRooms.h"
#include "file/FileManager.h"
#include "fixtures/DataDirBuilder.h"
#include "hw/input/HwPad.h"
#include "player/pl0000.h"
#include "scene/GameProgress.h"
#include "scene/SceneManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace play_record;

// The device buttons and triggers that read as the pad bits of `mask`.
void HoldOnDevice(Platform::PadRawState& raw, std::uint32_t mask)
{
    static constexpr struct {
        std::uint32_t pad;
        std::uint16_t device;
    } kButtons[] = {
        {Hw::kPadA, Platform::kPadA},           {Hw::kPadB, Platform::kPadB},
        {Hw::kPadX, Platform::kPadX},           {Hw::kPadY, Platform::kPadY},
        {Hw::kPadL1, Platform::kPadLeftShoulder}, {Hw::kPadR1, Platform::kPadRightShoulder},
    };
    raw.buttons = 0;
    for (const auto& b : kButtons)
        if (mask & b.pad)
            raw.buttons |= b.device;
    raw.leftTrigger = (mask & Hw::kPadL2) ? 255 : 0;
    raw.rightTrigger = (mask & Hw::kPadR2) ? 255 : 0;
}

struct AppDemoPlay : ::testing::Test {
    FakeInputDevice device;
    fixtures::DataDirBuilder game;
    char back[4096] = {};

    void SetUp() override
    {
        // The demo game folder, started in area 0x100 with the player
        // standing (no developer walk or tour).
        for (const demodata::cGameFile& f : demodata::DemoGameFiles()) {
            if (f.path != demodata::kSettingsName) {
                ASSERT_TRUE(game.AddFile(f.path, f.bytes));
            }
        }
        ASSERT_TRUE(game.AddFile(demodata::kSettingsName, std::string("[INIT_STAGE] 1\n[INIT_ROOM] 0\n")));
        ASSERT_NE(getcwd(back, sizeof back), nullptr);
        ASSERT_EQ(chdir(game.Root().c_str()), 0);
        setenv(kSettingsVariable, game.PathOf(demodata::kSettingsName).c_str(), 1);
        device.padConnected[0] = true;
        Hw::SetInputDevice(&device);
        ASSERT_EQ(AppInit(), 1) << AppFailedStep();
    }
    void TearDown() override
    {
        AppExit();
        // The settings' first room stays in the game task record: later
        // start-ups begin in the boot room again.
        GameTask::SetSceneEntry(0, 0);
        Hw::SetInputDevice(nullptr);
        unsetenv(kSettingsVariable);
        if (back[0] != 0) {
            EXPECT_EQ(chdir(back), 0);
        }
    }
    // One pass of the frame loop's update: the file step, the pad poll and
    // the main task list with the fades and the sound.
    void Frame()
    {
        StartupHooks::PumpFileSystem();
        FileManager::Update();
        AppPollPads();
        AppUpdateTasks();
    }
};

TEST_F(AppDemoPlay, AScriptedPadWalksJumpsAndPlaysTheHandAndKickStrings)
{
    int passes = 0;
    for (; passes < 2000 && !(SceneManager::IsPlaying() && MainPlayer() != nullptr); ++passes)
        Frame();
    ASSERT_TRUE(SceneManager::IsPlaying()) << passes << " passes";
    ASSERT_NE(MainPlayer(), nullptr);
    // A few frames for the player to settle on the ground.
    for (int i = 0; i < 10; ++i)
        Frame();

    std::vector<cTraceEntry> trace;
    int frames = 0;
    for (const cSegment& s : kRecord) {
        for (int f = 0; f < s.frames; ++f) {
            HoldOnDevice(device.pads[0], ButtonDown(s, f) ? cGameProgress::GetActionButtons(s.button) : 0);
            // Forward at walking speed: 600 of the stick's 1000.
            device.pads[0].thumbLY = s.forward ? 19660 : 0;
            ++device.pads[0].packet;
            Frame();
            ++frames;
            const pl0000* p = MainPlayer();
            ASSERT_NE(p, nullptr) << "frame " << frames;
            Note(trace, p->action, p->parameter);
        }
    }
    EXPECT_EQ(frames, 600);
    ExpectWalkJumpHandAndKickStrings(trace);
}

} // namespace
