/*
 * Sets up a lockable breakable object: it shows one mesh, gives it a damage capsule and enters it
 * in the target list.
 */
#include "gimmick/high/gm7f09.h"

#include "hit/cDmgWk.h"
#include "obj/TargetManager.h"
#include "obj/catalogue/ObjClass.h"
#include "obj/catalogue/ObjMadeLog.h"

cDmgWk* gm7f09::Volume() const
{
    return static_cast<cDmgWk*>(ObjClassMember(*this, ObjMem::DmgWk, 0));
}

int gm7f09::Init()
{
    const int ok = cCatalogueObj<cBreakObjSingle>::Init();
    SetHp(kHitPoints, kHitPoints);
    ObjLogMade("gm7f09", *this);
    if (ok == 0)
        return 0;
    LoadEffectBank(kId, "gm7f09");
    HideAllMeshes();
    ShowMesh(variant);
    if (cDmgWk* v = Volume()) {
        v->SetCapsule(1, &hitOwner, 0, D3DXVECTOR4(0.0f, 0.5f, 0.0f, 1.0f), kRadius, 0.0f);
        SetDamageVolumesAll(v, 1);
    }
    // fetch_or returns the flags as they were before, so the object is added only if the bit was
    // not set yet.
    if ((flags.fetch_or(kFlagTargetable) & kFlagTargetable) == 0)
        TargetManager::Add(this);
    lockOnBone = 0;
    lockOnOffset = kLockOnOffset;
    return ok;
}

gm7f09* AsGm7f09(cObj* object)
{
    return dynamic_cast<gm7f09*>(object);
}
