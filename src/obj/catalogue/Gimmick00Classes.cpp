// The gimmick classes gm0000 to gm00ff (kind 5).

#include "obj/catalogue/ObjCatalogue.h"
#include "obj/catalogue/ObjClassNames.h"

namespace ObjClasses {
using namespace ObjMem;

// No braces follow the base, so the class adds no member entry of its own. What it has comes from
// GameObj.
ZV_OBJ_CLASS_CONTENT(gm0000, GameObj);
ZV_OBJ_CLASS_CONTENT(gm0001, GameObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(gm0003, RoomHolderObj);
ZV_OBJ_CLASS_CONTENT(gm0004, GameObj, {DmgWk}, {AtHit}, {AtHit});
ZV_OBJ_CLASS_CONTENT(gm0006, GameObj, {DmgWk}, {AtHit, 2}, {AtHit, 2});
// Nine AtHit in three groups of one, five and three. gm0004 and gm0006 also split theirs, into one
// and one and into two and two, so a total says nothing about the grouping.
ZV_OBJ_CLASS_CONTENT(gm0007, GameObj, {DmgWk}, {AtHit}, {AtHit, 5}, {AtHit, 3});
ZV_OBJ_CLASS_CONTENT(gm0008, GameObj, {DmgWk, 9});
ZV_OBJ_CLASS_CONTENT(gm0009, GameObj);
ZV_OBJ_CLASS_CONTENT(gm000b, GameObj, {DmgWk}, {Colck}, {AtHit});
ZV_OBJ_CLASS_CONTENT(gm000d, SinglePieceBreakObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(gm000e, SinglePieceBreakObj, {Cloth}, {DmgWk});
ZV_OBJ_CLASS_CONTENT(gm0020, GameObj, {AtHit}, {Colck});
// Shared by three ids: kGm + 0x0021, kGm + 0x0022 and kBm + 0x0022. The last two have the same low
// number under different bases and must not be taken for a repeated row.
ZV_OBJ_CLASS_CONTENT(gm0021, GameObj, {AtHit}, {Colck}, {DmgWk, 2});
ZV_OBJ_CLASS_CONTENT(gm0023, ScenePropObj);
ZV_OBJ_CLASS_CONTENT(gm0025, RoomMotionObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(gm0026, GameObj);
ZV_OBJ_CLASS_CONTENT(gm0032, RoomMotionObj);
// DmgWk is split into five and four, nine in all.
ZV_OBJ_CLASS_CONTENT(gm0033, GameObj, {AtHit}, {DmgWk, 5}, {DmgWk, 4});
ZV_OBJ_CLASS_CONTENT(gm0034, RoomMotionObj, {AtHit, 5}, {DmgWk, 5});
ZV_OBJ_CLASS_CONTENT(gm0035, GameObj);
// Answers for 24 ids: six from 0x0036 to 0x003b and eighteen from 0x0590 to 0x05a1 (0x11 is 17,
// plus the first). The second run lies far above 0x00ff, so this file's table is not limited to
// that range.
ZV_OBJ_CLASS_CONTENT(gm0036, RoomMotionObj, {DmgWk, 6}, {AtHit, 2});
ZV_OBJ_CLASS_CONTENT(gm003c, GameObj);
// Also used for 0x0041, which has no class of its own.
ZV_OBJ_CLASS_CONTENT(gm003d, GameObj, {AtHit});
ZV_OBJ_CLASS_CONTENT(gm003e, GameObj);
ZV_OBJ_CLASS_CONTENT(gm003f, GameObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(gm0040, GameObj);
ZV_OBJ_CLASS_CONTENT(gm0042, GameObj);
ZV_OBJ_CLASS_CONTENT(gm004f, GameObj);
ZV_OBJ_CLASS_CONTENT(gm0050, GameObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(gm0051, GameObj, {AtHit}, {Colck});
ZV_OBJ_CLASS_CONTENT(gm0055, GameObj, {DmgWk});
ZV_OBJ_CLASS(gm0058, ScenePropObj);
ZV_OBJ_CLASS_CONTENT(gm005a, GameObj);
ZV_OBJ_CLASS_CONTENT(gm005c, GameObj, {DmgWk}, {ObjHit});
ZV_OBJ_CLASS_CONTENT(gm0061, GameObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(gm0070, GameObj);
ZV_OBJ_CLASS_CONTENT(gm0071, GameObj);
// One class for the eight ids 0x0081 to 0x0088, in category 1.
ZV_OBJ_CLASS_CONTENT(gm0081, RoomObj);
// Category 10 under its own id, but 11 when reached through 0x0091 or 0x0095.
ZV_OBJ_CLASS_CONTENT(gm0090, RoomMotionObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(gm0092, RoomHolderObj);
ZV_OBJ_CLASS_CONTENT(gm0094, RoomObj);
ZV_OBJ_CLASS_CONTENT(gm00a0, GameObj);
ZV_OBJ_CLASS_CONTENT(gm00a1, GameObj);
ZV_OBJ_CLASS_CONTENT(gm00c0, GameObj, {AtHit}, {Colck}, {DmgWk});
ZV_OBJ_CLASS_CONTENT(gm00d0, RoomMotionObj, {AtHit, 11});
// The 24 ObjHit and 24 AtHit are equal in number, so check the other count when changing one.
ZV_OBJ_CLASS_CONTENT(gm00d1, RoomMotionObj, {ObjHit, 24}, {AtHit, 24});
ZV_OBJ_CLASS_CONTENT(gm00e0, GameObj);

namespace {

// Offsets are added to kGm, or to kBm in one row; both constants come from the included headers.
// Rows follow the classes, with an extra id usually placed beside the row of the class it borrows,
// so 0x05a1 comes before 0x003c. Look ids up by their bounds and not by position.
constexpr ObjCatalogueRun kGimmick00Runs[] = {
    One(kGm + 0x0000, gm0000, 9),
    One(kGm + 0x0001, gm0001, 9),
    One(kGm + 0x0003, gm0003, 9),
    One(kGm + 0x0004, gm0004, 9),
    One(kGm + 0x0006, gm0006, 9),
    One(kGm + 0x0007, gm0007, 9),
    One(kGm + 0x0008, gm0008, 9),
    One(kGm + 0x0009, gm0009, 9),
    One(kGm + 0x000b, gm000b, 9),
    One(kGm + 0x000d, gm000d, 9),
    One(kGm + 0x000e, gm000e, 9),
    One(kGm + 0x0020, gm0020, 9),
    One(kGm + 0x0021, gm0021, 9),
    One(kGm + 0x0022, gm0021, 9),
    One(kBm + 0x0022, gm0021, 9),
    One(kGm + 0x0023, gm0023, 9),
    One(kGm + 0x0025, gm0025, 9),
    One(kGm + 0x0026, gm0026, 9),
    One(kGm + 0x0032, gm0032, 9),
    One(kGm + 0x0033, gm0033, 9),
    One(kGm + 0x0034, gm0034, 9),
    One(kGm + 0x0035, gm0035, 9),
    Run(kGm + 0x0036, kGm + 0x003b, gm0036, 9),
    Run(kGm + 0x0590, kGm + 0x05a1, gm0036, 9),
    One(kGm + 0x003c, gm003c, 9),
    One(kGm + 0x003d, gm003d, 9),
    One(kGm + 0x0041, gm003d, 9),
    One(kGm + 0x003e, gm003e, 9),
    One(kGm + 0x003f, gm003f, 9),
    One(kGm + 0x0040, gm0040, 9),
    One(kGm + 0x0042, gm0042, 9),
    One(kGm + 0x004f, gm004f, 9),
    One(kGm + 0x0050, gm0050, 9),
    One(kGm + 0x0051, gm0051, 9),
    One(kGm + 0x0055, gm0055, 9),
    One(kGm + 0x0058, gm0058, 9),
    One(kGm + 0x005a, gm005a, 9),
    One(kGm + 0x005c, gm005c, 10),
    One(kGm + 0x0061, gm0061, 9),
    One(kGm + 0x0070, gm0070, 9),
    One(kGm + 0x0071, gm0071, 9),
    Run(kGm + 0x0081, kGm + 0x0088, gm0081, 1),
    One(kGm + 0x0090, gm0090, 10),
    One(kGm + 0x0091, gm0090, 11),
    One(kGm + 0x0095, gm0090, 11),
    One(kGm + 0x0092, gm0092, 11),
    One(kGm + 0x0093, gm0092, 11),
    One(kGm + 0x0094, gm0094, 9),
    One(kGm + 0x00a0, gm00a0, 9),
    One(kGm + 0x00a1, gm00a1, 9),
    One(kGm + 0x00c0, gm00c0, 9),
    One(kGm + 0x00d0, gm00d0, 1),
    One(kGm + 0x00d1, gm00d1, 9),
    One(kGm + 0x00e0, gm00e0, 9),

    // Placeholder rows: the default class (and the plain scene prop).
    One(kGm + 0x0005, kDefaultClass, 9),
    One(kGm + 0x000c, kDefaultClass, 9),
    Run(kGm + 0x0030, kGm + 0x0031, kDefaultClass, 9),
    One(kGm + 0x0058, kDefaultClass, 9),
    One(kGm + 0x0080, kDefaultClass, 9),
};

} // namespace
} // namespace ObjClasses

// Splitting the gimmicks by class number gives two tables. Ids from 0x0590 on can still be found
// in this one, so a caller cannot choose a table from the id alone.
std::span<const ObjCatalogueRun> ObjCatalogue::Gimmick00Runs()
{
    // A view of the constant array, with its length taken from the declaration; the caller neither
    // owns nor frees it.
    return ObjClasses::kGimmick00Runs;
}
