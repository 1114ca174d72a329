// The em0000 recoil of a repelled attack (25), the downed body and its
// slide (30), the get-up (31) and the guard stance on the ground (32), with
// the checks of 30, 31 and 33 (the check of 0 is with the idle).

#include "enemy/em0000.h"

#include "esp/EspCallEffect.h"
#include "hw/app/GameFlags.h"
#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "model/cMotion.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"
#include "weapon/EnemyWeaponCalls.h"

#include <algorithm>

namespace {

constexpr float kPi = 3.1415927f;

// 25.
constexpr int kRecoilMotion = 0x076;
constexpr float kRecoilPush = -0.2f, kRecoilKnock = 90.0f;
// 30.
constexpr int kDownMotion = 0x046, kDownFaceUpMotion = 0x043;
constexpr int kSlideFaceUp = 0x07d, kSlideFaceDown = 0x07e;
constexpr float kDownBlend = 3.0f, kSlideBlend = 10.0f;
constexpr int kDownArmourState = 4;
constexpr float kDownFrames = 18.0f;
constexpr float kDownStunFrames = 300.0f;
constexpr float kSlideFrames = 360.0f, kSlideSoundFrames = 120.0f, kSlideAccelFrames = 30.0f;
constexpr float kSlideAccel = 0.05f, kSlideBrake = 0.02f, kSlideScale = 0.07f;
// The step is 2 degrees in radians, scaled by timeScale where it is used.
constexpr float kSlideTurnRate = 0.1f, kSlideTurnStep = 0.034906585f;
constexpr int kSlideCue = 24, kSlideAltCue = 28;
constexpr int kAppWord = 2;
constexpr std::uint32_t kRoomIntro = 0x100000, kNoSlide = 0x80000;
// 31.
constexpr int kGetUpFromSlide = 0x07f;
constexpr int kGetUpFaceDown[2] = {0x00b, 0x00d}, kGetUpFaceUp[2] = {0x00a, 0x00c};
constexpr float kGetUpSlideBlend = 20.0f, kGetUpBlend = 1.0f;
constexpr int kGetUpDownFlag = 10;
constexpr float kGetUpKnock = 2.0f;
constexpr float kOverwhelming = 100000000.0f;
// 32.
// 073, then 074 and 075.
constexpr int kGuardStart = 0x073;
constexpr float kGuardPush = -0.05f, kGuardPushLight = -0.01f, kGuardDecay = 0.95f;
constexpr float kGuardHoldFrames = 30.0f, kGuardBlend = 3.0f, kShieldBlend = 10.0f;
constexpr int kGuardEndEffect = 5;

bool ArmedClass(int w)
{
    // These classes slide only with part bit 0 set; the others need no part bit.
    return w == 1 || w == 3 || w == 5;
}

} // namespace

// ---- the checks

void em0000::CheckGetUp()
{
    // A non-zero result ends the check, so the airborne switch below cannot replace what that call
    // decided.
    if (CheckUnstableGround(1) != 0)
        return;
    if (airborne != 0)
        SetAction(kModeNormal, eActAirborne, 0, 0);
}

void em0000::CheckRecover()
{
    CheckUnstableGround(0);
}

void em0000::CheckAirGuard()
{
    if (airborne == 0)
        SetAction(kModeNormal, eActLand, 0, 0);
}

// ---- 25: recoil

