/*
 * Checks the room lookups: the common room and up to three divided rooms wanted for a room id, the
 * rooms a stage starts with, file names, labels, start permission and id remaps. The answers
 * depend on two pieces of shared state, the progress flags and the tables in place, so the fixture
 * resets both around its tests. The first two tests read the built-in tables, and the last puts
 * small ones of its own in place and then returns to the built-in rows.
 */
#include "state/GameProgress.h"
#include "scene/RoomTables.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

// In the expected rooms, -1 marks an entry that is not used, while a dummy room is a real entry
// that takes a place.
struct cWantedCase {
    const char* what;
    int room;
    int flag; // progress flag set first, or -1
    int common;
    std::array<int, 3> divided;
};

class RoomTablesTest : public ::testing::Test {
protected:
    void SetUp() override { cGameProgress::Clear(); }
    void TearDown() override
    {
        RoomTables::Set(nullptr);
        cGameProgress::Clear();
    }
};

TEST_F(RoomTablesTest, WantedRoomsFollowTheLastCountingRow)
{
    const cWantedCase cases[] = {
        {"an area room stands for its first neighbour", 0x120, -1, 0x120, {0x12b, 0x12c, kDummyRoom1}},
        {"a later row counts once its flag is set", 0x12b, 0x1b3, 0x120, {0x12b, 0x123, 0x122}},
        {"without the flag the plain row", 0x12b, -1, 0x120, {0x12b, 0x12c, kDummyRoom1}},
        {"a room without a row is a room of its own", 0xa10, -1, -1, {0xa10, -1, -1}},
        {"an unlinked neighbour is loaded all the same", 0x101, -1, 0x100, {0x101, 0x102, 0x103}},
        {"no neighbours", 0x12d, -1, 0x120, {0x12d, -1, -1}},
        {"two dummies", 0x151, -1, 0x150, {0x151, kDummyRoom1, kDummyRoom2}},
    };
    for (const cWantedCase& c : cases) {
        cGameProgress::Clear();
        if (c.flag >= 0)
            SetProgressFlag(c.flag);
        int common = 0;
        // No case expects 0, so an entry the call leaves unwritten shows up as a mismatch.
        int divided[3] = {0, 0, 0};
        GetWantedRooms(&common, divided, c.room);
        EXPECT_EQ(common, c.common) << c.what;
        // The values go into a std::array because raw arrays would compare by address; the extra
        // parentheses keep the commas inside the braces from splitting the macro's arguments.
        EXPECT_EQ((std::array<int, 3>{divided[0], divided[1], divided[2]}), c.divided) << c.what;
    }
}

TEST_F(RoomTablesTest, StartRoomsFileNamesAndTheStartTable)
{
    int common = 0, divided[3] = {0, 0, 0};
    GetStartRooms(&common, divided, 0x120);
    EXPECT_EQ(common, 0x120) << "a linked stage starts with its area room alone";
    EXPECT_EQ(divided[0], -1);
    GetStartRooms(&common, divided, 0xa10);
    EXPECT_EQ(common, -1);
    EXPECT_EQ(divided[0], 0xa10);
    EXPECT_EQ(ResolveStartRoom(0x100), 0x101);
    EXPECT_EQ(ResolveStartRoom(0x101), 0x101);
    EXPECT_EQ(GetAreaRoom(0x102), -1);

    const std::pair<int, const char*> names[] = {
        {0x12b, "st1\\r12b.dat"}, {0xa10, "sta\\ra10.dat"}, {0x000, "st0\\r000.dat"}, {kDummyRoom1, ""},
        {kDummyRoom2, ""},
    };
    for (const auto& [room, name] : names) {
        // The buffer starts as "x" so that the empty name of a dummy room has to be written, not
        // merely found.
        char out[32] = "x";
        EXPECT_EQ(std::string(RoomFileName(out, sizeof out, room)), name) << room;
    }
    char label[8];
    EXPECT_EQ(std::string(RoomLabel(label, sizeof label, 0x12b)), "R12b");
    EXPECT_EQ(std::string(RoomLabel(label, sizeof label, kDummyRoom2)), "DMY2");

    EXPECT_EQ(IsRoomStartAllowed(0x12a), 0);
    SetProgressFlag(0x1ad);
    EXPECT_EQ(IsRoomStartAllowed(0x12a), 1);
    EXPECT_EQ(IsRoomStartAllowed(0x12b), 1) << "no row: allowed";
    EXPECT_EQ(RemapRoomId(0x12b), 0x12b) << "the remap table holds only its end";
}

// Tests put tables of their own in place: remaps follow the last counting
// row, and a loop of area rooms ends.
TEST_F(RoomTablesTest, SyntheticTablesReplaceTheBuiltInOnes)
{
    const cRoomLinkRow links[] = {{-1, 0x200, 0x200, 0x201, -1},
                                  {-1, 0x201, 0x200, 0x202, -1},
                                  {-1, 0x300, 0x300, 0x310, -1},
                                  {-1, 0x310, 0x310, 0x300, -1},
                                  {-1, -1, -1, -1, -1}};
    // For 0x201 the first row counts without a flag and gives 0x291; once flag 7 is set the second
    // counts too and, being later, wins with 0x292.
    const cRoomRemapRow remaps[] = {{-1, 0x201, 0x291}, {7, 0x201, 0x292}, {-1, -1, -1}};
    const cRoomStartRow starts[] = {{-1, -1}};
    const cRoomTables tables = {links, remaps, starts};
    RoomTables::Set(&tables);
    EXPECT_EQ(RemapRoomId(0x201), 0x291);
    SetProgressFlag(7);
    EXPECT_EQ(RemapRoomId(0x201), 0x292);
    EXPECT_EQ(IsRoomLinked(0x120), 0) << "the built-in rows are gone";
    int common = 0, divided[3] = {0, 0, 0};
    GetWantedRooms(&common, divided, 0x200);
    EXPECT_EQ(common, 0x200);
    EXPECT_EQ(divided[0], 0x201);
    GetWantedRooms(&common, divided, 0x300);
    // 0x300 and 0x310 are each their own area room and name each other as first neighbour, so a
    // search without a bound would go round for good. Which room it ends on is left open.
    EXPECT_NE(divided[0], -1) << "a loop of area rooms ends with a room";
    RoomTables::Set(nullptr);
    EXPECT_EQ(IsRoomLinked(0x120), 1);
}

} // namespace
