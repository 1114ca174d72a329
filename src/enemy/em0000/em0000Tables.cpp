// The em0000 action machine: the check and body tables, filled at
// compile time (factory rows may create objects before any dynamic
// initialiser has run), and the dispatcher.
//
// The bodies live with their families: idle and locomotion (0, 4-8) in
// IdleLocomotion.cpp, the leaps, drops, climbs and the fall (9-11, 41) in
// Traversal.cpp, the attacks (12-24) in Attacks.cpp, the arm-weapon attacks
// (26-29) in ArmWeaponAttacks.cpp, the recoil, downed, get-up and guard
// stance (25, 30-33) in Recoil.cpp, the stun, holds and flinches (52-59) in
// StunFlinches.cpp, the ground hit reactions (69-75, 92, 93) in
// GroundReactions.cpp, the deaths and removal (94-100) in Deaths.cpp, the
// guards and gestures (33-36, 42-44) in GuardGestures.cpp, the poses and
// rally (37-40) in PosesRally.cpp, the lifted circling (45-51) in
// LiftedCircling.cpp, the entrances (107-111, 115-119) in Entrances.cpp,
// the movers and posts (112-114, 120-123) in MoversPosts.cpp and the
// giants (124-126) in Giants.cpp, the held bodies (76, 77, 88-91) in
// HeldActions.cpp, the paired finishers (78-87) in PairedFinishers.cpp,
// the actions tied to the player (101-106) in PlayerScenes.cpp; the other families each get a file of
// their own. A row whose handlers are
// not written yet has the empty check and ExecLater.

#include "enemy/em0000.h"

#include "hw/debug/HwDebug.h"
#include "obj/ObjActionTable.h"

#include <atomic>

