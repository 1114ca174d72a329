// Battles in a world: a room's enemy sets from its pack arming, spawning
// their waves, the battle beginning and ending, the verse graded into the
// progress record; battles of registered enemies only; barriers, the
// battle music, and enemies registering from several workers at once.

#include "scene/battle/BattleWorld.h"

#include "hit/ColGroupSets.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/TargetManager.h"
#include "scene/BattleEntries.h"
#include "scene/RegisteredEnemyList.h"
#include "scene/RoomScriptLibrary.h"
#include "scene/SceneManager.h"
#include "sound/SoundBattleMusic.h"
#include "sound/SoundSe.h"
#include "ui/VerseHud.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using battletest::cBattleWorld;
using battletest::InBattle;

class BattleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VerseHud::ResetStats();
        SoundBattleMusic::Reset();
        world = std::make_unique<cBattleWorld>();
        ASSERT_TRUE(world->ready);
    }
    void TearDown() override { world.reset(); }

    cGameObj* NewEnemy(std::uint32_t id, const D3DXVECTOR3& at)
    {
        if (!world->LoadPack(id))
            return nullptr;
        ObjSpawnInfo info;
        info.position = D3DXVECTOR4(at, 1.0f);
        cGameObj* e = static_cast<cGameObj*>(ObjManager::Create(id, &info, -1));
        if (e != nullptr) {
            e->Position() = info.position;
            e->centre = info.position;
        }
        return e;
    }
    static int Members(int set)
    {
        int n = 0;
        while (GetSetMember(set, n) != nullptr)
            ++n;
        return n;
    }
    // Every living member of the set defeated, then retired.
    void DefeatSet(int set)
    {
        ForceKillSetMembers(set);
        world->Frame();
        for (int n = 0; cGameObj* o = GetSetMember(set, n); ++n)
            o->Retire();
    }

    std::unique_ptr<cBattleWorld> world;
};

TEST_F(BattleTest, AScriptedBattleArmsSpawnsItsWavesEndsAndIsGradedIntoTheRecord)
{
    std::vector<fixtures::EtbSetSpec> sets = fixtures::SampleEtbSets();
    sets[0].flags = EnemySet::kVerseDefeatTest;
    ASSERT_TRUE(world->LoadRoom(fixtures::BuildEtb(sets), fixtures::BuildBrt(fixtures::SampleBrtRecords())));
    EnemySet* set = FindSetInCurrentRoom(1);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->limit, 4) << "no limit for the difficulty: the last resort";
    ASSERT_GT(world->RunUntil([&] { return set->anchor.Get() != nullptr; }), 0) << "the anchor comes once its pack is in";

    StartBattle(1, 0, 0);
    EXPECT_NE(Battle().control & BattleState::kBarrierClosed, 0u);
    world->Frames(3);
    EXPECT_FALSE(InBattle()) << "the player is outside the arming area";
    world->MovePlayer(0, 0, 0);
    ASSERT_GT(world->RunUntil([&] { return Members(1) == 2 && GetSetAliveCount(1) == 2; }), 0);
    EXPECT_TRUE(InBattle());
    EXPECT_EQ(VerseState(), 1) << "the set's verse started when it armed";
    EXPECT_EQ(GetCurrentVerse(), 1);
    EXPECT_EQ(VerseHud::Stats().lastNotice, 1);
    world->Frames(40);
    EXPECT_EQ(Members(1), 2) << "the wait marker holds the last wave while the first lives";

    DefeatSet(1);
    ASSERT_GT(world->RunUntil([&] { return GetSetAliveCount(1) == 1; }), 0) << "the wait ends, the last wave comes";
    ForceKillSetMembers(1);
    ASSERT_GT(world->RunUntil([] { return IsBattleFinishCameraActive() != 0; }), 0)
        << "the defeated test of the set starts the clear delay, then the finish camera";
    EXPECT_NE(StoredVerseRecord(1).flags & cVerseRecord::kCleared, 0u);
    for (int n = 0; cGameObj* o = GetSetMember(1, n); ++n)
        o->Retire();
    ASSERT_GT(world->RunUntil([] { return !InBattle(); }), 0) << "no set in use and no enemy registered";
    EXPECT_NE(IsSetFinished(1), 0);

    const int currency = gGameProgress.currency;
    BattleBarrierOff(0, 0, 2, 0xFFFF);
    ASSERT_GT(world->RunUntil([] { return VerseState() == 0 && SequencerState() == 0; }), 0);
    const cVerseRecord r = StoredVerseRecord(1);
    EXPECT_EQ(r.timeGrade, 7) << r.time;
    EXPECT_EQ(r.damageGrade, 7);
    EXPECT_EQ(r.comboGrade, 3) << "no hit landed against a combo base of 3";
    EXPECT_EQ(r.rank, 6);
    EXPECT_GT(r.time, 0);
    EXPECT_EQ(gGameProgress.currency - currency, 600 + 500) << "rank bonus and verse bonus, once";
    EXPECT_EQ(VerseHud::Stats().results, 1);

    // A verse whose record has a rank does not start again outside room 0xB00.
    StartVerseRow(&battletest::kVerses[0]);
    EXPECT_EQ(VerseState(), 0);
}

