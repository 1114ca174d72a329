// Actions 10-13, 15, 19 and 26: shooting in the air, the jump and fall with
// its dive, sliding down steep ground, the wall jump, the leap to a point,
// the dash to the next target and the plain fall.

#include "player/action/MoveWords.h"
#include "player/action/SlotShooting.h"

#include "obj/EnemyPartnerCalls.h"
#include "esp/EspCallEffect.h"
#include "state/StateFlags.h"
#include "gimmick/GimmickRiderHooks.h"
#include "gimmick/gm0148.h"
#include "hw/math/HwAngle.h"
#include "obj/ObjManager.h"
#include "obj/ObjMath.h"
#include "state/GameProgress.h"
#include "state/TimeScale.h"
#include "obj/SlowMotionManager.h"
#include "model/node/cModelNode.h"

#include <algorithm>
#include <cmath>

using namespace move_words;

namespace {

constexpr int kJumpButton = 3;
constexpr int kHandButton = 0;
constexpr int kReturnStance = 269;
constexpr int kSlideEffect = 131;
constexpr int kLeapEffect = 203;
constexpr int kLeapStartEffect = 226;
constexpr std::uint32_t kEm0400 = 0x20400;
constexpr float kEm0400Range = 100.0f;
constexpr int kSlopeButton = 9;
constexpr int kShootButton = 2;
constexpr float kJumpSpeed = 0.22f;
constexpr float kEnemyJumpSpeed = 0.2f;
constexpr float kTakeOffStep = 0.1f;
constexpr float kJumpGravity = 0.01f;
constexpr float kHoldFrames = 10.0f;
constexpr float kLandingLock = 37.0f;
constexpr float kNoDamage = 10.0f;
constexpr float kAirSteer = 0.12f;
constexpr float kAirSteerDive = 0.4f;
constexpr float kAltContactSteer = 0.25f;
constexpr float kDiveSpeed = -0.5f;
constexpr float kDiveCap = -1.0f;
constexpr float kDiveRadius = 2.0f;
constexpr int kDiveType = 259;
constexpr int kDivePower = 500;
constexpr int kDivePowerUp = 1000;
// A multiple of mGravity, not a speed. With the jump's mGravity of 0.01 the limit in CheckJump is
// 0.2, so the held rise at 0.22 cannot grab a ledge, while the slower end of the rise and the
// whole fall can.
constexpr float kLedgeFall = 20.0f;
constexpr std::uint32_t kPlayerBank = 0x10000;
constexpr int kDoubleJumpEffect = 49;
constexpr float kDoubleJumpShake = 0.5f;
constexpr int kDoubleJumpShakeFrames = 10;
constexpr float kLeapFar = 40.0f;
constexpr float kLeapArcLow = 2.0f, kLeapArcHigh = 5.0f;
constexpr float kSlideSpeed = -0.25f;
constexpr float kSlideUpright = 0.8f;
constexpr std::uint32_t kWalkOn = 0x1000;
constexpr float kDashRadius = 2.5f;
constexpr float kEm0603Step = 0.02f;
constexpr float kEm0603Reach = 3.5f;
constexpr float kAirShootLinger = 20.0f;
constexpr float kAirAimYaw = 1.2217305f;
constexpr float kAirAimPitch = 1.0471976f;
constexpr int kJumpSound = 0;
constexpr int kClimbSound = 114;
constexpr int kLeapSound = 209;

bool IsGunKind(const pl0000& p) { return p.GetSlotWeaponKind(0) == 2 || p.GetSlotWeaponKind(0) == 3; }

// The first motion of a jump's entry parameter.
// The falling motion while carrying a gm022a or riding a gm0148 (both tell the
// object to react); answers false when neither applies.
bool PlayCarryOrRideFall(pl0000& p, float rideBlend)
{
    // Carrying is tested first and wins when both apply. rideBlend reaches only the ride motion;
    // the carry motion keeps its fixed 20.
    if (p.IsCarrying()) {
        PlayCarryMotion(p, 9, pl0000::kMotionNone, 20.0f, 0, 4);
        return true;
    }
    if (p.mAirTargetRide != 0) {
        p.PlayActionMotion("gm0148.dat", 0x714, pl0000::kMotionNone, rideBlend, 0.0f, 0);
        if (gm0148* g = gm0148::Of(p.mAirTargetRideObj))
            g->PlayMotion(3);
        return true;
    }
    return false;
}

// A pending weapon move takes precedence over the first flag and returns before the landing lock
// is set. Only a first jump without such a move sets the lock; the other motions let the player
// land as soon as the fall begins.
void PlayJumpMotion(pl0000& p, bool first)
{
    if (p.mPendingMove != 0) {
        p.PlayActionMotion(kGun, 0x036, pl0000::kMotionNone, 2.0f, 0.0f, 0);
        p.SendWeaponPose(1, 1, 7);
        return;
    }
    if (first) {
        if (IsGunKind(p))
            p.PlayActionMotion(kGun, 0x033, pl0000::kMotionNone, 2.0f, 0.0f, 0);
        else
            p.PlayActionMotion(kOwn, 0x008, 0, 2.0f, 0.0f, cMotion::kPlayKillEffectA);
        p.landingLock = kLandingLock;
        return;
    }
    p.PlayActionMotion(kOwn, 0x005, pl0000::kMotionNone, 2.0f, 0.0f, 0);
}

} // namespace

