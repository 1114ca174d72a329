/*
 * Checks for a second object of its id before cIcObj::Init, so a refused object skips that setup.
 */
#include "obj/catalogue/ic0001.h"

#include "obj/ObjManager.h"

int ic0001::Init()
{
    if (ObjManager::FindByIdIndex(objId, 1) != nullptr)
        return 0;
    return cIcObj::Init();
}