constinit const em0000::Handler em0000::ActionCheckTable[kActionCount] = {
    &em0000::CheckIdle, // 0 eActIdle
    &em0000::CheckNone, // 1 eActReappear
    &em0000::CheckNone, // 2 eActVanish
    &em0000::CheckNone, // 3 eActScriptHold
    &em0000::CheckCombatWait, // 4 eActCombatWait
    &em0000::CheckApproach, // 5 eActApproach
    &em0000::CheckWalkAround, // 6 eActWalkAround
    &em0000::CheckBackOff, // 7 eActBackOff
    &em0000::CheckReposition, // 8 eActReposition
    &em0000::CheckClimbLedgeAction, // 9 eActClimbLedge
    &em0000::CheckJumpToPlayer, // 10 eActJumpToPlayer
    &em0000::CheckNone, // 11 eActSideLeap
    &em0000::CheckStrike, // 12 eActStrikeA
    &em0000::CheckStrike, // 13 eActStrikeB
    &em0000::CheckStrike, // 14 eActStrikeC
    &em0000::CheckStrike, // 15 eActStrikeD
    &em0000::CheckWeaponStrikeA, // 16 eActWeaponStrikeA
    &em0000::CheckStrike, // 17 eActWeaponStrikeB
    &em0000::CheckStrike, // 18 eActWeaponStrikeC
    &em0000::CheckNoStunStrike, // 19 eActStrikeE
    &em0000::CheckNoStunStrike, // 20 eActRangedAttackA
    &em0000::CheckJumpAttack, // 21 eActJumpAttack
    &em0000::CheckStrike, // 22 eActRangedAttackB
    &em0000::CheckStrike, // 23 eActChargeAttack
    &em0000::CheckRangedAttackC, // 24 eActRangedAttackC
    &em0000::CheckNone, // 25 eActAttackShaken
    &em0000::CheckStunOnly, // 26 eActThrowShot
    &em0000::CheckAimedShot, // 27 eActAimedShot
    &em0000::CheckStunOnly, // 28 eActBeamShot
    &em0000::CheckStunOnly, // 29 eActWeaponShot
    &em0000::CheckGetUp, // 30 eActGetUp
    &em0000::CheckRecover, // 31 eActRecover
    &em0000::CheckNone, // 32 eActGuardSlide
    &em0000::CheckAirGuard, // 33 eActAirGuard
    &em0000::CheckGuard, // 34 eActParryCounter
    &em0000::CheckNone, // 35 eActGuardStrike
    &em0000::CheckNone, // 36 eActFaceTarget
    &em0000::CheckAtExitWindow, // 37 eActTaunt
    &em0000::CheckAtExitWindow, // 38 eActRallyCall
    &em0000::CheckAtExitWindow, // 39 eActPowerUp
    &em0000::CheckAtExitWindow, // 40 eActAuraPowerUp
    &em0000::CheckFall, // 41 eActFall
    &em0000::CheckNone, // 42 eActLand
    &em0000::CheckNone, // 43 eActChargeWeapon
    &em0000::CheckNone, // 44 eActChargeWeaponFx
    &em0000::CheckCircle, // 45 eActReadyStance
    &em0000::CheckLunge, // 46 eActCloseStrike
    &em0000::CheckLiftedStun, // 47 eActChargedFire
    &em0000::CheckAimedShotLifted, // 48 eActSpreadShot
    &em0000::CheckDrawStrike, // 49 eActChargedShot
    &em0000::CheckLiftedStun, // 50 eActRaiseWeapon
    &em0000::CheckLiftedStun, // 51 eActRaiseWeaponQuick
    &em0000::CheckStun, // 52 eActStun
    &em0000::CheckStatusHold, // 53 eActStatusHold
    &em0000::CheckStatusHold, // 54 eActSpecialHold
    &em0000::CheckSpinAway, // 55 eActSpinAway
    &em0000::CheckNone, // 56 eActStatusRecover
    &em0000::CheckNone, // 57 eActFlinch
    &em0000::CheckNone, // 58 eActDirectionalHit
    &em0000::CheckNone, // 59 eActGuardRecoil
    &em0000::CheckLaunched, // 60 eActLaunched
    &em0000::CheckAirHitFall, // 61 eActAirHitFall
    &em0000::CheckNone, // 62 eActAirHit
    &em0000::CheckLaunchedBack, // 63 eActLaunchedBack
    &em0000::CheckNone, // 64 eActGroundImpact
    &em0000::CheckHurled, // 65 eActHurled
    &em0000::CheckAirborneLanding, // 66 eActAirborne
    &em0000::CheckAirborneLanding, // 67 eActLaunchedUpright
    &em0000::CheckDownHit, // 68 eActDownHit
    &em0000::CheckNone, // 69 eActFallDown
    &em0000::CheckNone, // 70 eActCollapse
    &em0000::CheckNone, // 71 eActReel
    &em0000::CheckNone, // 72 eActKnockBack
    &em0000::CheckAirKnockBack, // 73 eActAirKnockBack
    &em0000::CheckPopUp, // 74 eActPopUp
    &em0000::CheckNone, // 75 eActShaken
    &em0000::CheckCarried, // 76 eActCarried
    &em0000::CheckPulledIn, // 77 eActPulledIn
    &em0000::CheckNone, // 78 eActPairedStrike
    &em0000::CheckNone, // 79 eActPairedSlam
    &em0000::CheckNone, // 80 eActPairedDisarm
    &em0000::CheckPairedB, // 81 eActPairedB
    &em0000::CheckNone, // 82 eActPairedC
    &em0000::CheckNone, // 83 eActPairedD
    &em0000::CheckPairedLift, // 84 eActPairedLift
    &em0000::CheckPairedHold, // 85 eActPairedHold
    &em0000::CheckNone, // 86 eActPairedDown
    &em0000::CheckPairedThrow, // 87 eActPairedThrow
    &em0000::CheckNone, // 88 eActHeldFacing
    &em0000::CheckNone, // 89 eActGrabbed
    &em0000::CheckNone, // 90 eActHeldSwung
    &em0000::CheckNone, // 91 eActFlungDown
    &em0000::CheckNone, // 92 eActLockedReel
    &em0000::CheckNone, // 93 eActShortReel
    &em0000::CheckNone, // 94 eActSwept
    &em0000::CheckNone, // 95 eActSlicedStanding
    &em0000::CheckNone, // 96 eActSlicedLying
    &em0000::CheckNone, // 97 eActForcedDeath
    &em0000::CheckNone, // 98 eActDeathFinish
    &em0000::CheckNone, // 99 eActDeath
    &em0000::CheckNone, // 100 eActDespawn
    &em0000::CheckPlayerSync, // 101 eActScene101
    &em0000::CheckNone, // 102 eActEntrySpreadShot
    &em0000::CheckNone, // 103 eActSlump
    &em0000::CheckNone, // 104 eActSlumpDeath
    &em0000::CheckNone, // 105 eActScene105
    &em0000::CheckNone, // 106 eActScene106
    &em0000::CheckNone, // 107 eActEntryStand
    &em0000::CheckNone, // 108 eActEntryStandB
    &em0000::CheckNone, // 109 eActEntryWalk
    &em0000::CheckNone, // 110 eActScriptRise
    &em0000::CheckNone, // 111 eActScriptDescend
    &em0000::CheckNone, // 112 eActScriptPoseA
    &em0000::CheckNone, // 113 eActScriptPoseB
    &em0000::CheckNone, // 114 eActScriptPoseC
    &em0000::CheckNone, // 115 eActEntryDrop
    &em0000::CheckDropIn, // 116 eActEntryBurst
    &em0000::CheckJumpIn, // 117 eActEntryFallBlast
    &em0000::CheckJumpIn, // 118 eActEntryFallBlastFx
    &em0000::CheckFlyDown, // 119 eActEntryClimbUp
    &em0000::CheckPost, // 120 eActEntryShootA
    &em0000::CheckPost, // 121 eActEntryShootB
    &em0000::CheckPost, // 122 eActEntryShootC
    &em0000::CheckPost, // 123 eActEntryShootD
    &em0000::CheckGiant, // 124 eActCarrierThrow
    &em0000::CheckGiant, // 125 eActCarrierRideThrow
    &em0000::CheckGiantCarried, // 126 eActRideCarrier
};

