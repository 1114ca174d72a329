/*
 * Runs the catalogue's Init for the object and logs it whatever the result.
 */
#include "gimmick/gm0125.h"

#include "obj/catalogue/ObjMadeLog.h"

int gm0125::Init()
{
    const int ok = cCatalogueObj<cGameObj>::Init();
    ObjLogMade("gm0125", *this);
    return ok;
}

gm0125* AsGm0125(cObj* object)
{
    return dynamic_cast<gm0125*>(object);
}
