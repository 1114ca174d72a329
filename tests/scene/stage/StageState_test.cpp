// What the rooms bring along while they are loaded: the area maps and the
// current room they give, the scene flag areas, the camera paths and the
// object markers; each from room packs written by the fixtures.

#include "fixtures/RoomPackWriter.h"
#include "fixtures/motion/MotWriter.h"

#include "hw/app/GameFlags.h"
#include "hw/memory/HwHeapOs.h"
#include "obj/RoomContext.h"
#include "obj/cGameObj.h"
#include "state/GameProgress.h"
#include "ui/ObjectMarkerList.h"
#include "sound/area/RoomVolumeSet.h"
#include "camera/RoomCameraPathTable.h"
#include "scene/SceneFlagStore.h"
#include "scene/SceneManager.h"
#include "scene/StageRoomState.h"
#include "scene/cRoom.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace fixtures;

// An upright cylinder at x, with y from -10 to 10. The tests move along x with y and z at 0, so
// only the distance in x decides: Column(8, 5) holds the points between 3 and 13.
TriggerVolumeSpec Column(float x, float radius)
{
    return TriggerCylinder(D3DXVECTOR3(x, 0, 0), radius, -10.0f, 10.0f);
}

// A loaded room: its pack bytes and the context the hooks would get.
struct cLoadedRoom {
    // The context is built on these bytes, so they are kept next to it and stay in place as long
    // as the room does.
    Bytes pack;
    cRoomContext context;
    cLoadedRoom(int room, const std::vector<DatMember>& members)
    {
        RoomPackSpec spec;
        spec.room = room;
        spec.others = members;
        pack = BuildRoomPack(spec);
        context.roomId = room;
        context.pack = cDatPack(pack.data(), static_cast<std::uint32_t>(pack.size()));
    }
};

class StageStateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        cGameProgress::Clear();
        // An override of -1 means none; it is set by hand after the clear so that no test begins
        // with a room forced on it.
        gGameProgress.checkpoint.roomOverride = -1;
        StageRoomState::Clear();
        StageRoomState::ResetAreaMaps();
        ASSERT_EQ(heap.Create(8u << 20), 1);
        SceneFlagStore::Init(&heap);
        RoomCameraPathTable::Init();
    }
    void TearDown() override
    {
        SceneFlagStore::ReleaseAll();
        RoomCameraPathTable::Clear();
        StageRoomState::ResetAreaMaps();
        SceneManager::SetPlayerObject(nullptr);
        GameFlags::Store(2, 0);
        cGameProgress::Clear();
        // Checked after the releases above, so it does not mind a room a test left loaded; it
        // catches memory that a release fails to give back. A test that starts another user of
        // this heap has to shut it down itself.
        EXPECT_EQ(heap.GetUsedSize(), 0u);
        heap.Destroy();
    }
    Hw::cHeapSystem heap;
};

TEST_F(StageStateTest, TheCurrentRoomStaysWhileItHoldsThePlayerAtTheBestPriorityThere)
{
    // 0x12b wide at the middle, 0x12c at +8 one up, 0x12d at -8 one down.
    const cLoadedRoom room(0x120, {RoomMember(0x120, "rma",
                                              BuildRma({{0x12b, 0, Column(0, 10)},
                                                        {0x12c, kRmaPriorityUp, Column(8, 5)},
                                                        {0x12d, kRmaPriorityDown, Column(-8, 5)},
                                                        {0x12e, kRmaStall, Column(0, 50)}}))});
    StageRoomState::LoadAreaMap(room.context);
    // The stall region is counted and kept like the others, although it never becomes the current
    // room.
    ASSERT_EQ(StageRoomState::Map(0).GetCount(), 4);
    StageRoomState::LoadAreaMap(room.context);
    EXPECT_FALSE(StageRoomState::Map(1).InUse()) << "a room has one map";
    StageRoomState::SetNextRoom(0x12b);

    // The regions span -10 to 10 for 0x12b, 3 to 13 for 0x12c and -13 to -3 for 0x12d. The steps
    // depend on their order, as each begins with the room the last one left: x 100 gives 0x12d
    // only because x -12 came just before. At x 4 both 0x12b and 0x12c hold the point, and 0x12c
    // has the higher priority.
    struct {
        float x;
        int room;
        const char* why;
    } const walk[] = {
        {0, 0x12b, "inside its own region"},
        {8, 0x12c, "a region one up takes over"},
        {4, 0x12c, "both hold the point: the current one wins at the best priority"},
        {0, 0x12b, "only the wide region is left"},
        {-8, 0x12b, "a region one down loses to the current one"},
        {-12, 0x12d, "the region one down alone"},
        {100, 0x12d, "nowhere: the current room stays; stall regions give no room"},
    };
    for (const auto& step : walk) {
        StageRoomState::UpdateCurrentRoomAt(D3DXVECTOR3(step.x, 0, 0));
        EXPECT_EQ(StageRoomState::GetCurrentRoom(), step.room) << "x " << step.x << ": " << step.why;
    }
    // The map is released by the room whose pack brought it, 0x120, not by the room the player is
    // in.
    StageRoomState::ReleaseAreaMap(0x120);
    EXPECT_FALSE(StageRoomState::Map(0).InUse());
}

