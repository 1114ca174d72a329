/*
 * Checks the deferred room parameters: switches for displays, collision, camera tracks, flags and
 * effects, stored in slots of the checkpoint record. Setting one finds or takes the slot for its
 * type, key and room, then applies it when the slot is new or the value has changed.
 * ApplyRoomObjectParams later replays the stored values for a room whose objects have been made
 * again. The fixture swaps the display apply function for a recorder, while the other types act on
 * the real modules. The last tests cover lists that derive such parameters from flags.
 */
#include "scene/RoomObjectParams.h"

#include "camera/CameraTrackSet.h"
#include "esp/EspBankGroups.h"
#include "esp/RoomEffectSet.h"
#include "fixtures/Ef2Writer.h"
#include "fixtures/SampleEf2.h"
#include "fixtures/ColWriter.h"
#include "fixtures/CutWriter.h"
#include "hit/ColGroupSets.h"
#include "hit/ColMeshManager.h"
#include "hit/cHitScr.h"
#include "hw/memory/HwHeapOs.h"
#include "state/GameProgress.h"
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
// Global because an apply function is a plain function pointer and cannot carry the fixture with
// it.
std::vector<Call> gCalls;
void Record(std::int32_t value, int key, int room) { gCalls.push_back({value, key, room}); }

class RoomObjectParamsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The slots live in the progress record itself, and zeroed bytes count as unused.
        std::memset(gGameProgress.checkpoint.deferredParams, 0, sizeof gGameProgress.checkpoint.deferredParams);
        gCalls.clear();
        // Returns the function that was installed, which TearDown puts back so that later tests do
        // not reach the recorder.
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
    // The second call matches the slot in both key and value, so nothing is applied again.
    EXPECT_EQ(gCalls.size(), 1u);
    SetRoomObjectDisplayParam(0, 5, 0x100);
    ASSERT_EQ(gCalls.size(), 2u);
    EXPECT_EQ(gCalls[1].value, 0);
    // The change to 0 overwrote the value in the same slot.
    EXPECT_EQ(CountUsed(), 1);
    // Stored little-endian at the slot's place in the record.
    const std::uint8_t* p = gGameProgress.checkpoint.deferredParams;
    EXPECT_EQ(p[0], 1);
    EXPECT_EQ(p[2], 5);
    EXPECT_EQ(p[4] | (p[5] << 8), 0x100);
    // This 1 is not the value, which was last set to 0.
    EXPECT_EQ(p[6], 1);
}

TEST_F(RoomObjectParamsTest, CollisionParamsSwitchTheRoomsMeshesAndGroups)
{
    // Declared first so that it outlives the meshes: ColMeshManager is started on this heap and is
    // shut down before the heap leaves scope.
    Hw::cHeapSystem root;
    ASSERT_EQ(root.Create(16 << 20), 1);
    ASSERT_EQ(ColMeshManager::Startup(&root), 1);
    constexpr int kRoom = 0x231, kOther = 0x232;
    const fixtures::Bytes member = fixtures::BuildColContainer({fixtures::BuildColBlock(fixtures::ColFloor(2))});
    cHitScr* mine = ColMeshManager::LoadRoom(member.data(), member.size(), nullptr, 0, kRoom);
    // Built from the same bytes as the first room, and must stay enabled through every row.
    cHitScr* other = ColMeshManager::LoadRoom(member.data(), member.size(), nullptr, 0, kOther);
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(other, nullptr);

    struct Case {
        std::int32_t value;
        int key;
        bool meshOn;
        bool group5On;
        bool group6On;
    };
    // State carries over from row to row, so the order matters. All keys switch the mesh and leave
    // the groups alone; 0x105 and 0x205 both reach group 5. Group 6 goes off in row four and is
    // still off in row five, when group 5 returns.
    const Case cases[] = {
        {0, kAllKeys, false, true, true}, {1, kAllKeys, true, true, true}, {0, 0x105, true, false, true},
        {0, 0x6, true, false, false},     {1, 0x205, true, true, false},
    };
    for (const Case& c : cases) {
        SetRoomCollisionParam(c.value, c.key, kRoom);
        EXPECT_EQ(!mine->TestFlags(cHitScrBase::kDisabled), c.meshOn) << c.value << " " << c.key;
        EXPECT_EQ(ColGroupSets::IsRoomGroupEnabled(kRoom, 5) != 0, c.group5On) << c.value << " " << c.key;
        EXPECT_EQ(ColGroupSets::IsRoomGroupEnabled(kRoom, 6) != 0, c.group6On) << c.value << " " << c.key;
        EXPECT_FALSE(other->TestFlags(cHitScrBase::kDisabled));
        EXPECT_NE(ColGroupSets::IsRoomGroupEnabled(kOther, 5), 0);
    }
    // The stored switches come back when the room's meshes are made again.
    ColMeshManager::RemoveRoom(kRoom);
    // Removing the room ended the old mesh, so the pointer has to be fetched again.
    mine = ColMeshManager::LoadRoom(member.data(), member.size(), nullptr, 0, kRoom);
    ASSERT_NE(mine, nullptr);
    SetRoomCollisionAll(0, kRoom);
    // Turns the mesh on without touching the stored switch. If it is disabled afterwards, only the
    // replay below can have done it.
    ColMeshManager::EnableRoom(kRoom);
    ApplyRoomObjectParams(kRoom);
    EXPECT_TRUE(mine->TestFlags(cHitScrBase::kDisabled));
    // Comes from the fourth row's switch for key 6, still stored after the room was removed.
    EXPECT_EQ(ColGroupSets::IsRoomGroupEnabled(kRoom, 6), 0);
    ColMeshManager::Shutdown();
}

