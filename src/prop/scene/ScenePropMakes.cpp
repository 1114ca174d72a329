/*
 * Ties the scene prop classes of the catalogue to the C++ types that implement them. The
 * model-only base gets a make for its objects and one for their view doubles; classes with
 * behaviour of their own then get a make that builds their own type. The type is a template
 * argument, so a catalogue entry and its type need not share a name, and several entries may use
 * one type.
 */
#include "prop/scene/ScenePropMakes.h"

#include "obj/catalogue/ObjContentClasses.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "prop/scene/cCapturePropObj.h"
#include "prop/scene/SceneClothExpressionProps.h"
#include "prop/scene/SceneClothPair.h"
#include "prop/scene/SceneClothProps.h"
#include "prop/scene/SceneOwnSetupProps.h"
#include "prop/scene/SceneStretchDisplay.h"
#include "prop/scene/cScenePropObj.h"
#include "prop/scene/HeldSceneProps.h"
#include "prop/scene/es0010.h"
#include "prop/scene/es0030.h"
#include "prop/scene/es0075.h"
#include "prop/scene/es0094.h"
#include "prop/scene/es0128.h"

// No class is named twice among the ObjClassSetMake calls, so none of them replaces another. A new
// prop type needs a line here as well as its class.
void InstallScenePropMakes()
{
    // The two makes differ in the wrapper around the same cScenePropObj: the catalogue object, and
    // the double used for views.
    ObjBaseSetMake(ObjBase::ScenePropObj, ObjClassMakeAs<cCatalogueObj<cScenePropObj>>,
                   ObjClassMakeAs<cViewDouble<cScenePropObj>>);
    // This type claims its capture slot and shared texture in the constructor, so making the
    // object already takes from the pool, before Init runs.
    ObjClassSetMake(ObjClasses::es0019, ObjClassMakeAs<cCapturePropObj>);
    // The cloth props.
    ObjClassSetMake(ObjClasses::es012e, ObjClassMakeAs<es012e>);
    ObjClassSetMake(ObjClasses::es012f, ObjClassMakeAs<es012f>);
    ObjClassSetMake(ObjClasses::es013d, ObjClassMakeAs<es013d>);
    ObjClassSetMake(ObjClasses::es0163, ObjClassMakeAs<es0163>);
    ObjClassSetMake(ObjClasses::es1002, ObjClassMakeAs<es1002>);
    ObjClassSetMake(ObjClasses::es1003, ObjClassMakeAs<es1003>);
    // The expression prop and the stretch-textured display.
    ObjClassSetMake(ObjClasses::es0111, ObjClassMakeAs<es0111>);
    ObjClassSetMake(ObjClasses::es0112, ObjClassMakeAs<es0112>);
    // The cloth accessory (pl0037, es0075, es070f).
    ObjClassSetMake(ObjClasses::pl0037, ObjClassMakeAs<es0075>);
    // The ambient figure's held props.
    ObjClassSetMake(ObjClasses::es0022, ObjClassMakeAs<es0022>);
    ObjClassSetMake(ObjClasses::es0050, ObjClassMakeAs<es0050>);
    // The cloth and expression props of one model.
    ObjClassSetMake(ObjClasses::es0001, ObjClassMakeAs<es0001>);
    ObjClassSetMake(ObjClasses::es0006, ObjClassMakeAs<es0006>);
    ObjClassSetMake(ObjClasses::es0090, ObjClassMakeAs<es0090>);
    // The list holds addresses, so each call receives the catalogue's own ObjClass. A list of
    // values would pass temporary copies that are gone after the loop.
    for (const ObjClass* c : {&ObjClasses::es007a, &ObjClasses::es007f, &ObjClasses::es0080, &ObjClasses::es008a,
                              &ObjClasses::es0093})
        ObjClassSetMake(*c, ObjClassMakeAs<cClothExpressionProp>);
    // The parent and child pairs and es000b.
    ObjClassSetMake(ObjClasses::es0003, ObjClassMakeAs<es0003>);
    ObjClassSetMake(ObjClasses::es000a, ObjClassMakeAs<es000a>);
    ObjClassSetMake(ObjClasses::es000d, ObjClassMakeAs<es000d>);
    ObjClassSetMake(ObjClasses::es000e, ObjClassMakeAs<es000e>);
    ObjClassSetMake(ObjClasses::es0000, ObjClassMakeAs<es0000>);
    ObjClassSetMake(ObjClasses::es0002, ObjClassMakeAs<es0002>);
    ObjClassSetMake(ObjClasses::es000b, ObjClassMakeAs<es000b>);
    // The holder that rides its parent.
    ObjClassSetMake(ObjClasses::es0010, ObjClassMakeAs<es0010>);
    // The event motion proxy.
    ObjClassSetMake(ObjClasses::es0030, ObjClassMakeAs<es0030>);
    // The held pose prop.
    ObjClassSetMake(ObjClasses::es0094, ObjClassMakeAs<es0094>);
    // The hittable stage prop.
    ObjClassSetMake(ObjClasses::es0128, ObjClassMakeAs<es0128>);
    // Their own set-up.
    ObjClassSetMake(ObjClasses::es0139, ObjClassMakeAs<es0139>);
    // es0140, like es015d below, wraps its base in cSceneHooked, which sends event begin and end
    // to the hook row of its class.
    ObjClassSetMake(ObjClasses::es0140, ObjClassMakeAs<es0140>);
    ObjClassSetMake(ObjClasses::es0141, ObjClassMakeAs<es0141>);
    ObjClassSetMake(ObjClasses::es015d, ObjClassMakeAs<es015d>);
    ObjClassSetMake(ObjClasses::es015e, ObjClassMakeAs<es015e>);
    // es0165 adds no behaviour to es0139, but it has its own catalogue entry and so needs its own
    // make.
    ObjClassSetMake(ObjClasses::es0165, ObjClassMakeAs<es0165>);
    ObjClassSetMake(ObjClasses::es0167, ObjClassMakeAs<es0167>);
    ObjClassSetMake(ObjClasses::es016b, ObjClassMakeAs<es016b>);
    ObjClassSetMake(ObjClasses::es016e, ObjClassMakeAs<es016e>);
    ObjClassSetMake(ObjClasses::es1001, ObjClassMakeAs<es1001>);
    // Both flipbooks show and hide meshes by bone channels. es0600 also switches textures every
    // frame, while es0601 keeps the ones it drew in Init.
    ObjClassSetMake(ObjClasses::es0600, ObjClassMakeAs<es0600>);
    ObjClassSetMake(ObjClasses::es0601, ObjClassMakeAs<es0601>);
}
