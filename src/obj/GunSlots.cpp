/*
 * Takes one weapon slot through a frame in a fixed order: timers, target upkeep, limb turn, then
 * the choice whether a shot is queued and of which kind.
 */
#include "obj/GunSlots.h"

#include "obj/cObj.h"

namespace GunSlots {

int Step(cSlotAim& slot, int mode, bool givenSlot, float scale, float rate, const D3DXVECTOR4& point,
         bool trackPointAtPoint)
{
    if (slot.mReady == 0 || slot.mActive == 0)
        return cSlotAim::kShotNone;
    const float fall = scale * rate;
    if (slot.aimTimer > 0.0f)
        slot.aimTimer = slot.aimTimer > fall ? slot.aimTimer - fall : 0.0f;
    if (const cObj* t = slot.mTarget.Get(); t != nullptr && t->IsRetired())
        slot.mTarget.Clear();
    if (slot.mUntracked != 0) {
        slot.mTarget.Clear();
        slot.mHasTarget = 0;
    }
    const bool own = slot.mHasTarget != 0 && mode != kAtPoint;
    // Chosen before fireStraight clears the target, so the limb still turns to the old target
    // point in this step.
    const D3DXVECTOR4 aim = own ? slot.mTargetPoint : point;
    if (slot.fireStraight != 0) {
        slot.mTarget.Clear();
        slot.mHasTarget = 0;
    }
    if (mode != kTimerNoTurn)
        slot.mLook.Update(aim, own || (mode == kAtPoint && trackPointAtPoint));
    if (mode == kHold)
        return cSlotAim::kShotNone;
    if (mode == kOnTimer || mode == kTimerNoTurn) {
        // An overshoot is not carried over: from 10 with a fall of 3 the timer runs 7, 4, 1, -2,
        // fires on the fourth step and restarts at the full interval.
        slot.mFireTimer -= fall;
        if (slot.mFireTimer > 0.0f)
            return cSlotAim::kShotNone;
    }
    // Modes 1 and 3 reload the timer of slots that were not given too.
    slot.mFireTimer = slot.mFireInterval;
    if ((mode == kGivenSlot || mode == kAtPoint) && !givenSlot)
        return cSlotAim::kShotNone;
    int kind = cSlotAim::kShotAlongAim;
    // Tested first, so fireStraight in mode 3 still gives a shot from the barrel.
    if (slot.mUntracked != 0 || slot.fireStraight != 0 || mode == kTimerNoTurn)
        kind = cSlotAim::kShotFromBarrel;
    else if (mode == kAtPoint)
        kind = cSlotAim::kShotAtTarget;
    slot.mPendingShot = kind;
    ++slot.shots;
    return kind;
}

} // namespace GunSlots
