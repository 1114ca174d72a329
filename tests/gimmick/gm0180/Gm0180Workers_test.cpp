// The ride fight of gm0180 with its parts and the platform made by the
// object manager on the fixture packs and run through its frames on one
// "MoveJob" worker and on five: the scripted hits leave the same trace
// either way. The race-detector pass runs this program.

#include "hw/memory/HwHeapOs.h"

#include "GimmickPackWorld.h"
#include "SmallGimmickWorld.h"

#include "fixtures/motion/Gm0180Packs.h"
#include "gimmick/gm01/gm015c.h"
#include "gimmick/gm01/gm0180/gm0180.h"
#include "hit/cDmgWk.h"
#include "hw/app/GameFlags.h"
#include "hw/math/cRandom.h"
#include "hw/memory/HwHeap.h"
#include "hw/thread/HwThread.h"
#include "hw/thread/HwThreadSlot.h"
#include "hw/thread/JobManager.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjHeap.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "state/GameProgress.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

namespace {

// Runs one scripted ride fight twice in the same process, with one and then with five move
// workers, and compares what the two runs leave behind. cWorkers brings up the job managers and
// lends them to ObjManager for the length of a run, and Fight steps the object manager and folds
// the visible state of body and platform into a cTrace. The second run starts in the world the
// first one left, so Fight has to reset the random seed and clear away objects and commands
// itself.
struct cWorkers {
    JobManager move, lower;
    explicit cWorkers(int count)
    {
        EXPECT_EQ(ThreadStartup(kHwThreadCount), 1);
        EXPECT_EQ(move.Startup(count, nullptr, 0, nullptr, "MoveJob", Hw::kThreadSlotMoveJob), 1);
        // Two lower workers in both runs, so the number of move workers is the one thing that
        // differs.
        EXPECT_EQ(lower.Startup(2, nullptr, 0, nullptr, "LowerJob", Hw::kThreadSlotLowerJob), 1);
        ObjManager::SetStartupServices(&move, &lower, nullptr);
    }
    ~cWorkers()
    {
        // ObjManager holds plain pointers to the two managers, so they are taken back before the
        // managers shut down and go out of scope.
        ObjManager::SetStartupServices(nullptr, nullptr, nullptr);
        move.Shutdown();
        lower.Shutdown();
        ThreadShutdown();
    }
};

// Order counts: the same values mixed in another order give another hash. The product is unsigned
// and wraps at 64 bits, which is well defined.
std::uint64_t Mix(std::uint64_t h, std::uint64_t v)
{
    return (h ^ v) * 0x100000001b3ull;
}

// The hash covers each frame, while actions keeps just the changes, which makes a mismatch
// readable when the test fails.
struct cTrace {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    std::vector<int> actions;
    int frames = 0;
};

struct Gm0180WorkersTest : SmallGimmickTest {
    gimmicktest::cGimmickPackWorld packs;
    int difficulty = 0;

    void SetUp() override
    {
        SmallGimmickTest::SetUp();
        Hw::SetDefaultHeap(ObjManager::Heap().GetHeap());
        difficulty = gGameProgress.difficulty;
        gGameProgress.difficulty = 2;
        std::vector<std::uint32_t> ids;
        std::vector<test::cObjectPackFiles::cOwnPack> own;
        for (auto& [id, bytes] : fixtures::Gm0180Packs()) {
            ids.push_back(id);
            own.push_back({id, bytes});
        }
        ASSERT_TRUE(packs.Start(ids, own));
    }
    void TearDown() override
    {
        ObjCommandQueue::Clear();
        packs.StopAfterObjects({0x50180, 0x50181, 0x50182, 0x50183, 0x50184, 0x5015c, 0x5015d}, &env.heap);
        gGameProgress.difficulty = difficulty;
        Hw::ClearDefaultHeap();
        SmallGimmickTest::TearDown();
    }

    cTrace Fight(int count)
    {
        cTrace t;
        cWorkers workers(count);
        // Seeded on each run and before the objects exist, so both fights draw from the same
        // sequence.
        gRandom.SetSeed(4242);
        ObjSpawnInfo spawn;
        spawn.Init();
        spawn.spawnWordA = 1;
        auto* boss = dynamic_cast<gm0180*>(ObjManager::Create(gm0180::kId, &spawn, -1));
        auto* platform = dynamic_cast<gm015c*>(ObjManager::Create(gm015c::kId, nullptr, -1));
        EXPECT_NE(boss, nullptr);
        EXPECT_NE(platform, nullptr);
        if (boss == nullptr || platform == nullptr)
            return t;
        boss->SetRidePartner(platform);
        // The hits below are written straight into the sphere: keep the
        // frame's resolution from clearing them before the body reads them.
        boss->DamageVolume(0)->flags |= cDmgWk::kFlagNotResolved;
        // The script depends on the frame number alone. The large blow falls at frame 50, hits of
        // 100 follow at 60, 80 and so on to 180, and hits of 2000 from 200 to 380.
        for (int f = 0; f < 400; ++f) {
            if (f == 50)
                boss->ApplyDamage(gm0180::kMaxHp * 4 / 10, 1, 0);
            if (f >= 60 && f % 20 == 0)
                boss->DamageVolume(0)->SetHit(5, f < 200 ? 100 : 2000, D3DXVECTOR4(0.0f, 0.0f, 1.0f, 0.0f),
                                              boss->Position());
            ObjManager::UpdateFrame();
            if (t.actions.empty() || t.actions.back() != boss->action)
                t.actions.push_back(boss->action);
            t.hash = Mix(t.hash, static_cast<std::uint32_t>(boss->action));
            t.hash = Mix(t.hash, static_cast<std::uint32_t>(boss->hp));
            // The angle goes in by its bits, without tolerance: a difference in the last place
            // between the runs changes the hash.
            t.hash = Mix(t.hash, std::bit_cast<std::uint32_t>(boss->Angles().y));
            t.hash = Mix(t.hash, static_cast<std::uint32_t>(platform->motionType));
            t.hash = Mix(t.hash, platform->breakStage);
            ++t.frames;
        }
        // Done while the workers still run, since the frame after RetireAll goes through
        // ObjManager as well. Emptying the lists and the static queue lets the next run start
        // without leftovers.
        ObjManager::RetireAll();
        ObjManager::UpdateFrame();
        ObjManager::PurgeAllLists();
        ObjCommandQueue::Clear();
        return t;
    }
};

TEST_F(Gm0180WorkersTest, OneWorkerAndFiveGiveTheSameRideFight)
{
    const cTrace one = Fight(1);
    const cTrace five = Fight(5);
    // Fight returns early with 0 frames if an object could not be made. Without this check two
    // such empty traces would compare equal.
    ASSERT_EQ(one.frames, 400);
    EXPECT_EQ(one.hash, five.hash);
    EXPECT_EQ(one.actions, five.actions) << ::testing::PrintToString(one.actions);
    // Equal traces prove little if the fight never got going, so the run must have reached both
    // the ride phase and the finish.
    bool phase = false, finish = false;
    for (int a : one.actions) {
        phase |= a == gm0180::kActRidePhase;
        finish |= a == gm0180::kActRideFinish;
    }
    EXPECT_TRUE(phase) << ::testing::PrintToString(one.actions);
    EXPECT_TRUE(finish) << ::testing::PrintToString(one.actions);
}

} // namespace
