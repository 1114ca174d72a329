// The em0000 standing reactions: the stun (52), the status holds (53, 54)
// and the recovery from them (56), the flinch (57), the directional hit
// (58) and the guard recoil (59).

#include "enemy/em0000.h"

#include "esp/EspCallEffect.h"
#include "hw/math/cRandom.h"
#include "model/cMotion.h"
#include "weapon/EnemyWeaponCalls.h"

#include <algorithm>
#include <cmath>

namespace {

// Runs the reactions as step machines: step 0 resets state, starts the motion and fills the work
// fields, and later calls advance the motion until it ends and hands over to the next action. The
// Check methods only decide on leaving; the Exec methods do the frame's work and set hurt again on
// each call. workFloat0, workInt0, workInt2 and deathTimer are shared between the actions with
// different uses, so step 0 must set what its action reads before anything else reads it. Death
// can cut in from a check, from BurnOutIfDead or from a test of hp inside the action.
constexpr float kHalfPi = 1.5707964f;
constexpr float kQuarterPi = 0.7853982f;
constexpr float kThreeQuarterPi = 2.3561945f;
constexpr std::uint32_t kReactFlags = 0x20;
constexpr int kDeathCue = 32, kAltPainCue = 28, kHitCue = 25, kAltHitCue = 29;

// 52.
constexpr int kStunMotion = 0x04c, kStunEndMotion = 0x04d;
constexpr float kStunBlend = 10.0f, kStunEndBlend = 6.0f;
// A squared distance: the drift stops once the target is within 2.5 units on the enemy's plane.
constexpr float kStunDriftFarSq = 6.25f, kStunTurnRate = 0.05f, kStunDrift = 0.05f;
constexpr float kStunCueFloor = 60.0f, kStunCueFrames = 120.0f;
constexpr int kStunCue = 128, kStunEndCue = 129;
// 53, 54, 56.
constexpr int kHoldMotion = 0x089, kRecoverMotion = 0x140;
constexpr float kHoldHitStop = 2.0f, kHoldStatusLeft = 2.0f;
constexpr float kRecoverDeathTimer = 5.0f;
constexpr int kRecoverChannelFrames = 8;
// 57.
constexpr int kFlinchFront = 0x030, kFlinchBack = 0x031;
constexpr float kFlinchReach = 1.3f, kFlinchNearSq = 2.25f, kFlinchForward = 0.3f, kPushRate = 0.4f;
constexpr float kFlinchDeathTimer = 45.0f;
// 58.
constexpr int kGradeMotions[3] = {0x136, 0x137, 0x138};
// The row is the side worked out in ExecDirectionalHit and the column a random 0 or 1.
// kGradeMotions uses the same side order.
constexpr int kSideMotions[3][2] = {{0x037, 0x033}, {0x038, 0x034}, {0x039, 0x035}};
constexpr int kFrontSeqMotion = 0x158, kFrontWeaponMotion = 0x202, kFrontMotions[2] = {0x032, 0x036};
constexpr int kFrontEffect = 81;
constexpr int kFrontSubCode = 16, kFrontMainCode = 29;
constexpr float kDirectionalFrames = 15.0f;
// 59.
constexpr int kRecoilMotion = 0x073, kRecoilEndMotion = 0x075;
constexpr float kRecoilEndBlend = 3.0f;
constexpr float kRecoilHold = 2.0f, kRecoilEndDeath = 15.0f, kRecoilEndGate = 30.0f;

} // namespace

// ---- 52: stun

void em0000::CheckStun()
{
    // ExecStun does not look at hp, so this check is what ends a stun when the enemy dies in it.
    if (hp <= 0)
        SetAction(kModeNormal, eActDeath, 0, 0);
}

