/*
 * Gives ten more class rows the function that builds their object, mostly for r520. A further
 * class needs its header included here, since the template is instantiated with the complete type,
 * and one line that names it both as row and as template argument. The lines set different rows,
 * so none of them replaces what another has set.
 */
#include "gimmick/gm05/R520PieceMakes.h"

#include "gimmick/gm05/gm0517.h"
#include "gimmick/gm05/gm0520.h"
#include "gimmick/gm05/gm0521.h"
#include "gimmick/gm05/gm0530.h"
#include "gimmick/gm05/gm0531.h"
#include "gimmick/gm05/gm0534.h"
#include "gimmick/gm05/gm0535.h"
#include "gimmick/gm05/gm0536.h"
#include "gimmick/gm05/gm0538.h"
#include "gimmick/gm05/gm0542.h"
#include "obj/catalogue/ObjContentClasses.h"
#include "obj/catalogue/cCatalogueObj.h"

void InstallR520PieceMakes()
{
    ObjClassSetMake(ObjClasses::gm0530, ObjClassMakeAs<gm0530>);
    ObjClassSetMake(ObjClasses::gm0538, ObjClassMakeAs<gm0538>);
    ObjClassSetMake(ObjClasses::gm0534, ObjClassMakeAs<gm0534>);
    ObjClassSetMake(ObjClasses::gm0542, ObjClassMakeAs<gm0542>);
    // gm0531's row serves gm0532 and gm0533 too.
    ObjClassSetMake(ObjClasses::gm0531, ObjClassMakeAs<gm0531>);
    ObjClassSetMake(ObjClasses::gm0535, ObjClassMakeAs<gm0535>);
    ObjClassSetMake(ObjClasses::gm0536, ObjClassMakeAs<gm0536>);
    ObjClassSetMake(ObjClasses::gm0517, ObjClassMakeAs<gm0517>);
    ObjClassSetMake(ObjClasses::gm0520, ObjClassMakeAs<gm0520>);
    ObjClassSetMake(ObjClasses::gm0521, ObjClassMakeAs<gm0521>);
}
