// The save glue of the game side: the play-time step, the operation
// starters' refusals and requests, the slot images with the start room of a
// loaded record, the load screen's confirm step and the progress record at
// start-up.

#include "hw/app/GameFlags.h"
#include "hw/memory/HwHeapLayout.h"
#include "save/CheckpointRequests.h"
#include "save/SaveData.h"
#include "save/SaveMenu.h"
#include "save/SaveOperations.h"
#include "save/SaveSlots.h"
#include "scene/GameProgress.h"
#include "scene/SceneManager.h"
#include "ui/SaveMenuController.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

constexpr int kSceneWord = 2;
constexpr std::uint32_t kInRoom = 0x1000;

TEST(SavePlayTime, CountsOnlyInPlayRoomsAndStopsAtItsLargest)
{
    struct Row {
        bool inRoom;
        int room;
        std::uint32_t before, after;
    };
    const Row rows[] = {
        {true, 0x100, 7, 8},          {true, 0x510, 0, 1},
        {false, 0x100, 7, 7},         {true, 0x000, 7, 7},
        {true, 0xA30, 7, 7},          {true, 0xA40, 7, 8}, // 0xA40 is not among the untimed rooms
        {true, 0xA50, 7, 7},          {true, 0xA80, 7, 7},
        {true, 0xA10, 7, 8},          {true, 0x100, 0xFFFFFFFEu, 0xFFFFFFFFu},
        {true, 0x100, 0xFFFFFFFFu, 0xFFFFFFFFu},
    };
    for (const Row& r : rows) {
        r.inRoom ? GameFlags::SetBits(kSceneWord, kInRoom) : GameFlags::ClearBits(kSceneWord, kInRoom);
        gGameProgress.checkpoint.areaRoom = r.room;
        gGameProgress.playTime = r.before;
        SavePlayTimeStep();
        EXPECT_EQ(gGameProgress.playTime, r.after) << std::hex << "room 0x" << r.room << " in room " << r.inRoom;
    }
    GameFlags::ClearBits(kSceneWord, kInRoom);
}

TEST(SaveStarters, EachStartsItsOperationOrRefusesWhatItDoesNotTake)
{
    struct Row {
        const char* name;
        std::function<int()> start;
        int result, operation, kind, mode;
    };
    const Row rows[] = {
        {"checkpoint", [] { return RequestSaveCheckpoint(); }, 1, 9, 5, 2},
        {"system 0", [] { return StartSystemSave(0); }, 1, 3, 1, 1},
        {"system 1", [] { return StartSystemSave(1); }, 1, 3, 1, 1},
        {"system 2", [] { return StartSystemSave(2); }, 1, 3, 1, 2},
        {"system 3", [] { return StartSystemSave(3); }, 0, -1, 0, 0},
        {"system -1", [] { return StartSystemSave(-1); }, 0, -1, 0, 0},
        {"chapter list", [] { return StartChapterListRead(); }, 1, 5, 3, 1},
        {"chapter 0", [] { return StartChapterSave(0); }, 1, 7, 4, 1},
        {"chapter 1", [] { return StartChapterSave(1); }, 1, 7, 4, 2},
        {"chapter 2", [] { return StartChapterSave(2); }, 0, -1, 0, 0},
        {"delete", [] { return StartSlotDelete(4); }, 1, 13, 7, 2},
        {"copy", [] { return StartSlotCopy(1, 3); }, 1, 17, 9, 1},
    };
    for (const Row& r : rows) {
        SaveStart(-1); // a marker: a refused starter leaves it
        EXPECT_EQ(r.start(), r.result) << r.name;
        const cSaveRequest& q = SaveLastRequest();
        EXPECT_EQ(q.operation, r.operation) << r.name;
        EXPECT_EQ(q.requestKind, r.kind) << r.name;
        EXPECT_EQ(q.storageMode, r.mode) << r.name;
    }
    EXPECT_EQ(DeclareSaveStorage(), 1);
    EXPECT_EQ(GetDeclaredStorage(), 0x29B000u);
}

struct SaveSlotTest : ::testing::Test {
    bool heaps = Hw::InitHeaps() == 1;
    void SetUp() override
    {
        ASSERT_TRUE(heaps);
        ASSERT_EQ(AllocLoadBuffers(Hw::GetGameHeap(Hw::kHeapGlobal)), 1);
    }
    void TearDown() override
    {
        SaveMenuController::Close();
        FreeLoadBuffers();
        Hw::ShutdownHeaps();
        Hw::DestroyRootHeaps();
    }
    // Slot i holds a record of that area room (asking for a new game when
    // restart is set) and is marked valid.
    void Fill(int i, int areaRoom, bool restart)
    {
        cGameProgress copy = gGameProgress;
        copy.checkpoint.areaRoom = areaRoom;
        copy.checkpoint.restartRequest = restart ? 1 : 0;
        std::uint8_t* image = SlotImage(i);
        ASSERT_NE(image, nullptr);
        std::memcpy(image, reinterpret_cast<const std::uint8_t*>(&copy) + cGameProgress::kSystemSize,
                    kSaveGamePartSize);
        const std::uint32_t valid = kSlotValid;
        std::memcpy(image + kSlotImageSize - sizeof valid, &valid, sizeof valid);
    }
};

