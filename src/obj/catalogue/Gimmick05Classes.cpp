// The gimmick classes gm0500 to gm06ff (kind 5).

#include "obj/catalogue/ObjCatalogue.h"
#include "obj/catalogue/ObjClassNames.h"

namespace ObjClasses {
using namespace ObjMem;

ZV_OBJ_CLASS_CONTENT(gm0500, GameObj, {Colck});
// Both entries carry 77. Within this file the other numbered entries don't come in such an equal
// pair, so look at both when changing one.
ZV_OBJ_CLASS_CONTENT(gm0501, RoomMotionObj, {DmgWk, 77}, {Esp, 77});
ZV_OBJ_CLASS_CONTENT(gm0502, RoomMotionObj, {DmgWk, 37});
ZV_OBJ_CLASS_CONTENT(gm0503, RoomMotionObj);
ZV_OBJ_CLASS_CONTENT(gm0504, RoomMotionObj);
ZV_OBJ_CLASS_CONTENT(gm0505, GameObj);
ZV_OBJ_CLASS_CONTENT(gm0506, RoomMotionObj);
ZV_OBJ_CLASS_CONTENT(gm0507, RoomObj, {AtHit});
// Colck is listed twice as two bare entries, the form also used by gm0512 and gm0513 among their
// longer lists.
ZV_OBJ_CLASS_CONTENT(gm0508, GameObj, {AtHit}, {DmgWk}, {Colck}, {Colck});
ZV_OBJ_CLASS_CONTENT(gm0509, RoomObj);
ZV_OBJ_CLASS_CONTENT(gm050b, RoomObj);
ZV_OBJ_CLASS_CONTENT(gm050c, RoomObj);
ZV_OBJ_CLASS_CONTENT(gm050d, RoomObj);
ZV_OBJ_CLASS_CONTENT(gm050e, RoomObj);
// The four classes gm0510 to gm0513 use EnemyObj, and their rows carry the last value 3 where most
// of their neighbours have 9. Each has a different list of entries, so none of them can share a
// row with another.
ZV_OBJ_CLASS_CONTENT(gm0510, EnemyObj, {DmgWk}, {ObjHit}, {MeshCtrl});
ZV_OBJ_CLASS_CONTENT(gm0511, EnemyObj, {DmgWk});
// The longest list in this file, with eight entries. AtHit comes once with 5 and once bare at the
// end, with MeshCtrl between them, so the two are not neighbours and are easy to miss when
// counting.
ZV_OBJ_CLASS_CONTENT(gm0512, EnemyObj, {DmgWk}, {Colck}, {Colck}, {ObjHit}, {SoundList}, {AtHit, 5}, {MeshCtrl}, {AtHit});
ZV_OBJ_CLASS_CONTENT(gm0513, EnemyObj, {DmgWk, 5}, {Colck}, {Colck}, {ObjHit}, {AtHit}, {AtHit, 4}, {MeshCtrl, 2});
ZV_OBJ_CLASS_CONTENT(gm0514, RoomObj, {DmgWk, 90});
ZV_OBJ_CLASS_CONTENT(gm0515, RoomObj);
ZV_OBJ_CLASS_CONTENT(gm0516, RoomObj);
ZV_OBJ_CLASS_CONTENT(gm0517, RoomObj);
ZV_OBJ_CLASS_CONTENT(gm0520, RoomObj);
ZV_OBJ_CLASS_CONTENT(gm0521, RoomMotionObj);
ZV_OBJ_CLASS_CONTENT(gm0523, GameObj);
// Shared by four scattered ids, 0x052e, 0x053a, 0x0546 and 0x0547, each with its own row because
// no two of the first three are adjacent.
ZV_OBJ_CLASS_CONTENT(gm052e, RoomMotionObj);
ZV_OBJ_CLASS_CONTENT(gm052f, RoomObj, {AtHit});
ZV_OBJ_CLASS_CONTENT(gm0530, RoomMotionObj, {AtHit}, {ObjHit});
ZV_OBJ_CLASS_CONTENT(gm0531, RoomMotionObj);
ZV_OBJ_CLASS_CONTENT(gm0534, RoomMotionObj);
ZV_OBJ_CLASS_CONTENT(gm0535, RoomMotionObj);
ZV_OBJ_CLASS_CONTENT(gm0536, FloatPlatformObj);
ZV_OBJ_CLASS_CONTENT(gm0538, RoomMotionObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(gm0539, RoomObj, {DmgWk});
ZV_OBJ_CLASS_CONTENT(gm053b, RoomMotionObj);
ZV_OBJ_CLASS_CONTENT(gm053c, RoomMotionObj);
ZV_OBJ_CLASS_CONTENT(gm053d, RoomObj);
ZV_OBJ_CLASS_CONTENT(gm0542, RoomObj);
ZV_OBJ_CLASS_CONTENT(gm0545, GameObj);
ZV_OBJ_CLASS_CONTENT(gm0548, RoomObj);
// Serves 0x0551, 0x0552, 0x0557 and 0x0558. The ids 0x0550 and 0x0554 to 0x0556 around them belong
// to gm0307 and stand in kGimmick03Runs, so these four must not be joined into one run from 0x0551
// to 0x0558.
ZV_OBJ_CLASS_CONTENT(gm0551, RoomObj);
ZV_OBJ_CLASS_CONTENT(gm055d, GameObj);
ZV_OBJ_CLASS_CONTENT(gm055e, GameObj, {DmgWk, 6});
ZV_OBJ_CLASS_CONTENT(gm055f, GameObj);
ZV_OBJ_CLASS_CONTENT(gm0560, RoomObj, {AtHit});
ZV_OBJ_CLASS_CONTENT(gm056a, RoomObj);
ZV_OBJ_CLASS_CONTENT(gm056b, GameObj);
ZV_OBJ_CLASS_CONTENT(gm056c, GameObj);
ZV_OBJ_CLASS_CONTENT(gm0570, RoomMotionObj, {DmgWk, 27});
ZV_OBJ_CLASS_CONTENT(gm0571, GameObj);
ZV_OBJ_CLASS_CONTENT(gm0572, GameObj, {AtHit});
ZV_OBJ_CLASS_CONTENT(gm0580, GameObj, {AtHit}, {DmgWk}, {DmgWk});
ZV_OBJ_CLASS_CONTENT(gm0582, RoomObj);
// One class with two last values: its row for 0x0584 has 3 and its row for 0x0586 has 1. The id
// between them, 0x0585, has its own class and the value 2.
ZV_OBJ_CLASS_CONTENT(gm0584, RoomMotionObj);
ZV_OBJ_CLASS_CONTENT(gm0585, RoomMotionObj);
ZV_OBJ_CLASS_CONTENT(gm0587, GameObj);
ZV_OBJ_CLASS_CONTENT(gm0605, RoomMotionObj);
ZV_OBJ_CLASS_CONTENT(gm0606, RoomMotionObj);
ZV_OBJ_CLASS_CONTENT(gm0620, RoomObj);
ZV_OBJ_CLASS_CONTENT(gm0621, RoomObj);

namespace {

// Rows follow the class order, so shared ids stand out of sequence: 0x053a, 0x0546 and 0x0547 come
// straight after 0x052e. No id appears in two rows, neither here nor across to kGimmick03Runs. To
// give a placeholder id a real class, move it out of the default rows at the end; for 0x0543 or
// 0x0544 that means splitting their run, or the id would be covered twice.
constexpr ObjCatalogueRun kGimmick05Runs[] = {
    One(kGm + 0x0500, gm0500, 9),
    One(kGm + 0x0501, gm0501, 9),
    One(kGm + 0x0502, gm0502, 9),
    One(kGm + 0x0503, gm0503, 9),
    One(kGm + 0x0504, gm0504, 9),
    One(kGm + 0x0505, gm0505, 9),
    One(kGm + 0x0506, gm0506, 9),
    One(kGm + 0x0507, gm0507, 10),
    One(kGm + 0x0508, gm0508, 9),
    One(kGm + 0x0509, gm0509, 9),
    One(kGm + 0x050b, gm050b, 9),
    One(kGm + 0x050c, gm050c, 10),
    One(kGm + 0x050d, gm050d, 9),
    One(kGm + 0x050e, gm050e, 9),
    One(kGm + 0x0510, gm0510, 3),
    One(kGm + 0x0511, gm0511, 3),
    One(kGm + 0x0512, gm0512, 3),
    One(kGm + 0x0513, gm0513, 3),
    One(kGm + 0x0514, gm0514, 9),
    One(kGm + 0x0515, gm0515, 10),
    One(kGm + 0x0516, gm0516, 9),
    One(kGm + 0x0517, gm0517, 9),
    One(kGm + 0x0520, gm0520, 1),
    One(kGm + 0x0521, gm0521, 1),
    One(kGm + 0x0523, gm0523, 9),
    One(kGm + 0x052e, gm052e, 1),
    One(kGm + 0x053a, gm052e, 1),
    One(kGm + 0x0546, gm052e, 1),
    One(kGm + 0x0547, gm052e, 1),
    One(kGm + 0x052f, gm052f, 1),
    One(kGm + 0x0530, gm0530, 1),
    Run(kGm + 0x0531, kGm + 0x0533, gm0531, 1),
    One(kGm + 0x0534, gm0534, 9),
    One(kGm + 0x0535, gm0535, 9),
    One(kGm + 0x0536, gm0536, 9),
    One(kGm + 0x0538, gm0538, 1),
    One(kGm + 0x0539, gm0539, 11),
    One(kGm + 0x053b, gm053b, 1),
    One(kGm + 0x053c, gm053c, 9),
    Run(kGm + 0x053d, kGm + 0x053f, gm053d, 1),
    One(kGm + 0x0542, gm0542, 9),
    One(kGm + 0x0545, gm0545, 3),
    One(kGm + 0x0548, gm0548, 1),
    One(kGm + 0x0549, gm0548, 1),
    One(kGm + 0x0551, gm0551, 10),
    One(kGm + 0x0552, gm0551, 10),
    One(kGm + 0x0557, gm0551, 10),
    One(kGm + 0x0558, gm0551, 10),
    One(kGm + 0x055d, gm055d, 1),
    One(kGm + 0x055e, gm055e, 9),
    One(kGm + 0x055f, gm055f, 9),
    Run(kGm + 0x0560, kGm + 0x0569, gm0560, 9),
    One(kGm + 0x056a, gm056a, 9),
    One(kGm + 0x056b, gm056b, 9),
    One(kGm + 0x056c, gm056c, 9),
    One(kGm + 0x0570, gm0570, 9),
    One(kGm + 0x0571, gm0571, 9),
    One(kGm + 0x0572, gm0572, 9),
    One(kGm + 0x0580, gm0580, 9),
    One(kGm + 0x0582, gm0582, 9),
    One(kGm + 0x0584, gm0584, 3),
    One(kGm + 0x0586, gm0584, 1),
    One(kGm + 0x0585, gm0585, 2),
    One(kGm + 0x0587, gm0587, 1),
    One(kGm + 0x0605, gm0605, 9),
    One(kGm + 0x0606, gm0606, 9),
    One(kGm + 0x0620, gm0620, 9),
    One(kGm + 0x0621, gm0621, 9),

    // Placeholder rows: the default class (and the plain scene prop).
    One(kGm + 0x050a, kDefaultClass, 9),
    One(kGm + 0x0524, kDefaultClass, 9),
    One(kGm + 0x0537, kDefaultClass, 9),
    One(kGm + 0x0540, kDefaultClass, 9),
    Run(kGm + 0x0543, kGm + 0x0544, kDefaultClass, 9),
    One(kGm + 0x0559, kDefaultClass, 9),
    One(kGm + 0x0583, kDefaultClass, 9),
    One(kGm + 0x058a, kDefaultClass, 9),
    One(kGm + 0x0609, kDefaultClass, 9),
    One(kGm + 0x0630, kDefaultClass, 9),
};

} // namespace
} // namespace ObjClasses

std::span<const ObjCatalogueRun> ObjCatalogue::Gimmick05Runs()
{
    // The array converts to a span that takes its length from the array type, so rows can be added
    // or removed without touching this function. The data is constant and lives as long as the
    // program.
    return ObjClasses::kGimmick05Runs;
}
