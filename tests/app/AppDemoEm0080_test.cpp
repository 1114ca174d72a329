// The rival's demo set in-process (room 0x191, set 11 alone: one em0080
// that walks up to the player, dodges and strikes, is worn down by the
// settings' hit and ends in the player's paired finisher), from a fixed
// seed on five "MoveJob" workers and again on one: every frame each em0080
// (action, step, parameter, hit points, weapon set, place to a hundredth)
// and the player's vitality fold into one hash, the same on both; the
// first entries of their actions they log are the same on both.

#include "../hw/input/FakeInputDevice.h"

#include "app/AppMainLoop.h"
#include "app/AppStartup.h"
#include "app/GameTask.h"
#include "app/StartupHooks.h"
#include "demodata/DemoEm0080.h"
#include "demodata/DemoGameFilesOnce.h"
#include "enemy/em0080.h"
#include "file/FileManager.h"
#include "fixtures/DataDirBuilder.h"
#include "hw/math/cRandom.h"
#include "obj/ObjManager.h"
#include "platform/os/Log.h"
#include "player/pl0000.h"
#include "scene/CarriedVitality.h"
#include "scene/SceneManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::uint32_t kRivalSeed = 0x80e8;
// Past the approach, the first strings and their blows on the player, the
// settings' wearing hit, the player's blow, the finisher and the death.
constexpr int kRivalFrames = 900;

struct cRivalTrace {
    std::vector<std::string> entries; // the first-entry lines, sorted
    std::uint64_t frameHash = 1469598103934665603u;
    int mostRivals = 0;
    int firstVitality = -1;
    int playerHurt = 0;

    void Fold(std::int64_t v)
    {
        for (int i = 0; i < 8; ++i, v >>= 8)
            frameHash = (frameHash ^ static_cast<std::uint8_t>(v)) * 1099511628211u;
    }
    // The rivals sorted by what they are: the order the copies were made
    // in may hang on the workers.
    void FoldFrame()
    {
        std::vector<std::array<std::int64_t, 8>> rivals;
        for (int n = 0;; ++n) {
            em0080* e = AsEm0080(ObjManager::FindByIdIndex(em0080::kId, n));
            if (e == nullptr)
                break;
            const D3DXVECTOR4& p = e->Position();
            rivals.push_back({std::int64_t(e->action), std::int64_t(e->step), std::int64_t(e->parameter),
                              std::int64_t(e->hp), std::int64_t(e->weaponSet), std::int64_t(std::lround(p.x * 100.0f)),
                              std::int64_t(std::lround(p.y * 100.0f)), std::int64_t(std::lround(p.z * 100.0f))});
        }
        std::sort(rivals.begin(), rivals.end());
        mostRivals = std::max(mostRivals, static_cast<int>(rivals.size()));
        Fold(static_cast<std::int64_t>(rivals.size()));
        for (const auto& r : rivals)
            for (std::int64_t v : r)
                Fold(v);
        if (const pl0000* player = MainPlayer()) {
            Fold(player->vitality);
            if (firstVitality < 0)
                firstVitality = player->vitality;
            playerHurt = std::max(playerHurt, firstVitality - player->vitality);
        }
    }
};

struct AppDemoEm0080 : ::testing::Test {
    FakeInputDevice device;
    fixtures::DataDirBuilder game;
    fixtures::DataDirBuilder again; // the second run's own folder
    char back[4096] = {};

    void SetUp() override
    {
        ASSERT_NE(getcwd(back, sizeof back), nullptr);
        device.padConnected[0] = true;
        Hw::SetInputDevice(&device);
    }
    void TearDown() override
    {
        AppExit();
        GameTask::SetSceneEntry(0, 0);
        SetMoveJobWorkers(0);
        Hw::SetInputDevice(nullptr);
        unsetenv(kSettingsVariable);
        if (back[0] != 0) {
            EXPECT_EQ(chdir(back), 0);
        }
    }
    static void Start(fixtures::DataDirBuilder& folder)
    {
        for (const demodata::cGameFile& f : demodata::DemoGameFilesOnce())
            ASSERT_TRUE(folder.AddFile(f.path, f.bytes));
        ASSERT_EQ(chdir(folder.Root().c_str()), 0);
        setenv(kSettingsVariable, folder.PathOf(demodata::kEm0080SettingsName).c_str(), 1);
        ResetCarriedVitality();
        ASSERT_EQ(AppInit(), 1) << AppFailedStep();
    }
    void Frame()
    {
        ++device.pads[0].packet;
        StartupHooks::PumpFileSystem();
        FileManager::Update();
        AppPollPads();
        AppUpdateTasks();
    }
    void Play(cRivalTrace& trace)
    {
        Platform::cLogCapture log;
        gRandom.SetSeed(kRivalSeed);
        int passes = 0;
        for (; passes < 3000 && !(SceneManager::IsPlaying() && MainPlayer() != nullptr); ++passes)
            Frame();
        ASSERT_TRUE(SceneManager::IsPlaying()) << passes << " passes";
        for (int f = 0; f < kRivalFrames; ++f) {
            Frame();
            trace.FoldFrame();
        }
        // "[em0080] #serial action n": the serials are the process's own.
        static const std::regex entry(R"(^\[em0080\] (#[0-9]+ )?(.*)$)");
        std::istringstream lines(log.Text());
        std::smatch m;
        for (std::string line; std::getline(lines, line);)
            if (std::regex_match(line, m, entry))
                trace.entries.push_back(m[2].str());
        std::sort(trace.entries.begin(), trace.entries.end());
    }
};

TEST_F(AppDemoEm0080, TheRivalsFightPlaysAlikeOnFiveWorkersAndOnOne)
{
    cRivalTrace five, one;
    Start(game);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_GT(MoveJob().GetCount(), 1);
    Play(five);
    ASSERT_FALSE(HasFatalFailure());
    AppExit();
    GameTask::SetSceneEntry(0, 0);
    SetMoveJobWorkers(1);
    Start(again);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(MoveJob().GetCount(), 1);
    Play(one);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_GE(five.mostRivals, 1);
    const auto has = [&](const char* pattern) {
        const std::regex re(pattern);
        return std::count_if(five.entries.begin(), five.entries.end(),
                             [&](const std::string& s) { return std::regex_match(s, re); });
    };
    EXPECT_EQ(has("hp 5000 set 0"), 1);
    EXPECT_GE(has("action (19|20|21)"), 1) << "a string";
    EXPECT_GT(five.playerHurt, 0) << "its blows hurt the player";
    EXPECT_EQ(has("offers its finisher"), 1);
    EXPECT_EQ(has("action 44"), 1) << "the paired finisher";
    EXPECT_EQ(has("action 51"), 1) << "its death";
    EXPECT_EQ(five.entries, one.entries);
    EXPECT_EQ(five.frameHash, one.frameHash);
    RecordProperty("frame_hash_five_workers", std::to_string(five.frameHash));
    RecordProperty("frame_hash_one_worker", std::to_string(one.frameHash));
}

} // namespace
