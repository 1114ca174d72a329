// The rooms' phase-start rows: the position jump each start takes (0: the
// row's own position).

#include "room/RoomPhaseRows.h"
#include "scene/RoomPhases.h"

#include <gtest/gtest.h>

namespace {

TEST(RoomPhaseStarts, TheRowsCarryTheirRoomsPositionJumps)
{
    // The lookups below read the rows this call installs, so it comes first.
    InstallRoomPhaseRows();
    struct Case {
        int room, phase, startRoom, jump;
    };
    // For room 0x210, phase 12 starts in 0x213 at the row's own position, while phase 13 starts in
    // the same room with jump 6.
    const Case cases[] = {
        {0x210, 12, 0x213, 0}, {0x210, 13, 0x213, 6}, {0x210, 14, 0x214, 7}, {0x210, 15, 0x214, 0},
        {0x5a0, 0, 0x5a1, 4},  {0x5a0, 2, 0x5a1, 50}, {0x5a0, 3, 0x5a2, 3},  {0x5a0, 4, 0x5a2, 0},
        {0x5a0, 8, 0x5a2, 6},  {0x5a0, 9, 0x5a4, 0},  {0x300, 1, 0x301, 6},  {0x300, 3, 0x301, 1},
        {0x300, 4, 0x301, 1},  {0x300, 5, 0x301, 0},  {0x300, 6, 0x301, 3},  {0x200, 1, 0x201, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.room << std::dec << " phase " << c.phase);
        const cEntryPlacementRow* row = FindEntryPlacement(c.room, c.phase);
        // A missing row ends the test here, because the next two checks read through the pointer.
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->startRoom, c.startRoom);
        EXPECT_EQ(row->jumpEntry, c.jump);
    }
    // Room 0x300 has rows for phases 1, 3, 4, 5 and 6, so the gap must give null.
    EXPECT_EQ(FindEntryPlacement(0x300, 2), nullptr) << "no row for phase 2";
}

} // namespace
