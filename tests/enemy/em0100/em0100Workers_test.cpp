// em0100 with its heads and small parts made by the object manager and run
// through its frames on one "MoveJob" worker and on five: a scripted fight
// (hits at fixed frames while it fights from its raised stance and perch,
// then the final stance, a hit to one hit point and the final blow offered)
// leaves the same trace either way. The race-detector pass runs this
// program.

#include "enemy/em0100/Em0100World.h"

#include "file/ObjPackTables.h"
#include "hw/math/cRandom.h"
#include "hw/thread/HwThread.h"
#include "hw/thread/HwThreadSlot.h"
#include "hw/thread/JobManager.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

namespace {

using em0100test::cEm0100World;

// The boss and its parts made without packs of their own: their files are
// the world's.
struct cOwnPacks {
    static constexpr int kNoPack[] = {0x20100, 0x20101, 0x20102, 0x20103, 0x20104, 0x20105,
                                      0x20106, 0x20107, 0x30203, 0x60011, -1};
    const cObjPackTables* before = &ObjPackTables::Get();
    cObjPackTables tables;
    cOwnPacks()
    {
        tables = *before;
        tables.noPackIds = kNoPack;
        tables.sortedNoPackCount = 0;
        ObjPackTables::Set(&tables);
    }
    ~cOwnPacks() { ObjPackTables::Set(before); }
    cOwnPacks(const cOwnPacks&) = delete;
    cOwnPacks& operator=(const cOwnPacks&) = delete;
};

struct cWorkers {
    JobManager move, lower;
    explicit cWorkers(int count)
    {
        EXPECT_EQ(ThreadStartup(kHwThreadCount), 1);
        EXPECT_EQ(move.Startup(count, nullptr, 0, nullptr, "MoveJob", Hw::kThreadSlotMoveJob), 1);
        EXPECT_EQ(lower.Startup(2, nullptr, 0, nullptr, "LowerJob", Hw::kThreadSlotLowerJob), 1);
        ObjManager::SetStartupServices(&move, &lower, nullptr);
    }
    ~cWorkers()
    {
        ObjManager::SetStartupServices(nullptr, nullptr, nullptr);
        move.Shutdown();
        lower.Shutdown();
        ThreadShutdown();
    }
};

constexpr int kFrames = 1500, kFinalFrame = 500, kLastHitFrame = 600;

std::uint64_t Mix(std::uint64_t h, std::uint64_t v)
{
    return (h ^ v) * 0x100000001b3ull;
}

std::uint64_t MixFloat(std::uint64_t h, float f)
{
    return Mix(h, std::bit_cast<std::uint32_t>(f));
}

// The fight on `count` workers: the trace's hash, the actions seen (in
// order, each change once), whether the final blow was offered and the hit
// points every hundred frames.
struct cTrace {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    std::vector<int> actions;
    int offered = 0;
    int frames = 0;
    std::vector<int> hps;
};

cTrace Fight(int count)
{
    cTrace t;
    cWorkers workers(count);
    cEm0100World world;
    EXPECT_TRUE(world.packReady);
    cOwnPacks packs;
    gRandom.SetSeed(12345);
    cGameObj* player = world.Player(D3DXVECTOR4(0.0f, 0.0f, 25.0f, 1.0f));
    EXPECT_NE(player, nullptr);
    ObjSpawnInfo spawn;
    spawn.Init();
    em0100* boss = AsEm0100(ObjManager::Create(em0100::kId, &spawn, -1));
    EXPECT_NE(boss, nullptr);
    if (boss == nullptr || player == nullptr)
        return t;
    EXPECT_NE(boss->Head(0), nullptr);
    EXPECT_NE(boss->Head(1), nullptr);
    for (int f = 0; f < kFrames; ++f) {
        // The scripted hits and the final stance at the serial point.
        if (f > 0 && f % 100 == 0 && f <= kLastHitFrame)
            boss->ApplyDamage(f < kFinalFrame ? 8000 : 149999, 0, 1);
        if (f == kFinalFrame)
            boss->EnterFinalStanceHere();
        if (f % 100 == 1)
            t.hps.push_back(boss->hp);
        ObjManager::UpdateFrame();
        if (t.actions.empty() || t.actions.back() != boss->action)
            t.actions.push_back(boss->action);
        t.offered |= boss->offeredPrompt != 0 ? 1 : 0;
        t.hash = Mix(t.hash, static_cast<std::uint32_t>(boss->action));
        t.hash = Mix(t.hash, static_cast<std::uint32_t>(boss->step));
        t.hash = Mix(t.hash, static_cast<std::uint32_t>(boss->hp));
        for (float v : {boss->Position().x, boss->Position().y, boss->Position().z})
            t.hash = MixFloat(t.hash, v);
        t.hash = MixFloat(t.hash, boss->Angles().y);
        for (int i = 0; i < 2; ++i)
            if (const em0102* h = boss->Head(i))
                t.hash = Mix(Mix(t.hash, static_cast<std::uint32_t>(h->played.n)), static_cast<std::uint32_t>(h->broken));
        ++t.frames;
    }
    ObjManager::RetireAll();
    ObjManager::UpdateFrame();
    ObjManager::PurgeAllLists();
    ObjCommandQueue::Clear();
    return t;
}

TEST(Em0100Workers, OneWorkerAndFiveGiveTheSameTrace)
{
    const cTrace one = Fight(1);
    const cTrace five = Fight(5);
    ASSERT_EQ(one.frames, kFrames);
    EXPECT_EQ(one.hash, five.hash);
    EXPECT_EQ(one.actions, five.actions);
    // The fight went where the script leads: the final stance, and the
    // final blow offered at one hit point.
    bool finalIdle = false;
    for (int a : one.actions)
        finalIdle |= a == em0100::kActFinalIdle;
    EXPECT_TRUE(finalIdle);
    EXPECT_EQ(one.offered, 1) << ::testing::PrintToString(one.actions) << ::testing::PrintToString(one.hps);
}

} // namespace
