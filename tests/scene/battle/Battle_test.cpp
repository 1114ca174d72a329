// Battles in a world: a room's enemy sets from its pack arming, spawning
// their waves, the battle beginning and ending, the verse graded into the
// progress record; battles of registered enemies only; barriers, the
// battle music, and enemies registering from several workers at once.

#include "scene/battle/BattleWorld.h"

#include "hit/ColGroupSets.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/cObjRef.h"
#include "obj/TargetManager.h"
#include "scene/BattleEntries.h"
#include "scene/ComboRecord.h"
#include "scene/RegisteredEnemyList.h"
#include "scene/RoomScriptLibrary.h"
#include "scene/SceneManager.h"
#include "scene/StageRoomState.h"
#include "sound/bgm/SoundState.h"
#include "sound/SoundApi.h"
#include "scene/VerseHud.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <initializer_list>
#include <thread>

namespace {

using battletest::cBattleWorld;
using battletest::InBattle;

// Gives each test a freshly built world and takes it down again, so no battle, flag or record
// passes from one test to the next. A test loads a room or creates enemies through the helpers,
// moves the player or changes the enemies, then steps whole frames and reads the game's global
// state. Nothing in the battle advances on its own: an effect that needs the frame update shows
// after Frame, Frames or RunUntil. RunUntil gives the frames taken, 1 or more, or -1 at its limit
// of 600, which is why the tests assert a result above 0.
class BattleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The notice and result counters and the sound state are not among the things the world
        // resets, so they are cleared here before it starts.
        VerseHud::ResetStats();
        SoundState::Clear();
        world = std::make_unique<cBattleWorld>();
        // The world's constructor returns early when a step fails and leaves ready false. A fatal
        // failure in SetUp makes gtest skip the test body, yet TearDown still runs and destroys
        // the half-started world.
        ASSERT_TRUE(world->ready);
    }
    void TearDown() override
    {
        // The follow point lives outside the world. Left set, it would give the next test's sets a
        // place to follow.
        StageRoomState::ClearFollowPoint();
        world.reset();
    }

    // An enemy of this id standing at the given place, or null when its pack does not load or the
    // manager creates nothing. LoadPack steps at least one frame even for a pack already in, so
    // every call moves the battle on; create enemies before any step whose frames are counted.
    cGameObj* NewEnemy(std::uint32_t id, const D3DXVECTOR3& at)
    {
        if (!world->LoadPack(id))
            return nullptr;
        ObjSpawnInfo info;
        info.position = D3DXVECTOR4(at, 1.0f);
        cGameObj* e = static_cast<cGameObj*>(ObjManager::Create(id, &info, -1));
        if (e != nullptr) {
            // Position and centre are kept equal, as MovePlayer keeps them for the player.
            e->Position() = info.position;
            e->centre = info.position;
        }
        return e;
    }
    // Counts the list up to its first null, so defeated members not yet retired are included;
    // GetSetAliveCount is the one to ask for the living.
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
        // The frame between the kill and the retirement lets the set's update see its members
        // defeated while they are still listed. The loop steps its index past each retired member,
        // so it relies on Retire leaving the list as it is until a later frame.
        ForceKillSetMembers(set);
        world->Frame();
        for (int n = 0; cGameObj* o = GetSetMember(set, n); ++n)
            o->Retire();
    }

    // The sample room's set 1, which grades verse 1 by its defeat test, with
    // its anchor in; null when the room or the anchor does not come.
    EnemySet* LoadVerseSet()
    {
        std::vector<fixtures::EtbSetSpec> sets = fixtures::SampleEtbSets();
        // Assigned, not or-ed in: the flags the sample set came with are replaced.
        sets[0].flags = EnemySet::kVerseDefeatTest;
        if (!world->LoadRoom(fixtures::BuildEtb(sets), fixtures::BuildBrt(fixtures::SampleBrtRecords())))
            return nullptr;
        EnemySet* set = FindSetInCurrentRoom(1);
        // A ready room does not mean the anchor object exists yet, so frames run until the set's
        // reference to it resolves.
        if (set == nullptr || world->RunUntil([&] { return set->anchor.Get() != nullptr; }) <= 0)
            return nullptr;
        return set;
    }

    // Held by pointer so that a test with several cases can drop it and build another in the
    // middle.
    std::unique_ptr<cBattleWorld> world;
};