// The order of the tests is their priority, and the function returns as soon as one of them has
// taken over, so that a later test cannot replace the action just set. The held weapon move and
// the return to the stance come first, then walls and slopes, then input, landing and the ledge.
void pl0000::CheckJump()
{
    const bool rising = mVelocity.y > 0.0f;
    // While the cooldown runs, only the weapon move and the stance return are held back; the wall,
    // slope and landing checks below still run. ExecWallJump and ExecLeap set it to 15 for this.
    if (mJumpCooldown <= 0.0f) {
        if (mPendingMove != 0) {
            // The held weapon move resumes on a release or once falling; a
            // rise with the button held waits. A move that does not resume
            // leaves the jump's own checks to run.
            if (rising && IsButtonDown(kHandButton) != 0)
                return;
            ContinueWeaponHold();
            // The result of ContinueWeaponHold is read from action: any value other than
            // kActionFall means that the move has resumed and this check is over.
            if (action != kActionFall)
                return;
        } else if (mReturnToStance != 0) {
            SetPlayerAction(kModeNormal, kReturnStance, 2, 3);
            return;
        }
    }
    if (ProbeWallAhead(1, 0) != 0)
        return;
    if (mDivePowerUp == 0 && IsButtonDown(kSlopeButton) != 0 && mSurfaceWalkOn != 0 && IsStateFlag(12) == 0 &&
        CheckSlopeStart() != 0)
        return;
    // While a jump of entry 5 or 6 rises, AutoAirAttack replaces the input and landing checks
    // below. They run again once mVelocity.y is 0 or less.
    const bool autoRise = (parameter == 5 || parameter == 6) && rising;
    if (autoRise) {
        AutoAirAttack();
        return;
    }
    // In step 0 ExecJump has not yet set the rise speed, so a player still on the ground would
    // pass the landing test below and go straight to action 16.
    if (step >= 1) {
        if (CheckCommonTransitions(1) != 0 || CheckJumpEvadeInput() != 0)
            return;
        // Landing needs both a finished rise and a spent lock. The lock starts at 37 and loses
        // timeScale each frame, so at normal speed it holds for 37 frames and at half speed for
        // 74.
        if (!rising && landingLock <= 0.0f) {
            if (CheckSurfaceLanding(0) != 0)
                return;
            if (IsGrounded() != 0) {
                SetPlayerAction(kModeNormal, 16, 0, 0);
                return;
            }
        }
        if (IsGrounded() == 0 && mVelocity.y <= kLedgeFall * mGravity && stick.mStickMag2 >= kPushed && !IsCarrying())
            CheckLedgeGrab();
    }
}

