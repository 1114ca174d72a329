#pragma once
// A room object's model and its pack's collision file 0 as its own mesh,
// switched off: the Init of the scripted objects that only show a model.
// 0 without a model.

#include "hit/cHitScr.h"
#include "obj/cRoomObj.h"

inline int InitModelWithCollisionOff(cRoomObj& object)
{
    if (object.InitModel() == 0)
        return 0;
    if (cHitScr* hit = object.CreateCollisionFromPack(0, -1, 1))
        object.SetHitMesh(hit);
    object.DisableCollision();
    return 1;
}
