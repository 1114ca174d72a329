// The gimmick classes gm0200 to gm02ff (kind 5).

#include "obj/catalogue/ObjCatalogue.h"
#include "obj/catalogue/ObjClassNames.h"

namespace ObjClasses {
using namespace ObjMem;

// The first argument is the class name that the rows of kGimmick02Runs refer to, the second is the
// object type, and the brace entries after it belong to this class alone. Each class declared here
// is named by at least one row below, so a new class needs its row as well.
ZV_OBJ_CLASS_CONTENT(gm0200, RoomMotionObj, {DmgWk, 12});
ZV_OBJ_CLASS_CONTENT(gm0201, RoomMotionObj, {DmgWk, 12});
ZV_OBJ_CLASS_CONTENT(gm0203, RoomMotionObj);
ZV_OBJ_CLASS_CONTENT(gm0204, RoomMotionObj);
ZV_OBJ_CLASS_CONTENT(gm0205, RoomMotionObj, {DmgWk}, {ObjHit});
ZV_OBJ_CLASS_CONTENT(gm0206, RoomMotionObj, {AtHit, 16}, {ObjHit, 16});
ZV_OBJ_CLASS_CONTENT(gm0208, RoomMotionObj);
ZV_OBJ_CLASS_CONTENT(gm0209, RoomMotionObj, {AtHit});
ZV_OBJ_CLASS_CONTENT(gm020b, RoomMotionObj, {AtHit, 106});
// One class for nine ids: the table maps 0x020c to 0x020f, 0x0218, 0x0219 and 0x0220 to 0x0222 to
// it. A change to these three entries therefore reaches objects whose ids lie far from 0x020c.
ZV_OBJ_CLASS_CONTENT(gm020c, RoomMotionObj, {AtHit, 5}, {DmgWk, 5}, {ObjHit, 5});
ZV_OBJ_CLASS_CONTENT(gm0211, RoomMotionExObj);
// AtHit stands here twice, once with 42 and once bare. A name may repeat, and the two are separate
// entries, so don't fold them together.
ZV_OBJ_CLASS_CONTENT(gm0212, RoomMotionObj, {AtHit, 42}, {AtHit}, {Esp});
ZV_OBJ_CLASS_CONTENT(gm0214, RoomMotionObj);
ZV_OBJ_CLASS_CONTENT(gm0216, GameObj);
ZV_OBJ_CLASS_CONTENT(gm0217, RoomMotionObj);
ZV_OBJ_CLASS_CONTENT(gm021a, RoomMotionObj, {AtHit}, {DmgWk}, {ObjHit});
ZV_OBJ_CLASS_CONTENT(gm021b, RoomMotionObj);
ZV_OBJ_CLASS_CONTENT(gm021c, RoomMotionObj);
ZV_OBJ_CLASS_CONTENT(gm021d, RoomMotionObj);
ZV_OBJ_CLASS_CONTENT(gm0223, RoomMotionObj);
ZV_OBJ_CLASS_CONTENT(gm0228, RoomMotionObj, {DmgWk}, {ObjHit});
ZV_OBJ_CLASS_CONTENT(gm0229, RoomMotionObj, {DmgWk}, {ObjHit});
ZV_OBJ_CLASS_CONTENT(gm022a, RoomObj);
ZV_OBJ_CLASS_CONTENT(gm022f, RoomMotionObj);
ZV_OBJ_CLASS_CONTENT(gm0230, RoomObj);
ZV_OBJ_CLASS_CONTENT(gm0235, GameObj);
ZV_OBJ_CLASS_CONTENT(gm0236, RoomObj);
ZV_OBJ_CLASS_CONTENT(gm0240, RoomMotionObj);
// Shared by 0x0241 to 0x0243. The next id, 0x0244, uses the same object type but has no ObjHit
// entry, which is why it needs its own class and can't join the run.
ZV_OBJ_CLASS_CONTENT(gm0241, SinglePieceBreakObj, {ObjHit, 2});
ZV_OBJ_CLASS_CONTENT(gm0244, SinglePieceBreakObj);
ZV_OBJ_CLASS_CONTENT(gm024a, GameObj);
ZV_OBJ_CLASS_CONTENT(gm024b, RoomObj);
ZV_OBJ_CLASS_CONTENT(gm0250, RoomMotionObj);
ZV_OBJ_CLASS_CONTENT(gm0251, RoomMotionObj, {AtHit});
ZV_OBJ_CLASS_CONTENT(gm0252, RoomMotionObj, {AtHit});
ZV_OBJ_CLASS_CONTENT(gm0253, RoomMotionObj);
ZV_OBJ_CLASS_CONTENT(gm0254, RoomMotionObj, {AtHit});
ZV_OBJ_CLASS_CONTENT(gm0255, RoomMotionObj, {AtHit});
ZV_OBJ_CLASS_CONTENT(gm0256, RoomMotionObj);
ZV_OBJ_CLASS_CONTENT(gm0257, RoomMotionObj);
ZV_OBJ_CLASS_CONTENT(gm0258, RoomMotionObj);
ZV_OBJ_CLASS_CONTENT(gm025f, RoomObj);
ZV_OBJ_CLASS_CONTENT(gm0260, GameObj);
ZV_OBJ_CLASS_CONTENT(gm0261, RoomMotionObj);

namespace {

// Rows are grouped by class and not sorted by id: 0x0215 follows 0x0200, and the placeholder ids
// 0x022c to 0x022e come last. A lookup must not assume rising ids. Run takes its first and last
// id, both included, so 0x0223 to 0x0227 is five ids. No id is covered twice here; keep it so, or
// the result would hang on the search order.
constexpr ObjCatalogueRun kGimmick02Runs[] = {
    One(kGm + 0x0200, gm0200, 9),
    One(kGm + 0x0215, gm0200, 9),
    One(kGm + 0x0201, gm0201, 9),
    One(kGm + 0x0203, gm0203, 9),
    One(kGm + 0x0204, gm0204, 9),
    One(kGm + 0x0205, gm0205, 10),
    One(kGm + 0x0206, gm0206, 1),
    One(kGm + 0x0208, gm0208, 9),
    One(kGm + 0x0209, gm0209, 9),
    One(kGm + 0x020b, gm020b, 1),
    Run(kGm + 0x020c, kGm + 0x020f, gm020c, 1),
    One(kGm + 0x0218, gm020c, 1),
    One(kGm + 0x0219, gm020c, 1),
    Run(kGm + 0x0220, kGm + 0x0222, gm020c, 1),
    One(kGm + 0x0211, gm0211, 9),
    One(kGm + 0x0212, gm0212, 9),
    One(kGm + 0x0214, gm0214, 9),
    One(kGm + 0x0216, gm0216, 1),
    One(kGm + 0x0217, gm0217, 9),
    One(kGm + 0x021a, gm021a, 1),
    One(kGm + 0x021b, gm021b, 1),
    One(kGm + 0x021c, gm021c, 1),
    One(kGm + 0x021d, gm021d, 1),
    Run(kGm + 0x0223, kGm + 0x0227, gm0223, 1),
    One(kGm + 0x0228, gm0228, 10),
    One(kGm + 0x0229, gm0229, 10),
    One(kGm + 0x022a, gm022a, 10),
    One(kGm + 0x022f, gm022f, 1),
    One(kGm + 0x0230, gm0230, 11),
    One(kGm + 0x0235, gm0235, 10),
    One(kGm + 0x0236, gm0236, 10),
    One(kGm + 0x0240, gm0240, 9),
    Run(kGm + 0x0241, kGm + 0x0243, gm0241, 9),
    One(kGm + 0x0244, gm0244, 9),
    One(kGm + 0x024a, gm024a, 9),
    One(kGm + 0x024b, gm024b, 9),
    One(kGm + 0x0250, gm0250, 9),
    One(kGm + 0x0251, gm0251, 9),
    One(kGm + 0x0252, gm0252, 9),
    One(kGm + 0x0253, gm0253, 9),
    One(kGm + 0x0254, gm0254, 9),
    One(kGm + 0x0255, gm0255, 9),
    One(kGm + 0x0256, gm0256, 9),
    One(kGm + 0x0257, gm0257, 9),
    One(kGm + 0x0258, gm0258, 9),
    One(kGm + 0x025f, gm025f, 9),
    One(kGm + 0x0260, gm0260, 9),
    One(kGm + 0x0261, gm0261, 10),

    // Placeholder rows: the default class (and the plain scene prop).
    Run(kGm + 0x022c, kGm + 0x022e, kDefaultClass, 10),
};

} // namespace
} // namespace ObjClasses

std::span<const ObjCatalogueRun> ObjCatalogue::Gimmick02Runs()
{
    // The table is a namespace-scope constant, so the returned view stays valid for the whole
    // program and the caller owns nothing. Its length comes from the array type, with no count to
    // update.
    return ObjClasses::kGimmick02Runs;
}
