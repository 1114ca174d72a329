// The stage flow and its room load slots against a scripted file manager:
// entry, start, streaming during play, the release of a room and the
// scene's release, with small room heaps.

#include "scene/RoomFileScript.h"

#include "hw/app/GameFlags.h"
#include "hw/memory/HwHeapFixed.h"
#include "hw/memory/HwHeapOs.h"
#include "state/GameProgress.h"
#include "scene/RoomTables.h"
#include "scene/StageFlow.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using roomscript::cScript;
using Hooks = std::vector<std::string>;

constexpr std::size_t kMiB = 1u << 20;

// Runs the stage flow one frame at a time against the scripted files. A test enters through the
// checkpoint, steps frames, and then compares the hook calls and file requests the script wrote
// down.
class StageFlowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int w = 0; w < GameFlags::kWordCount; ++w)
            GameFlags::Store(w, 0);
        GameFlags::SetBits(2, 0x1000); // in a room
        cGameProgress::Clear();
        // A linked stage takes one common and three divided slots of 1 MiB, an unlinked one a
        // single slot of 2 MiB, so the parent has space to spare and a missing heap is not a
        // matter of size.
        ASSERT_EQ(heap.Create(16 * kMiB), 1);
        StageFlow::cLayout layout;
        layout.commonSlotSize = kMiB;
        layout.dividedSlotSize = kMiB;
        layout.singleSlotSize = 2 * kMiB;
        layout.parent = &heap;
        StageFlow::SetLayout(layout);
        StageFlow::Init();
        // Each file is 64 bytes of the low byte of its room id, so 0x12b is filled with 0x2b and a
        // test can tell whose bytes lie in a slot.
        for (int room : {0x100, 0x101, 0x102, 0x103, 0x120, 0x12b, 0x12c, 0x12a, 0xa10})
            files.AddFile(room, std::vector<std::uint8_t>(64, static_cast<std::uint8_t>(room)));
        files.Install();
    }
    void TearDown() override
    {
        // The order matters: the flow ends while the script and the parent heap are still there,
        // since its slots hold file requests and sub heaps. The layout, which points to the heap,
        // is reset before the heap is destroyed.
        StageFlow::End();
        StageFlow::ResetLayout();
        cScript::Uninstall();
        heap.Destroy();
        cGameProgress::Clear();
        for (int w = 0; w < GameFlags::kWordCount; ++w)
            GameFlags::Store(w, 0);
    }
    void Enter(int area, int current)
    {
        // CaptureRooms takes the rooms from the checkpoint, so both fields have to be written
        // before the call.
        gGameProgress.checkpoint.areaRoom = area;
        gGameProgress.checkpoint.nextRoom = current;
        StageFlow::CaptureRooms();
    }
    void Frame()
    {
        // The flow goes first, so a file it asks for in this frame is already known to the script
        // when the script's own frame runs.
        StageFlow::UpdateFrame();
        files.Frame();
    }
    // The test runs before each frame, so the result is 0 when it already holds and equals the
    // limit when it never does. Some callers raise the purge count inside the test, which gives
    // one purge ahead of every frame.
    int FramesUntil(const std::function<bool()>& test, int limit = 300)
    {
        int n = 0;
        for (; !test() && n < limit; ++n)
            Frame();
        return n;
    }
    // Entry up to play: the first rooms ready, then all started.
    void EnterAndPlay(int area, int current)
    {
        Enter(area, current);
        // A result of 300 is the limit of FramesUntil and means the rooms never became ready. A
        // failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_LT(FramesUntil([] { return StageFlow::AreFirstRoomsReady() != 0; }), 300);
        StageFlow::RequestChange();
        ASSERT_EQ(StageFlow::IsPlaying(), 1);
    }
    // Only the checkpoint changes here; the flow notices the move in its next update.
    void MoveTo(int room) { gGameProgress.checkpoint.nextRoom = room; }
    // Counts every time the file was asked for, refused requests included, over the whole test
    // unless the list is cleared.
    int Requests(int room) const
    {
        int n = 0;
        for (const std::string& name : files.requested)
            n += name == cScript::NameOf(room) ? 1 : 0;
        return n;
    }

    Hw::cHeapSystem heap;
    cScript files;
};

