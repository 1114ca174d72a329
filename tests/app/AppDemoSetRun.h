#pragma once
// An in-process run of a demo set: the demo game's files in a folder of the
// run's own, started with one of its settings files, stepped pass by pass
// with a connected fake pad, from a fixed seed; the family's first-entry
// log lines are kept. A test plays the set twice (each run its own folder)
// to compare the two, say on five "MoveJob" workers and on one.

#include "../hw/input/FakeInputDevice.h"

#include "app/AppMainLoop.h"
#include "app/AppStartup.h"
#include "app/GameTask.h"
#include "app/StartupHooks.h"
#include "demodata/DemoGameFilesOnce.h"
#include "file/FileManager.h"
#include "file/FileSystem.h"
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
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <ostream>
#include <regex>
#include <sstream>
#include <utility>
#include <string>
#include <unistd.h>
#include <vector>

// One hash of the values of a run's frames (FNV-1a over their bytes).
struct cFrameHash {
    std::uint64_t value = 1469598103934665603u;

    void Fold(std::int64_t v)
    {
        for (int i = 0; i < 8; ++i, v >>= 8)
            value = (value ^ static_cast<std::uint8_t>(v)) * 1099511628211u;
    }
    // The objects' rows sorted by what they hold (the order they were made
    // in may hang on the workers), their count first.
    template <std::size_t N>
    void FoldRows(std::vector<std::array<std::int64_t, N>> rows)
    {
        std::sort(rows.begin(), rows.end());
        Fold(static_cast<std::int64_t>(rows.size()));
        for (const auto& r : rows)
            for (std::int64_t v : r)
                Fold(v);
    }
};

// A run's trace: the logged lines (sorted) and one hash of every frame's
// objects of the ids traced (id, action, step, parameter, hit points, place
// to a hundredth) and the player's vitality; the most objects a frame held.
struct cObjectsTrace {
    std::vector<std::string> entries;
    cFrameHash frameHash;
    int mostObjects = 0;

    void FoldFrame(std::initializer_list<std::uint32_t> ids)
    {
        std::vector<std::array<std::int64_t, 8>> rows;
        for (const std::uint32_t id : ids)
            for (int n = 0;; ++n) {
                cObj* o = ObjManager::FindByIdIndex(id, n);
                if (o == nullptr)
                    break;
                if ((o->flags.load() & cObj::kFlagGameObj) == 0)
                    continue;
                auto* g = static_cast<cGameObj*>(o);
                const D3DXVECTOR4& p = g->Position();
                rows.push_back({std::int64_t(id), std::int64_t(g->action), std::int64_t(g->step),
                                std::int64_t(g->parameter), std::int64_t(g->hp),
                                std::int64_t(std::lround(p.x * 100.0f)), std::int64_t(std::lround(p.y * 100.0f)),
                                std::int64_t(std::lround(p.z * 100.0f))});
            }
        mostObjects = std::max(mostObjects, static_cast<int>(rows.size()));
        frameHash.FoldRows(std::move(rows));
        if (const pl0000* player = MainPlayer())
            frameHash.Fold(player->vitality);
    }
};

// The player as the first counted frame of a run finds it.
struct cPlayerStart {
    int action = -1;
    float motionFrame = -1.0f;

    bool operator==(const cPlayerStart&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const cPlayerStart& s)
{
    return out << "action " << s.action << ", motion frame " << s.motionFrame;
}

// The files are read in lockstep with the frames (as a traced run reads
// them), so a load takes the same frames however loaded the machine is and
// every run of a set starts its counted frames at the same player frame.
struct AppDemoSetRun : ::testing::Test {
    FakeInputDevice device;
    fixtures::DataDirBuilder game;
    fixtures::DataDirBuilder again; // the second run's own folder
    char back[4096] = {};
    cPlayerStart playerStart; // the last Play's

