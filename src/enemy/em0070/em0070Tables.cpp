// The em0070's two action tables, one entry an action: the Check routine,
// then the Exec routine of the action the Check left. 0-4 are the
// entrances and the warp, 5-12 the moves and displays, 13-20 and 23-30 the
// attacks, 21 and 22 the grab and hold, 31 the commanded display, 32 and 33
// the fusion, 34 and 35 the player's paired moves, 36-43 the stun and
// reactions, 44-50 the ends, 51 the device, 52-60 the kneeling stance,
// 61-67 the escort, 68-70 the retreat, guard and pose.

#include "enemy/em0070.h"

using E = em0070;

constinit const em0070::Handler em0070::ActionCheckTable[kActionCount] = {
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckIdle, &E::CheckWalk, &E::CheckNone, &E::CheckFall, &E::CheckLand,
    &E::CheckJump, &E::CheckDisplay, &E::CheckDisplay, &E::CheckAttack, &E::CheckAttack,
    &E::CheckAttack, &E::CheckAttack, &E::CheckAttack, &E::CheckAttack, &E::CheckAttack,
    &E::CheckAttack, &E::CheckNone, &E::CheckHold, &E::CheckCancel, &E::CheckCancel,
    &E::CheckCancel, &E::CheckCancel, &E::CheckCancel, &E::CheckCancel, &E::CheckCancel,
    &E::CheckNone, &E::CheckNone, &E::CheckFusionLeader, &E::CheckFusionPartner, &E::CheckPairedThrow,
    &E::CheckPairedMash, &E::CheckHandOver, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckKnockAway, &E::CheckSlide, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckStanceWait, &E::CheckStanceAttack,
    &E::CheckStanceAttack, &E::CheckStanceAttack, &E::CheckStanceAttack, &E::CheckStanceAttack, &E::CheckNone,
    &E::CheckNone, &E::CheckNone, &E::CheckEscortWalk, &E::CheckEscortHold, &E::CheckNone,
    &E::CheckNone, &E::CheckFiringPose, &E::CheckNone, &E::CheckNone, &E::CheckGuard,
    &E::CheckNone,
};

constinit const em0070::Handler em0070::ActionExecTable[kActionCount] = {
    &E::ActEntranceA, &E::ActEntranceB, &E::ActEntranceC, &E::ActWarpOut, &E::ActWarpIn,
    &E::ActIdle, &E::ActWalk, &E::ActTurn, &E::ActFall, &E::ActLand,
    &E::ActJump, &E::ActThreat, &E::ActRoar, &E::ActLunge, &E::ActLunge,
    &E::ActSlash, &E::ActSlash, &E::ActStrike, &E::ActStrike, &E::ActStrike,
    &E::ActStrike, &E::ActGrab, &E::ActHold, &E::ActSkyStrikes, &E::ActSweep,
    &E::ActCombo, &E::ActCombo, &E::ActCombo, &E::ActCombo, &E::ActFollowThrough,
    &E::ActRecoil, &E::ActCommanded, &E::ActFusionLeader, &E::ActFusionPartner, &E::ActPairedThrow,
    &E::ActPropMash, &E::ActHandOver, &E::ActStun, &E::ActFlinch, &E::ActHeavyIntoStun,
    &E::ActKnockAway, &E::ActSlide, &E::ActCaught, &E::ActHeavyWhileStunned, &E::ActFallingPiece,
    &E::ActFlyingBody, &E::ActBurningPiece, &E::ActSplitPiece, &E::ActScriptedDeath, &E::ActDeath,
    &E::ActRemoval, &E::ActOperateDevice, &E::ActTakeStance, &E::ActStanceWait, &E::ActNearSwing,
    &E::ActAimedAttack, &E::ActAimedAttack, &E::ActTimedAttack, &E::ActPropThrow, &E::ActExhausted,
    &E::ActBeatenDown, &E::ActStandBy, &E::ActEscortWalk, &E::ActEscortHold, &E::ActArrive,
    &E::ActRepelHit, &E::ActFiringPose, &E::ActScriptedFinish, &E::ActRetreat, &E::ActGuard,
    &E::ActPose,
};
