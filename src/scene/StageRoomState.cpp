#include "scene/StageRoomState.h"

#include "scene/GameProgress.h"

namespace StageRoomState {

void SetAreaRoom(int room)
{
    gGameProgress.checkpoint.areaRoom = room;
    cGameProgress::UpdateStageAreaIndex();
}

void SetNextRoom(int room)
{
    gGameProgress.checkpoint.nextRoom = room;
}

} // namespace StageRoomState
