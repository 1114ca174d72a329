#pragma once
// The motion service's room release. Stand-in: no motion data is kept per
// room yet, so it does nothing.

struct cRoomContext;

void MotionRoomRelease(const cRoomContext& room);
