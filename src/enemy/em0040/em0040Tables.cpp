// The em0040's two action tables, one entry an action: the Check routine,
// then the Exec routine of the action the Check left.

#include "enemy/em0040.h"

using E = em0040;

// clang-format off
constinit const em0040::Handler em0040::ActionCheckTable[kActionCount] = {
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckIdle, // 0-3
    &E::CheckApproach, &E::CheckStep, &E::CheckJump, &E::CheckFall, // 4-7
    &E::CheckStep, &E::CheckNone, &E::CheckFlourish, &E::CheckFlourish, // 8-11
    &E::CheckAttackRecoil, &E::CheckAttackRecoil, &E::CheckComboAttack, &E::CheckDiveAttack, // 12-15
    &E::CheckRepelled, &E::CheckRepelled, &E::CheckStunned, &E::CheckStunned, // 16-19
    &E::CheckStunned, &E::CheckAttackRecoil, &E::CheckAttackRecoil, &E::CheckGuard, // 20-23
    &E::CheckNone, &E::CheckNone, &E::CheckDown, &E::CheckGetUp, // 24-27
    &E::CheckLinkedStruggle, &E::CheckLinkedStrike, &E::CheckNone, &E::CheckNone, // 28-31
    &E::CheckNone, &E::CheckNone, &E::CheckLaunched, &E::CheckAirHit, // 32-35
    &E::CheckBlownAway, &E::CheckHurled, &E::CheckWallFall, &E::CheckKnockedDown, // 36-39
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, // 40-43
    &E::CheckHeavyHitAir, &E::CheckNone, &E::CheckNone, &E::CheckNone, // 44-47
    &E::CheckStatusHold, &E::CheckStatusHold, &E::CheckHurledBack, &E::CheckLinkedFinisher, // 48-51
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, // 52-55
};

// Indexed by the same action numbers as the check table, so an action's two entries must stay at
// the same position, and a new action needs a row in both. The check may change the action first:
// in action 18 CheckStunned can set kActStunned, and then entry 30, ActStunned, runs instead of
// ActThrowWeaponA. Some code names actions by bare number, such as CheckGuard with 12, 14 and 16
// or CounterRoll with 6, so moving rows would silently send those to other routines. With fewer
// entries than kActionCount the rest would be null pointers; more would not compile.
constinit const em0040::Handler em0040::ActionExecTable[kActionCount] = {
    &E::ActReappear, &E::ActVanish, &E::ActWarpTravel, &E::ActIdle, // 0-3
    &E::ActApproach, &E::ActStep, &E::ActJump, &E::ActFall, // 4-7
    &E::ActLand, &E::ActLeap, &E::ActFlourish, &E::ActPowerUp, // 8-11
    &E::ActTwinAttack, &E::ActWeaponBAttack, &E::ActComboAttack, &E::ActDiveAttack, // 12-15
    &E::ActRisingAttack, &E::ActAmbushStrike, &E::ActThrowWeaponA, &E::ActThrowWeaponB, // 16-19
    &E::ActShotRing, &E::ActSustainedAttack, &E::ActHomingCharge, &E::ActGuard, // 20-23
    &E::ActDeflect, &E::ActRepelled, &E::ActDown, &E::ActGetUp, // 24-27
    &E::ActLinkedStruggle, &E::ActLinkedStrike, &E::ActStunned, &E::ActFlinch, // 28-31
    &E::ActFlinchDirectional, &E::ActStagger, &E::ActLaunched, &E::ActAirJuggle, // 32-35
    &E::ActBlownAway, &E::ActHurled, &E::ActWallFall, &E::ActKnockedDown, // 36-39
    &E::ActHeavyHit, &E::ActHeavyHitB, &E::ActHeavyTurn, &E::ActHeavySpin, // 40-43
    &E::ActHeavyHitAir, &E::ActPinned, &E::ActCaught, &E::ActSwung, // 44-47
    &E::ActStatusHold, &E::ActSuspended, &E::ActHurledBack, &E::ActLinkedFinisher, // 48-51
    &E::ActSpawnCollapse, &E::ActDriftCollapse, &E::ActDeath, &E::ActVanishDeath, // 52-55
};
// clang-format on