// Follows one battle from start to payment: the barrier closes, the player's arrival arms the set,
// two waves fall, the finish camera runs, and opening the barrier lets the verse be graded and
// paid.
TEST_F(BattleTest, AScriptedBattleArmsSpawnsItsWavesEndsAndIsGradedIntoTheRecord)
{
    EnemySet* set = LoadVerseSet();
    ASSERT_NE(set, nullptr) << "the anchor comes once its pack is in";
    EXPECT_EQ(set->limit, 4) << "no limit for the difficulty: the last resort";

    StartBattle(1, 0, 0);
    EXPECT_NE(Battle().control & BattleState::kBarrierClosed, 0u);
    // The world starts the player at x = 1000, so these frames pass with the battle started and
    // nobody near the set.
    world->Frames(3);
    EXPECT_FALSE(InBattle()) << "the player is outside the arming area";
    world->MovePlayer(0, 0, 0);
    ASSERT_GT(world->RunUntil([&] { return Members(1) == 2 && GetSetAliveCount(1) == 2; }), 0);
    EXPECT_TRUE(InBattle());
    EXPECT_EQ(VerseState(), 1) << "the set's verse started when it armed";
    EXPECT_EQ(GetCurrentVerse(), 1);
    EXPECT_EQ(VerseHud::Stats().lastNotice, 1);
    // Spawns come every 20 frames, so 40 would show a third member if the marker did not hold it
    // back.
    world->Frames(40);
    EXPECT_EQ(Members(1), 2) << "the wait marker holds the last wave while the first lives";

    DefeatSet(1);
    ASSERT_GT(world->RunUntil([&] { return GetSetAliveCount(1) == 1; }), 0) << "the wait ends, the last wave comes";
    // Killed without being retired, unlike DefeatSet: the camera has to start while the defeated
    // member is still there. The retirements further down then let the battle end.
    ForceKillSetMembers(1);
    ASSERT_GT(world->RunUntil([] { return IsBattleFinishCameraActive() != 0; }), 0)
        << "the defeated test of the set starts the clear delay, then the finish camera";
    EXPECT_NE(StoredVerseRecord(1).flags & VerseRecord::kCleared, 0u);
    for (int n = 0; cGameObj* o = GetSetMember(1, n); ++n)
        o->Retire();
    ASSERT_GT(world->RunUntil([] { return !InBattle(); }), 0) << "no set in use and no enemy registered";
    EXPECT_NE(IsSetFinished(1), 0);

    // Read before the barrier opens, because the closed barrier holds back the grading that pays
    // the bonuses. The difference then contains this verse's payment and nothing earlier.
    const int currency = gGameProgress.currency;
    BattleBarrierOff(0, 0, 2, 0xFFFF);
    // Both must be at rest: the verse closed and the result sequence played out, or the record and
    // the currency could be read halfway.
    ASSERT_GT(world->RunUntil([] { return VerseState() == 0 && SequencerState() == 0; }), 0);
    const VerseRecord r = StoredVerseRecord(1);
    EXPECT_EQ(r.timeGrade, 7) << r.time;
    EXPECT_EQ(r.damageGrade, 7);
    EXPECT_EQ(r.comboGrade, 3) << "no hit landed against a combo base of 3";
    EXPECT_EQ(r.rank, 6);
    EXPECT_GT(r.time, 0);
    // The 500 is the last value of the verse's row in kVerses; the 600 comes from the rank.
    EXPECT_EQ(gGameProgress.currency - currency, 600 + 500) << "rank bonus and verse bonus, once";
    EXPECT_EQ(VerseHud::Stats().results, 1);

    // A verse whose record has a rank does not start again outside room 0xB00.
    StartVerseRow(&battletest::kVerses[0]);
    EXPECT_EQ(VerseState(), 0);
}

// Plays the same battle to its end but leaves the barrier closed, then shows that the script's
// request alone is enough to finish the grading.
TEST_F(BattleTest, TheScriptsGradeAndCloseRequestEndsTheVerseWhileTheBarrierStaysClosed)
{
    ASSERT_NE(LoadVerseSet(), nullptr);
    EXPECT_EQ(IsBattleResultSeqIdle(), 1);
    StartBattle(1, 0, 0);
    world->MovePlayer(0, 0, 0);
    ASSERT_GT(world->RunUntil([&] { return Members(1) == 2; }), 0);
    DefeatSet(1);
    ASSERT_GT(world->RunUntil([&] { return GetSetAliveCount(1) == 1; }), 0);
    ForceKillSetMembers(1);
    ASSERT_GT(world->RunUntil([] { return IsBattleFinishCameraActive() != 0; }), 0);
    for (int n = 0; cGameObj* o = GetSetMember(1, n); ++n)
        o->Retire();
    ASSERT_GT(world->RunUntil([] { return !InBattle(); }), 0);
    // A wait with a fixed length, since the thing tested is that nothing happens: after 120 frames
    // the sequence is still busy and the rank still 0.
    world->Frames(120);
    EXPECT_EQ(IsBattleResultSeqIdle(), 0) << "the closed barrier holds the grading";
    EXPECT_EQ(StoredVerseRecord(1).rank, 0);

    BattleResultSeqSetFlags();
    ASSERT_GT(world->RunUntil([] { return IsBattleResultSeqIdle() != 0 && VerseState() == 0; }), 0);
    EXPECT_NE(StoredVerseRecord(1).rank, 0) << "the verse was ended and recorded";
    BattleBarrierOff(0, 0, 2, 0xFFFF);
}