    void SetUp() override
    {
        ASSERT_NE(getcwd(back, sizeof back), nullptr);
        device.padConnected[0] = true;
        Hw::SetInputDevice(&device);
        Hw::SetLockstepReads(1);
    }
    void TearDown() override
    {
        AppExit();
        GameTask::SetSceneEntry(0, 0);
        SetMoveJobWorkers(0);
        Hw::SetInputDevice(nullptr);
        Hw::SetLockstepReads(0);
        Hw::SetArchiveRuntime(nullptr);
        unsetenv(kSettingsVariable);
        if (back[0] != 0) {
            EXPECT_EQ(chdir(back), 0);
        }
    }
    // The game started in the folder with the demo's settings file of that
    // name.
    static void Start(fixtures::DataDirBuilder& folder, const char* settingsName)
    {
        for (const demodata::cGameFile& f : demodata::DemoGameFilesOnce())
            ASSERT_TRUE(folder.AddFile(f.path, f.bytes));
        ASSERT_EQ(chdir(folder.Root().c_str()), 0);
        setenv(kSettingsVariable, folder.PathOf(settingsName).c_str(), 1);
        ResetCarriedVitality();
        ASSERT_EQ(AppInit(), 1) << AppFailedStep();
    }
    // The game ended, ready for the next Start.
    static void End()
    {
        AppExit();
        GameTask::SetSceneEntry(0, 0);
    }
    void Frame()
    {
        ++device.pads[0].packet;
        StartupHooks::PumpFileSystem();
        FileManager::Update();
        AppPollPads();
        AppUpdateTasks();
    }
    // Under the race detector the one-worker run is left out: the five
    // workers' run holds every thread the one-worker run starts and more,
    // and the two runs are compared in the AddressSanitizer pass.
#if defined(__SANITIZE_THREAD__)
    static constexpr bool kPlaysOnOneWorker = false;
#else
    static constexpr bool kPlaysOnOneWorker = true;
#endif
    // The settings played on five "MoveJob" workers, then in the second
    // folder on one: play(run) plays one run (run 0 the five, 1 the one).
    template <typename PlayRun>
    void PlayOnFiveThenOne(const char* settingsName, PlayRun&& play)
    {
        Start(game, settingsName);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_GT(MoveJob().GetCount(), 1);
        play(0);
        ASSERT_FALSE(HasFatalFailure());
        End();
        if (!kPlaysOnOneWorker)
            return;
        SetMoveJobWorkers(1);
        Start(again, settingsName);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(MoveJob().GetCount(), 1);
        play(1);
    }
    // The two runs of PlayOnFiveThenOne logged the same entries and folded
    // the same frames.
    template <typename Trace>
    static void ExpectAlike(const Trace& five, const Trace& one)
    {
        if (!kPlaysOnOneWorker)
            return;
        EXPECT_EQ(five.entries, one.entries);
        EXPECT_EQ(five.frameHash.value, one.frameHash.value);
    }
    // The entries matching the pattern whole.
    static int CountMatching(const std::vector<std::string>& entries, const char* pattern)
    {
        const std::regex re(pattern);
        return static_cast<int>(
            std::count_if(entries.begin(), entries.end(), [&](const std::string& s) { return std::regex_match(s, re); }));
    }
    // From the seed: passes until the scene plays with the player, then the
    // frames, each followed by fold(). The lines "[tag] #serial rest" (or
    // "[tag] rest") go to entries as "rest", sorted: the serials are the
    // process's own.
    template <typename Fold>
    void Play(std::uint32_t seed, int frames, const char* tag, std::vector<std::string>& entries, Fold&& fold)
    {
        Platform::cLogCapture log;
        gRandom.SetSeed(seed);
        int passes = 0;
        for (; passes < 3000 && !(SceneManager::IsPlaying() && MainPlayer() != nullptr); ++passes)
            Frame();
        ASSERT_TRUE(SceneManager::IsPlaying()) << passes << " passes";
        ASSERT_NE(MainPlayer(), nullptr) << passes << " passes";
        playerStart = {MainPlayer()->action, MainPlayer()->motion.GetFrame()};
        for (int f = 0; f < frames; ++f) {
            Frame();
            fold();
        }
        const std::regex entry("^\\[" + std::string(tag) + "\\] (#[0-9]+ )?(.*)$");
        std::istringstream lines(log.Text());
        std::smatch m;
        for (std::string line; std::getline(lines, line);)
            if (std::regex_match(line, m, entry))
                entries.push_back(m[2].str());
        std::sort(entries.begin(), entries.end());
    }
};
