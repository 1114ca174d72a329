// The room scripts' battle services on fixture sets: absent sets, the
// limited scripted spawn, the battle start's wait, the spawn hook rows, the
// clear fanfare, the button-mash queries and a room crowd.

#include "scene/battle/BattleWorld.h"

#include "scene/BattleEntries.h"
#include "scene/BattleServices.h"
#include "scene/ClearFanfare.h"
#include "scene/RoomCrowd.h"
#include "scene/cButtonMash.h"

#include <gtest/gtest.h>

namespace {

using battletest::cBattleWorld;

class BattleServicesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        world = std::make_unique<cBattleWorld>();
        ASSERT_TRUE(world->ready);
        ClearFanfare::Reset();
    }
    void TearDown() override
    {
        // The condition table is a static pointer that outlives the world. It is cleared so that
        // the next test's sets do not meet this test's hooks.
        EnemySetTable::SetGroupConditionTable(nullptr);
        ClearFanfare::Reset();
        world.reset();
    }
    // Set 1 of group 1 with `count` em0000 in one wave, under the limit.
    bool LoadSet(std::uint8_t count, std::uint8_t limit)
    {
        fixtures::EtbSetSpec s = fixtures::SampleEtbSets()[0];
        s.number = 1;
        fixtures::EtbEntrySpec e;
        e.count = count;
        fixtures::EtbSameEntries(s, {e});
        // All five limits are the same, so the result does not depend on which of them is read.
        s.limits = {limit, limit, limit, limit, limit};
        return world->LoadRoom(fixtures::BuildEtb({s}));
    }

    std::unique_ptr<cBattleWorld> world;
};

TEST_F(BattleServicesTest, AnAbsentSetCountsNothingAndHasEnded)
{
    ASSERT_TRUE(LoadSet(2, 8));
    // EnemySetCountIs answers 0 for an absent set even when asked for 0, although EnemySetCount
    // gives 0 for it. A script cannot use it to find out that a set is missing.
    EXPECT_EQ(EnemySetCountIs(9, 0), 0) << "no set 9";
    EXPECT_EQ(EnemySetIsEnded(9), 1);
    EXPECT_EQ(EnemySetCount(9), 0);
    EXPECT_EQ(EnemySetIsEnded(1), 0);
    EXPECT_EQ(EnemySetCountIs(1, EnemySetCount(1)), 1);
    int seen = 0;
    EXPECT_EQ(EnemySetBattleWaitOver(9, &seen), 1) << "an absent set does not hold the battle start";
}

TEST_F(BattleServicesTest, ALimitedScriptedSpawnIsRefusedAtTheLimit)
{
    world->MovePlayer(2, 0, 3);
    ASSERT_TRUE(LoadSet(3, 1));
    // With three enemies and a limit of 1, the set itself brings out one and stops there. That
    // puts the live count exactly at the limit for the scripted spawns below.
    ASSERT_GT(world->RunUntil([] { return EnemySetLiveCount(1) == 1; }), 0);
    const D3DXVECTOR4 at(5, 0, 6, 1), turn(0, 1, 0, 1);
    // The last argument decides whether the limit applies: 1 is refused here, and the same call
    // with 0 goes through.
    EXPECT_EQ(SpawnFromEnemySet(1, at, turn, nullptr, 1), nullptr) << "the live count is at the limit";
    cGameObj* e = SpawnFromEnemySet(1, at, turn, nullptr, 0);
    ASSERT_NE(e, nullptr) << "unlimited, it comes";
    EXPECT_FLOAT_EQ(e->Position().x, 5.0f);
    EXPECT_FLOAT_EQ(e->Position().z, 6.0f);
    EXPECT_EQ(SpawnFromEnemySet(9, at, turn, nullptr, 0), nullptr) << "no set 9";
}