// The room has an empty set table, so the registered list is all that can begin or hold a battle.
// Defeat alone does not end it; the list has to become empty, which takes the retirement of both
// enemies.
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
    // The second way into the same list: a went in through EnemySetRegisterObject, b goes in with
    // a command, and the count below takes in both.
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
    // One of two gone: the count falls to 1 and the battle goes on for the enemy that is defeated
    // but not retired.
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
    // Counts played sounds of the "core" bank and lets other calls pass uncounted. The lambda
    // holds a reference to the local counter, so the previous observer must be back before this
    // function returns. The checks in between are EXPECTs for that reason: a failing ASSERT would
    // return early and leave the reference dangling.
    const SoundSeObserver previous = SoundSetSeObserver([&](const SoundSeCall& c) {
        if (c.kind == SoundSeCall::kPlay && c.bank == "core")
            ++sounds;
    });
    // Barrier 0 closes silently in room 0x110 but sounds in 0x120, flag 2 mutes barrier 3, and
    // barrier 32 is refused, closing nothing.
    const struct {
        int room, barrier, flags;
        int sound;
        bool closed;
    } cases[] = {
        {0x110, 0, 0, 0, true},  {0x110, 1, 0, 1, true}, {0x120, 0, 0, 1, true},
        {0x120, 3, 2, 0, true},  {0x120, 32, 0, 0, false},
    };
    for (const auto& c : cases) {
        // The barrier code takes the room from the progress record, so the cases change rooms
        // without loading one.
        gGameProgress.checkpoint.areaRoom = c.room;
        // Clears the closed bit by hand, so that finding it set afterwards can only be this case's
        // doing.
        Battle().control = 0;
        sounds = 0;
        BattleBarrierOn(c.barrier, c.flags, 2, 0xFFFF);
        EXPECT_EQ(sounds, c.sound) << c.room << " " << c.barrier;
        EXPECT_EQ((Battle().control & BattleState::kBarrierClosed) != 0, c.closed) << c.barrier;
        // A refused barrier has nothing to open, so the second half is left out for it.
        if (!c.closed)
            continue;
        EXPECT_EQ(Battle().barrier, c.barrier);
        EXPECT_EQ(Battle().feedbackCountdown, 40);
        sounds = 0;
        BattleBarrierOff(c.barrier, c.flags, 2, 0xFFFF);
        // The silent barrier is silent in one direction: case one expects 0 sounds on closing and
        // 1 on opening. Flag 2 mutes both.
        EXPECT_EQ(sounds, c.flags & 2 ? 0 : 1) << "opening always sounds unless told";
        EXPECT_EQ(Battle().barrier, -1);
        EXPECT_EQ(Battle().feedbackCountdown, 64);
    }
    SoundSetSeObserver(previous);
}

// Checks how long music that is already on stays on. Without a barrier an enemy at 20 keeps it and
// one at 500 loses it; with a barrier closed 500 still keeps it and 20000 does not.
TEST_F(BattleTest, TheBattleMusicStaysOnWhileABarrierIsClosedAndAnEnemyIsWithinReach)
{
    ASSERT_TRUE(world->LoadRoom(fixtures::BuildEtb({})));
    world->MovePlayer(0, 0, 0);
    cGameObj* e = NewEnemy(em0000::kId, D3DXVECTOR3(10, 0, 0));
    ASSERT_NE(e, nullptr);
    // Waiting where it is put, not gliding back to where it rose.
    e->SetAction(cObj::kModeNormal, eActCombatWait, 0, 0);
    // Or-ed in atomically, so the flags the enemy already has are kept.
    e->flags.fetch_or(cObj::kFlagAlwaysLockable | cObj::kFlagTargetable);
    ASSERT_EQ(TargetManager::Add(e), 1);
    world->Frames(2);
    EXPECT_EQ(IsBattleMusicOn(), 1) << "an enemy within 30";
    EXPECT_TRUE(SoundState::Test(SoundState::kBattle | SoundState::kBattleMusic)) << "the battle state begun";

    const struct {
        bool barrier;
        float distance;
        int on;
    } cases[] = {{true, 500.0f, 1}, {true, 20000.0f, 0}, {false, 500.0f, 0}, {false, 20.0f, 1}};
    for (const auto& c : cases) {
        world->MovePlayer(0, 0, 0);
        // Every case begins with the enemy back at 10 and the music on. Starting from silence
        // would test the switching on instead, which has a shorter reach.
        e->Position() = e->centre = D3DXVECTOR4(10, 0, 0, 1);
        world->Frames(2);
        ASSERT_EQ(IsBattleMusicOn(), 1);
        if (c.barrier)
            BattleBarrierOn(1, 1, 2, 0xFFFF);
        e->Position() = e->centre = D3DXVECTOR4(c.distance, 0, 0, 1);
        // Two frames are enough to bring the music on; the longer wait gives it time to go off in
        // the cases that expect that.
        world->Frames(70);
        EXPECT_EQ(IsBattleMusicOn(), c.on) << c.barrier << " " << c.distance;
        // Reopened before the next case, or the cases without a barrier would run behind this one.
        if (c.barrier)
            BattleBarrierOff(1, 1, 2, 0xFFFF);
    }
}

