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
#include "effectobj/et0008.h"
#include "effectobj/et0009.h"
#include "effectobj/et000a.h"
#include "effectobj/et0010.h"
#include "effectobj/et0011.h"
#include "effectobj/et0012.h"
#include "effectobj/et0013.h"
#include "effectobj/et0014.h"
#include "effectobj/et0015.h"
#include "effectobj/et0017.h"
#include "effectobj/et0018.h"
#include "effectobj/et0019.h"
#include "effectobj/et001a.h"
#include "effectobj/et001b.h"
#include "effectobj/et001c.h"
#include "effectobj/et001d.h"
#include "effectobj/et001f.h"
#include "effectobj/et0020.h"
#include "effectobj/et0022.h"
#include "effectobj/et0041.h"
#include "effectobj/et0044.h"
#include "effectobj/et008f.h"
#include "effectobj/et1000.h"
#include "obj/StunMarker.h"
#include "obj/cEnemyObj.h"
#include "obj/catalogue/ObjContentClasses.h"
#include "obj/catalogue/cCatalogueObj.h"

void InstallEffectClassMakes()
{
    StunMarker::SetStart(et0012::StartMarker);
    cEnemyObj::SetMarkerLaunch(et0017::LaunchMarker);
    ObjClassSetMake(ObjClasses::es0010, ObjClassMakeAs<es0010>);
    ObjClassSetMake(ObjClasses::et0000, ObjClassMakeAs<et0000>);
    ObjClassSetMake(ObjClasses::et0002, ObjClassMakeAs<et0002>);
    ObjClassSetMake(ObjClasses::et0004, ObjClassMakeAs<et0004>);
    ObjClassSetMake(ObjClasses::et0005, ObjClassMakeAs<et0005>);
    ObjClassSetMake(ObjClasses::et0006, ObjClassMakeAs<et0006>);
    ObjClassSetMake(ObjClasses::et0011, ObjClassMakeAs<et0011>);
    ObjClassSetMake(ObjClasses::et0012, ObjClassMakeAs<et0012>);
    ObjClassSetMake(ObjClasses::et0013, ObjClassMakeAs<et0013>);
    ObjClassSetMake(ObjClasses::et0001, ObjClassMakeAs<et0001>);
    ObjClassSetMake(ObjClasses::et0018, ObjClassMakeAs<et0018>);
    ObjClassSetMake(ObjClasses::et000c, ObjClassMakeAs<et000c>);
    ObjClassSetMake(ObjClasses::et0015, ObjClassMakeBy<et0015, ObjCreateEt0015>);
    ObjClassSetMake(ObjClasses::et0041, ObjClassMakeAs<et0041>);
    ObjClassSetMake(ObjClasses::et0044, ObjClassMakeAs<et0044>);
    ObjClassSetMake(ObjClasses::et0500, ObjClassMakeAs<et0500>);
    ObjClassSetMake(ObjClasses::et0007, ObjClassMakeAs<et0007>);
    ObjClassSetMake(ObjClasses::et1000, ObjClassMakeAs<et1000>);
    ObjClassSetMake(ObjClasses::et0003, ObjClassMakeAs<et0003>);
    ObjClassSetMake(ObjClasses::et0010, ObjClassMakeAs<et0010>);
    ObjClassSetMake(ObjClasses::et008f, ObjClassMakeAs<et008f>);
    ObjClassSetMake(ObjClasses::et0020, ObjClassMakeAs<et0020>);
    ObjClassSetMake(ObjClasses::et0014, ObjClassMakeAs<et0014>);
    ObjClassSetMake(ObjClasses::et0019, ObjClassMakeAs<et0019>);
    ObjClassSetMake(ObjClasses::et001f, ObjClassMakeAs<et001f>);
    ObjClassSetMake(ObjClasses::et0017, ObjClassMakeAs<et0017>);
    ObjClassSetMake(ObjClasses::et0008, ObjClassMakeAs<et0008>);
    ObjClassSetMake(ObjClasses::et0009, ObjClassMakeAs<et0009>);
    ObjClassSetMake(ObjClasses::et0022, ObjClassMakeAs<et0022>);
    ObjClassSetMake(ObjClasses::et0023, ObjClassMakeAs<et0023>);
    ObjClassSetMake(ObjClasses::et000a, ObjClassMakeAs<et000a>);
    ObjClassSetMake(ObjClasses::et001a, ObjClassMakeAs<et001a>);
    ObjClassSetMake(ObjClasses::et001b, ObjClassMakeAs<et001b>);
    ObjClassSetMake(ObjClasses::et001c, ObjClassMakeAs<et001c>);
    ObjClassSetMake(ObjClasses::et001d, ObjClassMakeAs<et001d>);
    // The finishers' props, one least form for the four.
    ObjClassSetMake(ObjClasses::et0024, ObjClassMakeAs<cFinisherProp>);
    ObjClassSetMake(ObjClasses::et0025, ObjClassMakeAs<cFinisherProp>);
    ObjClassSetMake(ObjClasses::et0027, ObjClassMakeAs<cFinisherProp>);
    ObjClassSetMake(ObjClasses::et0028, ObjClassMakeAs<cFinisherProp>);
}
