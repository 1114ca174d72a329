/*
 * Builds the scene's room phase table by copying the built-in rows and filling in, per room, a
 * phase function, an entry placement list and an entry hook. The work is done on the first call
 * only, and the finished rows are then handed to RoomPhases by pointer. The placement arrays
 * defined here are constant and close with a row whose first field is -1. Fields that no branch
 * assigns keep the value of the built-in row, so a room without a branch still gets its row.
 */
#include "room/RoomPhaseRows.h"

#include "room/cR110.h"
#include "room/cR1b0.h"
#include "room/cR120.h"
#include "room/cR130.h"
#include "room/cR140.h"
#include "room/cRf00.h"
#include "room/LastChapterPhaseRows.h"
#include "room/cR150.h"
#include "room/cR200.h"
#include "room/cR210.h"
#include "room/cR1c0.h"
#include "room/cR300.h"
#include "room/cR310.h"
// Rooms 0x500 and 0x510.
#include "room/cR500.h"
#include "room/cR510.h"
// Rooms 0x520 and 0x530.
#include "room/cR520.h"
#include "room/cR530.h"
#include "room/cR320.h"
#include "room/cR420.h"
#include "room/cR400.h"
#include "room/cR5a0.h"
#include "room/cRa00.h"
#include "scene/RoomPhases.h"

#include <vector>

