/*
 * Fills the placements registry's service table with the breakables' break and release functions.
 */
#include "app/ObjSetHooks.h"

#include "obj/ObjSet.h"
#include "prop/break/cBreakObj.h"

void InstallObjSetHooks()
{
    cObjSetServices services;
    services.breakPieces = ObjBreakPieces;
    services.releasePieces = ObjReleasePieces;
    ObjSetSetServices(services);
}
