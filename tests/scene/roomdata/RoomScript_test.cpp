// Room scripts as scenario tasks: a room's member started with or without
// script control, its argument, the task's end, chaining on one task and a
// pool without a free record.

#include "RoomDataRig.h"

#include "event/EventPlayer.h"
#include "event/EventSource.h"
#include "event/EventSystem.h"
#include "hw/debug/HwDebug.h"
#include "scene/cRoom.h"

#include <climits>

#include <string>
#include <vector>

namespace {

namespace Pool = ScenarioManager;

// An event source whose events have data that never finishes loading.
struct cLoadingSource : EventSource {
    // Every file counts as event data here, so a request gets past the probe and stays in the
    // loading stage that IsLoaded never lets it leave.
    int ProbeFile(int, int) override { return kFileData; }
    int RequestEvent(int, int) override { return 1; }
    int IsLoaded(int, int) override { return 0; }
    EventData* GetData(int, int) override { return nullptr; }
    void Release(int, int) override {}
    int IsSlotBusy(int, int) override { return 0; }
};

// Each script appends to calls, so comparing the whole vector checks which bodies ran, their order
// and their arguments at once. The room is a local of each test, and the tasks run its members on
// that same object.
struct cScriptRoom : cRoom {
    void Start() override {}
    void Update() override {}
    void Release() override {}

    // Records its argument and returns without ending its task.
    void Note(int argument) { calls.push_back("note " + std::to_string(argument)); }
    // Waits a pass, then goes on in Second on the same task.
    void First(int argument)
    {
        calls.push_back("first " + std::to_string(argument));
        // The wait ends the current pass, so the entries of First and Second land in two different
        // updates and a test can look at the log in between.
        Pool::Wait(1);
        // ChainScript does not come back here. If it did, the entry below would end up in calls
        // and the exact comparison of the log would fail.
        ChainScript(&cScriptRoom::Second, argument + 1);
        calls.push_back("not reached");
    }
    void Second(int argument)
    {
        calls.push_back("second " + std::to_string(argument));
        // The key is read while the script still runs, because the record can no longer be found
        // once the body has returned.
        seenKey = Pool::GetCurrentTask()->key;
    }
    void Forever(int)
    {
        // Without an exit the task keeps its record for good, which lets a test fill the pool with
        // it.
        for (;;)
            Pool::Wait(1);
    }

