/*
 * Forwards each switch to the mesh manager or the group sets; a non-zero value of on counts as on.
 */
#include "hit/RoomCollisionSwitches.h"

#include "hit/ColGroupSets.h"
#include "hit/ColMeshManager.h"

void CollisionSetRoomEnabled(int room, int on)
{
    if (on)
        ColMeshManager::EnableRoom(room);
    else
        ColMeshManager::DisableRoom(room);
}

void CollisionSetGroupBit(int room, int group, int on)
{
    if (on)
        ColGroupSets::SetRoomGroupBit(room, group);
    else
        ColGroupSets::ClearRoomGroupBit(room, group);
}
