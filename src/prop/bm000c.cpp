/*
 * Logs the made object after the base Init, whether or not that succeeded.
 */
#include "prop/bm000c.h"

#include "obj/catalogue/ObjMadeLog.h"

int bm000c::Init()
{
    const int ok = cCatalogueObj<cSinglePieceBreakObj>::Init();
    ObjLogMade("bm000c", *this);
    return ok;
}

bm000c* AsBm000c(cObj* object)
{
    return dynamic_cast<bm000c*>(object);
}