namespace {

// Room 0x1b0's phase 6 (the shop event) starts in room 0x1b1, no position.
const cEntryPlacementRow kR1b0Placements[] = {
    {6, cR1b0::kRoom, 0x1b1, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 0},
    {-1, 0, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 0},
};

// Room 0x140's phase starts (yaw about y).
constexpr int kR140Cave = cR140::kCaveRoom, kR140Path = cR140::kMountainRoom;
// The second column is the room that owns the phase and the third the room the phase starts in.
// Phases 10 to 16 start in kR140Cave, 17 and 18 in kR140Path, while the owner stays cR140::kRoom
// throughout.
const cEntryPlacementRow kR140Placements[] = {
    {10, cR140::kRoom, kR140Cave, {-566.8f, -190.9f, -955.5f}, {0.0f, 1.001819f, 0.0f}, 0},
    {11, cR140::kRoom, kR140Cave, {-578.0f, -190.0f, -953.9f}, {0.0f, 2.452188f, 0.0f}, 0},
    {12, cR140::kRoom, kR140Cave, {-578.6f, -190.0f, -953.4f}, {0.0f, 1.699951f, 0.0f}, 0},
    {13, cR140::kRoom, kR140Cave, {-550.9f, -190.5f, -942.1f}, {0.0f, 1.553343f, 0.0f}, 0},
    {14, cR140::kRoom, kR140Cave, {-437.7f, -187.0f, -948.4f}, {0.0f, 3.129375f, 0.0f}, 0},
    {15, cR140::kRoom, kR140Cave, {-486.8f, -229.0f, -1004.0f}, {0.0f, 2.972296f, 0.0f}, 0},
    {16, cR140::kRoom, kR140Cave, {-402.0f, -190.4f, -1144.3f}, {0.0f, 2.624975f, 0.0f}, 0},
    {17, cR140::kRoom, kR140Path, {-358.9f, -94.8f, -1154.8f}, {0.0f, 0.3106686f, 0.0f}, 0},
    {18, cR140::kRoom, kR140Path, {-276.7f, -81.7f, -1176.5f}, {0.0f, 3.141593f, 0.0f}, 0},
    {-1, 0, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 0},
};

// Room 0x300's phase starts: phase 5 by its position, the others by a
// position jump.
const cEntryPlacementRow kR300Placements[] = {
    {1, cR300::kRoom, cR300::kRoadRoom, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 6},
    {3, cR300::kRoom, cR300::kRoadRoom, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 1},
    {4, cR300::kRoom, cR300::kRoadRoom, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 1},
    {5, cR300::kRoom, cR300::kRoadRoom, {-284.0f, 200.0f, 3239.0f}, {0.0f, 1.4835f, 0.0f}, 0},
    {6, cR300::kRoom, cR300::kRoadRoom, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 3},
    {-1, 0, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 0},
};

// Room 0x310's phase starts (rotation x, y, z).
constexpr int kR310Square = 0x311, kR310Fall = 0x315;
// Phases 1 to 10 start in kR310Square and 11 to 14 in kR310Fall. Phases 2 and 3 share one start,
// as do 5 and 6, and 13 and 14, so moving one of a pair means editing both rows if they are to
// stay together.
const cEntryPlacementRow kR310Placements[] = {
    {1, cR310::kRoom, kR310Square, {1710.86f, 1354.65f, 2227.92f}, {0.0f, 0.4f, 0.0f}, 0},
    {2, cR310::kRoom, kR310Square, {1714.84f, 1388.83f, 2242.0f}, {0.0f, 0.0f, 0.0f}, 0},
    {3, cR310::kRoom, kR310Square, {1714.84f, 1388.83f, 2242.0f}, {0.0f, 0.0f, 0.0f}, 0},
    {4, cR310::kRoom, kR310Square, {1714.34f, 1403.88f, 2241.55f}, {0.0f, -1.37f, -3.14f}, 0},
    {5, cR310::kRoom, kR310Square, {1660.63f, 1469.9f, 2269.56f}, {0.0f, 0.77f, 3.14f}, 0},
    {6, cR310::kRoom, kR310Square, {1660.63f, 1469.9f, 2269.56f}, {0.0f, 0.77f, 3.14f}, 0},
    {7, cR310::kRoom, kR310Square, {1608.93f, 1443.68f, 2304.96f}, {-1.09f, 1.56f, -2.36f}, 0},
    {8, cR310::kRoom, kR310Square, {1587.0f, 1431.76f, 2301.04f}, {-1.09f, 2.99f, -2.36f}, 0},
    {9, cR310::kRoom, kR310Square, {1535.25f, 1462.3f, 2243.46f}, {-0.4f, 2.47f, -2.0f}, 0},
    {10, cR310::kRoom, kR310Square, {1486.32f, 1406.89f, 2180.93f}, {-0.4f, 2.7f, -2.0f}, 0},
    {11, cR310::kRoom, kR310Fall, {722.1f, 635.51f, 1146.41f}, {0.75f, 2.05f, -0.82f}, 0},
    {12, cR310::kRoom, kR310Fall, {724.52f, 713.99f, 1119.1f}, {0.84f, 1.78f, 2.43f}, 0},
    {13, cR310::kRoom, kR310Fall, {636.83f, 816.47f, 1129.05f}, {0.84f, 1.45f, 2.43f}, 0},
    {14, cR310::kRoom, kR310Fall, {636.83f, 816.47f, 1129.05f}, {0.84f, 1.45f, 2.43f}, 0},
    {-1, 0, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 0},
};

} // namespace

