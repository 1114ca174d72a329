// The trigger and watcher tables on a fixture room: the order of the tests,
// one row a frame, the done-flag rules, scene flag keys, script control,
// a full task pool and a restart point that a continue replays.

#include "scene/roomdata/RoomDataRig.h"

#include "fixtures/RestartPointWriter.h"
#include "fixtures/RoomPackWriter.h"
#include "hw/memory/HwHeapOs.h"
#include "obj/RoomContext.h"
#include "room/RoomTriggerTable.h"
#include "save/CheckpointRequests.h"
#include "scene/Checkpoint.h"
#include "scene/CheckpointPoint.h"
#include "scene/RestartPoints.h"
#include "scene/SceneFlagStore.h"

#include <string>
#include <vector>

namespace {

using namespace fixtures;
namespace SM = ScenarioManager;

// Progress flags used below are written as offsets from this base, so kBlock + 12 is flag 1548. A
// table that is given the base and one that is given -1 mark done flags by different rules.
constexpr int kRoom = 0x210;
constexpr int kBlock = 1536;
constexpr std::uint16_t kKey = 7;

// A room with two tasks, a predicate and two watchers that record what ran.
struct cFixtureRoom : cRoom {
    void Start() override {}
    void Update() override {}
    void Release() override {}

    // The entry records whether script control was held while the task body ran: "A0" for argument
    // 0 without it, "A0c" with it.
    void StepA(int argument) { ran.push_back("A" + std::to_string(argument) + (ScriptControlHeld() ? "c" : "")); }
    void StepB(int) { ran.push_back("B"); }
    void Hold(int)
    {
        // Yields one frame at a time, so the task keeps its place in the task pool until a test
        // clears hold and the task is resumed once more.
        while (hold)
            SM::Wait(1);
    }
    int Ready()
    {
        // Counted before the answer is given, so a test can tell a row refused ahead of the
        // predicate from one refused by it or after it.
        ++predicateCalls;
        return ready;
    }
    void WatchOne() { ran.push_back("w1"); }
    void WatchTwo() { ran.push_back("w2"); }
    void Refresh() { ran.push_back("refresh"); }
    static bool ScriptControlHeld() { return SM::IsScriptControlHeld() != 0; }

    std::vector<std::string> ran;
    int hold = 1;
    int ready = 1;
    int predicateCalls = 0;
};

constexpr RoomScriptFunc kStepA = RoomScript<&cFixtureRoom::StepA>();
constexpr RoomScriptFunc kStepB = RoomScript<&cFixtureRoom::StepB>();
constexpr RoomPredicate kReady = RoomPredicateOf<&cFixtureRoom::Ready>();
// In the control column this lets a row fire without taking script control; the rows that put 0
// there do take it.
constexpr std::uint32_t kFree = RoomTriggerRow::kNoControl;
// The kEnd value in the key column closes a row list; -1 in the flag and restart point columns
// leaves them unused.
constexpr RoomTriggerRow kEndRow{-1, -1, nullptr, RoomTriggerRow::kEnd, -1, nullptr, kFree, -1};

struct TriggerTables : RoomDataTest {
    void SetUp() override
    {
        RoomDataTest::SetUp();
        // The heap has to exist before the flag store is initialised on it. TearDown goes the
        // other way, releasing the store before the heap is destroyed.
        ASSERT_EQ(heap.Create(4u << 20), 1);
        SceneFlagStore::Init(&heap);
        RestartPoints::Reset();
        room.roomId = kRoom;
    }
    void TearDown() override
    {
        RestartPoints::Reset();
        SceneFlagStore::ReleaseAll();
        heap.Destroy();
        RoomDataTest::TearDown();
    }
    // One frame as a room's Update and the scenario pass run it.
    int Frame(const RoomTriggerTable& table, const RoomWatcherRow* watchers = nullptr)
    {
        // Triggers go first, then watchers, then the tasks. A row that fires only starts its task
        // here; the body runs in SM::Update, so a watcher's entry comes before that of a task
        // started in the same frame.
        const int fired = RunTriggerTable(room, table);
        RunWatcherTable(room, watchers);
        SM::Update();
        return fired;
    }
    // The room's scene flag area of kKey round x = 0, and the player at x.
    void PlayerAt(float x)
    {
        // The pack is built and loaded on the first call only; later calls just move the player.
        // The tests use x = 0 for inside the area and x = 9 for outside.
        if (pack.empty()) {
            RoomPackSpec spec;
            spec.room = kRoom;
            spec.others = {RoomMember(kRoom, "sca",
                                      BuildSca({{1, kKey, 0, TriggerCylinder(D3DXVECTOR3(0, 0, 0), 2, -10, 10)}}))};
            pack = BuildRoomPack(spec);
            cRoomContext context;
            context.roomId = kRoom;
            context.pack = cDatPack(pack.data(), static_cast<std::uint32_t>(pack.size()));
            SceneFlagStore::LoadRoom(context);
        }
        SceneFlagStore::UpdateAt(D3DXVECTOR3(x, 0, 0));
    }
    void AttachPoints(const std::vector<RestartPointSpec>& specs)
    {
        points = BuildRestartPoints(specs);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_EQ(RestartPoints::Attach(kRoom, points.data(), points.size()), 1);
    }
    // Both ends of the range are included, and the result is in ascending order.
    static std::vector<int> FlagsSet(int from, int to)
    {
        std::vector<int> set;
        for (int n = from; n <= to; ++n)
            if (IsProgressFlagSet(n))
                set.push_back(n);
        return set;
    }

