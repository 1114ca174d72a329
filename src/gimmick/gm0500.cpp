/*
 * Runs the base setup, logs the object whatever the result, and returns that result.
 */
#include "gimmick/gm0500.h"

#include "obj/catalogue/ObjMadeLog.h"

int gm0500::Init()
{
    const int ok = cCatalogueObj<cGameObj>::Init();
    ObjLogMade("gm0500", *this);
    return ok;
}

gm0500* AsGm0500(cObj* object)
{
    return dynamic_cast<gm0500*>(object);
}
