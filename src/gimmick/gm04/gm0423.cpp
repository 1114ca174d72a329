/*
 * Loads a model with its collision mesh, then creates a controller and parents its root node to
 * this model's bone. The reference in carried ties the steps together: Init clears it,
 * CreateChildren sets it, and Release reads it to undo the parenting.
 */
#include "gimmick/gm04/gm0423.h"

#include "hw/debug/HwDebug.h"
#include "obj/ChildFanOut.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/ObjUpdateOrder.h"

int gm0423::Init()
{
    if (InitModel() == 0)
        return 0;
    SetHitMesh(CreateCollisionFromPack(0, -1, 1));
    Deactivate();
    UpdateMatrices();
    carried.Clear();
    return 1;
}

void gm0423::CreateChildren()
{
    ObjSpawnInfo spawn;
    spawn.entryWord = kParentLink;
    cObj* c = ObjManager::Create(kIdController, &spawn, -1);
    if (c == nullptr) {
        HwDebugPrint("[gm0423] ct0410 not made\n");
        // This object lives on without a controller: carried stays empty and Release has no parent
        // link to undo.
        return;
    }
    carried.Set(c);
    c->spawnEntryWord = kParentLink;
    c->Root().parent = GetBone(kCarryBone);
    ObjKeepUpdateOrder(c, this);
}

void gm0423::Release()
{
    // The carried object reads this object's bone: it lets go first.
    if (cObj* c = carried.Get())
        c->Root().parent = nullptr;
    RetireChild(carried);
    cRoomObj::Release();
}
