/*
 * Fixes the numbering that em0000 code uses for its actions, and declares the table that describes
 * them. An eAct value is also the index of its row, and each row repeats its action so that the
 * two can be checked against each other during compilation. The lookups take a plain int, and a
 * number out of range gives null or "?" instead of a read outside the table.
 */
#pragma once
// The em0000 actions: one number per state of the enemy (0-126), its name,
// whether its check entry does anything and the motions its body plays
// ("em000e.dat\em0000_NNN.mot", NNN the number in hex).

#include <cstdint>
#include <span>

// The values are implicit, so position is the number. Inserting an enumerator renumbers all that
// follow it, and the row table needs its new row at the same place.
enum eAct : std::int32_t {
    eActIdle,
    eActReappear,
    eActVanish,
    eActScriptHold,
    eActCombatWait,
    eActApproach,
    eActWalkAround,
    eActBackOff,
    eActReposition,
    eActClimbLedge,
    eActJumpToPlayer,
    eActSideLeap,
    eActStrikeA,
    eActStrikeB,
    eActStrikeC,
    eActStrikeD,
    eActWeaponStrikeA,
    eActWeaponStrikeB,
    eActWeaponStrikeC,
    eActStrikeE,
    eActRangedAttackA,
    eActJumpAttack,
    eActRangedAttackB,
    eActChargeAttack,
    eActRangedAttackC,
    eActAttackShaken,
    eActThrowShot,
    eActAimedShot,
    eActBeamShot,
    eActWeaponShot,
    eActGetUp,
    eActRecover,
    eActGuardSlide,
    eActAirGuard,
    eActParryCounter,
    eActGuardStrike,
    eActFaceTarget,
    eActTaunt,
    eActRallyCall,
    eActPowerUp,
    eActAuraPowerUp,
    eActFall,
    eActLand,
    eActChargeWeapon,
    eActChargeWeaponFx,
    eActReadyStance,
    eActCloseStrike,
    eActChargedFire,
    eActSpreadShot,
    eActChargedShot,
    eActRaiseWeapon,
    eActRaiseWeaponQuick,
    eActStun,
    eActStatusHold,
    eActSpecialHold,
    eActSpinAway,
    eActStatusRecover,
    eActFlinch,
    eActDirectionalHit,
    eActGuardRecoil,
    eActLaunched,
    eActAirHitFall,
    eActAirHit,
    eActLaunchedBack,
    eActGroundImpact,
    eActHurled,
    eActAirborne,
    eActLaunchedUpright,
    eActDownHit,
    eActFallDown,
    eActCollapse,
    eActReel,
    eActKnockBack,
    eActAirKnockBack,
    eActPopUp,
    eActShaken,
    eActCarried,
    eActPulledIn,
    eActPairedStrike,
    eActPairedSlam,
    eActPairedDisarm,
    eActPairedB,
    eActPairedC,
    eActPairedD,
    eActPairedLift,
    eActPairedHold,
    eActPairedDown,
    eActPairedThrow,
    eActHeldFacing,
    eActGrabbed,
    eActHeldSwung,
    eActFlungDown,
    eActLockedReel,
    eActShortReel,
    eActSwept,
    eActSlicedStanding,
    eActSlicedLying,
    eActForcedDeath,
    eActDeathFinish,
    eActDeath,
    eActDespawn,
    eActScene101,
    eActEntrySpreadShot,
    eActSlump,
    eActSlumpDeath,
    eActScene105,
    eActScene106,
    eActEntryStand,
    eActEntryStandB,
    eActEntryWalk,
    eActScriptRise,
    eActScriptDescend,
    eActScriptPoseA,
    eActScriptPoseB,
    eActScriptPoseC,
    eActEntryDrop,
    eActEntryBurst,
    eActEntryFallBlast,
    eActEntryFallBlastFx,
    eActEntryClimbUp,
    eActEntryShootA,
    eActEntryShootB,
    eActEntryShootC,
    eActEntryShootD,
    eActCarrierThrow,
    eActCarrierRideThrow,
    eActRideCarrier,
    // Stays last so that it equals the number of actions, 127. It has no row of its own.
    eActCount
};

namespace em0000Actions {

// Set by the longest row, eActDirectionalHit, which fills all 13 entries; a longer list does not
// compile until this is raised.
constexpr int kMaxMotions = 13;

struct cActionRow {
    eAct action;
    const char* name;
    bool hasCheck; // false: the check entry does nothing
    // The number of leading entries in motions that count. The rest are zero, and 0x000 is itself
    // a listed motion (eActCombatWait has it), so a zero cannot be read as the end of the list.
    std::uint8_t motionCount;
    std::uint16_t motions[kMaxMotions];
};

// The 127 rows in action order.
std::span<const cActionRow> Rows();
// The row of an action, or null outside 0-126.
const cActionRow* Row(int action);
// The name of an action ("eActIdle"), "?" outside 0-126.
const char* NameOf(int action);

} // namespace em0000Actions
