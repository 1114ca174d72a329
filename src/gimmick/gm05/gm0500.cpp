/*
 * Copies the player's angles, position and rotation onto this object each frame, then rebuilds its
 * matrices in PostUpdate.
 */
#include "gimmick/gm05/gm0500.h"

#include "esp/EspCallEffect.h"
#include "hit/cColck.h"
#include "obj/Player.h"
#include "obj/catalogue/ObjClass.h"

cColck* gm0500::Query() const
{
    return static_cast<cColck*>(ObjClassMember(*this, ObjMem::Colck, 0));
}

int gm0500::Init()
{
    if (LoadOwnModel() == 0)
        return 0;
    collision = CreateCollisionFromPack(0, -1, 1);
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    // The query is optional: a null member skips the binding and Init still succeeds.
    if (cColck* q = Query())
        q->BeginOwnerQuery(&colOwner, 0, 0);
    UpdateMatrices();
    return 1;
}

void gm0500::Update()
{
    timeScale = timeScaleHandle.GetScale();
    cGameObj* player = gPlayer;
    if (player == nullptr)
        return;
    Angles() = player->Angles();
    Position() = player->Position();
    SetRotationMatrix(player->RotationMatrix());
    // The inverse derives from the rotation just copied, so it has to be rebuilt after it.
    RebuildInverseRotation();
}

void gm0500::Release()
{
    EspManager::KillByKey(0, this, 0);
    cGameObj::Release();
}

gm0500* AsGm0500(cObj* object)
{
    return object != nullptr && object->objId == gm0500::kId ? dynamic_cast<gm0500*>(object) : nullptr;
}
