// The drones' demo set in-process (room 0x191, set 5 alone: two drones and
// the leader with its ring), from a fixed seed on five "MoveJob" workers and
// again on one: every frame the drones (variant, action, step, hit points,
// place to a hundredth) fold into one hash, the same on both; the first
// entries of their actions they log are the same on both.

#include "../hw/input/FakeInputDevice.h"

#include "app/AppMainLoop.h"
#include "app/AppStartup.h"
#include "app/GameTask.h"
#include "app/StartupHooks.h"
#include "demodata/DemoEm0010.h"
#include "demodata/DemoGameFilesOnce.h"
#include "enemy/em0010.h"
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

constexpr std::uint32_t kSeed = 0xd12e;
// Past the leader's first volley (some 170 frames in).
constexpr int kFrames = 360;

struct cDroneTrace {
    std::vector<std::string> entries; // the first-entry lines, sorted
    std::uint64_t frameHash = 1469598103934665603u;
    int mostDrones = 0;

    void Fold(std::int64_t v)
    {
        for (int i = 0; i < 8; ++i, v >>= 8)
            frameHash = (frameHash ^ static_cast<std::uint8_t>(v)) * 1099511628211u;
    }
    // The drones sorted by what they are: the order they were made in
    // depends on the workers.
    void FoldFrame()
    {
        std::vector<std::array<std::int64_t, 7>> drones;
        for (std::uint32_t id = em0010::kFirstId; id <= em0010::kLeaderId; ++id)
            for (int n = 0;; ++n) {
                em0010* e = AsEm0010(ObjManager::FindByIdIndex(id, n));
                if (e == nullptr)
                    break;
                const D3DXVECTOR4& p = e->Position();
                drones.push_back({std::int64_t(e->variant), std::int64_t(e->action), std::int64_t(e->step),
                                  std::int64_t(e->hp), std::int64_t(std::lround(p.x * 100.0f)),
                                  std::int64_t(std::lround(p.y * 100.0f)), std::int64_t(std::lround(p.z * 100.0f))});
            }
        std::sort(drones.begin(), drones.end());
        mostDrones = std::max(mostDrones, static_cast<int>(drones.size()));
        Fold(static_cast<std::int64_t>(drones.size()));
        for (const auto& d : drones)
            for (std::int64_t v : d)
                Fold(v);
    }
};

struct AppDemoEm0010 : ::testing::Test {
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
        setenv(kSettingsVariable, folder.PathOf(demodata::kEm0010SettingsName).c_str(), 1);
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
    void Play(cDroneTrace& trace)
    {
        Platform::cLogCapture log;
        gRandom.SetSeed(kSeed);
        int passes = 0;
        for (; passes < 3000 && !(SceneManager::IsPlaying() && MainPlayer() != nullptr); ++passes)
            Frame();
        ASSERT_TRUE(SceneManager::IsPlaying()) << passes << " passes";
        for (int f = 0; f < kFrames; ++f) {
            Frame();
            trace.FoldFrame();
        }
        // "[em0010] #serial action n": the serials are the process's own.
        static const std::regex entry(R"(^\[em0010\] (#[0-9]+ )?(.*)$)");
        std::istringstream lines(log.Text());
        std::smatch m;
        for (std::string line; std::getline(lines, line);)
            if (std::regex_match(line, m, entry))
                trace.entries.push_back(m[2].str());
        std::sort(trace.entries.begin(), trace.entries.end());
    }
};

TEST_F(AppDemoEm0010, TheDronesSetPlaysAlikeOnFiveWorkersAndOnOne)
{
    cDroneTrace five, one;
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
    // The leader, its seven followers and the two drones.
    EXPECT_EQ(five.mostDrones, 10);
    const auto has = [&](const char* line) {
        return std::count(five.entries.begin(), five.entries.end(), std::string(line));
    };
    EXPECT_EQ(has("variant 3 hp 1500 followers 7"), 1);
    EXPECT_GE(has("action 49") + has("action 50"), 1) << "the leader's volley";
    EXPECT_EQ(five.entries, one.entries);
    EXPECT_EQ(five.frameHash, one.frameHash);
    RecordProperty("frame_hash_five_workers", std::to_string(five.frameHash));
    RecordProperty("frame_hash_one_worker", std::to_string(one.frameHash));
}

} // namespace