TEST_F(StageStateTest, AreaMapsKeepTheRegionsThatHoldTogether)
{
    std::vector<RmaRegion> many;
    // Seventy regions are more than a map holds, so the surplus must be left out without harm to
    // those already kept.
    for (int i = 0; i < 70; ++i)
        many.push_back({0x101 + i, 0, Column(static_cast<float>(i), 0.5f)});
    Bytes cut = BuildRma({{0x101, 0, Column(0, 1)}, {0x102, 0, Column(5, 1)}});
    SetLE32(cut, kRmaRecordsAt + kRmaRecordSize + 12, 0xfff0); // region 1's volume past the end
    const Bytes bytes = BuildRma({{0x101, 0, Column(0, 1)}});
    // A count past the member reads the records that fit: the volume
    // bytes after the real record are read as records too, and kept only
    // where they happen to name a whole volume.
    const Bytes counted = BuildRma({{0x101, 0, Column(0, 1)}}, 1000000);
    // The number of whole records that fit between the header and the end of the member. It is the
    // most a reader may keep, whatever count the header gives.
    const int fit = static_cast<int>((counted.size() - kRmaRecordsAt) / kRmaRecordSize);
    // Bounds instead of one exact number, because in the overcounted member some volume bytes may
    // happen to pass for a record. Where both bounds are equal the result is fixed.
    struct {
        const char* what;
        Bytes member;
        int least, most;
    } const cases[] = {
        {"seventy regions", BuildRma(many), RoomVolumeSet::kRegions, RoomVolumeSet::kRegions},
        {"a count past the member", counted, 1, fit},
        {"a volume outside", cut, 1, 1},
        {"a short volume", Bytes(bytes.begin(), bytes.end() - 4), 0, 0},
        {"a header alone", Bytes(bytes.begin(), bytes.begin() + 12), 0, 0},
    };
    for (const auto& c : cases) {
        RoomVolumeSet map;
        const int kept = map.Bind(c.member.data(), c.member.size(), 0x100);
        EXPECT_GE(kept, c.least) << c.what;
        EXPECT_LE(kept, c.most) << c.what;
        EXPECT_EQ(map.GetCount(), kept) << c.what;
        // Region 0 can be asked for even when nothing was kept; it then gives room 0.
        EXPECT_EQ(map.Region(0).room, c.least > 0 ? 0x101 : 0) << c.what;
        // The answer is not looked at. The call makes the map read each volume it kept, so one
        // that reaches outside the member would be touched here.
        for (int i = 0; i < map.GetCount(); ++i)
            map.Region(i).Contains(D3DXVECTOR3(0, 0, 0));
    }
}

