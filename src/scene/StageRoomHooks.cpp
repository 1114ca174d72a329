#include "scene/StageRoomHooks.h"

#include "model/MotionRoomHooks.h"
#include "obj/ObjSet.h"
#include "obj/RoomContext.h"
#include "scene/MovieFront.h"
#include "scene/ScenarioManager.h"
#include "sound/MovieFront.h"
#include "sound/SoundApi.h"

// The battle layer's, the UI's and the HUD's room set-up and their ready
// tests join these when those layers keep room data.
void RoomHooksCreate(const cRoomContext& room)
{
    ObjSetLoadRoom(room.roomId, room.area, room.pack);
    ScenarioManager::AddRoom(room.roomId);
}

int RoomHooksReady(const cRoomContext& room)
{
    return ScenarioManager::IsRoomReady(room.roomId) != 0 && ObjSetIsRoomReady(room.roomId) != 0 ? 1 : 0;
}

void RoomHooksReadied(const cRoomContext& room)
{
    SoundRoomCreate(room);
}

void RoomHooksLeave(const cRoomContext& room)
{
    RoomHooksRelease(room);
    if (room.area != nullptr)
        MovieFront::StopForRoom(room.area);
}

int RoomHooksLetGo(const cRoomContext& room)
{
    const bool moviesGone = room.area == nullptr || MovieFrontAnyUsesSource(room.area) == 0;
    return SoundRoomIsIdle(room) != 0 && MotionRoomIsLetGo(room) != 0 && moviesGone ? 1 : 0;
}

void RoomHooksDrop(const cRoomContext& room)
{
    SoundRoomDestroy(room);
}