TEST_F(BattleTest, RegisteredEnemiesAloneMakeABattleThatEndsWhenTheyHaveGone)
{
    ASSERT_TRUE(world->LoadRoom(fixtures::BuildEtb({})));
    world->Frames(5);
    EXPECT_FALSE(InBattle()) << "an empty list starts nothing";
    EXPECT_EQ(RegisteredEnemyList::AllDefeated(), 0);

    cGameObj* a = NewEnemy(em0000::kId, D3DXVECTOR3(3, 0, 0));
    cGameObj* b = NewEnemy(em0000::kId, D3DXVECTOR3(4, 0, 0));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EnemySetRegisterObject(a, nullptr);
    EXPECT_EQ(SendCommandAndRegister(b, 7), 1);
    EXPECT_EQ(GetRegisteredCount(), 2);
    EXPECT_EQ(FindEnemyInSet(em0000::kId, 1), b);
    world->Frames(2);
    EXPECT_TRUE(InBattle());
    a->ForceDeath(0);
    b->ForceDeath(0);
    world->Frames(3);
    EXPECT_TRUE(InBattle()) << "defeated but still there";
    a->Retire();
    world->Frames(3);
    EXPECT_TRUE(InBattle());
    EXPECT_EQ(GetRegisteredCount(), 1);
    b->Retire();
    ASSERT_GT(world->RunUntil([] { return !InBattle(); }), 0);
    EXPECT_EQ(GetRegisteredCount(), 0);
}

TEST_F(BattleTest, BarriersSoundAndSetTheirWallsExceptTheSilentOne)
{
    int sounds = 0;
    const SoundSeObserver previous = SoundSetSeObserver([&](const SoundSeCall& c) {
        if (c.kind == SoundSeCall::kPlay && c.bank == "core")
            ++sounds;
    });
    const struct {
        int room, barrier, flags;
        int sound;
        bool closed;
    } cases[] = {
        {0x110, 0, 0, 0, true},  {0x110, 1, 0, 1, true}, {0x120, 0, 0, 1, true},
        {0x120, 3, 2, 0, true},  {0x120, 32, 0, 0, false},
    };
    for (const auto& c : cases) {
        gGameProgress.checkpoint.areaRoom = c.room;
        Battle().control = 0;
        sounds = 0;
        BattleBarrierOn(c.barrier, c.flags, 2, 0xFFFF);
        EXPECT_EQ(sounds, c.sound) << c.room << " " << c.barrier;
        EXPECT_EQ((Battle().control & BattleState::kBarrierClosed) != 0, c.closed) << c.barrier;
        if (!c.closed)
            continue;
        EXPECT_EQ(Battle().barrier, c.barrier);
        EXPECT_EQ(Battle().feedbackCountdown, 40);
        sounds = 0;
        BattleBarrierOff(c.barrier, c.flags, 2, 0xFFFF);
        EXPECT_EQ(sounds, c.flags & 2 ? 0 : 1) << "opening always sounds unless told";
        EXPECT_EQ(Battle().barrier, -1);
        EXPECT_EQ(Battle().feedbackCountdown, 64);
    }
    SoundSetSeObserver(previous);
}

