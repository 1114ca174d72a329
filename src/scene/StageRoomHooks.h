#pragma once
// The room hooks of a room load slot besides the start and release of every
// per-room manager (obj/RoomHooks.h): creating a loaded room (its
// placements and its room script), the test that it is ready, the end of a
// room, and the sound side's take-up, let-go test and drop of the room.

#include "scene/RoomHooks.h"

struct cRoomContext;

void RoomHooksCreate(const cRoomContext& room);
// 1 when the room script and the placements have their data.
int RoomHooksReady(const cRoomContext& room);
void RoomHooksReadied(const cRoomContext& room);
// The room ends: every per-room manager drops it (RoomHooksRelease) and
// the movies playing from its area are stopped.
void RoomHooksLeave(const cRoomContext& room);
// 1 when sound, motion and the movie players no longer hold anything of
// the room.
int RoomHooksLetGo(const cRoomContext& room);
void RoomHooksDrop(const cRoomContext& room);
