/*
 * Connects the enemy types to the rest of the program in one unconditional pass. Each
 * ObjClassSetMake call pairs a catalogue entry with an ObjClassMakeAs instance for the C++ type to
 * be made. The pass then stores functions of these types in gEnemyPartnerCalls, so that a caller
 * can reach them through the table without including the enemy headers. An entry has its new value
 * only once the pass has reached it, so the pass has to run before a class is made or a partner
 * call taken on the strength of it.
 */
#include "enemy/EnemyClassMakes.h"

#include "enemy/Em0600Parts.h"
#include "enemy/em0000.h"
#include "enemy/em0008.h"
#include "enemy/em0009.h"
#include "enemy/em000e.h"
#include "enemy/em0010.h"
#include "enemy/em0020.h"
#include "enemy/em0022.h"
#include "enemy/em002f.h"
#include "enemy/em0030.h"
#include "enemy/em0040.h"
#include "enemy/em0050.h"
#include "enemy/em0060.h"
#include "enemy/em0070.h"
#include "enemy/em0078.h"
#include "enemy/em0080.h"
#include "enemy/em0080/em008f.h"
#include "enemy/em0090.h"
#include "enemy/em00a0.h"
#include "enemy/em00b0.h"
#include "enemy/em00c0.h"
#include "enemy/em00d0.h"
#include "enemy/em00e0.h"
#include "enemy/em060c.h"
#include "enemy/em0100.h"
#include "enemy/em0200.h"
#include "enemy/em0200/em0200Overlays.h"
#include "enemy/em0200/em020d.h"
#include "enemy/em0101.h"
#include "enemy/em0300.h"
#include "enemy/em0304.h"
#include "enemy/em0300/em0306.h"
#include "enemy/em0400.h"
#include "enemy/em0500.h"
#include "enemy/em0510.h"
#include "enemy/em0600.h"
#include "enemy/em060c.h"
#include "enemy/em0600/Em0600Companions.h"
#include "enemy/em0600/em0603.h"
#include "enemy/em0600/em0604.h"
#include "enemy/em0600/em0605.h"
#include "enemy/em0600/em0606.h"
#include "enemy/em0600/em0607.h"
#include "enemy/em0600/em060e.h"
#include "enemy/em0600/em0608.h"
#include "enemy/em0600/em0609.h"
#include "enemy/em0600/em060a.h"
#include "enemy/em0600/em060b.h"
#include "enemy/em0600/em0611.h"
#include "enemy/em1000.h"
#include "enemy/em1010/em1010.h"
#include "enemy/figure/EnemyFigureMakes.h"
#include "enemy/em100c.h"
#include "enemy/em100e.h"
#include "obj/EnemyPartnerCalls.h"
#include "obj/catalogue/ObjContentClasses.h"
#include "obj/catalogue/cCatalogueObj.h"

