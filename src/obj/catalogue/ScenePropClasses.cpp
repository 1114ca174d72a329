// The scene props (kind 0xb): the props with cut-scene hooks of their own,
// the cloth and texture props, the props of other kinds' classes and the
// five rows of the plain prop at the end; the last row is the section's
// fall-back.

#include "obj/catalogue/ObjCatalogue.h"
#include "obj/catalogue/ObjClassNames.h"

namespace ObjClasses {
using namespace ObjMem;

// No id carries this name. The five rows that close the table share it, and the last of them is
// the section's fall-back.
ZV_OBJ_CLASS(cScenePropPlain, ScenePropObj);
// Declared up here although its row stands further down among the cloth props; declaration order
// and row order need not match. The view class id0202 is its double.
ZV_OBJ_CLASS_CONTENT(es0001, GameObj, {Cloth, 6});
// From here to es1004 the entries share the base ScenePropObj and list no contents. Each has at
// least one row, and those rows all end in 9.
ZV_OBJ_CLASS(es0005, ScenePropObj);
ZV_OBJ_CLASS(es0007, ScenePropObj);
ZV_OBJ_CLASS(es0009, ScenePropObj);
ZV_OBJ_CLASS(es0017, ScenePropObj);
ZV_OBJ_CLASS(es0020, ScenePropObj);
ZV_OBJ_CLASS(es0021, ScenePropObj);
ZV_OBJ_CLASS(es002c, ScenePropObj);
ZV_OBJ_CLASS(es0051, ScenePropObj);
ZV_OBJ_CLASS(es0054, ScenePropObj);
ZV_OBJ_CLASS(es0055, ScenePropObj);
ZV_OBJ_CLASS(es0058, ScenePropObj);
ZV_OBJ_CLASS(es0059, ScenePropObj);
ZV_OBJ_CLASS(es0072, ScenePropObj);
ZV_OBJ_CLASS(es007d, ScenePropObj);
ZV_OBJ_CLASS(es007e, ScenePropObj);
ZV_OBJ_CLASS(es0083, ScenePropObj);
ZV_OBJ_CLASS(es0085, ScenePropObj);
ZV_OBJ_CLASS(es0086, ScenePropObj);
ZV_OBJ_CLASS(es0087, ScenePropObj);
ZV_OBJ_CLASS(es008e, ScenePropObj);
ZV_OBJ_CLASS(es0091, ScenePropObj);
ZV_OBJ_CLASS(es0095, ScenePropObj);
ZV_OBJ_CLASS(es0098, ScenePropObj);
ZV_OBJ_CLASS(es009b, ScenePropObj);
ZV_OBJ_CLASS(es009e, ScenePropObj);
// Serves four ids in a row, 0xb0101 to 0xb0104; es0105 takes over at the next one.
ZV_OBJ_CLASS(es0101, ScenePropObj);
ZV_OBJ_CLASS(es0105, ScenePropObj);
ZV_OBJ_CLASS(es0106, ScenePropObj);
ZV_OBJ_CLASS(es0108, ScenePropObj);
ZV_OBJ_CLASS(es010d, ScenePropObj);
ZV_OBJ_CLASS(es0114, ScenePropObj);
ZV_OBJ_CLASS(es0115, ScenePropObj);
ZV_OBJ_CLASS(es012d, ScenePropObj);
ZV_OBJ_CLASS(es0133, ScenePropObj);
// Serves 0xb013a and 0xb013b.
ZV_OBJ_CLASS(es013a, ScenePropObj);
ZV_OBJ_CLASS(es0148, ScenePropObj);
ZV_OBJ_CLASS(es014e, ScenePropObj);
ZV_OBJ_CLASS(es015c, ScenePropObj);
// Serves 0xb0175 and 0xb0178; the two ids between them have no row in this table.
ZV_OBJ_CLASS(es0175, ScenePropObj);
ZV_OBJ_CLASS(es0719, ScenePropObj);
ZV_OBJ_CLASS(es0720, ScenePropObj);
ZV_OBJ_CLASS(es0721, ScenePropObj);
ZV_OBJ_CLASS(es0723, ScenePropObj);
ZV_OBJ_CLASS(es1004, ScenePropObj);
// From here on the entries give a base and, where they have any, their contents in braces. They
// are grouped by those contents, not by id, so a new class belongs beside the ones with a matching
// list.
ZV_OBJ_CLASS_CONTENT(es007a, GameObj, {Cloth});
ZV_OBJ_CLASS_CONTENT(es007f, GameObj, {Cloth});
ZV_OBJ_CLASS_CONTENT(es0080, GameObj, {Cloth});
ZV_OBJ_CLASS_CONTENT(es0163, GameObj, {Cloth});
// Its row ends in 5, where the one-cloth props above end in 9.
ZV_OBJ_CLASS_CONTENT(es008a, GameObj, {Cloth, 2});
ZV_OBJ_CLASS_CONTENT(es0003, GameObj, {Cloth, 3});
// Its row ends in 10, yet es000d with the same base and contents ends in 9. The last argument is
// set per row and cannot be worked out from this list.
ZV_OBJ_CLASS_CONTENT(es000a, GameObj, {Cloth, 3});
ZV_OBJ_CLASS_CONTENT(es000d, GameObj, {Cloth, 3});
ZV_OBJ_CLASS_CONTENT(es000e, GameObj, {Cloth, 3});
ZV_OBJ_CLASS_CONTENT(es0006, GameObj, {Cloth, 4});
ZV_OBJ_CLASS_CONTENT(es1003, GameObj, {Cloth, 4});
ZV_OBJ_CLASS_CONTENT(es000b, GameObj, {Cloth, 5});
ZV_OBJ_CLASS_CONTENT(es012e, GameObj, {Cloth, 5});
// The view class id0103 is declared as the double of this prop, so the two should be looked at
// together when this list changes.
ZV_OBJ_CLASS_CONTENT(es1002, GameObj, {Cloth, 5});
ZV_OBJ_CLASS_CONTENT(es013d, GameObj, {Cloth, 6});
ZV_OBJ_CLASS_CONTENT(es0093, GameObj, {Cloth, 8});
ZV_OBJ_CLASS_CONTENT(es012f, GameObj, {Cloth, 6}, {TextureBank, 4});
// Serves 0xb0112 and, far from it in number, 0xb0800.
ZV_OBJ_CLASS_CONTENT(es0112, GameObj, {TextureBank, 4});
// Serves 0xb0600 and 0xb0606 to 0xb0608. The ids of es0601 lie in between, so one Run from 0x0600
// to 0x0608 would claim rows that belong to the other class.
ZV_OBJ_CLASS_CONTENT(es0600, GameObj, {TextureBank, 32});
// Serves 0xb0601 to 0xb0604, with the same base and contents as es0600 but as an entry of its own.
ZV_OBJ_CLASS_CONTENT(es0601, GameObj, {TextureBank, 32});
// Serves 0xb009d and 0xb016d.
ZV_OBJ_CLASS_CONTENT(es009d, GameObj, {AtHit});
// The one entry in this table's own classes that is based on RoomObj; the background classes use
// that base too.
ZV_OBJ_CLASS_CONTENT(es0128, RoomObj);
// Its id 0xb0000 appears twice in the table: here with es0000, and again in the closing row with
// cScenePropPlain.
ZV_OBJ_CLASS_CONTENT(es0000, GameObj);
ZV_OBJ_CLASS_CONTENT(es0002, GameObj);
ZV_OBJ_CLASS_CONTENT(es0010, GameObj);
ZV_OBJ_CLASS_CONTENT(es0022, GameObj);
ZV_OBJ_CLASS_CONTENT(es0024, GameObj);
ZV_OBJ_CLASS_CONTENT(es0027, GameObj);
// Serves 25 ids, all with a last argument of 10: 0xb0030 to 0xb0032, 0xb0034 to 0xb0045 and
// 0xb1010 to 0xb1013. A change here reaches every one of them.
ZV_OBJ_CLASS_CONTENT(es0030, GameObj);
ZV_OBJ_CLASS_CONTENT(es0050, GameObj);
ZV_OBJ_CLASS_CONTENT(es0090, GameObj);
// Its row ends in 5, unlike the plain GameObj entries around it.
ZV_OBJ_CLASS_CONTENT(es0094, GameObj);
ZV_OBJ_CLASS_CONTENT(es010c, GameObj);
ZV_OBJ_CLASS_CONTENT(es0111, GameObj);
ZV_OBJ_CLASS_CONTENT(es0139, GameObj);
ZV_OBJ_CLASS_CONTENT(es0140, GameObj);
ZV_OBJ_CLASS_CONTENT(es0141, GameObj);
ZV_OBJ_CLASS_CONTENT(es015d, GameObj);
ZV_OBJ_CLASS_CONTENT(es015e, GameObj);
ZV_OBJ_CLASS_CONTENT(es0165, GameObj);
ZV_OBJ_CLASS_CONTENT(es0167, GameObj);
ZV_OBJ_CLASS_CONTENT(es016b, GameObj);
ZV_OBJ_CLASS_CONTENT(es016e, GameObj);
// Its row is the only one in the table whose last argument is 0.
ZV_OBJ_CLASS_CONTENT(es1001, GameObj);
// Inside ObjClasses this bare name means the catalogue entry; the class with the Disable and
// Enable overrides is the global ::es0711. Both are built on the enemy base.
ZV_OBJ_CLASS_CONTENT(es0711, EnemyObj);
// Serves 0xb0019 to 0xb001c and also 0xb011c.
ZV_OBJ_CLASS_CONTENT(es0019, GameObj);

namespace {

// Puts kind 0xb above the low 16 bits, so kEs + 0x0711 is 0xb0711 and shifting that right by 16
// gives 0xb back.
constexpr std::uint32_t kEs = 0xb0000;

// Rows follow the class groups, not the ids, so the table is not sorted and cannot be searched by
// halving. After this file's own classes come rows that borrow others: the default class for
// 0xb032a, then player, enemy and weapon classes. A borrowed class can take a different last
// argument for each id, as wp0126 does with 7 for 0xb0714 and 8 for 0xb0715. The closing row must
// stay last to remain the fall-back, so new rows go above it.
constexpr ObjCatalogueRun kScenePropRuns[] = {
    One(kEs + 0x0005, es0005, 9),
    One(kEs + 0x0007, es0007, 9),
    One(kEs + 0x0009, es0009, 9),
    One(kEs + 0x0017, es0017, 9),
    One(kEs + 0x0020, es0020, 9),
    One(kEs + 0x0021, es0021, 9),
    One(kEs + 0x002c, es002c, 9),
    One(kEs + 0x0051, es0051, 9),
    One(kEs + 0x0054, es0054, 9),
    One(kEs + 0x0055, es0055, 9),
    One(kEs + 0x0058, es0058, 9),
    One(kEs + 0x0059, es0059, 9),
    One(kEs + 0x0072, es0072, 9),
    One(kEs + 0x007d, es007d, 9),
    One(kEs + 0x007e, es007e, 9),
    One(kEs + 0x0083, es0083, 9),
    One(kEs + 0x0085, es0085, 9),
    One(kEs + 0x0086, es0086, 9),
    One(kEs + 0x0087, es0087, 9),
    One(kEs + 0x008e, es008e, 9),
    One(kEs + 0x0091, es0091, 9),
    One(kEs + 0x0095, es0095, 9),
    One(kEs + 0x0098, es0098, 9),
    One(kEs + 0x009b, es009b, 9),
    One(kEs + 0x009e, es009e, 9),
    One(kEs + 0x0101, es0101, 9),
    One(kEs + 0x0102, es0101, 9),
    One(kEs + 0x0103, es0101, 9),
    One(kEs + 0x0104, es0101, 9),
    One(kEs + 0x0105, es0105, 9),
    One(kEs + 0x0106, es0106, 9),
    One(kEs + 0x0108, es0108, 9),
    One(kEs + 0x010d, es010d, 9),
    One(kEs + 0x0114, es0114, 9),
    One(kEs + 0x0115, es0115, 9),
    One(kEs + 0x012d, es012d, 9),
    One(kEs + 0x0133, es0133, 9),
    One(kEs + 0x013a, es013a, 9),
    One(kEs + 0x013b, es013a, 9),
    One(kEs + 0x0148, es0148, 9),
    One(kEs + 0x014e, es014e, 9),
    One(kEs + 0x015c, es015c, 9),
    One(kEs + 0x0175, es0175, 9),
    One(kEs + 0x0178, es0175, 9),
    One(kEs + 0x0719, es0719, 9),
    One(kEs + 0x0720, es0720, 9),
    One(kEs + 0x0721, es0721, 9),
    One(kEs + 0x0723, es0723, 9),
    One(kEs + 0x1004, es1004, 9),
    One(kEs + 0x007a, es007a, 9),
    One(kEs + 0x007f, es007f, 9),
    One(kEs + 0x0080, es0080, 9),
    One(kEs + 0x0163, es0163, 9),
    One(kEs + 0x008a, es008a, 5),
    One(kEs + 0x0003, es0003, 9),
    One(kEs + 0x000a, es000a, 10),
    One(kEs + 0x000d, es000d, 9),
    One(kEs + 0x000e, es000e, 10),
    One(kEs + 0x0006, es0006, 9),
    One(kEs + 0x1003, es1003, 9),
    One(kEs + 0x000b, es000b, 10),
    One(kEs + 0x012e, es012e, 9),
    One(kEs + 0x1002, es1002, 9),
    One(kEs + 0x0001, es0001, 9),
    One(kEs + 0x013d, es013d, 9),
    One(kEs + 0x0093, es0093, 9),
    One(kEs + 0x012f, es012f, 9),
    One(kEs + 0x0112, es0112, 9),
    One(kEs + 0x0800, es0112, 9),
    One(kEs + 0x0600, es0600, 9),
    One(kEs + 0x0606, es0600, 9),
    One(kEs + 0x0607, es0600, 9),
    One(kEs + 0x0608, es0600, 9),
    One(kEs + 0x0601, es0601, 9),
    One(kEs + 0x0602, es0601, 9),
    One(kEs + 0x0603, es0601, 9),
    One(kEs + 0x0604, es0601, 9),
    One(kEs + 0x009d, es009d, 9),
    One(kEs + 0x016d, es009d, 9),
    One(kEs + 0x0128, es0128, 9),
    One(kEs + 0x0000, es0000, 9),
    One(kEs + 0x0002, es0002, 9),
    One(kEs + 0x0010, es0010, 9),
    One(kEs + 0x0022, es0022, 9),
    One(kEs + 0x0024, es0024, 9),
    One(kEs + 0x0027, es0027, 9),
    One(kEs + 0x0030, es0030, 10),
    One(kEs + 0x0031, es0030, 10),
    One(kEs + 0x0032, es0030, 10),
    One(kEs + 0x0034, es0030, 10),
    One(kEs + 0x0035, es0030, 10),
    One(kEs + 0x0036, es0030, 10),
    One(kEs + 0x0037, es0030, 10),
    One(kEs + 0x0038, es0030, 10),
    One(kEs + 0x0039, es0030, 10),
    One(kEs + 0x003a, es0030, 10),
    One(kEs + 0x003b, es0030, 10),
    One(kEs + 0x003c, es0030, 10),
    One(kEs + 0x003d, es0030, 10),
    One(kEs + 0x003e, es0030, 10),
    One(kEs + 0x003f, es0030, 10),
    One(kEs + 0x0040, es0030, 10),
    One(kEs + 0x0041, es0030, 10),
    One(kEs + 0x0042, es0030, 10),
    One(kEs + 0x0043, es0030, 10),
    One(kEs + 0x0044, es0030, 10),
    One(kEs + 0x0045, es0030, 10),
    One(kEs + 0x1010, es0030, 10),
    One(kEs + 0x1011, es0030, 10),
    One(kEs + 0x1012, es0030, 10),
    One(kEs + 0x1013, es0030, 10),
    One(kEs + 0x0050, es0050, 9),
    One(kEs + 0x0090, es0090, 9),
    One(kEs + 0x0094, es0094, 5),
    One(kEs + 0x010c, es010c, 9),
    One(kEs + 0x0111, es0111, 9),
    One(kEs + 0x0139, es0139, 9),
    One(kEs + 0x0140, es0140, 9),
    One(kEs + 0x0141, es0141, 9),
    One(kEs + 0x015d, es015d, 9),
    One(kEs + 0x015e, es015e, 9),
    One(kEs + 0x0165, es0165, 9),
    One(kEs + 0x0167, es0167, 9),
    One(kEs + 0x016b, es016b, 9),
    One(kEs + 0x016e, es016e, 9),
    One(kEs + 0x1001, es1001, 0),
    One(kEs + 0x0711, es0711, 3),
    One(kEs + 0x0019, es0019, 9),
    One(kEs + 0x001a, es0019, 9),
    One(kEs + 0x001b, es0019, 9),
    One(kEs + 0x001c, es0019, 9),
    One(kEs + 0x011c, es0019, 9),
    One(kEs + 0x032a, kDefaultClass, 9),
    One(kEs + 0x0727, pl0001, 4),
    One(kEs + 0x072b, pl0001, 4),
    One(kEs + 0x0728, pl0002, 4),
    One(kEs + 0x072c, pl0002, 4),
    One(kEs + 0x0729, pl0003, 4),
    One(kEs + 0x072a, pl0003, 4),
    One(kEs + 0x0075, pl0037, 5),
    One(kEs + 0x070f, pl0037, 5),
    One(kEs + 0x0700, em0101, 4),
    One(kEs + 0x0701, em0102, 4),
    One(kEs + 0x0702, em0102, 4),
    One(kEs + 0x0703, em0104, 4),
    One(kEs + 0x0705, em0201, 4),
    One(kEs + 0x0706, em0202, 4),
    One(kEs + 0x0707, em0203, 4),
    One(kEs + 0x0708, em0204, 4),
    One(kEs + 0x0709, em0205, 4),
    One(kEs + 0x070a, em0301, 4),
    One(kEs + 0x070b, em0302, 5),
    One(kEs + 0x070c, em0303, 5),
    One(kEs + 0x070d, em0304, 3),
    One(kEs + 0x070e, em0305, 8),
    One(kEs + 0x0712, em0403, 4),
    One(kEs + 0x0714, wp0126, 7),
    One(kEs + 0x0715, wp0126, 8),
    One(kEs + 0x0717, wp0126, 7),
    One(kEs + 0x0718, wp0126, 8),
    // The plain prop; the first and the last id repeat earlier rows.
    One(kEs + 0x0095, cScenePropPlain, 9),
    One(kEs + 0x0081, cScenePropPlain, 9),
    One(kEs + 0x0150, cScenePropPlain, 9),
    One(kEs + 0x0057, cScenePropPlain, 9),
    One(kEs + 0x0000, cScenePropPlain, 9),
};

} // namespace
} // namespace ObjClasses

// Handed out on its own, because PartOne does not list this section among its groups.
std::span<const ObjCatalogueRun> ObjCatalogue::SceneProps()
{
    // Converting the array keeps the row order, which the fall-back relies on.
    return ObjClasses::kScenePropRuns;
}
