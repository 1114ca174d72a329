// The set-piece and effect object classes (kind 6) and ef0000 (kind 7).

#include "obj/catalogue/MotionTestObjs.h"
#include "obj/catalogue/ObjCatalogue.h"
#include "obj/catalogue/ObjClassNames.h"
#include "obj/catalogue/ObjSmallClasses.h"
#include "obj/catalogue/ef0000.h"
#include "obj/catalogue/et00fd.h"
#include "obj/StaticModelObj.h"

namespace ObjClasses {
using namespace ObjMem;

// On cObj and cObjMot.
ZV_OBJ_CLASS_AS(et1100, ::et1100, Obj);
// An entry in braces names a member type, with a count after it when there is more than one, so
// {Expression} stands for a single one. The second argument is the base the class stands on.
ZV_OBJ_CLASS_CONTENT(et00f2, ObjMot, {Expression});
ZV_OBJ_CLASS_CONTENT(et00f9, ObjMot);
// Three members in all: two IkChain and one BoneCtrls. et00fe further down starts its list with
// the same two entries but stands on GameObj, so the two classes cannot be swapped.
ZV_OBJ_CLASS_CONTENT(et00fa, ObjMot, {IkChain, 2}, {BoneCtrls});
// The leading :: picks the class at global scope. Without it, name lookup would start inside
// ObjClasses, where the rows below use the same short name.
ZV_OBJ_CLASS_AS(et00ff, ::et00ff, ObjMot);
// One class answers for 38 ids: the run 0x61200 to 0x61224 holds 37 (0x24 is 36, plus the first),
// and 0x61300 has a row of its own. A change here reaches all of them.
ZV_OBJ_LANDED(et1200, ::SoundBankObj, ObjMot, ObjCreateSoundBank);
// Its row is written with the full id 0x70000, because adding to kEt would give an id of kind 6.
ZV_OBJ_CLASS_AS(ef0000, ::ef0000, ObjMot);

// On cRoomObj.
ZV_OBJ_CLASS_CONTENT(et000c, RoomObj);
ZV_OBJ_CLASS_CONTENT(et0054, RoomObj);
ZV_OBJ_CLASS_CONTENT(et0080, RoomObj);
ZV_OBJ_CLASS_CONTENT(et0081, RoomObj);
ZV_OBJ_CLASS_CONTENT(et008f, RoomObj);
// Alone among the RoomObj classes here, this one has a member entry, and its row is in category 1
// while theirs are in category 9.
ZV_OBJ_CLASS_CONTENT(et0092, RoomObj, {AtHit});
ZV_OBJ_CLASS_CONTENT(et00a2, RoomObj);

// On cGameObj, with members.
ZV_OBJ_CLASS_CONTENT(et0001, GameObj, {TimeScale}, {Esp});
ZV_OBJ_CLASS_CONTENT(et0002, GameObj, {ObjHit}, {AtHit, 2}, {DmgWk});
ZV_OBJ_CLASS_CONTENT(et0003, GameObj, {AtHit, 2}, {Colck});
ZV_OBJ_CLASS_CONTENT(et0004, GameObj, {AtHit}, {Colck});
ZV_OBJ_CLASS_CONTENT(et0005, GameObj, {Colck}, {Esp});
// Holds the same members as et0003, but with the entries in the opposite order. Keep each list as
// it is written instead of sorting it or copying it from a neighbour.
ZV_OBJ_CLASS_CONTENT(et0006, GameObj, {Colck}, {AtHit, 2});
ZV_OBJ_CLASS_CONTENT(et0008, GameObj, {AtHit});
ZV_OBJ_CLASS_CONTENT(et0009, GameObj, {ObjRef});
ZV_OBJ_CLASS_CONTENT(et000a, GameObj, {ObjRef});
ZV_OBJ_CLASS_CONTENT(et000d, GameObj, {DmgWk}, {AtHit});
ZV_OBJ_CLASS_CONTENT(et000e, GameObj, {ObjHit});
ZV_OBJ_CLASS_CONTENT(et000f, GameObj, {AtHit, 6}, {ObjHit, 11});
// AtHit is listed as two entries of five, not as one of ten. The two stay separate groups, with
// ObjRef before them and Motion after.
ZV_OBJ_CLASS_CONTENT(et0010, GameObj, {ObjRef}, {AtHit, 5}, {AtHit, 5}, {Motion});
ZV_OBJ_CLASS_CONTENT(et0013, GameObj, {AtHit}, {Colck});
ZV_OBJ_CLASS_CONTENT(et0014, GameObj, {Colck});
// Has no member entry although it sits among the classes that do. Its row is a run of two ids,
// 0x60015 and 0x60016.
ZV_OBJ_CLASS_CONTENT(et0015, GameObj);
ZV_OBJ_CLASS_CONTENT(et001a, GameObj, {AtHit});
ZV_OBJ_CLASS_CONTENT(et001b, GameObj, {AtHit});
ZV_OBJ_CLASS_CONTENT(et001c, GameObj, {AtHit});
ZV_OBJ_CLASS_CONTENT(et001d, GameObj, {AtHit});
ZV_OBJ_CLASS_CONTENT(et001e, GameObj, {AtHit}, {Colck});
// This list of five members (two Colck, then one each of AtHit, ObjHit and DmgWk) is repeated word
// for word for et0025, et0026, et0029 and et002c. The numbers in between, such as et0027 and
// et002a, belong to classes without members.
ZV_OBJ_CLASS_CONTENT(et0024, GameObj, {Colck, 2}, {AtHit}, {ObjHit}, {DmgWk});
ZV_OBJ_CLASS_CONTENT(et0025, GameObj, {Colck, 2}, {AtHit}, {ObjHit}, {DmgWk});
ZV_OBJ_CLASS_CONTENT(et0026, GameObj, {Colck, 2}, {AtHit}, {ObjHit}, {DmgWk});
ZV_OBJ_CLASS_CONTENT(et0029, GameObj, {Colck, 2}, {AtHit}, {ObjHit}, {DmgWk});
ZV_OBJ_CLASS_CONTENT(et002c, GameObj, {Colck, 2}, {AtHit}, {ObjHit}, {DmgWk});
ZV_OBJ_CLASS_CONTENT(et0040, GameObj, {AtHit});
ZV_OBJ_CLASS_CONTENT(et0041, GameObj, {AtHit});
ZV_OBJ_CLASS_CONTENT(et0044, GameObj, {Cloth}, {Motion});
ZV_OBJ_CLASS_CONTENT(et0050, GameObj, {Colck, 2});
// The target holds its 25 volumes itself.
ZV_OBJ_CLASS_CONTENT(et0051, Et0051Layer);
// Serves two ids, 0x60062 and 0x60072. The ids 0x60070 to 0x60077 have no classes of their own:
// each row there borrows the class sixteen lower, so an edit to et0060 up to et0067 changes two
// objects.
ZV_OBJ_CLASS_CONTENT(et0062, GameObj, {AtHit}, {Colck});
ZV_OBJ_CLASS_CONTENT(et0063, GameObj, {AtHit});
ZV_OBJ_CLASS_CONTENT(et0064, GameObj, {AtHit, 2});
ZV_OBJ_CLASS_CONTENT(et0068, GameObj, {Cloth, 2});
ZV_OBJ_CLASS_CONTENT(et0078, GameObj, {AtHit, 5});
ZV_OBJ_CLASS_CONTENT(et0079, GameObj, {AtHit, 5});
// Takes the five AtHit of et0078 and adds a Colck. It also answers for 0x60083, as et007b does for
// 0x60084, so neither of those ids has a class under its own number.
ZV_OBJ_CLASS_CONTENT(et007a, GameObj, {AtHit, 5}, {Colck});
ZV_OBJ_CLASS_CONTENT(et007b, GameObj, {AtHit});
ZV_OBJ_CLASS_CONTENT(et007c, GameObj, {AtHit, 2});
ZV_OBJ_CLASS_CONTENT(et007d, GameObj, {AtHit, 5});
ZV_OBJ_CLASS_CONTENT(et007e, GameObj, {AtHit, 10});
ZV_OBJ_CLASS_CONTENT(et007f, GameObj, {AtHit, 10});
ZV_OBJ_CLASS_CONTENT(et0090, GameObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(et0091, GameObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(et0110, GameObj, {Colck, 3});
ZV_OBJ_CLASS_CONTENT(et0120, GameObj, {Colck, 2}, {AtHit});
ZV_OBJ_CLASS_CONTENT(et0200, GameObj, {AtHit});
ZV_OBJ_CLASS_CONTENT(et0204, GameObj, {DmgWk, 3});
// In category 9, although the ids 0x60200 to 0x60205 that have rows are all in category 1. A
// nearby number is no guide to the category.
ZV_OBJ_CLASS_CONTENT(et0206, GameObj, {ObjHit});
ZV_OBJ_CLASS_CONTENT(et0500, GameObj, {AtHit}, {Colck});
// The largest list in this file: 26 TextureBank, 2 AddMotion, 1 Motion and 8 Cloth make 37
// members. The class itself is the global one from et00fd.h.
ZV_OBJ_CLASS_AS(et00fd, ::et00fd, GameObj, {TextureBank, 26}, {AddMotion, 2}, {Motion}, {Cloth, 8});
ZV_OBJ_CLASS_AS(et00fe, ::et00fe, GameObj, {IkChain, 2}, {BoneCtrls}, {AddMotion, 4});
ZV_OBJ_CLASS_AS(et00fc, ::et00fc, GameObj);

// On cGameObj, without members.
ZV_OBJ_CLASS_CONTENT(et0000, GameObj);
ZV_OBJ_CLASS_CONTENT(et0007, GameObj);
ZV_OBJ_CLASS_CONTENT(et0011, GameObj);
ZV_OBJ_CLASS_CONTENT(et0012, GameObj);
ZV_OBJ_CLASS_CONTENT(et0017, GameObj);
ZV_OBJ_CLASS_CONTENT(et0018, GameObj);
ZV_OBJ_CLASS_CONTENT(et0019, GameObj);
ZV_OBJ_CLASS_CONTENT(et001f, GameObj);
ZV_OBJ_CLASS_CONTENT(et0020, GameObj);
ZV_OBJ_CLASS_CONTENT(et0022, GameObj);
ZV_OBJ_CLASS_CONTENT(et0023, GameObj);
ZV_OBJ_CLASS_CONTENT(et0027, GameObj);
ZV_OBJ_CLASS_CONTENT(et0028, GameObj);
ZV_OBJ_CLASS_CONTENT(et002a, GameObj);
ZV_OBJ_CLASS_CONTENT(et002b, GameObj);
ZV_OBJ_CLASS_CONTENT(et002d, GameObj);
ZV_OBJ_CLASS_CONTENT(et0052, GameObj);
// Its category depends on the id: 0x60060 is in category 9 and 0x60070 in category 4. et0061 is
// split the same way, while et0065 to et0067 keep category 9 for both of their ids.
ZV_OBJ_CLASS_CONTENT(et0060, GameObj);
ZV_OBJ_CLASS_CONTENT(et0061, GameObj);
ZV_OBJ_CLASS_CONTENT(et0065, GameObj);
ZV_OBJ_CLASS_CONTENT(et0066, GameObj);
ZV_OBJ_CLASS_CONTENT(et0067, GameObj);
ZV_OBJ_CLASS_CONTENT(et0069, GameObj);
ZV_OBJ_CLASS_CONTENT(et006a, GameObj);
ZV_OBJ_CLASS_CONTENT(et0082, GameObj);
ZV_OBJ_CLASS_CONTENT(et00a0, GameObj);
ZV_OBJ_CLASS_CONTENT(et00a3, GameObj);
// Declared with the plain macro, without the CONTENT or AS form used around it. It backs both
// 0x600f0 and 0x600f3, and the id between them, 0x600f2, belongs to et00f2 on ObjMot.
ZV_OBJ_CLASS(et00f0, GameObj);
ZV_OBJ_CLASS_CONTENT(et00f4, GameObj);
// Also stands in for 0x60104, which has no class of its own.
ZV_OBJ_CLASS_CONTENT(et0100, GameObj);
ZV_OBJ_CLASS_CONTENT(et0101, GameObj);
ZV_OBJ_CLASS_CONTENT(et0105, GameObj);
ZV_OBJ_CLASS_CONTENT(et0106, GameObj);
ZV_OBJ_CLASS_CONTENT(et0130, GameObj);
ZV_OBJ_CLASS_CONTENT(et0202, GameObj);
ZV_OBJ_CLASS_CONTENT(et0205, GameObj);
ZV_OBJ_CLASS_CONTENT(et0508, GameObj);
ZV_OBJ_CLASS_CONTENT(et0605, GameObj);
ZV_OBJ_CLASS_CONTENT(et0f00, GameObj);
ZV_OBJ_CLASS_CONTENT(et1000, GameObj);

// A scene prop of its own.
ZV_OBJ_CLASS_CONTENT(et0033, ScenePropObj);

namespace {

// The kind sits above the low sixteen bits of an id: 0x60000 >> 16 is 6. The part added to it must
// stay below 0x10000, or the sum would run into the next kind.
constexpr std::uint32_t kEt = 0x60000;

// A row ties an id, or a run of ids with both ends included, to a class and a category.
// Run(0x60015, 0x60016) is followed by a row for 0x60017, so the second bound belongs to the run.
// Rows are grouped by category and not sorted by id: 0x70000 comes first, and 0x60000 follows
// 0x61003. A search that relies on ascending ids would miss entries. The category belongs to the
// row, since et0000 has 9 for 0x60000 but 1 for 0x600e0.
constexpr ObjCatalogueRun kEffectRuns[] = {
    One(0x70000, ef0000, 1),

    // Category 1.
    Run(kEt + 0x0030, kEt + 0x0032, kDefaultClass, 1),
    One(kEt + 0x0090, et0090, 1),
    One(kEt + 0x0091, et0091, 1),
    One(kEt + 0x0092, et0092, 1),
    One(kEt + 0x00e0, et0000, 1),
    One(kEt + 0x0100, et0100, 1),
    One(kEt + 0x0104, et0100, 1),
    One(kEt + 0x0101, et0101, 1),
    One(kEt + 0x0105, et0105, 1),
    One(kEt + 0x0110, et0110, 1),
    One(kEt + 0x0120, et0120, 1),
    One(kEt + 0x0130, et0130, 1),
    Run(kEt + 0x0200, kEt + 0x0201, et0200, 1),
    One(kEt + 0x0202, et0202, 1),
    One(kEt + 0x0204, et0204, 1),
    One(kEt + 0x0205, et0205, 1),
    One(kEt + 0x0508, et0508, 1),
    One(kEt + 0x0605, et0605, 1),
    One(kEt + 0x0f00, et0f00, 1),
    Run(kEt + 0x1100, kEt + 0x1109, et1100, 1),

    // Category 3.
    One(kEt + 0x0004, et0004, 3),
    One(kEt + 0x0022, et0022, 3),
    One(kEt + 0x0500, et0500, 3),

    // Category 4.
    One(kEt + 0x0041, et0041, 4),
    One(kEt + 0x0044, et0044, 4),
    One(kEt + 0x0062, et0062, 4),
    One(kEt + 0x0063, et0063, 4),
    One(kEt + 0x0064, et0064, 4),
    One(kEt + 0x0070, et0060, 4),
    One(kEt + 0x0071, et0061, 4),
    One(kEt + 0x0072, et0062, 4),
    One(kEt + 0x0073, et0063, 4),
    One(kEt + 0x0074, et0064, 4),
    One(kEt + 0x0078, et0078, 4),
    One(kEt + 0x0079, et0079, 4),
    One(kEt + 0x007a, et007a, 4),
    One(kEt + 0x007b, et007b, 4),
    One(kEt + 0x007c, et007c, 4),
    One(kEt + 0x007d, et007d, 4),
    One(kEt + 0x007e, et007e, 4),
    One(kEt + 0x007f, et007f, 4),
    One(kEt + 0x0083, et007a, 4),
    One(kEt + 0x0084, et007b, 4),

    // Category 10.
    One(kEt + 0x0001, et0001, 10),
    One(kEt + 0x000e, et000e, 10),
    One(kEt + 0x001f, et001f, 10),
    One(kEt + 0x0069, et0069, 10),
    One(kEt + 0x0093, kDefaultClass, 10),
    Run(kEt + 0x1000, kEt + 0x1003, et1000, 10),

    // Category 9.
    One(kEt + 0x0000, et0000, 9),
    One(kEt + 0x0002, et0002, 9),
    One(kEt + 0x0003, et0003, 9),
    One(kEt + 0x0005, et0005, 9),
    One(kEt + 0x0006, et0006, 9),
    One(kEt + 0x0007, et0007, 9),
    One(kEt + 0x0008, et0008, 9),
    One(kEt + 0x0009, et0009, 9),
    One(kEt + 0x000a, et000a, 9),
    One(kEt + 0x000c, et000c, 9),
    One(kEt + 0x000d, et000d, 9),
    One(kEt + 0x000f, et000f, 9),
    One(kEt + 0x0010, et0010, 9),
    One(kEt + 0x0011, et0011, 9),
    One(kEt + 0x0012, et0012, 9),
    One(kEt + 0x0013, et0013, 9),
    One(kEt + 0x0014, et0014, 9),
    Run(kEt + 0x0015, kEt + 0x0016, et0015, 9),
    One(kEt + 0x0017, et0017, 9),
    One(kEt + 0x0018, et0018, 9),
    One(kEt + 0x0019, et0019, 9),
    One(kEt + 0x001a, et001a, 9),
    One(kEt + 0x001b, et001b, 9),
    One(kEt + 0x001c, et001c, 9),
    One(kEt + 0x001d, et001d, 9),
    One(kEt + 0x001e, et001e, 9),
    One(kEt + 0x0020, et0020, 9),
    One(kEt + 0x0023, et0023, 9),
    One(kEt + 0x0024, et0024, 9),
    One(kEt + 0x0025, et0025, 9),
    One(kEt + 0x0026, et0026, 9),
    One(kEt + 0x0027, et0027, 9),
    One(kEt + 0x0028, et0028, 9),
    One(kEt + 0x0029, et0029, 9),
    One(kEt + 0x002a, et002a, 9),
    One(kEt + 0x002b, et002b, 9),
    One(kEt + 0x002c, et002c, 9),
    One(kEt + 0x002d, et002d, 9),
    One(kEt + 0x0033, et0033, 9),
    One(kEt + 0x0040, et0040, 9),
    One(kEt + 0x0050, et0050, 9),
    One(kEt + 0x0051, et0051, 9),
    Run(kEt + 0x0052, kEt + 0x0053, et0052, 9),
    One(kEt + 0x0054, et0054, 9),
    One(kEt + 0x0060, et0060, 9),
    One(kEt + 0x0061, et0061, 9),
    One(kEt + 0x0065, et0065, 9),
    One(kEt + 0x0066, et0066, 9),
    One(kEt + 0x0067, et0067, 9),
    One(kEt + 0x0068, et0068, 9),
    One(kEt + 0x006a, et006a, 9),
    One(kEt + 0x0075, et0065, 9),
    One(kEt + 0x0076, et0066, 9),
    One(kEt + 0x0077, et0067, 9),
    One(kEt + 0x0080, et0080, 9),
    One(kEt + 0x0081, et0081, 9),
    One(kEt + 0x0082, et0082, 9),
    One(kEt + 0x008f, et008f, 9),
    One(kEt + 0x00a0, et00a0, 9),
    One(kEt + 0x00a2, et00a2, 9),
    One(kEt + 0x00a3, et00a3, 9),
    One(kEt + 0x00f0, et00f0, 9),
    One(kEt + 0x00f3, et00f0, 9),
    One(kEt + 0x00f2, et00f2, 9),
    One(kEt + 0x00f4, et00f4, 9),
    One(kEt + 0x00f9, et00f9, 9),
    One(kEt + 0x00fa, et00fa, 9),
    One(kEt + 0x00fc, et00fc, 9),
    One(kEt + 0x00fd, et00fd, 9),
    One(kEt + 0x00fe, et00fe, 9),
    One(kEt + 0x00ff, et00ff, 9),
    One(kEt + 0x0106, et0106, 9),
    One(kEt + 0x0206, et0206, 9),
    Run(kEt + 0x1200, kEt + 0x1224, et1200, 9),
    One(kEt + 0x1300, et1200, 9),
};

} // namespace
} // namespace ObjClasses

// The table has internal linkage, so code outside this source file reaches the rows through this
// function.
std::span<const ObjCatalogueRun> ObjCatalogue::EffectRuns()
{
    // The span takes its length from the array, so a new row needs no count to be updated. It
    // copies nothing, and it stays valid for the whole run because the array has static storage.
    return ObjClasses::kEffectRuns;
}