    Hw::cHeapSystem heap;
    Bytes pack;
    Bytes points;
    cFixtureRoom room;
};

TEST_F(TriggerTables, OnlyTheEarlierOfTwoReadyRowsFiresInAFrameAndTheLaterOneTheNext)
{
    const RoomTriggerRow rows[] = {
        {-1, -1, nullptr, RoomTriggerRow::kNoKey, kBlock + 12, kStepA, kFree, -1},
        {-1, -1, nullptr, RoomTriggerRow::kNoKey, kBlock + 14, kStepB, kFree, -1},
        kEndRow,
    };
    // With the base given, firing marks every flag from the base up to the row's own done flag.
    const RoomTriggerTable table{rows, kBlock};
    EXPECT_EQ(Frame(table), 1);
    EXPECT_EQ(room.ran, (std::vector<std::string>{"A0"}));
    // Row 0's done flag is 1548, so the 13 flags 1536 to 1548 are expected. Row 1's flag 1550 must
    // still be clear, although that row was ready in the same frame.
    std::vector<int> block;
    for (int n = kBlock; n <= kBlock + 12; ++n)
        block.push_back(n);
    EXPECT_EQ(FlagsSet(kBlock, kBlock + 20), block) << "a done flag of 1548 also marks 1536-1547";
    EXPECT_EQ(Frame(table), 1);
    EXPECT_EQ(room.ran, (std::vector<std::string>{"A0", "B"}));
    EXPECT_EQ(Frame(table), 0) << "each row fires once";
}

TEST_F(TriggerTables, TheDoneFlagAloneUnderTheOtherRuleAndTheTablesOwnSteps)
{
    const RoomTriggerRow rows[] = {{-1, -1, nullptr, RoomTriggerRow::kNoKey, kBlock + 5, nullptr, kFree, 3},
                                   kEndRow};
    AttachPoints({{3, kRoom}});
    // With -1 as the base only the row's own flag 1541 is marked, and 1537 to 1540 stay clear. The
    // table also brings a flag of its own, 1566, and a function, both applied when a row fires.
    const RoomTriggerTable table{rows, -1, kBlock + 30, RoomWatchOf<&cFixtureRoom::Refresh>()};
    EXPECT_EQ(Frame(table), 1) << "a row without a task still fires";
    EXPECT_EQ(FlagsSet(kBlock, kBlock + 40), (std::vector<int>{kBlock + 5, kBlock + 30}));
    EXPECT_EQ(room.ran, (std::vector<std::string>{"refresh"}));
    // The restored record shows the order of the writes: 1566 survives because it was set before
    // the point was stored, while 1541 is lost because it was set afterwards.
    RequestContinueRestore();
    ProcessCheckpointRequest();
    EXPECT_EQ(FlagsSet(kBlock, kBlock + 40), (std::vector<int>{kBlock + 30}))
        << "the restart flag is saved with the point, the done flag after it";
}

TEST_F(TriggerTables, TheTestsRunInOrderAndTheFirstFailingOneStopsTheRow)
{
    // The columns are: flag that must be set, flag that must be clear, predicate, scene flag key,
    // done flag, task, control, restart point.
    const RoomTriggerRow row{kBlock, kBlock + 1, kReady, RoomTriggerRow::kNoKey, kBlock + 2, kStepA, kFree, -1};
    // No row list is needed, since the row is handed straight to TryTriggerRow; the table only
    // supplies the done flag base.
    const RoomTriggerTable table{nullptr, kBlock};
    struct Case {
        const char* name;
        std::vector<int> flags;
        int ready;
        int fires;
        int predicateCalls;
    };
    // The call count fixes the order of the tests. With 1536 and 1538 set the row is refused as
    // done, yet the predicate was called once, so the done flag is looked at after it.
    const Case cases[] = {
        {"need flag clear: the predicate is not asked", {}, 1, 0, 0},
        {"not flag set: the predicate is not asked", {kBlock, kBlock + 1}, 1, 0, 0},
        {"the predicate says no", {kBlock}, 0, 0, 1},
        {"done already: asked first, then refused", {kBlock, kBlock + 2}, 1, 0, 1},
        {"all pass", {kBlock}, 1, 1, 1},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty record, so flags set for one case cannot decide the next.
        cGameProgress::Clear();
        for (int f : c.flags)
            SetProgressFlag(f);
        room.ready = c.ready;
        room.predicateCalls = 0;
        EXPECT_EQ(TryTriggerRow(room, row, table), c.fires) << c.name;
        EXPECT_EQ(room.predicateCalls, c.predicateCalls) << c.name;
    }
}

TEST_F(TriggerTables, ASceneFlagKeyRowFiresOnlyWithThePlayerInsideThatArea)
{
    const RoomTriggerRow rows[] = {{-1, -1, nullptr, kKey, kBlock + 1, kStepA, kFree, -1}, kEndRow};
    const RoomTriggerTable table{rows, kBlock};
    PlayerAt(9);
    EXPECT_EQ(Frame(table), 0);
    PlayerAt(0);
    EXPECT_EQ(Frame(table), 1);
    EXPECT_EQ(room.ran, (std::vector<std::string>{"A0"}));
}

TEST_F(TriggerTables, UnderScriptControlNoRowFiresButWatchersRunAndAFreeRowStartsBesideARunningTask)
{
    const RoomTriggerRow rows[] = {
        {-1, -1, nullptr, RoomTriggerRow::kNoKey, kBlock + 1, RoomScript<&cFixtureRoom::Hold>(), kFree, -1},
        {-1, -1, nullptr, RoomTriggerRow::kNoKey, kBlock + 2, kStepA, 0, -1},
        {-1, -1, nullptr, RoomTriggerRow::kNoKey, kBlock + 3, kStepB, kFree, -1},
        kEndRow,
    };
    // A watcher list ends at a row with a null function.
    const RoomWatcherRow watchers[] = {{RoomWatchOf<&cFixtureRoom::WatchOne>(), -1, -1}, {nullptr, -1, -1}};
    const RoomTriggerTable table{rows, -1};
    EXPECT_EQ(Frame(table, watchers), 1);
    EXPECT_EQ(SM::GetTaskCount(), 1) << "row 0's task holds on";
    EXPECT_EQ(Frame(table, watchers), 1) << "row 1 fires beside it, taking control";
    // The two "w1" entries are from frames one and two. "A0c" comes last because the task body
    // runs after the watchers, and its "c" shows that control was taken before the body began.
    EXPECT_EQ(room.ran, (std::vector<std::string>{"w1", "w1", "A0c"}));
    EXPECT_TRUE(ScriptControl()) << "the task gives it back itself";
    EXPECT_EQ(Frame(table, watchers), 0) << "no row under script control";
    EXPECT_EQ(room.ran.back(), "w1") << "the watchers still run";
    // StepA returned without giving control back, so row 2 stays blocked until this call, although
    // its own conditions already hold.
    SM::EndScriptControl(0);
    EXPECT_EQ(Frame(table, watchers), 1);
    EXPECT_EQ(room.ran.back(), "B");
}

TEST_F(TriggerTables, WithEveryTaskInUseARowWritesNothingAndFiresOnceOneIsFree)
{
    // The row takes control and names a restart point, so a refused start can be checked for all
    // three effects: done flag, stored point and control.
    const RoomTriggerRow rows[] = {{-1, -1, nullptr, RoomTriggerRow::kNoKey, kBlock + 4, kStepA, 0, 3}, kEndRow};
    const RoomTriggerTable table{rows, kBlock};
    AttachPoints({{3, kRoom, {5, 6, 7}}});
    // A nonzero result means the task was started; kTaskCount of them leave no free record for the
    // row.
    for (int i = 0; i < SM::kTaskCount; ++i)
        ASSERT_NE(room.StartScriptTask(&cFixtureRoom::Hold, 0), 0u);
    // Stores a known point first, so that finding (0, 0, 0, 1) later proves the row did not
    // overwrite it.
    cCheckpointPoint::Make(nullptr, nullptr, nullptr).Store();
    EXPECT_EQ(Frame(table), 0);
    EXPECT_EQ(Frame(table), 0);
    EXPECT_EQ(FlagsSet(kBlock, kBlock + 10), std::vector<int>{}) << "no done flag";
    EXPECT_EQ(cCheckpointPoint::Load().position, D3DXVECTOR4(0, 0, 0, 1)) << "no restart point";
    EXPECT_FALSE(ScriptControl()) << "no control taken";
    // The holders end; their records are free from the next frame on.
    room.hold = 0;
    // This pass resumes the holders, which see hold at 0 and return. Without it the row would be
    // tried while their records were still taken.
    SM::Update();
    EXPECT_EQ(Frame(table), 1);
    EXPECT_EQ(IsProgressFlagSet(kBlock + 4), 1);
    EXPECT_EQ(cCheckpointPoint::Load().position, D3DXVECTOR4(5, 6, 7, 1));
    EXPECT_EQ(room.ran, (std::vector<std::string>{"A0c"}));
}

TEST_F(TriggerTables, AContinueFromARowsRestartPointFindsItsDoneFlagClearAndReplaysTheRow)
{
    const RoomTriggerRow rows[] = {{kBlock, -1, nullptr, RoomTriggerRow::kNoKey, kBlock + 6, kStepA, kFree, 10},
                                   kEndRow};
    AttachPoints({{10, kRoom, {5, 6, 7}, {0, 1.5f, 0}}});
    // Firing marks 1536 to 1542. The test sets 1536 itself beforehand, so it is already in the
    // record when the point is stored.
    const RoomTriggerTable table{rows, kBlock};
    SetProgressFlag(kBlock);
    EXPECT_EQ(Frame(table), 1);
    EXPECT_EQ(IsProgressFlagSet(kBlock + 6), 1);
    const cCheckpointPoint saved = cCheckpointPoint::Load();
    EXPECT_FLOAT_EQ(saved.position.x, 5.0f);
    EXPECT_FLOAT_EQ(saved.position.z, 7.0f);
    EXPECT_NEAR(saved.direction.y, 1.5f, 1e-5f);
    // The player dies further on; the continue puts the record back.
    SetProgressFlag(kBlock + 20);
    // Flag 1556 was set after the point was stored, so restoring must drop it along with the done
    // flag 1542.
    RequestContinueRestore();
    ProcessCheckpointRequest();
    EXPECT_EQ(IsProgressFlagSet(kBlock), 1);
    EXPECT_EQ(IsProgressFlagSet(kBlock + 6), 0) << "saved before the done flag";
    EXPECT_EQ(IsProgressFlagSet(kBlock + 20), 0);
    // The restored record has the needed flag 1536 set and 1542 clear, which is the state in which
    // the row can fire again.
    EXPECT_EQ(Frame(table), 1) << "the step is replayed from its start";
    EXPECT_EQ(room.ran, (std::vector<std::string>{"A0", "A0"}));
}

TEST_F(TriggerTables, WatchersRunInOrderWhileTheirWindowHoldsAndStopAtTheirEnd)
{
    // The first watcher needs 1536 set and 1537 clear; the second needs the player in the area.
    // The last row has no conditions, so its silence in the cases with no output shows that the
    // null row ends the list.
    const RoomWatcherRow watchers[] = {
        {RoomWatchOf<&cFixtureRoom::WatchOne>(), kBlock, kBlock + 1},
        {RoomWatchOf<&cFixtureRoom::WatchTwo>(), -1, -1, kKey, 1},
        {nullptr, -1, -1},
        {RoomWatchOf<&cFixtureRoom::WatchOne>(), -1, -1},
    };
    // The closing row has a usable function here, and it must still not run, because the key alone
    // ends the list.
    const RoomWatcherRow keyEnded[] = {{RoomWatchOf<&cFixtureRoom::WatchTwo>(), -1, -1},
                                       {RoomWatchOf<&cFixtureRoom::WatchOne>(), -1, -1, RoomTriggerRow::kEnd}};
    struct Case {
        std::vector<int> flags;
        float x;
        std::vector<std::string> ran;
    };
    const Case cases[] = {
        {{}, 9, {}},
        {{kBlock}, 9, {"w1"}},
        {{kBlock, kBlock + 1}, 9, {}},
        {{kBlock}, 0, {"w1", "w2"}},
    };
    for (const Case& c : cases) {
        cGameProgress::Clear();
        for (int f : c.flags)
            SetProgressFlag(f);
        PlayerAt(c.x);
        // The record builds up across calls, so it is emptied before each run to compare that run
        // alone.
        room.ran.clear();
        RunWatcherTable(room, watchers);
        EXPECT_EQ(room.ran, c.ran) << c.x;
    }
    room.ran.clear();
    RunWatcherTable(room, keyEnded);
    EXPECT_EQ(room.ran, (std::vector<std::string>{"w2"})) << "key 0xfffe ends a table too";
}

} // namespace
