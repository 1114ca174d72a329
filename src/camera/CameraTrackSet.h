#pragma once
// The room's camera tracks and camera areas. Stand-in: no room camera data
// is read yet, so loading and releasing a room do nothing.

struct cRoomContext;

namespace CameraTrackSet {
void LoadRoom(const cRoomContext& room);
void ReleaseRoom(int room);
} // namespace CameraTrackSet
