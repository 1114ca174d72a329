#pragma once
// The value a room script left in the room object parameters.

#include "scene/RoomObjectParams.h"

// The value set for (type, key) in the room (any room for -1); -1 when
// none is set.
inline int RoomParamValue(int type, int key, int room = -1)
{
    for (int i = 0; i < RoomObjectParams::kSlots; ++i) {
        const RoomObjectParams::Slot s = RoomObjectParams::GetSlot(i);
        if ((s.flags & RoomObjectParams::kInUse) && s.type == type && s.key == key && (room == -1 || s.room == room))
            return s.value;
    }
    return -1;
}
