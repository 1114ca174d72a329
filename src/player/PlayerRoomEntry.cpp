#include "player/PlayerRoomEntry.h"

#include "obj/Player.h"
#include "obj/RoomContext.h"
#include "player/pl0000.h"
#include "player/PlayerSpawn.h"
#include "player/PosJumpTable.h"

void PlayerRoomEntry(const cRoomContext& room)
{
    // A new scene starts without a ride (the game-over room and restarts
    // included): the flags and the ridden objects of the last one go.
    if (auto* p = dynamic_cast<pl0000*>(gPlayer))
        p->ClearRideFlags(1);
    gPosJumpTable.LoadRoom();
    // The scene's first room asks for the player at its start point.
    SpawnPlayerAtRoomStart(cRoomStartRecord{room.roomId, room.startFlags & cRoomStartRecord::kSpawnFlag});
}
