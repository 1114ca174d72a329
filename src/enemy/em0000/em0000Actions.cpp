/*
 * Holds the constant table of the em0000 actions and answers lookups in it. The action number is
 * the index, so finding a row takes one bounds check and no search. RowsInOrder proves during
 * compilation that row i describes action i, which is what lets Row index directly. NameOf goes
 * through Row and shares its bounds check, while Rows hands out the whole table for walking.
 * Nothing here changes at run time, so the functions need no set-up and can be called in any
 * order.
 */
#include "enemy/em0000/em0000Actions.h"

namespace em0000Actions {
namespace {

// Both action lists' motions for each action; the checks that do nothing
// are those of actions 1-3, 11, 25, 32, 35, 36, 42-44, 56-59, 62, 64,
// 69-72, 75, 78-80, 82, 83, 86, 88-100 and 102-115.
constexpr cActionRow kRows[eActCount] = {
    {eActIdle, "eActIdle", true, 2, {0x001, 0x002}},
    {eActReappear, "eActReappear", false, 1, {0x004}},
    {eActVanish, "eActVanish", false, 1, {0x003}},
    {eActScriptHold, "eActScriptHold", false, 2, {0x003, 0x004}},
    {eActCombatWait, "eActCombatWait", true, 2, {0x000, 0x008}},
    {eActApproach, "eActApproach", true, 5, {0x010, 0x011, 0x016, 0x017, 0x01f}},
    {eActWalkAround, "eActWalkAround", true, 6, {0x005, 0x006, 0x018, 0x019, 0x01a, 0x01b}},
    {eActBackOff, "eActBackOff", true, 3, {0x015, 0x01c, 0x01d}},
    {eActReposition, "eActReposition", true, 2, {0x160, 0x161}},
    {eActClimbLedge, "eActClimbLedge", true, 3, {0x012, 0x013, 0x014}},
    {eActJumpToPlayer, "eActJumpToPlayer", true, 2, {0x013, 0x014}},
    {eActSideLeap, "eActSideLeap", false, 4, {0x162, 0x163, 0x164, 0x165}},
    {eActStrikeA, "eActStrikeA", true, 1, {0x051}},
    {eActStrikeB, "eActStrikeB", true, 1, {0x060}},
    {eActStrikeC, "eActStrikeC", true, 1, {0x064}},
    {eActStrikeD, "eActStrikeD", true, 1, {0x050}},
    {eActWeaponStrikeA, "eActWeaponStrikeA", true, 1, {0x055}},
    {eActWeaponStrikeB, "eActWeaponStrikeB", true, 1, {0x05e}},
    {eActWeaponStrikeC, "eActWeaponStrikeC", true, 1, {0x056}},
    {eActStrikeE, "eActStrikeE", true, 1, {0x053}},
    {eActRangedAttackA, "eActRangedAttackA", true, 1, {0x065}},
    {eActJumpAttack, "eActJumpAttack", true, 2, {0x067, 0x068}},
    {eActRangedAttackB, "eActRangedAttackB", true, 1, {0x054}},
    {eActChargeAttack, "eActChargeAttack", true, 3, {0x057, 0x058, 0x059}},
    {eActRangedAttackC, "eActRangedAttackC", true, 1, {0x069}},
    {eActAttackShaken, "eActAttackShaken", false, 1, {0x076}},
    {eActThrowShot, "eActThrowShot", true, 1, {0x052}},
    {eActAimedShot, "eActAimedShot", true, 3, {0x06a, 0x06b, 0x06c}},
    {eActBeamShot, "eActBeamShot", true, 1, {0x066}},
    {eActWeaponShot, "eActWeaponShot", true, 3, {0x061, 0x062, 0x063}},
    {eActGetUp, "eActGetUp", true, 4, {0x043, 0x046, 0x07d, 0x07e}},
    {eActRecover, "eActRecover", true, 5, {0x00a, 0x00b, 0x00c, 0x00d, 0x07f}},
    {eActGuardSlide, "eActGuardSlide", false, 3, {0x073, 0x074, 0x075}},
    {eActAirGuard, "eActAirGuard", true, 3, {0x080, 0x081, 0x082}},
    {eActParryCounter, "eActParryCounter", true, 1, {0x084}},
    {eActGuardStrike, "eActGuardStrike", false, 3, {0x070, 0x071, 0x072}},
    {eActFaceTarget, "eActFaceTarget", false, 1, {0x139}},
    {eActTaunt, "eActTaunt", true, 4, {0x009, 0x303, 0x305, 0x306}},
    {eActRallyCall, "eActRallyCall", true, 1, {0x304}},
    {eActPowerUp, "eActPowerUp", true, 1, {0x302}},
    {eActAuraPowerUp, "eActAuraPowerUp", true, 1, {0x302}},
    {eActFall, "eActFall", true, 1, {0x01e}},
    {eActLand, "eActLand", false, 1, {0x07b}},
    {eActChargeWeapon, "eActChargeWeapon", false, 1, {0x077}},
    {eActChargeWeaponFx, "eActChargeWeaponFx", false, 1, {0x077}},
    {eActReadyStance, "eActReadyStance", true, 1, {0x007}},
    {eActCloseStrike, "eActCloseStrike", true, 2, {0x05f, 0x06d}},
    {eActChargedFire, "eActChargedFire", true, 1, {0x078}},
    {eActSpreadShot, "eActSpreadShot", true, 3, {0x05a, 0x05b, 0x05c}},
    {eActChargedShot, "eActChargedShot", true, 1, {0x05d}},
    {eActRaiseWeapon, "eActRaiseWeapon", true, 1, {0x079}},
    {eActRaiseWeaponQuick, "eActRaiseWeaponQuick", true, 1, {0x07a}},
    {eActStun, "eActStun", true, 2, {0x04c, 0x04d}},
    {eActStatusHold, "eActStatusHold", true, 1, {0x089}},
    {eActSpecialHold, "eActSpecialHold", true, 1, {0x089}},
    {eActSpinAway, "eActSpinAway", true, 2, {0x204, 0x205}},
    {eActStatusRecover, "eActStatusRecover", false, 1, {0x140}},
    {eActFlinch, "eActFlinch", false, 2, {0x030, 0x031}},
    {eActDirectionalHit, "eActDirectionalHit", false, 13,
     {0x032, 0x033, 0x034, 0x035, 0x036, 0x037, 0x038, 0x039, 0x136, 0x137, 0x138, 0x158, 0x202}},
    {eActGuardRecoil, "eActGuardRecoil", false, 2, {0x073, 0x075}},
    {eActLaunched, "eActLaunched", true, 4, {0x03f, 0x040, 0x041, 0x042}},
    {eActAirHitFall, "eActAirHitFall", true, 8, {0x03d, 0x03f, 0x042, 0x13f, 0x149, 0x200, 0x201, 0x203}},
    {eActAirHit, "eActAirHit", false, 4, {0x200, 0x201, 0x203, 0x852}},
    {eActLaunchedBack, "eActLaunchedBack", true, 5, {0x03c, 0x03d, 0x045, 0x145, 0x146}},
    {eActGroundImpact, "eActGroundImpact", false, 2, {0x03d, 0x146}},
    {eActHurled, "eActHurled", true, 5, {0x048, 0x049, 0x11e, 0x204, 0x205}},
    {eActAirborne, "eActAirborne", true, 2, {0x132, 0x133}},
    {eActLaunchedUpright, "eActLaunchedUpright", true, 2, {0x013, 0x014}},
    {eActDownHit, "eActDownHit", true, 4, {0x044, 0x047, 0x15b, 0x15c}},
    {eActFallDown, "eActFallDown", false, 6, {0x141, 0x144, 0x147, 0x148, 0x15d, 0x15e}},
    {eActCollapse, "eActCollapse", false, 2, {0x142, 0x143}},
    {eActReel, "eActReel", false, 2, {0x03a, 0x03b}},
    {eActKnockBack, "eActKnockBack", false, 2, {0x159, 0x15a}},
    {eActAirKnockBack, "eActAirKnockBack", true, 2, {0x134, 0x135}},
    {eActPopUp, "eActPopUp", true, 1, {0x131}},
    {eActShaken, "eActShaken", false, 1, {0x076}},
    {eActCarried, "eActCarried", true, 1, {0x041}},
    {eActPulledIn, "eActPulledIn", true, 3, {0x032, 0x200, 0x201}},
    {eActPairedStrike, "eActPairedStrike", false, 5, {0x102, 0x103, 0x104, 0x105, 0x106}},
    {eActPairedSlam, "eActPairedSlam", false, 4, {0x043, 0x044, 0x100, 0x101}},
    {eActPairedDisarm, "eActPairedDisarm", false, 7, {0x090, 0x091, 0x092, 0x093, 0x094, 0x095, 0x120}},
    {eActPairedB, "eActPairedB", true, 7, {0x121, 0x122, 0x124, 0x12c, 0x400, 0x403, 0x404}},
    {eActPairedC, "eActPairedC", false, 2, {0x127, 0x12a}},
    {eActPairedD, "eActPairedD", false, 2, {0x126, 0x12b}},
    {eActPairedLift, "eActPairedLift", true, 3, {0x107, 0x108, 0x109}},
    {eActPairedHold, "eActPairedHold", true, 4, {0x10a, 0x10b, 0x10c, 0x10d}},
    {eActPairedDown, "eActPairedDown", false, 2, {0x044, 0x047}},
    {eActPairedThrow, "eActPairedThrow", true, 3, {0x11a, 0x11c, 0x11d}},
    {eActHeldFacing, "eActHeldFacing", false, 2, {0x151, 0x152}},
    {eActGrabbed, "eActGrabbed", false, 1, {0x037}},
    {eActHeldSwung, "eActHeldSwung", false, 1, {0x212}},
    {eActFlungDown, "eActFlungDown", false, 1, {0x10e}},
    {eActLockedReel, "eActLockedReel", false, 2, {0x030, 0x031}},
    {eActShortReel, "eActShortReel", false, 1, {0x032}},
    {eActSwept, "eActSwept", false, 1, {0x220}},
    {eActSlicedStanding, "eActSlicedStanding", false, 4, {0x153, 0x154, 0x210, 0x211}},
    {eActSlicedLying, "eActSlicedLying", false, 2, {0x044, 0x047}},
    {eActForcedDeath, "eActForcedDeath", false, 1, {0x030}},
    {eActDeathFinish, "eActDeathFinish", false, 2, {0x150, 0x155}},
    {eActDeath, "eActDeath", false, 0, {}},
    {eActDespawn, "eActDespawn", false, 0, {}},
    {eActScene101, "eActScene101", true, 10, {0x110, 0x111, 0x112, 0x113, 0x114, 0x115, 0x116, 0x117, 0x118, 0x119}},
    {eActEntrySpreadShot, "eActEntrySpreadShot", false, 4, {0x007, 0x05a, 0x05b, 0x05c}},
    {eActSlump, "eActSlump", false, 1, {0x03f}},
    {eActSlumpDeath, "eActSlumpDeath", false, 1, {0x046}},
    {eActScene105, "eActScene105", false, 1, {0x117}},
    {eActScene106, "eActScene106", false, 1, {0x116}},
    {eActEntryStand, "eActEntryStand", false, 2, {0x001, 0x002}},
    {eActEntryStandB, "eActEntryStandB", false, 2, {0x001, 0x002}},
    {eActEntryWalk, "eActEntryWalk", false, 2, {0x002, 0x010}},
    {eActScriptRise, "eActScriptRise", false, 2, {0x007, 0x079}},
    {eActScriptDescend, "eActScriptDescend", false, 1, {0x007}},
    {eActScriptPoseA, "eActScriptPoseA", false, 1, {0x850}},
    {eActScriptPoseB, "eActScriptPoseB", false, 1, {0x850}},
    {eActScriptPoseC, "eActScriptPoseC", false, 1, {0x855}},
    {eActEntryDrop, "eActEntryDrop", false, 1, {0x007}},
    {eActEntryBurst, "eActEntryBurst", true, 2, {0x300, 0x301}},
    {eActEntryFallBlast, "eActEntryFallBlast", true, 1, {0x01e}},
    {eActEntryFallBlastFx, "eActEntryFallBlastFx", true, 1, {0x01e}},
    {eActEntryClimbUp, "eActEntryClimbUp", true, 4, {0x085, 0x086, 0x087, 0x088}},
    {eActEntryShootA, "eActEntryShootA", true, 6, {0x000, 0x007, 0x052, 0x05a, 0x05b, 0x05c}},
    {eActEntryShootB, "eActEntryShootB", true, 0, {}},
    {eActEntryShootC, "eActEntryShootC", true, 0, {}},
    {eActEntryShootD, "eActEntryShootD", true, 0, {}},
    {eActCarrierThrow, "eActCarrierThrow", true, 1, {0x007}},
    {eActCarrierRideThrow, "eActCarrierRideThrow", true, 1, {0x096}},
    {eActRideCarrier, "eActRideCarrier", true, 2, {0x000, 0x303}},
};

// Compares each row's action with its index, which catches swapped, doubled and missing rows. The
// array is sized by eActCount, so a row missing at the end leaves a zero-filled one whose action
// reads as eActIdle: at i = 126 the test finds 0 and fails.
constexpr bool RowsInOrder()
{
    // Only the action number is compared. The name, hasCheck and motionCount must be kept right by
    // hand: a count of 2 in front of three motions would compile and leave the third unseen by a
    // reader that goes by the count.
    for (int i = 0; i < eActCount; ++i)
        if (kRows[i].action != i)
            return false;
    // Reached once all 127 rows match. A row lost from the front is caught at the first index,
    // because action 1 would then sit in row 0.
    return true;
}
// Adding an action means adding its enumerator and its row at the same position in one change, or
// the build stops here. The check needs kRows to be constexpr, so a row can hold nothing that is
// computed at run time. It costs nothing once the program runs.
static_assert(RowsInOrder());

} // namespace

// The span views the static table and copies nothing, so it stays valid for the whole run and its
// rows are read-only. An index into it is an action number: Rows()[30] is the row of eActGetUp.
std::span<const cActionRow> Rows()
{
    // The span takes its length from the array type, so it follows eActCount without a number to
    // update here.
    return kRows;
}

// The pointer leads into the static table, so the caller never frees it and may keep it. Null
// means only that the number is out of range: an action without motions, such as eActDeath (99),
// still has a row, with a motionCount of 0.
const cActionRow* Row(int action)
{
    // Casting to unsigned folds both bounds into one comparison. An action of -1 becomes
    // 4294967295, which is not below 127, and gives null; 126 gives the last row and 127 gives
    // null again. With signed values a negative number would pass the test and index in front of
    // the table.
    return static_cast<unsigned>(action) < static_cast<unsigned>(eActCount) ? &kRows[action] : nullptr;
}

// The result is never null, since every row has a name and the fallback is a literal, so it can go
// straight into a format string. NameOf(30) gives "eActGetUp" and NameOf(127) gives "?". The
// strings are literals and are not to be freed.
const char* NameOf(int action)
{
    // The range test is left to Row, which keeps the limits in one place.
    const cActionRow* r = Row(action);
    return r != nullptr ? r->name : "?";
}

} // namespace em0000Actions