// pl0000::ExecJump. In: the entry parameter, the jump count, the jump
// button, the stick, the fall speed. Out: the take-off, the held rise, air
// steering and the dive attack of a fast fall.
void pl0000::ExecJump()
{
    cPlayerMoveFlags& f = frame.moves;
    f.mFlagAirborne = f.mFlagAirJump = f.mFootAimActive = f.mNeutralMove = 1;
    f.mGait = 2;
    mLocalVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    if (parameter == 5 || parameter == 6)
        mTargetsValid = 1;
    const bool riddenEm0603 = ridingEnemy != 0 && mRideEm0603Obj != nullptr;
    // The landing lock counts in every step: a first motion shorter than
    // the lock must not keep the player from landing.
    if (step > 0 && landingLock > 0.0f)
        landingLock = std::max(0.0f, landingLock - timeScale);
    switch (step) {
    case 0: {
        // Entries 5 and 6 keep the target they arrive with, because AirTail faces it and steers by
        // it. The others start without one.
        if (parameter != 5 && parameter != 6)
            mAttackTarget = nullptr;
        // These rewrites run in order and the last one that applies wins: riding turns entry 5
        // into 9, carrying then turns 9 into 10, and riddenEm0603 makes it 11. Entry 2, the fall
        // without a take-off, survives the first two but not the third. The stored parameter
        // itself changes, so the later tests for 5 and 6 in AirTail and CheckJump no longer match.
        if (mAirTargetRide != 0)
            parameter = parameter == 2 ? 2 : 9;
        if (IsCarrying())
            parameter = parameter == 2 ? 2 : 10;
        if (riddenEm0603)
            parameter = 11;
        // Cleared before the motion is chosen, because PlayJumpMotion and entries 8 and 9 set the
        // lock; clearing it afterwards would let the player land too early.
        landingLock = 0.0f;
        switch (parameter) {
        case 0:
        case 5:
        case 6:
        case 12:
            // The count is only read here. Below 2 the jump gets the first motion, which can set
            // the landing lock; from 2 on it gets the second motion with effect, blink and shake.
            if (mJumpCount < 2) {
                PlayJumpMotion(*this, true);
            } else {
                PlayJumpMotion(*this, false);
                EspManager::CallEffectOnObject(kPlayerBank, kDoubleJumpEffect, &timeScaleHandle, this, -1, nullptr,
                                               0);
                StartBlink();
                if (mPendingMove == 0 || parameter == 5 || parameter == 6)
                    Vibrate(kDoubleJumpShake, kDoubleJumpShake, kDoubleJumpShakeFrames);
            }
            break;
        case 1:
            if (IsGunKind(*this))
                PlayActionMotion(kGun, 0x033, kMotionNone, 2.0f, 0.0f, 0);
            else
                PlayActionMotion(kOwn, 0x008, 0, 2.0f, 0.0f, cMotion::kPlayKillEffectA);
            break;
        case 2:
            if (!PlayCarryOrRideFall(*this, 20.0f))
                PlayActionMotion(kOwn, 0x006, kMotionNone, 20.0f, 0.0f, 0);
            break;
        case 3:
            if (mPendingMove != 0)
                PlayJumpMotion(*this, false);
            else
                PlayActionMotion(kOwn, 0x008, 1, 2.0f, 0.0f, cMotion::kPlayKillEffectA);
            HitVibration(0);
            break;
        case 4:
            PlayActionMotion(kOwn, 0x006, kMotionNone, 5.0f, 0.0f, 0);
            break;
        case 7:
            PlayJumpMotion(*this, true);
            break;
        case 8:
            if (mPendingMove != 0) {
                PlayJumpMotion(*this, false);
            } else {
                PlayActionMotion(kOwn, 0x025, 0, 2.0f, 0.0f, cMotion::kPlayKillEffectA);
                landingLock = kLandingLock;
            }
            break;
        case 9:
            PlayActionMotion("gm0148.dat", mJumpCount < 2 ? 0x713 : 0x716, kMotionNone, 2.0f, 0.0f, 0);
            if (gm0148* g = gm0148::Of(mAirTargetRideObj))
                g->PlayMotion(mJumpCount < 2 ? 2 : 5);
            if (mJumpCount < 2)
                landingLock = kLandingLock;
            break;
        case 10:
            PlayCarryMotion(*this, 3, kMotionNone, 2.0f, 0, 3);
            break;
        case 11:
            PlayActionMotion(kOwn, 0x04f, kMotionNone, 10.0f, 0.0f, 0);
            break;
        default:
            PlayJumpMotion(*this, mJumpCount < 2);
            break;
        }
        // Entries 2 and 4 are falls, not take-offs, so they get neither the no-damage time nor the
        // jump sound. Entry 11 gets the time but stays silent.
        if (parameter != 2 && parameter != 4)
            noDamageTimer = kNoDamage;
        if (parameter != 2 && parameter != 4 && parameter != 11)
            PlaySe(kJumpSound, kPlayerCues, 0, 0);
        TakeOffSplash(*this);
        // Comes before the horizontal speed is set, since that speed points along targetAngle.
        FaceStickDirection();
        // Entries 2, 4 and 7 keep the vertical speed they arrive with, such as the fall speed that
        // CheckLeap sets before entry 2. Entry 1 rises at 0.2 and the rest at 0.22.
        if (parameter == 1)
            mVelocity.y = kEnemyJumpSpeed;
        else if (parameter != 2 && parameter != 4 && parameter != 7)
            mVelocity.y = kJumpSpeed;
        // AirTail writes this speed back while the hold lasts, so it must be taken after
        // mVelocity.y is final. It is stored for entries 2 and 4 as well, so with the jump button
        // down such a fall keeps its starting speed during the hold.
        SetTimer(*this, kA, mVelocity.y);
        const bool push = stick.mStickMag2 > kPushed;
        // Earlier horizontal speed is dropped, not added to. With the stick pushed, an angle of 0
        // gives 0.1 along z and a quarter turn gives 0.1 along x; without it the jump goes
        // straight up.
        mVelocity.x = push ? std::sin(targetAngle) * kTakeOffStep : 0.0f;
        mVelocity.z = push ? std::cos(targetAngle) * kTakeOffStep : 0.0f;
        mGravity = kJumpGravity;
        SetWord(*this, 0, 1);
        SetTimer(*this, kB, kHoldFrames);
        step = 1;
        [[fallthrough]];
    }
    case 1:
        // The ridden mount's motion goes on with the jump's.
        if (gm0148* g = mAirTargetRide != 0 ? gm0148::Of(mAirTargetRideObj) : nullptr)
            g->DriveMotion();
        // A rider of em0603 stays in step 1, because step 2 would replace motion 0x04f with a fall
        // motion.
        if (UpdateActionMotion() != 0 && !riddenEm0603)
            step = 2;
        break;
    case 2:
        if (!PlayCarryOrRideFall(*this, 12.0f))
            PlayActionMotion(IsGunKind(*this) ? kGun : kOwn, IsGunKind(*this) ? 0x034 : 0x006, kMotionNone, 12.0f,
                             0.0f, 0);
        SetTimer(*this, kC, 0.0f);
        step = 3;
        [[fallthrough]];
    case 3:
        UpdateActionMotion();
        break;
    default:
        step = 2;
        break;
    }
    // This branch returns before AirTail, so a rider of em0603 gets no held rise, no air steering
    // and no dive attack. The stick shifts mEm0603Offset instead.
    if (riddenEm0603) {
        auto* body = dynamic_cast<cGameObj*>(mRideEm0603Obj);
        const D3DXVECTOR4 point = EnemyPartnerCalls::Em0603PointToward(*body, Position());
        SetTargetAngleToPos(point);
        TurnToTargetAngle(kTurnRate, kTurnStep);
        if (stick.mStickMag2 > kPushed) {
            mEm0603Offset.x -= std::sin(stick.mStickYaw) * kEm0603Step;
            mEm0603Offset.z -= std::cos(stick.mStickYaw) * kEm0603Step;
            const float l = std::sqrt(mEm0603Offset.x * mEm0603Offset.x + mEm0603Offset.z * mEm0603Offset.z);
            // Keeps the horizontal offset within a circle of radius 0.5 without turning it: an
            // offset of (0, 0.52) is scaled by 0.5 / 0.52 back to (0, 0.5).
            if (l > 0.5f) {
                mEm0603Offset.x *= 0.5f / l;
                mEm0603Offset.z *= 0.5f / l;
            }
        }
        const D3DXVECTOR4& p = Position();
        const float d = std::sqrt(ObjMath::Square(p.x - point.x) + ObjMath::Square(p.y - point.y) +
                                  ObjMath::Square(p.z - point.z));
        // Moves a tenth of the way to the new distance each frame, so a jump in d is smoothed out.
        // With 5.0 stored and d at 2.5, the goal is 6.0 and the result 5.1.
        mEm0603Dist = 0.9f * mEm0603Dist + 0.1f * (d + kEm0603Reach);
        f.mRideEm0603Flag = 1;
        return;
    }
    AirTail();
}

