// Actions 8, 9, 14, 16 and 22-25: the provoke, the heavy landing, the ledge
// climb, the landing, the pit-edge teeter and fall, and the landing on and
// falling off walk-on surfaces.

#include "player/action/MoveWords.h"

#include "esp/EspCallEffect.h"
#include "state/StateFlags.h"
#include "gimmick/GimmickRiderHooks.h"
#include "gimmick/gm0148.h"
#include "hw/math/HwAngle.h"
#include "obj/TargetManager.h"
#include "obj/cEnemyObj.h"
#include "player/PlayerDamageCommon.h"
#include "state/GameProgress.h"

#include <cmath>

using namespace move_words;

namespace {

// Runs the player's landing, climbing, teetering, falling and provoking actions, mostly as pairs
// of methods: a Check half that tests input and ground and may switch to another action, and an
// Exec half that plays the motion and moves the player. The halves share step, parameter and the
// timers kA to kC. Step 0 means the action was just entered; Exec then starts the motion, the
// effects and the timers, and the Check halves do nothing until it has moved step on. An Exec half
// that hands over to another action does no more work in that frame, so its tail cannot move the
// player under the new action.
constexpr std::uint32_t kPlayerBank = 0x10000;
constexpr float kHardLanding = -0.5f;
constexpr float kLandingLockFrames = 30.0f;
constexpr float kBackDodgeLock = 55.0f;
constexpr float kLandRadius = 2.0f;
constexpr int kLandType = 258;
constexpr int kLandPower = 200;
constexpr int kLandShakeFrames = 15;
constexpr int kActionGimmickRide = 394;
constexpr int kActionPitFall = 23;
constexpr int kActionPitHit = 418;
constexpr float kSurfaceGravity = 0.01f;
constexpr float kProvokeRange = 500.0f;
constexpr float kProvokeDamage = 100000000.0f;
constexpr float kProvokeGauge = 50.0f;
constexpr int kProvokeAccessory = 5;
constexpr int kProvokeHealEffect = 213;
constexpr int kProvokeHeal = 100;

} // namespace

// Three timers open the exits in stages, so the order of the tests is the rule: kC frees the
// common transitions, kB the jump and evade input and the fall test, kA the final exit. After a
// landing with parameter 2 kC holds 30 and the other two 55, so a common transition is possible
// after 30 frames while a jump waits for 55. A nonzero result from any of the calls ends the
// check.
void pl0000::CheckLanding()
{
    if (step == 0 || CheckWallSlide() != 0 || !RunOut(*this, kC) || CheckCommonTransitions(1) != 0 ||
        !RunOut(*this, kB) || CheckJumpEvadeInput() != 0 || CheckFallStart() != 0 || !RunOut(*this, kA))
        return;
    // A riding player goes on to the ride action and does not reach the exit choice.
    if (mAirTargetRide != 0) {
        SetPlayerAction(kModeNormal, kActionGimmickRide, 0, 0);
        return;
    }
    ChooseLandingExit(1);
}