TEST_F(BattleTest, EnemiesRegisterFromSeveralWorkersWithoutLosingOne)
{
    ASSERT_TRUE(world->LoadRoom(fixtures::BuildEtb({})));
    constexpr int kThreads = 5;
    constexpr int kEach = 6;
    // Created up front on this thread, because NewEnemy steps frames. The workers do nothing but
    // register.
    std::vector<cGameObj*> enemies;
    for (int i = 0; i < kThreads * kEach; ++i) {
        enemies.push_back(NewEnemy(em0000::kId, D3DXVECTOR3(static_cast<float>(i), 0, 0)));
        ASSERT_NE(enemies.back(), nullptr);
    }
    std::atomic<int> go{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t)
        workers.emplace_back([&, t] {
            // Spinning on the flag holds the workers back until all of them exist, so their
            // registrations overlap instead of running one thread after another.
            while (go.load() == 0) {
            }
            // Worker t takes the six enemies from t * 6 on: worker 0 has 0 to 5, worker 4 has 24
            // to 29. No enemy is registered twice, so the expected total is exactly 30.
            for (int i = 0; i < kEach; ++i)
                EnemySetRegisterObject(enemies[static_cast<std::size_t>(t * kEach + i)], nullptr);
        });
    go.store(1);
    // Frames run while the workers register, so the list's own update competes with them too.
    for (int f = 0; f < 3; ++f)
        world->Frame();
    for (std::thread& w : workers)
        w.join();
    // A registration may have come after the last of the three frames above; this one runs once
    // every worker has finished.
    world->Frame();
    EXPECT_EQ(GetRegisteredCount(), kThreads * kEach);
    for (cGameObj* e : enemies)
        EXPECT_EQ(RegisteredEnemyList::Contains(e), 1);
    // With 30 registered, two more fill the list to its capacity of 32 and the call after them
    // meets a full list.
    cGameObj* extra = NewEnemy(em0000::kId, D3DXVECTOR3(0, 0, 0));
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(RegisteredEnemyList::Register(extra, nullptr), 1) << "31 of 32";
    cGameObj* last = NewEnemy(em0000::kId, D3DXVECTOR3(0, 0, 0));
    EXPECT_EQ(RegisteredEnemyList::Register(last, nullptr), 1);
    EXPECT_EQ(RegisteredEnemyList::Register(extra, nullptr), 0) << "a full list stores nothing";
    EXPECT_EQ(GetRegisteredCount(), RegisteredEnemyList::kCapacity);
}

// Sets armed round the origin with one entry of `count` em0000 each.
fixtures::EtbSetSpec ArmedSet(int number, std::uint8_t count)
{
    // The position, volumes and points stay those of the first sample set; the number, entries and
    // limits are replaced.
    fixtures::EtbSetSpec s = fixtures::SampleEtbSets()[0];
    s.number = static_cast<std::uint16_t>(number);
    fixtures::EtbEntrySpec e;
    e.count = count;
    fixtures::EtbSameEntries(s, {e});
    // Above the counts of up to 4 that the tests ask for, so a limit holds nothing back unless a
    // test lowers it.
    s.limits = {8, 8, 8, 8, 8};
    return s;
}

