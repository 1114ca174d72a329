/*
 * Adds a room's sound areas under its id when the room starts and removes them by the same id when
 * it is released.
 */
#include "sound/SoundRoomHooks.h"

#include "obj/RoomContext.h"
#include "sound/area/SoundAreaManager.h"

namespace SoundRoomHooks {
void StartRoom(const cRoomContext& room)
{
    SoundAreaManager::AddRoom(room.roomId, room.pack);
}
void ReleaseRoom(const cRoomContext& room)
{
    SoundAreaManager::RemoveRoom(room.roomId);
}
void ReadyRoom(const cRoomContext&) {}
int IsRoomLetGo(const cRoomContext&)
{
    return 1;
}
void DropRoom(const cRoomContext&) {}
} // namespace SoundRoomHooks
