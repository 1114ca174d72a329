/*
 * Logs the object as made after the base set-up, whatever result that set-up returned.
 */
#include "gimmick/gm0150.h"

#include "obj/catalogue/ObjMadeLog.h"

int gm0150::Init()
{
    const int ok = cCatalogueObj<cGameObj>::Init();
    ObjLogMade("gm0150", *this);
    return ok;
}

gm0150* AsGm0150(cObj* object)
{
    return dynamic_cast<gm0150*>(object);
}