// May be called again: a later call finds the rows already built and only sets the same table once
// more.
void InstallRoomPhaseRows()
{
    // Static because RoomPhases is given a pointer into this storage, which has to outlive the
    // call.
    static std::vector<cRoomPhaseRow> rows;
    // Emptiness serves as the "not built yet" mark. The build pushes at least the chapter map's
    // row and the end row, so it cannot run twice and append duplicates.
    if (rows.empty()) {
        // The pointer is declared outside the loop because it is needed afterwards: it stops on
        // the built-in end row (room -1), which is copied as this table's own end.
        const cRoomPhaseRow* r = RoomPhases::Builtin();
        for (; r->room != -1; ++r) {
            // Works on a copy, since the built-in rows are const. Whatever the branches below
            // leave alone carries over unchanged.
            cRoomPhaseRow row = *r;
            // At most one branch of this chain applies to a row. The separate tests after it look
            // at the room again, so a room matched in both places would take the later values.
            if (row.room == cR1c0::kRoom)
                row.phases = cR1c0::RegisterFlagNames;
            else if (row.room == cR140::kRoom) {
                // Sets no entry hook, so the row keeps the one from its built-in entry; the same
                // holds for the other branches that assign only two fields.
                row.phases = cR140::RegisterFlagNames;
                row.placements = kR140Placements;
            } else if (row.room == cR150::kRoom)
                row.phases = cR150::RegisterFlagNames;
            else if (row.room == cR110::kRoom) {
                // The placements come from a call here, while some other rooms expose theirs as an
                // array named kPhaseStarts; both end up in the same row field.
                row.phases = cR110::RegisterFlags;
                row.placements = cR110::EntryPlacements();
                row.entryHook = cR110::OnStartPhase;
            } else if (row.room == cRf00::kRoom) {
                row.phases = cRf00::RegisterSceneFlags;
            } else if (row.room == cR210::kRoom) {
                row.phases = cR210::RegisterFlagNames;
                row.placements = cR210::kPhaseStarts;
                row.entryHook = cR210::OnPhaseStart;
            } else if (row.room == cR300::kRoom) {
                row.phases = cR300::RegisterFlagNames;
                // In this list only phase 5 has a position of its own; the other rows leave
                // position and rotation at zero and carry a nonzero last field instead.
                row.placements = kR300Placements;
            } else if (row.room == cR310::kRoom) {
                row.phases = cR310::RegisterFlagNames;
                row.placements = kR310Placements;
                row.entryHook = cR310::OnPhaseStart;
            } else if (row.room == cR120::kRoom) {
                row.phases = cR120::RegisterFlags;
                row.placements = cR120::EntryPlacements();
                row.entryHook = cR120::OnStartPhase;
            } else if (row.room == cR130::kRoom) {
                row.phases = cR130::RegisterFlags;
                row.placements = cR130::EntryPlacements();
            } else if (row.room == cR320::kRoom) {
                row.phases = cR320::RegisterFlagNames;
            } else if (row.room == cR420::kRoom) {
                row.phases = cR420::RegisterFlagNames;
            } else if (row.room == cR1b0::kRoom) {
                row.phases = cR1b0::RegisterFlagNames;
                row.placements = kR1b0Placements;
            } else if (row.room == cR5a0::kRoom) {
                row.phases = cR5a0::RegisterSceneFlags;
                row.placements = cR5a0::kPhaseStarts;
                row.entryHook = cR5a0::OnPhaseStartFixup;
            }
            // Rooms 0x500 and 0x510.
            if (row.room == cR500::kRoom)
                row.phases = cR500::RegisterSceneFlags;
            else if (row.room == cR510::kRoom)
                row.phases = cR510::RegisterSceneFlags;
            // Rooms 0x520 and 0x530.
            if (row.room == cR520::kRoom) {
                row.phases = cR520::RegisterSceneFlags;
                row.placements = cR520::kPhaseStarts;
                row.entryHook = cR520::OnPhaseStartFixup;
            } else if (row.room == cR530::kRoom) {
                row.phases = cR530::RegisterSceneFlags;
            }
            // Stands apart from the chains above, so it is tested for each row whatever matched
            // before.
            if (row.room == cR400::kRoom)
                row.phases = cR400::RegisterFlagNames;
            // Room 0x200's rows.
            if (row.room == cR200::kRoom) {
                row.phases = cR200::RegisterFlagNames;
                row.placements = cR200::kPhaseStarts;
                row.entryHook = cR200::OnPhaseStart;
            }
            // The vector takes a copy, so this has to follow all the branches; a change to the
            // local row after this point would be lost.
            rows.push_back(row);
        }
        // The last chapter's transit and epilogue rooms' flag names.
        SetLastChapterPhaseRows(rows);
        // The chapter map has no row of its own: its flag names.
        rows.push_back({cRa00::kRoom, cRa00::RegisterFlagNames, nullptr, nullptr});
        // The end row goes in last, after the last chapter's call and the chapter map's row. A
        // walk that stops at room -1, as the loop above does, would not reach a row placed behind
        // it.
        rows.push_back(*r);
    }
    // Taken only after the last push_back, because growing the vector can move its storage and
    // leave an earlier pointer dangling. Code that adds rows later must set the table again.
    RoomPhases::SetTable(rows.data());
}
