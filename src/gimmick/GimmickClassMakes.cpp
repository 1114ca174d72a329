#include "gimmick/GimmickClassMakes.h"

#include "gimmick/gm004f.h"
#include "obj/catalogue/ObjContentClasses.h"
#include "obj/catalogue/cCatalogueObj.h"

void InstallGimmickClassMakes()
{
    ObjClassSetMake(ObjClasses::gm004f, ObjClassMakeAs<gm004f>);
}
