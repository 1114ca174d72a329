/*
 * Sets up a breakable whose look is picked by its variant, with one damage capsule and its hit
 * points; when the base Init fails, none of that is done.
 */
#include "gimmick/gm00/gm000d.h"

#include "hit/cDmgWk.h"
#include "model/cModelMesh.h"
#include "obj/catalogue/ObjClass.h"

cDmgWk* gm000d::HurtVolume() const
{
    return static_cast<cDmgWk*>(ObjClassMember(*this, ObjMem::DmgWk, 0));
}

int gm000d::Init()
{
    if (cBreakObj::Init() == 0)
        return 0;
    LoadEffectBank(kId, "gm000d");
    HideAllMeshes();
    // A negative variant leaves all meshes hidden.
    if (cModelMesh* mesh = variant >= 0 ? GetMesh(variant) : nullptr)
        mesh->SetFlags(cModelMesh::kShown, 1);
    if (cDmgWk* v = HurtVolume()) {
        v->SetCapsule(2, &hitOwner, -1, D3DXVECTOR4(0.0f, 0.5f, 0.0f, 1.0f), 1.4f, 1.0f);
        SetDamageVolumesAll(v, 1);
    }
    SetHp(kMaxHp, -1);
    UpdateMatrices();
    return 1;
}
