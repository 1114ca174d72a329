// The rooms' restart points: the member's reader over fixtures and broken
// copies of them, the rooms' slots, and the checkpoint they write.

#include "scene/RestartPoints.h"

#include "fixtures/RestartPointWriter.h"
#include "hw/debug/HwDebug.h"
#include "save/CheckpointRequests.h"
#include "scene/Checkpoint.h"
#include "scene/CheckpointPoint.h"
#include "state/GameProgress.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace fixtures;

constexpr int kRoom = 0x310;

// Takes the bytes by value and patches that copy, so the caller's good member stays intact and
// each broken one differs in a single field.
Bytes With32(Bytes bytes, std::size_t at, std::uint32_t value)
{
    SetLE32(bytes, at, value);
    return bytes;
}

struct RestartPointsTest : ::testing::Test {
    void SetUp() override
    {
        cGameProgress::Clear();
        // The room slots are shared by the whole process, so they are emptied before and after
        // each test.
        RestartPoints::Reset();
    }
    void TearDown() override { RestartPoints::Reset(); }
    // Attaches the specs under kRoom. The built bytes are kept in members so that they outlive
    // this call, since RestartPoints is given only a pointer and a size.
    Bytes Attach(const std::vector<RestartPointSpec>& specs)
    {
        members.push_back(BuildRestartPoints(specs));
        EXPECT_EQ(RestartPoints::Attach(kRoom, members.back().data(), members.back().size()), 1);
        return members.back();
    }
    std::vector<Bytes> members;
};

TEST_F(RestartPointsTest, TheReaderFindsAPointByNumberAndRoomAndKeepsItsFields)
{
    // Number 4 occurs twice, in different rooms, so a reader that matched the number alone would
    // return the first point for both.
    const Bytes member = BuildRestartPoints({{4, kRoom, {1, 2, 3}, {0.1f, 0.2f, 0.3f}, 0x50001, 7, 12},
                                             {4, kRoom + 1, {9, 9, 9}},
                                             {5, kRoom}});
    cRestartPointSet set;
    ASSERT_EQ(set.Bind(member.data(), member.size()), 1);
    EXPECT_EQ(set.Count(), 3);
    cRestartPoint p;
    ASSERT_EQ(set.Find(4, kRoom, &p), 1);
    EXPECT_EQ(p.position, D3DXVECTOR3(1, 2, 3));
    EXPECT_FLOAT_EQ(p.rotation.z, 0.3f);
    EXPECT_EQ(p.objectId, 0x50001u);
    EXPECT_EQ(p.entry, 7);
    EXPECT_EQ(p.bone, 12);
    ASSERT_EQ(set.Find(4, kRoom + 1, &p), 1);
    EXPECT_EQ(p.position.x, 9.0f) << "the room tells points of one number apart";
    EXPECT_EQ(set.Find(6, kRoom, &p), 0);
    // Three records take indexes 0 to 2, so 3 is the first one refused.
    EXPECT_EQ(set.At(3, &p), 0);
    EXPECT_EQ(set.At(-1, &p), 0);
}

TEST_F(RestartPointsTest, BrokenMembersAreRefusedWithAMessage)
{
    const Bytes good = BuildRestartPoints({{1, kRoom}, {2, kRoom}});
    struct Case {
        const char* name;
        Bytes bytes;
    };
    // Starts from a good member with two records. A count of 3 asks for one record too many, while
    // 0xFFFFFFFF times the record size does not fit in 32 bits, so a length check must not rely on
    // a wrapped product.
    std::vector<Case> cases = {
        {"empty", {}},
        {"shorter than its header", Bytes(good.begin(), good.begin() + 15)},
        {"one record cut short", Bytes(good.begin(), good.end() - 1)},
        {"a count past the end", With32(good, kRspCountAt, 3)},
        {"a count that wraps", With32(good, kRspCountAt, 0xFFFFFFFFu)},
        {"another record size", With32(good, kRspRecordSizeAt, 40)},
        {"another version", With32(good, kRspVersionAt, 2)},
        {"another tag", With32(good, 0, 0x00707373)},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so a message from an earlier case cannot satisfy the check.
        // It is read before Attach runs, so the message has to come from the set's own calls.
        Hw::cDebugCapture capture;
        cRestartPointSet set;
        // The empty case gives Bind a null pointer with size 0.
        EXPECT_EQ(set.Bind(c.bytes.empty() ? nullptr : c.bytes.data(), c.bytes.size()), 0) << c.name;
        EXPECT_EQ(set.Count(), 0) << c.name;
        cRestartPoint p;
        EXPECT_EQ(set.Find(1, kRoom, &p), 0) << c.name;
        EXPECT_TRUE(capture.Contains("[RestartPoints]")) << c.name;
        EXPECT_EQ(RestartPoints::Attach(kRoom, c.bytes.data(), c.bytes.size()), 0) << c.name;
    }
    cRestartPointSet set;
    EXPECT_EQ(set.Bind(good.data(), good.size() + 3), 1) << "bytes after the records do no harm";
}

