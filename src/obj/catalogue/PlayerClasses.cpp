// The player-side classes (kind 1).

#include "obj/catalogue/ObjCatalogue.h"
#include "obj/catalogue/ObjClassNames.h"
#include "obj/catalogue/cCatalogueObj.h"

namespace ObjClasses {
using namespace ObjMem;

// The player (its own code) and the holder of its motion pack's cues.
ZV_OBJ_CLASS_CONTENT(pl0000, Pl0000Base);
// Serves the single id 0x10010, which sits among the player rows but is not one of the 42 costume
// ids.
ZV_OBJ_CLASS_CONTENT(pl0010, GameObj);

// The summoned bodies and the partner model (their own code).
ZV_OBJ_CLASS_CONTENT(pl0001, GameObj, {Cloth, 5}, {AtHit, 4}, {Colck});
// Covers 0x10002 and 0x10006, and the scene prop rows 0xb0728 and 0xb072c name the same class.
ZV_OBJ_CLASS_CONTENT(pl0002, GameObj, {Cloth, 3});
// Covers 0x10003, 0x10004, 0x10007 and 0x10008, plus the scene props 0xb0729 and 0xb072a.
ZV_OBJ_CLASS_CONTENT(pl0003, GameObj, {Cloth}, {AtHit});
// The costume parts (their own code).
ZV_OBJ_CLASS_CONTENT(cCostumePart, GameObj, {TextureBank, 4}, {Cloth, 6});
// The outfit overlays (their own code).
ZV_OBJ_CLASS_CONTENT(pl0016, GameObj, {Cloth, 5}, {TextureBank, 4}, {MeshCtrl, 4});
// Also serves 0x1004d, as pl0022 serves 0x1004e, so an id's low digits do not always give the
// class name.
ZV_OBJ_CLASS_CONTENT(pl0021, GameObj);
ZV_OBJ_CLASS_CONTENT(pl0022, GameObj);
ZV_OBJ_CLASS_CONTENT(pl0034, GameObj, {Cloth, 5});
// Covers 0x10035 and 0x10036; the view class id0003 is declared as its double.
ZV_OBJ_CLASS_CONTENT(pl0035, GameObj, {Cloth, 5}, {AtHit, 4}, {Colck});
// Shared with the scene rows 0xb0075 and 0xb070f, which pass the same final argument, 5.
ZV_OBJ_CLASS_CONTENT(pl0037, GameObj, {Cloth, 3});
ZV_OBJ_CLASS_CONTENT(pl0040, EnemyObj, {Colck, 3}, {ObjHit}, {Cloth, 3});
// Serves 0x10041, 0x10042 and 0x1004f, so a change to this list reaches three ids.
ZV_OBJ_CLASS_CONTENT(pl0041, EnemyObj, {DmgWk, 5}, {Colck, 3}, {ObjHit}, {Cloth, 6}, {AtHit, 6}, {MeshCtrl, 4}, {LookAtCtrl, 4},
             {Motion, 2}, {TextureBank});
ZV_OBJ_CLASS_CONTENT(pl0043, GameObj);
ZV_OBJ_CLASS_CONTENT(pl0044, EnemyObj, {DmgWk, 5}, {Colck, 3}, {ObjHit}, {Cloth, 3}, {AtHit, 4}, {LookAtCtrl, 5});
ZV_OBJ_CLASS_CONTENT(pl0045, EnemyObj, {Colck, 3}, {ObjHit}, {LookAtCtrl}, {MeshCtrl}, {DmgWk, 2}, {Motion}, {Cloth, 4});
// Built on Pl0000Base like the player itself, while its neighbours pl0045 and pl0047 use EnemyObj.
ZV_OBJ_CLASS_CONTENT(pl0046, Pl0000Base, {ObjHit}, {DmgWk}, {Motion});
ZV_OBJ_CLASS_CONTENT(pl0047, EnemyObj, {Colck, 3}, {ObjHit}, {Cloth, 3});
ZV_OBJ_CLASS_CONTENT(pl0048, GameObj, {Cloth, 3});
// One class for four ids with differing last arguments: 3 for 0x10049 and 0x10050, 4 for 0x1004a
// and 0x10051.
ZV_OBJ_CLASS_CONTENT(pl0049, GameObj, {Cloth, 3});
ZV_OBJ_CLASS_CONTENT(pl0052, Pl0000Base, {Motion});
ZV_OBJ_CLASS_CONTENT(pl0100, GameObj);
// Serves 14 ids: 0x10101 to 0x1010b, 0x1010d, 0x1010e and 0x10200. The id 0x1010f goes to pl010f
// instead.
ZV_OBJ_CLASS_CONTENT(pl0101, EnemyObj, {Colck, 3}, {ObjHit});
ZV_OBJ_CLASS_CONTENT(pl010f, GameObj, {Cloth});

namespace {

// Costume parts and the pl0049 characters run in 3 or 4.
constexpr ObjCatalogueRun kPlayerRuns[] = {
    // The 42 playable costume ids and the placeholder.
    One(0x10000, pl0000, 1),
    One(0x10010, pl0010, 1),
    One(0x10020, pl0000, 1),
    One(0x10023, pl0000, 1),
    Run(0x10025, 0x10030, pl0000, 1),
    One(0x1004b, pl0000, 1),
    Run(0x10060, 0x10064, pl0000, 1),
    Run(0x10066, 0x1006e, pl0000, 1),
    One(0x10070, pl0000, 1),
    One(0x10072, pl0000, 1),
    Run(0x10074, 0x10075, pl0000, 1),
    Run(0x10080, 0x10083, pl0000, 1),
    One(0x10085, pl0000, 1),
    One(0x10087, pl0000, 1),
    Run(0x10089, 0x1008a, pl0000, 1),
    // Summoned bodies.
    One(0x10001, pl0001, 4),
    One(0x10005, pl0001, 4),
    One(0x10002, pl0002, 4),
    One(0x10006, pl0002, 4),
    Run(0x10003, 0x10004, pl0003, 4),
    Run(0x10007, 0x10008, pl0003, 4),
    // Costume parts.
    Run(0x10011, 0x10012, cCostumePart, 3),
    One(0x10013, cCostumePart, 4),
    One(0x1001a, cCostumePart, 4),
    One(0x10031, cCostumePart, 4),
    One(0x10033, cCostumePart, 4),
    One(0x1004c, cCostumePart, 4),
    Run(0x10053, 0x10054, cCostumePart, 4),
    Run(0x10016, 0x10017, pl0016, 2),
    One(0x10019, pl0016, 2),
    One(0x1001b, pl0016, 2),
    One(0x10032, pl0016, 2),
    One(0x1003f, pl0016, 2),
    One(0x10021, pl0021, 4),
    One(0x1004d, pl0021, 4),
    One(0x10022, pl0022, 4),
    One(0x1004e, pl0022, 4),
    One(0x10034, pl0034, 3),
    Run(0x10035, 0x10036, pl0035, 4),
    One(0x10037, pl0037, 5),
    // Player-like characters.
    One(0x10040, pl0040, 4),
    Run(0x10041, 0x10042, pl0041, 3),
    One(0x1004f, pl0041, 3),
    One(0x10043, pl0043, 3),
    One(0x10044, pl0044, 4),
    One(0x10045, pl0045, 4),
    One(0x10046, pl0046, 5),
    One(0x10047, pl0047, 3),
    One(0x10048, pl0048, 4),
    One(0x10049, pl0049, 3),
    One(0x1004a, pl0049, 4),
    One(0x10050, pl0049, 3),
    One(0x10051, pl0049, 4),
    One(0x10052, pl0052, 3),
    One(0x10100, pl0100, 1),
    Run(0x10101, 0x1010b, pl0101, 1),
    Run(0x1010d, 0x1010e, pl0101, 1),
    One(0x10200, pl0101, 1),
    One(0x1010f, pl010f, 1),
};

} // namespace
} // namespace ObjClasses

// Both ends of a Run count: 0x10025 to 0x10030 is 12 ids, and only that way do the pl0000 rows add
// up to 42.
std::span<const ObjCatalogueRun> ObjCatalogue::PlayerRuns()
{
    // The array has static storage, so the view stays valid after the return, and its length
    // follows the rows.
    return ObjClasses::kPlayerRuns;
}