TEST_F(StageStateTest, StallRegionsNameRoomsThatAreNotLoadedYet)
{
    const Bytes rma = BuildRma({{0x12c, kRmaStall, Column(0, 5)}, {0x12d, kRmaStall, Column(20, 5)}});
    RoomVolumeSet map;
    ASSERT_EQ(map.Bind(rma.data(), rma.size(), 0x120), 2);
    // Stands for the question whether a room is loaded and says yes to 0x12d alone. Both regions
    // are stall regions, so only the one for 0x12c can hold the player up.
    auto only12d = [](int room) { return room == 0x12d ? 1 : 0; };
    EXPECT_EQ(map.ForeignExclusiveRoom(D3DXVECTOR3(0, 0, 0), only12d), 0x12c);
    EXPECT_EQ(map.ForeignExclusiveRoom(D3DXVECTOR3(20, 0, 0), only12d), -1) << "a loaded room stalls nothing";
    // The point lies inside a stall region, yet there is no priority there: stall regions take no
    // part in choosing the room.
    EXPECT_EQ(map.MaxPriorityAt(D3DXVECTOR3(0, 0, 0)), RoomVolumeSet::kNoPriority);
}

TEST_F(StageStateTest, EntryResolvesTheRoomsFromTheExplicitRoomTheCheckpointOrTheAreaStart)
{
    // With a valid checkpoint its room becomes the area room too, so the second case expects 0x12c
    // twice and not 0x120. An explicit room goes before the checkpoint, as the third case shows
    // with both given.
    struct {
        const char* what;
        int area, next, checkpointRoom;
        bool explicitRoom, checkpoint;
        int wantCurrent, wantArea;
    } const cases[] = {
        {"the area's start room", 0x120, -1, 0x12c, false, false, 0x12b, 0x120},
        {"a valid checkpoint's room", 0x120, -1, 0x12c, false, true, 0x12c, 0x12c},
        {"an explicit area room stands for its first neighbour", 0x120, 0x120, 0x12c, true, true, 0x12b, 0x120},
        {"an unlinked room is its own area", 0xa10, -1, 0, false, false, 0xa10, 0xa10},
    };
    for (const auto& c : cases) {
        cGameProgress::Clear();
        StageRoomState::Clear();
        // A value no table row uses, so it is plain afterwards whether the override was kept or
        // set to -1.
        gGameProgress.checkpoint.roomOverride = 0x555;
        StageRoomState::SetAreaRoom(c.area);
        if (c.explicitRoom)
            StageRoomState::SetNextRoom(c.next);
        // Written after the explicit room, so that one has to win over a different room in the
        // checkpoint: in the third case 0x120 is asked for, 0x12c stands here, and 0x12b comes
        // out.
        gGameProgress.checkpoint.nextRoom = c.checkpointRoom;
        gGameProgress.checkpointValid = c.checkpoint ? 1 : 0;
        EXPECT_EQ(StageRoomState::ResolveRooms(), 1);
        EXPECT_EQ(StageRoomState::GetCurrentRoom(), c.wantCurrent) << c.what;
        EXPECT_EQ(StageRoomState::GetAreaRoom(), c.wantArea) << c.what;
        EXPECT_EQ(gGameProgress.checkpoint.nextRoom, c.wantCurrent) << c.what;
        EXPECT_EQ(gGameProgress.checkpoint.areaRoom, c.wantArea) << c.what;
        // The condition groups as (checkpoint and no explicit room), so of the four cases only the
        // second keeps 0x555.
        EXPECT_EQ(gGameProgress.checkpoint.roomOverride, c.checkpoint && !c.explicitRoom ? 0x555 : -1)
            << c.what << ": the override stays only for a checkpoint";
    }
}

