// The gun-wielding companion against two demo soldiers on the battle
// floor, stepped phase by phase on one worker and on five (each object on
// its own random stream, the target list's snapshot at the serial point):
// it kills both, and its action trace and the battle's hash are the same
// on both.

#include "enemy/PlainObjects.h"
#include "enemy/SoldierWorld.h"

#include "fixtures/motion/Pl0041Packs.h"
#include "hit/HitVolumeLists.h"
#include "hw/app/GameFlags.h"
#include "hw/math/cRandom.h"
#include "hw/thread/HwThreadSlot.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/PlayerRecord.h"
#include "obj/TargetManager.h"
#include "player/side/pl0041/pl0041.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <thread>
#include <vector>

namespace {

// An upper limit only: the battle stops as soon as both soldiers are out of hit points.
constexpr int kFrames = 900;

// The result of one battle, compared field by field between the two runs. `ready` stays false when
// the set-up fails, and an outcome like that says nothing about the battle.
struct cOutcome {
    std::vector<std::int32_t> actions;
    std::uint64_t hash = 1469598103934665603ull;
    int killed = 0;
    bool ready = false;
};

// Each byte is mixed in order, so the result depends on the sequence as well as the values. Floats
// go in as raw bytes, so even a difference in the last bit changes the hash.
void Mix(std::uint64_t& h, const void* data, std::size_t size)
{
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i)
        h = (h ^ p[i]) * 1099511628211ull;
}

// One phase of each object on `workers` threads.
template <typename F>
void Phase(const std::vector<cObj*>& objects, int workers, F&& phase)
{
    // Worker w takes the objects w, w + workers and so on. With three objects and five workers the
    // first three get one each and the last two none; a single worker takes all three in order.
    auto run = [&](int w) {
        // Each worker claims a slot of its own before it touches an object, so no two of them
        // share one.
        Hw::SetThreadSlot(Hw::kThreadSlotMoveJob + w);
        for (std::size_t i = static_cast<std::size_t>(w); i < objects.size(); i += static_cast<std::size_t>(workers))
            if (!objects[i]->IsRetired()) {
                // Random numbers are drawn from the object's own stream while it runs, so they do
                // not depend on which thread is faster.
                cRandomStreamScope stream(objects[i]->random);
                phase(*objects[i]);
            }
    };
    std::vector<std::thread> threads;
    for (int w = 0; w < workers; ++w)
        threads.emplace_back(run, w);
    // Waiting for all workers here keeps two phases from overlapping: no object starts its Update
    // while another is still in PreUpdate.
    for (std::thread& t : threads)
        t.join();
}

cOutcome Battle(int workers)
{
    cOutcome out;
    AtHitList::Startup();
    DmgWkList::Startup();
    {
        enemytest::cSoldierWorld world;
        enemytest::cPlainObjects plain{{pl0041::kWp0030, 0x60011},
                                       {pl0043::kId, 0x60004, pl0041::kId}};
        // Flags, the player record and the random generator are global, so each battle sets them
        // anew and the second run does not inherit anything from the first.
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        gPlayerRecord.alive.store(1);
        if (!world.ready || !world.AddPack(fixtures::Pl0041Pack(), "pl0041.dat") ||
            !world.AddPack(fixtures::Pl0043Pack(), "pl0043.dat") || world.Player(enemytest::At(0, -30)) == nullptr)
            return out;
        cRandom seed;
        // The generator is replaced before the objects are made, so that whatever they draw while
        // being created is the same in both battles.
        gRandom = seed;
        auto* c = AsPl0041(world.Make(pl0041::kId, ObjSpawnInfo{}));
        em0000* a = world.Soldier();
        em0000* b = world.Soldier();
        if (c == nullptr || a == nullptr || b == nullptr)
            return out;
        // The previous position is set too, or the first frame would see a jump from the place of
        // creation.
        c->Position() = c->previousPosition = enemytest::At(0, 0);
        a->Position() = a->previousPosition = enemytest::At(-1.5f, 3.0f);
        b->Position() = b->previousPosition = enemytest::At(1.5f, 3.0f);
        for (cGameObj* o : {static_cast<cGameObj*>(c), static_cast<cGameObj*>(a), static_cast<cGameObj*>(b)})
            o->UpdateMatrices();
        const std::vector<cObj*> objects{c, a, b};
        // The first snapshot of targets is taken before frame 0, since the companion would
        // otherwise find an empty list in its first phases.
        TargetManager::Update();
        out.ready = true;
        for (int frame = 0; frame < kFrames && (a->hp > 0 || b->hp > 0); ++frame) {
            Phase(objects, workers, [](cObj& o) { o.PreUpdate(); });
            Phase(objects, workers, [](cObj& o) { o.Update(); });
            Phase(objects, workers, [](cObj& o) { o.PostUpdate(); });
            // The target list is rebuilt here on the calling thread, after the workers have been
            // joined, so the phases only read a finished list.
            TargetManager::Update();
            // Only changes of action are stored, so an action lasting many frames takes one entry.
            if (out.actions.empty() || out.actions.back() != c->action)
                out.actions.push_back(c->action);
            for (cGameObj* o : {static_cast<cGameObj*>(c), static_cast<cGameObj*>(a), static_cast<cGameObj*>(b)}) {
                Mix(out.hash, &o->hp, sizeof o->hp);
                Mix(out.hash, &o->action, sizeof o->action);
                // Three floats cover x, y and z; the fourth component is left out.
                Mix(out.hash, &o->Position(), sizeof(float) * 3);
            }
        }
        out.killed = (a->hp <= 0 ? 1 : 0) + (b->hp <= 0 ? 1 : 0);
        // The companion lets go of its target while the soldiers still exist.
        c->target.Set(nullptr);
    }
    // The inner block has ended the world and its objects before the two lists are shut down.
    AtHitList::Shutdown();
    DmgWkList::Shutdown();
    return out;
}

