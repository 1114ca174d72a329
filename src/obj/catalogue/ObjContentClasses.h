#pragma once
// The catalogue's classes of content types: each content folder installs
// their make steps (ObjClassSetMake) from its own code.

#include "obj/catalogue/ObjClass.h"

namespace ObjClasses {

// Player side.
extern const ObjClass pl0000, pl0001, pl0002, pl0003, pl0010, pl0016, pl0035, pl0041, pl0043, pl0045, pl0046, cCostumePart;
// The cut-scene models.
extern const ObjClass pl0021, pl0022, pl0034, pl0052, pl010f;
// The ambient creatures and their holder.
extern const ObjClass pl0100, pl0101;
// The carried figure.
extern const ObjClass pl0040;
// The ambient figure and its cape.
extern const ObjClass pl0047, pl0048;
// The gunner and the showcase figure.
extern const ObjClass pl0044, pl0049;
// The player-side figures of the viewer.
extern const ObjClass id0000, id0002, id0003, id0004, id0103, id0200, id0201, id0202, id0203, id0204, id0300, id0301, id0305, id030a, id0400, id0401, id0402;
// Enemies.
extern const ObjClass em0000, em0008, em0009, em000e, em0010, em0013, em0020, em0030, em0040, em004f, em0050, em0080;
// The em0080's pack holder.
extern const ObjClass em008f;
// The great serpent em0022.
extern const ObjClass em0022;
// The em0020 family's bank holder.
extern const ObjClass em002f;
// The em0050 family's bank holder.
extern const ObjClass em005f;
// The weapon thief em0060.
extern const ObjClass em0060;
// The armoured em0070 family and its motion-pack holders.
extern const ObjClass em0070, em007c, em007d, em007e, em007f;
// The giant em0078 of the shooting stages.
extern const ObjClass em0078;
// The tower boss em00d0, its segments, arms, side pieces and tip.
extern const ObjClass em00d0, em00d1, em00d2, em00d3, em00d5;
// The tower boss em00e0.
extern const ObjClass em00e0;
// The arena boss em0600, its limbs em0601 and their faces em060c.
extern const ObjClass em0600, em0601, em060c;
// em0600's companions in their common shape.
extern const ObjClass em0605, em0607, em0608, em0609, em060a, em060b, em0611;
// The sixteen-part body of room 0x5a0 and em0600's timed course.
extern const ObjClass em0603, em0604;
// The final hold em0606 and its limbs em060e.
extern const ObjClass em0606, em060e;
// The ring em0090 and its companions em0091-em0095.
extern const ObjClass em0090, em0091, em0092, em0093, em0094, em0095;
// The walker em00a0, its arms, missiles and arm shots.
extern const ObjClass em00a0, em00a1, em00a2, em00a3;
// The creature em00b0 and its parts (em00b2's class serves em00b3).
extern const ObjClass em00b0, em00b1, em00b2, em00b4, em00b5;
// The colosseum boss em0100, its heads (em0102's class serves em0103) and
// small parts (em00b7's serves em0107).
extern const ObjClass em0100, em0102, em0101, em0104, em0105, em0106, em00b7;
// The two-armed boss em0200, its arms, em0203, the core, the catcher, the
// weak points, the overlays em0205 and em0208, the wisps it spawns and the
// weak points' bombs, its display body em020d and the small enemies
// em0206 and em0207.
extern const ObjClass em0200, em0201, em0202, em0203, em0204, em020a, em020c, em0209, em0205, em0208, em020b, em020d,
    em0206, em0207;
// The airport boss em0300, its segments, faces and striking parts, and
// the lurker em0304 (its class serves es070d), the mount em0305.
extern const ObjClass em0300, em0301, em0302, em0303, em0304, em0305;
// em0300's seed, sprouts and crawler.
extern const ObjClass em0306, em0307, em0308;
// The many-legged boss em0400 and its gun pods.
extern const ObjClass em0400, em0402, em0403, em0404, em0406, em040a, em040e;
// The hovering boss em0500, its strands (em0501's class serves em0502-em0507
// and em0511-em0517) and the prop em0508.
extern const ObjClass em0500, em0501, em0508;
// Its large variant em0510.
extern const ObjClass em0510;
// The giant boss em00c0, its limbs, turret and skin.
extern const ObjClass em00c0, em00c1, em00c2, em00c4, em00c5;
// The em1000 family (its finished report) and its companion body.
extern const ObjClass em1000, em100c, em100e, em100f;
// em1010 on the player's base.
extern const ObjClass em1010;
// Effect objects.
extern const ObjClass et0008, et0009, et000a, et0014, et0017, et0019, et001a, et001b, et001c, et001d, et001f, et0020,
    et0022, et0023;
extern const ObjClass es0010, et0000, et0002, et0004, et0005, et0006, et0011, et0012, et0013, et000c, et0010, et0015, et0041, et0044,
    et0500, et0206;
// The enemies' projectiles, the light bar and its rig, the body block, the
// room debris and the cut-scene prop.
extern const ObjClass et000d, et000e, et000f, et001e, et00a0, et0033;
// The player's summoned blades.
extern const ObjClass et0040;
// The ambient birds and the bird's child.
extern const ObjClass et0100, et0101, et0105, et0106, et0110, et0120, et0130;
// The room set pieces, markers, spots and anchors.
extern const ObjClass et0050, et0051, et0052, et0054, et0082, et0090, et0091, et0092, et00a2, et00a3, et0200, et0202, et0204,
    et0205, et0508, et0605, et0f00;
// The test objects.
extern const ObjClass et00f2, et00f4, et00f9, et00fa;
// The link line and the attention object of the enemy weapons.
extern const ObjClass et0001, et0018;
// The target mark of the player's catches.
extern const ObjClass et0003;
// The paired moves' breakable props and set pieces.
extern const ObjClass et0024, et0025, et0026, et0029, et002c, et0027, et0028, et002a, et002b, et002d;
// Props.
extern const ObjClass et0062, et0063, et0064, et0065, it0000, cItemPickupClass, it0128, it0360, es0019, es0027;
extern const ObjClass et007a, et007b;
// em1000's attack props.
extern const ObjClass et0078, et0079, et007c, et007d, et007e, et007f;
// The enemy-partner paired props.
extern const ObjClass et0060, et0061, et0066, et0067, et0068, et0069, et006a;
// The scene props of their own types.
extern const ObjClass es0711, es0139, es0140, es0141, es015d, es015e, es0165, es0167, es016b, es016e, es1001, es0600,
    es0601, es012e, es012f, es013d, es0163, es1002, es1003, es0111, es0112, es0128, pl0037, es0094, es0022, es0050,
    es0003, es000a, es0001, es0006, es007a, es007f, es0080, es008a, es0093, es0090, es0030, es000d, es000e,
    es0000, es0002, es000b;
// em0510's scene prop and em0500's grab scene prop.
extern const ObjClass es0024, es010c;
// The player's weapons and the weapon-set pack objects.
extern const ObjClass wp0000, wp0002, wp0003, wp0004, wp0005, wp0009, wp000a, wp000b, wp0034, wp0180, wp0182,
    wp00a2;
// The afterimage, the worn props and the strike objects.
extern const ObjClass wp000c, wp000d, wp000e, wp000f, wp0010, wp0011, wp0090, wp0091;
// The flying weapon of em0080 and the held props of the enemies.
extern const ObjClass wp0183, cHeldWeapon;
// The em0000 family's arm weapons, the enemy weapons' pack holders and
// the simple props.
extern const ObjClass wp0100, wp0101, wp0103, wp0105, wp0107, wp0128, wp012d, wp012e, wp012f, wp0162, wp0140, wp0152;
// The enemy weapon families.
extern const ObjClass wp010a, wp0109, wp0129, wp0120, wp0132, wp0126, wp010d, wp012a, wp012c;
extern const ObjClass wp0106, wp0110, wp012b;
// em0060's weapon.
extern const ObjClass wp0170;
// Gimmicks.
extern const ObjClass gm0000, gm0001, gm0006, gm0007, gm0009;
// The socket, the hit switch, the sliding gate, the event prop, the
// barrier, the falling rock and the small breakable.
extern const ObjClass gm0003, gm0023, gm0025, gm0032, gm0008, gm000b, gm000d;
extern const ObjClass gm0004, gm004f, gm0061, gm0101, gm0110, gm0228, gm0229;
// The falling rocks, the rising columns, the serpent and the giant body.
extern const ObjClass gm020c, gm021a, gm0212, gm00d0, gm00d1;
// The shattering object, the held artefact, its twin and ornaments.
extern const ObjClass gm0205, gm022a, gm0230, gm0236;
extern const ObjClass gm01c4, gm01ce, gm01d0, gm01d6;
// The flying body's head, arms and tail.
extern const ObjClass gm01d1, gm01d2, gm01d4;
extern const ObjClass gm01be, gm01c0, gm01c6, gm01c9, gm01ca, gm01cb, gm01df, gm01e7, gm01e8, gm01f0;
// em0100's ceiling debris and its anchor platform.
extern const ObjClass gm0135, gm0136;
// The arena pieces of em0100's room.
extern const ObjClass gm0138;
extern const ObjClass gm0139;
// The boss's flying debris.
extern const ObjClass gm01e9;
// em0200's carried platform and its child.
extern const ObjClass gm0241, gm024a, gm0244, gm0261;
// Room 0x200's collapsing structure.
extern const ObjClass gm0141;
// The chests.
extern const ObjClass gm0090;
// The small gm02 gimmicks: the gates and hinges, the shaft zones, the set
// pieces, the crumbling path with its sound holder, and the loopers.
extern const ObjClass gm0203, gm0204, gm021b, gm021c, gm020b, gm0206, gm0208, gm0209, gm0214, gm0216, gm0217;
extern const ObjClass gm0250, gm0251, gm0252, gm0253, gm0254, gm0255, gm0256, gm0257, gm0258, gm025f;
extern const ObjClass gm021d, gm0223, gm022f, gm0235, gm0240, gm024b, gm0260, gm0300;
// The tower's segmented structures and collapsing floor, the station's
// breaking structure.
extern const ObjClass gm0200, gm0201, gm0142, gm017d;
// The swinging doors and the gate on the door base.
extern const ObjClass gm012f, gm0211, gm0149, gm0170;
// The fading platforms.
extern const ObjClass gm0302, gm0330, gm0331, gm0332, gm0335;
// The stage devices of the gm03 range.
extern const ObjClass gm0303, gm0304, gm0305, gm0306, gm030b, gm0325, gm0328, gm032b;
// The stairs targets of room 0x310 and the other stage-3 pieces.
extern const ObjClass gm0334, gm0336, gm0337, gm0338, gm0339, gm0350, gm0352, gm0353;
extern const ObjClass gm0360, gm0361, gm0362, gm0364;
// The platforms of the em0300 and em00d0 fights (both ids).
extern const ObjClass gm0370;
// The highway's road vehicles (gm0307, gm030d, gm0550, gm0554-gm0556).
extern const ObjClass gm0307;
// The double's missile and room r510's flying body, carrier and launcher.
extern const ObjClass gm0507, gm0509, gm050c, gm050d;
// The menu 3D objects of kind 0xa.
extern const ObjClass id1000, id1200, id2000, id8000;
// The enemy figures of their own types.
extern const ObjClass id0500, id0508, id0509, id0516, id050b, id050d, id050f, id0511, id0513, id0514, id0515, id051f;
extern const ObjClass id051d, id051e, id0600, id0601, id0602, id0603, id0604, id0605, id0606, id0607, id0608, id0609;
extern const ObjClass id060a, id0517, id0518, id0519, id051a, id051b, id051c, id0524, id0526;
// The special props' creature figures.
extern const ObjClass id0700, id0701, id0702, id0703, id0707, id0708, id070e, id070f, id0712;
// The tumbling box (its own damage volume is a field).
extern const ObjClass bm0700;
// The debug rooms' objects.
extern const ObjClass gm011a, gm0125, gm0150, gm0151, gm0500, gm7f09, et0007, et1000;
// The one-part breakables.
extern const ObjClass bm0001, bm0009, bm000a, bm000b, bm000c, bm000d, bm000e, bm000f, bm0010, bm0011, bm0012;
extern const ObjClass bm0013, bm0014, bm0015, bm001a, bm001b, bm001c, bm001d, bm001e, bm001f, bm0028, bm0029;
extern const ObjClass bm002e, bm002f, bm0032, bm0033, bm0036, bm0037, bm0038, bm0039, bm003b, bm003c, bm0049;
// The breakables of many parts.
extern const ObjClass bm0024, bm0030, bm0034, bm0035, bm003e;
// The one-part breakables with logic of their own.
extern const ObjClass bm0002, bm0025, bm0026, bm002b, bm002d, bm0031, bm0040;
// The standard breakables of the later id range.
extern const ObjClass bm0054, bm0055, bm0057, bm005b, bm0061, bm0082, bm0200, bm0202, bm0203, bm006a, bm0070;
extern const ObjClass bm0120, bm0121;
extern const ObjClass bm0052, bm0053, bm0059, bm005c, bm005f, bm0060, bm0065, bm0067, bm0068, bm0083, bm0090,
    bm0140, bm032a, bm0512, bm0520, bm0524, bm0530, bm0532, bm0064, bm0063;
// The breakables of several volumes or a variant's look.
extern const ObjClass bm0100, bm0130, bm0131, bm0132, bm0133, bm0134, bm0179, bm0521, bm0529;
// The background parts.
extern const ObjClass bg0000, bg1000, bg2000;
// The fading, cloth, stage-piece and twenty-part breakables.
extern const ObjClass bm005a, bm005e, bm052d, bm0056, bm0058, bm005d, bm006d, bm0500, bm0510, bm0511;
// The thrown bomb, the popping object, the tumbling body and gm0165's prop.
extern const ObjClass bm0301, bm0302, bm0701, bm032b;
// The class of bm003d's fourteen ids; the cloth on a breakable base.
extern const ObjClass gm012e, gm000e;
// The gimmicks the player's field actions command.
extern const ObjClass gm0020, gm0021, gm005a, gm00a0, gm00a1, gm017c, gm0323, gm053c;
// The carried gimmicks of the pick-up and the throw.
extern const ObjClass gm00c0, gm018d;
// gm00c0's effect and sound companion.
extern const ObjClass gm7001;
// The cars' effect and sound companion.
extern const ObjClass gm7000;
// em1000's motorcycle.
extern const ObjClass gm0026;
// Room r500's tower.
extern const ObjClass gm0034;
// Room r500's homing missile (gm003d and gm0041).
extern const ObjClass gm003d;
// Room r500's passing anchor.
extern const ObjClass gm003f;
// Room r500's companion of a shot.
extern const ObjClass gm003e;
// Room r500's glowing set piece and the missile's sound companion.
extern const ObjClass gm0040, gm0042;
// Room r500's two inert pieces.
extern const ObjClass gm0035, gm003c;
// The breakable pillar and its fallen piece.
extern const ObjClass gm0050, gm0051;
// The smaller gm00 gimmicks.
extern const ObjClass gm0055, gm005c, gm0070, gm0071, gm0081, gm0092, gm0094, gm00e0;
// The ridden vehicle and the mount of the boss ride.
extern const ObjClass es009d, gm0148;
// em0500's fight props.
extern const ObjClass gm050b, gm050e;
// Room 0x5a0's set piece.
extern const ObjClass gm0501, gm0502, gm0503, gm0504, gm0505, gm0506, gm0508, gm0560;
// Room 0x110's hanging bridge, em0070's device.
extern const ObjClass gm0140;
// The carriable gimmick objects the player holds.
extern const ObjClass gm0189, gm018b, gm01c5, gm01c8, gm0129, gm012c, gm0103, gm0106, gm0107, gm0123, gm0119, gm011d, gm0128, gm0109, gm0122,
    gm0127, gm012b, gm010a, gm010c, gm011e, gm011f, gm0108, gm013f, gm0145, gm0157, gm0158, gm017e, gm0163,
    gm0100, gm0102, gm0117, gm011b, gm0124, gm0126, gm0137, gm01b3, gm01b1, gm01b2;
// The rising barrier, the raised block, the barricade, the climb, the
// ambient sound prop and the fading obstacle of stage area 1.
extern const ObjClass gm0185, gm0187, gm0188, gm018f, gm0191, gm01b0;
// The crushing press of room 0x130.
extern const ObjClass gm0162;
// The swinging arm machine of room 0x320.
extern const ObjClass gm0165;
// The moving frame and its breakable parts.
extern const ObjClass gm0179, gm017a;
// The boss-fight platform of room r120 and its part.
extern const ObjClass gm015c, gm015d;
// The flying boss body of the station rooms and its parts.
extern const ObjClass gm0180, gm0181, gm0182, gm0184;
// The room-driven set pieces.
extern const ObjClass gm0154, gm0155, gm016a, gm017f, gm0168;
// The dropping pieces, the static set pieces and the crumbling floors.
extern const ObjClass gm015b, gm0159, gm014e, gm0144, gm014a, gm014b, gm015e, gm0166, gm0173, gm01b5, gm01b8;
// The handle sockets of room 0x110 and the flag-driven machine of room
// 0x120.
extern const ObjClass gm011c, gm012d, gm018c;
// The turret the player mans.
extern const ObjClass gm0580;
// The flying mount of the shooting stage.
extern const ObjClass gm0033;
// The arena's exit point.
extern const ObjClass et008f;
// The room gates.
extern const ObjClass et0080, et0081;
// The breakable walls and pillars of stage area 1, the toppling pillar and
// its partner.
extern const ObjClass gm01b4, gm01b6, gm01b7, gm01b9, gm01ba, gm01bc, gm01bd;
// Room r520's sinking tower and storeys, its small props and pieces, its
// rising hazard and its catcher.
extern const ObjClass gm0515, gm0516, gm052e, gm0539, gm053b, gm052f, gm0545;
// The enemy-shaped riders of the carriers.
extern const ObjClass gm0510, gm0511, gm0512, gm0513;
// The rocket ascent's lattice.
extern const ObjClass gm0514;
// The step blocks of room 0x5a3.
extern const ObjClass gm0605, gm0606;
// The shell target.
extern const ObjClass gm0570;
// em0500's platform.
extern const ObjClass gm0523;
// The bounce pads.
extern const ObjClass gm055e, gm055f, gm056c;
// The switchable lamps, the lamp ring and its holder.
extern const ObjClass gm0584, gm0585, gm0587;
// Room r520's falling cars, ring of blocks, lift, tiles, float and switches.
extern const ObjClass gm0530, gm0538, gm0534, gm0542, gm0531, gm0535, gm0536;
// gm0517 (room r510), gm0520 (em0500's room) and the effect post gm0521.
extern const ObjClass gm0517, gm0520, gm0521;
// The sliding door and the small stage objects of the gm05 range.
extern const ObjClass gm053d, gm0548, gm0551, gm055d, gm056a, gm056b, gm0571, gm0572, gm0582, gm0620, gm0621;
// The small classes of ids gm0a00 and above.
extern const ObjClass gm0a00, gm0b00, gm1000, gm1003, gm1101, gm7f00, gm7f01, gm7f02, gm7f03, gm7f05, gm7f08, gm7f0c, gmf000;
// The travelling set pieces (gm0036-gm003b, gm0590-gm05a1).
extern const ObjClass gm0036;
// The scripted motion objects.
extern const ObjClass gm03a0, gm03a4, gm03f0, gm0401, gm0402, gm0427, gm042a;
// The wheels (gm03e0, gm03e1, gm0400, gm0411-gm0413).
extern const ObjClass gm03e0;
// The parts of the room-400 machine.
extern const ObjClass gm0410, gm0414, gm0415, gm0418, gm0419, gm041a, gm041c;
// Room 0x400's swinging, hanging and carried parts.
extern const ObjClass gm0421, gm0423, gm0424, gm0428, gm0429;
// The damage zone and the rising blocks (gm0405, gm0406).
extern const ObjClass gm0403, gm0405, gm0407;
// The route structure gm030e and the emitter gm0310.
extern const ObjClass gm030e, gm0310;
// The turntable gm0322 and bridge gm0333 a crank turns, and its gears.
extern const ObjClass gm0322, gm0333, gm0324, gm0326, gm0327;

} // namespace ObjClasses