// pl0000::ExecLanding. In: the landing speed, the entry parameter, the
// carried object. Out: the landing motion, for a hard landing the shock
// attack, the pad shake and a 30-frame lock; EndAction at the motion's end.
void pl0000::ExecLanding()
{
    areaForce = 0;
    mLocalVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    mFlagRecover = 1;
    if (step == 0) {
        actionWork.Clear();
        mJumpCount = 0;
        vibrationCount = 0;
        if (mAirTargetRide == 0) {
            // Downward speed is negative, so a landing is soft above -0.5: -0.3 gives feedback 0,
            // while -0.8 takes the hard branch. A nonzero parameter takes the soft branch at any
            // speed, so such a landing makes no shock attack.
            if (mContactVelocity.y > kHardLanding || parameter != 0) {
                PlayLandingFeedback(0);
            } else {
                SetTimer(*this, kA, kLandingLockFrames);
                RequestAttackSphere(D3DXVECTOR4(0.0f, 1.0f, 0.0f, 1.0f), kLandRadius, kLandType, kLandPower);
                PlayLandingFeedback(1);
                // Step 0 returns before the countdown below, so the 15 frames of shaking begin on
                // the frame after touchdown. The count drops by one per frame and ignores
                // timeScale.
                vibrationCount = kLandShakeFrames;
            }
            // Parameter 1 gets the same 30-frame lock as a hard landing, but without the shock
            // attack or the shake.
            if (parameter == 1)
                SetTimer(*this, kA, kLandingLockFrames);
            if (parameter == 2) {
                SetTimer(*this, kA, kBackDodgeLock);
                SetTimer(*this, kB, kBackDodgeLock);
                SetTimer(*this, kC, kLandingLockFrames);
            }
            // Carrying decides the motion only. A carrying player who landed with parameter 2
            // keeps the long locks set just above.
            if (IsCarrying()) {
                PlayCarryMotion(*this, 4, kMotionNone, 0.0f, cMotion::kPlayKillEffectA, 5);
            } else if (parameter == 2) {
                PlayActionMotion(kOwn, 0x03b, 0, 0.0f, 0.0f, cMotion::kPlayKillEffectA);
            } else if (GetSlotWeaponKind(0) == 2 || GetSlotWeaponKind(0) == 3) {
                PlayActionMotion(kGun, 0x035, kMotionNone, 0.0f, 0.0f, cMotion::kPlayKillEffectA);
            } else {
                PlayActionMotion(kOwn, 0x007, kMotionNone, 0.0f, 0.0f, cMotion::kPlayKillEffectA);
            }
        } else {
            // A landing on a mount sets no lock timer and makes no shock attack. The player's
            // motion comes from the mount's pack, and a gm0148 is given its own motion 4 in the
            // same frame so that the two start together.
            PlayActionMotion("gm0148.dat", 0x715, kMotionNone, 6.0f, 0.0f, 0);
            if (gm0148* g = gm0148::Of(mAirTargetRideObj))
                g->PlayMotion(4);
        }
        ResetCombo(0);
        mLandFlag = mWallWalk == 0 ? 1 : 0;
        RequestAttackDown(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 1.0f, 35, 10);
        mSurfaceGravity = kSurfaceGravity;
        step = 1;
        // The entry frame moves the player but does not call UpdateActionMotion, so the motion's
        // end can be seen on the next frame at the earliest.
        motion.ApplyRootMotion(1.0f, 1.0f);
        return;
    }
    if (vibrationCount > 0) {
        --vibrationCount;
        Vibrate(1.0f, 0.8f, 2);
    }
    CountDown(*this, kA);
    CountDown(*this, kB);
    CountDown(*this, kC);
    // The ridden mount's motion goes on with the landing's.
    if (gm0148* g = mAirTargetRide != 0 ? gm0148::Of(mAirTargetRideObj) : nullptr)
        g->DriveMotion();
    if (UpdateActionMotion() != 0) {
        EndAction(0);
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

namespace {

// The checks of the heavy and the surface landing once their lock (timer
// n) ran out: a slope start (unless game-state flag 11 or 12), the common
// transitions and the fall test; true when the exit choice may follow.
bool LandingLockOver(pl0000& p, int n)
{
    if (p.step == 0 || !RunOut(p, n))
        return false;
    // With either flag set, CheckSlopeStart is not even called, because the || stops before it.
    // Otherwise a slope start ends the check here.
    if (!(IsStateFlag(11) != 0 || IsStateFlag(12) != 0 || p.CheckSlopeStart() == 0))
        return false;
    return p.CheckCommonTransitions(1) == 0 && p.CheckJumpEvadeInput() == 0 && p.CheckFallStart() == 0;
}

} // namespace

// kA holds the 30 frames set by ExecHeavyLanding. No other timer is asked, so all the exits open
// together, unlike the staged ones of CheckLanding.
void pl0000::CheckHeavyLanding()
{
    if (LandingLockOver(*this, kA))
        ChooseLandingExit(1);
}

// Unlike ExecLanding, the entry frame runs on into the countdown, the motion update and the root
// motion, so the lock is already counted down once on the frame that sets it.
void pl0000::ExecHeavyLanding()
{
    frame.moves.mFlagAttackMove = 1;
    if (step == 0) {
        mPauseWindowAlt = 1;
        SetWord(*this, 1, 0);
        EspManager::CallEffectOnObject(kPlayerBank, 10, &timeScaleHandle, this, -1, nullptr, 0);
        PlaySe(86, kPlayerCues, 0, 0);
        PlayActionMotion(kOwn, 0x007, kMotionNone, 0.0f, 0.0f, cMotion::kPlayKillEffectA);
        ResetCombo(0);
        SetTimer(*this, kA, kLandingLockFrames);
        step = 1;
    }
    CountDown(*this, kA);
    if (UpdateActionMotion() != 0) {
        EndAction(0);
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// Nothing can end the climb from here before its motion raises flag 6. A walk-on surface is tried
// before plain ground, which leads to action 16, the landing.
void pl0000::CheckLedgeClimb()
{
    if (step == 0 || motion.seq.TestFlagA(6) == 0)
        return;
    if (CheckSurfaceLanding(0) != 0) {
        // The same velocity goes into mContactVelocity because the landing actions grade the
        // impact by its y. With mGravity at 0.02 y is -0.2, a soft landing; at 0.06 it is -0.6, a
        // hard one.
        mVelocity = D3DXVECTOR4(0.0f, -10.0f * mGravity, 0.0f, 1.0f);
        mContactVelocity = mVelocity;
        return;
    }
    if (IsGrounded() != 0)
        SetPlayerAction(kModeNormal, 16, 0, 0);
}

void pl0000::ExecLedgeClimb()
{
    frame.moves.mFlagAirborne = 1;
    // Refilled on every frame of the climb, so the cooldown is still full when the action is left.
    // The noDamageTimer below is set once, on entry.
    mJumpCooldown = 15.0f;
    if (step == 0) {
        PlayActionMotion(kOwn, 0x026, 0, 3.0f, 0.0f, 0);
        EspManager::CallEffectOnObject(kPlayerBank, 120, &timeScaleHandle, this, -1, nullptr, 0);
        PlaySe(114, kPlayerCues, 0, 0);
        noDamageTimer = 10.0f;
        step = 1;
    }
    // The motion ended before the check found a landing, so the player goes into the fall with
    // parameter 2 and with a downward speed already set.
    if (UpdateActionMotion() != 0) {
        mVelocity = D3DXVECTOR4(0.0f, -10.0f * mGravity, 0.0f, 1.0f);
        mContactVelocity = mVelocity;
        SetPlayerAction(kModeNormal, kActionFall, 0, 2);
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// A player who leaves the stick alone is not let out here; ExecSurfaceLand ends the action for him
// when kA runs out.
void pl0000::CheckSurfaceLand()
{
    if (LandingLockOver(*this, kB) && stick.mStickMag2 >= kPushed)
        ChooseLandingExit(0);
}

// kA, at 25 frames, bounds the whole action, and kB gates the early exit by the stick; both count
// down over the same frames. With kB at 3 a pushed stick can leave almost at once. With parameter
// 1 or 2 and nothing carried, kB is 30 and outlasts kA, so the action runs its 25 frames and
// closes through EndAction.
void pl0000::ExecSurfaceLand()
{
    frame.moves.mFlagSurface = 1;
    if (step == 0) {
        if (IsCarrying()) {
            PlayCarryMotion(*this, 4, kMotionNone, 0.0f, 0, 5);
            SetTimer(*this, kB, 3.0f);
        } else if (parameter == 1 || parameter == 2) {
            PlayActionMotion(kOwn, parameter == 1 ? 0x007 : 0x009, parameter == 1 ? 0 : kMotionNone, 0.0f, 3.0f,
                             cMotion::kPlayKillEffectA);
            SetTimer(*this, kB, 30.0f);
            mGroundQuery.RestartSweep();
        } else {
            PlayActionMotion(kOwn, 0x007, 0, 0.0f, 3.0f, cMotion::kPlayKillEffectA);
            SetTimer(*this, kB, 3.0f);
        }
        SetTimer(*this, kA, 25.0f);
        mVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        mJumpCount = 0;
        // The limit is the one ExecLanding uses, but the parameter has no say here: a fast fall
        // makes the shock attack whichever way the action was entered.
        if (mContactVelocity.y > kHardLanding) {
            PlayLandingFeedback(3);
        } else {
            RequestAttackSphere(D3DXVECTOR4(0.0f, 1.0f, 0.0f, 1.0f), kLandRadius, kLandType, kLandPower);
            PlayLandingFeedback(1);
        }
        mHoldObj = nullptr;
        mLandFlag = 0;
        ResetCombo(0);
        mSurfaceGravity = kSurfaceGravity;
        step = 1;
    }
    UpdateActionMotion();
    CountDown(*this, kA);
    if (!RunOut(*this, kA))
        CountDown(*this, kB);
    if (RunOut(*this, kA)) {
        EndAction(0);
        return;
    }
    // With parameter 1 or 2 the motion plays without carrying the player along.
    if (parameter == 0)
        motion.ApplyRootMotion(1.0f, 1.0f);
}

// The length is fixed by the 25 frames in kA and not by the motion, whose end is ignored. The fall
// is then entered with parameter 4.
void pl0000::ExecSurfaceFall()
{
    frame.moves.mFlagSurface = 1;
    if (step == 0) {
        PlayActionMotion(kOwn, 0x008, 0, 0.0f, 0.0f, cMotion::kPlayKillEffectA);
        SetTimer(*this, kA, 25.0f);
        ResetCombo(0);
        EspManager::CallEffectOnObject(kPlayerBank, 42, &timeScaleHandle, this, -1, nullptr, 0);
        PlaySe(1, kPlayerCues, 0, 0);
        step = 1;
    }
    // With parameter 0 the velocity is cleared on every frame, so no speed builds up before the
    // fall begins. Other parameters leave the velocity alone.
    if (parameter == 0)
        mVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    UpdateActionMotion();
    CountDown(*this, kA);
    if (RunOut(*this, kA))
        SetPlayerAction(kModeNormal, kActionFall, 0, 4);
}

// Input counts only in steps 1 and 5, and flags of the motion say when. In the teeter, flag 5
// opens jump and evade, and flag 2 lets a forward push start the recovery at step 4. In the
// recovery, flag 4 opens the common transitions as well, and flag 2 lets a push in any direction
// leave the action.
void pl0000::CheckTeeter()
{
    // Forward means within 45 degrees of the facing: a stick 0.6 radians off counts, one 1.0 off
    // does not. ExecTeeter turns the player toward previousPosition, so forward points back the
    // way he came.
    const bool forward = stick.mStickMag2 > kPushed && cPlayerStick::AngleBetween(stick.mStickYaw, Angles().y) <= 0.7853982f;
    if (step == 1) {
        if (motion.seq.TestFlagA(5) != 0 && CheckJumpEvadeInput() != 0)
            return;
        if (motion.seq.TestFlagA(2) != 0 && forward)
            step = 4;
        return;
    }
    if (step == 5) {
        if (motion.seq.TestFlagA(4) != 0 && (CheckCommonTransitions(0) != 0 || CheckJumpEvadeInput() != 0))
            return;
        if (motion.seq.TestFlagA(2) != 0 && stick.mStickMag2 > kPushed)
            EndOrFall(*this, 1, 2);
    }
}

// pl0000::ExecTeeter. In: the step (0-1 teeter, 2-3 fall off, 4-5 recover).
// Out: the teeter motions; the fall into the pit (23) at the teeter's end.
void pl0000::ExecTeeter()
{
    areaForce = 0;
    frame.moves.mFootAimActive = 1;
    mLocalVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    switch (step) {
    case 0:
        PlayActionMotion(kOwn, 0x427, 0, 3.0f, 0.0f, 0);
        SetTargetAngleToPos(previousPosition);
        ResetCombo(0);
        SetTimer(*this, kA, 60.0f);
        step = 1;
        [[fallthrough]];
    case 1:
        // The teeter motion ran out before a push started the recovery, so the player goes over
        // the edge.
        if (UpdateActionMotion() != 0)
            step = 2;
        TurnToTargetAngle(kTurnRate, kTurnStep);
        break;
    case 2:
        PlayActionMotion(kOwn, 0x428, kMotionNone, 3.0f, 0.0f, 0);
        PlaySe(5, kSharedCues, 0, 0);
        step = 3;
        [[fallthrough]];
    case 3:
        if (UpdateActionMotion() != 0) {
            SetPlayerAction(kModeNormal, kActionPitFall, 0, 0);
            return;
        }
        break;
    case 4:
        PlayActionMotion(kOwn, 0x429, 0, 3.0f, 0.0f, 0);
        step = 5;
        [[fallthrough]];
    case 5:
        if (UpdateActionMotion() != 0) {
            EndOrFall(*this, 1, 2);
            return;
        }
        break;
    default:
        step = 0;
        break;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// A jump, an evade or the ground ends this fall. ExecPitFallAction ignores the end of its motion,
// so the action lasts as long as the drop does.
void pl0000::CheckPitFallAction()
{
    if (step == 0 || CheckJumpEvadeInput() != 0)
        return;
    if (IsGrounded() != 0)
        SetPlayerAction(kModeNormal, kActionPitHit, 0, 0);
}

void pl0000::ExecPitFallAction()
{
    frame.moves.mFootAimActive = 1;
    if (step == 0) {
        PlayActionMotion(kOwn, 0x409, kMotionNone, 3.0f, 0.0f, 0);
        ResetCombo(0);
        step = 1;
    }
    UpdateActionMotion();
    motion.ApplyRootMotion(1.0f, 1.0f);
}

void pl0000::CheckProvoke()
{
    if (step == 0 || CheckCommonTransitions(0) != 0 || CheckJumpEvadeInput() != 0)
        return;
    if (stick.mStickMag2 > kPushed)
        EndOrFall(*this, 1, 2);
}

// The provoke: faces the nearest enemy; the gauge gift comes with the
// enemies' timed state.
void pl0000::ExecProvoke()
{
    mTargetsValid = 1;
    mLocalVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    windows.length[0] = windows.length[1] = 15;
    const int hand = HandCode();
    if (hand != 18)
        mHoldPose = 1;
    // A target already held is kept. The search within 500 units fills only an empty slot, and it
    // is repeated on later frames while none is found.
    if (mAttackTarget == nullptr)
        mAttackTarget = TargetManager::FindNearestEnemy(kProvokeRange, 1);
    switch (step) {
    case 0: {
        mPauseWindowAlt = 1;
        if (mAttackTarget == nullptr)
            TurnForAttack(0);
        parameter = 0;
        const char* pack = HandWeaponPack(hand);
        int number = 0x0d1;
        if (hand == 2)
            number = 0x0d2;
        else if (hand == 3)
            number = 0x0d3;
        else if (hand == 6 || hand == 14)
            number = 0x0d4;
        else if (hand == 7 || hand == 15)
            number = 0x0d5;
        else if (hand == 16) {
            // From here on parameter remembers which motion was chosen: at 1, step 1 raises
            // mFlagAltPose on every frame. It was cleared above, so a value passed in at step 0
            // has no effect.
            parameter = objId == 0x10064 ? 1 : 0;
            number = parameter == 1 ? 0x0d6 : 0x0d2;
        } else
            pack = nullptr;
        // Hands without an entry in the chain had their pack cleared and play 0x0d1 from the
        // player's own pack. A null result from HandWeaponPack falls back to that pack too.
        PlayActionMotion(pack != nullptr ? pack : kOwn, number, 0, 10.0f, 0.0f, 0);
        step = 1;
        [[fallthrough]];
    }
    case 1:
    case 3:
        if (parameter == 1)
            frame.moves.mFlagAltPose = 1;
        AirDampVelocity(mAttackTarget, -0.1f, 0);
        if (UpdateActionMotion() != 0) {
            EndOrFall(*this, 0, 2);
            return;
        }
        break;
    // A second way into the action: entered at step 2, it plays 0x0d0 whatever the hand holds,
    // makes its first motion update here and then joins step 3, which shares its body with step 1.
    // Parameter is not cleared on this path.
    case 2:
        mPauseWindowAlt = 1;
        PlayActionMotion(kOwn, 0x0d0, 0, 10.0f, 0.0f, 0);
        if (mAttackTarget == nullptr)
            TurnForAttack(0);
        step = 3;
        AirDampVelocity(mAttackTarget, -0.1f, 0);
        UpdateActionMotion();
        break;
    default:
        step = 0;
        break;
    }
    bool close = false;
    if (auto* t = dynamic_cast<cGameObj*>(mAttackTarget)) {
        const D3DXVECTOR4& a = t->Position();
        const D3DXVECTOR4& p = Position();
        // Height is left out. Offsets of 0.6 and 0.6 give 0.72, which is close; 1.0 and 0.5 give
        // 1.25, which is not. Without a target the cast yields null and close stays false.
        close = (a.x - p.x) * (a.x - p.x) + (a.z - p.z) * (a.z - p.z) <= 1.0f;
    }
    // Within one unit of the target the motion's own travel is dropped, so the provoke does not
    // carry the player into the enemy.
    if (!close)
        motion.ApplyRootMotion(1.0f, 1.0f);
    if (mAttackTarget != nullptr)
        FaceObject(mAttackTarget, 0);
    TurnToTargetAngle(kTurnRate, kTurnStep);
    // This runs on each frame the flag is up, and CanEnterTimedState is asked again each time
    // before anything is given.
    if (motion.seq.TestFlagA(6) != 0) {
        // The provoke's window: an enemy that can enter its timed state is
        // pushed into it and pays gauge; accessory 5 also heals.
        auto* enemy = dynamic_cast<cEnemyObj*>(mAttackTarget);
        if (enemy != nullptr && (enemy->flags.load() & cObj::kFlagEnemy) != 0 && enemy->CanEnterTimedState() != 0) {
            enemy->AddDamageTotal(kProvokeDamage);
            enemy->GivePlayerGauge(kProvokeGauge);
            if (player_damage::Accessory(kProvokeAccessory)) {
                EspManager::CallEffectOnObject(kPlayerBank, kProvokeHealEffect, &timeScaleHandle, this, -1, nullptr,
                                               0);
                AddHp(kProvokeHeal);
            }
        }
        frame.moves.mFlagWeaponShow = 1;
    }
}
