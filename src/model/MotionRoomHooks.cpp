/*
 * Both hooks ignore the room passed in and keep no state.
 */
#include "model/MotionRoomHooks.h"

void MotionRoomRelease(const cRoomContext&) {}

int MotionRoomIsLetGo(const cRoomContext&)
{
    return 1;
}
