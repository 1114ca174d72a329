// The breakables (kind 0xc): the break objects of one to forty pieces with
// their damage volumes, and the few stage objects of the kind. bm0022 and
// the thirteen ids of the class gm012e are rows of the gimmick catalogues.

#include "obj/catalogue/ObjCatalogue.h"
#include "obj/catalogue/ObjClassNames.h"

namespace ObjClasses {
using namespace ObjMem;

// Each line declares one class name for the table below, with the object type behind it and its
// contents. From here to bm0532 the shape is the same, one {DmgWk} entry with no count written.
// Braces do not shield commas from the preprocessor, so {DmgWk, 2} reaches the macro as two
// arguments and has to be put back together there. A new class goes above kBreakableRuns and needs
// a row in it.
ZV_OBJ_CLASS_CONTENT(bm0001, SinglePieceBreakObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(bm0009, SinglePieceBreakObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(bm000a, SinglePieceBreakObj, {DmgWk});
// Serves two ids: the rows 0x000b and 0x0048 both name it, so a change of contents here reaches
// both. No bm0048 is declared.
ZV_OBJ_CLASS_CONTENT(bm000b, SinglePieceBreakObj, {DmgWk});
// Shared by five ids, 0x000c and 0x0044 to 0x0047. To give one of them different contents, declare
// a class for it and point its row there.
ZV_OBJ_CLASS_CONTENT(bm000c, SinglePieceBreakObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(bm000d, SinglePieceBreakObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(bm000e, SinglePieceBreakObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(bm000f, SinglePieceBreakObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(bm0011, SinglePieceBreakObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(bm0012, SinglePieceBreakObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(bm0013, SinglePieceBreakObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(bm0014, SinglePieceBreakObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(bm0015, SinglePieceBreakObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(bm001a, SinglePieceBreakObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(bm001b, SinglePieceBreakObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(bm001d, SinglePieceBreakObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(bm001e, SinglePieceBreakObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(bm001f, SinglePieceBreakObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(bm0025, SinglePieceBreakObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(bm0028, SinglePieceBreakObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(bm0029, SinglePieceBreakObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(bm002b, SinglePieceBreakObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(bm002e, SinglePieceBreakObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(bm002f, SinglePieceBreakObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(bm0033, SinglePieceBreakObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(bm0036, SinglePieceBreakObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(bm0037, SinglePieceBreakObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(bm0038, SinglePieceBreakObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(bm0039, SinglePieceBreakObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(bm003b, SinglePieceBreakObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(bm003c, SinglePieceBreakObj, {DmgWk});
// Stands for the four ids 0x0040 to 0x0043. The numbers that follow, up to 0x0048, belong to
// bm000c and bm000b instead.
ZV_OBJ_CLASS_CONTENT(bm0040, SinglePieceBreakObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(bm0049, SinglePieceBreakObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(bm0052, SinglePieceBreakObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(bm0053, SinglePieceBreakObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(bm0054, SinglePieceBreakObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(bm0055, SinglePieceBreakObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(bm0057, SinglePieceBreakObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(bm0059, SinglePieceBreakObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(bm005a, SinglePieceBreakObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(bm005b, SinglePieceBreakObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(bm005c, SinglePieceBreakObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(bm005e, SinglePieceBreakObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(bm005f, SinglePieceBreakObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(bm0060, SinglePieceBreakObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(bm0061, SinglePieceBreakObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(bm0063, SinglePieceBreakObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(bm0064, SinglePieceBreakObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(bm0065, SinglePieceBreakObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(bm0067, SinglePieceBreakObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(bm0068, SinglePieceBreakObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(bm006a, SinglePieceBreakObj, {DmgWk});
// Eight ids, 0x0070 to 0x0077, lead to this one class, each through its own row.
ZV_OBJ_CLASS_CONTENT(bm0070, SinglePieceBreakObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(bm0082, SinglePieceBreakObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(bm0083, SinglePieceBreakObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(bm0090, SinglePieceBreakObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(bm0120, SinglePieceBreakObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(bm0121, SinglePieceBreakObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(bm0131, SinglePieceBreakObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(bm0133, SinglePieceBreakObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(bm0140, SinglePieceBreakObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(bm0179, SinglePieceBreakObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(bm0200, SinglePieceBreakObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(bm0202, SinglePieceBreakObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(bm0203, SinglePieceBreakObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(bm032a, SinglePieceBreakObj, {DmgWk});
// The most widely shared of the declared classes: twelve ids, 0x0500 to 0x0508 and 0x0526 to
// 0x0528. The two stretches cannot be joined, since ids between them such as 0x0512 and 0x0520
// have other classes.
ZV_OBJ_CLASS_CONTENT(bm0500, SinglePieceBreakObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(bm0512, SinglePieceBreakObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(bm0520, SinglePieceBreakObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(bm0524, SinglePieceBreakObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(bm052d, SinglePieceBreakObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(bm0530, SinglePieceBreakObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(bm0532, SinglePieceBreakObj, {DmgWk});
// From here to bm0100 the DmgWk count is written out, from 2 to 9. The object type stays
// SinglePieceBreakObj whatever the count, unlike the Break classes below, where type and count go
// together.
ZV_OBJ_CLASS_CONTENT(bm0132, SinglePieceBreakObj, {DmgWk, 2});
ZV_OBJ_CLASS_CONTENT(bm0134, SinglePieceBreakObj, {DmgWk, 2});
ZV_OBJ_CLASS_CONTENT(bm002d, SinglePieceBreakObj, {DmgWk, 3});
ZV_OBJ_CLASS_CONTENT(bm0130, SinglePieceBreakObj, {DmgWk, 3});
ZV_OBJ_CLASS_CONTENT(bm0521, SinglePieceBreakObj, {DmgWk, 3});
ZV_OBJ_CLASS_CONTENT(bm0529, SinglePieceBreakObj, {DmgWk, 3});
ZV_OBJ_CLASS_CONTENT(bm0002, SinglePieceBreakObj, {DmgWk, 5});
ZV_OBJ_CLASS_CONTENT(bm0026, SinglePieceBreakObj, {DmgWk, 6});
ZV_OBJ_CLASS_CONTENT(bm0100, SinglePieceBreakObj, {DmgWk, 9});
ZV_OBJ_CLASS_CONTENT(bm0010, SinglePieceBreakObj, {AtHit}, {DmgWk});
ZV_OBJ_CLASS_CONTENT(bm001c, SinglePieceBreakObj, {AtHit}, {DmgWk});
// Same two contents as bm0010 and bm001c but in the opposite order. Order differs between classes,
// so treat it as part of the declaration and do not tidy it.
ZV_OBJ_CLASS_CONTENT(bm0032, SinglePieceBreakObj, {DmgWk}, {AtHit});
// The four Cloth classes, down to bm006d, list Cloth before DmgWk and give no count for either.
ZV_OBJ_CLASS_CONTENT(bm0056, SinglePieceBreakObj, {Cloth}, {DmgWk});
ZV_OBJ_CLASS_CONTENT(bm0058, SinglePieceBreakObj, {Cloth}, {DmgWk});
ZV_OBJ_CLASS_CONTENT(bm005d, SinglePieceBreakObj, {Cloth}, {DmgWk});
ZV_OBJ_CLASS_CONTENT(bm006d, SinglePieceBreakObj, {Cloth}, {DmgWk});
// The one SinglePieceBreakObj class with no contents, so the macro gets just two arguments. Its
// table row is also the only one whose last value is 4.
ZV_OBJ_CLASS_CONTENT(bm0031, SinglePieceBreakObj);
// From here to bm0030 the number in the type name and the DmgWk count agree: Break7 with 7,
// Break40 with 40. Whoever changes one has to change the other, or the declared contents no longer
// match the type.
ZV_OBJ_CLASS_CONTENT(bm003e, Break2, {DmgWk, 2});
ZV_OBJ_CLASS_CONTENT(bm0034, Break7, {DmgWk, 7});
ZV_OBJ_CLASS_CONTENT(bm0035, Break13, {DmgWk, 13});
// Also answers for 0x002a, which has no class of its own.
ZV_OBJ_CLASS_CONTENT(bm0024, Break15, {DmgWk, 15});
// bm0510 and bm0511 have the same type and contents but are separate names, each with its own row,
// so a change to one leaves the other as it is.
ZV_OBJ_CLASS_CONTENT(bm0510, Break20, {DmgWk, 20});
ZV_OBJ_CLASS_CONTENT(bm0511, Break20, {DmgWk, 20});
ZV_OBJ_CLASS_CONTENT(bm0030, Break40, {DmgWk, 40});
ZV_OBJ_CLASS_CONTENT(bm0301, RoomMotionObj, {DmgWk}, {AtHit});
ZV_OBJ_CLASS_CONTENT(bm0302, RoomMotionObj, {AtHit}, {Esp}, {DmgWk});
// The RoomObj classes start here. bm0700 and bm032b declare no contents while bm0701 has one
// DmgWk, so being in this table does not imply a DmgWk entry.
ZV_OBJ_CLASS_CONTENT(bm0700, RoomObj);
// Four ids use this class: 0x0701, 0x0702, 0x0703 and 0x0705. There is no row for 0x0704, so do
// not treat them as a continuous range.
ZV_OBJ_CLASS_CONTENT(bm0701, RoomObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(bm032b, RoomObj);

namespace {

// Maps ids to classes, one row for each id: the full id is kBm plus the low part, so kBm + 0x0041
// leads to bm0040. Rows follow the declarations above, not the ids (0x0048 comes straight after
// 0x000b), so a search that expects ascending ids cannot run on the array as it stands. Rows
// sharing a declared class repeat the same last value, such as 9 for bm0070. The last seven rows
// name kDefaultClass, and there the value is 1 or 9 depending on the id.
constexpr ObjCatalogueRun kBreakableRuns[] = {
    One(kBm + 0x0001, bm0001, 9),        One(kBm + 0x0009, bm0009, 9),        One(kBm + 0x000a, bm000a, 9),
    One(kBm + 0x000b, bm000b, 1),        One(kBm + 0x0048, bm000b, 1),        One(kBm + 0x000c, bm000c, 1),
    One(kBm + 0x0044, bm000c, 1),        One(kBm + 0x0045, bm000c, 1),        One(kBm + 0x0046, bm000c, 1),
    One(kBm + 0x0047, bm000c, 1),        One(kBm + 0x000d, bm000d, 9),        One(kBm + 0x000e, bm000e, 9),
    One(kBm + 0x000f, bm000f, 9),        One(kBm + 0x0011, bm0011, 9),        One(kBm + 0x0012, bm0012, 9),
    One(kBm + 0x0013, bm0013, 10),       One(kBm + 0x0014, bm0014, 10),       One(kBm + 0x0015, bm0015, 9),
    One(kBm + 0x001a, bm001a, 1),        One(kBm + 0x001b, bm001b, 1),        One(kBm + 0x001d, bm001d, 1),
    One(kBm + 0x001e, bm001e, 1),        One(kBm + 0x001f, bm001f, 1),        One(kBm + 0x0025, bm0025, 9),
    One(kBm + 0x0028, bm0028, 1),        One(kBm + 0x0029, bm0029, 1),        One(kBm + 0x002b, bm002b, 9),
    One(kBm + 0x002e, bm002e, 9),        One(kBm + 0x002f, bm002f, 9),        One(kBm + 0x0033, bm0033, 1),
    One(kBm + 0x0036, bm0036, 1),        One(kBm + 0x0037, bm0037, 1),        One(kBm + 0x0038, bm0038, 9),
    One(kBm + 0x0039, bm0039, 9),        One(kBm + 0x003b, bm003b, 9),        One(kBm + 0x003c, bm003c, 1),
    One(kBm + 0x0040, bm0040, 9),        One(kBm + 0x0041, bm0040, 9),        One(kBm + 0x0042, bm0040, 9),
    One(kBm + 0x0043, bm0040, 9),        One(kBm + 0x0049, bm0049, 1),        One(kBm + 0x0052, bm0052, 1),
    One(kBm + 0x0053, bm0053, 1),        One(kBm + 0x0054, bm0054, 1),        One(kBm + 0x0055, bm0055, 1),
    One(kBm + 0x0057, bm0057, 1),        One(kBm + 0x0059, bm0059, 1),        One(kBm + 0x005a, bm005a, 1),
    One(kBm + 0x005b, bm005b, 1),        One(kBm + 0x005c, bm005c, 1),        One(kBm + 0x005e, bm005e, 10),
    One(kBm + 0x005f, bm005f, 1),        One(kBm + 0x0060, bm0060, 9),        One(kBm + 0x0061, bm0061, 1),
    One(kBm + 0x0063, bm0063, 9),        One(kBm + 0x0064, bm0064, 1),        One(kBm + 0x0065, bm0065, 9),
    One(kBm + 0x0067, bm0067, 9),        One(kBm + 0x0068, bm0068, 9),        One(kBm + 0x006a, bm006a, 9),
    One(kBm + 0x0070, bm0070, 9),        One(kBm + 0x0071, bm0070, 9),        One(kBm + 0x0072, bm0070, 9),
    One(kBm + 0x0073, bm0070, 9),        One(kBm + 0x0074, bm0070, 9),        One(kBm + 0x0075, bm0070, 9),
    One(kBm + 0x0076, bm0070, 9),        One(kBm + 0x0077, bm0070, 9),        One(kBm + 0x0082, bm0082, 9),
    One(kBm + 0x0083, bm0083, 10),       One(kBm + 0x0090, bm0090, 9),        One(kBm + 0x0091, bm0090, 9),
    One(kBm + 0x0120, bm0120, 1),        One(kBm + 0x0121, bm0121, 9),        One(kBm + 0x0131, bm0131, 1),
    One(kBm + 0x0133, bm0133, 1),        One(kBm + 0x0140, bm0140, 9),        One(kBm + 0x0179, bm0179, 1),
    One(kBm + 0x0200, bm0200, 1),        One(kBm + 0x0202, bm0202, 1),        One(kBm + 0x0203, bm0203, 1),
    One(kBm + 0x032a, bm032a, 9),        One(kBm + 0x0500, bm0500, 1),        One(kBm + 0x0501, bm0500, 1),
    One(kBm + 0x0502, bm0500, 1),        One(kBm + 0x0503, bm0500, 1),        One(kBm + 0x0504, bm0500, 1),
    One(kBm + 0x0505, bm0500, 1),        One(kBm + 0x0506, bm0500, 1),        One(kBm + 0x0507, bm0500, 1),
    One(kBm + 0x0508, bm0500, 1),        One(kBm + 0x0526, bm0500, 1),        One(kBm + 0x0527, bm0500, 1),
    One(kBm + 0x0528, bm0500, 1),        One(kBm + 0x0512, bm0512, 1),        One(kBm + 0x0513, bm0512, 1),
    One(kBm + 0x0520, bm0520, 1),        One(kBm + 0x0524, bm0524, 1),        One(kBm + 0x052d, bm052d, 1),
    One(kBm + 0x0530, bm0530, 1),        One(kBm + 0x0532, bm0532, 1),        One(kBm + 0x0132, bm0132, 1),
    One(kBm + 0x0134, bm0134, 1),        One(kBm + 0x002d, bm002d, 1),        One(kBm + 0x0130, bm0130, 1),
    One(kBm + 0x0521, bm0521, 1),        One(kBm + 0x0529, bm0529, 1),        One(kBm + 0x0002, bm0002, 1),
    One(kBm + 0x0026, bm0026, 1),        One(kBm + 0x0100, bm0100, 1),        One(kBm + 0x0010, bm0010, 9),
    One(kBm + 0x001c, bm001c, 9),        One(kBm + 0x0032, bm0032, 9),        One(kBm + 0x0056, bm0056, 9),
    One(kBm + 0x0058, bm0058, 1),        One(kBm + 0x005d, bm005d, 1),        One(kBm + 0x006d, bm006d, 9),
    One(kBm + 0x0031, bm0031, 4),        One(kBm + 0x003e, bm003e, 9),        One(kBm + 0x0034, bm0034, 1),
    One(kBm + 0x0035, bm0035, 9),        One(kBm + 0x0024, bm0024, 10),       One(kBm + 0x002a, bm0024, 10),
    One(kBm + 0x0510, bm0510, 1),        One(kBm + 0x0511, bm0511, 1),        One(kBm + 0x0030, bm0030, 1),
    One(kBm + 0x0301, bm0301, 10),       One(kBm + 0x0302, bm0302, 1),        One(kBm + 0x0700, bm0700, 9),
    One(kBm + 0x0701, bm0701, 9),        One(kBm + 0x0702, bm0701, 9),        One(kBm + 0x0703, bm0701, 9),
    One(kBm + 0x0705, bm0701, 9),        One(kBm + 0x032b, bm032b, 1),        One(kBm + 0x0020, kDefaultClass, 1),
    One(kBm + 0x0021, kDefaultClass, 1), One(kBm + 0x002c, kDefaultClass, 9), One(kBm + 0x0062, kDefaultClass, 1),
    One(kBm + 0x0069, kDefaultClass, 9), One(kBm + 0x0522, kDefaultClass, 1), One(kBm + 0x0523, kDefaultClass, 1),
};

} // namespace
} // namespace ObjClasses

// Gives other source files their way to the table, which has internal linkage through the unnamed
// namespace. The span carries the row count, so rows can be added or removed without updating a
// number here.
std::span<const ObjCatalogueRun> ObjCatalogue::BreakableRuns()
{
    // The array converts to a span without copying. It has static storage duration, so the view
    // stays valid after the return and the caller has nothing to free.
    return ObjClasses::kBreakableRuns;
}
