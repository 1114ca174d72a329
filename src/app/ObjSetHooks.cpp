#include "app/ObjSetHooks.h"

#include "obj/ObjSet.h"
#include "obj/catalogue/cBreakObj.h"

void InstallObjSetHooks()
{
    cObjSetServices services;
    services.breakPieces = ObjBreakPieces;
    services.releasePieces = ObjReleasePieces;
    ObjSetSetServices(services);
}
