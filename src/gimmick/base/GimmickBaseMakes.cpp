/*
 * Registers two make functions for each catalogue base listed here: one for the catalogue object
 * built on a gimmick class, one for that class's view double. SetBase derives both from a single
 * template argument, so the pair cannot come from different classes.
 */
#include "gimmick/base/GimmickBaseMakes.h"

#include "gimmick/base/cBrPartsObj.h"
#include "gimmick/base/cFloatPlatformObj.h"
#include "gimmick/base/cGimmickObj.h"
#include "gimmick/base/cHolderObj.h"
#include "gimmick/base/cRoomEffectMotionObj.h"
#include "gimmick/base/cSwingDoorObj.h"
#include "gimmick/base/gm0340.h"
#include "obj/catalogue/ObjClass.h"
#include "obj/ObjSystemSteps.h"
#include "obj/catalogue/cCatalogueObj.h"

namespace {

template <class Base>
void SetBase(ObjBase base)
{
    ObjBaseSetMake(base, ObjClassMakeAs<cCatalogueObj<Base>>, ObjClassMakeAs<cViewDouble<Base>>);
}

} // namespace

void InstallGimmickBaseMakes()
{
    SetBase<cHolderObj>(ObjBase::RoomHolderObj);
    SetBase<cGimmickObj>(ObjBase::RoomMotionObj);
    SetBase<cSwingDoorObj>(ObjBase::RoomMotionExObj);
    SetBase<cBrPartsObjN<40>>(ObjBase::RoomParts40);
    SetBase<cBrPartsObjN<24>>(ObjBase::RoomParts24);
    SetBase<cRoomEffectMotionObj>(ObjBase::RoomEffectMotionObj);
    SetBase<gm0340>(ObjBase::Gm0340);
    SetBase<cFloatPlatformObj>(ObjBase::FloatPlatformObj);
    // This is no maker: it hands the object steps the platforms' static gravity function as a
    // plain callback.
    ObjSystemSteps().gravityClaims = cFloatPlatformObj::ApplyGravityClaims;
}