TEST_F(RestartPointsTest, FourRoomsHoldTheirPointsUntilTheyAreReleased)
{
    // All five members are built before the first is attached, so the vector no longer grows while
    // the slots are in use.
    std::vector<Bytes> rooms;
    for (int i = 0; i < 5; ++i)
        rooms.push_back(BuildRestartPoints({{1, 0x300 + i}}));
    // There are four slots: rooms 0x300 to 0x303 get them and 0x304 is refused.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(RestartPoints::Attach(0x300 + i, rooms[i].data(), rooms[i].size()), i < 4 ? 1 : 0) << i;
    cRestartPoint p;
    EXPECT_EQ(RestartPoints::Find(1, 0x302, &p), 1);
    // Frees the slot as well as hiding the points, which lets the refused room 0x304 in below.
    RestartPoints::Detach(0x302);
    EXPECT_EQ(RestartPoints::Find(1, 0x302, &p), 0);
    EXPECT_EQ(RestartPoints::Attach(0x304, rooms[4].data(), rooms[4].size()), 1) << "its slot is free again";
}

TEST_F(RestartPointsTest, SavingWritesThePointAndTheContinueSnapshotSelectingOnlyThePoint)
{
    // Point 8 stands by itself; point 9 is tied to entry 3 and bone 2 of object 0x20000.
    Attach({{8, kRoom, {4, 5, 6}, {0, 0.75f, 0}}, {9, kRoom, {1, 0, 0}, {0, 0, 0}, 0x20000, 3, 2}});
    SetProgressFlag(100);
    // Flag 100 is set before this save, so the snapshot taken here contains it.
    EXPECT_EQ(RoomSaveCheckpoint(8, kRoom), 1);
    cCheckpointPoint c = cCheckpointPoint::Load();
    EXPECT_EQ(c.position, D3DXVECTOR4(4, 5, 6, 1));
    EXPECT_NEAR(c.direction.y, 0.75f, 1e-5f);
    // For a yaw of 0.75 this element is about -0.68, so the sign also fixes the direction of the
    // turn.
    EXPECT_NEAR(c.rotation._13, -std::sin(0.75f), 1e-5f) << "the matrix of the yaw";
    EXPECT_EQ(c.attachId, 0);
    // The snapshot holds the flag; a continue brings it back.
    ClearProgressFlag(100);
    RequestContinueRestore();
    ProcessCheckpointRequest();
    EXPECT_EQ(IsProgressFlagSet(100), 1);

    // An object's point while the object is not there: its own values, the
    // object's ids kept. Selecting takes no snapshot.
    SetProgressFlag(101);
    // Flag 101 was set after the snapshot, so it exists only in the running record. Had this call
    // taken a snapshot, the restore at the end would bring the flag back.
    EXPECT_EQ(RoomSelectCheckpoint(9, kRoom), 1);
    c = cCheckpointPoint::Load();
    EXPECT_EQ(c.position, D3DXVECTOR4(1, 0, 0, 1));
    EXPECT_EQ(c.attachId, 0x20000);
    EXPECT_EQ(c.attachEntry, 3);
    EXPECT_EQ(c.attachBone, 2);
    // Row four of the matrix holds the translation, so this is the point's x.
    EXPECT_FLOAT_EQ(c.local._41, 1.0f);

    D3DXVECTOR4 position, angles;
    D3DXMATRIX matrix;
    // Reads point 8 although 9 is the one selected: the lookup goes by number and room, not by the
    // current checkpoint.
    EXPECT_EQ(RoomGetCheckpoint(&position, &angles, &matrix, 8, kRoom), 1);
    EXPECT_EQ(position, D3DXVECTOR4(4, 5, 6, 1));
    Hw::cDebugCapture capture;
    EXPECT_EQ(RoomSaveCheckpoint(10, kRoom), 0);
    // Point 8 exists, but only in kRoom; the room has to match too.
    EXPECT_EQ(RoomSaveCheckpoint(8, kRoom + 1), 0);
    EXPECT_TRUE(capture.Contains("no restart point 10")) << capture.Text();
    // Goes back to the snapshot made when point 8 was saved, before flag 101 was set.
    RequestContinueRestore();
    ProcessCheckpointRequest();
    EXPECT_EQ(IsProgressFlagSet(101), 0) << "neither the selection nor the refused saves took a snapshot";
}

} // namespace
