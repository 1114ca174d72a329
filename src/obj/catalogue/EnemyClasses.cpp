// The enemy classes (kind 2): the enemies, their parts, companions,
// projectiles and support objects.

#include "obj/catalogue/ObjCatalogue.h"
#include "obj/catalogue/ObjClassNames.h"

namespace ObjClasses {
using namespace ObjMem;

// Main enemy classes.
ZV_OBJ_CLASS_CONTENT(em0000, EnemyObj, {DmgWk, 4}, {Colck, 2}, {ObjHit}, {SoundList}, {Cloth}, {AtHit, 7},
                {MeshCtrl, 12}, {LookAtCtrl}, {Motion});
// Keeps the four DmgWk, the SoundList, the twelve MeshCtrl and the Motion of em0000, and leaves
// out its Colck, ObjHit, Cloth, AtHit and LookAtCtrl. Code written for em0000 cannot count on
// those members here.
ZV_OBJ_CLASS_CONTENT(em0008, EnemyObj, {DmgWk, 4}, {SoundList}, {MeshCtrl, 12}, {Motion});
// Reduced further than em0008, to the SoundList and the twelve MeshCtrl. The twelve is the same in
// em0000, em0008 and em0009, so check all three when it changes.
ZV_OBJ_CLASS_CONTENT(em0009, EnemyObj, {SoundList}, {MeshCtrl, 12});
// AtHit appears twice, ten at the start and four at the end, fourteen in total but in separate
// groups. The row covers 0x20010 to 0x20012, and 0x20013 goes to the memberless em0013 instead.
ZV_OBJ_CLASS_CONTENT(em0010, EnemyObj, {AtHit, 10}, {DmgWk, 8}, {MeshCtrl}, {Colck, 5}, {ObjHit, 4}, {AtHit, 4});
// Covers 0x20020 and 0x20021. The eighteen ObjHit are the only entry that em0022 lacks; the
// remaining entries match in count and order.
ZV_OBJ_CLASS_CONTENT(em0020, EnemyObj, {DmgWk, 16}, {ObjHit, 18}, {Cloth, 2}, {Motion, 3}, {AddMotion, 2},
                {AtHit, 10}, {MeshCtrl});
ZV_OBJ_CLASS_CONTENT(em0022, EnemyObj, {DmgWk, 16}, {Cloth, 2}, {Motion, 3}, {AddMotion, 2}, {AtHit, 10}, {MeshCtrl});
ZV_OBJ_CLASS_CONTENT(em0030, EnemyObj, {DmgWk}, {Colck, 2}, {ObjHit}, {AtHit, 6}, {MeshCtrl}, {SoundList});
ZV_OBJ_CLASS_CONTENT(em0040, EnemyObj, {DmgWk, 4}, {Colck, 2}, {ObjHit}, {Motion}, {AtHit, 6}, {MeshCtrl, 6}, {Cloth, 6});
ZV_OBJ_CLASS_CONTENT(em0050, EnemyObj, {DmgWk, 7}, {Colck, 2}, {ObjHit, 4}, {AtHit, 6}, {MeshCtrl, 8});
// Close to em0000, but with one DmgWk instead of four, one MeshCtrl instead of twelve, and no
// Motion.
ZV_OBJ_CLASS_CONTENT(em0060, EnemyObj, {DmgWk}, {Colck, 2}, {ObjHit}, {SoundList}, {Cloth}, {AtHit, 7}, {MeshCtrl},
             {LookAtCtrl});
// Used for six ids: 0x20070 to 0x20074 and, through a second row, 0x20076. The number 0x20075 is
// left out of both rows, so joining them into one run would add an id.
ZV_OBJ_CLASS_CONTENT(em0070, EnemyObj, {DmgWk, 12}, {Colck, 2}, {ObjHit, 18}, {AddMotion}, {AtHit, 12}, {MeshCtrl, 6},
             {LookAtCtrl}, {Motion, 3}, {Cloth, 6});
// The em0070 list without Colck, ObjHit and AtHit. The AddMotion, MeshCtrl, LookAtCtrl, Motion and
// Cloth counts are the same in both, so they should be compared when either changes.
ZV_OBJ_CLASS_CONTENT(em0078, EnemyObj, {DmgWk, 12}, {AddMotion}, {MeshCtrl, 6}, {LookAtCtrl}, {Motion, 3}, {Cloth, 6});
// Five LookAtCtrl in two groups: four together, then a single one after Cloth and Motion. em1000
// splits its five in the same way, four and then one.
ZV_OBJ_CLASS_CONTENT(em0080, EnemyObj, {DmgWk, 5}, {Colck, 2}, {ObjHit}, {AtHit, 6}, {MeshCtrl, 6}, {LookAtCtrl, 4}, {Cloth, 6},
             {Motion}, {LookAtCtrl});
ZV_OBJ_CLASS_CONTENT(em0090, EnemyObj, {DmgWk, 2}, {Colck, 2}, {ObjHit, 2}, {AtHit, 6}, {Motion});
// Six AtHit, as two and four with an AddMotion between them.
ZV_OBJ_CLASS_CONTENT(em00a0, EnemyObj, {DmgWk, 5}, {Colck, 2}, {ObjHit}, {AtHit, 2}, {AddMotion}, {AtHit, 4}, {MeshCtrl, 2});
ZV_OBJ_CLASS_CONTENT(em00b0, EnemyObj, {DmgWk, 14}, {Colck, 2}, {ObjHit, 15}, {Cloth, 3}, {AtHit, 12}, {MeshCtrl, 6});
ZV_OBJ_CLASS_CONTENT(em00c0, EnemyObj, {DmgWk, 8}, {ObjHit, 6}, {AtHit, 4}, {Motion, 2});
// em0300 repeats this list exactly. The two remain separate classes with their own ids, 0x200d0
// and 0x20300.
ZV_OBJ_CLASS_CONTENT(em00d0, EnemyObj, {DmgWk, 5}, {Colck, 2}, {ObjHit}, {AtHit, 6});
// The AtHit are split into two and twelve, fourteen in all. em0400 follows the same order with
// higher counts: 48 ObjHit for 47, four Motion for one, eight MeshCtrl for one, and a Cloth at the
// end.
ZV_OBJ_CLASS_CONTENT(em00e0, EnemyObj, {DmgWk, 5}, {Colck, 2}, {ObjHit, 47}, {LookAtCtrl, 5}, {AtHit, 2}, {AddMotion}, {Motion},
             {AtHit, 12}, {MeshCtrl});
// Differs from em00b0 in two counts only: fifteen DmgWk instead of fourteen, and eleven AtHit
// instead of twelve. Their parts pair up as well, em00b1 with em0101 and em00b2 with em0102.
ZV_OBJ_CLASS_CONTENT(em0100, EnemyObj, {DmgWk, 15}, {Colck, 2}, {ObjHit, 15}, {Cloth, 3}, {AtHit, 11}, {MeshCtrl, 6});
ZV_OBJ_CLASS_CONTENT(em0200, EnemyObj, {DmgWk, 9}, {ObjHit, 9}, {AtHit, 4}, {MeshCtrl, 7}, {Motion, 2});
// Has the seven MeshCtrl and two Motion of em0200 but none of its DmgWk, ObjHit or AtHit entries.
ZV_OBJ_CLASS_CONTENT(em020d, EnemyObj, {MeshCtrl, 7}, {Motion, 2});
ZV_OBJ_CLASS_CONTENT(em0300, EnemyObj, {DmgWk, 5}, {Colck, 2}, {ObjHit}, {AtHit, 6});
ZV_OBJ_CLASS_CONTENT(em0400, EnemyObj, {DmgWk, 5}, {Colck, 2}, {ObjHit, 48}, {LookAtCtrl, 5}, {AtHit, 2}, {AddMotion},
             {Motion, 4}, {AtHit, 12}, {MeshCtrl, 8}, {Cloth});
ZV_OBJ_CLASS_CONTENT(em0500, EnemyObj, {DmgWk, 9}, {Colck, 2}, {ObjHit}, {AtHit, 4}, {MeshCtrl}, {Cloth, 2}, {LookAtCtrl},
             {Motion, 2});
// The same as em0500 except for three Motion instead of two.
ZV_OBJ_CLASS_CONTENT(em0510, EnemyObj, {DmgWk, 9}, {Colck, 2}, {ObjHit}, {AtHit, 4}, {MeshCtrl}, {Cloth, 2}, {LookAtCtrl},
             {Motion, 3});
// Its 82 ObjHit are the highest count of one member in this file; the next highest is 50.
ZV_OBJ_CLASS_CONTENT(em0600, EnemyObj, {DmgWk, 4}, {ObjHit, 82}, {AtHit, 10}, {MeshCtrl, 6}, {Cloth, 5}, {Motion}, {AddMotion});
// DmgWk and MeshCtrl both number sixteen, and there is nothing else in the list.
ZV_OBJ_CLASS_CONTENT(em0603, EnemyObj, {DmgWk, 16}, {MeshCtrl, 16});
// Its row runs from 0x21000 to 0x21003. No other enemy class here lists a TextureBank.
ZV_OBJ_CLASS_CONTENT(em1000, EnemyObj, {DmgWk, 5}, {Colck, 2}, {ObjHit}, {AtHit, 6}, {MeshCtrl, 4}, {LookAtCtrl, 4}, {Cloth, 6},
             {LookAtCtrl}, {Motion, 4}, {TextureBank});
// Stands on Pl0000Base, unlike the other enemy classes, which use EnemyObj or GameObj. Compared
// with em1000 it has three Motion for four and lacks the MeshCtrl, the single LookAtCtrl and the
// TextureBank.
ZV_OBJ_CLASS_CONTENT(em1010, Pl0000Base, {DmgWk, 5}, {Colck, 2}, {ObjHit}, {AtHit, 6}, {LookAtCtrl, 4}, {Cloth, 6},
             {Motion, 3});

// Parts, companions and projectiles below em0100.
ZV_OBJ_CLASS_CONTENT(em0091, EnemyObj, {MeshCtrl}, {AtHit, 10}, {DmgWk, 4}, {ObjHit, 7});
// em0091 to em0095 share one list apart from the ObjHit count, which is 7, 10, 5, 4 and 50 in
// turn. em00c1 and em00c2 repeat the version with 50.
ZV_OBJ_CLASS_CONTENT(em0092, EnemyObj, {MeshCtrl}, {AtHit, 10}, {DmgWk, 4}, {ObjHit, 10});
ZV_OBJ_CLASS_CONTENT(em0093, EnemyObj, {MeshCtrl}, {AtHit, 10}, {DmgWk, 4}, {ObjHit, 5});
ZV_OBJ_CLASS_CONTENT(em0094, EnemyObj, {MeshCtrl}, {AtHit, 10}, {DmgWk, 4}, {ObjHit, 4});
ZV_OBJ_CLASS_CONTENT(em0095, EnemyObj, {MeshCtrl}, {AtHit, 10}, {DmgWk, 4}, {ObjHit, 50});
ZV_OBJ_CLASS_CONTENT(em00a1, EnemyObj, {AtHit, 4});
// Serves 0x200a2 and also 0x20401, an id in the em0400 range, so a change made for one reaches the
// other. em00a3 is the same list with one ObjHit instead of ten.
ZV_OBJ_CLASS_CONTENT(em00a2, EnemyObj, {ObjHit, 10}, {AtHit, 2}, {DmgWk});
ZV_OBJ_CLASS_CONTENT(em00a3, EnemyObj, {ObjHit}, {AtHit, 2}, {DmgWk});
ZV_OBJ_CLASS_CONTENT(em00b1, EnemyObj, {MeshCtrl});
ZV_OBJ_CLASS_CONTENT(em00b2, EnemyObj, {MeshCtrl}, {ObjHit, 7}, {DmgWk, 3}, {AtHit, 10}, {Cloth, 2});
ZV_OBJ_CLASS_CONTENT(em00b4, EnemyObj, {MeshCtrl});
ZV_OBJ_CLASS_CONTENT(em00b5, EnemyObj, {Cloth});
// Backs 0x200b7 and 0x20107. These two rows are the only ones of category 11 in the enemy table.
ZV_OBJ_CLASS_CONTENT(em00b7, EnemyObj, {MeshCtrl});
ZV_OBJ_CLASS_CONTENT(em00c1, EnemyObj, {MeshCtrl}, {AtHit, 10}, {DmgWk, 4}, {ObjHit, 50});
ZV_OBJ_CLASS_CONTENT(em00c2, EnemyObj, {MeshCtrl}, {AtHit, 10}, {DmgWk, 4}, {ObjHit, 50});
ZV_OBJ_CLASS_CONTENT(em00c4, EnemyObj, {MeshCtrl}, {ObjHit, 5}, {DmgWk, 4}, {AtHit, 10});
ZV_OBJ_CLASS_CONTENT(em00c5, EnemyObj, {MeshCtrl}, {AtHit, 10});
ZV_OBJ_CLASS_CONTENT(em00d1, EnemyObj, {MeshCtrl}, {AtHit, 10}, {DmgWk}, {ObjHit, 50});
// em0302 repeats this list exactly, em0303 repeats em00d3, and em0305 repeats em00d5. The
// categories match too: 5, 5 and 8 in both sets. Here the eleventh AtHit is an entry of its own
// after Motion, apart from the ten.
ZV_OBJ_CLASS_CONTENT(em00d2, EnemyObj, {MeshCtrl}, {AtHit, 10}, {DmgWk, 4}, {ObjHit, 16}, {Motion}, {AtHit}, {AddMotion});
ZV_OBJ_CLASS_CONTENT(em00d3, EnemyObj, {MeshCtrl}, {AtHit, 10}, {DmgWk, 4}, {ObjHit}, {AtHit}, {Motion});
ZV_OBJ_CLASS_CONTENT(em00d5, EnemyObj, {MeshCtrl}, {AddMotion});

// Parts, companions, projectiles and support objects from em0100 on.
ZV_OBJ_CLASS_CONTENT(em0101, EnemyObj, {MeshCtrl});
ZV_OBJ_CLASS_CONTENT(em0102, EnemyObj, {MeshCtrl}, {ObjHit, 7}, {DmgWk, 5}, {AtHit, 10}, {Cloth, 2});
ZV_OBJ_CLASS_CONTENT(em0104, EnemyObj, {MeshCtrl});
ZV_OBJ_CLASS_CONTENT(em0105, EnemyObj, {Cloth});
ZV_OBJ_CLASS_CONTENT(em0106, EnemyObj, {ObjHit, 7}, {AtHit, 10});
// Twice the DmgWk of em00c1, eight for four, plus an AddMotion. em0202 has the same list.
ZV_OBJ_CLASS_CONTENT(em0201, EnemyObj, {MeshCtrl}, {AtHit, 10}, {DmgWk, 8}, {ObjHit, 50}, {AddMotion});
ZV_OBJ_CLASS_CONTENT(em0202, EnemyObj, {MeshCtrl}, {AtHit, 10}, {DmgWk, 8}, {ObjHit, 50}, {AddMotion});
ZV_OBJ_CLASS_CONTENT(em0203, EnemyObj, {MeshCtrl});
ZV_OBJ_CLASS_CONTENT(em0204, EnemyObj, {MeshCtrl}, {ObjHit, 5}, {DmgWk, 4}, {AtHit, 10}, {AddMotion});
ZV_OBJ_CLASS_CONTENT(em0205, EnemyObj, {MeshCtrl}, {AtHit, 10});
ZV_OBJ_CLASS_CONTENT(em0206, EnemyObj, {Colck, 3}, {ObjHit}, {DmgWk}, {AtHit});
ZV_OBJ_CLASS_CONTENT(em0207, EnemyObj, {Colck, 3}, {ObjHit}, {DmgWk}, {AtHit});
ZV_OBJ_CLASS_CONTENT(em0209, EnemyObj, {AtHit, 10});
ZV_OBJ_CLASS_CONTENT(em020a, EnemyObj, {MeshCtrl}, {ObjHit, 4}, {AtHit, 10});
ZV_OBJ_CLASS_CONTENT(em020b, EnemyObj, {DmgWk}, {AtHit});
ZV_OBJ_CLASS_CONTENT(em020c, EnemyObj, {AtHit, 5}, {DmgWk}, {MeshCtrl});
ZV_OBJ_CLASS_CONTENT(em0301, EnemyObj, {AtHit, 10}, {DmgWk}, {ObjHit, 50});
ZV_OBJ_CLASS_CONTENT(em0302, EnemyObj, {MeshCtrl}, {AtHit, 10}, {DmgWk, 4}, {ObjHit, 16}, {Motion}, {AtHit}, {AddMotion});
ZV_OBJ_CLASS_CONTENT(em0303, EnemyObj, {MeshCtrl}, {AtHit, 10}, {DmgWk, 4}, {ObjHit}, {AtHit}, {Motion});
// Its row is in category 3, where the main enemies are, while em0307 with the same ten AtHit is in
// category 8. The member list does not decide the category.
ZV_OBJ_CLASS_CONTENT(em0304, EnemyObj, {AtHit, 10});
ZV_OBJ_CLASS_CONTENT(em0305, EnemyObj, {MeshCtrl}, {AddMotion});
// The single row of category 7 in the enemy table belongs to this class.
ZV_OBJ_CLASS_CONTENT(em0306, EnemyObj, {Colck}, {DmgWk}, {ObjHit});
ZV_OBJ_CLASS_CONTENT(em0307, EnemyObj, {AtHit, 10});
ZV_OBJ_CLASS_CONTENT(em0308, EnemyObj, {AtHit, 6});
ZV_OBJ_CLASS_CONTENT(em0402, EnemyObj, {AtHit, 12});
ZV_OBJ_CLASS_CONTENT(em0403, EnemyObj, {MeshCtrl}, {AddMotion});
ZV_OBJ_CLASS_CONTENT(em0404, EnemyObj, {MeshCtrl}, {AddMotion}, {DmgWk});
ZV_OBJ_CLASS_CONTENT(em0406, EnemyObj, {ObjHit, 11}, {AtHit, 2});
// Fourteen ids share this class: 0x20501 to 0x20507 and 0x20511 to 0x20517. The first run stops
// before 0x20508, which has its own class, em0508.
ZV_OBJ_CLASS_CONTENT(em0501, EnemyObj, {MeshCtrl}, {Cloth});
ZV_OBJ_CLASS_CONTENT(em0601, EnemyObj, {MeshCtrl}, {AtHit, 10}, {DmgWk, 4}, {ObjHit});
// Stands on GameObj although its id is of kind 2, as do em0608 to em060b and em100c. Being in the
// enemy table therefore does not make an object an EnemyObj, and a cast based on the kind alone
// would be wrong for these.
ZV_OBJ_CLASS_CONTENT(em0606, GameObj, {Cloth, 2});
ZV_OBJ_CLASS_CONTENT(em0608, GameObj, {Colck}, {AtHit, 4});
ZV_OBJ_CLASS_CONTENT(em0609, GameObj, {Colck}, {AtHit, 4});
ZV_OBJ_CLASS_CONTENT(em060a, GameObj, {Colck}, {AtHit});
ZV_OBJ_CLASS_CONTENT(em060b, GameObj, {Colck}, {AtHit, 5}, {ObjHit});
ZV_OBJ_CLASS_CONTENT(em060c, EnemyObj, {MeshCtrl, 2}, {AddMotion});
ZV_OBJ_CLASS_CONTENT(em0611, EnemyObj, {DmgWk}, {Colck, 2}, {ObjHit}, {AtHit, 6}, {MeshCtrl});
ZV_OBJ_CLASS_CONTENT(em100c, GameObj, {Cloth, 5}, {Colck});

// Classes without members.
ZV_OBJ_CLASS_CONTENT(em000e, GameObj);
ZV_OBJ_CLASS_CONTENT(em004f, GameObj);
ZV_OBJ_CLASS_CONTENT(em005f, GameObj);
ZV_OBJ_CLASS_CONTENT(em040a, GameObj);
ZV_OBJ_CLASS_CONTENT(em007c, GameObj);
ZV_OBJ_CLASS_CONTENT(em007d, GameObj);
ZV_OBJ_CLASS_CONTENT(em007e, GameObj);
ZV_OBJ_CLASS_CONTENT(em007f, GameObj);
ZV_OBJ_CLASS_CONTENT(em008f, GameObj);
ZV_OBJ_CLASS_CONTENT(em060e, GameObj);
ZV_OBJ_CLASS_CONTENT(em0013, GameObj);
ZV_OBJ_CLASS_CONTENT(em002f, GameObj);
ZV_OBJ_CLASS_CONTENT(em100e, GameObj);
ZV_OBJ_CLASS_CONTENT(em100f, GameObj);
// From here on the memberless classes stand on EnemyObj; the ones above use GameObj. This class
// serves 0x20605 and 0x20610, and em0604 likewise serves 0x20604 and 0x2060f.
ZV_OBJ_CLASS_CONTENT(em0605, EnemyObj);
ZV_OBJ_CLASS_CONTENT(em0607, EnemyObj);
// Has the only enemy row of category 9.
ZV_OBJ_CLASS_CONTENT(em040e, EnemyObj);
ZV_OBJ_CLASS_CONTENT(em0208, EnemyObj);
ZV_OBJ_CLASS_CONTENT(em0508, EnemyObj);
ZV_OBJ_CLASS_CONTENT(em0604, EnemyObj);

namespace {

// Ids are written out in full here, without a base constant. The blocks follow the class groups
// above: main enemies, parts below em0100, parts from em0100 on, then the memberless ones. Ids
// start low again in each block, as when 0x21010 is followed by 0x20091, so the table is not in
// ascending order. Gaps such as 0x20003 are real: the first two runs stop at 0x20002 and restart
// at 0x20004.
constexpr ObjCatalogueRun kEnemyRuns[] = {
    Run(0x20000, 0x20002, em0000, 3), Run(0x20004, 0x20007, em0000, 3), One(0x20008, em0008, 3),
    One(0x20009, em0009, 3),          Run(0x20010, 0x20012, em0010, 3), Run(0x20020, 0x20021, em0020, 3),
    One(0x20022, em0022, 3),          One(0x20030, em0030, 3),          Run(0x20040, 0x20043, em0040, 3),
    Run(0x20050, 0x20051, em0050, 3), One(0x20060, em0060, 3),          Run(0x20070, 0x20074, em0070, 3),
    One(0x20076, em0070, 3),          One(0x20078, em0078, 3),          One(0x20080, em0080, 3),
    One(0x20090, em0090, 3),          One(0x200a0, em00a0, 3),          One(0x200b0, em00b0, 3),
    One(0x200c0, em00c0, 3),          One(0x200d0, em00d0, 3),          One(0x200e0, em00e0, 3),
    One(0x20100, em0100, 3),          One(0x20200, em0200, 3),          One(0x2020d, em020d, 3),
    One(0x20300, em0300, 3),          One(0x20400, em0400, 3),          One(0x20500, em0500, 3),
    One(0x20510, em0510, 3),          One(0x20600, em0600, 3),          One(0x20603, em0603, 3),
    Run(0x21000, 0x21003, em1000, 3), One(0x21010, em1010, 3),

    One(0x20091, em0091, 4),          One(0x20092, em0092, 4),          One(0x20093, em0093, 4),
    One(0x20094, em0094, 4),          One(0x20095, em0095, 4),          One(0x200a1, em00a1, 4),
    One(0x200a2, em00a2, 4),          One(0x20401, em00a2, 4),          One(0x200a3, em00a3, 4),
    One(0x200b1, em00b1, 4),          Run(0x200b2, 0x200b3, em00b2, 4), One(0x200b4, em00b4, 4),
    One(0x200b5, em00b5, 4),          One(0x200b7, em00b7, 11),         One(0x20107, em00b7, 11),
    One(0x200c1, em00c1, 4),          One(0x200c2, em00c2, 4),          One(0x200c4, em00c4, 4),
    One(0x200c5, em00c5, 4),          One(0x200d1, em00d1, 4),          One(0x200d2, em00d2, 5),
    One(0x200d3, em00d3, 5),          One(0x200d5, em00d5, 8),

    One(0x20101, em0101, 4),          Run(0x20102, 0x20103, em0102, 4), One(0x20104, em0104, 4),
    One(0x20105, em0105, 4),          One(0x20106, em0106, 4),          One(0x20201, em0201, 4),
    One(0x20202, em0202, 4),          One(0x20203, em0203, 4),          One(0x20204, em0204, 4),
    One(0x20205, em0205, 4),          One(0x20206, em0206, 4),          One(0x20207, em0207, 4),
    One(0x20209, em0209, 4),          One(0x2020a, em020a, 5),          One(0x2020b, em020b, 5),
    One(0x2020c, em020c, 5),          One(0x20301, em0301, 4),          One(0x20302, em0302, 5),
    One(0x20303, em0303, 5),          One(0x20304, em0304, 3),          One(0x20305, em0305, 8),
    One(0x20306, em0306, 7),          One(0x20307, em0307, 8),          One(0x20308, em0308, 8),
    One(0x20402, em0402, 4),          One(0x20403, em0403, 4),          One(0x20404, em0404, 4),
    One(0x20406, em0406, 4),          Run(0x20501, 0x20507, em0501, 4), Run(0x20511, 0x20517, em0501, 4),
    One(0x20601, em0601, 4),          One(0x20606, em0606, 4),          One(0x20608, em0608, 5),
    One(0x20609, em0609, 5),          One(0x2060a, em060a, 5),          One(0x2060b, em060b, 5),
    One(0x2060c, em060c, 5),          One(0x20611, em0611, 5),          Run(0x2100c, 0x2100d, em100c, 4),

    One(0x2000e, em000e, 3),          One(0x2004f, em004f, 3),          One(0x2005f, em005f, 3),
    One(0x2040a, em040a, 4),          One(0x2007c, em007c, 3),          One(0x2007d, em007d, 3),
    One(0x2007e, em007e, 3),          One(0x2007f, em007f, 3),          One(0x2008f, em008f, 3),
    One(0x2060e, em060e, 5),          One(0x20013, em0013, 3),          One(0x2002f, em002f, 3),
    One(0x2100e, em100e, 3),          One(0x2100f, em100f, 3),          One(0x20605, em0605, 5),
    One(0x20610, em0605, 5),          One(0x20607, em0607, 5),          One(0x2040e, em040e, 9),
    One(0x20208, em0208, 4),          One(0x20508, em0508, 4),          One(0x20604, em0604, 5),
    One(0x2060f, em0604, 5),
};

} // namespace
} // namespace ObjClasses

// Hands out the kind 2 rows alone; the effect and gimmick rows have functions of their own.
std::span<const ObjCatalogueRun> ObjCatalogue::EnemyRuns()
{
    // The qualifier is needed because the function body lies outside ObjClasses. The unnamed
    // namespace inside it needs no naming, since its members are visible in the enclosing one.
    return ObjClasses::kEnemyRuns;
}
