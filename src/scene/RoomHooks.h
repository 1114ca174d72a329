#pragma once
// The one place where every per-room manager of the game hears that a room
// starts or ends. A room load slot calls RoomHooksStart when its room may
// start and RoomHooksRelease when it drops it, on the slot's thread; each
// manager does its own locking.

struct cRoomContext;

void RoomHooksStart(const cRoomContext& room);
// The room's pack must stay in memory until two object purges after this:
// retired pieces, lights and collision instances still point into it.
void RoomHooksRelease(const cRoomContext& room);
