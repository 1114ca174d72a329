#include "camera/CameraTrackSet.h"

namespace CameraTrackSet {
void LoadRoom(const cRoomContext&) {}
void ReleaseRoom(int) {}
} // namespace CameraTrackSet