TEST_F(BattleServicesTest, TheBattleStartWaitsUntilTheSetIsOutOrARunningBattleHasEnded)
{
    world->MovePlayer(0, 0, 0);
    ASSERT_TRUE(LoadSet(2, 8));
    // The caller keeps this word between calls. The wait uses it to remember that it has seen the
    // battle running.
    int seen = 0;
    EXPECT_EQ(EnemySetBattleWaitOver(1, &seen), 0) << "not begun is not ended";
    EnemySetEnable(1);
    int frames = world->RunUntil([&] { return EnemySetBattleWaitOver(1, &seen) != 0; });
    ASSERT_GT(frames, 0);
    EXPECT_NE(FindSetInCurrentRoom(1)->flags & EnemySet::kListQueued, 0u) << "both are out";
    EXPECT_EQ(EnemySetLiveCount(1), 2);

    // A battle seen running that ends releases the wait at once.
    int seenRunning = 1;
    GameFlags::ClearBits(BattleFlags::kBattleWord, BattleFlags::kInProgress);
    FindSetInCurrentRoom(1)->flags &= ~(EnemySet::kListQueued | EnemySet::kFinished);
    EXPECT_EQ(EnemySetBattleWaitOver(1, &seenRunning), 1);
}

// The hook is a plain function pointer without a context argument, so what it sees has to go into
// a global. The pointers are only good while the test's world lives.
std::vector<cGameObj*> gHooked;
void HookMember(cGameObj* o)
{
    gHooked.push_back(o);
}
// Both this list and the room table below are closed by an end row, kEnd here and room -1 there.
const EnemySetHookRow kHookRows[] = {{1, 0, -1, -1, 0, HookMember}, {EnemySetHookRow::kEnd, 0, -1, -1, 0, nullptr}};
const RoomGroupConditionRow kHookTable[] = {{battletest::kRoom, kHookRows}, {-1, nullptr}};

TEST_F(BattleServicesTest, TheRoomsSpawnHookRowSeesEveryObjectItsSetMakes)
{
    gHooked.clear();
    // Put in place before the set is enabled, so that the first spawn already meets the hook.
    EnemySetTable::SetGroupConditionTable(kHookTable);
    world->MovePlayer(0, 0, 0);
    ASSERT_TRUE(LoadSet(2, 8));
    EnemySetEnable(1);
    ASSERT_GT(world->RunUntil([] { return EnemySetLiveCount(1) == 2; }), 0);
    ASSERT_EQ(gHooked.size(), 2u);
    EXPECT_EQ(gHooked[0]->objId, em0000::kId);
    EXPECT_EQ(EnemySetGetEnemy(1, 0), gHooked[0]);
}

TEST_F(BattleServicesTest, TheClearFanfarePlaysTwoStepsOnceAndItsMusicByKind)
{
    // `apart` is the number of updates between the first step and the second, and again from the
    // second to the end. For kind 0 the start makes step 1, 26 updates change nothing, the 27th
    // makes step 2, and 27 more end it.
    const struct {
        int kind;
        int apart;
        bool music;
    } cases[] = {{0, 27, true}, {2, 27, false}, {4, 60, false}, {6, 60, false}};
    for (const auto& c : cases) {
        ClearFanfare::Reset();
        // A start needs health above 0. The case after the loop sets it to 0 and gets neither a
        // step nor a running state.
        world->player->hp = 100;
        StartClearFanfare(c.kind);
        EXPECT_EQ(ClearFanfare::State().steps, 1) << c.kind;
        StartClearFanfare(c.kind);
        for (int i = 1; i < c.apart; ++i)
            ClearFanfare::Update();
        EXPECT_EQ(ClearFanfare::State().steps, 1) << "a second start changes nothing; kind " << c.kind;
        ClearFanfare::Update();
        EXPECT_EQ(ClearFanfare::State().steps, 2) << c.kind;
        for (int i = 0; i < c.apart; ++i)
            ClearFanfare::Update();
        EXPECT_EQ(ClearFanfare::State().running, 0) << c.kind;
        EXPECT_EQ(ClearFanfare::State().musicRequested != 0, c.music) << c.kind;
    }
    ClearFanfare::Reset();
    world->player->hp = 0;
    StartClearFanfare(0);
    EXPECT_EQ(ClearFanfare::State().running, 0) << "nothing without health";
    EXPECT_EQ(ClearFanfare::State().steps, 0);

    for (int i = 0; i < ClearFanfare::kQueueSize; ++i)
        EXPECT_EQ(QueueClearFanfareItem(i, i), 1);
    EXPECT_EQ(QueueClearFanfareItem(9, 9), 0) << "four at most";
    ClearClearFanfareQueue();
    EXPECT_EQ(ClearFanfare::State().queued, 0);
}