TEST_F(StageStateTest, SceneFlagAreasReportInsideEnteredAndLeft)
{
    // Each entry gives the flag, its key, the area's own flags and the volume. Flags 6 and 7 share
    // key 2, but 6 starts disabled, so a key can be tested with one area on and one off.
    Bytes sca = BuildSca({{5, 1, 0, Column(0, 2)},
                          {6, 2, SceneFlagStore::kDisabled, Column(0, 2)},
                          {7, 2, SceneFlagStore::kOneShot, Column(0, 2)},
                          {8, 3, 0, Column(0, 2)}});
    // Changes the volume offset in the fourth record. The value is so near the top of a signed
    // 32-bit number that adding 16 already overflows it, so a check that adds before it compares
    // could be fooled.
    SetLE32(sca, kScaRecordsAt + 3 * kScaRecordSize + 8, 0x7ffffff0); // flag 8's volume is nowhere
    const cLoadedRoom room(0x120, {RoomMember(0x120, "sca", sca)});
    SceneFlagStore::LoadRoom(room.context);
    int count = 0;
    ASSERT_NE(SceneFlagStore::RoomAreas(0x120, &count), nullptr);
    EXPECT_EQ(count, 3) << "the area without a volume is left out";

    using namespace SceneFlagStore;
    // Entered and left compare one update with the one before, so each shows for a single step: x
    // 1 is still inside the radius of 2 and keeps only the inside bit, and the second step at 9
    // has lost the left bit.
    struct {
        float x;
        int flag5, flag6, flag7;
    } const walk[] = {
        {9, 0, 0, 0},
        {0, kInside | kEntered, 0, kInside | kEntered},
        {1, kInside, 0, kInside},
        {9, kLeft, 0, kLeft},
        {9, 0, 0, 0},
    };
    for (const auto& step : walk) {
        UpdateAt(D3DXVECTOR3(step.x, 0, 0));
        EXPECT_EQ(SceneFlagStore::Test(5, 0xff, 0x120), step.flag5) << step.x;
        EXPECT_EQ(SceneFlagStore::Test(6, 0xff, 0x120), step.flag6) << "disabled, at " << step.x;
        EXPECT_EQ(SceneFlagStore::Test(7, 0xff, 0x120), step.flag7) << "a one-shot area latches no flag, at " << step.x;
    }
    // The last update was at x 9, outside every area. The calls that take a point test it directly
    // and do not use what the updates stored.
    EXPECT_EQ(TestKeyAt(D3DXVECTOR3(0, 0, 0), 2, 0x120), 1) << "flag 7 shares key 2";
    EnableKey(2, 0x120);
    EXPECT_EQ(TestAt(D3DXVECTOR3(0, 0, 0), 6, 0x120), 1);
    // Key 1 belongs to flag 5 alone, so the next update must leave that flag without its inside
    // bit.
    DisableKey(1, 0x120);
    UpdateAt(D3DXVECTOR3(0, 0, 0));
    EXPECT_EQ(SceneFlagStore::Test(5, kInside, 0x120), 0);
    // The update before was at 9 and this one at 0, so the areas of key 2 have just been entered,
    // flag 6 now among them.
    EXPECT_EQ(TestKey(2, kEntered, 0x120), 1);
    EXPECT_EQ(SceneFlagStore::Test(5, kInside, 0x999), 0) << "no such room";

    // The current area room stands for -1.
    GameFlags::SetBits(2, 0x1000);
    gGameProgress.checkpoint.areaRoom = 0x120;
    EXPECT_EQ(SceneFlagStore::Test(6, kInside, -1), kInside);

    ReleaseRoom(0x120);
    EXPECT_EQ(RoomAreas(0x120, &count), nullptr);
    // The count is written even when the room has no areas, so a caller may loop over it without
    // looking at the pointer first.
    EXPECT_EQ(count, 0);
}

TEST_F(StageStateTest, AnAreaFollowsItsObjectUntilTheObjectIsRetired)
{
    const cLoadedRoom room(0x120, {RoomMember(0x120, "sca", BuildSca({{5, 1, 0, Column(0, 2)}}))});
    SceneFlagStore::LoadRoom(room.context);
    cGameObj mover;
    SceneFlagStore::AttachObject(5, &mover, -1, 0x120);
    int count = 0;
    // The pointer is kept across the update below, so the flags read later are those of the same
    // area.
    const cSceneFlagArea* area = SceneFlagStore::RoomAreas(0x120, &count);
    ASSERT_EQ(count, 1);
    EXPECT_NE(area->flags & SceneFlagStore::kAttached, 0u);
    mover.Retire();
    // Retiring the object does not tell the area; the link is dropped when the next update finds
    // the object retired. The area goes on testing points after that.
    SceneFlagStore::UpdateAt(D3DXVECTOR3(0, 0, 0));
    EXPECT_EQ(area->flags & SceneFlagStore::kAttached, 0u) << "a retired object is carried no more";
    EXPECT_EQ(SceneFlagStore::Test(5, SceneFlagStore::kInside, 0x120), SceneFlagStore::kInside);
}

