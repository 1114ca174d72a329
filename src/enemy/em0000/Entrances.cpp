// The em0000 entrances: the appearances in place (107, 108, 109), the
// rise and descent of the lift command (110, 111), growing in while
// gliding (115), the drop from above (116), the jumps in (117, 118) and
// the flying descent (119). They keep the enemy out of play until it is
// in, and mark it entering for the battle.

#include "enemy/em0000.h"

#include "enemy/em0000/PlayerWatch.h"
#include "esp/EspCallEffect.h"
#include "hw/math/cRandom.h"
#include "model/cMotion.h"
#include "obj/Player.h"
#include "weapon/EnemyWeaponCalls.h"
#include "weapon/cHeldWeapon.h"

#include <algorithm>
#include <cmath>

namespace {

// Runs each entrance as a small state machine on step, advanced once per call. Setup usually falls
// through into the first playing step, so a motion is started and updated in the same frame. The
// Act methods move the body and play it; the Check methods watch for ground contact and move step
// or the action on. Damage timers and flags are written again on every frame that needs them,
// while entering is set at the start and must be cleared on the way out. The work fields are
// shared storage whose meaning changes with the action, so each action fills the ones it uses in
// step 0.
constexpr std::uint32_t kPushFlag = cObj::kFlagBodyPush, kBackgroundFlag = cObj::kFlagBackground;
constexpr std::uint32_t kTargetableFlag = cObj::kFlagTargetable;
constexpr float kHoldOffHits = 2.0f;

// 107-109.
constexpr int kAppearMotion = 0x001, kAppearEndMotion = 0x002, kAppearFadeMotion = 0x010;
constexpr std::uint32_t kAppearPlayFlags = cMotion::kPlayNoCamera;
constexpr int kHiddenFlag = 7, kUnhittableFlag = 8;
constexpr int kAppearSubState = 11, kAppearEndSubState = 13;
constexpr int kAppearEffect = 10, kAppearEndEffect = 11;
constexpr std::uint32_t kNoLiftOff = 0x80000000u;
// The step is 1/120, so the fade takes 120 of the 300 frames and the body stands fully visible for
// the rest.
constexpr float kFadeFrames = 300.0f, kFadeInStep = 0.008333334f;
// 110, 111, 115.
constexpr int kRiseMotion = 0x079, kHoverMotion = 0x007;
constexpr int kRiseArmourState = 7;
constexpr float kRiseFrames = 300.0f, kRiseClimb = 0.1f, kSinkSpeed = -0.2f;
constexpr float kGrowStart = 0.1f, kGrowStep = 0.005f, kGrowFadeStep = 0.01f, kGlideFrames = 300.0f;
constexpr float kGlideBrake = 0.9f, kGlideStop = 0.005f;
// 116.
constexpr int kDropMotion = 0x300, kDropLandMotion = 0x301;
constexpr float kDropFall = -10.0f;
constexpr int kDropLandEffect = 102;
constexpr int kUntouchableFlag = 1, kNoPushFlag = 0, kLandFlag = 2;
// 117, 118.
constexpr int kJumpMotion = 0x01e, kJumpArmourState = 11;
constexpr float kJumpRise = 30.0f, kLeapRise = 45.0f, kLeapForward = 0.1f;
// From no forward speed, a gain of 0.005 per frame reaches the limit of 0.05 in ten frames at time
// scale 1.
constexpr float kJumpFrames = 180.0f, kJumpForwardGain = 0.005f, kJumpForwardMost = 0.05f;
constexpr int kLeapEffect = 126, kLeapCue = 180;
// 119.
constexpr int kFlyMotion = 0x085, kDiveMotion = 0x086, kDiveDownMotion = 0x087, kFlyLandMotion = 0x088;
constexpr int kFlyArmourState = 13, kDiveArmourState = 14, kDiveDownArmourState = 15, kFlyLandArmourState = 16;
constexpr float kFlyFrames = 120.0f, kFlyTrail = 6.0f;
constexpr float kSinkFast = -0.4f, kSinkSlow = -0.2f;
constexpr float kDescentEnd = 4.0f, kHoverHigh = 2.0f, kHoverLow = 1.0f, kHoverStep = 0.002f;
// The phase step is 10 degrees in radians, so one full bob takes 36 frames at time scale 1.
constexpr float kBobStep = 0.17453292f, kBobHeight = 0.01f;
constexpr float kDiveAxesDot = 0.9f, kDiveScale = 1.5f;
constexpr int kFlyTrailEffect = 100;

// The bits are cleared in one atomic operation, so a change made to other bits at the same moment
// is not lost.
void ClearFlags(em0000& e, std::uint32_t bits)
{
    e.flags.fetch_and(~bits);
}

// Called on every airborne frame rather than once at the start. The relaxed store makes the stance
// itself atomic but orders no other data with it.
void Lift(em0000& e)
{
    e.weaponStance.store(1, std::memory_order_relaxed);
    e.move.carryPosition = 0;
}

// Takes a step per frame in the body's own axes and applies the time scale itself, so callers must
// pass it unscaled: 0.2 at time scale 0.5 moves the body 0.1.
void MoveThroughRotation(em0000& e, const D3DXVECTOR3& local)
{
    D3DXVECTOR3 w;
    D3DXVec3TransformNormal(&w, &local, &e.RotationMatrix());
    e.Position().x += w.x * e.timeScale;
    e.Position().y += w.y * e.timeScale;
    e.Position().z += w.z * e.timeScale;
}

// What every frame of 107-109 ends with.
void AppearFrame(em0000& e)
{
    e.motion.ApplyRootMotion(1.0f, 1.0f);
    cHeldWeapon::SetMoving(em0000::Child(e.childWp0200), 1);
    // The motion data decides, through its flags, on which frames the body is hidden and cannot be
    // pushed, and below on which it takes no damage.
    if (e.motion.seq.TestFlagA(kHiddenFlag) != 0) {
        e.Deactivate();
        ClearFlags(e, kPushFlag);
    }
    if (e.motion.seq.TestFlagA(kUnhittableFlag) != 0)
        e.noDamageTimer = kHoldOffHits;
}

// Step 2 of 107-109: the second motion, the weapons shown.
void StartAppearEnd(em0000& e, float blend)
{
    e.PlayMotion(kAppearEndMotion, blend, kAppearPlayFlags, 0);
    // childWp0101 gets both a new state and the effect, while the three slots below get the effect
    // only. Empty slots are skipped.
    if (cGameObj* sub = em0000::Child(e.childWp0101)) {
        wp0101::SetState(sub, kAppearEndSubState);
        EspManager::CallEffectOnHandle(&e.effHandleB, em0000::kFamilyOwner, kAppearEndEffect, &e.timeScaleHandle, sub,
                                       -1, &e, 0);
    }
    for (cObjRef* slot : {&e.childWp0105, &e.childWp0109, &e.childWp0128})
        if (cGameObj* w = em0000::Child(*slot))
            EspManager::CallEffectOnHandle(&e.effHandleB, em0000::kFamilyOwner, kAppearEndEffect, &e.timeScaleHandle,
                                           w, -1, &e, 0);
    // Moving on to 3 here keeps the next frame from entering step 2 again, which would restart the
    // motion and the effects.
    e.step = 3;
}

// The end of 107-109: the lift-off for a wp0106 carrier in whole armour,
// else the idle choice (strafe) or the combat wait.
void EndAppearance(em0000& e, bool mayStrafe)
{
    // A lift-off needs both childWp0106 and childWp0100, an unbroken main weapon and the top bit
    // of spawnWordB clear. Failing any of these, mayStrafe chooses between DecideWaitOrWalk and
    // the plain combat wait.
    if (e.childWp0106.Get() != nullptr && e.mainWeaponBroken == 0 && (e.spawnWordB & kNoLiftOff) == 0 &&
        e.childWp0100.Get() != nullptr)
        e.SetAction(cObj::kModeNormal, eActRaiseWeapon, 0, 0);
    else if (mayStrafe)
        e.DecideWaitOrWalk();
    else
        e.SetAction(cObj::kModeNormal, eActCombatWait, 0, 0);
}

} // namespace