TEST_F(StageFlowTest, EntryCreatesTheFirstRoomFirstStartsNoneUntilPlayThenAllInOneFrame)
{
    Enter(0x120, 0x12b);
    Frame();
    ASSERT_EQ(StageFlow::AreFirstRoomsReady(), 1) << "files that are there at once: entry in one frame";
    EXPECT_EQ(files.requested, (std::vector<std::string>{"st1\\r120.dat", "st1\\r12b.dat", "st1\\r12c.dat"}))
        << "the area room alone first, then the rest; the dummy loads nothing";
    const Hooks created = {"create", "create", "create", "create"};
    // Three files but four calls: the dummy room takes a slot and gets its create hook as well,
    // only without data.
    ASSERT_EQ(files.calls.size(), 4u);
    EXPECT_EQ(files.calls[0].room, 0x120) << "the first room is created first";
    EXPECT_EQ(files.calls[3].room, kDummyRoom1);
    EXPECT_FALSE(files.calls[3].hasData);
    for (const roomscript::cCall& c : files.calls)
        EXPECT_EQ(c.hook, "create");
    EXPECT_EQ(StageFlow::AreWantedRoomsReady(), 1);
    EXPECT_NE(StageFlow::GetRoomHeap(0x12c), nullptr);
    EXPECT_EQ(StageFlow::GetRoomHeap(0x12c), StageFlow::GetDividedRoomHeap(1));
    EXPECT_EQ(StageFlow::GetRoomHeap(0x120), StageFlow::GetCommonRoomHeap(0));
    EXPECT_EQ(StageFlow::GetCommonRoomHeap(1), nullptr) << "a slot beyond the count has no heap";
    EXPECT_EQ(StageFlow::GetDividedRoomHeap(3), nullptr);
    ASSERT_NE(StageFlow::GetRoomPack(0x12b), nullptr);
    EXPECT_EQ(static_cast<const std::uint8_t*>(StageFlow::GetRoomPack(0x12b)->Pack())[0], 0x2b)
        << "the room's bytes, in its slot heap";

    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_EQ(files.calls.size(), 4u) << "ready rooms wait for play";
    StageFlow::RequestChange();
    EXPECT_EQ(StageFlow::IsPlaying(), 1);
    // Four create calls and four start calls. No frame runs between the request and this check, so
    // the starts come from RequestChange itself.
    ASSERT_EQ(files.calls.size(), 8u);
    const int order[] = {0x120, 0x12b, 0x12c, kDummyRoom1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(files.calls[4 + i].hook, "start");
        EXPECT_EQ(files.calls[4 + i].room, order[i]) << "common manager first, slots in order";
        EXPECT_EQ(files.calls[4 + i].startFlags, i == 0 ? 1u : 0u) << "only the first room sees the bit";
    }
}

TEST_F(StageFlowTest, SlotsWaitForSlowFilesRetryRefusalsAfterSixtyFramesAndRunEmptyWithoutData)
{
    // The delay of 10 frames is over long before the 60 frames of the retry, so the refused file
    // alone decides how long the entry takes.
    files.files["st1\\r12c.dat"].delay = 10;
    files.files["st1\\r12b.dat"].refuse = 1;
    files.files["st1\\r120.dat"].noData = true;
    Enter(0x120, 0x12b);
    const int frames = FramesUntil([] { return StageFlow::AreFirstRoomsReady() != 0; });
    EXPECT_EQ(frames, RoomLoadSlot::kRetryFrames + 2)
        << "refused in the first frame, 60 frames counted down, asked again in the next";
    EXPECT_EQ(Requests(0x12b), 2);
    EXPECT_EQ(Requests(0x12c), 1) << "a slow file is asked for once";
    ASSERT_FALSE(files.calls.empty());
    EXPECT_EQ(files.calls[0].room, 0x120);
    EXPECT_FALSE(files.calls[0].hasData) << "a file that ends without data runs as an empty room";
    EXPECT_EQ(files.HooksOf(0x12c), Hooks{"create"});
}

