#include "player/PlayerRoomEntry.h"

#include "obj/RoomContext.h"
#include "player/PlayerSpawn.h"
#include "player/PosJumpTable.h"

void PlayerRoomEntry(const cRoomContext& room)
{
    gPosJumpTable.LoadRoom();
    // The room records' spawn flag is not read yet: the scene entry spawns.
    SpawnPlayerAtRoomStart(cRoomStartRecord{room.roomId, 0});
}
