#include "sound/SoundRoomHooks.h"

namespace SoundRoomHooks {
void StartRoom(const cRoomContext&) {}
void ReleaseRoom(const cRoomContext&) {}
void ReadyRoom(const cRoomContext&) {}
int IsRoomLetGo(const cRoomContext&)
{
    return 1;
}
void DropRoom(const cRoomContext&) {}
} // namespace SoundRoomHooks