// The air tail of action 11: the held rise, steering, facing and the dive.
void pl0000::AirTail()
{
    cPlayerMoveFlags& f = frame.moves;
    const bool autoInput = parameter == 5 || parameter == 6;
    // The hold counts its frame before the countdown: ten frames of rise.
    if (!autoInput && IsButtonDown(kJumpButton) == 0)
        SetWord(*this, 0, 0);
    // Holds the rise by restoring the take-off speed each frame. Once word 0 is cleared, by a
    // release or by the end of kB, AirTail never sets it again, so a second press cannot resume
    // the rise. Entries 5 and 6 ignore the button and use the whole hold.
    if (Word(*this, 0) != 0)
        mVelocity.y = Timer(*this, kA);
    CountDown(*this, kB);
    if (RunOut(*this, kB))
        SetWord(*this, 0, 0);

    // The factor is 0.12, or 0.4 with the dive power-up. Sliding contact cuts it to a quarter,
    // 0.03 or 0.1.
    float s = mDivePowerUp != 0 ? kAirSteerDive : kAirSteer;
    if (mSliding != 0)
        s *= kAltContactSteer;
    if (autoInput && mAttackTarget != nullptr) {
        FaceObject(mAttackTarget, 0);
        TurnToTargetAngle(kTurnRate, kTurnStep);
        AirSteer(s, 1);
    } else {
        // Steering comes before the ride and lock-on facing below, which may set another
        // targetAngle. The player can so drift with the stick while turning to a target.
        FaceStickDirection();
        AirSteer(s, 0);
    }
    // Riding gm0148 the player faces the nearest em0400 body.
    if (mAirTargetRide != 0) {
        if (cObj* body = ObjManager::FindNearestObjToPlayer(kEm0400, kEm0400Range))
            FaceObject(body, 0);
    } else if (mLockOnHeld != 0 && mLockTarget != nullptr) {
        FaceLockTarget(0);
    }
    TurnToTargetAngle(kTurnRate, kTurnStep);

    // With the jump's mGravity of 0.01 the fall is limited to -0.48. That stays above kDiveSpeed,
    // so a player in sliding contact does not start the dive attack.
    if (mSliding != 0)
        mVelocity.y = std::max(mVelocity.y, 2.0f * mGravity - 0.5f);
    // Timer kC is kept at 0 outside the dive, so the first attack sphere comes at once. After
    // that, a new one is requested whenever the count of 1 has run out. The fall speed is capped
    // at -1.0.
    if (mVelocity.y <= kDiveSpeed) {
        mVelocity.y = std::max(mVelocity.y, kDiveCap);
        CountDown(*this, kC);
        if (RunOut(*this, kC)) {
            SetTimer(*this, kC, 1.0f);
            RequestAttackSphere(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), kDiveRadius, kDiveType,
                                mDivePowerUp != 0 ? kDivePowerUp : kDivePower);
        }
        f.mFlagDiveActive = 1;
    } else {
        SetTimer(*this, kC, 0.0f);
    }
}