// Versions 3.1 and 4.3 are accepted and 4.31 is not. With verse 1 already done the set still
// loads, but it counts as finished and is neither preloaded nor spawned.
TEST_F(BattleTest, TableVersionsAndAnEarlierDoneVerseDecideWhatTheSetsDo)
{
    world->MovePlayer(0, 0, 0);
    const struct {
        float version;
        bool done;      // verse 1 completed before the room came
        bool loads, preloads;
    } cases[] = {{4.3f, false, true, true}, {4.31f, false, false, false}, {3.1f, false, true, true},
                 {4.3f, true, true, false}};
    for (const auto& c : cases) {
        // The old world has to go before the new one is built. A plain assignment would construct
        // the new one first, and the old destructor would then clear the player pointer, verse
        // tables and progress the new one had just set.
        world.reset();
        world = std::make_unique<cBattleWorld>();
        ASSERT_TRUE(world->ready);
        world->MovePlayer(0, 0, 0);
        // Stored after the world's start, which clears the progress, and before the room loads, so
        // that the set finds its verse done.
        if (c.done)
            StoreVerseRecordRaw(1, {7, 7, 7, 7, 100, 0, 0, VerseRecord::kDone});
        // The result is left unread because one case expects a refusal; the lookup below tells
        // whether the table was taken.
        world->LoadRoom(fixtures::BuildEtb({ArmedSet(1, 2)}, c.version));
        EnemySet* set = FindSetInCurrentRoom(1);
        ASSERT_EQ(set != nullptr, c.loads) << c.version;
        if (set == nullptr)
            continue;
        world->Frames(5);
        EXPECT_EQ((set->flags & EnemySet::kPreloaded) != 0, c.preloads) << c.version << " " << c.done;
        EXPECT_EQ(IsSetFinished(1), c.done ? 1 : 0);
        EXPECT_EQ(set->verseDone, c.done ? 1 : 0);
        if (!c.done)
            EXPECT_GT(world->RunUntil([] { return GetSetAliveCount(1) == 2; }), 0) << c.version;
        else
            EXPECT_EQ(GetSetMemberCount(1), 0) << "a finished set never spawns";
    }
}

// The same set is offered no position, then a point outside its arming volume, then one inside,
// and arms at the last alone.
TEST_F(BattleTest, WithoutAPlayerTheSetsFollowThePointTheRoomsFollow)
{
    ASSERT_TRUE(world->LoadRoom(fixtures::BuildEtb({ArmedSet(1, 1)})));
    EnemySet* set = FindSetInCurrentRoom(1);
    ASSERT_NE(set, nullptr);
    // Takes away the pointer the sets follow; the player object itself stays in the manager.
    gPlayer = nullptr;
    world->Frames(3);
    EXPECT_EQ(set->flags & EnemySet::kArmed, 0u) << "no player and no point: nothing arms";
    StageRoomState::SetFollowPoint(D3DXVECTOR3(1000, 0, 0));
    world->Frames(3);
    EXPECT_EQ(set->flags & EnemySet::kArmed, 0u) << "the point is outside the arming volume";
    StageRoomState::SetFollowPoint(D3DXVECTOR3(0, 0, 0));
    world->Frames(1);
    EXPECT_NE(set->flags & EnemySet::kArmed, 0u) << "the point walked into it";
}

// Runs twice, with the member alive and with it defeated, since leaving the preload volume treats
// the two differently.
TEST_F(BattleTest, ASetArmedByItsTableRetiresTheMembersStillStandingWhenThePlayerLeavesItsPreloadVolume)
{
    for (const bool defeated : {false, true}) {
        world.reset();
        world = std::make_unique<cBattleWorld>();
        ASSERT_TRUE(world->ready);
        // Inside the preload volume (40), outside the arming one (20): the
        // set spawns because its table armed it, without being in use.
        world->MovePlayer(30, 0, 0);
        fixtures::EtbSetSpec armed = ArmedSet(1, 1);
        armed.flags = EnemySet::kArmed;
        ASSERT_TRUE(world->LoadRoom(fixtures::BuildEtb({armed})));
        EnemySet* set = FindSetInCurrentRoom(1);
        ASSERT_NE(set, nullptr);
        ASSERT_GT(world->RunUntil([] { return GetSetAliveCount(1) == 1; }), 0);
        // The player never entered the arming volume, so the set has spawned while not counting as
        // in use.
        EXPECT_EQ(set->flags & EnemySet::kInUse, 0u);
        // A reference that resolves to null once the object is gone. A plain pointer could not be
        // read after the list has dropped its member.
        cObjRef member;
        member.Set(GetSetMember(1, 0));
        ASSERT_NE(member.Get(), nullptr);
        if (defeated)
            ForceKillSetMembers(1);

        // From 30 to 1000, past the preload volume's 40; a single frame is enough for the set to
        // drop its list.
        world->MovePlayer(1000, 0, 0);
        world->Frames(1);
        EXPECT_EQ(set->flags & EnemySet::kPreloaded, 0u);
        // Null and retired both count as gone, since the object may or may not have been destroyed
        // by the end of that frame.
        const cObj* o = member.Get();
        if (defeated)
            EXPECT_TRUE(o != nullptr && !o->IsRetired()) << "a defeated member retires itself";
        else
            EXPECT_TRUE(o == nullptr || o->IsRetired()) << "the member still standing went with the list";
    }
}

