#pragma once
// The stage room state: which area and sub-room the player is in. Stand-in
// until the room area maps exist: the rooms go straight to the progress
// record.

namespace StageRoomState {

// The area room into the record (and its stage area index).
void SetAreaRoom(int room);
void SetNextRoom(int room);

} // namespace StageRoomState