// entering is raised first and taken back for argument 0 and for unknown arguments. An unknown
// argument leaves the running action alone but still ends the entering state. For 1 and 2 the
// started action clears it later.
void em0000::LiftCommand(int argument)
{
    entering = 1;
    switch (argument) {
    case 0:
        entering = 0;
        SetAction(kModeNormal, eActCombatWait, 0, 0);
        break;
    case 1:
        SetAction(kModeNormal, eActScriptRise, 0, 0);
        break;
    case 2:
        SetAction(kModeNormal, eActScriptDescend, 0, 0);
        break;
    default:
        entering = 0;
        break;
    }
}

// ---- 107, 108: appearance

// em0000::ActAppear. In: the parameter (1: entering). Out: 001 played at
// full speed with its effect, then 002 with the weapons shown; at its end
// the lift-off (50) or the idle choice.
void em0000::ActAppear()
{
    appearing = 1;
    switch (step) {
    case 0:
        UpdateMatrices();
        PlayMotion(kAppearMotion, 0.0f, kAppearPlayFlags, 0);
        wp0101::SetState(Child(childWp0101), kAppearSubState);
        wp0128::SetAppear(Child(childWp0128));
        // entering is touched only for parameter 1, both here and at the end, so another parameter
        // leaves its value as it was.
        if (parameter == 1)
            entering = 1;
        EspManager::CallEffectOnHandle(&effHandleB, kFamilyOwner, kAppearEffect, &timeScaleHandle, this, -1, this, 0);
        step = 1;
        [[fallthrough]];
    case 1:
        KeepFullSpeed();
        appearMotion = 1;
        // A nonzero result from Update means the motion has ended. The effects of the first motion
        // are killed before step 2 starts new ones on effHandleB, and that step runs on the next
        // frame.
        if (motion.Update() != 0) {
            effHandleA.KillAll(0);
            effHandleB.KillAll(0);
            step = 2;
        }
        break;
    case 2:
        StartAppearEnd(*this, 3.0f);
        [[fallthrough]];
    case 3:
        if (motion.Update() != 0) {
            if (parameter == 1)
                entering = 0;
            EndAppearance(*this, true);
        }
        break;
    default:
        break;
    }
    AppearFrame(*this);
}