// A room script of no behaviour of its own: only the library's flag tests.
struct cFlagRoom : cRoom {
    void Start() override {}
    void Update() override {}
    void Release() override {}
};

TEST_F(StageStateTest, ARoomScriptTestsTheFlagAreasOfItsOwnRoomOnly)
{
    using namespace SceneFlagStore;
    // Room 0x120: flags 5 and 6 in group 1 at x 0 and 10, flag 7 alone in
    // group 2 at x 20. Room 0x130 has flag 5 and group 1 too, at x 40.
    const cLoadedRoom own(0x120, {RoomMember(0x120, "sca",
                                             BuildSca({{5, 1, 0, Column(0, 2)},
                                                       {6, 1, 0, Column(10, 2)},
                                                       {7, 2, 0, Column(20, 2)}}))});
    // Repeats flag 5 and group 1 in another place, so a lookup that forgets the room id would give
    // an answer at x 40.
    const cLoadedRoom other(0x130, {RoomMember(0x130, "sca", BuildSca({{5, 1, 0, Column(40, 2)}}))});
    SceneFlagStore::LoadRoom(own.context);
    SceneFlagStore::LoadRoom(other.context);
    cFlagRoom room;
    // The room's flag tests look only at the areas loaded under this id.
    room.roomId = 0x120;
    cGameObj object;

    // A group answers for any of its areas. At the first x 10 flag 5 has been left and flag 6
    // entered, so group 1 counts as entered though the point never left the group for an update.
    // One update later nothing is new and only the inside answers remain.
    struct {
        float x;
        int flag5, flag6;    // TestSceneFlag with every bit
        int group1Entered;   // TestSceneFlagKey(1, entered)
        int inGroup1, inArea5, inArea7;
    } const walk[] = {
        {0, kInside | kEntered, 0, 1, 1, 1, 0},
        {10, kLeft, kInside | kEntered, 1, 1, 0, 0},
        {10, 0, kInside, 0, 1, 0, 0},
        {20, 0, kLeft, 0, 0, 0, 1},
        {40, 0, 0, 0, 0, 0, 0}, // the other room's flag 5 and group 1
    };
    for (const auto& step : walk) {
        const D3DXVECTOR4 at(step.x, 0, 0, 1);
        // The update feeds the tests of stored flags, while the object's position below feeds the
        // tests that ask where it is now. Both have to move for the columns of a step to agree.
        UpdateAt(D3DXVECTOR3(step.x, 0, 0));
        object.Position() = at;
        EXPECT_EQ(room.TestSceneFlag(5, 0xff), step.flag5) << step.x;
        EXPECT_EQ(room.TestSceneFlag(5, kLeft), step.flag5 & kLeft) << "the mask picks the bits, at " << step.x;
        EXPECT_EQ(room.TestSceneFlag(6, 0xff), step.flag6) << step.x;
        // The group test answers 0 or 1, whereas the test of a single flag gives back the bits the
        // mask let through.
        EXPECT_EQ(room.TestSceneFlagKey(1, kEntered), step.group1Entered) << step.x;
        EXPECT_EQ(room.IsPointInFlagGroup(at, 1), step.inGroup1) << step.x;
        EXPECT_EQ(room.IsObjectInFlagGroup(&object, 1), step.inGroup1) << step.x;
        EXPECT_EQ(room.IsPointInFlagArea(at, 5), step.inArea5) << step.x;
        EXPECT_EQ(room.IsObjectInFlagArea(&object, 5), step.inArea5) << step.x;
        EXPECT_EQ(room.IsObjectInFlagArea(&object, 7), step.inArea7) << step.x;
    }
    EXPECT_EQ(SceneFlagStore::Test(5, kInside, 0x130), kInside) << "the other room saw the walk too";
    EXPECT_EQ(room.TestSceneFlag(99, 0xff), 0) << "no such flag";
    EXPECT_EQ(room.TestSceneFlagKey(9, 0xff), 0) << "no such group";
    // No object counts as an object outside, so a script may ask before its object exists.
    EXPECT_EQ(room.IsObjectInFlagGroup(nullptr, 1), 0);
    EXPECT_EQ(room.IsObjectInFlagArea(nullptr, 5), 0);

    // A room without areas answers 0 wherever the point is.
    room.roomId = 0x140;
    // The point lies inside group 1 of room 0x130, which is still loaded, so the 0 shows that no
    // other room answers for 0x140.
    EXPECT_EQ(room.IsPointInFlagGroup(D3DXVECTOR4(40, 0, 0, 1), 1), 0);
    EXPECT_EQ(room.TestSceneFlag(5, 0xff), 0);
}

