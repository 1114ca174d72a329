#pragma once
// The player's part of a room start: the room's position-jump spots, then
// the player at the room's start when the room asks for it.

struct cRoomContext;

void PlayerRoomEntry(const cRoomContext& room);
