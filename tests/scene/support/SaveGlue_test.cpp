// The save glue of the game side: the play-time step, the storage it
// declares, the chapter slots with the start room of a loaded record, the
// load screen's confirm step and the progress record at start-up.

#include "hw/app/GameFlags.h"
#include "hw/memory/HwHeapLayout.h"
#include "save/ChapterData.h"
#include "save/CheckpointRequests.h"
#include "save/ProgressSnapshot.h"
#include "ui/SaveMenu.h"
#include "save/SaveOperations.h"
#include "save/SaveRecord.h"
#include "state/GameProgress.h"
#include "scene/SceneManager.h"
#include "ui/menu/HudSaveSlotMenu.h"

#include <gtest/gtest.h>

#include <cstring>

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
        PlayTimeTick();
        EXPECT_EQ(gGameProgress.playTime, r.after) << std::hex << "room 0x" << r.room << " in room " << r.inRoom;
    }
    GameFlags::ClearBits(kSceneWord, kInRoom);
}

TEST(SaveStorage, TheSaveDataDeclaresItsStorageOnce)
{
    EXPECT_EQ(DeclareSaveStorage(), 1);
    EXPECT_EQ(GetDeclaredStorage(), 0x29B000u);
    EXPECT_EQ(DeclareSaveStorage(), 1);
    EXPECT_EQ(GetDeclaredStorage(), 0x29B000u) << "declared again, not added";
}

struct SaveSlotTest : ::testing::Test {
    bool heaps = Hw::InitHeaps() == 1;
    void SetUp() override
    {
        ASSERT_TRUE(heaps);
        ASSERT_EQ(ChapterData::Allocate(Hw::GetGameHeap(Hw::kHeapGlobal)), 1);
    }
    void TearDown() override
    {
        SaveMenuClose();
        ChapterData::Free();
        Hw::ShutdownHeaps();
        Hw::DestroyRootHeaps();
    }
    // Slot i holds a record of that area room (asking for a new game when
    // restart is set), read as an enumeration reads it.
    void Fill(int i, int areaRoom, bool restart)
    {
        cGameProgress copy = gGameProgress;
        copy.checkpoint.areaRoom = areaRoom;
        copy.checkpoint.restartRequest = restart ? 1 : 0;
        ServiceFileDesc* desc = ChapterData::SlotDescriptor(i);
        ASSERT_NE(desc, nullptr);
        std::memcpy(desc->data, reinterpret_cast<const std::uint8_t*>(&copy) + cGameProgress::kSystemSize,
                    kChapterRecordSize);
        desc->result = 1;
        ChapterData::ApplyEnumerationResult(1);
    }
};

TEST_F(SaveSlotTest, OnlyValidSlotsLoadAndTheRecordNamesTheStartRoom)
{
    Fill(3, 0x310, false);
    Fill(29, 0x200, true);
    EXPECT_EQ(ChapterData::GetSlotStatus(3), ChapterData::kSlotValid);
    EXPECT_EQ(ChapterData::GetSlotStatus(4), 0u);
    EXPECT_EQ(ChapterData::GetSlotStatus(30), 0u) << "past the last slot";
    EXPECT_EQ(ChapterData::GetSlotStatus(-1), 0u);
    EXPECT_EQ(ChapterData::SlotDescriptor(30), nullptr);
    EXPECT_EQ(ChapterData::GetSlotRecord(4), nullptr);
    EXPECT_EQ(ChapterData::CopySlotToPendingLoad(4), 0);
    EXPECT_EQ(ChapterData::CopySlotToPendingLoad(30), 0);
    ASSERT_EQ(ChapterData::CopySlotToPendingLoad(3), 1);
    EXPECT_EQ(GetStartRoom(), 0x310);
    ASSERT_EQ(ChapterData::CopySlotToPendingLoad(29), 1);
    EXPECT_EQ(GetStartRoom(), 0xA10) << "a record that asks for a restart starts a new game";
}

TEST_F(SaveSlotTest, WithoutItsElementTheLoadScreenConfirmsNothing)
{
    Fill(5, 0x120, false);
    SetCheckpointRequest(0);
    EXPECT_EQ(StartLoadedChapter(), 0) << "never opened";
    SaveMenuStartLoad();
    EXPECT_EQ(SaveMenuIsActive(), 0) << "no element manager here";
    EXPECT_EQ(StartLoadedChapter(), 0);
    EXPECT_EQ(GetCheckpointRequest(), 0);
    GameFlags::SetBits(kSceneWord, 0x2);
    SaveMenuClose();
    EXPECT_FALSE(GameFlags::Test(kSceneWord, 0x2)) << "closing clears the menu-open bit";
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
