/*
 * Ties each enemy figure class to its catalogue entry by registering a make function for it, all
 * in a single call.
 */
#include "enemy/figure/EnemyFigureMakes.h"

#include "enemy/figure/BareFigures.h"
#include "enemy/figure/id0500.h"
#include "enemy/figure/id050d.h"
#include "enemy/figure/id0517.h"
#include "enemy/figure/id0518.h"
#include "enemy/figure/id0600.h"
#include "obj/catalogue/ObjContentClasses.h"

// Has to run before the catalogue is asked for one of these figures. The two names on a line must
// agree: the first picks the entry, the second the class that gets built. The entries are all
// different, so the order of the lines does not matter. A new figure needs its line here and the
// header that declares it, which is often named after another figure.
void InstallEnemyFigureMakes()
{
    ObjClassSetMake(ObjClasses::id0500, ObjClassMakeAs<id0500>);
    ObjClassSetMake(ObjClasses::id0508, ObjClassMakeAs<id0508>);
    // id0509 also covers 0xa050a, which has no line of its own; the class tells the two apart by
    // objId. The same holds for id0500 and the other ids in its variant table.
    ObjClassSetMake(ObjClasses::id0509, ObjClassMakeAs<id0509>);
    ObjClassSetMake(ObjClasses::id0516, ObjClassMakeAs<id0516>);
    ObjClassSetMake(ObjClasses::id050b, ObjClassMakeAs<id050b>);
    ObjClassSetMake(ObjClasses::id050d, ObjClassMakeAs<id050d>);
    ObjClassSetMake(ObjClasses::id050f, ObjClassMakeAs<id050f>);
    ObjClassSetMake(ObjClasses::id0511, ObjClassMakeAs<id0511>);
    ObjClassSetMake(ObjClasses::id0513, ObjClassMakeAs<id0513>);
    ObjClassSetMake(ObjClasses::id0514, ObjClassMakeAs<id0514>);
    ObjClassSetMake(ObjClasses::id0515, ObjClassMakeAs<id0515>);
    ObjClassSetMake(ObjClasses::id051f, ObjClassMakeAs<id051f>);
    ObjClassSetMake(ObjClasses::id051d, ObjClassMakeAs<id051d>);
    ObjClassSetMake(ObjClasses::id051e, ObjClassMakeAs<id051e>);
    ObjClassSetMake(ObjClasses::id060a, ObjClassMakeAs<id060a>);
    ObjClassSetMake(ObjClasses::id0601, ObjClassMakeAs<id0601>);
    ObjClassSetMake(ObjClasses::id0602, ObjClassMakeAs<id0602>);
    ObjClassSetMake(ObjClasses::id0603, ObjClassMakeAs<id0603>);
    ObjClassSetMake(ObjClasses::id0604, ObjClassMakeAs<id0604>);
    ObjClassSetMake(ObjClasses::id0606, ObjClassMakeAs<id0606>);
    ObjClassSetMake(ObjClasses::id0607, ObjClassMakeAs<id0607>);
    ObjClassSetMake(ObjClasses::id0608, ObjClassMakeAs<id0608>);
    ObjClassSetMake(ObjClasses::id0605, ObjClassMakeAs<id0605>);
    ObjClassSetMake(ObjClasses::id0600, ObjClassMakeAs<id0600>);
    ObjClassSetMake(ObjClasses::id0609, ObjClassMakeAs<id0609>);
    ObjClassSetMake(ObjClasses::id0518, ObjClassMakeAs<id0518>);
    ObjClassSetMake(ObjClasses::id0519, ObjClassMakeAs<id0519>);
    ObjClassSetMake(ObjClasses::id051a, ObjClassMakeAs<id051a>);
    ObjClassSetMake(ObjClasses::id051b, ObjClassMakeAs<id051b>);
    ObjClassSetMake(ObjClasses::id051c, ObjClassMakeAs<id051c>);
    ObjClassSetMake(ObjClasses::id0524, ObjClassMakeAs<id0524>);
    ObjClassSetMake(ObjClasses::id0526, ObjClassMakeAs<id0526>);
    ObjClassSetMake(ObjClasses::id0517, ObjClassMakeAs<id0517>);
}