// Set 2 has one member, a marker naming set 1, and one more member. Set 2 is beaten first, so its
// own losses are ruled out as the reason the next wave comes.
TEST_F(BattleTest, AWaitMarkerOnAnotherSetHoldsTheWaveUntilThatSetIsDefeated)
{
    world->MovePlayer(0, 0, 0);
    fixtures::EtbSetSpec waiting = ArmedSet(2, 1);
    fixtures::EtbEntrySpec one;
    one.count = 1;
    fixtures::EtbSameEntries(waiting, {one, fixtures::EtbWaitMarker(0, 1), one});
    ASSERT_TRUE(world->LoadRoom(fixtures::BuildEtb({ArmedSet(1, 1), waiting})));
    ASSERT_GT(world->RunUntil([] { return GetSetAliveCount(1) == 1 && GetSetAliveCount(2) == 1; }), 0);
    DefeatSet(2);
    // Three spawn intervals of 20 frames, long enough for the next member to appear if the marker
    // did not hold.
    world->Frames(60);
    EXPECT_EQ(GetSetAliveCount(2), 0) << "its own members are gone but set 1 still stands";
    EXPECT_NE(FindSetInCurrentRoom(2)->flags & EnemySet::kWaiting, 0u);
    DefeatSet(1);
    ASSERT_GT(world->RunUntil([] { return GetSetAliveCount(2) == 1; }), 0) << "set 1 defeated: the next wave comes";
    EXPECT_EQ(FindSetInCurrentRoom(2)->flags & EnemySet::kWaiting, 0u);
}

TEST_F(BattleTest, SpawnPointsAreTheNearestFreeOneOrTheLastFreeOneOrAnyAndElseTheAnchor)
{
    // Negative, so that neither can be mistaken for an index into the points.
    constexpr int kAnchor = -1;
    constexpr int kAnyPoint = -2;
    const struct {
        std::uint32_t option;
        std::vector<float> pointsX;   // points at (x, 0, 1)
        std::vector<int> expected;    // point index by spawn order
    } cases[] = {
        // Nearest first; a point used is cooling for 60 frames (spawns come
        // every 20); beyond the squared distance limit none is taken.
        {0, {15, 5, 10, 300}, {1, 2, 0}},
        {0, {5}, {0, kAnchor}},
        // The last free point in table order; none free: any point.
        {EnemySet::kLastFreePoint, {5, 15, 10}, {2, 1, 0, kAnyPoint}},
    };
    for (const auto& c : cases) {
        world.reset();
        world = std::make_unique<cBattleWorld>();
        ASSERT_TRUE(world->ready);
        world->MovePlayer(0, 0, 0);
        // One member for each expected place, so the spawn order lines up with the expected list.
        fixtures::EtbSetSpec s = ArmedSet(1, static_cast<std::uint8_t>(c.expected.size()));
        s.flags = c.option;
        // No point has a negative x or a z other than 1, so a member at (-7, -7) can only have
        // been put at the anchor.
        s.anchor = D3DXVECTOR3(-7, 0, -7);
        s.points.clear();
        for (float x : c.pointsX)
            s.points.push_back({D3DXVECTOR3(x, 0, 1), 0});
        ASSERT_TRUE(world->LoadRoom(fixtures::BuildEtb({s})));
        ASSERT_GT(world->RunUntil([] { return FindSetInCurrentRoom(1)->anchor.Get() != nullptr; }), 0);
        const int n = static_cast<int>(c.expected.size());
        // Each member's place when first seen (a soldier then rises there
        // and glides on to a point near its home).
        std::vector<D3DXVECTOR4> placed(static_cast<std::size_t>(n));
        std::vector<bool> seen(static_cast<std::size_t>(n), false);
        // The test function also does the recording. It runs after every frame, so each member's
        // place is noted on the frame it first appears and later movement does not overwrite it.
        ASSERT_GT(world->RunUntil([&] {
            for (int i = 0; i < n; ++i)
                if (cGameObj* m = GetSetMember(1, i); m != nullptr && !seen[static_cast<std::size_t>(i)]) {
                    seen[static_cast<std::size_t>(i)] = true;
                    placed[static_cast<std::size_t>(i)] = m->Position();
                }
            return GetSetMemberCount(1) == n && GetSetAliveCount(1) == n;
        }),
                  0);
        for (int i = 0; i < n; ++i) {
            const D3DXVECTOR4 at = placed[static_cast<std::size_t>(i)];
            const int want = c.expected[static_cast<std::size_t>(i)];
            if (want == kAnchor) {
                EXPECT_FLOAT_EQ(at.x, -7.0f) << "no free point within reach: the anchor's place";
                EXPECT_FLOAT_EQ(at.z, -7.0f);
            } else if (want == kAnyPoint) {
                // Which point is drawn is not fixed, so only the z that all points share can be
                // checked; it still rules out the anchor's -7.
                EXPECT_FLOAT_EQ(at.z, 1.0f) << "a point drawn from all of them";
            } else {
                EXPECT_FLOAT_EQ(at.x, c.pointsX[static_cast<std::size_t>(want)]) << c.option << " spawn " << i;
                EXPECT_FLOAT_EQ(at.z, 1.0f);
            }
        }
    }
}