TEST_F(StageStateTest, SceneFlagMembersThatDoNotHoldTogetherKeepWhatFits)
{
    const Bytes one = BuildSca({{5, 1, 0, Column(0, 2)}});
    const Bytes counted = BuildSca({{5, 1, 0, Column(0, 2)}}, 60000);
    // As many whole records as the member's bytes hold after the header; the count of 60000 must
    // not lead the reader past them.
    const int fit = static_cast<int>((counted.size() - kScaRecordsAt) / kScaRecordSize);
    const struct {
        const char* what;
        Bytes member;
        int least, most;
    } cases[] = {
        {"a count past the member: what fits is read, whole volumes kept", counted, 1, fit},
        {"a header alone", Bytes(one.begin(), one.begin() + kScaRecordsAt), 0, 0},
        {"shorter than a header", Bytes(one.begin(), one.begin() + 6), 0, 0},
        {"no areas", BuildSca({}), 0, 0},
    };
    for (const auto& c : cases) {
        const cLoadedRoom room(0x130, {RoomMember(0x130, "sca", c.member)});
        SceneFlagStore::LoadRoom(room.context);
        // Starts at -1, which fails the lower bound if the count is never written.
        int count = -1;
        SceneFlagStore::RoomAreas(0x130, &count);
        EXPECT_GE(count, c.least) << c.what;
        EXPECT_LE(count, c.most) << c.what;
        SceneFlagStore::UpdateAt(D3DXVECTOR3(0, 0, 0));
        // All cases use the same room id, so each has to release its areas before the next one
        // loads.
        SceneFlagStore::ReleaseRoom(0x130);
    }
}

