// The view model classes (kind 0xa): doubles of player-side characters,
// enemies and weapons, and the stage objects of the views.

#include "obj/catalogue/ObjCatalogue.h"
#include "obj/catalogue/ObjClassNames.h"

namespace ObjClasses {
using namespace ObjMem;

// Player side.
ZV_OBJ_CLASS_CONTENT(id0000, Pl0000Base, {Motion});
// Serves only 0xa0002, while id0000 takes the ids on both sides of the 0x0002 to 0x0004 gap.
ZV_OBJ_CLASS_CONTENT(id0002, GameObj, {Cloth, 5});
// A double names the class it stands for instead of listing a base and contents. This one serves
// 0xa0003 and 0xa0104.
ZV_OBJ_DOUBLE_CONTENT(id0003, pl0035);
// Serves 0xa0004 and 0xa0105.
ZV_OBJ_CLASS_CONTENT(id0004, GameObj);
// Doubles a scene prop, not a player class, as id0202 does further down.
ZV_OBJ_DOUBLE_CONTENT(id0103, es1002);
ZV_OBJ_CLASS_CONTENT(id0200, GameObj, {Cloth, 3});
ZV_OBJ_DOUBLE_CONTENT(id0201, pl0045);
ZV_OBJ_DOUBLE_CONTENT(id0202, es0001);
ZV_OBJ_CLASS_CONTENT(id0203, GameObj, {Cloth, 3});
ZV_OBJ_DOUBLE_CONTENT(id0204, pl0040);
ZV_OBJ_DOUBLE_CONTENT(id0300, pl0044);
// Serves six ids: 0xa0301 to 0xa0304, 0xa0307 and 0xa0308.
ZV_OBJ_CLASS_CONTENT(id0301, ScenePropObj);
// Serves 0xa0305, 0xa0306, 0xa0309 and 0xa030b; the id 0xa030a between the last two has its own
// class.
ZV_OBJ_CLASS_CONTENT(id0305, EnemyObj, {Colck, 3}, {ObjHit});
ZV_OBJ_CLASS_CONTENT(id030a, GameObj, {Cloth});
// The three summoned bodies serve two ids each, three apart: 0xa0400 and 0xa0403 here, then 0401
// with 0404 and 0402 with 0405.
ZV_OBJ_DOUBLE_CONTENT(id0400, pl0001);
ZV_OBJ_DOUBLE_CONTENT(id0401, pl0002);
ZV_OBJ_DOUBLE_CONTENT(id0402, pl0003);

// Enemies.
ZV_OBJ_DOUBLE_CONTENT(id0500, em0000);
ZV_OBJ_CLASS_CONTENT(id0508, GameObj, {MeshCtrl});
// Same base and contents as id0508 but a separate entry, serving 0xa0509 and 0xa050a.
ZV_OBJ_CLASS_CONTENT(id0509, GameObj, {MeshCtrl});
ZV_OBJ_CLASS_CONTENT(id050b, GameObj);
ZV_OBJ_DOUBLE_CONTENT(id050d, em0050);
// Serves 0xa050f, 0xa0510, 0xa0512 and 0xa0523. The id 0xa0511 falls inside that range but doubles
// em0078, so the rows cannot be joined into one Run.
ZV_OBJ_DOUBLE_CONTENT(id050f, em0070);
ZV_OBJ_DOUBLE_CONTENT(id0511, em0078);
ZV_OBJ_CLASS_CONTENT(id0513, GameObj);
ZV_OBJ_DOUBLE_CONTENT(id0514, em0020);
ZV_OBJ_DOUBLE_CONTENT(id0515, em0022);
ZV_OBJ_CLASS_CONTENT(id0516, GameObj, {MeshCtrl});
ZV_OBJ_DOUBLE_CONTENT(id0517, em0080);
ZV_OBJ_DOUBLE_CONTENT(id0518, em0090);
ZV_OBJ_DOUBLE_CONTENT(id0519, em0091);
ZV_OBJ_DOUBLE_CONTENT(id051a, em0093);
ZV_OBJ_DOUBLE_CONTENT(id051b, em0095);
ZV_OBJ_DOUBLE_CONTENT(id051c, em0094);
ZV_OBJ_CLASS_CONTENT(id051d, GameObj, {MeshCtrl, 2});
ZV_OBJ_CLASS_CONTENT(id051e, GameObj);
// Serves four ids, 0xa051f to 0xa0522.
ZV_OBJ_DOUBLE_CONTENT(id051f, em0040);
ZV_OBJ_DOUBLE_CONTENT(id0524, em0092);
// Doubles em0090 just as id0518 does, so two view classes depend on that one enemy.
ZV_OBJ_DOUBLE_CONTENT(id0526, em0090);
ZV_OBJ_DOUBLE_CONTENT(id0600, em0100);
// The numbers of a double and its enemy follow no fixed rule: 0601 goes with 020d here, while 0600
// goes with 0100.
ZV_OBJ_DOUBLE_CONTENT(id0601, em020d);
ZV_OBJ_DOUBLE_CONTENT(id0602, em0300);
ZV_OBJ_DOUBLE_CONTENT(id0603, em0400);
ZV_OBJ_DOUBLE_CONTENT(id0604, em0500);
ZV_OBJ_DOUBLE_CONTENT(id0605, em00b0);
ZV_OBJ_DOUBLE_CONTENT(id0606, em00c0);
ZV_OBJ_DOUBLE_CONTENT(id0607, em00d0);
ZV_OBJ_DOUBLE_CONTENT(id0608, em00e0);
ZV_OBJ_DOUBLE_CONTENT(id0609, em0600);
ZV_OBJ_DOUBLE_CONTENT(id060a, em0510);

// The special props' creature figures.
ZV_OBJ_CLASS_CONTENT(id0700, GameObj, {AtHit}, {Colck});
ZV_OBJ_CLASS_CONTENT(id0701, GameObj, {AtHit});
// Serves eight ids: 0xa0702, 0xa0704 to 0xa0706, 0xa0709 and 0xa070b to 0xa070d.
ZV_OBJ_CLASS_CONTENT(id0702, GameObj);
// Serves 0xa0703 and 0xa070a, both of which sit in gaps between the id0702 rows.
ZV_OBJ_CLASS_CONTENT(id0703, GameObj);
ZV_OBJ_CLASS_CONTENT(id0707, GameObj, {AtHit}, {Colck});
ZV_OBJ_CLASS_CONTENT(id0708, GameObj, {AtHit});
ZV_OBJ_CLASS_CONTENT(id070e, GameObj, {Cloth, 2});
// Serves 0xa070f to 0xa0711.
ZV_OBJ_CLASS_CONTENT(id070f, GameObj);
ZV_OBJ_CLASS_CONTENT(id0712, GameObj);

// Stage objects of the views.
ZV_OBJ_CLASS_CONTENT(id1000, GameObj);
// Serves the 12 ids from 0xa1200 to 0xa120b.
ZV_OBJ_CLASS_CONTENT(id1200, GameObj);
// Serves 11 ids spread over the 0x2000, 0x3000, 0x4000, 0x5000 and 0x6000 blocks.
ZV_OBJ_CLASS_CONTENT(id2000, GameObj);
ZV_OBJ_CLASS_CONTENT(id8000, GameObj);

namespace {

// Kind 0xa above the low 16 bits: kId + 0x0500 is 0xa0500.
constexpr std::uint32_t kId = 0xa0000;

// The blank lines part four blocks, and the last argument is the same throughout each: 1 for the
// player side, 3 for enemies, 4 for the creature figures and 9 for the stage objects. Within a
// block the rows are grouped by class, so ids jump about; 0xa001f, for example, stands with the
// stage objects under id1000 and not with the low player-side ids. Check the whole table before
// widening a Run, since both of its ends are included.
constexpr ObjCatalogueRun kViewRuns[] = {
    Run(kId + 0x0000, kId + 0x0001, id0000, 1),
    Run(kId + 0x0005, kId + 0x0017, id0000, 1),
    Run(kId + 0x0100, kId + 0x0102, id0000, 1),
    Run(kId + 0x0106, kId + 0x0114, id0000, 1),
    Run(kId + 0x0f00, kId + 0x0f0f, id0000, 1),
    One(kId + 0x0002, id0002, 1),
    One(kId + 0x0003, id0003, 1),
    One(kId + 0x0104, id0003, 1),
    One(kId + 0x0004, id0004, 1),
    One(kId + 0x0105, id0004, 1),
    One(kId + 0x0103, id0103, 1),
    One(kId + 0x0200, id0200, 1),
    One(kId + 0x0201, id0201, 1),
    One(kId + 0x0202, id0202, 1),
    One(kId + 0x0203, id0203, 1),
    One(kId + 0x0204, id0204, 1),
    One(kId + 0x0300, id0300, 1),
    One(kId + 0x0301, id0301, 1),
    Run(kId + 0x0303, kId + 0x0304, id0301, 1),
    Run(kId + 0x0307, kId + 0x0308, id0301, 1),
    One(kId + 0x0302, id0301, 1),
    Run(kId + 0x0305, kId + 0x0306, id0305, 1),
    One(kId + 0x0309, id0305, 1),
    One(kId + 0x030b, id0305, 1),
    One(kId + 0x030a, id030a, 1),
    One(kId + 0x0400, id0400, 1),
    One(kId + 0x0403, id0400, 1),
    One(kId + 0x0401, id0401, 1),
    One(kId + 0x0404, id0401, 1),
    One(kId + 0x0402, id0402, 1),
    One(kId + 0x0405, id0402, 1),

    Run(kId + 0x0500, kId + 0x0507, id0500, 3),
    One(kId + 0x0527, id0500, 3),
    One(kId + 0x0508, id0508, 3),
    Run(kId + 0x0509, kId + 0x050a, id0509, 3),
    Run(kId + 0x050b, kId + 0x050c, id050b, 3),
    Run(kId + 0x050d, kId + 0x050e, id050d, 3),
    Run(kId + 0x050f, kId + 0x0510, id050f, 3),
    One(kId + 0x0512, id050f, 3),
    One(kId + 0x0523, id050f, 3),
    One(kId + 0x0511, id0511, 3),
    One(kId + 0x0513, id0513, 3),
    One(kId + 0x0514, id0514, 3),
    One(kId + 0x0515, id0515, 3),
    One(kId + 0x0516, id0516, 3),
    One(kId + 0x0517, id0517, 3),
    One(kId + 0x0518, id0518, 3),
    One(kId + 0x0519, id0519, 3),
    One(kId + 0x051a, id051a, 3),
    One(kId + 0x051b, id051b, 3),
    One(kId + 0x051c, id051c, 3),
    One(kId + 0x051d, id051d, 3),
    One(kId + 0x051e, id051e, 3),
    Run(kId + 0x051f, kId + 0x0522, id051f, 3),
    One(kId + 0x0524, id0524, 3),
    One(kId + 0x0526, id0526, 3),
    One(kId + 0x0600, id0600, 3),
    One(kId + 0x0601, id0601, 3),
    One(kId + 0x0602, id0602, 3),
    One(kId + 0x0603, id0603, 3),
    One(kId + 0x0604, id0604, 3),
    One(kId + 0x0605, id0605, 3),
    One(kId + 0x0606, id0606, 3),
    One(kId + 0x0607, id0607, 3),
    One(kId + 0x0608, id0608, 3),
    One(kId + 0x0609, id0609, 3),
    One(kId + 0x060a, id060a, 3),

    One(kId + 0x0700, id0700, 4),
    One(kId + 0x0701, id0701, 4),
    One(kId + 0x0702, id0702, 4),
    Run(kId + 0x0704, kId + 0x0706, id0702, 4),
    One(kId + 0x0709, id0702, 4),
    Run(kId + 0x070b, kId + 0x070d, id0702, 4),
    One(kId + 0x0703, id0703, 4),
    One(kId + 0x070a, id0703, 4),
    One(kId + 0x0707, id0707, 4),
    One(kId + 0x0708, id0708, 4),
    One(kId + 0x070e, id070e, 4),
    Run(kId + 0x070f, kId + 0x0711, id070f, 4),
    One(kId + 0x0712, id0712, 4),

    One(kId + 0x001f, id1000, 9),
    Run(kId + 0x1000, kId + 0x101e, id1000, 9),
    Run(kId + 0x1020, kId + 0x103f, id1000, 9),
    Run(kId + 0x1100, kId + 0x110f, id1000, 9),
    Run(kId + 0x1200, kId + 0x120b, id1200, 9),
    Run(kId + 0x2000, kId + 0x2001, id2000, 9),
    Run(kId + 0x3000, kId + 0x3001, id2000, 9),
    Run(kId + 0x4000, kId + 0x4003, id2000, 9),
    One(kId + 0x5000, id2000, 9),
    Run(kId + 0x6000, kId + 0x6001, id2000, 9),
    Run(kId + 0x8000, kId + 0x8001, id8000, 9),
};

} // namespace
} // namespace ObjClasses

// PartOne calls this for its fifth group, so these rows come after the enemies and before the
// gimmicks.
std::span<const ObjCatalogueRun> ObjCatalogue::ViewRuns()
{
    // The view points straight at the constant table and copies no rows.
    return ObjClasses::kViewRuns;
}