TEST_F(BattleTest, TheBattleMusicStaysOnWhileABarrierIsClosedAndAnEnemyIsWithinReach)
{
    ASSERT_TRUE(world->LoadRoom(fixtures::BuildEtb({})));
    world->MovePlayer(0, 0, 0);
    cGameObj* e = NewEnemy(em0000::kId, D3DXVECTOR3(10, 0, 0));
    ASSERT_NE(e, nullptr);
    e->flags.fetch_or(cObj::kFlagAlwaysLockable | cObj::kFlagTargetable);
    ASSERT_EQ(TargetManager::Add(e), 1);
    world->Frames(2);
    EXPECT_EQ(IsBattleMusicOn(), 1) << "an enemy within 30";
    EXPECT_EQ(SoundBattleMusic::State().pauses, 1);

    const struct {
        bool barrier;
        float distance;
        int on;
    } cases[] = {{true, 500.0f, 1}, {true, 20000.0f, 0}, {false, 500.0f, 0}, {false, 20.0f, 1}};
    for (const auto& c : cases) {
        world->MovePlayer(0, 0, 0);
        e->Position() = e->centre = D3DXVECTOR4(10, 0, 0, 1);
        world->Frames(2);
        ASSERT_EQ(IsBattleMusicOn(), 1);
        if (c.barrier)
            BattleBarrierOn(1, 1, 2, 0xFFFF);
        e->Position() = e->centre = D3DXVECTOR4(c.distance, 0, 0, 1);
        world->Frames(70);
        EXPECT_EQ(IsBattleMusicOn(), c.on) << c.barrier << " " << c.distance;
        if (c.barrier)
            BattleBarrierOff(1, 1, 2, 0xFFFF);
    }
}

TEST_F(BattleTest, EnemiesRegisterFromSeveralWorkersWithoutLosingOne)
{
    ASSERT_TRUE(world->LoadRoom(fixtures::BuildEtb({})));
    constexpr int kThreads = 5;
    constexpr int kEach = 6;
    std::vector<cGameObj*> enemies;
    for (int i = 0; i < kThreads * kEach; ++i) {
        enemies.push_back(NewEnemy(em0000::kId, D3DXVECTOR3(static_cast<float>(i), 0, 0)));
        ASSERT_NE(enemies.back(), nullptr);
    }
    std::atomic<int> go{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t)
        workers.emplace_back([&, t] {
            while (go.load() == 0) {
            }
            for (int i = 0; i < kEach; ++i)
                EnemySetRegisterObject(enemies[static_cast<std::size_t>(t * kEach + i)], nullptr);
        });
    go.store(1);
    for (int f = 0; f < 3; ++f)
        world->Frame();
    for (std::thread& w : workers)
        w.join();
    world->Frame();
    EXPECT_EQ(GetRegisteredCount(), kThreads * kEach);
    for (cGameObj* e : enemies)
        EXPECT_EQ(RegisteredEnemyList::Contains(e), 1);
    cGameObj* extra = NewEnemy(em0000::kId, D3DXVECTOR3(0, 0, 0));
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(RegisteredEnemyList::Register(extra, nullptr), 1) << "31 of 32";
    cGameObj* last = NewEnemy(em0000::kId, D3DXVECTOR3(0, 0, 0));
    EXPECT_EQ(RegisteredEnemyList::Register(last, nullptr), 1);
    EXPECT_EQ(RegisteredEnemyList::Register(extra, nullptr), 0) << "a full list stores nothing";
    EXPECT_EQ(GetRegisteredCount(), RegisteredEnemyList::kCapacity);
}

} // namespace
