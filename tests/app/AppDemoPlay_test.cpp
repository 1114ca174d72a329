// The program in-process on the demo game folder: start-up, the boot and
// the scene entry as the frame loop runs them, then 600 frames of a
// scripted pad record read through the input layer's device, and the
// player's action trace: a walk, a jump, the ground hand string and the
// kick string. The costume's weapon objects hang at their bones, the motion
// layers play their rest motions, an equipped accessory shows its display,
// the walk's footfalls and the hits' shouts reach the sound calls mapped by
// the player, and holding the shoot button queues slot shots.

#include "EventWait.h"
#include "../hw/input/FakeInputDevice.h"
#include "../player/PlayRecord.h"

#include "app/AppMainLoop.h"
#include "app/AppStartup.h"
#include "app/GameTask.h"
#include "app/StartupHooks.h"
#include "demodata/DemoGameFilesOnce.h"
#include "demodata/DemoRooms.h"
#include "file/FileManager.h"
#include "file/FileRegistry.h"
#include "fixtures/DataDirBuilder.h"
#include "hw/input/HwPad.h"
#include "hw/os/HwOs.h"
#include "weapon/cPlayerWeapon.h"
#include "player/FootfallCueTable.h"
#include "platform/os/Log.h"
#include "platform/service/LocalServiceStore.h"
#include "player/pl0000.h"
#include "prop/item/it0360.h"
#include "scene/EquipReload.h"
#include "save/Achievements.h"
#include "state/GameProgress.h"
#include "ui/HudAchievementNotice.h"
#include "obj/OwnerSoundTable.h"
#include "scene/SceneManager.h"
#include "sound/SoundApi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>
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
        for (const demodata::cGameFile& f : demodata::DemoGameFilesOnce()) {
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
        // No achievement is unlocked or marked found yet: the local store
        // (open for the process, and its file) and the progress record's
        // discovery bits keep what an earlier run of these tests unlocked.
        Platform::GetLocalServiceStore().Close();
        std::remove((Platform::DefaultServiceFolder() + "/" + Platform::LocalServiceStore::kFileName).c_str());
        std::fill(std::begin(gGameProgress.discoveries), std::end(gGameProgress.discoveries), 0u);
        gGameProgress.discoveryCount = 0;
        ASSERT_EQ(AppInit(), 1) << AppFailedStep();
    }
    void TearDown() override
    {
        AppExit();
        // The notice element stays open for its hide delay, past the test's
        // last frame; the next start-up in the process shows it again.
        HudSystem::CloseAchievementNotice();
        // The settings' first room stays in the game task record: later
        // start-ups begin in the boot room again.
        GameTask::SetSceneEntry(0, 0);
        gGameProgress.weaponSets.accessorySlots[0] = 0;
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
    // The frame loop's pass with the system pump (the client's callbacks)
    // and the pre-application phase (the service, save and ranking steps).
    void FullFrame()
    {
        HwOsUpdate();
        AppPreApp();
        AppPollPads();
        AppUpdateTasks();
    }
};

// Whether the layer plays that member of the motion pack.
bool LayerPlays(const pl0000& p, int layer, const char* member)
{
    std::uint32_t size = 0;
    const void* data = FindFile(member, &size);
    const MotFile& playing = p.mMotionLayer[layer].GetMotion();
    return data != nullptr && playing.IsValid() && playing.Data() == data;
}

bool Played(const std::vector<SoundSeCall>& calls, const char* bank, int cue)
{
    for (const SoundSeCall& c : calls)
        if ((c.kind == SoundSeCall::kPlayAt || c.kind == SoundSeCall::kPlayOnObject) && c.bank == bank && c.cue == cue)
            return true;
    return false;
}

