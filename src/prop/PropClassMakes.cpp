/*
 * Ties catalogue class entries to the C++ types that build their objects. One call to
 * InstallPropClassMakes sets them all: single classes line by line, each with an ObjClassMakeAs
 * instance of its type, and whole groups through further install functions. The entry and the type
 * on a line are chosen separately, so one type can serve several entries.
 */
#include "prop/PropClassMakes.h"

#include "obj/catalogue/ObjContentClasses.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "prop/RideVehicle.h"
#include "prop/bg/BgParts.h"
#include "prop/break/BreakMakes.h"
#include "prop/es0027.h"
#include "prop/gate/RoomGates.h"
#include "prop/ScenePropWords.h"
#include "prop/item/it0360.h"
#include "prop/item/ItemMakes.h"
#include "prop/paired/FigureProps.h"
#include "prop/paired/et0062.h"
#include "prop/paired/et0063.h"
#include "prop/paired/et007a.h"
#include "prop/paired/et0078.h"
#include "prop/paired/et0064.h"
#include "prop/paired/EnemyPairedProps.h"
#include "prop/scene/ScenePropMakes.h"
#include "prop/scene/display/es0711.h"

void InstallPropClassMakes()
{
    // A new single class needs its header included above and a line such as this one; a class that
    // belongs to a group goes into that group's install function instead.
    ObjClassSetMake(ObjClasses::et0062, ObjClassMakeAs<et0062>);
    ObjClassSetMake(ObjClasses::et0063, ObjClassMakeAs<et0063>);
    ObjClassSetMake(ObjClasses::et007a, ObjClassMakeAs<et007a>);
    ObjClassSetMake(ObjClasses::et007b, ObjClassMakeAs<et007b>);
    // em1000's attack props.
    InstallDoubleAttackPropMakes();
    ObjClassSetMake(ObjClasses::et0064, ObjClassMakeAs<et0064>);
    // The enemy partners' paired props.
    InstallEnemyPairedPropMakes();
    // The creature figures on the props.
    ObjClassSetMake(ObjClasses::id0700, ObjClassMakeAs<id0700>);
    // Entries id0700 and id0707 both build an id0700, so a change to that type reaches the objects
    // of both.
    ObjClassSetMake(ObjClasses::id0707, ObjClassMakeAs<id0700>);
    ObjClassSetMake(ObjClasses::id0701, ObjClassMakeAs<id0701>);
    // The id0701 type is shared in the same way, by id0701 and id0708.
    ObjClassSetMake(ObjClasses::id0708, ObjClassMakeAs<id0701>);
    ObjClassSetMake(ObjClasses::id0702, ObjClassMakeAs<id0702>);
    ObjClassSetMake(ObjClasses::id0703, ObjClassMakeAs<id0703>);
    ObjClassSetMake(ObjClasses::id070e, ObjClassMakeAs<id070e>);
    ObjClassSetMake(ObjClasses::id070f, ObjClassMakeAs<id070f>);
    ObjClassSetMake(ObjClasses::id0712, ObjClassMakeAs<id0712>);
    ObjClassSetMake(ObjClasses::it0360, ObjClassMakeAs<it0360>);
    ObjClassSetMake(ObjClasses::es0027, ObjClassMakeAs<es0027>);
    ObjClassSetMake(ObjClasses::es0024, ObjClassMakeAs<es0024>);
    ObjClassSetMake(ObjClasses::es010c, ObjClassMakeAs<es010c>);
    // The ridden vehicle.
    ObjClassSetMake(ObjClasses::es009d, ObjClassMakeAs<es009d>);
    // The room gates.
    ObjClassSetMake(ObjClasses::et0080, ObjClassMakeAs<et0080>);
    ObjClassSetMake(ObjClasses::et0081, ObjClassMakeAs<et0081>);
    // The scene props.
    InstallScenePropMakes();
    ObjClassSetMake(ObjClasses::es0711, ObjClassMakeAs<es0711>);
    InstallBreakMakes();
    InstallItemMakes();
    // The background parts.
    InstallBgMakes();
}