TEST_F(BattleServicesTest, AButtonMashSucceedsWhateverThePlayerDidOnTheEasiestDifficulty)
{
    cButtonMash::Init();
    const int handle = StartButtonMash(60, 10, 0);
    ASSERT_EQ(handle, 0);
    // On difficulty 2 a mash without presses is not a success. On 0 the same handle succeeds at
    // once, still without a press.
    gGameProgress.difficulty = 2;
    EXPECT_EQ(cButtonMash::IsSuccess(handle), 0);
    EXPECT_EQ(cButtonMash::IsOver(handle), 0);
    EXPECT_EQ(cButtonMash::IsOver(7), 1) << "a handle other than 0 or 1";
    gGameProgress.difficulty = 0;
    EXPECT_EQ(cButtonMash::IsSuccess(handle), 1);
    cButtonMash::Shutdown();
}

TEST_F(BattleServicesTest, ACrowdKeepsAtMostItsLimitFreezesAllAndGoesWhenNotWanted)
{
    ASSERT_TRUE(world->LoadPack(em0000::kId));
    // The row asks for 3 lanes and a limit of 2, so it is the limit and not the lanes that holds
    // the crowd down.
    RoomCrowdRow row{battletest::kRoom, {em0000::kId, 0, 0, 0}, 3, {}, 2};
    for (int i = 0; i < RoomCrowdRow::kLanes; ++i)
        row.lanes[i] = D3DXVECTOR4(100.0f + 10.0f * static_cast<float>(i), 0.0f, 100.0f, 0.0f);
    RoomCrowd crowd;
    crowd.InitRow(&row);
    crowd.Update();
    EXPECT_EQ(crowd.LiveCount(), 0) << "not wanted";
    crowd.SetWanted(1);
    // Gives the crowd time to become ready. Being wanted is enough for that, but members appear
    // only after SetSpawning as well.
    for (int i = 0; i < 400; ++i) {
        crowd.Update();
        world->Frame();
    }
    EXPECT_EQ(crowd.LiveCount(), 0) << "wanted but not spawning";
    EXPECT_NE(crowd.State() & RoomCrowd::kReady, 0u);
    crowd.SetSpawning(1);
    // The highest count is taken at every frame, so going over the limit for a single frame would
    // show. Equality also proves that the limit was reached.
    int most = 0;
    for (int i = 0; i < 2000; ++i) {
        crowd.Update();
        world->Frame();
        most = std::max(most, crowd.LiveCount());
    }
    EXPECT_EQ(most, 2) << "the limit holds";
    crowd.SetFrozen(1);
    int disabled = 0;
    // A slot may be empty, in which case Get() gives null and the slot is passed over.
    for (const RoomCrowd::cSlot& s : crowd.slots)
        if (cObj* o = s.object.Get())
            disabled += (o->flags.load() & cObj::kFlagDisabled) != 0 ? 1 : 0;
    EXPECT_EQ(disabled, crowd.LiveCount());
    // The world is not stepped here, so a change in the count could only come from the crowd's own
    // update.
    for (int i = 0; i < 400; ++i)
        crowd.Update();
    EXPECT_EQ(crowd.LiveCount(), 2) << "no new ones while frozen";
    crowd.SetWanted(0);
    // One update is enough to retire the whole crowd, even while it is frozen.
    crowd.Update();
    EXPECT_EQ(crowd.LiveCount(), 0) << "not wanted: retired";
    crowd.Release();
}

TEST(RoomCrowdTable, OurRowsNameTheRoomsLaneCountsAndABadRowBindsNothing)
{
    ASSERT_EQ(RoomCrowdRowCount(), 4);
    const int lanes[] = {5, 3, 10, 13};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(RoomCrowdTable()[i].laneCount, lanes[i]);
    RoomCrowd crowd;
    // There are four rows, so 7 names none and the crowd stays without a row. The calls after it
    // must cope with that and make nothing.
    crowd.Init(7);
    EXPECT_EQ(crowd.Row(), nullptr);
    crowd.SetWanted(1);
    crowd.SetSpawning(1);
    crowd.Update();
    EXPECT_EQ(crowd.LiveCount(), 0);
}

} // namespace
