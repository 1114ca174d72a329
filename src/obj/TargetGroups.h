#pragma once
// The target group managers' room start and release. Stand-in: no target
// groups exist yet, so both do nothing.

struct cRoomContext;

namespace TargetGroups {
void StartRoom(const cRoomContext& room);
void ReleaseRoom(const cRoomContext& room);
} // namespace TargetGroups