constinit const em0000::Handler em0000::ActionExecTable[kActionCount] = {
    &em0000::ExecIdle, // 0 eActIdle
    &em0000::ExecReappear, // 1 eActReappear
    &em0000::ExecVanish, // 2 eActVanish
    &em0000::ExecScriptHold, // 3 eActScriptHold
    &em0000::ExecCombatWait, // 4 eActCombatWait
    &em0000::ExecApproach, // 5 eActApproach
    &em0000::ExecWalkAround, // 6 eActWalkAround
    &em0000::ExecBackOff, // 7 eActBackOff
    &em0000::ExecReposition, // 8 eActReposition
    &em0000::ExecClimbLedge, // 9 eActClimbLedge
    &em0000::ExecJumpToPlayer, // 10 eActJumpToPlayer
    &em0000::ExecSideLeap, // 11 eActSideLeap
    &em0000::ExecStrikeA, // 12 eActStrikeA
    &em0000::ExecStrikeB, // 13 eActStrikeB
    &em0000::ExecStrikeC, // 14 eActStrikeC
    &em0000::ExecStrikeD, // 15 eActStrikeD
    &em0000::ExecWeaponStrikeA, // 16 eActWeaponStrikeA
    &em0000::ExecWeaponStrikeB, // 17 eActWeaponStrikeB
    &em0000::ExecWeaponStrikeC, // 18 eActWeaponStrikeC
    &em0000::ExecStrikeE, // 19 eActStrikeE
    &em0000::ExecRangedAttackA, // 20 eActRangedAttackA
    &em0000::ExecJumpAttack, // 21 eActJumpAttack
    &em0000::ExecRangedAttackB, // 22 eActRangedAttackB
    &em0000::ExecChargeAttack, // 23 eActChargeAttack
    &em0000::ExecRangedAttackC, // 24 eActRangedAttackC
    &em0000::ExecAttackShaken, // 25 eActAttackShaken
    &em0000::ExecThrowShot, // 26 eActThrowShot
    &em0000::ExecAimedShot, // 27 eActAimedShot
    &em0000::ExecBeamShot, // 28 eActBeamShot
    &em0000::ExecWeaponShot, // 29 eActWeaponShot
    &em0000::ExecGetUp, // 30 eActGetUp
    &em0000::ExecRecover, // 31 eActRecover
    &em0000::ExecGuardSlide, // 32 eActGuardSlide
    &em0000::ActAirGuardStance, // 33 eActAirGuard
    &em0000::ActGuard, // 34 eActParryCounter
    &em0000::ActShieldBlock, // 35 eActGuardStrike
    &em0000::ActTurnGesture, // 36 eActFaceTarget
    &em0000::ActPose, // 37 eActTaunt
    &em0000::ActRally, // 38 eActRallyCall
    &em0000::ActTimedStateStart, // 39 eActPowerUp
    &em0000::ActAuraStart, // 40 eActAuraPowerUp
    &em0000::ActFall, // 41 eActFall
    &em0000::ActLand, // 42 eActLand
    &em0000::ActDraw, // 43 eActChargeWeapon
    &em0000::ActScriptedGesture, // 44 eActChargeWeaponFx
    &em0000::ActCircle, // 45 eActReadyStance
    &em0000::ActLunge, // 46 eActCloseStrike
    &em0000::ActStow, // 47 eActChargedFire
    &em0000::ActAimedShot, // 48 eActSpreadShot
    &em0000::ActDrawStrike, // 49 eActChargedShot
    &em0000::ActLiftOff, // 50 eActRaiseWeapon
    &em0000::ActDodge, // 51 eActRaiseWeaponQuick
    &em0000::ExecStun, // 52 eActStun
    &em0000::ExecStatusHold, // 53 eActStatusHold
    &em0000::ExecSpecialHold, // 54 eActSpecialHold
    &em0000::ExecSpinAway, // 55 eActSpinAway
    &em0000::ExecStatusRecover, // 56 eActStatusRecover
    &em0000::ExecFlinch, // 57 eActFlinch
    &em0000::ExecDirectionalHit, // 58 eActDirectionalHit
    &em0000::ExecGuardRecoil, // 59 eActGuardRecoil
    &em0000::ExecLaunched, // 60 eActLaunched
    &em0000::ExecAirHitFall, // 61 eActAirHitFall
    &em0000::ExecAirHit, // 62 eActAirHit
    &em0000::ExecLaunchedBack, // 63 eActLaunchedBack
    &em0000::ExecGroundImpact, // 64 eActGroundImpact
    &em0000::ExecHurled, // 65 eActHurled
    &em0000::ExecAirborne, // 66 eActAirborne
    &em0000::ExecLaunchedUpright, // 67 eActLaunchedUpright
    &em0000::ExecDownHit, // 68 eActDownHit
    &em0000::ExecFallDown, // 69 eActFallDown
    &em0000::ExecCollapse, // 70 eActCollapse
    &em0000::ExecReel, // 71 eActReel
    &em0000::ExecKnockBack, // 72 eActKnockBack
    &em0000::ExecAirKnockBack, // 73 eActAirKnockBack
    &em0000::ExecPopUp, // 74 eActPopUp
    &em0000::ExecShaken, // 75 eActShaken
    &em0000::ExecCarried, // 76 eActCarried
    &em0000::ExecPulledIn, // 77 eActPulledIn
    &em0000::ExecPairedStrike, // 78 eActPairedStrike
    &em0000::ExecPairedSlam, // 79 eActPairedSlam
    &em0000::ExecPairedDisarm, // 80 eActPairedDisarm
    &em0000::ExecPairedB, // 81 eActPairedB
    &em0000::ExecPairedC, // 82 eActPairedC
    &em0000::ExecPairedD, // 83 eActPairedD
    &em0000::ExecPairedLift, // 84 eActPairedLift
    &em0000::ExecPairedHold, // 85 eActPairedHold
    &em0000::ExecPairedDown, // 86 eActPairedDown
    &em0000::ExecPairedThrow, // 87 eActPairedThrow
    &em0000::ExecHeldFacing, // 88 eActHeldFacing
    &em0000::ExecGrabbed, // 89 eActGrabbed
    &em0000::ExecHeldSwung, // 90 eActHeldSwung
    &em0000::ExecFlungDown, // 91 eActFlungDown
    &em0000::ExecLockedReel, // 92 eActLockedReel
    &em0000::ExecShortReel, // 93 eActShortReel
    &em0000::ExecSwept, // 94 eActSwept
    &em0000::ExecSlicedStanding, // 95 eActSlicedStanding
    &em0000::ExecSlicedLying, // 96 eActSlicedLying
    &em0000::ExecForcedDeath, // 97 eActForcedDeath
    &em0000::ExecDeathFinish, // 98 eActDeathFinish
    &em0000::ExecDeath, // 99 eActDeath
    &em0000::ExecDespawn, // 100 eActDespawn
    &em0000::ActPlayerSync, // 101 eActScene101
    &em0000::ActTrackRider, // 102 eActEntrySpreadShot
    &em0000::ActTrackFlung, // 103 eActSlump
    &em0000::ActTrackSlide, // 104 eActSlumpDeath
    &em0000::ActPlayerBound, // 105 eActScene105
    &em0000::ActPlayerReleased, // 106 eActScene106
    &em0000::ActAppear, // 107 eActEntryStand
    &em0000::ActAppearQuick, // 108 eActEntryStandB
    &em0000::ActAppearFade, // 109 eActEntryWalk
    &em0000::ActRise, // 110 eActScriptRise
    &em0000::ActDescend, // 111 eActScriptDescend
    &em0000::ActPathFlight, // 112 eActScriptPoseA
    &em0000::ActGoToPoint, // 113 eActScriptPoseB
    &em0000::ActHoverStrafe, // 114 eActScriptPoseC
    &em0000::ActGrowIn, // 115 eActEntryDrop
    &em0000::ActDropIn, // 116 eActEntryBurst
    &em0000::ActJumpIn, // 117 eActEntryFallBlast
    &em0000::ActLeapIn, // 118 eActEntryFallBlastFx
    &em0000::ActFlyDown, // 119 eActEntryClimbUp
    &em0000::ActPost, // 120 eActEntryShootA
    &em0000::ActPostRanged, // 121 eActEntryShootB
    &em0000::ActPostGuarded, // 122 eActEntryShootC
    &em0000::ActPostFar, // 123 eActEntryShootD
    &em0000::ActGiantWalk, // 124 eActCarrierThrow
    &em0000::ActGiantRide, // 125 eActCarrierRideThrow
    &em0000::ActGiantCarried, // 126 eActRideCarrier
};

