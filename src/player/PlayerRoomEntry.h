#pragma once
// The player's room entry point, run when a room starts. Stand-in: there
// is no player character yet, so it does nothing.

struct cRoomContext;

void PlayerRoomEntry(const cRoomContext& room);
