#include "player/PlayerClassMakes.h"

#include "obj/catalogue/ObjContentClasses.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "player/PlayerOrbList.h"
#include "player/pl0000.h"
#include "player/pl0041.h"
#include "player/side/costume/cCostumePart.h"
#include "player/side/pl0016/pl0016.h"

void InstallPlayerClassMakes()
{
    ObjClassSetMake(ObjClasses::pl0000, ObjClassMakeBy<pl0000, CreatePl0000>);
    ObjClassSetMake(ObjClasses::pl0016, ObjClassMakeAs<::pl0016>);
    ObjClassSetMake(ObjClasses::pl0041, ObjClassMakeAs<pl0041>);
    ObjClassSetMake(ObjClasses::cCostumePart, ObjClassMakeAs<::cCostumePart>);
    ObjSetContentMember(ObjMem::OrbList, ObjMemberOpsOf<cPlayerOrbList>());
}
