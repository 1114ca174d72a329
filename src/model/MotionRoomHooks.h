#pragma once
// The motion service's room release and its consent that a room's file may
// go. Stand-in: no motion data is kept per room yet, so the release does
// nothing and the consent is always given.

struct cRoomContext;

void MotionRoomRelease(const cRoomContext& room);
int MotionRoomIsLetGo(const cRoomContext& room);
