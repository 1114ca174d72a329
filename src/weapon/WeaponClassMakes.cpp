/*
 * Ties the catalogue's weapon class ids to the C++ classes that objects of those ids are made as,
 * one registration per id. Nothing here runs by itself: the table is filled when
 * InstallWeaponClassMakes is called. The class definitions come from the weapon headers above,
 * some of which bring in several classes; wp000a, for one, has no include of its own here.
 */
#include "weapon/WeaponClassMakes.h"

#include "obj/catalogue/ObjContentClasses.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "weapon/cPlayerWeapon.h"
#include "weapon/cStrikeObj.h"
#include "weapon/cWeaponProp.h"
#include "weapon/cWeaponSetPack.h"
#include "weapon/cHeldWeapon.h"
#include "weapon/wp0000.h"
#include "weapon/wp0100.h"
#include "weapon/wp0140.h"
#include "weapon/wp010a.h"
#include "weapon/wp0109.h"
#include "weapon/wp0129.h"
#include "weapon/cTakeableWeapon.h"
#include "weapon/wp0002.h"
#include "weapon/wp0003.h"
#include "weapon/wp0004.h"
#include "weapon/wp0009.h"
#include "weapon/wp000b.h"
#include "weapon/wp0034.h"
#include "weapon/wp0180.h"
#include "weapon/wp0183.h"

// Each line names the id and the class separately, and nothing in the line checks that they belong
// together, so keep both names in step when adding or copying one. An id left out gets no make
// step from this function.
void InstallWeaponClassMakes()
{
    ObjClassSetMake(ObjClasses::wp0000, ObjClassMakeAs<wp0000>);
    ObjClassSetMake(ObjClasses::wp0003, ObjClassMakeAs<wp0003>);
    ObjClassSetMake(ObjClasses::wp0009, ObjClassMakeAs<wp0009>);
    ObjClassSetMake(ObjClasses::wp000a, ObjClassMakeAs<wp000a>);
    ObjClassSetMake(ObjClasses::wp000b, ObjClassMakeAs<wp000b>);
    ObjClassSetMake(ObjClasses::wp000c, ObjClassMakeAs<wp000c>);
    ObjClassSetMake(ObjClasses::wp000d, ObjClassMakeAs<wp000d>);
    ObjClassSetMake(ObjClasses::wp000e, ObjClassMakeAs<wp000e>);
    ObjClassSetMake(ObjClasses::wp000f, ObjClassMakeAs<wp000f>);
    ObjClassSetMake(ObjClasses::wp0010, ObjClassMakeAs<wp0010>);
    ObjClassSetMake(ObjClasses::wp0011, ObjClassMakeAs<wp0011>);
    ObjClassSetMake(ObjClasses::wp0090, ObjClassMakeAs<wp0090>);
    ObjClassSetMake(ObjClasses::wp0091, ObjClassMakeAs<wp0091>);
    // This id has no class of its own. It shares cWeaponSetPack with wp012d, wp012e, wp012f and
    // wp0162 below, so a change to that class reaches five ids.
    ObjClassSetMake(ObjClasses::wp00a2, ObjClassMakeAs<cWeaponSetPack>);
    ObjClassSetMake(ObjClasses::wp0002, ObjClassMakeAs<wp0002>);
    ObjClassSetMake(ObjClasses::wp0004, ObjClassMakeAs<wp0004>);
    ObjClassSetMake(ObjClasses::wp0005, ObjClassMakeAs<wp0005>);
    ObjClassSetMake(ObjClasses::wp0034, ObjClassMakeAs<wp0034>);
    ObjClassSetMake(ObjClasses::wp0180, ObjClassMakeAs<wp0180>);
    ObjClassSetMake(ObjClasses::wp0182, ObjClassMakeAs<wp0182>);
    ObjClassSetMake(ObjClasses::wp0183, ObjClassMakeAs<wp0183>);
    // The leading :: names the global class, as distinct from the constant of the same name in
    // ObjClasses.
    ObjClassSetMake(ObjClasses::cHeldWeapon, ObjClassMakeAs<::cHeldWeapon>);
    // The em0000 family's arm weapons, the pack holders and the simple props.
    ObjClassSetMake(ObjClasses::wp0100, ObjClassMakeAs<::wp0100>);
    ObjClassSetMake(ObjClasses::wp0101, ObjClassMakeAs<::wp0101>);
    ObjClassSetMake(ObjClasses::wp0103, ObjClassMakeAs<::wp0103>);
    ObjClassSetMake(ObjClasses::wp0105, ObjClassMakeAs<::wp0105>);
    ObjClassSetMake(ObjClasses::wp0107, ObjClassMakeAs<::wp0107>);
    ObjClassSetMake(ObjClasses::wp0128, ObjClassMakeAs<::wp0128>);
    ObjClassSetMake(ObjClasses::wp012d, ObjClassMakeAs<cWeaponSetPack>);
    // The pack of this number also holds wp0101's motions, as wp012f's holds wp0109's; see the
    // path patterns in cHeldMotionSwitch.cpp.
    ObjClassSetMake(ObjClasses::wp012e, ObjClassMakeAs<cWeaponSetPack>);
    ObjClassSetMake(ObjClasses::wp012f, ObjClassMakeAs<cWeaponSetPack>);
    ObjClassSetMake(ObjClasses::wp0162, ObjClassMakeAs<cWeaponSetPack>);
    ObjClassSetMake(ObjClasses::wp0140, ObjClassMakeAs<::wp0140>);
    ObjClassSetMake(ObjClasses::wp0152, ObjClassMakeAs<::wp0152>);
    // The enemy weapon families.
    ObjClassSetMake(ObjClasses::wp010a, ObjClassMakeAs<::wp010a>);
    ObjClassSetMake(ObjClasses::wp0109, ObjClassMakeAs<::wp0109>);
    ObjClassSetMake(ObjClasses::wp0129, ObjClassMakeAs<::wp0129>);
}
