#include "prop/PropClassMakes.h"

#include "obj/catalogue/ObjContentClasses.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "prop/RideVehicle.h"
#include "prop/break/BreakMakes.h"
#include "prop/es0019.h"
#include "prop/es0027.h"
#include "prop/it0360.h"
#include "prop/item/ItemMakes.h"
#include "prop/paired/et0062.h"
#include "prop/paired/et0063.h"
#include "prop/paired/et0064.h"

void InstallPropClassMakes() {
  ObjClassSetMake(ObjClasses::et0062, ObjClassMakeAs<et0062>);
  ObjClassSetMake(ObjClasses::et0063, ObjClassMakeAs<et0063>);
  ObjClassSetMake(ObjClasses::et0064, ObjClassMakeAs<et0064>);
  ObjClassSetMake(ObjClasses::it0360, ObjClassMakeAs<it0360>);
  ObjClassSetMake(ObjClasses::es0019, ObjClassMakeAs<es0019>);
  ObjClassSetMake(ObjClasses::es0027, ObjClassMakeAs<es0027>);
  // The ridden vehicle.
  ObjClassSetMake(ObjClasses::es009d, ObjClassMakeAs<RideVehicle>);
  InstallBreakMakes();
  InstallItemMakes();
}
