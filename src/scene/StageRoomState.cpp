/*
 * Works out the current room and its area room and mirrors them into the progress record.
 * ResolveRooms picks the room at scene entry; after that a follow point is tested against the
 * bound area maps to move it. UpdateCurrentRoom changes only the state kept here, so
 * PublishCurrentRoom has to run afterwards before readers of the record see the new room. The
 * stall test uses the same point and maps but asks the stage flow which rooms are loaded.
 */
#include "scene/StageRoomState.h"

#include "hw/debug/HwDebug.h"
#include "obj/RoomContext.h"
#include "obj/cGameObj.h"
#include "state/GameProgress.h"
#include "sound/area/RoomVolumeSet.h"
#include "scene/RoomTables.h"
#include "scene/SceneManager.h"
#include "scene/StageFlow.h"

#include <cstdio>

namespace StageRoomState {
namespace {

struct cState {
    RoomVolumeSet maps[kMaps];
    int explicitRoom = 0;
    int areaRoom = -1;
    int currentRoom = -1;
    int stalled = 0;
    int hasPoint = 0;
    D3DXVECTOR3 point{0, 0, 0};
};

cState gState;

bool PlayerCentre(D3DXVECTOR3* out)
{
    return FollowPoint(out) != 0;
}

void WriteRooms()
{
    gGameProgress.checkpoint.areaRoom = gState.areaRoom;
    gGameProgress.checkpoint.nextRoom = gState.currentRoom;
    cGameProgress::UpdateStageAreaIndex();
}

} // namespace

void Clear()
{
    gState.explicitRoom = 0;
    gState.stalled = 0;
}

void SetAreaRoom(int room)
{
    gState.areaRoom = room;
    gGameProgress.checkpoint.areaRoom = room;
    cGameProgress::UpdateStageAreaIndex();
}

void SetNextRoom(int room)
{
    gState.currentRoom = ResolveStartRoom(room);
    // Makes ResolveRooms keep this room instead of the checkpoint's, until Clear drops the flag.
    gState.explicitRoom = 1;
    gGameProgress.checkpoint.nextRoom = gState.currentRoom;
}

int ResolveRooms()
{
    // The sources are tried in order: an explicit room, a valid checkpoint, then the area's start
    // room. Only the checkpoint case keeps the room override, which is stored in that same
    // checkpoint.
    if (gState.explicitRoom != 0) {
        ClearRoomOverride();
    } else if (gGameProgress.checkpointValid == 1) {
        gState.currentRoom = gGameProgress.checkpoint.nextRoom;
    } else {
        ClearRoomOverride();
        gState.currentRoom = ResolveStartRoom(gState.areaRoom);
    }
    // Drops the maps bound earlier, so their regions cannot move the newly chosen room.
    for (RoomVolumeSet& m : gState.maps)
        m.Clear();
    const int area = ::GetAreaRoom(gState.currentRoom);
    // A room without an area room stands as its own: if the lookup gives -1 for 0x120, the area
    // room becomes 0x120.
    gState.areaRoom = area != -1 ? area : gState.currentRoom;
    WriteRooms();
    return 1;
}

void PublishCurrentRoom()
{
    // Compared before the write below, so that only a real change is logged.
    if (gGameProgress.checkpoint.nextRoom != gState.currentRoom && HwDebugLogOn()) {
        char label[8];
        char line[48];
        std::snprintf(line, sizeof line, "[StageRoomState] current room %s",
                      RoomLabel(label, sizeof label, gState.currentRoom));
        HwDebugNotice(line);
    }
    gGameProgress.checkpoint.nextRoom = gState.currentRoom;
}

void LoadAreaMap(const cRoomContext& room)
{
    const int member = room.pack.IndexByExt("rma", 0);
    if (member < 0)
        return;
    RoomVolumeSet* free = nullptr;
    // The loop looks through the maps before binding, because the room may already sit in one
    // after the first free map. A room already bound is left alone, and with all four maps in use
    // nothing is bound.
    for (RoomVolumeSet& m : gState.maps) {
        if (m.Room() == room.roomId)
            return;
        if (free == nullptr && !m.InUse())
            free = &m;
    }
    if (free != nullptr)
        free->Bind(room.pack.GetData(member), room.pack.GetSize(member), room.roomId);
}

void ReleaseAreaMap(int room)
{
    for (RoomVolumeSet& m : gState.maps)
        if (m.InUse() && m.Room() == room) {
            m.Clear();
            return;
        }
}

void ResetAreaMaps()
{
    gState.stalled = 0;
    gState.hasPoint = 0;
    for (RoomVolumeSet& m : gState.maps)
        m.Clear();
}

void UpdateCurrentRoomAt(const D3DXVECTOR3& p)
{
    // The best priority is taken over all maps first, so a region in one map can outrank a region
    // in another. If the current room has a region of priority 1 here and another room one of
    // priority 2, best is 2 and the current room gives way.
    int best = RoomVolumeSet::kNoPriority;
    for (const RoomVolumeSet& m : gState.maps) {
        const int b = m.InUse() ? m.MaxPriorityAt(p) : RoomVolumeSet::kNoPriority;
        best = b > best ? b : best;
    }
    const int current = gState.currentRoom;
    // Testing the current room first settles ties: where two rooms overlap at the same priority,
    // the player stays in the one already current.
    if (current != -1)
        for (const RoomVolumeSet& m : gState.maps)
            if (m.InUse() && m.RoomHoldsPoint(p, current, best))
                return;
    // The first match in map order wins; with none, the current room stays as it is.
    for (const RoomVolumeSet& m : gState.maps) {
        const int other = m.InUse() ? m.OtherRoomAt(p, current, best) : -1;
        if (other != -1) {
            gState.currentRoom = other;
            return;
        }
    }
}

// StageRoomState::UpdateCurrentRoom. In: the player's centre, the area
// maps. Out: the current room: kept while one of its regions holds the
// player at the best priority there, else the first other room that does.
void UpdateCurrentRoom()
{
    D3DXVECTOR3 p;
    if (PlayerCentre(&p))
        UpdateCurrentRoomAt(p);
}

void UpdateStall()
{
    // Cleared before the point is looked up, so a stall does not outlast the player or the set
    // point.
    gState.stalled = 0;
    D3DXVECTOR3 p;
    if (!PlayerCentre(&p))
        return;
    for (const RoomVolumeSet& m : gState.maps)
        if (m.InUse() && m.ForeignExclusiveRoom(p, StageFlow::IsRoomLoaded) != -1)
            gState.stalled = 1;
}

int IsStalled()
{
    return gState.stalled;
}

int FollowPoint(D3DXVECTOR3* out)
{
    if (const cGameObj* player = SceneManager::GetPlayerObject()) {
        *out = D3DXVECTOR3(player->centre.x, player->centre.y, player->centre.z);
        return 1;
    }
    // A return of 0 leaves *out unwritten, so callers must test the result before using the point.
    if (gState.hasPoint == 0)
        return 0;
    *out = gState.point;
    return 1;
}

void SetFollowPoint(const D3DXVECTOR3& point)
{
    gState.point = point;
    gState.hasPoint = 1;
}

void ClearFollowPoint()
{
    gState.hasPoint = 0;
}

int GetAreaRoom()
{
    return gState.areaRoom;
}

int GetCurrentRoom()
{
    return gState.currentRoom;
}

int IsExplicit()
{
    return gState.explicitRoom;
}

const RoomVolumeSet& Map(int i)
{
    // The index must be 0 to 3; it is used as given.
    return gState.maps[i];
}

} // namespace StageRoomState

void SetRoomOverride(int room)
{
    gGameProgress.checkpoint.roomOverride = room;
}

void ClearRoomOverride()
{
    // The value -1 means no override, and the stage flow then goes back to nextRoom.
    gGameProgress.checkpoint.roomOverride = -1;
}