void InstallEnemyClassMakes()
{
    // Runs ahead of the lines below, so if both were to set the same class, the one below would be
    // the later call.
    InstallEnemyFigureMakes();
    // The catalogue entry and the type are given separately and nothing compares their names: a
    // mismatched pair still compiles. When adding a line, check both halves.
    ObjClassSetMake(ObjClasses::em0000, ObjClassMakeAs<em0000>);
    ObjClassSetMake(ObjClasses::em0008, ObjClassMakeAs<em0008>);
    ObjClassSetMake(ObjClasses::em0009, ObjClassMakeAs<em0009>);
    ObjClassSetMake(ObjClasses::em000e, ObjClassMakeAs<em000e>);
    ObjClassSetMake(ObjClasses::em0010, ObjClassMakeAs<em0010>);
    // em0013 has no header of its own in the list above, and neither have em004f and em005f; their
    // types arrive through other includes. Dropping an include because its name is not used here
    // can therefore break other lines.
    ObjClassSetMake(ObjClasses::em0013, ObjClassMakeAs<em0013>);
    ObjClassSetMake(ObjClasses::em0020, ObjClassMakeAs<em0020>);
    ObjClassSetMake(ObjClasses::em0022, ObjClassMakeAs<em0022>);
    ObjClassSetMake(ObjClasses::em002f, ObjClassMakeAs<em002f>);
    ObjClassSetMake(ObjClasses::em0030, ObjClassMakeAs<em0030>);
    ObjClassSetMake(ObjClasses::em0040, ObjClassMakeAs<em0040>);
    ObjClassSetMake(ObjClasses::em004f, ObjClassMakeAs<em004f>);
    ObjClassSetMake(ObjClasses::em0050, ObjClassMakeAs<em0050>);
    ObjClassSetMake(ObjClasses::em005f, ObjClassMakeAs<em005f>);
    // The tower boss em00d0 and its parts.
    ObjClassSetMake(ObjClasses::em00d0, ObjClassMakeAs<em00d0>);
    // The four parts have a type each and so a line each, unlike the parts of em00b0 further down,
    // which share one type and are set in a loop.
    ObjClassSetMake(ObjClasses::em00d1, ObjClassMakeAs<em00d1>);
    ObjClassSetMake(ObjClasses::em00d2, ObjClassMakeAs<em00d2>);
    ObjClassSetMake(ObjClasses::em00d3, ObjClassMakeAs<em00d3>);
    ObjClassSetMake(ObjClasses::em00d5, ObjClassMakeAs<em00d5>);
    // The tower boss em00e0.
    ObjClassSetMake(ObjClasses::em00e0, ObjClassMakeAs<em00e0>);
    // The arena boss em0600, its limbs and their faces.
    ObjClassSetMake(ObjClasses::em0600, ObjClassMakeAs<em0600>);
    ObjClassSetMake(ObjClasses::em0601, ObjClassMakeAs<em0601>);
    ObjClassSetMake(ObjClasses::em060c, ObjClassMakeAs<em060c>);
    ObjClassSetMake(ObjClasses::em0603, ObjClassMakeAs<em0603>);
    ObjClassSetMake(ObjClasses::em0604, ObjClassMakeAs<em0604>);
    ObjClassSetMake(ObjClasses::em0606, ObjClassMakeAs<em0606>);
    ObjClassSetMake(ObjClasses::em060e, ObjClassMakeAs<em060e>);
    // Its companions in their common shape until their bodies come.
    ObjClassSetMake(ObjClasses::em0611, ObjClassMakeAs<em0611>);
    // These lines do not follow the id order, with em0609 ahead of em0608. That makes no
    // difference, as each names a different catalogue entry.
    ObjClassSetMake(ObjClasses::em0605, ObjClassMakeAs<em0605>);
    ObjClassSetMake(ObjClasses::em0607, ObjClassMakeAs<em0607>);
    ObjClassSetMake(ObjClasses::em060a, ObjClassMakeAs<em060a>);
    ObjClassSetMake(ObjClasses::em060b, ObjClassMakeAs<em060b>);
    ObjClassSetMake(ObjClasses::em0609, ObjClassMakeAs<em0609>);
    ObjClassSetMake(ObjClasses::em0608, ObjClassMakeAs<em0608>);
    // The em0600 group is over here: em0080 and em008f come from headers of their own.
    ObjClassSetMake(ObjClasses::em0080, ObjClassMakeAs<em0080>);
    ObjClassSetMake(ObjClasses::em008f, ObjClassMakeAs<em008f>);
    // The weapon thief, in least form.
    ObjClassSetMake(ObjClasses::em0060, ObjClassMakeAs<em0060>);
    // This type also supplies setActionParam, stored near the end of the function.
    ObjClassSetMake(ObjClasses::em0070, ObjClassMakeAs<em0070>);
    // Escaped in CourseEnemyWords.cpp looks for this type through AsEm0078 and reads its
    // carrierDone before it turns to the table.
    ObjClassSetMake(ObjClasses::em0078, ObjClassMakeAs<em0078>);
    // The ring em0090 and its five companions.
    ObjClassSetMake(ObjClasses::em0090, ObjClassMakeAs<em0090>);
    ObjClassSetMake(ObjClasses::em0091, ObjClassMakeAs<em0091>);
    ObjClassSetMake(ObjClasses::em0092, ObjClassMakeAs<em0092>);
    ObjClassSetMake(ObjClasses::em0093, ObjClassMakeAs<em0093>);
    ObjClassSetMake(ObjClasses::em0094, ObjClassMakeAs<em0094>);
    ObjClassSetMake(ObjClasses::em0095, ObjClassMakeAs<em0095>);
    // The walker em00a0, its arms, missiles (both ids) and arm shots.
    ObjClassSetMake(ObjClasses::em00a0, ObjClassMakeAs<em00a0>);
    ObjClassSetMake(ObjClasses::em00a1, ObjClassMakeAs<em00a1>);
    // This type also supplies launchHomingMissile, the last entry stored below.
    ObjClassSetMake(ObjClasses::em00a2, ObjClassMakeAs<em00a2>);
    ObjClassSetMake(ObjClasses::em00a3, ObjClassMakeAs<em00a3>);
    // The creature em00b0 and its parts.
    ObjClassSetMake(ObjClasses::em00b0, ObjClassMakeAs<em00b0>);
    // The list holds pointers so that ObjClassSetMake is given the catalogue's own entries; a list
    // of values would hand it copies. All four entries make em00b0Part, so the C++ type alone does
    // not tell which part an object is.
    for (const ObjClass* part : {&ObjClasses::em00b1, &ObjClasses::em00b2, &ObjClasses::em00b4, &ObjClasses::em00b5})
        ObjClassSetMake(*part, ObjClassMakeAs<em00b0Part>);
    // The giant boss em00c0, its limbs, turret and skin.
    ObjClassSetMake(ObjClasses::em00c0, ObjClassMakeAs<em00c0>);
    ObjClassSetMake(ObjClasses::em00c1, ObjClassMakeAs<em00c1>);
    // em00c2 has no type of its own here and is made as em00c1. A cast to em00c1 therefore accepts
    // both, and code that must tell them apart needs something other than the type.
    ObjClassSetMake(ObjClasses::em00c2, ObjClassMakeAs<em00c1>);
    ObjClassSetMake(ObjClasses::em00c4, ObjClassMakeAs<em00c4>);
    ObjClassSetMake(ObjClasses::em00c5, ObjClassMakeAs<em00c5>);
    // Four entries share the type em007c, so a successful cast to it does not mean that the object
    // was made from the em007c entry.
    for (const ObjClass* holder : {&ObjClasses::em007c, &ObjClasses::em007d, &ObjClasses::em007e, &ObjClasses::em007f})
        ObjClassSetMake(*holder, ObjClassMakeAs<em007c>);
    // The colosseum boss em0100 and its heads.
    ObjClassSetMake(ObjClasses::em0100, ObjClassMakeAs<em0100>);
    ObjClassSetMake(ObjClasses::em0102, ObjClassMakeAs<em0102>);
    // The two-armed boss em0200, its arms, core, catcher, weak points and
    // em0203 (also the scene prop es0707).
    ObjClassSetMake(ObjClasses::em0200, ObjClassMakeAs<em0200>);
    ObjClassSetMake(ObjClasses::em0201, ObjClassMakeAs<em0201>);
    ObjClassSetMake(ObjClasses::em0202, ObjClassMakeAs<em0202>);
    ObjClassSetMake(ObjClasses::em0203, ObjClassMakeAs<em0203>);
    ObjClassSetMake(ObjClasses::em0204, ObjClassMakeAs<em0204>);
    ObjClassSetMake(ObjClasses::em020a, ObjClassMakeAs<em020a>);
    ObjClassSetMake(ObjClasses::em020c, ObjClassMakeAs<em020c>);
    ObjClassSetMake(ObjClasses::em0209, ObjClassMakeAs<em0209>);
    ObjClassSetMake(ObjClasses::em0205, ObjClassMakeAs<em0205>);
    ObjClassSetMake(ObjClasses::em0208, ObjClassMakeAs<em0208>);
    ObjClassSetMake(ObjClasses::em020b, ObjClassMakeAs<em020b>);
    ObjClassSetMake(ObjClasses::em020d, ObjClassMakeAs<em020d>);
    ObjClassSetMake(ObjClasses::em0206, ObjClassMakeAs<em0206>);
    ObjClassSetMake(ObjClasses::em0207, ObjClassMakeAs<em0207>);
    // The airport boss em0300 and its segments, faces and striking parts.
    ObjClassSetMake(ObjClasses::em0300, ObjClassMakeAs<em0300>);
    ObjClassSetMake(ObjClasses::em0301, ObjClassMakeAs<em0301>);
    ObjClassSetMake(ObjClasses::em0302, ObjClassMakeAs<em0302>);
    ObjClassSetMake(ObjClasses::em0303, ObjClassMakeAs<em0303>);
    ObjClassSetMake(ObjClasses::em0304, ObjClassMakeAs<em0304>);
    ObjClassSetMake(ObjClasses::em0305, ObjClassMakeAs<em0305>);
    // em0300's seed, sprouts and crawler.
    ObjClassSetMake(ObjClasses::em0306, ObjClassMakeAs<em0306>);
    ObjClassSetMake(ObjClasses::em0307, ObjClassMakeAs<em0307>);
    ObjClassSetMake(ObjClasses::em0308, ObjClassMakeAs<em0308>);
    // The many-legged boss em0400, its head pieces, gun pods and arena
    // objects.
    ObjClassSetMake(ObjClasses::em0400, ObjClassMakeAs<em0400>);
    ObjClassSetMake(ObjClasses::em0402, ObjClassMakeAs<em0402>);
    ObjClassSetMake(ObjClasses::em0403, ObjClassMakeAs<em0403>);
    ObjClassSetMake(ObjClasses::em0404, ObjClassMakeAs<em0404>);
    ObjClassSetMake(ObjClasses::em0406, ObjClassMakeAs<em0406>);
    ObjClassSetMake(ObjClasses::em040a, ObjClassMakeAs<em040a>);
    ObjClassSetMake(ObjClasses::em040e, ObjClassMakeAs<em040e>);
    // The hovering boss em0500, its strands and the prop em0508.
    ObjClassSetMake(ObjClasses::em0500, ObjClassMakeAs<em0500>);
    // Its large variant on the same body.
    ObjClassSetMake(ObjClasses::em0510, ObjClassMakeAs<em0510>);
    // em0501 and em0508 go with em0500, although em0510 stands between them.
    ObjClassSetMake(ObjClasses::em0501, ObjClassMakeAs<em0501>);
    ObjClassSetMake(ObjClasses::em0508, ObjClassMakeAs<em0508>);
    // em0101 and em0104 to em0106 are set here, apart from em0100 and em0102 above; a change to
    // that family has to look in both places.
    ObjClassSetMake(ObjClasses::em0101, ObjClassMakeAs<em0101>);
    ObjClassSetMake(ObjClasses::em0104, ObjClassMakeAs<em0104>);
    ObjClassSetMake(ObjClasses::em0105, ObjClassMakeAs<em0105>);
    ObjClassSetMake(ObjClasses::em0106, ObjClassMakeAs<em0106>);
    // em00b7 has its own type instead of em00b0Part, which is why it is not in the loop over
    // em00b0's parts.
    ObjClassSetMake(ObjClasses::em00b7, ObjClassMakeAs<em00b7>);
    // The em1000 family and its bank holders.
    ObjClassSetMake(ObjClasses::em1000, ObjClassMakeAs<em1000>);
    ObjClassSetMake(ObjClasses::em100c, ObjClassMakeAs<em100c>);
    ObjClassSetMake(ObjClasses::em100e, ObjClassMakeAs<em100e>);
    ObjClassSetMake(ObjClasses::em100f, ObjClassMakeAs<em100f>);
    // em1010 on the player's base.
    ObjClassSetMake(ObjClasses::em1010, ObjClassMakeAs<em1010>);
    // What the player's holds ask of the families that are functions yet.
    gEnemyPartnerCalls.setActionParam = em0070::SetActionParam;
    // These functions are named without an object, so whatever they work on has to reach them as
    // arguments or through shared state.
    gEnemyPartnerCalls.releaseAfterHold = em0100::ReleaseAfterHold;
    gEnemyPartnerCalls.standPoint = em0300::GetPlayerStandPoint;
    gEnemyPartnerCalls.startAction35 = em0300::StartAction35;
    gEnemyPartnerCalls.spawnEm0612 = em0600::SpawnEm0612;
    // Reads the word that SetStop stored. Neither this nor setCarrierTilt adds a row: until
    // CarryPlayer or SetStop has claimed one for the part, the stop word reads 0 and a tilt is
    // dropped.
    gEnemyPartnerCalls.carrierStopWord = Em0600Parts::StopWord;
    gEnemyPartnerCalls.setCarrierTilt = Em0600Parts::SetTilt;
    // The entry names em0603's own PointTowardOf, not the sphere function Em0603GetPointToward in
    // Em0603Words.cpp.
    gEnemyPartnerCalls.em0603PointToward = em0603::PointTowardOf;
    gEnemyPartnerCalls.em0603NearestLivePart = em0603::NearestLivePartOf;
    gEnemyPartnerCalls.em0603IsPartDead = em0603::IsPartDeadOf;
    gEnemyPartnerCalls.carryOf = em0603::CarryOfBody;
    // The dynamic_cast accepts em0000 and types derived from it. For another enemy, or a null one,
    // it gives null and the call does nothing. The carrier is passed on unchecked, null included.
    gEnemyPartnerCalls.setRiderCarrier = [](cGameObj* enemy, cObj* carrier) {
        if (auto* e = dynamic_cast<em0000*>(enemy))
            e->SetCarrier(carrier);
    };
    // The same cast as for setRiderCarrier, so an enemy that is not an em0000 ignores the push.
    gEnemyPartnerCalls.sweptByGimmick = [](cGameObj* enemy, const D3DXVECTOR4& push) {
        if (auto* e = dynamic_cast<em0000*>(enemy))
            e->SweptByGimmick(push);
    };
    // An entry that this function does not assign keeps the value it had.
    gEnemyPartnerCalls.launchHomingMissile = em00a2::LaunchHoming;
}