TEST_F(StageFlowTest, ARoomLeftBehindIsReleasedAndItsFileDropsSixFramesAndTwoPurgesLater)
{
    // Loads 0x100 as the common room and 0x101, 0x102 and 0x103 as its neighbours, so the room
    // moved to next is in a slot already.
    EnterAndPlay(0x100, 0x101);
    files.calls.clear();
    MoveTo(0x102); // no row: a room of its own
    Frame();
    for (int room : {0x100, 0x101, 0x103})
        EXPECT_EQ(files.HooksOf(room), Hooks{"release"}) << std::hex << room;
    // 0x102 is still wanted and keeps its slot, so it is neither released nor created again.
    EXPECT_TRUE(files.HooksOf(0x102).empty());
    // Twenty frames are more than the frame wait needs, which leaves the missing purges as the
    // only thing holding the drop back.
    for (int i = 0; i < 20; ++i)
        Frame();
    EXPECT_EQ(files.HooksOf(0x101), Hooks{"release"}) << "no drop before two object purges";
    EXPECT_NE(StageFlow::GetRoomHeap(0x101), nullptr);
    files.purges += 2;
    Frame();
    for (int room : {0x100, 0x101, 0x103})
        EXPECT_EQ(files.HooksOf(room), (Hooks{"release", "drop"})) << std::hex << room;
    EXPECT_EQ(StageFlow::GetRoomHeap(0x101), nullptr);
    EXPECT_EQ(files.LiveRequests(), 1) << "only the file of 0x102 stays";

    // With the purges there, the drop comes six frames after the release:
    // the release hooks, five frames of wait, then the drop. 0x102 has no
    // row, so a room of another stage leaves nothing of it wanted.
    files.calls.clear();
    MoveTo(0xa10);
    // A purge is added before each frame, so the purge condition is met early and the count
    // measures the frame wait alone.
    const int n = FramesUntil([&] {
        files.purges += 1;
        return files.HooksOf(0x102) == Hooks{"release", "drop"};
    });
    EXPECT_EQ(n, RoomLoadSlot::kReleaseWaitFrames + 1);
    EXPECT_EQ(files.HooksOf(0xa10), (Hooks{"create", "start"})) << "a free slot took it in the first frame";
}

TEST_F(StageFlowTest, ARoomWantedAgainWhileItsSlotReleasesFinishesTheReleaseAndComesBack)
{
    EnterAndPlay(0x100, 0x101);
    files.calls.clear();
    MoveTo(0x102);
    Frame(); // 0x101's slot runs its release hooks and waits (state 9)
    Frame();
    MoveTo(0x101);
    // Waits for four hooks of 0x101: the two that end its old stay and the two of the new one.
    // Should they never come, the loop stops at its limit and the comparison below shows the hooks
    // that did run.
    FramesUntil([&] {
        files.purges += 1;
        return files.HooksOf(0x101).size() >= 4;
    });
    EXPECT_EQ(files.HooksOf(0x101), (Hooks{"release", "drop", "create", "start"}))
        << "the slot finishes its release before the room is asked for again";
    // The request list was not cleared, so this is one request from the entry and one after the
    // drop; the released file is not taken up again.
    EXPECT_EQ(Requests(0x101), 2);
    EXPECT_EQ(StageFlow::IsRoomLoaded(0x101), 1);
}

TEST_F(StageFlowTest, ARoomOfTheStartTableWaitsReadyForItsFlagAndIsReleasedThroughItsHooks)
{
    // The entry needs the room ready, not started, so play begins even though the room's flag is
    // not set yet.
    EnterAndPlay(0x12a, 0x12a);
    EXPECT_EQ(StageFlow::IsLinked(), 0);
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_EQ(files.HooksOf(0x12a), Hooks{"create"}) << "ready, held in state 6";
    EXPECT_EQ(StageFlow::DividedManager().FindSlot(0x12a)->GetState(), RoomLoadSlot::kReady);
    SetProgressFlag(0x1ad);
    Frame();
    EXPECT_EQ(files.HooksOf(0x12a), (Hooks{"create", "start"}));

    // Never started and then left behind: the release hooks still run, so
    // what the create hooks took up is dropped before the file goes.
    StageFlow::End();
    // Clearing the progress takes flag 0x1ad away again, so the second entry finds the room held
    // once more.
    cGameProgress::Clear();
    files.calls.clear();
    EnterAndPlay(0x12a, 0x12a);
    MoveTo(0xa10);
    // An unlinked stage has a single slot, so the first hook of 0xa10 can only come after 0x12a
    // has left it. The loop stops at that first frame, which puts create and start in the same
    // one.
    FramesUntil([&] {
        files.purges += 1;
        return !files.HooksOf(0xa10).empty();
    });
    EXPECT_EQ(files.HooksOf(0x12a), (Hooks{"create", "release", "drop"}));
    EXPECT_EQ(files.HooksOf(0xa10), (Hooks{"create", "start"}))
        << "the single slot takes the next room after the drop; in play it starts as soon as it is ready";
}

