/*
 * Init builds the collision and starts the sound; each Update places the attack box afresh from
 * the current position, so the zone follows the object if it is moved.
 */
#include "gimmick/gm04/gm0403.h"

#include "hit/cAtHit.h"
#include "hit/cHitScr.h"
#include "obj/catalogue/ObjClass.h"
#include "sound/SoundApi.h"

cAtHit* gm0403::Attack() const
{
    return static_cast<cAtHit*>(ObjClassMember(*this, ObjMem::AtHit, 0));
}

int gm0403::Init()
{
    if (InitModel() == 0)
        return 0;
    Deactivate();
    collisionMesh = CreateCollisionFromPack(0, -1, 1);
    if (collisionMesh != nullptr)
        collisionMesh->SetAttrWordChain(2);
    UpdateMatrices();
    placedHeight = Position().y;
    SoundPlaySeOnObject("gm0403", 0, this, -1);
    return 1;
}

void gm0403::Update()
{
    cAtHit* a = Attack();
    if (a == nullptr)
        return;
    D3DXMATRIX m;
    // With the object at y 0 the centre lies at -49.29, so a reach of 50 each way spans -99.29 to
    // 0.71.
    D3DXMatrixTranslation(&m, Position().x, Position().y - 50.0f + 0.71f, Position().z);
    a->SetTypePower(kAttackType, kAttackPower, 0.0f);
    a->SetBoxOnBone(0, &hitOwner, -1, m, D3DXVECTOR4(10.0f, 50.0f, 50.0f, 0.0f));
}