void em0000::ExecStun()
{
    hurt = 1;
    switch (step) {
    case 0:
        ResetReactionState();
        PlayMotion(kStunMotion, kStunBlend, kReactFlags);
        armourTimer = 0.0f;
        // Zero makes the first stun cue due at once, provided the stun has more than 60 left.
        workFloat0 = 0.0f;
        step = 1;
        [[fallthrough]];
    case 1:
        motion.Update();
        // Only a stunned enemy near the player but over 2.5 units from its target shuffles
        // forward, so it does not walk into the target.
        if (IsPlayerNear() != 0 && targetDistSqXZ > kStunDriftFarSq) {
            TurnToPlayer(kStunTurnRate, kHalfPi);
            MoveAlongAngle(kStunDrift, Angles().y);
        }
        // stunTimer is only read here. The end motion starts on the call after it is seen to be
        // used up.
        if (stunTimer <= 0.0f) {
            step = 2;
        } else if (stunTimer > kStunCueFloor) {
            // A countdown to the next cue, refilled to 120 each time. It stands still once
            // stunTimer is 60 or less, so no further cue starts near the end.
            workFloat0 -= timeScale;
            if (workFloat0 <= 0.0f) {
                workFloat0 = kStunCueFrames;
                PlaySe(kStunCue, static_cast<int>(kFamilyOwner), 1, 0);
            }
        }
        break;
    case 2:
        PlayMotion(kStunEndMotion, kStunEndBlend, 0);
        PlaySe(kStunEndCue, static_cast<int>(kFamilyOwner), 1, 0);
        step = 3;
        [[fallthrough]];
    case 3:
        if (motion.Update() != 0)
            DecideWaitOrWalk();
        break;
    default:
        break;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// ---- 53, 54: status holds; 56: the recovery

void em0000::CheckStatusHold()
{
    // Death is tested first, so an enemy that dies as its status ends goes to the death action and
    // not to the recovery.
    if (hp <= 0)
        SetAction(kModeNormal, eActDeath, 0, 0);
    else if (statusActive == 0)
        SetAction(kModeNormal, eActStatusRecover, 0, 0);
}

namespace {

// Shared by both holds; rest selects StartReaction over the plain reset. The result of
// motion.Update is ignored, so the hold has no end of its own and relies on a check to leave it.
void RunHold(em0000& e, bool rest)
{
    e.hurt = 1;
    if (e.step == 0) {
        if (rest)
            e.StartReaction(0);
        else
            e.ResetReactionState();
        e.PlayMotion(kHoldMotion, 0.0f, kReactFlags);
        e.armourTimer = 0.0f;
        e.workFloat0 = 0.0f;
        e.step = 1;
    }
    e.motion.Update();
    e.motion.ApplyRootMotion(1.0f, 1.0f);
    cHeldWeapon::RaiseRequestB(em0000::Child(e.childWp0200));
}

} // namespace

void em0000::ExecStatusHold()
{
    RunHold(*this, true);
    holdPromptReady = 1;
}

void em0000::ExecSpecialHold()
{
    RunHold(*this, false);
    // These lines run after RunHold on every call, not just at step 0, so the enemy stays
    // untargetable and noDamageTimer is topped up to 2 for as long as the hold runs.
    flags.fetch_and(~kFlagTargetable);
    move.carryPosition = 0;
    noDamageTimer = kHoldHitStop;
    // A running status is pinned at 2 and so cannot run out during the hold. One that has already
    // reached 0 is left alone, as setting it would start it again.
    if (statusTimer > 0.0f)
        statusTimer = kHoldStatusLeft;
}

void em0000::ExecStatusRecover()
{
    hurt = 1;
    if (step == 0) {
        StartReaction(0);
        PlayMotion(kRecoverMotion, 1.0f, kReactFlags);
        PlayPainVoice(kPainCue, kAltPainCue, false);
        deathTimer = kRecoverDeathTimer;
        workInt0 = kRecoverChannelFrames;
        step = 1;
    } else {
        StepReactionChannel();
        if (motion.Update() != 0) {
            // The early return skips the shared call below, so the last frame's root motion is
            // applied here.
            motion.ApplyRootMotion(1.0f, 1.0f);
            EndReaction();
            return;
        }
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    BurnOutIfDead();
}

// ---- 57: flinch

void em0000::ExecFlinch()
{
    hurt = 1;
    if (step == 0) {
        StartReaction(0);
        PlayMotion(hitAngleAbs > kHalfPi ? kFlinchBack : kFlinchFront, 1.0f, kReactFlags);
        D3DXVECTOR3 push(0.0f, 0.0f, 0.0f);
        // With parameter 0 the push opens a gap of up to 1.3 units: at 0.5 units from the target
        // push.z is -0.8, and from 1.3 on it is 0. With another parameter, an enemy more than 1.5
        // units away is pushed forward by 0.3 instead.
        if (parameter == 0)
            push.z = -std::clamp(kFlinchReach - std::sqrt(targetDistSqXZ), 0.0f, 1.0f);
        else if (targetDistSqXZ > kFlinchNearSq)
            push.z = kFlinchForward;
        D3DXMATRIX yaw, turn;
        // The push is laid along the hit heading first and then turned by the enemy's rotation,
        // which keeps it in the plane the enemy stands on.
        D3DXMatrixRotationY(&yaw, hitHeading);
        D3DXMatrixMultiply(&turn, &yaw, &RotationMatrix());
        D3DXVECTOR3 world;
        D3DXVec3TransformNormal(&world, &push, &turn);
        pushVector = D3DXVECTOR4(world.x, world.y, world.z, 1.0f);
        PlayPainVoice(kPainCue, kAltPainCue, true);
        deathTimer = kFlinchDeathTimer;
        workInt0 = 1;
        step = 1;
    } else {
        StepReactionChannel();
        if (motion.Update() != 0) {
            EndReaction();
            return;
        }
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    // A nonzero answer ends the frame here, before the push moves the body.
    if (BurnOutIfDead() != 0)
        return;
    // pushVector is the distance still to cover, and each frame moves and removes the same share
    // of it. At timeScale 1 a push of 0.8 moves 0.32 and leaves 0.48, then moves 0.192, adding up
    // toward 0.8. Using different factors for the move and the decay would change the total.
    const float f = timeScale * kPushRate;
    Position().x += pushVector.x * f;
    Position().y += pushVector.y * f;
    Position().z += pushVector.z * f;
    pushVector = pushVector - pushVector * f;
}

// ---- 58: directional hit

void em0000::ExecDirectionalHit()
{
    hurt = 1;
    if (step == 0) {
        StartReaction(0);
        workInt2 = 0;
        // -1 stands for the front. An angle of 3.0 or -3.0 gives side 0, -2.0 gives side 1, 2.0
        // gives side 2 and 0.5 stays at the front. The comparisons are strict, so an angle exactly
        // on a boundary also counts as front.
        int side = -1;
        if (hitAngleAbs > kThreeQuarterPi)
            side = 0;
        else if (hitAngle > -kThreeQuarterPi && hitAngle < -kQuarterPi)
            side = 1;
        else if (hitAngle > kQuarterPi && hitAngle < kThreeQuarterPi)
            side = 2;
        if (side >= 0) {
            // 2 selects the grade motion, and weapon classes 1, 3 and 5 get it without a draw. The
            // values 0 and 1 index the two columns of kSideMotions, so a wider range here would
            // read past them.
            const int r = weaponClass == 1 || weaponClass == 3 || weaponClass == 5 ? 2 : gRandom.RangeInt(0, 2);
            if (r == 2)
                PlayMotion(kGradeMotions[side], 1.0f, kReactFlags, 0);
            else
                PlayMotion(kSideMotions[side][r], 1.0f, kReactFlags);
        } else if (parameter == 1) {
            PlayMotion(kFrontSeqMotion, 1.0f, kReactFlags, 0);
            EspManager::CallEffectOnHandle(&effHandleA, kFamilyOwner, kFrontEffect, &timeScaleHandle, this, -1, this,
                                           0);
            // Suppresses the pain voice below. It is cleared at the top of step 0 because the
            // field keeps its value from earlier use.
            workInt2 = 1;
        } else if (parameter == 2) {
            PlayMotion(kFrontWeaponMotion, 1.0f, kReactFlags);
            wp0101::SetState(Child(childWp0101), kFrontSubCode);
            wp0100::SetState(Child(childWp0100), kFrontMainCode);
        } else {
            PlayMotion(kFrontMotions[gRandom.RangeInt(0, 1)], 1.0f, kReactFlags);
        }
        armourTimer = 0.0f;
        deathTimer = kFlinchDeathTimer;
        if (workInt2 == 0)
            PlayPainVoice(kHitCue, kAltHitCue, true);
        workFloat0 = kDirectionalFrames;
        workInt0 = 1;
        step = 1;
    } else {
        StepReactionChannel();
        if (motion.Update() != 0) {
            EndReaction();
            return;
        }
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    workFloat0 -= timeScale;
    // Holds back a death for 15 frames so that the hit is seen first; after that it does not wait
    // for the motion to end.
    if (workFloat0 <= 0.0f && hp < 1) {
        SetAction(kModeNormal, eActDeath, 0, 0);
        return;
    }
    BurnOutIfDead();
}

// ---- 59: guard recoil

void em0000::ExecGuardRecoil()
{
    hurt = 1;
    switch (step) {
    case 0:
        StartReaction(0);
        PlayMotion(kRecoilMotion, 1.0f, kReactFlags);
        PlaySe(hp > 0 ? kPainCue : kDeathCue, static_cast<int>(kFamilyOwner), 1, 0);
        workInt0 = 1;
        workFloat0 = kDirectionalFrames;
        guardCounter = 2;
        step = 1;
        [[fallthrough]];
    case 1:
        // Both timers are set back to 2 on every call while the recoil plays, so neither can run
        // down in this step. Step 2 sets them once, to 15 and 30.
        deathTimer = reactGateTime = kRecoilHold;
        StepReactionChannel();
        if (motion.Update() != 0) {
            // The order matters: death goes before a pending stun, and only an enemy with neither
            // plays the end motion.
            if (hp < 1) {
                SetAction(kModeNormal, eActDeath, 0, 0);
                return;
            }
            if (stunTimer > 0.0f) {
                SetAction(kModeNormal, eActStun, 0, 0);
                return;
            }
            step = 2;
        }
        break;
    case 2:
        PlayMotion(kRecoilEndMotion, kRecoilEndBlend, kReactFlags);
        deathTimer = kRecoilEndDeath;
        reactGateTime = kRecoilEndGate;
        step = 3;
        [[fallthrough]];
    case 3:
        if (motion.Update() != 0) {
            DecideWaitOrWalk();
            return;
        }
        break;
    default:
        break;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    // Counts on through all the steps, so once the 15 frames are over the tests below are made on
    // each call, during the end motion too.
    workFloat0 -= timeScale;
    if (workFloat0 <= 0.0f) {
        // Tested before hp, so an enemy with this weapon vanishes even when it is already dead.
        if (childWp0128.Get() != nullptr || weaponWp0128 != 0) {
            SetAction(kModeNormal, eActVanish, 0, 0);
            return;
        }
        if (hp <= 0) {
            SetAction(kModeNormal, eActDeath, 0, 0);
            return;
        }
    }
    BurnOutIfDead();
}
