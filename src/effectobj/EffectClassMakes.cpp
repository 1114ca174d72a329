/*
 * Registers the make step of each catalogue entry named below and gives StunMarker its start
 * function. The first argument of ObjClassSetMake picks the entry and the template argument the
 * C++ type; the two names differ only for the finisher props, where four entries share
 * cFinisherProp.
 */
#include "effectobj/EffectClassMakes.h"

#include "effectobj/FinisherProps.h"
#include "effectobj/es0010.h"
#include "effectobj/et0000.h"
#include "effectobj/et0001.h"
#include "effectobj/et0002.h"
#include "effectobj/et0003.h"
#include "effectobj/et0004.h"
#include "effectobj/et0500.h"
#include "effectobj/et0005.h"
#include "effectobj/et0006.h"
#include "effectobj/et0007.h"
#include "effectobj/et000c.h"
#include "effectobj/et0010.h"
#include "effectobj/et0011.h"
#include "effectobj/et0012.h"
#include "effectobj/et0013.h"
#include "effectobj/et0015.h"
#include "effectobj/et0041.h"
#include "effectobj/et0065.h"
#include "effectobj/et0044.h"
#include "effectobj/et008f.h"
#include "effectobj/et1000.h"
#include "obj/StunMarker.h"
#include "obj/catalogue/ObjContentClasses.h"
#include "obj/catalogue/cCatalogueObj.h"

// An object made before this has run cannot come from these make steps, so the call belongs ahead
// of the first creation.
void InstallEffectClassMakes()
{
    // Hands over the function itself; no marker starts here.
    StunMarker::SetStart(et0012::StartMarker);
    ObjClassSetMake(ObjClasses::es0010, ObjClassMakeAs<es0010>);
    ObjClassSetMake(ObjClasses::et0000, ObjClassMakeAs<et0000>);
    ObjClassSetMake(ObjClasses::et0002, ObjClassMakeAs<et0002>);
    ObjClassSetMake(ObjClasses::et0004, ObjClassMakeAs<et0004>);
    ObjClassSetMake(ObjClasses::et0005, ObjClassMakeAs<et0005>);
    ObjClassSetMake(ObjClasses::et0006, ObjClassMakeAs<et0006>);
    ObjClassSetMake(ObjClasses::et0011, ObjClassMakeAs<et0011>);
    ObjClassSetMake(ObjClasses::et0012, ObjClassMakeAs<et0012>);
    ObjClassSetMake(ObjClasses::et0013, ObjClassMakeAs<et0013>);
    ObjClassSetMake(ObjClasses::et0065, ObjClassMakeAs<et0065>);
    ObjClassSetMake(ObjClasses::et0001, ObjClassMakeAs<et0001>);
    // No include above bears the name et0018; the type comes in through one of the others, so take
    // care when removing one.
    ObjClassSetMake(ObjClasses::et0018, ObjClassMakeAs<et0018>);
    ObjClassSetMake(ObjClasses::et000c, ObjClassMakeAs<et000c>);
    // The one entry bound through a named creation function instead of by type alone.
    ObjClassSetMake(ObjClasses::et0015, ObjClassMakeBy<et0015, ObjCreateEt0015>);
    ObjClassSetMake(ObjClasses::et0041, ObjClassMakeAs<et0041>);
    ObjClassSetMake(ObjClasses::et0044, ObjClassMakeAs<et0044>);
    ObjClassSetMake(ObjClasses::et0500, ObjClassMakeAs<et0500>);
    ObjClassSetMake(ObjClasses::et0007, ObjClassMakeAs<et0007>);
    ObjClassSetMake(ObjClasses::et1000, ObjClassMakeAs<et1000>);
    ObjClassSetMake(ObjClasses::et0003, ObjClassMakeAs<et0003>);
    ObjClassSetMake(ObjClasses::et0010, ObjClassMakeAs<et0010>);
    ObjClassSetMake(ObjClasses::et008f, ObjClassMakeAs<et008f>);
    // The finishers' props, one least form for the four.
    ObjClassSetMake(ObjClasses::et0024, ObjClassMakeAs<cFinisherProp>);
    // The shared type tells its props apart by object id: Init builds the pack name from it, so
    // 0x60025 looks for et0025.dat.
    ObjClassSetMake(ObjClasses::et0025, ObjClassMakeAs<cFinisherProp>);
    ObjClassSetMake(ObjClasses::et0027, ObjClassMakeAs<cFinisherProp>);
    ObjClassSetMake(ObjClasses::et0028, ObjClassMakeAs<cFinisherProp>);
}