TEST_F(StageFlowTest, AnUnlinkedStageHasOneSlotAndNoCommonManager)
{
    EnterAndPlay(0xa10, 0xa10);
    EXPECT_EQ(files.requested, std::vector<std::string>{"sta\\ra10.dat"});
    EXPECT_EQ(StageFlow::CommonManager().IsActive(), 0);
    EXPECT_EQ(StageFlow::GetCommonRoomHeap(0), nullptr);
    EXPECT_NE(StageFlow::GetDividedRoomHeap(0), nullptr);
    EXPECT_EQ(StageFlow::GetDividedRoomHeap(1), nullptr);
    EXPECT_EQ(StageFlow::IsRoomLoaded(0x777), 1) << "an inactive manager answers yes";
}

TEST_F(StageFlowTest, TheSceneReleaseHoldsEverySlotUntilItIsFinished)
{
    EnterAndPlay(0x120, 0x12b);
    files.calls.clear();
    StageFlow::BeginReleaseAll();
    ASSERT_LT(FramesUntil([] { return StageFlow::IsReleaseHeld() != 0; }), 20);
    // The common room and three divided slots give four calls; the dummy room's slot is released
    // like the others.
    EXPECT_EQ(files.calls.size(), 4u) << "four release hooks, no drop while held";
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_EQ(StageFlow::IsReleaseHeld(), 1);
    EXPECT_EQ(files.calls.size(), 4u);
    StageFlow::FinishRelease();
    // The purge count was never raised in this test, so the four drops that follow show that a
    // held release does not wait for purges once it is finished.
    Frame();
    EXPECT_EQ(StageFlow::IsReleased(), 1) << "the scene let go once its objects were gone: no purge wait";
    EXPECT_EQ(files.calls.size(), 8u);
    Frame();
    EXPECT_EQ(files.LiveRequests(), 0);
    // The slots are empty by now but their heaps still exist; this call gives them back, which the
    // used size of the parent then proves.
    StageFlow::ReleaseAll();
    EXPECT_EQ(StageFlow::GetDividedRoomHeap(0), nullptr);
    EXPECT_EQ(heap.GetUsedSize(), 0u) << "every room heap went back";
}

TEST_F(StageFlowTest, RoomHeapFlagsClearAndAParentWithoutSubHeapsLoadsNothing)
{
    EnterAndPlay(0x100, 0x101);
    StageFlow::GetRoomHeap(0x101)->SetFlags(6, 1);
    StageFlow::ClearRoomHeapFlags(6);
    EXPECT_EQ(StageFlow::GetRoomHeap(0x101)->TestFlags(6), 0);
    StageFlow::End();

    // A parent that gives out no sub heaps: no room has a heap and none is
    // asked for; the entry goes on without rooms rather than hanging.
    Hw::cHeapFixed fixed;
    // This heap lives inside the one from the fixture, so it has to be destroyed before TearDown
    // destroys that one.
    ASSERT_EQ(fixed.Create(64, 4, 16, &heap), 1);
    StageFlow::cLayout none;
    none.commonSlotSize = kMiB;
    none.dividedSlotSize = kMiB;
    none.parent = &fixed;
    StageFlow::SetLayout(none);
    files.requested.clear();
    files.calls.clear();
    Enter(0x100, 0x101);
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_TRUE(files.requested.empty());
    EXPECT_EQ(StageFlow::AreFirstRoomsReady(), 1);
    EXPECT_EQ(StageFlow::GetRoomHeap(0x100), nullptr);
    EXPECT_TRUE(files.calls.empty()) << "no hooks without rooms";
    // The flow must end before its parent heap goes, and that parent is a local of this test.
    StageFlow::End();
    fixed.Destroy();
}

} // namespace
