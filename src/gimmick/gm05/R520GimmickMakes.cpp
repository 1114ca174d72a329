/*
 * Gives eight class rows the function that builds their object. Each line names a class twice, as
 * the row and as the template argument, and the two must agree. The gimmick headers are included
 * because ObjClassMakeAs is instantiated here with the full types.
 */
#include "gimmick/gm05/R520GimmickMakes.h"

#include "gimmick/gm05/gm0516.h"
#include "gimmick/gm05/gm052f.h"
#include "gimmick/gm05/gm053c.h"
#include "gimmick/gm05/gm0545.h"
#include "gimmick/gm05/gm0539.h"
#include "obj/catalogue/ObjContentClasses.h"
#include "obj/catalogue/cCatalogueObj.h"

void InstallR520GimmickMakes()
{
    ObjClassSetMake(ObjClasses::gm0515, ObjClassMakeAs<gm0515>);
    ObjClassSetMake(ObjClasses::gm0516, ObjClassMakeAs<gm0516>);
    // gm052e's row serves gm053a, gm0546 and gm0547 too.
    ObjClassSetMake(ObjClasses::gm052e, ObjClassMakeAs<gm052e>);
    ObjClassSetMake(ObjClasses::gm0539, ObjClassMakeAs<gm0539>);
    ObjClassSetMake(ObjClasses::gm053b, ObjClassMakeAs<gm053b>);
    ObjClassSetMake(ObjClasses::gm052f, ObjClassMakeAs<gm052f>);
    ObjClassSetMake(ObjClasses::gm053c, ObjClassMakeAs<gm053c>);
    ObjClassSetMake(ObjClasses::gm0545, ObjClassMakeAs<gm0545>);
}