TEST_F(RoomObjectParamsTest, AnyRoomSlotsReplayForEveryRoom)
{
    SetRoomObjectDisplayParam(1, 7, kAnyRoom);
    SetRoomObjectDisplayParam(1, 8, 0x200);
    // Both sets were applied at once; dropping those calls leaves only the replays to count.
    gCalls.clear();
    ApplyRoomObjectParams(0x300);
    ASSERT_EQ(gCalls.size(), 1u);
    EXPECT_EQ(gCalls[0].key, 7);
    ApplyRoomObjectParams(0x200);
    // Room 0x200 replays its own key 8 and the any-room key 7, two calls on top of the one for
    // 0x300.
    EXPECT_EQ(gCalls.size(), 3u);
    // A later set for a particular room finds the any-room slot.
    SetRoomObjectDisplayParam(0, 7, 0x300);
    // Key 7 for room 0x300 takes no third slot; it overwrites the any-room value, which then holds
    // for other rooms as well.
    EXPECT_EQ(CountUsed(), 2);
    EXPECT_EQ(GetSlot(0).value, 0);
}

TEST_F(RoomObjectParamsTest, AllKeysIsStoredAsOneKey)
{
    SetRoomObjectDisplayParam(1, 0xFFFF, 0x100);
    SetRoomObjectDisplayParam(1, -1, 0x100);
    // -1 is stored as 0xFFFF, so the second call finds the same slot with the same value and
    // applies nothing.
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
    // A new key that finds no slot is not applied either, so what is applied never differs from
    // what a replay would restore.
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
    // The parameter says enabled and the track's flag says disabled, so the value 0 sets the bit.
    EXPECT_NE(CameraTrackSet::FindTrack(2, 0x100)->GetFlags() & CameraTrackLayout::kDisabled, 0u);
    SetRoomCameraTrackParam(1, 2, 0x100);
    EXPECT_EQ(CameraTrackSet::FindTrack(2, 0x100)->GetFlags() & CameraTrackLayout::kDisabled, 0u);

    SetRoomFlagParam(1, 12, 0x100);
    EXPECT_EQ(RoomFlagTables::TestBit(RoomFlagTables::kTable1, 0x100, 12), 1);
    SetRoomFlagParam(0, 12, 0x100);
    EXPECT_EQ(RoomFlagTables::TestBit(RoomFlagTables::kTable1, 0x100, 12), 0);
    // Switching off is more than clearing table 1: the bit is set in table 2, its partner.
    EXPECT_EQ(RoomFlagTables::TestBit(RoomFlagTables::kTable2, 0x100, 12), 1);
    // One camera slot and one flag slot, as each second call reused the first one's.
    EXPECT_EQ(CountUsed(), 2);
    // Removes the flag slots together with the table bits they set; the camera slot stays.
    ClearFlagParams();
    EXPECT_EQ(CountUsed(), 1);
    EXPECT_EQ(GetSlot(0).type, kCameraTrack);
    EXPECT_EQ(RoomFlagTables::TestBit(RoomFlagTables::kTable2, 0x100, 12), 0);
}