// mStanceLinger decides how long the hover lasts: ExecAirShoot renews it, and when it runs out in
// the air or in sliding contact the player falls with entry 2. On the ground CheckSurfaceLanding
// gets the first chance, and action 16 follows only if it answers 0.
void pl0000::CheckAirShoot()
{
    if (CheckCommonTransitions(1) != 0 || CheckJumpEvadeInput() != 0)
        return;
    if ((IsGrounded() == 0 || mSliding != 0) && mStanceLinger <= 0.0f) {
        SetPlayerAction(kModeNormal, kActionFall, 0, 2);
        return;
    }
    if (IsGrounded() != 0 && CheckSurfaceLanding(0) == 0)
        SetPlayerAction(kModeNormal, 16, 0, 0);
}

// Shooting in the air: the hover motions; the shots come with the slot aims.
void pl0000::ExecAirShoot()
{
    cPlayerMoveFlags& f = frame.moves;
    f.mFlagAirborne = f.mFlagAirShoot = f.mFlagFreeMove = f.mFlagAimPose = f.mFlagSlotAimPost = 1;
    mTargetsValid = 1;
    mLocalVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    mHoldPose = 0;
    if (step >= 1) {
        // A lock target replaces the attack target every frame. TurnForAttack is called only when
        // no target is left, so a target already found is kept.
        if (mLockTarget != nullptr)
            mAttackTarget = mLockTarget;
        if (mAttackTarget == nullptr)
            TurnForAttack(0);
    }
    // Word 0 at 1 means a hover that ends with timer kA; at 0 the hover ends with mStanceLinger.
    // Holding the lock switches to the second form, and releasing it does not switch back.
    if (LockHeld())
        SetWord(*this, 0, 0);
    switch (step) {
    case 0:
        mAttackTarget = nullptr;
        PlayActionMotion(kOwn, 0x04a, 0, 8.0f, 0.0f, 0);
        TurnForAttack(0);
        actionWork.Clear();
        if (parameter == 0) {
            // Without a target the player keeps its present facing instead of turning to an older
            // targetAngle.
            if (mAttackTarget == nullptr)
                targetAngle = Angles().y;
            SetWord(*this, 0, LockHeld() ? 0 : 1);
        }
        SetTimer(*this, kA, 60.0f);
        ClearSlotAims();
        f.mSlotAimSet = 1;
        StartSlotAim(0, 4.0f, 0.0f, 0.0f, kAirAimYaw, kAirAimPitch);
        SetWord(*this, kAimStarted, 1);
        step = 1;
        [[fallthrough]];
    case 1:
        f.mSlotAimSet = 1;
        // Word 3 lets the change to motion 0x049 happen once. Without it, each later end of a
        // motion would start 0x049 again.
        if (UpdateActionMotion() != 0 && Word(*this, 3) == 0) {
            SetWord(*this, 3, 1);
            PlayActionMotion(kOwn, 0x049, kMotionNone, 3.0f, 0.0f, 0);
        }
        if (IsButtonDown(kShootButton) != 0 && mLockOnHeld == 0)
            mStanceLinger = kAirShootLinger;
        SetSlotTargetChecked(0, mAttackTarget);
        ShootingShots(*this, 0, [](pl0000& p) {
            if (p.IsSlotAimPending() != 0)
                p.AirShotHover(3);
            if (p.mLockOnHeld == 0)
                p.mStanceLinger = kAirShootLinger;
        });
        UpdateSlotAims(2, 0, 1.0f);
        // The timed hover ignores mStanceLinger here and runs until kA, set to 60, is used up. The
        // other form goes on while the lock is held or any linger is left.
        if (Word(*this, 0) != 0) {
            CountDown(*this, kA);
            if (RunOut(*this, kA))
                step = 2;
        } else if (mLockOnHeld == 0 && mStanceLinger <= 0.0f) {
            step = 2;
        }
        break;
    case 2:
        PlayActionMotion(kOwn, 0x04b, kMotionNone, 3.0f, 0.0f, 0);
        step = 3;
        [[fallthrough]];
    case 3:
        if (UpdateActionMotion() != 0) {
            EndOrFall(*this, 0, 0);
            return;
        }
        // Holding the shoot button during the closing motion starts the action over as entry 0.
        // Once that motion has ended, EndOrFall above has already returned, so the button no
        // longer matters here.
        if (IsButtonDown(kShootButton) != 0) {
            step = 0;
            parameter = 0;
        }
        break;
    default:
        step = 0;
        break;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    // While the lock is held, at least 2 is left, so CheckAirShoot does not end the hover. Taking
    // the larger value preserves a longer linger from an earlier shot.
    if (mLockOnHeld != 0)
        mStanceLinger = std::max(mStanceLinger, 2.0f);
    FaceByRule(mAttackTarget);
    // targetAngle serves two purposes in this frame: the facing chosen by FaceByRule and the stick
    // direction used for steering. It is saved and put back so that steering does not turn the
    // player away from its target.
    const float kept = targetAngle;
    FaceStickDirection();
    AirSteer(kAirSteer, 0);
    targetAngle = kept;
}

void pl0000::CheckSlide()
{
    // The ground tests wait for step 3, because ExecSlide resets timer kB just before it sets that
    // step.
    if (CheckJumpEvadeInput() != 0 || step != 3)
        return;
    if (IsGrounded() == 0) {
        if (CheckSurfaceLanding(0) != 0)
            return;
        // kB adds up the time off the ground, and contact sets it back to 0, so small gaps do not
        // end the slide. At timeScale 1 it reaches 3 in the third frame, which is still allowed,
        // and the fall starts in the fourth.
        SetTimer(*this, kB, Timer(*this, kB) + timeScale);
        if (Timer(*this, kB) > 3.0f)
            SetPlayerAction(kModeNormal, kActionFall, 0, 2);
        return;
    }
    SetTimer(*this, kB, 0.0f);
    const D3DXVECTOR3 n =
        ObjMath::Turned(Hw::Xyz(mGroundQuery.Result().GetNormal()), InverseRotationMatrix());
    // The normal has been turned into the player's own frame, so y measures how upright the player
    // stands on the surface. Above 0.8, a tilt of less than about 37 degrees, the slide ends,
    // unless the surface carries the kWalkOn flag.
    if ((mGroundQuery.Result().GetSurfaceFlags() & kWalkOn) == 0 && n.y > kSlideUpright)
        EndAction(0);
}

void pl0000::ExecSlide()
{
    cPlayerMoveFlags& f = frame.moves;
    f.mFlagAirborne = f.mFootAimActive = 1;
    // Steps 0 and 1 have no work of their own here, so every entry begins at the set-up in step 2.
    if (step < 2)
        step = 2;
    if (step == 2) {
        mAttackTarget = nullptr;
        PlayActionMotion(kOwn, 0x006, kMotionNone, 10.0f, 0.0f, 0);
        targetAngle = Angles().y;
        noDamageTimer = 2.0f;
        mVelocity.x = mVelocity.z = 0.0f;
        SetTimer(*this, kB, 0.0f);
        step = 3;
    }
    UpdateActionMotion();
    // Keeps the player pressed down onto the slope: a speed of 0 becomes -0.25, while a faster
    // fall of -0.4 stays as it is.
    mVelocity.y = std::min(mVelocity.y, kSlideSpeed);
    if (IsGrounded() != 0 || mSliding != 0) {
        const D3DXVECTOR4 n = mGroundQuery.Result().GetNormal();
        // The horizontal part of the normal points downhill. A normal of (0.6, 0.8, 0) gives a
        // quarter turn, towards +x. On level ground both parts are 0 and give no direction, so the
        // last angle is kept.
        if (n.x != 0.0f || n.z != 0.0f)
            targetAngle = std::atan2(n.x, n.z);
    }
    MoveAlongAngle(timeScale, targetAngle);
    motion.ApplyRootMotion(1.0f, 1.0f);
    EspManager::CallEffectOnObject(kPlayerBank, kSlideEffect, &timeScaleHandle, this, -1, nullptr, 0);
}

void pl0000::ExecWallJump()
{
    frame.moves.mFlagAirborne = 1;
    // Set again each frame, so the full 15 is left when the wall jump ends and CheckJump takes
    // over.
    mJumpCooldown = 15.0f;
    if (step == 0) {
        PlayActionMotion(kOwn, parameter == 0 ? 0x023 : 0x024, kMotionNone, 3.0f, 0.0f, 0);
        EspManager::CallEffectOnObject(kPlayerBank, parameter == 0 ? 120 : 121, &timeScaleHandle, this, -1, nullptr,
                                       0);
        PlaySe(kClimbSound, kPlayerCues, 0, 0);
        noDamageTimer = kNoDamage;
        step = 1;
    }
    if (UpdateActionMotion() != 0) {
        // Entry 8 makes ExecJump take off at 0.22 and, if no weapon move is pending, set the
        // landing lock. The return keeps the root motion below from being applied after the change
        // of action.
        SetPlayerAction(kModeNormal, kActionFall, 0, 8);
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

void pl0000::CheckLeap()
{
    // In step 0 timer kA does not belong to this leap yet, so a leftover 0 would end it before it
    // starts.
    if (step == 0 || !RunOut(*this, kA))
        return;
    if (CheckSurfaceLanding(0) != 0 || ProbeWallAhead(1, 0) != 0)
        return;
    // ExecLeap moves the player by position and leaves the velocity at 0, so a fall speed is given
    // here. With mGravity at 0.01 it is -0.2, and entry 2 keeps it.
    mVelocity = D3DXVECTOR4(0.0f, -20.0f * mGravity, 0.0f, 1.0f);
    SetPlayerAction(kModeNormal, kActionFall, 0, 2);
}

// Goes from 15 frames at distance 0 up to 40 at 40 units or more: a distance of 20 gives 27.5, cut
// to 27. The result is never below 15, so ExecLeap can divide by it.
int pl0000::LeapFrames(float distance)
{
    if (distance >= kLeapFar)
        return 40;
    return static_cast<int>(15.0f + 25.0f * std::clamp(distance * 0.025f, 0.0f, 1.0f));
}

void pl0000::ExecLeap()
{
    cPlayerMoveFlags& f = frame.moves;
    f.mFlagAirborne = f.mFootAimActive = f.mGroundSkip = f.mFlagLeapB = 1;
    if (step == 0) {
        mAttackTarget = nullptr;
        mJumpCount = 0;
        mBounceRequest = 0;
        PlayActionMotion(kOwn, 0x005, kMotionNone, 3.0f, 0.0f, 0);
        PlaySe(kLeapSound, kPlayerCues, 0, 0);
        noDamageTimer = kNoDamage;
        mVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        const D3DXVECTOR4& p = Position();
        const D3DXVECTOR4 d(mBounceTarget.x - p.x, mBounceTarget.y - p.y, mBounceTarget.z - p.z, 0.0f);
        const int n = LeapFrames(std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z));
        SetWord(*this, 0, n);
        // The whole way is split into equal steps: 27 units along x in 31 frames gives about 0.87
        // a frame.
        mActionWorkVec = D3DXVECTOR4(d.x / n, d.y / n, d.z / n, 1.0f);
        SetTimer(*this, kA, static_cast<float>(n));
        SetTimer(*this, kC, static_cast<float>(n));
        SetTimer(*this, kB, 0.0f);
        SetTargetAngleToPos(mBounceTarget);
        const D3DXVECTOR3 rise = ObjMath::Turned(D3DXVECTOR3(d.x, d.y, d.z), InverseRotationMatrix());
        // The arc height is the climb seen in the player's own frame, held between 2 and 5. A leap
        // downwards still gets an arc of 2, and a climb of 8 gets 5.
        SetTimer(*this, kD, std::clamp(rise.y, kLeapArcLow, kLeapArcHigh));
        if (mBounceQuiet == 0) {
            for (int c = 2; c <= 3; ++c)
                TimeScaleManager::FadeChannelScale(c, 0.01f, static_cast<std::int16_t>(n + 5));
            if (SlowMotionManager::IsRunning() == 0)
                EspManager::CallEffectOnObject(kPlayerBank, kLeapStartEffect, &timeScaleHandle, this, -1, nullptr, 0);
        }
        EspManager::CallEffectOnObject(kPlayerBank, kLeapEffect, &timeScaleHandle, this, -1, nullptr, 0);
        mBodySweep.RestartSweep();
        ClearGround();
        Vibrate(0.5f, 0.5f, 10);
        step = 1;
    }
    mJumpCooldown = 15.0f;
    D3DXVECTOR4& p = Position();
    p.x += mActionWorkVec.x * timeScale;
    p.y += mActionWorkVec.y * timeScale;
    p.z += mActionWorkVec.z * timeScale;
    TurnToTargetAngle(kTurnRate, kTurnStep);
    UpdateActionMotion();
    // The arc: the root bone rises by the sine of the arc angle.
    const float n = static_cast<float>(std::max(1, Word(*this, 0)));
    // The angle grows by pi / n each frame and stops at pi, so the bone rises and comes down once
    // over the leap, highest at about half of the n frames. Only the root bone is lifted; Position
    // stays on the straight line to mBounceTarget.
    if (Timer(*this, kB) < Hw::kPi) {
        if (cModelNode* root = GetBone(0))
            root->translation.y += std::sin(Timer(*this, kB)) * Timer(*this, kD);
        SetTimer(*this, kB, std::min(Timer(*this, kB) + Hw::kPi / n, Hw::kPi));
    }
    CountDown(*this, kA);
    motion.ApplyRootMotion(1.0f, 1.0f);
}

void pl0000::ExecTargetDash()
{
    mTargetsValid = 1;
    // Held at 15 or more during the dash, so that combo time is left for the ComboStep at its end.
    mComboTime = std::max(mComboTime, 15.0f);
    if (step == 0) {
        targetAngle = stick.mStickMag2 < kPushed ? stick.mStickYaw : Angles().y;
        EspManager::CallEffectOnObject(kPlayerBank, 216, &timeScaleHandle, this, -1, nullptr, 0);
        FaceLockTarget(0);
        mAttackTarget = mLockTarget;
        PlayActionMotion(kOwn, 0x04e, kMotionNone, 1.0f, 0.0f, 0);
        mActionWorkVec = D3DXVECTOR4(RotationMatrix()._31, RotationMatrix()._32, RotationMatrix()._33, 1.0f);
        Angles().y = targetAngle;
        SetTimer(*this, kA, 15.0f);
        SetTimer(*this, kB, 5.0f);
        step = 1;
    }
    UpdateActionMotion();
    // The first 5 counts are a wait in place. Timer kA starts to run only after them, so its 15
    // counts belong to the approach alone.
    if (!RunOut(*this, kB)) {
        CountDown(*this, kB);
        return;
    }
    auto* target = dynamic_cast<cGameObj*>(mAttackTarget);
    if (target != nullptr) {
        FaceObject(target, 0);
        TurnToTargetAngle(kTurnRate, kTurnStep);
        const float yaw = Angles().y;
        D3DXVECTOR4& p = Position();
        // One unit per frame at timeScale 1, along the yaw after the turn; the height is left
        // alone. With 15 counts, the dash covers about 15 units at most.
        p.x += std::sin(yaw) * timeScale;
        p.z += std::cos(yaw) * timeScale;
        D3DXVECTOR4 at;
        target->GetTargetPos(&at);
        const float reach = target->aimFloatA + kDashRadius;
        // Squared lengths are compared, which avoids a square root: an aimFloatA of 1 gives a
        // reach of 3.5 and a limit of 12.25. On arrival kA is set to 0, so the test below ends the
        // dash in this same frame.
        if (ObjMath::Square(at.x - p.x) + ObjMath::Square(at.y - p.y) + ObjMath::Square(at.z - p.z) <= reach * reach)
            SetTimer(*this, kA, 0.0f);
    }
    CountDown(*this, kA);
    // Reached by arrival or when the time is up; without a target only the time can end it.
    // EndOrFall runs only if ComboStep answers 0, so it does not cancel a combo step that has
    // begun.
    if (RunOut(*this, kA) && ComboStep(parameter != 0 ? 1 : 0, 0) == 0)
        EndOrFall(*this, 0, 2);
}

void pl0000::CheckPlainFall()
{
    if (IsGrounded() != 0)
        SetPlayerAction(kModeNormal, 16, 0, 0);
}

// Sets neither velocity nor steering, so the stick has no part in this fall. It lasts until
// CheckPlainFall finds the ground.
void pl0000::ExecPlainFall()
{
    if (step == 0) {
        PlayActionMotion(kOwn, 0x006, kMotionNone, 5.0f, 0.0f, cMotion::kPlayKillEffectA);
        step = 1;
    }
    UpdateActionMotion();
}
