// The gimmick classes gm0a00 and above (kind 5).

#include "obj/catalogue/ObjCatalogue.h"
#include "obj/catalogue/ObjClassNames.h"

namespace ObjClasses {
using namespace ObjMem;

// Serves six ids: 0x0a00 to 0x0a03, 0x0a05 and 0x0a08. The ids left between and after them, up to
// 0x0a0e, go to the default class.
ZV_OBJ_CLASS_CONTENT(gm0a00, RoomObj, {Esp, 45});
ZV_OBJ_CLASS_CONTENT(gm0b00, GameObj, {DmgWk}, {MeshCtrl});
ZV_OBJ_CLASS_CONTENT(gm1000, RoomObj, {Cloth, 6});
ZV_OBJ_CLASS_CONTENT(gm1003, GameObj);
ZV_OBJ_CLASS_CONTENT(gm1101, GameObj);
ZV_OBJ_CLASS_CONTENT(gm7000, GameObj);
ZV_OBJ_CLASS_CONTENT(gm7001, GameObj);
ZV_OBJ_CLASS_CONTENT(gm7f00, GameObj, {DmgWk});
// The 20 sets this class apart from gm7f00, gm7f02 and gm7f03, which have a bare DmgWk.
ZV_OBJ_CLASS_CONTENT(gm7f01, GameObj, {DmgWk, 20});
ZV_OBJ_CLASS_CONTENT(gm7f02, GameObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(gm7f03, GameObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(gm7f05, GameObj, {AtHit}, {Colck});
ZV_OBJ_CLASS_CONTENT(gm7f08, GameObj);
ZV_OBJ_CLASS_CONTENT(gm7f09, SinglePieceBreakObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(gm7f0c, GameObj, {Cloth}, {DmgWk});
ZV_OBJ_CLASS_CONTENT(gmf000, GameObj);

namespace {

// Real and placeholder rows interlock: 0x0a04, 0x0a06 to 0x0a07 and 0x0a09 to 0x0a0e fill the gaps
// of gm0a00, so 0x0a00 to 0x0a0e is covered once without a hole. Extending a gm0a00 run means
// shrinking a default one.
constexpr ObjCatalogueRun kGimmickHighRuns[] = {
    Run(kGm + 0x0a00, kGm + 0x0a03, gm0a00, 9),
    One(kGm + 0x0a05, gm0a00, 9),
    One(kGm + 0x0a08, gm0a00, 9),
    One(kGm + 0x0b00, gm0b00, 9),
    One(kGm + 0x1000, gm1000, 9),
    One(kGm + 0x1003, gm1003, 9),
    One(kGm + 0x1101, gm1101, 1),
    One(kGm + 0x7000, gm7000, 9),
    One(kGm + 0x7001, gm7001, 9),
    One(kGm + 0x7f00, gm7f00, 9),
    One(kGm + 0x7f01, gm7f01, 9),
    One(kGm + 0x7f02, gm7f02, 9),
    One(kGm + 0x7f03, gm7f03, 9),
    One(kGm + 0x7f05, gm7f05, 9),
    One(kGm + 0x7f08, gm7f08, 9),
    One(kGm + 0x7f09, gm7f09, 9),
    One(kGm + 0x7f0c, gm7f0c, 1),
    One(kGm + 0xf000, gmf000, 1),

    // Placeholder rows: the default class (and the plain scene prop).
    One(kGm + 0x0a04, kDefaultClass, 9),
    Run(kGm + 0x0a06, kGm + 0x0a07, kDefaultClass, 9),
    Run(kGm + 0x0a09, kGm + 0x0a0e, kDefaultClass, 9),
    One(kGm + 0x1004, kDefaultClass, 9),
    One(kGm + 0x1100, kDefaultClass, 9),
};

} // namespace
} // namespace ObjClasses

std::span<const ObjCatalogueRun> ObjCatalogue::GimmickHighRuns()
{
    // Hands out a view of static constant data, so nothing has to be freed.
    return ObjClasses::kGimmickHighRuns;
}