TEST_F(SaveSlotTest, OnlyValidSlotsLoadAndTheRecordNamesTheStartRoom)
{
    Fill(3, 0x310, false);
    Fill(29, 0x200, true);
    EXPECT_EQ(GetSlotState(3), kSlotValid);
    EXPECT_EQ(GetSlotState(4), 0u);
    EXPECT_EQ(GetSlotState(30), 0u) << "past the last slot";
    EXPECT_EQ(GetSlotState(-1), 0u);
    EXPECT_EQ(SlotImage(30), nullptr);
    EXPECT_EQ(GetSlotRecord(4), nullptr);
    EXPECT_EQ(LoadSlotRecord(4), 0);
    ASSERT_EQ(LoadSlotRecord(3), 1);
    EXPECT_EQ(GetStartRoom(), 0x310);
    ASSERT_EQ(LoadSlotRecord(29), 1);
    EXPECT_EQ(GetStartRoom(), 0xA10) << "a record that asks for a restart starts a new game";

    struct Row {
        std::uint32_t present, intact;
        int state;
    };
    for (const Row& r : {Row{0, 0, kContinueNone}, Row{0, 1, kContinueNone}, Row{1, 0, kContinueDamaged},
                         Row{1, 1, kContinueValid}}) {
        SetContinueStatus(r.present, r.intact);
        EXPECT_EQ(GetContinueState(), r.state);
        EXPECT_EQ(GetContinueRecord() != nullptr, r.state == kContinueValid);
        EXPECT_EQ(LoadContinueRecord(), r.state == kContinueValid ? 1 : 0);
    }
    SetContinueStatus(0, 0);
}

TEST_F(SaveSlotTest, TheLoadScreenConfirmsOnlyWithItsElementAndAValidSlot)
{
    Fill(5, 0x120, false);
    SaveMenuController::Choose(5);
    SetCheckpointRequest(0);
    EXPECT_EQ(StartLoadedChapter(), 0) << "no element";
    EXPECT_EQ(GetCheckpointRequest(), 0);

    SaveMenuStartLoad();
    EXPECT_EQ(SaveMenuIsActive(), 1);
    SaveMenuController::Choose(6);
    EXPECT_EQ(StartLoadedChapter(), 0) << "an empty slot";
    EXPECT_EQ(GetCheckpointRequest(), 0);

    SaveMenuController::Choose(5);
    ASSERT_EQ(StartLoadedChapter(), 1);
    EXPECT_EQ(GetCheckpointRequest(), kCheckpointLoadChapter);
    EXPECT_EQ(SceneManager::GetRequestedRoom(), 0x120);
    EXPECT_EQ(SceneManager::GetRequestedSubRoom(), -1);
    EXPECT_EQ(SceneManager::GetEntryValue(), 5);
    EXPECT_EQ(SceneManager::GetState(), 4) << "the scene leaves";

    SaveMenuStep();
    EXPECT_EQ(SaveMenuIsActive(), 0) << "finished";
    SaveMenuClearFinished();
    EXPECT_EQ(SaveMenuIsActive(), 1);
    GameFlags::SetBits(kSceneWord, 0x1);
    SaveMenuClose();
    EXPECT_EQ(SaveMenuIsActive(), 0);
    EXPECT_FALSE(GameFlags::Test(kSceneWord, 0x1)) << "closing clears the menu bit";
}

TEST(ProgressAtStart, ASignedInUserGetsAClearedRecordWithTheCameraAndDisplayBits)
{
    struct Row {
        int settingsFlag;
        std::uint32_t bitsA, bitsB;
    };
    for (const Row& r : {Row{0, 0xA0000000u, 0x60000000u}, Row{1, 0, 0}}) {
        SetPlatformSettingsFlag(r.settingsFlag);
        gGameProgress.chapter = 7;
        InitProgressAtStart();
        EXPECT_EQ(gGameProgress.chapter, -1) << "cleared";
        EXPECT_EQ(gGameProgress.optionsA & 0xA0000000u, r.bitsA) << r.settingsFlag;
        EXPECT_EQ(gGameProgress.optionsB & 0x60000000u, r.bitsB) << r.settingsFlag;
    }
    SetPlatformSettingsFlag(0);
}

} // namespace
