// em0100 with its heads and small parts made by the object manager and run
// through its frames on one "MoveJob" worker and on five: two scripted
// fights leave the same trace either way. One: hits at fixed frames while it
// fights from its raised stance, then the final stance, a hit to one hit
// point and the final blow offered. Two: head hits to 120000, then the perch
// with its ceiling strikes, debris waves and slow window, and back to the
// raised idle. The race-detector pass runs this program.

#include "enemy/em0100/Em0100World.h"

#include "file/ObjPackTables.h"
#include "hw/math/cRandom.h"
#include "hw/thread/HwThread.h"
#include "hw/thread/HwThreadSlot.h"
#include "hw/thread/JobManager.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/SlowMotionManager.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// A scripted fight: its frames, a hit of `damage` every hundred frames up to
// `lastHit`, then (finalAt >= 0) the final stance there and the hit to one
// hit point.
struct cScript {
    int frames, lastHit, damage, finalAt;
};
constexpr int kFrames = 1500, kFinalFrame = 500, kLastHitFrame = 600;
constexpr cScript kFinalFight{kFrames, kLastHitFrame, 8000, kFinalFrame};
// Four head hits to 120000 (the raise request with both heads), then the
// raised stance's own course: the perch, its debris waves and the slow
// window, and back to the raised idle.
constexpr cScript kPerchFight{4400, 400, 7500, -1};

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
    // The actions seen (each change once) and the frames they began.
    std::vector<int> actions, changedAt;
    int offered = 0;
    int frames = 0;
    std::vector<int> hps;
    // The debris sequence's furthest state, the frames the slow motion ran.
    int debrisState = 0, slowFrames = 0;
};

cTrace Fight(int count, const cScript& script = kFinalFight)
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
    SlowMotionManager::Init();
    for (int f = 0; f < script.frames; ++f) {
        // The scripted hits and the final stance at the serial point.
        if (f > 0 && f % 100 == 0 && f <= script.lastHit)
            boss->ApplyDamage(script.finalAt < 0 || f < script.finalAt ? script.damage : 149999, 0, 1);
        if (f == script.finalAt)
            boss->EnterFinalStanceHere();
        if (f % 100 == 1)
            t.hps.push_back(boss->hp);
        ObjManager::UpdateFrame();
        if (t.actions.empty() || t.actions.back() != boss->action) {
            t.actions.push_back(boss->action);
            t.changedAt.push_back(f);
        }
        t.offered |= boss->offeredPrompt != 0 ? 1 : 0;
        t.debrisState = std::max(t.debrisState, static_cast<int>(boss->debrisState));
        t.slowFrames += SlowMotionManager::IsRunning() != 0 ? 1 : 0;
        t.hash = Mix(t.hash, static_cast<std::uint32_t>(boss->debrisState));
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
    SlowMotionManager::Init();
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

namespace {

// The raised fight: hits to 120000, the perch (34-37) with its ceiling
// strikes, the debris waves and the slow window, then leaving the perch
// (38) back to the raised idle (21); the same on one worker and five.
TEST(Em0100Workers, ThePerchFightGivesTheSameTraceOnOneWorkerAndFive)
{
    const cTrace one = Fight(1, kPerchFight);
    const cTrace five = Fight(5, kPerchFight);
    ASSERT_EQ(one.frames, kPerchFight.frames);
    EXPECT_EQ(one.hash, five.hash);
    EXPECT_EQ(one.actions, five.actions);
    const std::string seen =
        ::testing::PrintToString(one.actions) + " from frames " + ::testing::PrintToString(one.changedAt);
    const auto at = [&](int action, std::size_t from) {
        return std::find(one.actions.begin() + static_cast<std::ptrdiff_t>(from), one.actions.end(), action) -
               one.actions.begin();
    };
    const std::size_t climb = static_cast<std::size_t>(at(em0100::kActPerchClimb, 0));
    ASSERT_LT(climb, one.actions.size()) << seen;
    for (int a : {em0100::kActPerchPose, em0100::kActCeilingStrike, em0100::kActPerchWait, em0100::kActLeavePerch})
        EXPECT_LT(static_cast<std::size_t>(at(a, climb)), one.actions.size()) << a << " " << seen;
    const std::size_t left = static_cast<std::size_t>(at(em0100::kActLeavePerch, climb));
    EXPECT_LT(static_cast<std::size_t>(at(em0100::kActRaisedIdle, left)), one.actions.size()) << "back to 21: " << seen;
    EXPECT_GE(one.debrisState, 3) << "the debris waves ran";
    EXPECT_GT(one.slowFrames, 0) << "the slow window ran";
    EXPECT_EQ(one.offered, 0);
}

} // namespace
