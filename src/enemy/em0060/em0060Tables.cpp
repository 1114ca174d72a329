// The em0060's two action tables, one entry an action: the Check routine,
// then the Exec routine of the action the Check left.

#include "enemy/em0060.h"

using E = em0060;

// The action number is the index, so entries stay in step with the row comments and with
// ActionExecTable. Inserting or dropping one in the middle shifts every later action to another
// routine without a compile error, and a list shorter than kActionCount leaves null pointers at
// its end. The pairing goes by number, not by name: 23 and 26 share CheckComboStrike, while 24,
// whose Exec is ActComboStrikeB, uses CheckAttack.
constinit const em0060::Handler em0060::ActionCheckTable[kActionCount] = {
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, // 0-3
    &E::CheckNone, &E::CheckNone, &E::CheckIdle, &E::CheckStrafe, // 4-7
    &E::CheckNone, &E::CheckDash, &E::CheckGroundWait, &E::CheckGroundRest, // 8-11
    &E::CheckNone, &E::CheckNone, &E::CheckRiseFromDown, &E::CheckRecover, // 12-15
    &E::CheckNone, &E::CheckDropIn, &E::CheckNone, &E::CheckNone, // 16-19
    &E::CheckAttack, &E::CheckAttack, &E::CheckAttack, &E::CheckComboStrike, // 20-23
    &E::CheckAttack, &E::CheckAttack, &E::CheckComboStrike, &E::CheckNone, // 24-27
    &E::CheckNone, &E::CheckStunned, &E::CheckNone, &E::CheckNone, // 28-31
    &E::CheckNone, &E::CheckLaunched, &E::CheckNone, &E::CheckNone, // 32-35
    &E::CheckThrown, &E::CheckTumble, &E::CheckPulled, &E::CheckWallLanding, // 36-39
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, // 40-43
    &E::CheckJuggled, &E::CheckWallLanding, &E::CheckNone, &E::CheckHeldRelease, // 44-47
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, // 48-51
    &E::CheckNone, &E::CheckStatusHold, &E::CheckStatusHold, &E::CheckKnockedBack, // 52-55
    &E::CheckLinkedFinish, &E::CheckNone, &E::CheckNone, &E::CheckNone, // 56-59
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, // 60-63
    &E::CheckNone, // 64
};

// Indexed by the action as it stands after the Check: if CheckIdle, entry 6, changes the action to
// 9, ActDash runs and not ActIdle. No slot is a do-nothing routine here, unlike the CheckNone
// entries above. Some routines serve several numbers, ActHoverPause 4 and 5 and ActFlinch 30 to
// 32, so an edit to one of them reaches all of its actions.
constinit const em0060::Handler em0060::ActionExecTable[kActionCount] = {
    &E::ActAppear, &E::ActGlideToPoint, &E::ActVanish, &E::ActHide, // 0-3
    &E::ActHoverPause, &E::ActHoverPause, &E::ActIdle, &E::ActStrafe, // 4-7
    &E::ActLunge, &E::ActDash, &E::ActGroundWait, &E::ActGroundRest, // 8-11
    &E::ActTurnAround, &E::ActDownWait, &E::ActRiseFromDown, &E::ActRecover, // 12-15
    &E::ActPowerUp, &E::ActDropIn, &E::ActSettle, &E::ActRepelled, // 16-19
    &E::ActCloseStrike, &E::ActStrikeA, &E::ActStrikeB, &E::ActComboStrikeA, // 20-23
    &E::ActComboStrikeB, &E::ActHomingVolley, &E::ActAimedBurst, &E::ActChargeBarrage, // 24-27
    &E::ActEscapeRise, &E::ActStunned, &E::ActFlinch, &E::ActFlinch, // 28-31
    &E::ActFlinch, &E::ActLaunched, &E::ActHeavyHit, &E::ActGetUp, // 32-35
    &E::ActThrown, &E::ActTumble, &E::ActPulled, &E::ActWallStick, // 36-39
    &E::ActDownHit, &E::ActDownHitB, &E::ActFlinchTurn, &E::ActFlinchHeavy, // 40-43
    &E::ActJuggled, &E::ActLandingImpact, &E::ActStagger, &E::ActHeldHanging, // 44-47
    &E::ActCaught, &E::ActSwung, &E::ActDangled, &E::ActHeldFlinch, // 48-51
    &E::ActHeldFlinchShort, &E::ActStatusHold, &E::ActStatusHoldAir, &E::ActKnockedBack, // 52-55
    &E::ActLinkedFinish, &E::ActSplitDeath, &E::ActFallingDeath, &E::ActForcedDeath, // 56-59
    &E::ActShatterDeath, &E::ActDeath, &E::ActDisappear, &E::ActTurret, // 60-63
    &E::ActCarried, // 64
};
