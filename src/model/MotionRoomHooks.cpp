#include "model/MotionRoomHooks.h"

void MotionRoomRelease(const cRoomContext&) {}
