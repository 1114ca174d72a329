/*
 * Gives the catalogue a make function for each of eight object classes, pairing each class entry
 * with the type of the same name. A further paired prop needs its own line here and the header
 * that declares its type.
 */
#include "prop/paired/EnemyPairedProps.h"

#include "obj/catalogue/ObjContentClasses.h"
#include "prop/paired/et0060.h"
#include "prop/paired/et0061.h"
#include "prop/paired/et0068.h"
#include "prop/paired/PairedFinishers.h"

void InstallEnemyPairedPropMakes()
{
    ObjClassSetMake(ObjClasses::et0060, ObjClassMakeAs<et0060>);
    ObjClassSetMake(ObjClasses::et0061, ObjClassMakeAs<et0061>);
    ObjClassSetMake(ObjClasses::et0065, ObjClassMakeAs<et0065>);
    ObjClassSetMake(ObjClasses::et0066, ObjClassMakeAs<et0066>);
    ObjClassSetMake(ObjClasses::et0067, ObjClassMakeAs<et0067>);
    ObjClassSetMake(ObjClasses::et0068, ObjClassMakeAs<et0068>);
    ObjClassSetMake(ObjClasses::et0069, ObjClassMakeAs<et0069>);
    ObjClassSetMake(ObjClasses::et006a, ObjClassMakeAs<et006a>);
}
