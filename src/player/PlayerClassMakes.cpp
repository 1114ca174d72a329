/*
 * Connects the player-side classes to the object catalogue by giving each ObjClasses entry a make
 * step for its concrete type. It also installs two hooks, through which es0030 and GunnerFinisher
 * reach methods of pl0049 and pl0044 while handling only base types, and it sets the member
 * operations of the orb list. The hooks capture nothing, so they keep no object and work only on
 * what each call passes in.
 */
#include "player/PlayerClassMakes.h"

#include "gimmick/GunnerFinisher.h"
#include "obj/catalogue/ObjContentClasses.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "player/PlayerOrbList.h"
#include "player/pl0000.h"
#include "player/pl0021.h"
#include "player/side/costume/cCostumePart.h"
#include "player/side/figures/PlayerFigures.h"
#include "player/side/models/pl0034.h"
#include "player/side/models/pl0052.h"
#include "player/side/models/pl010f.h"
#include "player/side/pl0001/pl0001.h"
#include "player/side/pl0002/pl0002.h"
#include "player/side/pl0003/pl0003.h"
#include "player/side/pl0003/pl0010.h"
#include "player/side/pl0016/pl0016.h"
#include "player/side/pl0035/pl0035.h"
#include "player/side/pl0040/pl0040.h"
#include "player/side/pl0041/pl0041.h"
#include "player/side/pl0044/pl0044.h"
#include "player/side/pl0049/pl0049.h"
#include "prop/scene/es0030.h"
#include "player/side/pl0045/pl0045.h"
#include "player/side/pl0046/pl0046.h"
#include "player/side/pl0047/pl0047.h"
#include "player/side/pl0101/pl0101.h"

void InstallPlayerClassMakes()
{
    // The player is the one class here made through a named function, CreatePl0000; the other
    // entries give just their type to ObjClassMakeAs.
    ObjClassSetMake(ObjClasses::pl0000, ObjClassMakeBy<pl0000, CreatePl0000>);
    // The name appears in two roles: ObjClasses::pl0001 is the catalogue entry and ::pl0001 the
    // class to make. A mismatched pair could still compile and give the wrong object for that
    // entry, so change both together.
    ObjClassSetMake(ObjClasses::pl0001, ObjClassMakeAs<::pl0001>);
    ObjClassSetMake(ObjClasses::pl0002, ObjClassMakeAs<::pl0002>);
    ObjClassSetMake(ObjClasses::pl0003, ObjClassMakeAs<::pl0003>);
    ObjClassSetMake(ObjClasses::pl0010, ObjClassMakeAs<::pl0010>);
    ObjClassSetMake(ObjClasses::pl0016, ObjClassMakeAs<::pl0016>);
    ObjClassSetMake(ObjClasses::pl0035, ObjClassMakeAs<::pl0035>);
    ObjClassSetMake(ObjClasses::pl0041, ObjClassMakeAs<::pl0041>);
    ObjClassSetMake(ObjClasses::pl0043, ObjClassMakeAs<::pl0043>);
    ObjClassSetMake(ObjClasses::pl0045, ObjClassMakeAs<::pl0045>);
    ObjClassSetMake(ObjClasses::pl0046, ObjClassMakeAs<::pl0046>);
    ObjClassSetMake(ObjClasses::pl0021, ObjClassMakeAs<::pl0021>);
    ObjClassSetMake(ObjClasses::pl0022, ObjClassMakeAs<::pl0022>);
    ObjClassSetMake(ObjClasses::pl0034, ObjClassMakeAs<::pl0034>);
    ObjClassSetMake(ObjClasses::pl0052, ObjClassMakeAs<::pl0052>);
    ObjClassSetMake(ObjClasses::pl010f, ObjClassMakeAs<::pl010f>);
    ObjClassSetMake(ObjClasses::pl0040, ObjClassMakeAs<::pl0040>);
    ObjClassSetMake(ObjClasses::pl0047, ObjClassMakeAs<::pl0047>);
    ObjClassSetMake(ObjClasses::pl0048, ObjClassMakeAs<::pl0048>);
    ObjClassSetMake(ObjClasses::pl0100, ObjClassMakeAs<::pl0100>);
    ObjClassSetMake(ObjClasses::pl0101, ObjClassMakeAs<::pl0101>);
    // Pl0044Partner and the ride hook below recognise a gunner by casting to this type. If
    // another, unrelated type were made here, the first would use its fallback table and the
    // second would do nothing.
    ObjClassSetMake(ObjClasses::pl0044, ObjClassMakeAs<::pl0044>);
    ObjClassSetMake(ObjClasses::pl0049, ObjClassMakeAs<::pl0049>);
    // The object pl0049 and pl0050 hold is what es0038 and es003a move.
    es0030::SetHeldObjectReader([](cGameObj& character) -> cGameObj* {
        // The pointer form of dynamic_cast gives null on a mismatch where the reference form would
        // throw, so a character that is not a pl0049 simply reads as holding nothing.
        auto* figure = dynamic_cast<::pl0049*>(&character);
        return figure != nullptr ? figure->Second() : nullptr;
    });
    // These entries are not in numeric order (id0202 stands before id0201, and id0300 comes last),
    // so search for a name before adding one.
    ObjClassSetMake(ObjClasses::id0000, ObjClassMakeAs<::id0000>);
    ObjClassSetMake(ObjClasses::id0002, ObjClassMakeAs<::id0002>);
    ObjClassSetMake(ObjClasses::id0003, ObjClassMakeAs<::id0003>);
    ObjClassSetMake(ObjClasses::id0004, ObjClassMakeAs<::id0004>);
    ObjClassSetMake(ObjClasses::id0103, ObjClassMakeAs<::id0103>);
    ObjClassSetMake(ObjClasses::id0200, ObjClassMakeAs<::id0200>);
    ObjClassSetMake(ObjClasses::id0202, ObjClassMakeAs<::id0202>);
    ObjClassSetMake(ObjClasses::id0201, ObjClassMakeAs<::id0201>);
    ObjClassSetMake(ObjClasses::id0203, ObjClassMakeAs<::id0203>);
    ObjClassSetMake(ObjClasses::id0204, ObjClassMakeAs<::id0204>);
    ObjClassSetMake(ObjClasses::id0301, ObjClassMakeAs<::id0301>);
    ObjClassSetMake(ObjClasses::id0305, ObjClassMakeAs<::id0305>);
    ObjClassSetMake(ObjClasses::id030a, ObjClassMakeAs<::id030a>);
    ObjClassSetMake(ObjClasses::id0400, ObjClassMakeAs<::id0400>);
    ObjClassSetMake(ObjClasses::id0401, ObjClassMakeAs<::id0401>);
    ObjClassSetMake(ObjClasses::id0402, ObjClassMakeAs<::id0402>);
    ObjClassSetMake(ObjClasses::id0300, ObjClassMakeAs<::id0300>);
    GunnerFinisher::SetRideHook([](cObj* rider, cObj* gimmick, int bone, int flag) {
        // A rider of another class is left alone. The gimmick is cast as well, so RideOn receives
        // null when it is not a cGameObj.
        if (auto* gunner = dynamic_cast<::pl0044*>(rider))
            gunner->RideOn(dynamic_cast<cGameObj*>(gimmick), bone, flag);
    });
    ObjClassSetMake(ObjClasses::cCostumePart, ObjClassMakeAs<::cCostumePart>);
    // Registers operations for a content member, not a class: cPlayerOrbList is the type behind
    // ObjMem::OrbList.
    ObjSetContentMember(ObjMem::OrbList, ObjMemberOpsOf<cPlayerOrbList>());
}
