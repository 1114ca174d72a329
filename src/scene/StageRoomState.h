#pragma once
// The stage room state: the area room, the sub-room the player stands in
// (the current room) and the area maps of up to four loaded rooms. Every
// normal frame the player's centre moves the current room from region to
// region; every play frame a stall region of a room not loaded yet stops
// the frame. The rooms are mirrored into the progress record, where the
// stage flow and the save data read them.
//
// UpdateCurrentRoom runs on a job worker while the game task waits; it
// reads the maps and writes only the current room. Everything else runs on
// the game task.

#include "platform/math/D3DXMath.h"

struct cRoomContext;
class RoomVolumeSet;

namespace StageRoomState {

constexpr int kMaps = 4;

// Scene initialisation: the explicit and stall flags cleared.
void Clear();
// Scene entry: the area room, into the progress record with its area index.
void SetAreaRoom(int room);
// The room the scene starts in (an area room: its first neighbour).
void SetNextRoom(int room);
// Scene entry, after the phase fast-forward: the current and area rooms
// from the explicit room, the checkpoint or the area's start room; 1.
int ResolveRooms();
// After the frame's jobs: the current room into the progress record.
void PublishCurrentRoom();
// Room start and release (the room hooks).
void LoadAreaMap(const cRoomContext& room);
void ReleaseAreaMap(int room);
// Scene reset.
void ResetAreaMaps();
// From the player's centre (nothing without a player).
void UpdateCurrentRoom();
// The same for a given point (tests, tools).
void UpdateCurrentRoomAt(const D3DXVECTOR3& point);
void UpdateStall();
int IsStalled();
// The point the rooms follow: the player's centre, else the point set here
// (a developer walk without a player); 0 with neither. Set between frames.
int FollowPoint(D3DXVECTOR3* out);
void SetFollowPoint(const D3DXVECTOR3& point);
void ClearFollowPoint();

int GetAreaRoom();
int GetCurrentRoom();
int IsExplicit();
const RoomVolumeSet& Map(int i);

} // namespace StageRoomState

// The progress record's room override: while set, the stage flow follows it
// instead of the current room.
void SetRoomOverride(int room);
void ClearRoomOverride();