// Covers two ways a saved handle stops resolving: its object retires, or the scoring is shut down
// and restored while the object still lives.
TEST_F(BattleTest, ComboTargetsAreSavedAsHandlesThatNameNothingOnceTheObjectHasGone)
{
    ASSERT_TRUE(world->LoadRoom(fixtures::BuildEtb({})));
    cGameObj* e = NewEnemy(em0000::kId, D3DXVECTOR3(3, 0, 0));
    ASSERT_NE(e, nullptr);
    ComboManager::AddAttackHit(0, e, 10);
    world->Frame();
    // Gives the target of the first active slot that has one, looking through the chain before the
    // stack, or 0. The record is copied out of the progress data with memcpy, because there it is
    // stored as a reserved area and not as a ComboRecord.
    const auto savedTarget = [] {
        ComboRecord saved;
        std::memcpy(&saved, gGameProgress.reserved10490, sizeof saved);
        for (const ComboSlot* group : {saved.chain, saved.stack})
            for (int i = 0; i < ComboRecord::kSlots; ++i)
                if (group[i].active != 0 && group[i].target != 0)
                    return group[i].target;
        return std::uint32_t{0};
    };
    const std::uint32_t handle = savedTarget();
    ASSERT_NE(handle, 0u) << "the slot's target is in the saved record";
    EXPECT_EQ(ComboManager::ResolveTarget(handle), e);
    e->Retire();
    world->Frames(2);
    EXPECT_EQ(ComboManager::ResolveTarget(handle), nullptr) << "the object has gone";

    // A second enemy that is not retired, so when its handle fails below the restore is the cause.
    cGameObj* f = NewEnemy(em0000::kId, D3DXVECTOR3(4, 0, 0));
    ASSERT_NE(f, nullptr);
    ComboManager::AddAttackHit(0, f, 10);
    world->Frame();
    const std::uint32_t second = savedTarget();
    ASSERT_NE(second, 0u);
    ComboManager::Shutdown();
    ComboManager::Restore();
    EXPECT_EQ(ComboManager::ResolveTarget(second), nullptr) << "a restored record names no object";
    for (const ComboSlot* group : {ComboManager::Record().chain, ComboManager::Record().stack})
        for (int i = 0; i < ComboRecord::kSlots; ++i)
            EXPECT_EQ(group[i].target, 0u);
}

// Both directions of the switch act at once: the checks after each call come without a frame in
// between.
TEST_F(BattleTest, TheComboScoreSwitchClearsTheScoringOffAndRestartsItsCounterOn)
{
    ASSERT_TRUE(world->LoadRoom(fixtures::BuildEtb({})));
    cGameObj* e = NewEnemy(em0000::kId, D3DXVECTOR3(3, 0, 0));
    ASSERT_NE(e, nullptr);
    ComboManager::AddAttackHit(0, e, 10);
    world->Frame();
    ASSERT_GT(ComboManager::Record().ActiveSlots(), 0);
    ASSERT_GT(ComboManager::GetScore(), 0);

    SetComboScoring(0);
    EXPECT_EQ(ComboManager::Record().ActiveSlots(), 0) << "every slot closed";
    EXPECT_EQ(ComboManager::GetScore(), 0) << "the score total cleared";

    // Runs the counter to its limit while scoring is off, so that the 0 after switching on shows a
    // restart and not a counter that never ran.
    world->Frames(ComboManager::kRunLongFrames);
    ASSERT_EQ(ComboManager::HasRunLong(), 1);
    SetComboScoring(1);
    EXPECT_EQ(ComboManager::HasRunLong(), 0) << "the counter starts again";
    ComboManager::AddAttackHit(0, e, 10);
    world->Frame();
    EXPECT_GT(ComboManager::GetScore(), 0) << "hits score again";
}

