// The gimmick classes gm0100 to gm01ff (kind 5).

#include "obj/catalogue/ObjCatalogue.h"
#include "obj/catalogue/ObjClassNames.h"
#include "obj/catalogue/ObjSmallClasses.h"

namespace ObjClasses {
using namespace ObjMem;

ZV_OBJ_CLASS_CONTENT(gm0100, GameObj);
ZV_OBJ_CLASS_CONTENT(gm0101, GameObj);
ZV_OBJ_CLASS_CONTENT(gm0102, GameObj);
ZV_OBJ_CLASS_CONTENT(gm0103, GameObj, {DmgWk}, {AtHit, 3});
ZV_OBJ_CLASS_CONTENT(gm0106, GameObj);
ZV_OBJ_CLASS_CONTENT(gm0107, GameObj);
ZV_OBJ_CLASS_CONTENT(gm0108, RoomObj, {AtHit});
// Seven AtHit, a group of six and then a single one.
ZV_OBJ_CLASS_CONTENT(gm0109, GameObj, {AtHit, 6}, {AtHit});
ZV_OBJ_CLASS_CONTENT(gm010a, GameObj, {Colck});
ZV_OBJ_CLASS_CONTENT(gm010c, RoomObj);
// The run covers 0x0110 to 0x0114. The next two ids, 0x0115 and 0x0116, are given to
// cScenePropPlain near the end of the table, so extending this run would overlap them.
ZV_OBJ_CLASS_CONTENT(gm0110, GameObj);
ZV_OBJ_CLASS_CONTENT(gm0117, GameObj);
ZV_OBJ_CLASS_CONTENT(gm0119, GameObj, {DmgWk});
// Reached through 0x011a and also through 0x7f04, the highest offset in the table.
ZV_OBJ_CLASS_CONTENT(gm011a, GameObj);
ZV_OBJ_CLASS_CONTENT(gm011b, GameObj);
ZV_OBJ_CLASS_CONTENT(gm011c, RoomHolderObj);
ZV_OBJ_CLASS_CONTENT(gm011d, GameObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(gm011e, RoomMotionObj, {Esp});
// Three Esp where gm011e has one. The class also serves 0x022b, outside the range of this file's
// class names.
ZV_OBJ_CLASS_CONTENT(gm011f, RoomMotionObj, {Esp, 3});
ZV_OBJ_CLASS_CONTENT(gm0122, GameObj, {ObjHit}, {AtHit}, {AtHit});
ZV_OBJ_CLASS_CONTENT(gm0123, GameObj, {AtHit, 4}, {ObjHit}, {DmgWk}, {Colck});
ZV_OBJ_CLASS_CONTENT(gm0124, GameObj);
// Two Colck as separate entries of one each, not as {Colck, 2}.
ZV_OBJ_CLASS_CONTENT(gm0125, GameObj, {AtHit}, {DmgWk}, {Colck}, {Colck});
ZV_OBJ_CLASS_CONTENT(gm0126, GameObj);
ZV_OBJ_CLASS_CONTENT(gm0127, EffectMotionObj);
ZV_OBJ_CLASS_CONTENT(gm0128, GameObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(gm0129, GameObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(gm012b, RoomMotionObj);
ZV_OBJ_CLASS_CONTENT(gm012c, RoomMotionObj, {DmgWk, 2});
ZV_OBJ_CLASS_CONTENT(gm012d, RoomHolderObj);
// The most widely shared class in this file, with fourteen ids: its own and thirteen under kBm.
// Its category changes with the id: 10 for three of them, 9 for five and 1 for six. Code in this
// class must not assume a fixed category, and a change to it has to suit all fourteen objects.
ZV_OBJ_CLASS_CONTENT(gm012e, SinglePieceBreakObj, {DmgWk});
// Three ids in two categories: 0x012f and 0x023a are in 10, and 0x0210 is in 9.
ZV_OBJ_CLASS_CONTENT(gm012f, RoomMotionExObj);
// Nine ids lead here: 0x0135, 0x013c, 0x013d, then 0x055a to 0x055c and 0x056d to 0x056f. The id
// 0x013b, just before 0x013c, goes to the default class.
ZV_OBJ_CLASS_CONTENT(gm0135, GameObj, {AtHit});
ZV_OBJ_CLASS_CONTENT(gm0136, GameObj, {ObjHit});
ZV_OBJ_CLASS_CONTENT(gm0137, GameObj);
ZV_OBJ_CLASS_CONTENT(gm0138, GameObj);
// Used for five ids: 0x0139, 0x013a and the run 0x0601 to 0x0603.
ZV_OBJ_CLASS_CONTENT(gm0139, GameObj, {Esp}, {DmgWk});
ZV_OBJ_CLASS_CONTENT(gm013f, RoomObj, {AtHit});
ZV_OBJ_CLASS_CONTENT(gm0140, RoomMotionObj);
ZV_OBJ_CLASS_CONTENT(gm0141, RoomMotionObj);
ZV_OBJ_CLASS_CONTENT(gm0142, RoomMotionObj, {DmgWk, 17}, {AtHit});
ZV_OBJ_CLASS_CONTENT(gm0144, GameObj);
// Covers 0x0145 to 0x0147 in category 10, with an AtHit and two ObjHit.
ZV_OBJ_CLASS_CONTENT(gm0145, RoomObj, {AtHit}, {ObjHit, 2});
ZV_OBJ_CLASS_CONTENT(gm0148, GameObj);
ZV_OBJ_CLASS_CONTENT(gm0149, RoomMotionExObj);
ZV_OBJ_CLASS_CONTENT(gm014a, RoomObj);
ZV_OBJ_CLASS_CONTENT(gm014b, RoomObj);
// gm014e stands on the tumbling base, which holds its own damage volume.
ZV_OBJ_CLASS_CONTENT(gm014e, RoomObj, {ObjHit});
ZV_OBJ_CLASS_CONTENT(gm0150, GameObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(gm0151, GameObj, {AtHit}, {Colck});
ZV_OBJ_CLASS_CONTENT(gm0154, RoomObj);
// Also used for 0x016d, and in category 1 under both ids.
ZV_OBJ_CLASS_CONTENT(gm0155, GameObj);
ZV_OBJ_CLASS_CONTENT(gm0157, GameObj);
ZV_OBJ_CLASS_CONTENT(gm0158, GameObj, {DmgWk}, {AtHit}, {AtHit});
ZV_OBJ_CLASS_CONTENT(gm0159, GameObj);
ZV_OBJ_CLASS_CONTENT(gm015b, GameObj);
ZV_OBJ_CLASS_CONTENT(gm015c, RoomMotionObj, {ObjHit, 7}, {DmgWk, 5});
// Serves 0x015d and 0x015f but not the id between them. 0x015e has its own class on RoomObj and is
// in category 9 instead of 10, so the two rows cannot be joined into a run.
ZV_OBJ_CLASS_CONTENT(gm015d, RoomMotionObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(gm015e, RoomObj);
ZV_OBJ_CLASS_CONTENT(gm0162, RoomObj);
ZV_OBJ_CLASS_CONTENT(gm0163, RoomObj);
ZV_OBJ_CLASS_CONTENT(gm0165, RoomMotionObj, {DmgWk}, {ObjHit, 10});
ZV_OBJ_CLASS_CONTENT(gm0166, RoomMotionObj);
ZV_OBJ_CLASS_CONTENT(gm0168, RoomObj);
ZV_OBJ_CLASS_CONTENT(gm016a, RoomObj);
// Three scattered ids share it: 0x0170, 0x0174 and 0x017b.
ZV_OBJ_CLASS_CONTENT(gm0170, RoomMotionExObj);
ZV_OBJ_CLASS_CONTENT(gm0173, SinglePieceBreakObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(gm0179, GameObj);
ZV_OBJ_CLASS_CONTENT(gm017a, GameObj, {DmgWk}, {Colck});
ZV_OBJ_CLASS_CONTENT(gm017c, RoomMotionObj);
// Three DmgWk written as three entries, while gm017e writes its seven as one. Joining them into
// {DmgWk, 3} would change the grouping.
ZV_OBJ_CLASS_CONTENT(gm017d, RoomMotionObj, {DmgWk}, {DmgWk}, {DmgWk});
ZV_OBJ_CLASS_CONTENT(gm017e, RoomMotionObj, {DmgWk, 7});
ZV_OBJ_CLASS_CONTENT(gm017f, RoomMotionObj);
// A gimmick by its id, but standing on EnemyObj and in category 3, like the main enemies. The
// AtHit come as two groups of ten.
ZV_OBJ_CLASS_CONTENT(gm0180, EnemyObj, {Cloth, 3}, {DmgWk, 14}, {AtHit, 10}, {AtHit, 10});
ZV_OBJ_CLASS_CONTENT(gm0181, EnemyObj);
// On EnemyObj as well, but in category 10, so the base does not settle the category. It serves
// 0x0182 and 0x0183.
ZV_OBJ_CLASS_CONTENT(gm0182, EnemyObj, {ObjHit, 5}, {DmgWk, 8}, {AddMotion}, {AtHit, 10}, {Cloth, 2});
ZV_OBJ_CLASS_CONTENT(gm0184, EnemyObj);
ZV_OBJ_CLASS_CONTENT(gm0185, RoomMotionObj);
ZV_OBJ_CLASS_CONTENT(gm0187, RoomMotionObj);
ZV_OBJ_CLASS_CONTENT(gm0188, RoomMotionObj, {DmgWk, 2});
// The only class in this file on EnemyWeapon. Both of its ids, 0x0189 and 0x018a, are in category
// 3.
ZV_OBJ_CLASS_CONTENT(gm0189, EnemyWeapon);
ZV_OBJ_CLASS_CONTENT(gm018b, RoomMotionObj, {DmgWk}, {ObjHit});
ZV_OBJ_CLASS_CONTENT(gm018c, GameObj);
ZV_OBJ_CLASS_CONTENT(gm018d, GameObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(gm018f, RoomObj);
ZV_OBJ_CLASS_CONTENT(gm0191, RoomObj);
ZV_OBJ_CLASS_CONTENT(gm01b0, GameObj);
ZV_OBJ_CLASS_CONTENT(gm01b1, SinglePieceBreakObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(gm01b2, SinglePieceBreakObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(gm01b3, GameObj);
// Category 10 for its own id and category 1 for 0x01bb, which borrows it.
ZV_OBJ_CLASS_CONTENT(gm01b4, RoomParts40, {DmgWk, 15});
ZV_OBJ_CLASS_CONTENT(gm01b5, RoomMotionObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(gm01b6, RoomParts40, {DmgWk, 18});
// Takes the RoomParts40 base without adding DmgWk, as gm01bd does. Its row is the only one of
// category 11 in this table.
ZV_OBJ_CLASS_CONTENT(gm01b7, RoomParts40);
ZV_OBJ_CLASS_CONTENT(gm01b8, GameObj);
// The one class here on RoomParts24; the neighbours in this set that use a RoomParts base have
// RoomParts40.
ZV_OBJ_CLASS_CONTENT(gm01b9, RoomParts24, {DmgWk, 10});
// Thirty DmgWk, the highest count in this file. The number varies among the RoomParts40 classes
// (15, 18, 30 and 8, or no entry), so it has to be given for each class.
ZV_OBJ_CLASS_CONTENT(gm01ba, RoomParts40, {DmgWk, 30});
ZV_OBJ_CLASS_CONTENT(gm01bc, RoomParts40, {DmgWk, 8});
ZV_OBJ_CLASS_CONTENT(gm01bd, RoomParts40);
ZV_OBJ_CLASS_CONTENT(gm01be, RoomMotionObj);
// Eleven ids: four from 0x01c0 to 0x01c3 and seven from 0x01e0 to 0x01e6. The id after each run,
// 0x01c4 and 0x01e7, has a class of its own with an AtHit.
ZV_OBJ_CLASS_CONTENT(gm01c0, GameObj);
ZV_OBJ_CLASS_CONTENT(gm01c4, GameObj, {AtHit});
// Its row is the only one of category 4 among these gimmicks.
ZV_OBJ_CLASS_CONTENT(gm01c5, GameObj);
ZV_OBJ_CLASS_CONTENT(gm01c6, RoomObj, {LookAtCtrl});
ZV_OBJ_CLASS_CONTENT(gm01c8, GameObj);
ZV_OBJ_CLASS_CONTENT(gm01c9, GameObj);
ZV_OBJ_CLASS_CONTENT(gm01ca, GameObj);
// Covers 0x01cb to 0x01cd; 0x01ce has its own class with the same base and no members either.
ZV_OBJ_CLASS_CONTENT(gm01cb, GameObj);
ZV_OBJ_CLASS_CONTENT(gm01ce, GameObj);
// Two groups of ten AtHit; gm01d6 has the same shape with two groups of five.
ZV_OBJ_CLASS_CONTENT(gm01d0, GameObj, {Cloth}, {ObjHit, 5}, {AtHit, 10}, {AtHit, 10});
ZV_OBJ_CLASS_CONTENT(gm01d1, GameObj);
ZV_OBJ_CLASS_CONTENT(gm01d2, GameObj);
ZV_OBJ_CLASS_CONTENT(gm01d4, GameObj);
ZV_OBJ_CLASS_CONTENT(gm01d6, GameObj, {Cloth, 2}, {AtHit, 5}, {AtHit, 5});
ZV_OBJ_CLASS_CONTENT(gm01df, RoomMotionObj);
ZV_OBJ_CLASS_CONTENT(gm01e7, RoomObj, {AtHit});
ZV_OBJ_CLASS_CONTENT(gm01e8, GameObj);
// The other classes here on SinglePieceBreakObj add a DmgWk, while this one adds five AtHit. It
// covers 0x01e9 to 0x01eb.
ZV_OBJ_CLASS_CONTENT(gm01e9, SinglePieceBreakObj, {AtHit, 5});
// Takes a full block of sixteen ids, 0x01f0 to 0x01ff, in category 10.
ZV_OBJ_CLASS_CONTENT(gm01f0, GameObj);

namespace {

// The classes run from gm0100 to gm01ff, but the ids do not: rows for 0x0210, 0x055a, 0x0601,
// 0x7f04 and several kBm ids are here because the class they use is declared above. To give an id
// a different class, change its row; editing the class affects the other ids that share it. The
// default class rows at the end are in category 9, except 0x0176 to 0x0178, which are in 10.
constexpr ObjCatalogueRun kGimmick01Runs[] = {
    One(kGm + 0x0100, gm0100, 9),
    One(kGm + 0x0101, gm0101, 9),
    One(kGm + 0x0102, gm0102, 9),
    One(kGm + 0x0103, gm0103, 9),
    One(kGm + 0x0106, gm0106, 9),
    One(kGm + 0x0107, gm0107, 9),
    One(kGm + 0x0108, gm0108, 9),
    One(kGm + 0x0109, gm0109, 9),
    One(kGm + 0x010a, gm010a, 9),
    Run(kGm + 0x010c, kGm + 0x010f, gm010c, 9),
    Run(kGm + 0x0110, kGm + 0x0114, gm0110, 9),
    One(kGm + 0x0117, gm0117, 9),
    One(kGm + 0x0119, gm0119, 9),
    One(kGm + 0x011a, gm011a, 9),
    One(kGm + 0x7f04, gm011a, 9),
    One(kGm + 0x011b, gm011b, 10),
    One(kGm + 0x011c, gm011c, 9),
    One(kGm + 0x011d, gm011d, 9),
    One(kGm + 0x011e, gm011e, 9),
    One(kGm + 0x011f, gm011f, 9),
    One(kGm + 0x022b, gm011f, 9),
    One(kGm + 0x0122, gm0122, 9),
    One(kGm + 0x0123, gm0123, 9),
    One(kGm + 0x0124, gm0124, 9),
    One(kGm + 0x0125, gm0125, 9),
    One(kGm + 0x0126, gm0126, 9),
    One(kGm + 0x0127, gm0127, 9),
    One(kGm + 0x0128, gm0128, 9),
    One(kGm + 0x0129, gm0129, 9),
    One(kGm + 0x012b, gm012b, 9),
    One(kGm + 0x012c, gm012c, 9),
    One(kGm + 0x012d, gm012d, 9),
    One(kGm + 0x012e, gm012e, 10),
    One(kBm + 0x0080, gm012e, 10),
    One(kBm + 0x0084, gm012e, 10),
    One(kBm + 0x003d, gm012e, 9),
    One(kBm + 0x006b, gm012e, 9),
    One(kBm + 0x006c, gm012e, 9),
    One(kBm + 0x0081, gm012e, 9),
    One(kBm + 0x0325, gm012e, 9),
    One(kBm + 0x0050, gm012e, 1),
    One(kBm + 0x032c, gm012e, 1),
    One(kBm + 0x052b, gm012e, 1),
    One(kBm + 0x052c, gm012e, 1),
    One(kBm + 0x0531, gm012e, 1),
    One(kBm + 0x0533, gm012e, 1),
    One(kGm + 0x012f, gm012f, 10),
    One(kGm + 0x023a, gm012f, 10),
    One(kGm + 0x0210, gm012f, 9),
    One(kGm + 0x0135, gm0135, 9),
    One(kGm + 0x013c, gm0135, 9),
    One(kGm + 0x013d, gm0135, 9),
    Run(kGm + 0x055a, kGm + 0x055c, gm0135, 9),
    Run(kGm + 0x056d, kGm + 0x056f, gm0135, 9),
    One(kGm + 0x0136, gm0136, 9),
    One(kGm + 0x0137, gm0137, 9),
    One(kGm + 0x0138, gm0138, 9),
    One(kGm + 0x0139, gm0139, 9),
    One(kGm + 0x013a, gm0139, 9),
    Run(kGm + 0x0601, kGm + 0x0603, gm0139, 9),
    One(kGm + 0x013f, gm013f, 9),
    One(kGm + 0x0140, gm0140, 9),
    One(kGm + 0x0141, gm0141, 9),
    One(kGm + 0x0142, gm0142, 9),
    One(kGm + 0x0144, gm0144, 9),
    Run(kGm + 0x0145, kGm + 0x0147, gm0145, 10),
    One(kGm + 0x0148, gm0148, 9),
    One(kGm + 0x0149, gm0149, 10),
    One(kGm + 0x014a, gm014a, 10),
    One(kGm + 0x014b, gm014b, 10),
    One(kGm + 0x014e, gm014e, 10),
    One(kGm + 0x0150, gm0150, 9),
    One(kGm + 0x0151, gm0151, 9),
    One(kGm + 0x0154, gm0154, 9),
    One(kGm + 0x0155, gm0155, 1),
    One(kGm + 0x016d, gm0155, 1),
    One(kGm + 0x0157, gm0157, 9),
    One(kGm + 0x0158, gm0158, 9),
    One(kGm + 0x0159, gm0159, 1),
    One(kGm + 0x015b, gm015b, 9),
    One(kGm + 0x015c, gm015c, 9),
    One(kGm + 0x015d, gm015d, 10),
    One(kGm + 0x015f, gm015d, 10),
    One(kGm + 0x015e, gm015e, 9),
    One(kGm + 0x0162, gm0162, 9),
    One(kGm + 0x0163, gm0163, 9),
    One(kGm + 0x0165, gm0165, 9),
    One(kGm + 0x0166, gm0166, 10),
    One(kGm + 0x0168, gm0168, 9),
    One(kGm + 0x016a, gm016a, 1),
    One(kGm + 0x0170, gm0170, 9),
    One(kGm + 0x0174, gm0170, 9),
    One(kGm + 0x017b, gm0170, 9),
    One(kGm + 0x0173, gm0173, 9),
    One(kGm + 0x0179, gm0179, 9),
    One(kGm + 0x017a, gm017a, 9),
    One(kGm + 0x017c, gm017c, 9),
    One(kGm + 0x017d, gm017d, 9),
    One(kGm + 0x017e, gm017e, 9),
    One(kGm + 0x017f, gm017f, 10),
    One(kGm + 0x0180, gm0180, 3),
    One(kGm + 0x0181, gm0181, 10),
    One(kGm + 0x0182, gm0182, 10),
    One(kGm + 0x0183, gm0182, 10),
    One(kGm + 0x0184, gm0184, 10),
    One(kGm + 0x0185, gm0185, 9),
    One(kGm + 0x0186, gm0185, 9),
    One(kGm + 0x0187, gm0187, 9),
    One(kGm + 0x0188, gm0188, 9),
    One(kGm + 0x0189, gm0189, 3),
    One(kGm + 0x018a, gm0189, 3),
    One(kGm + 0x018b, gm018b, 9),
    One(kGm + 0x018c, gm018c, 9),
    One(kGm + 0x018d, gm018d, 9),
    One(kGm + 0x018f, gm018f, 9),
    One(kGm + 0x0191, gm0191, 9),
    One(kGm + 0x01b0, gm01b0, 9),
    One(kGm + 0x01b1, gm01b1, 9),
    One(kGm + 0x01b2, gm01b2, 9),
    One(kGm + 0x01b3, gm01b3, 10),
    One(kGm + 0x01b4, gm01b4, 10),
    One(kGm + 0x01bb, gm01b4, 1),
    One(kGm + 0x01b5, gm01b5, 9),
    One(kGm + 0x01b6, gm01b6, 10),
    One(kGm + 0x01b7, gm01b7, 11),
    One(kGm + 0x01b8, gm01b8, 10),
    One(kGm + 0x01b9, gm01b9, 10),
    One(kGm + 0x01ba, gm01ba, 1),
    One(kGm + 0x01bc, gm01bc, 9),
    One(kGm + 0x01bd, gm01bd, 9),
    One(kGm + 0x01be, gm01be, 1),
    Run(kGm + 0x01c0, kGm + 0x01c3, gm01c0, 9),
    Run(kGm + 0x01e0, kGm + 0x01e6, gm01c0, 9),
    One(kGm + 0x01c4, gm01c4, 1),
    One(kGm + 0x01c5, gm01c5, 4),
    One(kGm + 0x01c6, gm01c6, 1),
    One(kGm + 0x01c8, gm01c8, 9),
    One(kGm + 0x01c9, gm01c9, 9),
    One(kGm + 0x01ca, gm01ca, 9),
    Run(kGm + 0x01cb, kGm + 0x01cd, gm01cb, 9),
    One(kGm + 0x01ce, gm01ce, 9),
    One(kGm + 0x01d0, gm01d0, 9),
    One(kGm + 0x01d1, gm01d1, 10),
    One(kGm + 0x01d2, gm01d2, 10),
    One(kGm + 0x01d3, gm01d2, 10),
    One(kGm + 0x01d4, gm01d4, 10),
    One(kGm + 0x01d6, gm01d6, 10),
    One(kGm + 0x01df, gm01df, 10),
    One(kGm + 0x01e7, gm01e7, 9),
    One(kGm + 0x01e8, gm01e8, 9),
    Run(kGm + 0x01e9, kGm + 0x01eb, gm01e9, 9),
    Run(kGm + 0x01f0, kGm + 0x01ff, gm01f0, 10),

    // Placeholder rows: the default class (and the plain scene prop).
    Run(kGm + 0x0115, kGm + 0x0116, cScenePropPlain, 9),
    One(kGm + 0x012a, kDefaultClass, 9),
    One(kGm + 0x013b, kDefaultClass, 9),
    Run(kGm + 0x014c, kGm + 0x014d, kDefaultClass, 9),
    One(kGm + 0x0164, kDefaultClass, 9),
    One(kGm + 0x0167, kDefaultClass, 9),
    One(kGm + 0x0169, kDefaultClass, 9),
    Run(kGm + 0x016b, kGm + 0x016c, kDefaultClass, 9),
    One(kGm + 0x0172, kDefaultClass, 9),
    Run(kGm + 0x0176, kGm + 0x0178, kDefaultClass, 10),
    One(kGm + 0x018e, kDefaultClass, 9),
    One(kGm + 0x0190, kDefaultClass, 9),
    One(kGm + 0x0193, kDefaultClass, 9),
};

} // namespace
} // namespace ObjClasses

// As this table mixes kGm and kBm ids, a caller has to compare whole ids and not just the low
// part: kBm + 0x0080 and kGm + 0x0080 are different objects.
std::span<const ObjCatalogueRun> ObjCatalogue::Gimmick01Runs()
{
    // No allocation and no setup step: the rows are compile-time constants, so the span can be
    // taken at any time, even while other globals are being initialised.
    return ObjClasses::kGimmick01Runs;
}