TEST_F(AppDemoPlay, AScriptedPadWalksJumpsPlaysTheStringsAndShootsFromTheStance)
{
    int passes = 0;
    for (; passes < 2000 && !(SceneManager::IsPlaying() && MainPlayer() != nullptr); ++passes)
        Frame();
    ASSERT_TRUE(SceneManager::IsPlaying()) << passes << " passes";
    ASSERT_NE(MainPlayer(), nullptr);
    // A few frames for the player to settle on the ground.
    for (int i = 0; i < 10; ++i)
        Frame();

    // Weapon code 0 in both slots of set 0: four placeholder pieces at the
    // hands and feet.
    {
        const pl0000& p = *MainPlayer();
        constexpr int kBones[4] = {12, 18, 21, 25};
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            const auto* weapon = dynamic_cast<const cPlayerWeapon*>(p.mWeaponObj[0][i]);
            ASSERT_NE(weapon, nullptr);
            EXPECT_EQ(weapon->objId, 0x30000u);
            EXPECT_EQ(weapon->GetAttachParent(), &p);
            EXPECT_EQ(weapon->attachBone, kBones[i]);
        }
        EXPECT_TRUE(LayerPlays(p, pl0000::kLayerA, "pl0010.dat\\pl0010_910.mot"));
        EXPECT_TRUE(LayerPlays(p, pl0000::kLayerC, "pl0010.dat\\pl0010_922.mot"));
        EXPECT_TRUE(LayerPlays(p, pl0000::kLayerD, "pl0010.dat\\pl0010_c00.mot"));
    }
    // Accessory 1 equipped in slot 0 as the equipment menu closes: its
    // display comes with its pack (TearDown takes it off again).
    gGameProgress.weaponSets.accessorySlots[0] = 1;
    EquipReload::Start(1);
    for (int i = 0; i < 300 && EquipReload::IsIdle() == 0; ++i)
        Frame();
    ASSERT_EQ(EquipReload::IsIdle(), 1);
    {
        const pl0000& p = *MainPlayer();
        const it0360* display = AsAccessoryDisplay(p.mSetObj[0]);
        ASSERT_NE(display, nullptr);
        EXPECT_EQ(display->objId, 0x90360u);
        EXPECT_EQ(display->accessorySlot, 0);
        EXPECT_EQ(display->GetAttachParent(), &p);
        EXPECT_NE(p.mWeaponObj[0][0], nullptr) << "the weapons come back with the reload";
    }

    std::vector<SoundSeCall> sounds;
    const SoundSeObserver previous = SoundSetSeObserver([&sounds](const SoundSeCall& c) { sounds.push_back(c); });
    std::vector<cTraceEntry> trace;
    int frames = 0;
    int stepCue = -1;
    int shots = 0;
    auto play = [&](const cSegment& s) {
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
            if (s.forward && p->footstepRaised != 0 && stepCue < 0)
                stepCue = footfall::MapCue(0, 0, p->groundSurface, p->mWaterDepthClass, false);
            shots = std::max(shots, p->slotShotCount);
        }
    };
    for (const cSegment& s : kRecord)
        play(s);
    // The shoot button held: the stance shooting aims the hands and fires.
    constexpr int kShootButton = 2;
    play({90, false, kShootButton, 0});
    play({30, false, -1, 0});
    SoundSetSeObserver(previous);

    EXPECT_EQ(frames, 720);
    ExpectWalkJumpHandAndKickStrings(trace);
    EXPECT_TRUE(Contains(trace, {{2, 0}})) << Show(trace);
    EXPECT_GT(shots, 0) << "slot shots queued";
    // The walk's left step: its cue by the ground under it from the
    // player's cue list, and the step sound the mapping adds (cue 89 of the
    // effect list). The hits' battle line in its calm form (no enemy near).
    const OwnerSounds* cues = FindOwnerSounds(0);
    const OwnerSounds* effects = FindOwnerSounds(0x10010);
    const OwnerSounds* voice = FindOwnerSounds(0x10000);
    ASSERT_TRUE(cues != nullptr && effects != nullptr && voice != nullptr);
    ASSERT_GE(stepCue, 0) << "no footfall";
    EXPECT_TRUE(Played(sounds, cues->bankName, static_cast<int>(cues->cues[stepCue].cue))) << "footfall " << stepCue;
    EXPECT_TRUE(Played(sounds, effects->bankName, static_cast<int>(effects->cues[89].cue))) << "step sound";
    EXPECT_TRUE(Played(sounds, voice->bankName, static_cast<int>(voice->cues[83].cue))) << "calm line";
}

// Lock-on held with the stick pushed, a jump press: the evade. Ten of them
// raise the evade statistics word, and its achievement unlocks with the
// notice and goes to the local store's file.
TEST_F(AppDemoPlay, TenEvadesUnlockTheEvadeAchievement)
{
    constexpr int kEvadeStatistic = 66;
    // No evade counted yet: the progress record keeps an earlier run's count
    // (ten, which unlocks the achievement as the room starts).
    const std::uint32_t none = 0;
    std::memcpy(reinterpret_cast<std::uint8_t*>(&gGameProgress) + offsetof(cGameProgress, collectibles) +
                    4 * std::size_t{kEvadeStatistic},
                &none, sizeof none);
    ASSERT_EQ(cGameProgress::GetStatisticsWord(kEvadeStatistic), 0u);
    int passes = 0;
    for (; passes < 2000 && !(SceneManager::IsPlaying() && MainPlayer() != nullptr); ++passes)
        FullFrame();
    ASSERT_NE(MainPlayer(), nullptr);
    for (int i = 0; i < 10; ++i)
        FullFrame();
    EXPECT_EQ(AchievementIsEnabled(), 1) << "enabled at room start";
    const std::uint32_t before = cGameProgress::GetStatisticsWord(kEvadeStatistic);
    Platform::cLogCapture log;
    const std::uint32_t lock = cGameProgress::GetActionButtons(pl0000::kLockButton);
    const std::uint32_t jump = cGameProgress::GetActionButtons(3);
    int evades = 0;
    for (int n = 0; n < 10; ++n) {
        for (int f = 0; f < 45; ++f) {
            HoldOnDevice(device.pads[0], lock | (f == 2 ? jump : 0));
            device.pads[0].thumbLY = 30000;
            ++device.pads[0].packet;
            const int was = MainPlayer()->action;
            FullFrame();
            const int now = MainPlayer()->action;
            if (now != was && (now == 17 || now == 18))
                ++evades;
        }
        HoldOnDevice(device.pads[0], 0);
        device.pads[0].thumbLY = 0;
        for (int f = 0; f < 20; ++f) {
            ++device.pads[0].packet;
            FullFrame();
        }
    }
    EXPECT_EQ(evades, 10);
    EXPECT_EQ(cGameProgress::GetStatisticsWord(kEvadeStatistic) - before, 10u) << "the player counts its evades";
    // The notice shows 280 ms after the unlock (the frames go on until it
    // does: only a notice that never comes runs them out).
    testwait::Until([&] { return log.Contains("achievement notice element 0x50000 opened"); },
                    [&] {
                        FullFrame();
                        std::this_thread::sleep_for(std::chrono::milliseconds(5));
                    });
    EXPECT_TRUE(log.Contains("[Achievements] ACHIEVEMENT_42_TECH_EVADE_10 unlocked")) << log.Text();
    EXPECT_TRUE(log.Contains("achievement notice element 0x50000 opened"));
    std::ifstream in(Platform::DefaultServiceFolder() + "/" + Platform::LocalServiceStore::kFileName);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("achievement ACHIEVEMENT_42_TECH_EVADE_10"), std::string::npos) << text.str();
}

} // namespace