// Drives the camera by its own update instead of whole world frames, so the frames counted are
// exactly the updates made.
TEST_F(BattleTest, TheFinishCameraRunsItsTwoShotsOnceAndKeepsFourMusicStops)
{
    const struct {
        int options;
        int shotFrames;
        bool sectionEnd;
    } cases[] = {{0, 27, false}, {1, 27, true}, {4, 60, false}};
    for (const auto& c : cases) {
        ResetBattleFinishCamera();
        // Stores the whole word, which drops the 0x800 bit the case with option 1 leaves behind;
        // otherwise the last case would find it set.
        GameFlags::Store(2, battletest::kInRoom);
        for (int i = 0; i < 5; ++i)
            AddFinishMusicStop(0, 100 + i);
        EXPECT_EQ(BattleFinishCamera().stopCount, BattleFinishCameraState::kMaxMusicStops) << "a fifth is ignored";
        ASSERT_EQ(StartBattleFinishCamera(c.options), 1);
        // Flipping bit 4 makes the refused call's options differ from the running ones (0 becomes
        // 4), so the next check would notice if it had overwritten them.
        EXPECT_EQ(StartBattleFinishCamera(c.options ^ 4), 0) << "one runs already";
        EXPECT_EQ(BattleFinishCamera().options, static_cast<std::uint32_t>(c.options));
        EXPECT_EQ(GetBattleFinishCameraFlag(), BattleFinishCameraState::kCameraFlag);
        UpdateBattleFinishCamera();
        EXPECT_EQ(BattleFinishCamera().state, 2);
        EXPECT_EQ(BattleFinishCamera().stopCount, 0) << "the stops are played out at the start";
        int frames = 1;
        // The bound of 200 keeps a camera that never ends from hanging the test; the longest case
        // needs 121.
        while (IsBattleFinishCameraActive() != 0 && frames < 200) {
            UpdateBattleFinishCamera();
            ++frames;
        }
        // Two shots and the starting update: 2 * 27 + 1 = 55 frames, or 2 * 60 + 1 = 121 with
        // option 4.
        EXPECT_EQ(frames, 2 * c.shotFrames + 1) << c.options;
        EXPECT_EQ(GetBattleFinishCameraFlag(), 0u);
        EXPECT_EQ(gAfterBattleCounter.load(), 60);
        EXPECT_EQ(GameFlags::Test(2, 0x800), c.sectionEnd) << c.options;
        EXPECT_FALSE(GameFlags::Test(2, 0x800000)) << "the scene transform no longer selects camera 2";
    }
    world->player->hp = 0;
    EXPECT_EQ(StartBattleFinishCamera(0), 0) << "no sequence for a dead player";
    world->player->hp = 100;
}

// The limit of 1 leaves two of the entry's three members queued. SpawnInSet with 1 as its second
// argument respects that limit and returns null; with 0 it spawns regardless, at the player's
// place.
TEST_F(BattleTest, AScriptedSpawnComesAtThePlayerUnlessTheLimitIsReached)
{
    world->MovePlayer(2, 0, 3);
    fixtures::EtbSetSpec s = ArmedSet(1, 3);
    s.limits = {1, 1, 1, 1, 1};
    ASSERT_TRUE(world->LoadRoom(fixtures::BuildEtb({s})));
    ASSERT_GT(world->RunUntil([] { return GetSetAliveCount(1) == 1; }), 0);
    // Longer than the 20 frames between spawns, so a second member would have come if the limit
    // allowed it.
    world->Frames(30);
    EXPECT_EQ(GetSetAliveCount(1), 1) << "the limit holds the queue";
    EXPECT_EQ(SpawnInSet(1, 1), nullptr) << "at the limit";
    cGameObj* e = SpawnInSet(1, 0);
    ASSERT_NE(e, nullptr);
    EXPECT_FLOAT_EQ(e->Position().x, 2.0f);
    EXPECT_FLOAT_EQ(e->Position().z, 3.0f);
    EXPECT_FLOAT_EQ(static_cast<cEnemyObj*>(e)->territoryRadius, 1000.0f);
    // The entry reserved three nodes when one member was alive. The scripted enemy uses one of
    // them, so the count stays at 3 while the living go from 1 to 2.
    EXPECT_EQ(GetSetMemberCount(1), 3) << "it took a node its entry had reserved";
    EXPECT_EQ(GetSetAliveCount(1), 2);
}

} // namespace
