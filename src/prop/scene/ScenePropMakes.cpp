#include "prop/scene/ScenePropMakes.h"

#include "obj/catalogue/ObjContentClasses.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "prop/scene/cCapturePropObj.h"
#include "prop/scene/cScenePropObj.h"

void InstallScenePropMakes()
{
    ObjBaseSetMake(ObjBase::ScenePropObj, ObjClassMakeAs<cCatalogueObj<cScenePropObj>>,
                   ObjClassMakeAs<cViewDouble<cScenePropObj>>);
    ObjClassSetMake(ObjClasses::es0019, ObjClassMakeAs<cCapturePropObj>);
}