// Type 4 switches the room's effect group while the room holds an effect
// slot; all keys switch nothing.
TEST_F(RoomObjectParamsTest, EffectParamsSwitchTheGroupsOfARoomWithEffects)
{
    fixtures::Ef2Spec spec;
    spec.textures.push_back({0, fixtures::PlaceholderWtb()});
    const fixtures::Bytes block = fixtures::BuildEf2(spec);
    RoomEffectSet::Init();
    RoomEffectSet::Register(0x100, block.data(), block.size());
    ASSERT_GE(RoomEffectSet::SlotOf(0x100), 0);
    // The group masks are not among the things the fixture resets, so they are cleared before and
    // after.
    EspManager::ResetBankGroups();
    const struct {
        std::int32_t value;
        int key;
        int room;
        // The mask expected for room 0x100 after the row, built up over the rows. Key n is bit n:
        // 3 gives 0x8, adding 5 gives 0x28, and switching 3 off leaves 0x20. The last two rows
        // change nothing in this room.
        std::uint32_t mask100;
    } cases[] = {{1, 3, 0x100, 0x8u}, {1, 5, 0x100, 0x28u}, {0, 3, 0x100, 0x20u}, {1, -1, 0x100, 0x20u},
                 {1, 3, 0x200, 0x20u}};
    for (const auto& c : cases) {
        SetRoomEffectParam(c.value, c.key, c.room);
        EXPECT_EQ(EspManager::BankGroups(0x100).maskA, c.mask100) << c.value << " " << c.key;
    }
    EXPECT_EQ(EspManager::BankGroups(0x200).maskA, 0u) << "a room without effects";
    // Keys 3, 5 and all keys for room 0x100, and key 3 for room 0x200; the third row reused the
    // first one's slot.
    EXPECT_EQ(CountUsed(), 4) << "stored all the same";
    RoomEffectSet::Release(0x100);
    EspManager::ResetBankGroups();
}

TEST_F(RoomObjectParamsTest, FlagBoundListsStoreTheirStates)
{
    // The kEnd entry closes the list and must be present, as Install gets no length. With both
    // flags at kNoFlag the entry's state comes out as 1.
    RoomFlagParamEntry list[] = {
        {kRoomFlag, 0x100, 4, RoomFlagParamEntry::kNoFlag, RoomFlagParamEntry::kNoFlag, 0, 0},
        {RoomFlagParamEntry::kEnd, 0, 0, 0, 0, 0, 0},
    };
    gGameProgress.checkpointValid = 1;
    RoomFlagParamList::Install(list);
    EXPECT_EQ(CountUsed(), 0) << "a valid checkpoint stored them already";
    // The state is worked out even when storing is skipped, so that later updates have something
    // to compare with.
    EXPECT_EQ(list[0].state, 1);
    gGameProgress.checkpointValid = 0;
    RoomFlagParamList::Install(list);
    // Drops the list but not the slot it stored, which the checks below still find.
    RoomFlagParamList::Reset();
    ASSERT_EQ(CountUsed(), 1);
    EXPECT_EQ(GetSlot(0).type, kRoomFlag);
    EXPECT_EQ(GetSlot(0).value, 1);
    EXPECT_EQ(RoomFlagTables::TestBit(RoomFlagTables::kTable1, 0x100, 4), 1);
}

TEST_F(RoomObjectParamsTest, SceneEntryDropsTheLastRoomsListWhenTheRoomHasNone)
{
    RoomFlagParamEntry list[] = {
        {kRoomFlag, 0x100, 4, RoomFlagParamEntry::kNoFlag, RoomFlagParamEntry::kNoFlag, 0, 0},
        {RoomFlagParamEntry::kEnd, 0, 0, 0, 0, 0, 0},
    };
    // No list exists for any of these rooms, so each lookup gives null.
    for (int room : {0x100, 0x1d0, 0xa10, -1})
        EXPECT_EQ(RoomFlagParamList::FindRoomFlagList(room), nullptr) << room;
    RoomFlagParamList::Install(list);
    ASSERT_EQ(RoomFlagParamList::Current(), list);
    // Looks up the list for the room being entered; finding none must also let go of the one
    // installed above.
    RoomFlagParamList::StartRoomFlagList();
    EXPECT_EQ(RoomFlagParamList::Current(), nullptr);
    // Taken after the list is dropped, so the update alone is measured.
    const int used = CountUsed();
    list[0].flagA = 0; // flag 0 is clear: the state would change if the list were still stepped
    RoomFlagParamList::UpdateRoomFlagList();
    EXPECT_EQ(CountUsed(), used);
}

} // namespace
