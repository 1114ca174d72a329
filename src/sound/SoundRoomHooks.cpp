#include "sound/SoundRoomHooks.h"

namespace SoundRoomHooks {
void StartRoom(const cRoomContext&) {}
void ReleaseRoom(const cRoomContext&) {}
} // namespace SoundRoomHooks
