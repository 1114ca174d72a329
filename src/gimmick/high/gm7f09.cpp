#include "gimmick/high/gm7f09.h"

#include "obj/catalogue/ObjMadeLog.h"

int gm7f09::Init()
{
    const int ok = cCatalogueObj<cBreakObjSingle>::Init();
    SetHp(kHitPoints, kHitPoints);
    ObjLogMade("gm7f09", *this);
    return ok;
}

gm7f09* AsGm7f09(cObj* object)
{
    return dynamic_cast<gm7f09*>(object);
}