    std::vector<std::string> calls;
    int seenKey = 0;
};

// A room class whose cRoom base is not its first base: the member pointer
// conversion still finds the room.
struct cOtherBase {
    virtual ~cOtherBase() = default;
    int padding[5] = {};
};
// With cOtherBase in front, the cRoom part does not start where the object starts. A member
// pointer called on an unadjusted cRoom address would write seen in the wrong place.
struct cSecondBaseRoom : cOtherBase, cRoom {
    void Start() override {}
    void Update() override {}
    void Release() override {}
    void Note(int argument) { seen = argument; }
    int seen = -1;
};

using RoomScriptTest = RoomDataTest;

TEST_F(RoomScriptTest, TheMemberRunsInTheNextPassWithItsArgumentAndItsTaskEndsWhenItReturns)
{
    cScriptRoom room;
    // Argument 0 is tried as well as 1, so a zero must reach the member as an ordinary value and
    // not count as a missing argument.
    for (int argument : {1, 0}) {
        room.calls.clear();
        const std::uint32_t id = room.StartScriptTask(&cScriptRoom::Note, argument);
        ASSERT_NE(id, 0u);
        const Pool::cTaskRecord* task = Pool::FindTask(id);
        ASSERT_NE(task, nullptr);
        // The record is read before the update, since it is given up when Note returns.
        EXPECT_EQ(task->room, &room);
        EXPECT_EQ(task->argument, argument);
        EXPECT_TRUE(room.calls.empty()) << "never inside the call";
        EXPECT_FALSE(ScriptControl()) << "no script control without StartScript";
        Pool::Update();
        EXPECT_EQ(room.calls, (std::vector<std::string>{"note " + std::to_string(argument)}));
        EXPECT_EQ(Pool::GetTaskCount(), 0) << "the task body ends the task";
        EXPECT_EQ(Pool::FindTask(id), nullptr);
    }
}

TEST_F(RoomScriptTest, StartScriptTakesControlFirstAndLeavesItToTheScript)
{
    cScriptRoom room;
    Pool::cTaskRecord* task = room.StartScript(&cScriptRoom::Note, 7, 0x40000000);
    ASSERT_NE(task, nullptr);
    EXPECT_TRUE(ScriptControl());
    // A script started without a key carries -1, in contrast to the 9 passed explicitly in the
    // chain test.
    EXPECT_EQ(task->key, -1);
    Pool::Update();
    EXPECT_EQ(room.calls, (std::vector<std::string>{"note 7"}));
    EXPECT_TRUE(ScriptControl()) << "the service does not give control back";
}

TEST_F(RoomScriptTest, AChainGoesOnInTheSameTaskAndKeepsItsRecordAndKey)
{
    cScriptRoom room;
    // Argument 4 reaches First, which passes 4 + 1 on, so Second logs 5. The key 9 is given only
    // once, at the start.
    const std::uint32_t id = room.StartScriptTask(&cScriptRoom::First, 4, nullptr, 9);
    ASSERT_NE(id, 0u);
    Pool::Update();
    EXPECT_EQ(room.calls, (std::vector<std::string>{"first 4"}));
    // One task remains between the two halves: First is waiting, and the chain later takes no
    // second record.
    EXPECT_EQ(Pool::GetTaskCount(), 1);
    Pool::Update();
    EXPECT_EQ(room.calls, (std::vector<std::string>{"first 4", "second 5"}));
    EXPECT_EQ(room.seenKey, 9) << "the chained script runs in the record it started in";
    EXPECT_EQ(Pool::GetTaskCount(), 0);
}

TEST_F(RoomScriptTest, AMemberOfARoomWhoseRoomBaseIsNotItsFirstBaseRunsOnThatRoom)
{
    cSecondBaseRoom room;
    ASSERT_NE(room.StartScriptTask(&cSecondBaseRoom::Note, 3), 0u);
    Pool::Update();
    EXPECT_EQ(room.seen, 3);
}

TEST_F(RoomScriptTest, WithoutAFreeRecordNothingStartsAndControlIsGivenBack)
{
    cScriptRoom room;
    // Every record goes to a script that does not end, so the two starts below meet a full pool.
    for (int i = 0; i < Pool::kTaskCount; ++i)
        ASSERT_NE(room.StartScriptTask(&cScriptRoom::Forever, 0), 0u) << i;
    EXPECT_EQ(Pool::HasFreeTask(), 0);
    EXPECT_EQ(room.StartScriptTask(&cScriptRoom::Note, 1), 0u);
    // The capture has to exist before StartScript is called, as that call writes the message
    // looked for.
    Hw::cDebugCapture capture;
    EXPECT_EQ(room.StartScript(&cScriptRoom::Note, 1, 0), nullptr);
    EXPECT_FALSE(ScriptControl()) << "no task would ever give it back";
    EXPECT_TRUE(capture.Contains("no free task")) << capture.Text();
    // One more pass shows that the refused scripts were not queued for later. Forever logs
    // nothing, so an entry in calls could only come from Note.
    Pool::Update();
    EXPECT_TRUE(room.calls.empty());
}

TEST_F(RoomScriptTest, ControlWithItsRecordAndAParallelEventThatNothingWaitsFor)
{
    cScriptRoom room;
    // The values 1, 5, -1 and -1 appear in words 0 to 3 in that order. The 0x40000000 between them
    // is not found there, and word 4 holds INT_MAX.
    room.BeginScriptControlEx(1, 5, 0x40000000, -1, -1);
    EXPECT_TRUE(ScriptControl());
    const Pool::cScriptControlRecord& r = Pool::GetScriptControlRecord();
    EXPECT_EQ(r.words[0], 1);
    EXPECT_EQ(r.words[1], 5);
    EXPECT_EQ(r.words[2], -1);
    EXPECT_EQ(r.words[3], -1);
    EXPECT_EQ(r.words[4], INT_MAX);
    cLoadingSource source;
    SetEventSource(&source);
    EventPlayer& player = EventPlayer::Instance();
    player.Startup();
    EXPECT_EQ(room.PlayParallelEvent(1, 3), 1);
    EXPECT_EQ(IsEventActive(1, 3), 1);
    // A parallel event is active without being the current one, so it does not make the player
    // busy. The event started further down does, although its data never arrives either.
    EXPECT_EQ(player.GetCurrent(), nullptr);
    EXPECT_EQ(EventPlayerIsBusy(), 0) << "the main module stays free";
    EXPECT_EQ(Pool::StartEvent(0, 4), 1);
    EXPECT_EQ(EventPlayerIsBusy(), 1) << "a foreground event, still loading";
    player.Shutdown();
    // The source is a local object, so it is taken out before it goes out of scope, and only after
    // the player has shut down.
    SetEventSource(nullptr);
}

} // namespace