TEST_F(StageStateTest, CameraPathsAreTheRoomsMotionsByIndex)
{
    MotSpec line;
    line.frameCount = 4;
    // Bone 1 moves along x by 10 a frame with y 0 and z 5, so frame 2 gives (20, 0, 5). Four
    // frames run from 0 to 3, which puts the end point at (30, 0, 5).
    line.curves = {MotFloatCurve(1, 0, {0, 10, 20, 30}), MotConstCurve(1, 1, 0), MotConstCurve(1, 2, 5)};
    MotSpec root;
    root.frameCount = 2;
    // Has curves for the root alone, bone -1. Its y goes from 3 to 4, so frame 1 gives (0, 4, 0).
    root.curves = {MotConstCurve(-1, 0, 0), MotFloatCurve(-1, 1, {3, 4}), MotConstCurve(-1, 2, 0)};
    const Bytes broken = {1, 2, 3};
    // The broken member sits in the middle on purpose: the good ones are found at 0 and 2, by
    // their place in the pack and not by how many were accepted.
    const cLoadedRoom room(0x120, {RoomMember(0x120, "mot", WriteMot(line)), RoomMember(0x120, "mot", broken),
                                   RoomMember(0x120, "mot", WriteMot(root))});
    RoomCameraPathTable::LoadRoom(room.context);
    EXPECT_EQ(RoomCameraPathTable::CountUsed(), 2);
    EXPECT_EQ(RoomCameraPathTable::Find(0x120, 1), nullptr) << "a refused motion keeps the others' indices";
    const RoomCameraPath* a = RoomCameraPathTable::Find(0x120, 0);
    const RoomCameraPath* b = RoomCameraPathTable::Find(0x120, 2);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->GetFrameCount(), 4.0f);
    D3DXVECTOR3 p;
    a->GetPoint(&p, 2.0f);
    EXPECT_EQ(p, D3DXVECTOR3(20, 0, 5));
    a->GetEndPoint(&p);
    EXPECT_EQ(p, D3DXVECTOR3(30, 0, 5));
    b->GetPoint(&p, 1.0f);
    EXPECT_EQ(p, D3DXVECTOR3(0, 4, 0)) << "without bone 1, the root";
    // A path bound to no motion still writes its result; the vector held (0, 4, 0) from the check
    // before and must come back as zeros.
    RoomCameraPath none;
    none.GetPoint(&p, 1.0f);
    EXPECT_EQ(p, D3DXVECTOR3(0, 0, 0));

    const cLoadedRoom noPaths(RoomCameraPathTable::kNoPathRoom,
                              {RoomMember(RoomCameraPathTable::kNoPathRoom, "mot", WriteMot(line))});
    RoomCameraPathTable::LoadRoom(noPaths.context);
    EXPECT_EQ(RoomCameraPathTable::CountUsed(), 2);

    // Two of the 64 entries belong to 0x120 already, so 62 of these seventy motions find a place
    // and the last eight are left out.
    std::vector<DatMember> seventy(70, RoomMember(0x130, "mot", WriteMot(root)));
    const cLoadedRoom full(0x130, seventy);
    RoomCameraPathTable::LoadRoom(full.context);
    EXPECT_EQ(RoomCameraPathTable::CountUsed(), RoomCameraPathTable::kEntries) << "the table holds 64";
    RoomCameraPathTable::ReleaseRoom(0x120);
    EXPECT_EQ(RoomCameraPathTable::Find(0x120, 0), nullptr);
    // Releasing 0x120 frees its two entries and leaves the 62 of 0x130 alone.
    EXPECT_EQ(RoomCameraPathTable::CountUsed(), RoomCameraPathTable::kEntries - 2);
}

TEST_F(StageStateTest, ObjectMarkersOpenOnlyInAMarkedChapterAndAtMostEight)
{
    ASSERT_EQ(ObjectMarkerList::Init(&heap), 1);
    cObj objects[9];
    const D3DXVECTOR4 offset(0, 1, 0, 1);
    EXPECT_EQ(ObjectMarkerList::Add(&objects[0], offset, 10), 0) << "the chapter is not marked";
    gGameProgress.optionsE = 0x40000000u | 0x80000000u;
    // The first marker lasts two frames and the others 100, so within the few updates below only
    // the first can run out by itself.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(ObjectMarkerList::Add(&objects[i], offset, i == 0 ? 2 : 100), 1) << i;
    EXPECT_EQ(ObjectMarkerList::Add(&objects[8], offset, 100), 0) << "the ninth is refused";
    EXPECT_EQ(ObjectMarkerList::Count(), 8);

    objects[1].Retire();
    ObjectMarkerList::CloseForObject(&objects[2]);
    // Of eight markers, the first update removes that of objects[1], the second that of objects[2]
    // and the third the two-frame one of objects[0]. The five of objects[3] to objects[7] stay.
    struct {
        int count;
        const char* why;
    } const frames[] = {
        {7, "the retired object's marker goes; the closing one finishes"},
        {6, "the closed one goes; the two-frame one has shown its frames"},
        {5, "the two-frame one goes"},
        {5, "the rest run on"},
    };
    for (const auto& f : frames) {
        ObjectMarkerList::Update();
        EXPECT_EQ(ObjectMarkerList::Count(), f.count) << f.why;
    }
    EXPECT_EQ(ObjectMarkerList::CountForObject(&objects[3]), 1);
    // The same object was refused as the ninth, so this shows the limit is on markers open now and
    // not on how many were ever added.
    EXPECT_EQ(ObjectMarkerList::Add(&objects[8], offset, 100), 1) << "a freed block opens the next";
    ObjectMarkerList::ClearAll();
    EXPECT_EQ(ObjectMarkerList::Count(), 0);
    // The fixture knows nothing of this list, so the test shuts it down itself; otherwise its
    // memory would still count as used in TearDown.
    ObjectMarkerList::Shutdown();
}

} // namespace