namespace {

// Actions without their body yet, each reported once.
std::atomic<bool> gLaterReported[em0000::kActionCount];

} // namespace

void em0000::ExecLater()
{
    const int n = action;
    if (static_cast<unsigned>(n) < static_cast<unsigned>(kActionCount) &&
        !gLaterReported[n].exchange(true, std::memory_order_relaxed))
        HwDebugPrint("[em0000] action %d (%s) has no body yet: back to the combat wait\n", n,
                     em0000Actions::NameOf(n));
    SetAction(kModeNormal, eActCombatWait, 0, 0);
}

void em0000::LogFirstEntry()
{
    ObjLogFirstEntry("em0000", actionsLogged, ordinal, action);
}

void em0000::RunAction()
{
    RunActionWith(ActionCheckTable, ActionExecTable);
}

// em0000::RunActionWith. In: the action state, the tables. Out: the check
// of the current action has run, then the body of the action it left (a
// new action's body in the frame it was chosen; its first entry logged),
// then the frame events of the motion's sequence. Numbers outside 0-126 (compared unsigned, so
// negative ones too) are action 0.
void em0000::RunActionWith(const Handler* check, const Handler* exec)
{
    ObjActionTable<em0000, kActionCount>::Run(*this, check, exec, [](em0000& e) { e.LogFirstEntry(); });
}
