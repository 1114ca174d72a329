/*
 * Binds three catalogue item rows to the make function of their class, so the catalogue can build
 * it0000, cItemPickup and it0128 objects.
 */
#include "prop/item/ItemMakes.h"

#include "obj/catalogue/ObjContentClasses.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "prop/item/cItemPickup.h"
#include "prop/item/it0000.h"
#include "prop/item/it0128.h"

void InstallItemMakes()
{
    ObjClassSetMake(ObjClasses::it0000, ObjClassMakeAs<it0000>);
    ObjClassSetMake(ObjClasses::cItemPickupClass, ObjClassMakeAs<cItemPickup>);
    ObjClassSetMake(ObjClasses::it0128, ObjClassMakeAs<it0128>);
}
