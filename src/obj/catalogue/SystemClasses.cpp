// The system objects (kind 0), the objects of kinds 0xd and 0x10, the
// background objects (kind 4) and the default row's class.

#include "obj/ScrollPiece.h"
#include "obj/cScrollLinkObj.h"
#include "obj/catalogue/ObjCatalogue.h"
#include "obj/catalogue/ObjClassNames.h"
#include "obj/catalogue/ObjSmallClasses.h"
#include "obj/catalogue/ic0001.h"
#include "obj/StaticModelObj.h"

namespace ObjClasses {
using namespace ObjMem;

// The default row's class: a model with its collision.
ZV_OBJ_LANDED(kDefaultClass, StaticModelObj, GameObj, ObjCreateGeneric);

// The leading :: reaches the global class; inside ObjClasses the bare name means the catalogue
// entry. The last argument names the create function paired with it.
ZV_OBJ_LANDED(sc0000, ::sc0000, Obj, ObjCreateSc0000);
ZV_OBJ_LANDED(sc0001, ::sc0001, Obj, ObjCreateSc0001);
ZV_OBJ_LANDED(ct0000, ::ct0000, Obj, ObjCreateCt0000);
ZV_OBJ_LANDED(ct0001, ::ct0001, Obj, ObjCreateCt0001);
ZV_OBJ_LANDED(ct0410, ::ct0410, Obj, ObjCreateCt0410);
// Takes a global class like the lines above, but names no create function.
ZV_OBJ_CLASS_AS(ic0001, ::ic0001, GameObj);

ZV_OBJ_CLASS_CONTENT(bg0000, RoomObj);
ZV_OBJ_CLASS_CONTENT(bg1000, RoomObj);
ZV_OBJ_CLASS_CONTENT(bg2000, RoomObj);

namespace {

// The ids come from the classes' own constants where those exist. The two ic0001 runs cover five
// ids, three from 0xd0001 and two from 0xd00f0.
constexpr ObjCatalogueRun kSystem[] = {
    One(ScrollPiece::kStillId, sc0000, 9),
    One(ScrollPiece::kTurningId, sc0001, 9),
    One(cScrollLinkObj::kTurnerId, ct0000, 9),
    One(cScrollLinkObj::kAnchorId, ct0001, 10),
    One(cScrollLinkObj::kScriptAnchorId, ct0410, 10),
    Run(0xd0001, 0xd0003, ic0001, 9),
    Run(0xd00f0, 0xd00f1, ic0001, 9),
};

constexpr ObjCatalogueRun kBackground[] = {
    One(0x40000, bg0000, 1),
    One(0x41000, bg1000, 1),
    One(0x42000, bg2000, 1),
};

} // namespace
} // namespace ObjClasses

std::span<const ObjCatalogueRun> ObjCatalogue::SystemRuns()
{
    return ObjClasses::kSystem;
}

// Left out of PartOne, so a caller that needs these rows must ask for them here.
std::span<const ObjCatalogueRun> ObjCatalogue::Background()
{
    return ObjClasses::kBackground;
}

// Gives the same entry that the scene prop row 0xb032a names.
const ObjClass& ObjCatalogue::DefaultClass()
{
    return ObjClasses::kDefaultClass;
}

std::span<const std::span<const ObjCatalogueRun>> ObjCatalogue::PartOne()
{
    // Static because the returned span only points at this array; a plain local would be gone on
    // return. It is filled on the first call, in the order listed.
    static const std::span<const ObjCatalogueRun> groups[] = {
        SystemRuns(),      PlayerRuns(),    WeaponRuns(),    EnemyRuns(),     ViewRuns(),
        Gimmick00Runs(),   Gimmick01Runs(), Gimmick02Runs(), Gimmick03Runs(), Gimmick05Runs(),
        GimmickHighRuns(), EffectRuns(),    ItemRuns(),      BreakableRuns(),
    };
    return groups;
}
