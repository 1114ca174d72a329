#include "room/RoomPhaseRows.h"

#include "room/cR110.h"
#include "room/cR1b0.h"
#include "room/cR120.h"
#include "room/cR130.h"
#include "room/cR140.h"
#include "room/cR150.h"
#include "room/cR1c0.h"
#include "room/cRa00.h"
#include "scene/RoomPhases.h"

#include <vector>

namespace {

// Room 0x1b0's phase 6 (the shop event) starts in room 0x1b1, no position.
const cEntryPlacementRow kR1b0Placements[] = {
    {6, cR1b0::kRoom, 0x1b1, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, nullptr},
    {-1, 0, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, nullptr},
};

// Room 0x140's phase starts (yaw about y).
constexpr int kR140Cave = cR140::kCaveRoom, kR140Path = cR140::kMountainRoom;
const cEntryPlacementRow kR140Placements[] = {
    {10, cR140::kRoom, kR140Cave, {-566.8f, -190.9f, -955.5f}, {0.0f, 1.001819f, 0.0f}, nullptr},
    {11, cR140::kRoom, kR140Cave, {-578.0f, -190.0f, -953.9f}, {0.0f, 2.452188f, 0.0f}, nullptr},
    {12, cR140::kRoom, kR140Cave, {-578.6f, -190.0f, -953.4f}, {0.0f, 1.699951f, 0.0f}, nullptr},
    {13, cR140::kRoom, kR140Cave, {-550.9f, -190.5f, -942.1f}, {0.0f, 1.553343f, 0.0f}, nullptr},
    {14, cR140::kRoom, kR140Cave, {-437.7f, -187.0f, -948.4f}, {0.0f, 3.129375f, 0.0f}, nullptr},
    {15, cR140::kRoom, kR140Cave, {-486.8f, -229.0f, -1004.0f}, {0.0f, 2.972296f, 0.0f}, nullptr},
    {16, cR140::kRoom, kR140Cave, {-402.0f, -190.4f, -1144.3f}, {0.0f, 2.624975f, 0.0f}, nullptr},
    {17, cR140::kRoom, kR140Path, {-358.9f, -94.8f, -1154.8f}, {0.0f, 0.3106686f, 0.0f}, nullptr},
    {18, cR140::kRoom, kR140Path, {-276.7f, -81.7f, -1176.5f}, {0.0f, 3.141593f, 0.0f}, nullptr},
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
            else if (row.room == cR140::kRoom) {
                row.phases = cR140::RegisterFlagNames;
                row.placements = kR140Placements;
            } else if (row.room == cR150::kRoom)
                row.phases = cR150::RegisterFlagNames;
            else if (row.room == cR110::kRoom) {
                row.phases = cR110::RegisterFlags;
                row.placements = cR110::EntryPlacements();
                row.entryHook = cR110::OnStartPhase;
            } else if (row.room == cR120::kRoom) {
                row.phases = cR120::RegisterFlags;
                row.placements = cR120::EntryPlacements();
                row.entryHook = cR120::OnStartPhase;
            } else if (row.room == cR130::kRoom) {
                row.phases = cR130::RegisterFlags;
                row.placements = cR130::EntryPlacements();
            } else if (row.room == cR1b0::kRoom) {
                row.phases = cR1b0::RegisterFlagNames;
                row.placements = kR1b0Placements;
            }
            rows.push_back(row);
        }
        // The chapter map has no row of its own: its flag names.
        rows.push_back({cRa00::kRoom, cRa00::RegisterFlagNames, nullptr, nullptr});
        rows.push_back(*r);
    }
    RoomPhases::SetTable(rows.data());
}
