#include "room/RoomPhaseRows.h"

#include "room/cR110.h"
#include "room/cR1b0.h"
#include "room/cR1c0.h"
#include "scene/RoomPhases.h"

#include <vector>

namespace {

// Room 0x1b0's phase 6 (the shop event) starts in room 0x1b1, no position.
const cEntryPlacementRow kR1b0Placements[] = {
    {6, cR1b0::kRoom, 0x1b1, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, nullptr},
    {-1, 0, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, nullptr},
};

} // namespace

void InstallRoomPhaseRows()
{
    static std::vector<cRoomPhaseRow> rows;
    if (rows.empty()) {
        const cRoomPhaseRow* r = RoomPhases::Builtin();
        for (; r->room != -1; ++r) {
            cRoomPhaseRow row = *r;
            if (row.room == cR1c0::kRoom)
                row.phases = cR1c0::RegisterFlagNames;
            else if (row.room == cR110::kRoom) {
                row.phases = cR110::RegisterFlags;
                row.placements = cR110::EntryPlacements();
                row.entryHook = cR110::OnStartPhase;
            } else if (row.room == cR1b0::kRoom) {
                row.phases = cR1b0::RegisterFlagNames;
                row.placements = kR1b0Placements;
            }
            rows.push_back(row);
        }
        rows.push_back(*r);
    }
    RoomPhases::SetTable(rows.data());
}
