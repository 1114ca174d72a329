#include "prop/item/ItemMakes.h"

#include "obj/catalogue/ObjContentClasses.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "prop/item/cItemPickup.h"
#include "prop/item/it0000.h"

void InstallItemMakes()
{
    ObjClassSetMake(ObjClasses::it0000, ObjClassMakeAs<it0000>);
    ObjClassSetMake(ObjClasses::cItemPickupClass, ObjClassMakeAs<cItemPickup>);
}