// Differs from ActAppear in that it always marks the enemy entering, leaves childWp0128 and
// effHandleA alone, and ends in the combat wait where ActAppear may walk.
void em0000::ActAppearQuick()
{
    appearing = 1;
    switch (step) {
    case 0:
        UpdateMatrices();
        PlayMotion(kAppearMotion, 0.0f, kAppearPlayFlags, 0);
        wp0101::SetState(Child(childWp0101), kAppearSubState);
        entering = 1;
        EspManager::CallEffectOnHandle(&effHandleB, kFamilyOwner, kAppearEffect, &timeScaleHandle, this, -1, this, 0);
        step = 1;
        [[fallthrough]];
    case 1:
        KeepFullSpeed();
        appearMotion = 1;
        if (motion.Update() != 0) {
            effHandleB.KillAll(0);
            step = 2;
        }
        break;
    case 2:
        StartAppearEnd(*this, 3.0f);
        [[fallthrough]];
    case 3:
        if (motion.Update() != 0) {
            entering = 0;
            EndAppearance(*this, false);
        }
        break;
    default:
        break;
    }
    AppearFrame(*this);
}

// ---- 109: appearance fading in

// em0000::ActAppearFade. State: the frames of the first motion
// (workFloat0, counted by 1.0 whatever the time scale). Out: 010 while the
// body fades in over 120 frames, 002 after exactly 300, then as 108.
void em0000::ActAppearFade()
{
    appearing = 1;
    switch (step) {
    case 0:
        PlayMotion(kAppearFadeMotion, 0.0f, 0, 0);
        workFloat0 = kFadeFrames;
        entering = 1;
        fadeAlpha = 0.0f;
        step = 1;
        [[fallthrough]];
    case 1:
        // The fade counts the frames shown (exact in floats): 1.0 at 120.
        fadeLock = 1;
        // The added 1 makes the first frame show 1/120 instead of nothing. With workFloat0 at 181
        // the sum is 120 and the alpha is full; the minimum holds it there for the remaining
        // frames.
        fadeAlpha = std::min(1.0f, (kFadeFrames - workFloat0 + 1.0f) * kFadeInStep);
        // The result is ignored on purpose of the count below: this step ends after 300 frames
        // even if the motion ends sooner or later.
        motion.Update();
        workFloat0 -= 1.0f;
        if (workFloat0 <= 0.0f)
            step = 2;
        break;
    case 2:
        StartAppearEnd(*this, 10.0f);
        [[fallthrough]];
    case 3:
        if (motion.Update() != 0) {
            entering = 0;
            EndAppearance(*this, false);
        }
        break;
    default:
        break;
    }
    AppearFrame(*this);
}

