#include "SceneTestSupport.h"

#include "hw/app/GameFlags.h"
#include "hw/input/InputPoll.h"
#include "obj/ObjManager.h"
#include "scene/ItemInventory.h"
#include "obj/cGameObj.h"
#include "save/CheckpointRequests.h"
#include "save/ProgressSnapshot.h"

#include <cstring>
#include <vector>

namespace {

using namespace SceneManager;

constexpr int kArea = 0x120;
constexpr int kNextArea = 0x130;
constexpr int kEntryFrames = 7;
constexpr int kFadeFrames = 30;
constexpr int kLeaveFrames = 4;

struct SceneFlow : SceneTest {
    void StartGame(int room)
    {
        SetEntryRoom(room, 0);
        ASSERT_NE(tasks.CreateTask(GameTaskMain, nullptr, 0, -1), 0u);
    }
    int FramesUntilState(int state) { return FramesUntil([state] { return GetState() == state; }); }
};

TEST_F(SceneFlow, TheEntryStartedBitLastsFromTheEntryToTheBeginningOfPlay)
{
    constexpr std::uint32_t kEntryStarted = 0x2000;
    StartGame(kArea);
    EXPECT_LT(FramesUntil([] { return GameFlags::Test(2, kEntryStarted); }), 400) << "set by the entry";
    EXPECT_NE(GetState(), kStatePlay);
    FramesUntilState(kStatePlay);
    EXPECT_FALSE(GameFlags::Test(2, kEntryStarted)) << "play is out of the entry's display mode";
}

TEST_F(SceneFlow, ARequestLeavesEndsRestartsOnANewTaskAndHeapAndEntersAgain)
{
    StartGame(kArea);
    const int entry = FramesUntilState(kStatePlay);
    EXPECT_GE(entry, kEntryFrames + kFadeFrames);
    EXPECT_LT(entry, 400);
    EXPECT_EQ(GetRoomId(), kArea);
    EXPECT_EQ(GetTransformFlag(), 1);
    EXPECT_EQ(SceneHeap().IsCreated(), 1);
    // Play begins with the 30-frame fade-in from black.
    std::uint32_t colour = 0;
    ASSERT_EQ(cFadeManager::GetColour(cFadeManager::kScreenFadeId, &colour), 1);
    EXPECT_GT(colour >> 24, 0xE0u) << std::hex << colour;
    EXPECT_EQ(colour & 0xFFFFFFu, 0u) << std::hex << colour;
    EXPECT_NEAR(FramesUntil([] { return cFadeManager::IsDone(cFadeManager::kScreenFadeId) != 0; }), kFadeFrames - 1, 1);
    // A block the scene heap takes goes with it.
    ASSERT_NE(SceneHeap().Alloc(1u << 20, 32, Hw::kAllocNormal), nullptr);
    const std::size_t usedWithBlock = SceneHeap().GetUsedSize();

    RequestRoom(kNextArea, 0, 0);
    EXPECT_EQ(GetTransformFlag(), 0);
    std::vector<int> rooms;
    const int leave = FramesUntil([&] {
        rooms.push_back(GetRoomId());
        return GetState() == kStateEnded;
    });
    EXPECT_GE(leave, kLeaveFrames);
    Frame(); // the scene reset
    EXPECT_EQ(GetRoomId(), -1);
    EXPECT_EQ(GetLastRoom(), kArea);
    EXPECT_EQ(SceneHeap().IsCreated(), 0);
    EXPECT_EQ(ObjManager::IsStarted(), 0);
    Frame(); // the old task ends, the new one begins the next scene
    EXPECT_EQ(tasks.GetRunCount(), 1);
    // The scene's start asked for an equipment reload, which the game task
    // runs before the next pass.
    EXPECT_EQ(GetState(), kStateWait);
    Frame();
    EXPECT_EQ(GetState(), kStateEntry);
    EXPECT_EQ(GetFrameCount(), 2);
    EXPECT_EQ(GetRoomId(), kNextArea);
    EXPECT_LT(SceneHeap().GetUsedSize() + (1u << 20), usedWithBlock + 4096);
    EXPECT_GE(FramesUntilState(kStatePlay), kEntryFrames + kFadeFrames - 1);
    EXPECT_EQ(GetRoomId(), kNextArea);
}

// With the loading-page toggle on, entry step 5 holds the fade-out until the
// pad's button 0x200 is pressed again.
TEST_F(SceneFlow, TheLoadingPageToggleWaitsForThePadButton)
{
    Hw::cHeapSystem heap;
    ASSERT_EQ(heap.Create(1u << 20), 1);
    auto* player = ObjNew<cGameObj>(&heap);
    ASSERT_NE(player, nullptr);
    StartGame(kArea);
    EXPECT_LT(FramesUntil([] { return GetState() == kStateEntry && GetStep() == 3; }), 12);
    SetPlayerObject(player);
    gPadCombined.pressed = 0x200;
    Frame();
    gPadCombined.pressed = 0;
    EXPECT_EQ(gGameProgress.loadingPageToggle, 1u);
    EXPECT_EQ(FramesUntil([] { return GetStep() == 6; }, 40), 40);
    EXPECT_EQ(GetStep(), 5);
    gPadCombined.pressed = 0x1;
    Frame();
    EXPECT_EQ(GetStep(), 5);
    gPadCombined.pressed = 0x200;
    Frame();
    gPadCombined.pressed = 0;
    EXPECT_EQ(GetStep(), 6);
    EXPECT_EQ(gGameProgress.loadingPageToggle, 0u);
    SetPlayerObject(nullptr);
    player->Destroy(false);
    heap.Destroy();
}

// A resume takes its room and entry point from the record the checkpoint
// request restores at the next scene's start, whatever the request held.
TEST_F(SceneFlow, EntryKindFiveTakesTheRoomAndEntryPointFromTheRestoredRecord)
{
    constexpr int kSavedRoom = 0x310, kSavedEntry = 4;
    StartGame(kArea);
    FramesUntilState(kStatePlay);
    cCheckpointBlock saved = gGameProgress.checkpoint;
    saved.areaRoom = kSavedRoom;
    // The stage room state resolves the area from the saved sub-room.
    saved.nextRoom = kSavedRoom;
    saved.entryPoint = kSavedEntry;
    std::memcpy(GetCheckpointCopy() + (offsetof(cGameProgress, checkpoint) - cGameProgress::kSystemSize), &saved,
                sizeof saved);
    RequestResumeB();
    EXPECT_EQ(GetEntryKind(), 5);
    EXPECT_EQ(GetCheckpointRequest(), kCheckpointRestoreContinue);
    FramesUntilState(kStateEnded);
    Frame();
    Frame();
    Frame(); // the equipment reload of the scene's start
    EXPECT_EQ(GetRequestedRoom(), kSavedRoom);
    EXPECT_EQ(GetRoomId(), kSavedRoom);
    EXPECT_EQ(GetEntryPoint(), kSavedEntry);
    EXPECT_EQ(GetEntryValue(), kSavedEntry);
    FramesUntilState(kStatePlay);
    EXPECT_EQ(gGameProgress.checkpointValid, 0u);
}

// The arena's way back leads to the room the B00 request left, not into the
// arena again.
TEST_F(SceneFlow, TheReturnAfterAB00RequestEntersTheRoomItLeft)
{
    constexpr int kArena = 0xB00;
    StartGame(kArea);
    FramesUntilState(kStatePlay);
    const D3DXVECTOR4 at(1.0f, 0.0f, 2.0f, 1.0f), angles(0.0f, 0.0f, 0.0f, 0.0f);
    D3DXMATRIX matrix;
    D3DXMatrixIdentity(&matrix);
    RequestRoomB00(&at, &angles, &matrix, 1);
    FramesUntilState(kStateEnded);
    FramesUntil([] { return GetRoomId() == kArena && GetState() == kStatePlay; });
    ASSERT_EQ(GetRoomId(), kArena);
    RequestReturnRoom();
    EXPECT_EQ(GetEntryKind(), 5);
    FramesUntilState(kStateEnded);
    FramesUntil([] { return GetState() == kStatePlay; });
    EXPECT_EQ(GetRoomId(), kArea);
}

// The pick-up factors and the guide notices are the scene's: its set-up
// resets them and play in room 0x500 makes the currency pick-ups four times
// as large.
TEST_F(SceneFlow, PlayInRoom500ScalesTheCurrencyPickupsAndEachSceneResetsTheNotices)
{
    constexpr int kLargePickupRoom = 0x500;
    SetCurrencyPickupFactors(2.0f, 3.0f);
    SetGuideNoticesPaused(1);
    StartGame(kLargePickupRoom);
    EXPECT_LT(FramesUntil([] { return GetState() == kStateEntry; }), 10);
    EXPECT_FLOAT_EQ(CurrencyPickupFactorA(), 1.0f) << "reset by the scene's set-up";
    QueueGuideNoticeKey(14);
    ASSERT_NE(GuideNoticeSlot(0).key, -1);
    EXPECT_LT(FramesUntil([] { return GuideNoticeSlot(0).key == -1; }, 60), 60) << "the queue is not paused";
    FramesUntilState(kStatePlay);
    EXPECT_FLOAT_EQ(CurrencyPickupFactorA(), 4.0f);
    EXPECT_FLOAT_EQ(CurrencyPickupFactorB(), 4.0f);
}

} // namespace
