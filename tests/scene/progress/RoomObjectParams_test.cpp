#include "scene/RoomObjectParams.h"

#include "camera/CameraTrackSet.h"
#include "fixtures/CutWriter.h"
#include "scene/GameProgress.h"
#include "scene/RoomFlagParamUpdate.h"
#include "scene/RoomFlagTables.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using namespace RoomObjectParams;

struct Call {
    std::int32_t value;
    int key;
    int room;
};
std::vector<Call> gCalls;
void Record(std::int32_t value, int key, int room) { gCalls.push_back({value, key, room}); }

class RoomObjectParamsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::memset(gGameProgress.checkpoint.deferredParams, 0, sizeof gGameProgress.checkpoint.deferredParams);
        gCalls.clear();
        saved_ = SetApplyFunction(kObjectDisplay, Record);
        RoomFlagTables::ClearAllTables();
    }
    void TearDown() override
    {
        SetApplyFunction(kObjectDisplay, saved_);
        std::memset(gGameProgress.checkpoint.deferredParams, 0, sizeof gGameProgress.checkpoint.deferredParams);
        RoomFlagTables::ClearAllTables();
        CameraTrackSet::Init();
    }
    ApplyFn saved_ = nullptr;
};

TEST_F(RoomObjectParamsTest, SameValueAppliesOnceAChangeAgain)
{
    SetRoomObjectDisplayParam(1, 5, 0x100);
    SetRoomObjectDisplayParam(1, 5, 0x100);
    EXPECT_EQ(gCalls.size(), 1u);
    SetRoomObjectDisplayParam(0, 5, 0x100);
    ASSERT_EQ(gCalls.size(), 2u);
    EXPECT_EQ(gCalls[1].value, 0);
    EXPECT_EQ(CountUsed(), 1);
    // Stored little-endian at the slot's place in the record.
    const std::uint8_t* p = gGameProgress.checkpoint.deferredParams;
    EXPECT_EQ(p[0], 1);
    EXPECT_EQ(p[2], 5);
    EXPECT_EQ(p[4] | (p[5] << 8), 0x100);
    EXPECT_EQ(p[6], 1);
}

TEST_F(RoomObjectParamsTest, AnyRoomSlotsReplayForEveryRoom)
{
    SetRoomObjectDisplayParam(1, 7, kAnyRoom);
    SetRoomObjectDisplayParam(1, 8, 0x200);
    gCalls.clear();
    ApplyRoomObjectParams(0x300);
    ASSERT_EQ(gCalls.size(), 1u);
    EXPECT_EQ(gCalls[0].key, 7);
    ApplyRoomObjectParams(0x200);
    EXPECT_EQ(gCalls.size(), 3u);
    // A later set for a particular room finds the any-room slot.
    SetRoomObjectDisplayParam(0, 7, 0x300);
    EXPECT_EQ(CountUsed(), 2);
    EXPECT_EQ(GetSlot(0).value, 0);
}

TEST_F(RoomObjectParamsTest, AllKeysIsStoredAsOneKey)
{
    SetRoomObjectDisplayParam(1, 0xFFFF, 0x100);
    SetRoomObjectDisplayParam(1, -1, 0x100);
    EXPECT_EQ(CountUsed(), 1);
    ASSERT_EQ(gCalls.size(), 1u);
    EXPECT_EQ(gCalls[0].key, 0xFFFF);
}

TEST_F(RoomObjectParamsTest, FullTableStoresAndAppliesNothingNew)
{
    for (int i = 0; i < kSlots; ++i)
        SetRoomObjectDisplayParam(1, i, 0x100);
    EXPECT_EQ(CountUsed(), kSlots);
    gCalls.clear();
    SetRoomObjectDisplayParam(1, 999, 0x100);
    EXPECT_TRUE(gCalls.empty());
    // An existing combination still changes.
    SetRoomObjectDisplayParam(0, 3, 0x100);
    EXPECT_EQ(gCalls.size(), 1u);
}

TEST_F(RoomObjectParamsTest, TracksAndFlagBitsAreReached)
{
    std::vector<fixtures::CutRecordSpec> records = fixtures::SampleCutRecords();
    fixtures::Bytes cut = fixtures::BuildCut(records);
    CameraTrackSet::Init();
    CameraTrackSet::LoadRoomTracks(0x100, cut.data(), cut.size());
    SetRoomCameraTrackParam(0, 2, 0x100);
    EXPECT_NE(CameraTrackSet::FindTrack(2, 0x100)->GetFlags() & CameraTrackLayout::kDisabled, 0u);
    SetRoomCameraTrackParam(1, 2, 0x100);
    EXPECT_EQ(CameraTrackSet::FindTrack(2, 0x100)->GetFlags() & CameraTrackLayout::kDisabled, 0u);

    SetRoomFlagParam(1, 12, 0x100);
    EXPECT_EQ(RoomFlagTables::TestBit(RoomFlagTables::kTable1, 0x100, 12), 1);
    SetRoomFlagParam(0, 12, 0x100);
    EXPECT_EQ(RoomFlagTables::TestBit(RoomFlagTables::kTable1, 0x100, 12), 0);
    EXPECT_EQ(RoomFlagTables::TestBit(RoomFlagTables::kTable2, 0x100, 12), 1);
    EXPECT_EQ(CountUsed(), 2);
    ClearFlagParams();
    EXPECT_EQ(CountUsed(), 1);
    EXPECT_EQ(GetSlot(0).type, kCameraTrack);
    EXPECT_EQ(RoomFlagTables::TestBit(RoomFlagTables::kTable2, 0x100, 12), 0);
}

TEST_F(RoomObjectParamsTest, FlagBoundListsStoreTheirStates)
{
    RoomFlagParamEntry list[] = {
        {kRoomFlag, 0x100, 4, RoomFlagParamEntry::kNoFlag, RoomFlagParamEntry::kNoFlag, 0, 0},
        {RoomFlagParamEntry::kEnd, 0, 0, 0, 0, 0, 0},
    };
    gGameProgress.checkpointValid = 1;
    RoomFlagParamList::Install(list);
    EXPECT_EQ(CountUsed(), 0) << "a valid checkpoint stored them already";
    EXPECT_EQ(list[0].state, 1);
    gGameProgress.checkpointValid = 0;
    RoomFlagParamList::Install(list);
    RoomFlagParamList::Reset();
    ASSERT_EQ(CountUsed(), 1);
    EXPECT_EQ(GetSlot(0).type, kRoomFlag);
    EXPECT_EQ(GetSlot(0).value, 1);
    EXPECT_EQ(RoomFlagTables::TestBit(RoomFlagTables::kTable1, 0x100, 4), 1);
}

} // namespace