// ---- 110, 111: the lift command's rise and descent

void em0000::ActRise()
{
    noDamageTimer = kHoldOffHits;
    KeepFullSpeed();
    ClearFlags(*this, kTargetableFlag);
    Lift(*this);
    switch (step) {
    case 0:
        entering = 1;
        PlayMotion(kRiseMotion, 15.0f, 0);
        wp0100::SetState(Child(childWp0100), kRiseArmourState);
        workFloat0 = kRiseFrames;
        workVec = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        step = 1;
        [[fallthrough]];
    case 1:
        motion.Update();
        // The climb is timed by the time scale, so 300 frames at full speed become 600 at half
        // speed.
        workFloat0 -= timeScale;
        if (workFloat0 <= 0.0f) {
            step = 2;
        } else if (gPlayer != nullptr) {
            // The climb of 0.1 is scaled here before the call, unlike the steps given to
            // MoveThroughRotation.
            SteerActionVelocity(D3DXVECTOR4(0.0f, kRiseClimb * timeScale, 0.0f, timeScale));
        } else {
            // Without a player there is nothing to steer by, so the body moves on by workVec as it
            // stands; it is zero after step 0.
            Position().x += workVec.x * timeScale;
            Position().y += workVec.y * timeScale;
            Position().z += workVec.z * timeScale;
        }
        break;
    case 2:
        PlayMotion(kHoverMotion, 20.0f, 0);
        entering = 0;
        step = 3;
        [[fallthrough]];
    // The hover has no end of its own. It lasts until another action is set, for instance by
    // LiftCommand, and the body stays untargetable and protected from damage meanwhile, although
    // entering is already 0.
    case 3:
        motion.Update();
        break;
    default:
        break;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

void em0000::ActDescend()
{
    ClearFlags(*this, kTargetableFlag);
    noDamageTimer = kHoldOffHits;
    KeepFullSpeed();
    Lift(*this);
    if (step == 0) {
        PlayMotion(kHoverMotion, 20.0f, 0);
        entering = 1;
        step = 1;
    }
    motion.Update();
    motion.ApplyRootMotion(1.0f, 1.0f);
    // The sink follows the body's own up axis, not world y, and adds to whatever the root motion
    // has moved.
    MoveThroughRotation(*this, D3DXVECTOR3(0.0f, kSinkSpeed, 0.0f));
    // Ground contact is the only way out. childWp0100 is put back to state 0 here because ActRise
    // left it in its rising state.
    if (groundFlag != 0) {
        entering = 0;
        wp0100::SetState(Child(childWp0100), 0);
        SetAction(kModeNormal, eActCombatWait, 0, 0);
    }
}

// ---- 115: growing in while gliding

// State: the size factor (workFloat0), the glide speed (workFloat1), the
// glide frames (workFloat2).
void em0000::ActGrowIn()
{
    KeepFullSpeed();
    Lift(*this);
    // This entrance holds knockTimer, where the other ones hold noDamageTimer.
    knockTimer = kHoldOffHits;
    if (step == 0) {
        PlayMotion(kHoverMotion, 20.0f, 0);
        wp0100::SetState(Child(childWp0100), kRiseArmourState);
        workFloat0 = kGrowStart;
        workFloat1 = kGrowStart;
        fadeAlpha = 0.0f;
        workFloat2 = kGlideFrames;
        velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        step = 1;
    }
    if (step == 1) {
        // The scale uses the factor before it grows, so the first frame shows a tenth of
        // baseScale. Full size takes about 180 steps of 0.005 and full alpha 100 steps of 0.01;
        // both ignore the time scale.
        Scale() = baseScale * workFloat0;
        workFloat0 = std::min(1.0f, workFloat0 + kGrowStep);
        fadeLock = 1;
        fadeAlpha = std::min(1.0f, fadeAlpha + kGrowFadeStep);
        motion.Update();
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    PushStep(D3DXVECTOR4(0.0f, 0.0f, workFloat1 * timeScale, 1.0f), Angles().y);
    workFloat2 -= timeScale;
    if (workFloat2 <= 0.0f) {
        // Once the glide time is over the speed shrinks by a tenth per frame. From 0.1 it takes 29
        // frames to fall below 0.005, and then the fall begins.
        workFloat1 *= kGlideBrake;
        if (workFloat1 < kGlideStop)
            SetAction(kModeNormal, eActFall, 0, 0);
    }
}

// ---- 116: drop from above

void em0000::CheckDropIn()
{
    // Both the landing flag of the motion and real ground contact are needed. If they do not meet
    // before the motion ends, ActDropIn goes to the fall action instead of the landing.
    if (step == 1 && motion.seq.TestFlagA(kLandFlag) != 0 && groundFlag != 0)
        step = 2;
}

void em0000::ActDropIn()
{
    KeepFullSpeed();
    switch (step) {
    case 0:
        // Time scale and motion speed are reset before the drop motion starts, so a slowdown
        // already in force does not carry into it.
        timeScale = 1.0f;
        motion.SetSpeed(1.0f);
        PlayMotion(kDropMotion, 3.0f, 0, 0);
        velocity = D3DXVECTOR4(0.0f, gravity * kDropFall, 0.0f, 1.0f);
        step = 1;
        [[fallthrough]];
    case 1:
        move.carryPosition = 0;
        if (motion.Update() != 0)
            SetAction(kModeNormal, eActFall, 0, 0);
        break;
    case 2:
        PlayMotion(kDropLandMotion, 3.0f, 0, 0);
        EspManager::CallEffectOnObject(kFamilyOwner, kDropLandEffect, &timeScaleHandle, this, -1, this, 0);
        step = 3;
        [[fallthrough]];
    case 3:
        if (motion.Update() != 0)
            SetAction(kModeNormal, eActCombatWait, 0, 0);
        break;
    default:
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    SetBodyBlast();
    if (motion.seq.TestFlagA(kUntouchableFlag) != 0) {
        ClearFlags(*this, kTargetableFlag | kBackgroundFlag);
        noDamageTimer = kHoldOffHits;
        KeepFullSpeed();
    }
    if (motion.seq.TestFlagA(kNoPushFlag) != 0)
        ClearFlags(*this, kPushFlag);
}

// ---- 117, 118: jumps in

void em0000::CheckJumpIn()
{
    // Upward speed rules out a landing, so the ground still touched at take-off does not end the
    // jump at once. The step test keeps it from acting before the launch speed is set.
    if (step > 0 && groundFlag != 0 && velocity.y <= 0.0f)
        SetAction(kModeNormal, eActLand, 0, 0);
}

namespace {

// 117 and 118 after their start: 180 frames to land, else vanish; 1 when
// the enemy vanished.
int JumpFrame(em0000& e, bool gainForward)
{
    e.motion.Update();
    e.workFloat0 -= e.timeScale;
    // Running out of time replaces the action, so the function leaves before any root motion or
    // blast is applied for the old one. Both callers ignore the result.
    if (e.workFloat0 <= 0.0f) {
        e.SetAction(cObj::kModeNormal, eActVanish, 0, 0);
        return 1;
    }
    // Forward speed builds up only while falling, and the minimum also cuts down a speed already
    // above 0.05.
    if (gainForward && e.velocity.y < 0.0f)
        e.velocity.z = std::min(kJumpForwardMost, e.velocity.z + kJumpForwardGain * e.timeScale);
    e.motion.ApplyRootMotion(1.0f, 1.0f);
    // The protection covers the rise only; on the way down these flags and timers are no longer
    // written here.
    if (e.velocity.y > 0.0f) {
        ClearFlags(e, kBackgroundFlag | kTargetableFlag);
        e.noDamageTimer = kHoldOffHits;
        e.KeepFullSpeed();
    }
    e.SetBodyBlast();
    return 0;
}

} // namespace

void em0000::ActJumpIn()
{
    ClearFlags(*this, kPushFlag);
    KeepFullSpeed();
    if (step == 0) {
        PlayMotion(kJumpMotion, 20.0f, 0);
        wp0100::SetState(Child(childWp0100), kJumpArmourState);
        // The launch speed is a multiple of gravity, so a change of gravity changes the jump with
        // it.
        velocity = D3DXVECTOR4(0.0f, gravity * kJumpRise, 0.0f, 1.0f);
        workFloat0 = kJumpFrames;
        step = 1;
    }
    JumpFrame(*this, true);
}

void em0000::ActLeapIn()
{
    ClearFlags(*this, kPushFlag);
    KeepFullSpeed();
    if (step == 0) {
        PlayMotion(kJumpMotion, 20.0f, 0);
        wp0100::SetState(Child(childWp0100), kJumpArmourState);
        velocity = D3DXVECTOR4(0.0f, gravity * kLeapRise, kLeapForward, 1.0f);
        workFloat0 = kJumpFrames;
        EspManager::CallEffectOnObject(kFamilyOwner, kLeapEffect, &timeScaleHandle, this, -1, this, 0);
        PlaySe(kLeapCue, static_cast<int>(kFamilyOwner), 1, 0);
        step = 1;
    }
    // No forward gain is asked for: the leap starts with 0.1 forward, and the limit in JumpFrame
    // would cut that to 0.05 as soon as it falls.
    JumpFrame(*this, false);
}

// ---- 119: flying descent

void em0000::CheckFlyDown()
{
    // With parameter 0 touching the ground ends the sinking. With parameter 1 ActFlyDown leaves
    // step 1 itself, once the hover is over and the axes agree.
    if (step == 1 && parameter == 0 && groundFlag != 0)
        step = 2;
    else if (step == 3 && motion.seq.TestFlagA(kLandFlag) != 0 && groundFlag != 0)
        step = 4;
}

// em0000::ActFlyDown. In: the parameter (0 sinks at 0.4 to the ground; 1
// sinks at 0.2 to 4 above the player, hovers 1-2 above it for 120 frames,
// then dives once the axes agree). State: workInt0 descending, workInt1
// the dive choice, workFloat0 the hover frames, workFloat1 the trail
// timer, workFloat2 the root-motion scale, workFloat3 the bob phase,
// workVec the action velocity.
void em0000::ActFlyDown()
{
    switch (step) {
    case 0:
        PlayMotion(kFlyMotion, 0.0f, 0);
        wp0100::SetState(Child(childWp0100), kFlyArmourState);
        workFloat0 = kFlyFrames;
        workFloat1 = kFlyTrail;
        workInt0 = 1;
        workInt1 = 1;
        workFloat2 = 1.0f;
        workFloat3 = 0.0f;
        workVec = D3DXVECTOR4(0.0f, parameter == 0 ? kSinkFast : kSinkSlow, 0.0f, 1.0f);
        step = 1;
        [[fallthrough]];
    case 1: {
        DisableSlopeAlign();
        KeepFullSpeed();
        ClearFlags(*this, kTargetableFlag);
        Lift(*this);
        noDamageTimer = kHoldOffHits;
        motion.Update();
        cGameObj* player = gPlayer;
        if (player != nullptr && parameter == 1) {
            ClearFlags(*this, kPushFlag | kBackgroundFlag);
            const D3DXVECTOR4 d = Position() - player->Position();
            D3DXVECTOR3 local;
            const D3DXVECTOR3 v(d.x, d.y, d.z);
            // The offset is turned into the body's own axes, so h is the height along its up axis
            // even when the body is tilted.
            D3DXVec3TransformNormal(&local, &v, &InverseRotationMatrix());
            const float h = local.y;
            // workInt0 works as a latch: once h has dropped below 4 the descent is over for good,
            // and only then does the hover time start to run.
            if (workInt0 != 0) {
                if (h < kDescentEnd)
                    workInt0 = 0;
            } else {
                DampActionVelocity();
                if (workFloat0 > 0.0f)
                    workFloat0 -= timeScale;
                // Above 2 the speed is nudged down and below 1 it is nudged up. Between them only
                // the damping acts, so the body settles in the band without being held to one
                // height.
                if (h > kHoverHigh)
                    workVec.y -= kHoverStep * timeScale;
                else if (h < kHoverLow)
                    workVec.y += kHoverStep * timeScale;
            }
        }
        MoveThroughRotation(*this, D3DXVECTOR3(workVec.x, workVec.y, workVec.z));
        workFloat3 += timeScale * kBobStep;
        // The bob runs along world y and adds up over frames: half a cycle of 18 frames lifts the
        // body by about 0.11, and the other half takes it back.
        Position().y += std::sin(workFloat3) * kBobHeight * timeScale;
        if (player != nullptr && parameter == 1 && workFloat0 <= 0.0f) {
            const D3DXMATRIX& r = RotationMatrix();
            // The second row of the matrix is the body's up axis in world space, since D3DX
            // multiplies row vectors.
            const D3DXVECTOR3 up(r._21, r._22, r._23);
            const D3DXVECTOR3 playerUp = em0000Player::UpAxis();
            const D3DXVECTOR3 back(0.0f, 0.0f, -1.0f);
            D3DXVECTOR3 facing;
            D3DXVec3TransformNormal(&facing, &back, &Root().world);
            // The root's world matrix may carry the body's scale, so the axis is normalised before
            // its dot product is held against 0.9, about 26 degrees.
            D3DXVec3Normalize(&facing, &facing);
            // Matching up axes choose the plain dive. If instead the body's backward axis lies
            // along the player's up, the downward dive is used. When neither fits, the body keeps
            // hovering and emits the trail effect every 6 frames.
            if (D3DXVec3Dot(&up, &playerUp) > kDiveAxesDot) {
                workInt1 = 0;
                step = 2;
            } else if (D3DXVec3Dot(&facing, &playerUp) > kDiveAxesDot) {
                workInt1 = 1;
                step = 2;
            } else {
                workFloat1 -= timeScale;
                if (workFloat1 <= 0.0f) {
                    workFloat1 = kFlyTrail;
                    EspManager::CallEffectOnObject(kFamilyOwner, kFlyTrailEffect, &timeScaleHandle, this, -1, this,
                                                   0);
                }
            }
        }
        break;
    }
    case 2:
        // A descent with parameter 0 arrives with workInt1 still 1 from step 0, so it takes the
        // second branch.
        if (workInt1 == 0) {
            PlayMotion(kDiveMotion, 3.0f, 0, 0);
            wp0100::SetState(Child(childWp0100), kDiveArmourState);
            // A flat body (scale y 0) keeps the neutral scale.
            const float sy = Scale().y;
            // Dividing by the scale offsets the body's size. A scale of 0.5 gives 2 times 1.5, or
            // 3, and the random factor spreads that between 3 and 6.
            workFloat2 = sy != 0.0f ? (1.0f / sy) * kDiveScale * gRandom.RangeFloat(1.0f, 2.0f) : 1.0f;
        } else {
            PlayMotion(kDiveDownMotion, 3.0f, 0, 0);
            wp0100::SetState(Child(childWp0100), kDiveDownArmourState);
        }
        step = 3;
        [[fallthrough]];
    case 3:
        DisableSlopeAlign();
        KeepFullSpeed();
        Lift(*this);
        AlignUpToTarget();
        // The end of the motion also leads to the landing step, so the dive cannot hang when
        // CheckFlyDown finds no ground.
        if (motion.Update() != 0)
            step = 4;
        break;
    case 4:
        PlayMotion(kFlyLandMotion, 3.0f, 0, 0);
        wp0100::SetState(Child(childWp0100), kFlyLandArmourState);
        // The root motion scale goes back to 1, otherwise the landing would travel with the
        // stretch chosen for the dive.
        workFloat2 = 1.0f;
        step = 5;
        [[fallthrough]];
    case 5:
        if (motion.Update() != 0) {
            SetAction(kModeNormal, eActCombatWait, 0, 0);
            return;
        }
        break;
    default:
        break;
    }
    motion.ApplyRootMotion(workFloat2, 1.0f);
}