void em0000::ExecAttackShaken()
{
    if (step == 0) {
        PlayMotion(kRecoilMotion, 0.0f, 0);
        // Negative z, so the push is backward in the body's own frame.
        pushVector = D3DXVECTOR4(0.0f, 0.0f, kRecoilPush, 1.0f);
        knockTimer = kRecoilKnock;
        step = 1;
    } else if (motion.Update() != 0) {
        // A stun still running takes precedence over the normal choice of wait or walk.
        if (stunTimer > 0.0f)
            SetAction(kModeNormal, eActStun, 0, 0);
        else
            DecideWaitOrWalk();
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// ---- 30: downed

void em0000::ExecGetUp()
{
    downFlag = 1;
    // Step 0 lasts a single call, so the slide is decided once, on entry. Touching a contact while
    // grounded rules it out. Otherwise it takes a tilted body, the first flag set and the second
    // clear: class 2 then slides, while class 3 without part bit 0 just lies down.
    if (step == 0 && !(contact.IsTouching() && groundFlag != 0)) {
        const bool allowed =
            tilted != 0 && GameFlags::Test(kAppWord, kRoomIntro) && !GameFlags::Test(kAppWord, kNoSlide);
        if (allowed && (!ArmedClass(weaponClass) || (partBits & PartBit(0)) != 0))
            step = 2;
    }
    const bool alt = (partBits & PartBit(1)) != 0;
    switch (step) {
    case 0:
        if (downPose == 0) {
            PlayMotion(kDownMotion, kDownBlend, 0);
            wp0100::SetState(Child(childWp0100), kDownArmourState);
        } else {
            PlayMotion(kDownFaceUpMotion, kDownBlend, 0, 0);
        }
        workFloat0 = kDownFrames;
        // The long stun is for a weakened body that is not powered up. Step 1 also waits for
        // stunTimer, so this keeps it down well past the 18 frames.
        if (parameter != 0 && hp < maxHp / 4 && IsPoweredUp() == 0) {
            stunTimer = kDownStunFrames;
            stunMeter = 0.0f;
        }
        step = 1;
        break;
    case 1:
        lying = 1;
        motion.Update();
        workFloat0 -= timeScale;
        // Both timers must have run out. The lying time counts in timeScale, so at 0.5 the 18
        // frames take 36 calls. The even draw passes 0 or 1, which picks one of two get-up
        // motions; 2 is kept for the end of a slide.
        if (workFloat0 <= 0.0f && stunTimer <= 0.0f)
            SetAction(kModeNormal, eActRecover, 0, gRandom.RangeFloat(0.0f, 1.0f) >= 0.5f ? 0 : 1);
        break;
    // From here parameter no longer holds the caller's value: 1 means the body slides face up and
    // must still turn over in step 4, 0 that it is face down already.
    case 2:
        if (downPose != 0) {
            PlayMotion(kSlideFaceUp, kSlideBlend, 0);
            parameter = 1;
            // Face up, the heading starts half a turn from the yaw and is brought back to it
            // during step 3.
            slideHeading = WrapAngle(Angles().y + kPi);
        } else {
            PlayMotion(kSlideFaceDown, kSlideBlend, 0);
            parameter = 0;
            slideHeading = Angles().y;
        }
        workFloat0 = kSlideFrames;
        {
            D3DXMATRIX yaw, turn;
            D3DXMatrixRotationY(&yaw, Angles().y);
            // Yaw first, then the frame the body stands in, so that local -z follows the tilted
            // surface. The direction is fixed here; later turns of the heading or yaw do not bend
            // the path.
            D3DXMatrixMultiply(&turn, &yaw, &RotationMatrix());
            const D3DXVECTOR3 back(0.0f, 0.0f, -1.0f);
            D3DXVECTOR3 world;
            D3DXVec3TransformNormal(&world, &back, &turn);
            slideDir = D3DXVECTOR4(world.x, world.y, world.z, 1.0f);
        }
        PlaySe(alt ? kSlideAltCue : kSlideCue, static_cast<int>(kFamilyOwner), 1, 0);
        slideSoundTime = kSlideSoundFrames;
        slideSpeed = 0.0f;
        slideAccelTime = kSlideAccelFrames;
        step = 3;
        break;
    case 3:
    // Both slide steps share this code. Step 3 lasts until its motion ends, step 5 until the slide
    // time is over.
    case 5: {
        if (cPlayerView* p = PlayerObject())
            p->EnemySlides(this, childEscort.Get());
        lying = 1;
        if (slideAccelTime > 0.0f) {
            slideAccelTime -= timeScale;
            // At a timeScale of 1 the speed climbs by 0.05 to its cap of 1 in about 20 calls,
            // stays there until the 30 frames are up, then loses 0.02 a call and stops after about
            // 50 more.
            slideSpeed = std::min(1.0f, slideSpeed + kSlideAccel);
        } else {
            slideSpeed = std::max(0.0f, slideSpeed - kSlideBrake);
            // Step 3 turns only the stored heading toward the yaw; step 5 turns the body itself
            // toward targetAngle.
            if (step == 3)
                slideHeading = ApproachAngle(slideHeading, Angles().y, kSlideTurnRate, timeScale * kSlideTurnStep);
            else
                Angles().y = ApproachAngle(Angles().y, targetAngle, kSlideTurnRate, timeScale * kSlideTurnStep);
        }
        // Full speed is 0.07 units a frame.
        const float d = slideSpeed * kSlideScale * timeScale;
        Position().x += slideDir.x * d;
        Position().y += slideDir.y * d;
        Position().z += slideDir.z * d;
        // Update has to stay the left operand: step 5 needs its motion advanced too, though it
        // ignores the end. The break leaves the slide and sound timers untouched for this call.
        if (motion.Update() != 0 && step == 3) {
            step = 4;
            break;
        }
        workFloat0 -= timeScale;
        // The 360 frames run across steps 3 and 5, as nothing restarts them in between. Parameter
        // 2 selects the get-up made for a slide.
        if (workFloat0 <= 0.0f) {
            SetAction(kModeNormal, eActRecover, 0, 2);
            break;
        }
        slideSoundTime -= timeScale;
        if (slideSoundTime <= 0.0f) {
            PlaySe(alt ? kSlideAltCue : kSlideCue, static_cast<int>(kFamilyOwner), 1, 0);
            slideSoundTime = kSlideSoundFrames;
        }
        break;
    }
    case 4:
        // Only a face-up body changes motion here; a face-down one already plays this one and is
        // not restarted.
        if (parameter != 0) {
            downPose = 0;
            PlayMotion(kSlideFaceDown, kSlideBlend, 0);
            parameter = 0;
        }
        step = 5;
        break;
    default:
        break;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// ---- 31: get up

void em0000::ExecRecover()
{
    if (step == 0) {
        cGameObj* armour = Child(childWp0100);
        // Tested before downPose, since a slide has one get-up motion whichever way the body lay.
        if (parameter == 2) {
            PlayMotion(kGetUpFromSlide, kGetUpSlideBlend, 0, 0);
        } else if (downPose == 0) {
            PlayMotion(kGetUpFaceDown[parameter == 0 ? 0 : 1], kGetUpBlend, 0, 0);
            if (weaponClass >= 0 && weaponClass <= 2 && armour != nullptr)
                wp0100::SetState(armour, parameter == 0 ? 1 : 2);
        } else {
            PlayMotion(kGetUpFaceUp[parameter == 0 ? 0 : 1], kGetUpBlend, 0, 0);
            wp0100::SetState(armour, 0);
        }
        step = 1;
    }
    if (motion.Update() == 0) {
        // While the sequence flag is up the body still counts as down, and knockTimer is set back
        // to 2 on each such call.
        if (motion.seq.TestFlagA(kGetUpDownFlag) != 0) {
            downFlag = 1;
            knockTimer = kGetUpKnock;
        }
        motion.ApplyRootMotion(1.0f, 1.0f);
        return;
    }
    // The order matters: a running stun comes before the power-up, even at low hit points, and the
    // power-up before the ordinary choice.
    if (stunTimer > 0.0f) {
        SetAction(kModeNormal, eActStun, 0, 0);
    } else if (hp < maxHp / 4 && IsPoweredUp() == 0 && CanEnterTimedState() != 0) {
        AddDamageTotal(kOverwhelming);
        SetAction(kModeNormal, eActPowerUp, 0, 0);
    } else {
        DecideWaitOrWalk();
    }
}

// ---- 32: guard stance

void em0000::ExecGuardSlide()
{
    RunGuardStance(kGuardStart, kGuardPush, kGuardPushLight, false);
}

// The stance on the ground (32) and its twin off the ground (33): pushed
// back through the first motion and 30 frames of the second, then the
// third; the one in the air falls (41) when it ends off the ground.
void em0000::RunGuardStance(int firstMotion, float push, float lightPush, bool air)
{
    // Raised again on each call, in all steps, the closing motion included.
    guardMode = 1;
    // Moves by the current push along the yaw, then keeps 95% of it: -0.05, -0.0475, -0.0451 and
    // so on. About half is left after 14 calls.
    const auto pushStep = [this] {
        PushStep(pushVector, Angles().y);
        pushVector = pushVector * kGuardDecay;
    };
    switch (step) {
    case 0:
        PlayMotion(firstMotion, 0.0f, 0);
        wp0101::SetState(Child(childWp0101), 0);
        wp0103::SetState(Child(childWp0103), 0);
        wp0100::SetState(Child(childWp0100), 0);
        wp010a::SetState(Child(childWp010a), 0, kShieldBlend);
        // A non-zero parameter picks the lighter push, on the ground a fifth of the full one.
        pushVector = D3DXVECTOR4(0.0f, 0.0f, parameter != 0 ? lightPush : push, 1.0f);
        if (air)
            velocity.y = 0.0f;
        step = 1;
        // Falling through advances the new motion and holds the guard on the very call that starts
        // it.
        [[fallthrough]];
    case 1:
        HoldGuard(0);
        if (motion.Update() != 0)
            step = 2;
        else
            pushStep();
        break;
    case 2:
        // The three motions are found by counting up from firstMotion, so their ids must be
        // consecutive, as 0x073 to 0x075 are.
        PlayMotion(firstMotion + 1, kGuardBlend, 0);
        workFloat0 = kGuardHoldFrames;
        step = 3;
        [[fallthrough]];
    case 3:
        HoldGuard(0);
        // The result is ignored because the hold timer, not the motion's length, ends this step.
        // The push carries on from where step 1 left it.
        motion.Update();
        workFloat0 -= timeScale;
        if (workFloat0 > 0.0f)
            pushStep();
        else
            step = 4;
        break;
    case 4:
        PlayMotion(firstMotion + 2, kGuardBlend, 0);
        // HoldGuard is no longer called from this step on.
        EspManager::CallEffectOnObject(kFamilyOwner, kGuardEndEffect, &timeScaleHandle, this, -1, this, 0);
        step = 5;
        [[fallthrough]];
    case 5:
        if (motion.Update() != 0) {
            // The ground is tested only now, so an air stance that has touched down meanwhile goes
            // on to wait or walk. The return skips root motion for the call that changes action.
            if (air && groundFlag == 0)
                SetAction(kModeNormal, eActFall, 0, 0);
            else
                DecideWaitOrWalk();
            return;
        }
        break;
    default:
        break;
    }
    // The ground stance moves with its motions throughout, the air one
    // only in its last.
    if (!air || step == 5)
        motion.ApplyRootMotion(1.0f, 1.0f);
}
