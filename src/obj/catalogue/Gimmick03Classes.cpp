// The gimmick classes gm0300 to gm04ff (kind 5).

#include "obj/catalogue/ObjCatalogue.h"
#include "obj/catalogue/ObjClassNames.h"

namespace ObjClasses {
using namespace ObjMem;

// The table gives this class seven ids: 0x0300, 0x0301 and 0x0308 to 0x030a with the last row
// value 9, then 0x030c and 0x030f with 10.
ZV_OBJ_CLASS_CONTENT(gm0300, RoomMotionObj);
ZV_OBJ_CLASS_CONTENT(gm0302, FloatPlatformObj);
ZV_OBJ_CLASS_CONTENT(gm0303, RoomMotionObj, {AtHit});
ZV_OBJ_CLASS_CONTENT(gm0304, RoomMotionObj, {AtHit});
ZV_OBJ_CLASS_CONTENT(gm0305, RoomMotionObj, {AtHit});
ZV_OBJ_CLASS_CONTENT(gm0306, RoomMotionObj);
// Besides 0x0307 and 0x030d this class serves 0x0550 and 0x0554 to 0x0556, so its use reaches
// beyond the 0x03 and 0x04 ids. The bare AtHit and the one with 2 are separate entries.
ZV_OBJ_CLASS_CONTENT(gm0307, RoomMotionObj, {DmgWk}, {AtHit}, {AtHit, 2}, {AddMotion}, {ObjHit});
// Six entries, four of them AtHit: three bare and one with 8. Their order is part of the list
// handed to the macro, so keep it when editing.
ZV_OBJ_CLASS_CONTENT(gm030b, GameObj, {AtHit}, {AtHit}, {AtHit, 8}, {AtHit}, {Colck}, {ObjHit});
ZV_OBJ_CLASS_CONTENT(gm030e, RoomObj);
ZV_OBJ_CLASS_CONTENT(gm0310, GameObj);
ZV_OBJ_CLASS_CONTENT(gm0322, RoomObj);
ZV_OBJ_CLASS_CONTENT(gm0323, RoomMotionObj, {ObjHit});
ZV_OBJ_CLASS_CONTENT(gm0324, RoomMotionObj);
ZV_OBJ_CLASS_CONTENT(gm0325, RoomMotionObj);
ZV_OBJ_CLASS_CONTENT(gm0326, RoomMotionObj);
ZV_OBJ_CLASS_CONTENT(gm0327, RoomMotionObj);
ZV_OBJ_CLASS_CONTENT(gm0328, RoomMotionObj);
ZV_OBJ_CLASS_CONTENT(gm032b, RoomObj);
ZV_OBJ_CLASS_CONTENT(gm0330, FloatPlatformObj);
ZV_OBJ_CLASS_CONTENT(gm0331, FloatPlatformObj);
ZV_OBJ_CLASS_CONTENT(gm0332, FloatPlatformObj);
ZV_OBJ_CLASS_CONTENT(gm0333, RoomObj);
ZV_OBJ_CLASS_CONTENT(gm0334, RoomObj);
ZV_OBJ_CLASS_CONTENT(gm0335, FloatPlatformObj);
ZV_OBJ_CLASS_CONTENT(gm0336, RoomMotionObj, {Esp});
ZV_OBJ_CLASS_CONTENT(gm0337, RoomObj);
// The last row value belongs to the row and not to the class: 0x0338 has 9, while 0x0354 and
// 0x0355 name this same class with 1.
ZV_OBJ_CLASS_CONTENT(gm0338, RoomObj);
ZV_OBJ_CLASS_CONTENT(gm0339, RoomObj);
// Declared with the plain macro, which takes no brace entries. The lower-case gm0340 is the class
// name used in the table, and the capitalised Gm0340 is the object type, which gm0360 and gm0362
// also build on. A change to that type thus touches all three classes.
ZV_OBJ_CLASS(gm0340, Gm0340);
ZV_OBJ_CLASS_CONTENT(gm0350, RoomMotionObj);
ZV_OBJ_CLASS_CONTENT(gm0352, RoomObj);
ZV_OBJ_CLASS_CONTENT(gm0353, RoomObj, {DmgWk}, {AtHit, 10});
ZV_OBJ_CLASS_CONTENT(gm0360, Gm0340, {DmgWk, 2});
ZV_OBJ_CLASS_CONTENT(gm0361, RoomMotionObj);
ZV_OBJ_CLASS_CONTENT(gm0362, Gm0340, {AtHit});
ZV_OBJ_CLASS_CONTENT(gm0364, RoomMotionObj, {AtHit}, {Esp});
ZV_OBJ_CLASS_CONTENT(gm0370, RoomObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(gm03a0, RoomObj);
// Same object type as gm03a0 and no entries either, yet a class of its own. The rows of gm03a0
// therefore step round it, as 0x03a0 to 0x03a3 and 0x03a5 to 0x03a7.
ZV_OBJ_CLASS_CONTENT(gm03a4, RoomObj);
ZV_OBJ_CLASS_CONTENT(gm03e0, RoomObj, {AtHit}, {AtHit});
ZV_OBJ_CLASS_CONTENT(gm03f0, RoomObj);
ZV_OBJ_CLASS_CONTENT(gm0401, RoomObj);
ZV_OBJ_CLASS_CONTENT(gm0402, RoomMotionObj);
ZV_OBJ_CLASS_CONTENT(gm0403, RoomObj, {AtHit});
ZV_OBJ_CLASS_CONTENT(gm0405, RoomObj, {AtHit});
ZV_OBJ_CLASS_CONTENT(gm0407, RoomObj, {AtHit, 2});
// Six single SpawnInfo entries, not one entry with a number as in gm0407. The macro receives six
// arguments this way, so the two spellings are not the same list.
ZV_OBJ_CLASS_CONTENT(gm0410, RoomObj, {SpawnInfo}, {SpawnInfo}, {SpawnInfo}, {SpawnInfo}, {SpawnInfo}, {SpawnInfo});
ZV_OBJ_CLASS_CONTENT(gm0414, RoomMotionObj);
ZV_OBJ_CLASS_CONTENT(gm0415, RoomMotionObj);
ZV_OBJ_CLASS_CONTENT(gm0418, RoomObj, {Cloth});
ZV_OBJ_CLASS_CONTENT(gm0419, RoomObj);
ZV_OBJ_CLASS_CONTENT(gm041a, RoomObj);
ZV_OBJ_CLASS_CONTENT(gm041c, RoomMotionObj);
ZV_OBJ_CLASS_CONTENT(gm0421, RoomObj);
ZV_OBJ_CLASS_CONTENT(gm0423, RoomObj);
ZV_OBJ_CLASS_CONTENT(gm0424, RoomObj);
ZV_OBJ_CLASS_CONTENT(gm0427, RoomObj);
ZV_OBJ_CLASS_CONTENT(gm0428, RoomObj, {Cloth}, {ObjHit, 8}, {DmgWk});
ZV_OBJ_CLASS_CONTENT(gm0429, ScenePropObj);
ZV_OBJ_CLASS_CONTENT(gm042a, RoomObj);

namespace {

// Grouped by class, not sorted by id. A run can hold one class and one last value, so a single
// differing id splits it: 0x0380 to 0x0388 and 0x038a to 0x038f carry 9, and 0x0389 has its own
// row with 10. The ids 0x0550 and 0x0554 to 0x0556 are listed here and not in kGimmick05Runs, so
// the high byte of an id doesn't tell which table holds it. No id is covered twice; before
// widening a run, check the placeholder rows at the end too, such as 0x03e2 to 0x03ef.
constexpr ObjCatalogueRun kGimmick03Runs[] = {
    One(kGm + 0x0300, gm0300, 9),
    One(kGm + 0x0301, gm0300, 9),
    Run(kGm + 0x0308, kGm + 0x030a, gm0300, 9),
    One(kGm + 0x030c, gm0300, 10),
    One(kGm + 0x030f, gm0300, 10),
    One(kGm + 0x0302, gm0302, 9),
    One(kGm + 0x0303, gm0303, 11),
    One(kGm + 0x0304, gm0304, 9),
    One(kGm + 0x0305, gm0305, 9),
    One(kGm + 0x0306, gm0306, 9),
    One(kGm + 0x0307, gm0307, 9),
    One(kGm + 0x030d, gm0307, 9),
    One(kGm + 0x0550, gm0307, 9),
    Run(kGm + 0x0554, kGm + 0x0556, gm0307, 9),
    One(kGm + 0x030b, gm030b, 9),
    One(kGm + 0x030e, gm030e, 10),
    One(kGm + 0x0310, gm0310, 10),
    One(kGm + 0x0322, gm0322, 9),
    One(kGm + 0x0323, gm0323, 10),
    One(kGm + 0x0324, gm0324, 11),
    One(kGm + 0x0325, gm0325, 9),
    One(kGm + 0x0326, gm0326, 11),
    One(kGm + 0x0327, gm0327, 11),
    One(kGm + 0x0328, gm0328, 11),
    One(kGm + 0x032b, gm032b, 9),
    One(kGm + 0x0330, gm0330, 9),
    One(kGm + 0x0331, gm0331, 9),
    One(kGm + 0x0332, gm0332, 9),
    One(kGm + 0x0333, gm0333, 9),
    One(kGm + 0x0334, gm0334, 9),
    One(kGm + 0x0335, gm0335, 10),
    One(kGm + 0x0336, gm0336, 10),
    One(kGm + 0x0337, gm0337, 9),
    One(kGm + 0x0338, gm0338, 9),
    One(kGm + 0x0354, gm0338, 1),
    One(kGm + 0x0355, gm0338, 1),
    One(kGm + 0x0339, gm0339, 9),
    Run(kGm + 0x0340, kGm + 0x034f, gm0340, 9),
    Run(kGm + 0x0365, kGm + 0x036f, gm0340, 9),
    Run(kGm + 0x0380, kGm + 0x0388, gm0340, 9),
    Run(kGm + 0x038a, kGm + 0x038f, gm0340, 9),
    One(kGm + 0x0391, gm0340, 9),
    One(kGm + 0x0392, gm0340, 9),
    One(kGm + 0x0389, gm0340, 10),
    One(kGm + 0x0350, gm0350, 9),
    One(kGm + 0x0352, gm0352, 9),
    One(kGm + 0x0353, gm0353, 3),
    One(kGm + 0x0360, gm0360, 9),
    One(kGm + 0x0361, gm0361, 1),
    One(kGm + 0x0363, gm0361, 1),
    One(kGm + 0x0362, gm0362, 1),
    One(kGm + 0x0364, gm0364, 1),
    One(kGm + 0x0370, gm0370, 9),
    One(kGm + 0x0371, gm0370, 9),
    Run(kGm + 0x03a0, kGm + 0x03a3, gm03a0, 1),
    Run(kGm + 0x03a5, kGm + 0x03a7, gm03a0, 1),
    One(kGm + 0x03a4, gm03a4, 1),
    One(kGm + 0x03e0, gm03e0, 10),
    One(kGm + 0x03e1, gm03e0, 10),
    Run(kGm + 0x0411, kGm + 0x0413, gm03e0, 10),
    One(kGm + 0x0400, gm03e0, 9),
    Run(kGm + 0x03f0, kGm + 0x03ff, gm03f0, 9),
    One(kGm + 0x0401, gm0401, 9),
    One(kGm + 0x0402, gm0402, 9),
    One(kGm + 0x0404, gm0402, 9),
    One(kGm + 0x0403, gm0403, 9),
    One(kGm + 0x0405, gm0405, 9),
    One(kGm + 0x0406, gm0405, 9),
    One(kGm + 0x0407, gm0407, 10),
    One(kGm + 0x0410, gm0410, 9),
    One(kGm + 0x0414, gm0414, 10),
    One(kGm + 0x0415, gm0415, 10),
    One(kGm + 0x0418, gm0418, 10),
    One(kGm + 0x0419, gm0419, 10),
    One(kGm + 0x041a, gm041a, 10),
    One(kGm + 0x041b, gm041a, 10),
    One(kGm + 0x0422, gm041a, 9),
    One(kGm + 0x041c, gm041c, 10),
    One(kGm + 0x0421, gm0421, 9),
    One(kGm + 0x0423, gm0423, 9),
    One(kGm + 0x0424, gm0424, 9),
    One(kGm + 0x0427, gm0427, 10),
    One(kGm + 0x0428, gm0428, 10),
    One(kGm + 0x0429, gm0429, 9),
    One(kGm + 0x042a, gm042a, 10),

    // Placeholder rows: the default class (and the plain scene prop).
    One(kGm + 0x0351, kDefaultClass, 9),
    Run(kGm + 0x0393, kGm + 0x0394, kDefaultClass, 9),
    Run(kGm + 0x0398, kGm + 0x0399, kDefaultClass, 9),
    Run(kGm + 0x03e2, kGm + 0x03ef, kDefaultClass, 1),
    Run(kGm + 0x0416, kGm + 0x0417, kDefaultClass, 10),
    One(kGm + 0x041e, kDefaultClass, 9),
};

} // namespace
} // namespace ObjClasses

std::span<const ObjCatalogueRun> ObjCatalogue::Gimmick03Runs()
{
    // The unnamed namespace sits inside ObjClasses, so its table can be reached through that
    // qualifier here but not from another source file. This function is the way out for it, and
    // the view it returns stays valid for the whole program.
    return ObjClasses::kGimmick03Runs;
}
