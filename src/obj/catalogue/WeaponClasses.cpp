// The weapon classes (kind 3): the player's weapons, the costume weapon
// models and the enemy weapons.

#include "obj/catalogue/ObjCatalogue.h"
#include "obj/catalogue/ObjClassNames.h"

namespace ObjClasses {
using namespace ObjMem;

// The braces after the base give a member kind, with a count where one is written, so wp0000 asks
// for two Cloth members. The catalogue builds members first to last in the object's own block and
// releases them last first, so the order of the brace groups is part of the class.
ZV_OBJ_CLASS_CONTENT(wp0000, PlayerWeapon, {Cloth, 2});
ZV_OBJ_CLASS_CONTENT(wp0002, PlayerWeapon, {Cloth});
ZV_OBJ_CLASS_CONTENT(wp0003, PlayerWeapon, {Cloth}, {MeshCtrl});
ZV_OBJ_CLASS_CONTENT(wp0004, PlayerWeapon, {Cloth});
ZV_OBJ_CLASS_CONTENT(wp0005, PlayerWeapon, {Cloth});
ZV_OBJ_CLASS_CONTENT(wp0009, PlayerWeapon, {Cloth, 3});
ZV_OBJ_CLASS_CONTENT(wp000a, PlayerWeapon, {Cloth});
ZV_OBJ_CLASS_CONTENT(wp000b, PlayerWeapon, {Cloth, 3});
ZV_OBJ_CLASS_CONTENT(wp0034, PlayerWeapon, {Cloth});
ZV_OBJ_CLASS_CONTENT(wp0180, PlayerWeapon, {Cloth});
ZV_OBJ_CLASS_CONTENT(wp0182, PlayerWeapon);

// From here to wp0132 the base is GameObj, not PlayerWeapon. The ids of these classes lie among
// those of the player's weapons (0x3000c follows 0x3000b, 0x30132 follows 0x30131), so an id range
// alone does not tell the base.
ZV_OBJ_CLASS_CONTENT(wp000c, GameObj);
ZV_OBJ_CLASS_CONTENT(wp000d, GameObj, {Cloth});
ZV_OBJ_CLASS_CONTENT(wp000e, GameObj, {Cloth}, {MeshCtrl});
ZV_OBJ_CLASS_CONTENT(wp000f, GameObj, {Cloth});
ZV_OBJ_CLASS_CONTENT(wp0010, GameObj);
ZV_OBJ_CLASS_CONTENT(wp0011, GameObj, {Cloth});
ZV_OBJ_CLASS_CONTENT(wp0090, GameObj, {AtHit});
ZV_OBJ_CLASS_CONTENT(wp0091, GameObj, {AtHit});
// Two runs share this class, 0x300a2 to 0x300a5 and 0x300a9 to 0x300af; the ids between them have
// no row in the table below.
ZV_OBJ_CLASS_CONTENT(wp00a2, GameObj);
ZV_OBJ_CLASS_CONTENT(wp0132, GameObj, {Cloth});

// The bases are mixed in this group: EnemyObj, EnemyWeapon and GameObj all occur, so check the
// entry before relying on what EnemyWeapon adds.
ZV_OBJ_CLASS_CONTENT(wp0100, EnemyObj, {MeshCtrl});
ZV_OBJ_CLASS_CONTENT(wp0101, EnemyWeapon);
// Serves 0x30102 and also the run 0x30200 to 0x30205, which is why it carries no single id in its
// name.
ZV_OBJ_CLASS_CONTENT(cHeldWeapon, GameObj);
ZV_OBJ_CLASS_CONTENT(wp0103, EnemyWeapon);
ZV_OBJ_CLASS_CONTENT(wp0105, EnemyWeapon);
// Built for 0x30106 in 7 and for 0x30108 in 8; one class, two rows.
ZV_OBJ_CLASS_CONTENT(wp0106, EnemyWeapon, {AtHit, 5});
ZV_OBJ_CLASS_CONTENT(wp0107, EnemyWeapon);
ZV_OBJ_CLASS_CONTENT(wp0109, EnemyWeapon);
ZV_OBJ_CLASS_CONTENT(wp010a, EnemyWeapon, {MeshCtrl, 4});
// The held step of cEnemyWeapon skips the motion update for this id, so a class on it must advance
// its own.
ZV_OBJ_CLASS_CONTENT(wp010d, EnemyWeapon, {Cloth});
ZV_OBJ_CLASS_CONTENT(wp0110, GameObj, {Cloth, 2}, {MeshCtrl});
ZV_OBJ_CLASS_CONTENT(wp0120, GameObj, {MeshCtrl});
// Eight ids share this class, in pairs such as 0x30126 in 7 and 0x30127 in 8. StartLinkEffect in
// cEnemyWeapon maps both ids of a pair to one bank.
ZV_OBJ_CLASS_CONTENT(wp0126, EnemyWeapon, {AtHit});
ZV_OBJ_CLASS_CONTENT(wp0128, EnemyWeapon);
ZV_OBJ_CLASS_CONTENT(wp0129, EnemyWeapon, {Cloth, 2}, {Colck});
ZV_OBJ_CLASS_CONTENT(wp012a, GameObj, {Cloth});
// Needs a model with meshes 0, 1 and 2: cEnemyWeapon shows 0 and 1 while this id is intact, 0 and
// 2 once it is broken.
ZV_OBJ_CLASS_CONTENT(wp012b, EnemyWeapon, {Cloth});
ZV_OBJ_CLASS_CONTENT(wp012c, GameObj, {Cloth});
ZV_OBJ_CLASS_CONTENT(wp012d, GameObj);
ZV_OBJ_CLASS_CONTENT(wp012e, GameObj);
ZV_OBJ_CLASS_CONTENT(wp012f, GameObj);
ZV_OBJ_CLASS_CONTENT(wp0140, EnemyObj, {MeshCtrl});
ZV_OBJ_CLASS_CONTENT(wp0152, GameObj);
ZV_OBJ_CLASS_CONTENT(wp0162, GameObj);
ZV_OBJ_CLASS_CONTENT(wp0170, EnemyWeapon, {Motion});
ZV_OBJ_CLASS_CONTENT(wp0183, GameObj, {DmgWk}, {AtHit});

namespace {

// The rows of weapons that several costumes share run in 3 or 4, those of
// the enemy weapons in 7 or 8.
constexpr ObjCatalogueRun kWeaponRuns[] = {
    Run(0x30000, 0x30001, wp0000, 3),
    Run(0x30020, 0x30021, wp0000, 3),
    Run(0x30030, 0x30032, wp0000, 3),
    One(0x30035, wp0000, 4),
    One(0x30038, wp0000, 4),
    One(0x3003b, wp0000, 4),
    Run(0x30130, 0x30131, wp0000, 4),
    One(0x30181, wp0000, 4),
    One(0x30002, wp0002, 3),
    One(0x30025, wp0002, 3),
    One(0x30036, wp0002, 3),
    One(0x30039, wp0002, 3),
    Run(0x30041, 0x30044, wp0002, 3),
    One(0x30003, wp0003, 3),
    One(0x30026, wp0003, 3),
    One(0x30004, wp0004, 3),
    One(0x30027, wp0004, 3),
    One(0x30037, wp0004, 3),
    One(0x3003a, wp0004, 3),
    Run(0x30045, 0x30048, wp0004, 3),
    One(0x30005, wp0005, 3),
    One(0x30028, wp0005, 3),
    One(0x30009, wp0009, 3),
    One(0x30022, wp0009, 3),
    One(0x30033, wp0009, 3),
    One(0x3003c, wp0009, 3),
    One(0x3000a, wp000a, 3),
    One(0x30023, wp000a, 3),
    One(0x3000b, wp000b, 3),
    One(0x30024, wp000b, 3),
    One(0x30034, wp0034, 3),
    One(0x30180, wp0180, 4),
    One(0x30182, wp0182, 4),
    // Costume weapon models and holders.
    One(0x3000c, wp000c, 10),
    One(0x3000d, wp000d, 10),
    One(0x3000e, wp000e, 10),
    One(0x3000f, wp000f, 10),
    One(0x30010, wp0010, 10),
    One(0x30011, wp0011, 10),
    One(0x30090, wp0090, 3),
    One(0x30091, wp0091, 3),
    Run(0x300a2, 0x300a5, wp00a2, 3),
    Run(0x300a9, 0x300af, wp00a2, 3),
    One(0x30132, wp0132, 4),
    // Enemy weapons.
    One(0x30100, wp0100, 7),
    One(0x3010e, wp0100, 7),
    One(0x30101, wp0101, 7),
    One(0x30104, wp0101, 7),
    One(0x3010f, wp0101, 7),
    One(0x30102, cHeldWeapon, 7),
    Run(0x30200, 0x30205, cHeldWeapon, 7),
    One(0x30103, wp0103, 7),
    One(0x30105, wp0105, 7),
    One(0x30106, wp0106, 7),
    One(0x30108, wp0106, 8),
    One(0x30107, wp0107, 7),
    One(0x30109, wp0109, 7),
    One(0x3010b, wp0109, 7),
    Run(0x30150, 0x30151, wp0109, 7),
    One(0x3010a, wp010a, 7),
    One(0x3010d, wp010d, 7),
    Run(0x30110, 0x30115, wp0110, 7),
    Run(0x30120, 0x30125, wp0120, 7),
    One(0x30126, wp0126, 7),
    One(0x30127, wp0126, 8),
    One(0x30160, wp0126, 7),
    One(0x30161, wp0126, 8),
    One(0x30163, wp0126, 7),
    One(0x30164, wp0126, 8),
    One(0x30165, wp0126, 7),
    One(0x30166, wp0126, 8),
    One(0x30128, wp0128, 7),
    One(0x30129, wp0129, 7),
    One(0x3012a, wp012a, 7),
    One(0x3012b, wp012b, 7),
    One(0x3012c, wp012c, 7),
    One(0x3012d, wp012d, 7),
    One(0x3012e, wp012e, 7),
    One(0x3012f, wp012f, 7),
    Run(0x30140, 0x30143, wp0140, 7),
    One(0x30152, wp0152, 7),
    One(0x30162, wp0162, 7),
    One(0x30170, wp0170, 7),
    One(0x30183, wp0183, 7),
};

} // namespace
} // namespace ObjClasses

std::span<const ObjCatalogueRun> ObjCatalogue::WeaponRuns()
{
    // The span views a constant array with static storage, so it stays valid for the whole run and
    // nothing is copied. The rows are grouped by class and not sorted by id (0x30181 comes before
    // 0x30002), so a binary search over them would miss entries.
    return ObjClasses::kWeaponRuns;
}
