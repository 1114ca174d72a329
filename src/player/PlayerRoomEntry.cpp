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
    // The scene's first room puts the player the scene made at its start
    // point (a scene without one, such as the model viewer's, stays so).
    if (MainPlayer() != nullptr)
        SpawnPlayerAtRoomStart(cRoomStartRecord{room.roomId, room.startFlags & cRoomStartRecord::kSpawnFlag});
}
