#include "player/PlayerClassMakes.h"

#include "obj/catalogue/ObjContentClasses.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "player/PlayerOrbList.h"
#include "player/pl0000.h"

void InstallPlayerClassMakes()
{
    ObjClassSetMake(ObjClasses::pl0000, ObjClassMakeBy<pl0000, CreatePl0000>);
    ObjSetContentMember(ObjMem::OrbList, ObjMemberOpsOf<cPlayerOrbList>());
}
