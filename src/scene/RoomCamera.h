#pragma once
// The room cameras an event names by two words: the entry of that motion
// table and index in the room's camera set, a key list (frame count at +6,
// the offset of its 32-byte keys at +8) running to its file's end.

#include "state/CameraSetStore.h"

// Empty when the room's camera set has no such entry.
CameraSetStore::cEntry FindRoomCamera(int room, int table, int index);
