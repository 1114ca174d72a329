/*
 * Neither call reads its room or keeps state, so their order is free.
 */
#include "obj/TargetGroups.h"

namespace TargetGroups {
void StartRoom(const cRoomContext&) {}
void ReleaseRoom(const cRoomContext&) {}
} // namespace TargetGroups
