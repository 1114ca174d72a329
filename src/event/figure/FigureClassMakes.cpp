/*
 * Pairs four catalogue entries with the C++ class each one is made as, so that creating such an
 * object builds the matching figure type.
 */
#include "event/figure/FigureClassMakes.h"

#include "event/figure/id1000.h"
#include "event/figure/id1200.h"
#include "event/figure/id2000.h"
#include "event/figure/id8000.h"
#include "obj/catalogue/ObjContentClasses.h"

void InstallFigureClassMakes()
{
    ObjClassSetMake(ObjClasses::id1000, ObjClassMakeAs<id1000>);
    ObjClassSetMake(ObjClasses::id1200, ObjClassMakeAs<id1200>);
    ObjClassSetMake(ObjClasses::id2000, ObjClassMakeAs<id2000>);
    ObjClassSetMake(ObjClasses::id8000, ObjClassMakeAs<id8000>);
}
