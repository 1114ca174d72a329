#include "enemy/figure/EnemyFigureMakes.h"

#include "enemy/figure/BareFigures.h"
#include "enemy/figure/id0500.h"
#include "obj/catalogue/ObjContentClasses.h"

void InstallEnemyFigureMakes()
{
    ObjClassSetMake(ObjClasses::id0500, ObjClassMakeAs<id0500>);
    ObjClassSetMake(ObjClasses::id0508, ObjClassMakeAs<id0508>);
    ObjClassSetMake(ObjClasses::id0509, ObjClassMakeAs<id0509>);
    ObjClassSetMake(ObjClasses::id0516, ObjClassMakeAs<id0516>);
}
