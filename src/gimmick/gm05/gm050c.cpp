/*
 * Loads the carrier's model and mesh, then records a rest matrix from bone 1. KeepRestMatrix
 * copies what UpdateMatrices has just computed, so Init must keep them in that order.
 */
#include "gimmick/gm05/gm050c.h"

#include "hit/cHitScr.h"
#include "model/node/cModelNode.h"

int InitCarrierModel(cRoomObj& object)
{
    if (object.InitModel() == 0)
        return 0;
    cHitScr* mesh = object.CreateCollisionFromPack(0, -1, 1);
    if (mesh != nullptr) {
        mesh->ClearFlagsChain(16);
        mesh->SetFlagsChain(32 | 64);
    }
    object.SetHitMesh(mesh);
    return 1;
}

int gm050c::Init()
{
    if (InitCarrierModel(*this) == 0)
        return 0;
    DisableCollision();
    UpdateMatrices();
    KeepRestMatrix();
    return 1;
}

void gm050c::KeepRestMatrix()
{
    if (const cModelNode* bone = GetBone(1))
        restMatrix = bone->world;
    else
        D3DXMatrixIdentity(&restMatrix);
}

// The id is compared before the cast, so dynamic_cast runs only on an object whose id matches;
// null gives null.
gm050c* AsGm050c(cObj* object)
{
    return object != nullptr && object->objId == gm050c::kId ? dynamic_cast<gm050c*>(object) : nullptr;
}