TEST(Pl0041BattleTest, ItKillsTwoSoldiersAlikeOnOneWorkerAndOnFive)
{
    const cOutcome one = Battle(1);
    // This has to stop the test: two battles that both failed to set up would have equal traces
    // and hashes and pass the comparison below.
    ASSERT_TRUE(one.ready);
    EXPECT_EQ(one.killed, 2);
    ASSERT_FALSE(one.actions.empty());
    EXPECT_EQ(one.actions.front(), pl0041::kWalk) << "it walks to them";
    // The range check relies on the string actions having consecutive numbers from kStringA to
    // kStringD.
    EXPECT_TRUE(std::any_of(one.actions.begin(), one.actions.end(),
                            [](std::int32_t a) { return a >= pl0041::kStringA && a <= pl0041::kStringD; }))
        << "and strikes";
    const cOutcome five = Battle(5);
    ASSERT_TRUE(five.ready);
    // The trace shows where two runs part, while the hash also catches differences in hit points
    // or position that leave the actions alike.
    EXPECT_EQ(five.actions, one.actions);
    EXPECT_EQ(five.hash, one.hash);
}

TEST(Pl0041BattleTest, ItTargetsTheNearestSoldierWithin30NeverItselfAndNoneDuringEvents)
{
    AtHitList::Startup();
    DmgWkList::Startup();
    {
        enemytest::cSoldierWorld world;
        enemytest::cPlainObjects plain{{pl0041::kWp0030, 0x60011}, {pl0043::kId, 0x60004, pl0041::kId}};
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        ASSERT_TRUE(world.ready);
        ASSERT_TRUE(world.AddPack(fixtures::Pl0041Pack(), "pl0041.dat"));
        ASSERT_TRUE(world.AddPack(fixtures::Pl0043Pack(), "pl0043.dat"));
        ASSERT_NE(world.Player(enemytest::At(0, -60)), nullptr);
        auto* c = AsPl0041(world.Make(pl0041::kId, ObjSpawnInfo{}));
        em0000* near = world.Soldier();
        em0000* far = world.Soldier();
        ASSERT_TRUE(c != nullptr && near != nullptr && far != nullptr);
        // The soldiers stand on opposite sides, at 20 and 25, so distance has to decide and not
        // direction or order of creation.
        c->Position() = enemytest::At(0, 0);
        near->Position() = enemytest::At(0, 20);
        far->Position() = enemytest::At(0, -25);
        for (cGameObj* o : {static_cast<cGameObj*>(c), static_cast<cGameObj*>(near), static_cast<cGameObj*>(far)})
            o->UpdateMatrices();
        // The companion is made targetable itself. At distance 0 it would be its own nearest
        // target if it were not left out.
        c->flags.fetch_or(cObj::kFlagTargetable);
        TargetManager::Update();
        c->TrackTarget();
        EXPECT_EQ(c->Target(), near);
        // Beyond 30 and their own radius (2).
        near->Position() = enemytest::At(0, 33);
        far->Position() = enemytest::At(0, -34);
        near->UpdateMatrices();
        far->UpdateMatrices();
        // The old target is dropped by hand so that the result comes from a new search alone.
        c->target.Set(nullptr);
        TargetManager::Update();
        c->TrackTarget();
        EXPECT_EQ(c->Target(), nullptr) << "none within 30, and never itself";
        near->Position() = enemytest::At(0, 31.5f);
        near->UpdateMatrices();
        // TrackTarget reads the snapshot, so the list is rebuilt after each move; without this the
        // soldier would still count as being at 33.
        TargetManager::Update();
        c->TrackTarget();
        // 31.5 is more than 30 but less than 32, so it is the soldier's radius that brings it in.
        EXPECT_EQ(c->Target(), near) << "within 30 and its radius";
        c->target.Set(nullptr);
        near->Position() = enemytest::At(0, 5);
        near->UpdateMatrices();
        TargetManager::Update();
        c->TrackTarget();
        ASSERT_EQ(c->Target(), near);
        GameFlags::SetBits(2, 0x40000000u);
        // PostUpdate alone has to drop the target, without a new search or a new target list.
        c->PostUpdate();
        EXPECT_EQ(c->Target(), nullptr) << "dropped during a cut-scene";
        // The event flag is global and would otherwise stay set for the tests that follow.
        GameFlags::ClearWords(0, GameFlags::kWordCount);
    }
    AtHitList::Shutdown();
    DmgWkList::Shutdown();
}

} // namespace
