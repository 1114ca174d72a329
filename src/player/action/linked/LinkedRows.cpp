// The handler rows of the enemy-linked actions.

#include "player/pl0000.h"

// Fills the two handler tables for the enemy-linked actions, where the index is the action number,
// check holds the test that may end the action and exec the handler that runs it. Rows written
// directly here set both columns together, and several actions share one Check while having their
// own Exec. The remaining groups come from helper functions that receive the same two tables.
// Because every entry is addressed by its number, the rows need not be in numerical order, but a
// number written twice keeps the later handler.
void pl0000::FillLinkedRows(HandlerTable& check, HandlerTable& exec)
{
    check[282] = &pl0000::CheckHaulStruggle;
    exec[282] = &pl0000::em0000HaulStruggle;
    check[283] = &pl0000::CheckHaulStruggle;
    exec[283] = &pl0000::em0000DragStruggle;
    check[295] = &pl0000::CheckFinisher;
    exec[295] = &pl0000::em0000SlamFinisher;
    check[296] = &pl0000::CheckGroundFinisher;
    exec[296] = &pl0000::em0000GroundFinisher;
    check[297] = &pl0000::CheckFinisher;
    exec[297] = &pl0000::em0000RandomFinisher;
    check[298] = &pl0000::CheckFinisherSimple;
    exec[298] = &pl0000::em0000PropFinisher;
    // The helper writes straight into the tables passed on, so a number it fills must not be
    // reused by the rows around it.
    FillEnemyShootingRows(check, exec);
    check[284] = &pl0000::CheckGiantSwing;
    exec[284] = &pl0000::em0030GiantSwing;
    check[285] = &pl0000::CheckWeaponStruggle;
    exec[285] = &pl0000::em0040WeaponStruggle;
    check[286] = &pl0000::CheckTimedPresses;
    exec[286] = &pl0000::em0040TimedPresses;
    // Actions 287 and 288 differ only in their Exec, so a change to CheckLinkedSimple affects
    // both.
    check[287] = &pl0000::CheckLinkedSimple;
    exec[287] = &pl0000::em0050GunRide;
    check[288] = &pl0000::CheckLinkedSimple;
    exec[288] = &pl0000::em0050ShortGunRide;
    check[289] = &pl0000::CheckPartnerApproach;
    exec[289] = &pl0000::PartnerApproachStep;
    check[290] = &pl0000::CheckPartnerHandString;
    exec[290] = &pl0000::PartnerHandString;
    check[291] = &pl0000::CheckPartnerString;
    exec[291] = &pl0000::PartnerWeaponString;
    check[292] = &pl0000::CheckPartnerString;
    exec[292] = &pl0000::PartnerGunVolley;
    check[293] = &pl0000::CheckEm0010Ride;
    exec[293] = &pl0000::em0010Ride;
    check[299] = &pl0000::CheckEm0020Hold;
    exec[299] = &pl0000::em0020Hold;
    check[300] = &pl0000::CheckEm0020CompanionHold;
    exec[300] = &pl0000::em0020CompanionHold;
    // The em0100 group: no Check (they end only through their Exec).
    check[308] = &pl0000::CheckLinkedNone;
    exec[308] = &pl0000::em0100TripleStruggle;
    check[309] = &pl0000::CheckLinkedNone;
    exec[309] = &pl0000::em0100TripleStruggleB;
    check[310] = &pl0000::CheckLinkedNone;
    exec[310] = &pl0000::em0100Struggle;
    check[311] = &pl0000::CheckLinkedNone;
    exec[311] = &pl0000::em0100StruggleB;
    check[312] = &pl0000::CheckLinkedNone;
    exec[312] = &pl0000::em0100Finale;
    // Numbers missing from the direct rows, such as 294, 303 and 307, are left untouched by this
    // function itself; only a helper can fill them.
    FillEm0400Rows(check, exec);
    FillEm00d0Rows(check, exec);
    // The boss holds 326-362.
    FillBossHoldRows(check, exec);
    // The em0200 holds (their held pose ends with em0200's hold) and the
    // release.
    check[313] = &pl0000::CheckEm0200Hold;
    exec[313] = &pl0000::em0200HoldA;
    check[314] = &pl0000::CheckEm0200Hold;
    exec[314] = &pl0000::em0200HoldB;
    check[315] = &pl0000::CheckEm0200Hold;
    exec[315] = &pl0000::em0200HoldC;
    check[316] = &pl0000::CheckEm0200Hold;
    exec[316] = &pl0000::em0200HoldD;
    check[317] = &pl0000::CheckEm0200Hold;
    exec[317] = &pl0000::em0200HoldE;
    check[318] = &pl0000::CheckLinkedNone;
    // The release uses CheckLinkedNone, as 308 to 312 do, and not the CheckEm0200Hold of the five
    // holds before it.
    exec[318] = &pl0000::em0200Release;
    check[301] = &pl0000::CheckEm0040StickStruggle;
    exec[301] = &pl0000::em0040StickStruggle;
    check[302] = &pl0000::CheckEm0050Takedown;
    exec[302] = &pl0000::em0050Takedown;
    // CheckSpeedMash is shared with 305, so both mash actions end by the same rule.
    check[304] = &pl0000::CheckSpeedMash;
    exec[304] = &pl0000::em007eSpeedThrow;
    check[305] = &pl0000::CheckSpeedMash;
    exec[305] = &pl0000::em0070PropMash;
    check[306] = &pl0000::CheckEm0080Takedown;
    exec[306] = &pl0000::em0080Takedown;
    check[321] = &pl0000::CheckAccessoryRelease;
    exec[321] = &pl0000::AccessoryRelease;
    check[322] = &pl0000::CheckLinePull;
    exec[322] = &pl0000::LinePull;
    check[323] = &pl0000::CheckPartnerLeap;
    exec[323] = &pl0000::PartnerLeap;
    // The weapon steal and the set pieces.
    FillStealAndSetPieceRows(check, exec);
}
