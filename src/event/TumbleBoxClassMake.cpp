/*
 * Registers cTumbleBox as the class the catalogue makes for bm0700.
 */
#include "event/TumbleBoxClassMake.h"

#include "event/cTumbleBox.h"
#include "obj/catalogue/ObjContentClasses.h"

void InstallTumbleBoxClassMake()
{
    ObjClassSetMake(ObjClasses::bm0700, ObjClassMakeAs<cTumbleBox>);
}
