// The em0050's two action tables, one entry an action: the Check routine,
// then the Exec routine of the action the Check left.

#include "enemy/em0050.h"

using E = em0050;

// clang-format off
constinit const em0050::Handler em0050::ActionCheckTable[kActionCount] = {
    &E::CheckNone,  &E::CheckNone,     &E::CheckIdle,   &E::CheckApproach, &E::CheckCircle,    // 0-4
    &E::CheckSideDash, &E::CheckNone,  &E::CheckNone,   &E::CheckJump,     &E::CheckFall,      // 5-9
    &E::CheckNone,  &E::CheckQuickDash, &E::CheckDashAdvance, &E::CheckNone, &E::CheckNone,   // 10-14
    &E::CheckNone,  &E::CheckCharge,   &E::CheckNone,   &E::CheckStrike,   &E::CheckLunge,     // 15-19
    &E::CheckWarpStrike, &E::CheckSweep, &E::CheckJumpStrike, &E::CheckNone, &E::CheckNone, // 20-24
    &E::CheckNone,  &E::CheckNone,     &E::CheckTaunt,  &E::CheckPowerUp,  &E::CheckEvade,     // 25-29
    &E::CheckNone,  &E::CheckPlayerHold, &E::CheckPlayerHold2, &E::CheckNone, &E::CheckNone,  // 30-34
    &E::CheckNone,  &E::CheckNone,     &E::CheckNone,   &E::CheckLaunched, &E::CheckAirHit,    // 35-39
    &E::CheckBlownAway, &E::CheckSlammed, &E::CheckHazardFall, &E::CheckNone, &E::CheckStatusHold, // 40-44
    &E::CheckSpecialHold, &E::CheckSpunAway, &E::CheckPlayerFinisher, &E::CheckNone, &E::CheckNone,   // 45-49
    &E::CheckNone,                                                                              // 50
};

// The action number is the index, so each routine must stand at the same place in both tables, and
// the 51 entries must follow the numbering of the kAct values. A missing entry at the end would
// still compile and leave a null handler. A Check that calls SetAction changes which entry is used
// here: CheckStrike at 18 can hand the frame to ActCountered at 23. A Check that only moves step,
// as CheckCharge does at 16, keeps its own Exec, which then continues from the new step. Actions
// with CheckNone are left to their Exec to end.
constinit const em0050::Handler em0050::ActionExecTable[kActionCount] = {
    &E::ActAppear,  &E::ActAppearLate, &E::ActIdle,     &E::ActApproach,   &E::ActCircle,      // 0-4
    &E::ActSideDash, &E::ActTurn,      &E::ActTurnAround, &E::ActJump,     &E::ActFall,        // 5-9
    &E::ActLand,    &E::ActQuickDash,  &E::ActDashAdvance, &E::ActDashStart, &E::ActPull,      // 10-14
    &E::ActTurnSlash, &E::ActCharge,   &E::ActWarpOut,  &E::ActStrike,     &E::ActLunge,       // 15-19
    &E::ActWarpStrike, &E::ActSweep,   &E::ActJumpStrike, &E::ActCountered, &E::ActBeam,       // 20-24
    &E::ActShot,    &E::ActSpin,       &E::ActTaunt,    &E::ActPowerUp,    &E::ActEvade,       // 25-29
    &E::ActAirRecover, &E::ActPlayerHold, &E::ActPlayerHold2, &E::ActStunned,    &E::ActFlinchLight, // 30-34
    &E::ActFlinch,  &E::ActFlinchHeavy, &E::ActFlinchGuard, &E::ActLaunched, &E::ActAirHit,   // 35-39
    &E::ActBlownAway, &E::ActSlammed,  &E::ActHazardFall, &E::ActCaught, &E::ActStatusHold,   // 40-44
    &E::ActSpecialHold, &E::ActSpunAway, &E::ActPlayerFinisher, &E::ActSink, &E::ActDeath,       // 45-49
    &E::ActVanish,                                                                              // 50
};
// clang-format on
