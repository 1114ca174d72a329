// The vehicle ride (391): the rider's steps on es009d (riding, jump,
// landing, throttle pose, side slide, bump, shooting, crash and the two
// scripted jumps), the lean, the throttle and brake factors, the movement,
// the wall probes and the vehicle commands of every frame.

#include "player/PlayerDamageCommon.h"
#include "player/SpeedEffect.h"
#include "player/pl0000.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "esp/EspCallEffect.h"
#include "gimmick/CourseController.h"
#include "hit/ColQueryThread.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/HwPad.h"
#include "hw/input/cInputMapper.h"
#include "hw/math/HwAngle.h"
#include "player/action/field/FieldMath.h"
#include "prop/RideVehicle.h"
#include "scene/GameOver.h"
#include "scene/ScenarioManager.h"
#include "scene/SceneManager.h"
#include "state/TimeScale.h"
#include "sound/SoundApi.h"

#include <algorithm>
#include <cmath>

namespace {

using field_math::Point;

constexpr const char* kVrPack = "es016e.dat";
constexpr std::uint32_t kVrBank = 0xb009d;
constexpr int kVrOwnSe = 0x10000;
constexpr int kVrRoom = 0x300;
constexpr float kVrPi = 3.14159265f;
// The stick's thresholds (0-1000 units; the pushed test is squared).
constexpr float kVrStickPushed = 90000.0f;
// The dead zone and the span add up to 1000, so a full push maps to exactly 1.
constexpr float kVrLeanDead = 300.0f, kVrLeanSpan = 700.0f;
constexpr float kVrLeanGain = 0.05f, kVrLeanDecay = 0.1f, kVrLeanStep = 0.2f;
// Negative is forward. The throttle pose starts below -300 but is held down to -270, so a stick
// trembling at the threshold does not flip the pose.
constexpr float kVrForward = -300.0f, kVrHoldForward = -270.0f, kVrBack = 300.0f;
constexpr float kVrReleaseFrames = 10.0f;
// Logical buttons, the fire bits and the keyboard jump key.
constexpr int kVrJumpButton = 3, kVrSlideButton = 8;
constexpr std::uint32_t kVrFireBits = 0xe0u;
constexpr int kVrJumpKey = 0xb8;
// Air times of the landing.
constexpr float kVrLandAir = 15.0f, kVrLandAirThrottle = 30.0f, kVrLandShake = 2.0f;
// The factors.
constexpr float kVrThrottleUp = 0.005f, kVrThrottleDown = 0.01f, kVrThrottleGain = 0.5f;
constexpr float kVrBrakeUp = 0.005f, kVrBrakeDown = 0.01f, kVrBrakeGain = 0.25f, kVrBumpBrake = 0.5f;
// The rate is 1/180: a crash fades the brake factor to zero in about 180 calls.
constexpr float kVrCrashRate = 0.0055555557f, kVrCrashEnd = 0.001f;
// Turns and probes.
constexpr float kVrBumpTurn = 0.2617994f, kVrBumpFacing = 0.4f;
// The angles are 2 degrees for the wall turn and 0.75 degree for the lean turn, each per frame at
// world scale 1.
constexpr float kVrWallTurn = 0.034906585f, kVrLeanTurn = 0.01308997f, kVrLeanTurnFrom = 0.1f;
constexpr float kVrCourseSpread = 0.5235988f, kVrCourseGain = 0.7f;
constexpr float kVrScriptedSpin = 0.09259259f;
constexpr std::uint32_t kVrProbeExclude = 0x400090, kVrProbeType = 0;
// The aims.
constexpr float kVrAimCone = 0.7853982f, kVrAimYaw = 1.2217305f, kVrAimPitch = 1.0471976f;
constexpr float kVrAimRange = 50.0f, kVrAimGrow = 0.1f, kVrLead = 10.0f;
constexpr float kVrShootFrames = 30.0f, kVrFirstShot = 5.0f, kVrRepeat = 10.0f, kVrRepeatHeld = 7.0f;
// The jumps.
constexpr float kVrJumpRise = 0.35f, kVrShortJumpFrames = 60.0f, kVrShortStep = 0.016666668f;
// The arc step is 3 degrees, so 60 calls sweep from 0 to pi, in step with the 1/60 progress of the
// short jump.
constexpr float kVrArcStep = 0.05235988f, kVrArcHeight = 2.0f;
constexpr int kVrShortCue = 666, kVrLongCue = 668, kVrLongLandCue = 667;
constexpr std::uint32_t kVrHeldWord = 2, kVrHeldBit = 0x2000000u;
constexpr int kVrCameraFront = 64, kVrCameraBack = 65;
constexpr float kVrDodgeGauge = 50.0f, kVrDodgeFlash = 30.0f;

// The frame flags of a step.
constexpr std::uint32_t kVrNoSkid = 1u << 0, kVrBump = 1u << 1, kVrCrash = 1u << 2, kVrScripted = 1u << 3;

// Lean-pose offsets by table and row 1-7 (rows 0 and 8 are zero).
constexpr float kVrLeanPose[5][7][3] = {
    {{-0.02f, 0.05f, 0.01f}, {-0.04f, 0.08f, 0.02f}, {-0.058f, 0.098f, 0.02f}, {-0.06f, 0.11f, 0.03f},
     {-0.065f, 0.095f, 0.012f}, {-0.05f, 0.07f, 0.01f}, {-0.032f, 0.04f, 0.016f}},
    {{0.02f, 0.05f, 0.01f}, {0.04f, 0.08f, 0.02f}, {0.058f, 0.095f, 0.02f}, {0.06f, 0.11f, 0.03f},
     {0.065f, 0.095f, 0.012f}, {0.05f, 0.07f, 0.01f}, {0.032f, 0.04f, 0.016f}},
    {{0.02f, 0.05f, 0.02f}, {0.05f, 0.09f, 0.03f}, {0.065f, 0.115f, 0.027f}, {0.07f, 0.115f, 0.025f},
     {0.07f, 0.102f, 0.02f}, {0.07f, 0.068f, 0.018f}, {0.05f, 0.038f, 0.014f}},
    {{-0.01f, 0.055f, 0.02f}, {-0.03f, 0.09f, 0.028f}, {-0.025f, 0.11f, 0.023f}, {-0.03f, 0.115f, 0.02f},
     {-0.022f, 0.107f, 0.01f}, {-0.022f, 0.087f, 0.007f}, {-0.03f, 0.045f, 0.017f}},
    {{0.0f, 0.05f, 0.02f}, {0.03f, 0.06f, 0.028f}, {0.035f, 0.09f, 0.028f}, {0.04f, 0.093f, 0.03f},
     {0.05f, 0.09f, 0.03f}, {0.05f, 0.065f, 0.02f}, {0.03f, 0.045f, 0.017f}},
};

// Movement, wheels and steering in RideAfterSteps follow this world scale, while the timers of the
// steps count down by the player's timeScale.
float VrWorldScale()
{
    return GlobalTimeScaleHandles[0].GetScale();
}

// The step's frame flags.
std::uint32_t VrStepFlags(int step)
{
    std::uint32_t f = 0;
    for (int s : {3, 5, 7, 11, 13, 17, 19, 21})
        if (step == s)
            f |= kVrNoSkid;
    // A bump keeps its flag through setup and reaction, which holds the throttle at 1 and the
    // brake at 0.5 until step 13 ends.
    if (step == 12 || step == 13)
        f |= kVrBump;
    if (step == 17)
        f |= kVrCrash;
    if (step == 19 || step == 21)
        f |= kVrScripted;
    return f;
}

// One row of a lean-pose table (0 and 8 zero).
D3DXVECTOR3 VrPoseRow(int table, int row)
{
    // The table stores rows 1 to 7 at indexes 0 to 6, so the guard also keeps the index in bounds.
    // Row 8 is really asked for, at full lean.
    if (row <= 0 || row >= 8)
        return D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    const float* r = kVrLeanPose[table][row - 1];
    return D3DXVECTOR3(r[0], r[1], r[2]);
}

} // namespace

cObj* pl0000::LiveRideObject(cObjRef& ref)
{
    // The reference is taken by address of the player's own field, so clearing it here stops later
    // frames from reaching the retired object. The vehicle and the mount share this path.
    cObj* o = ref.Get();
    if (o != nullptr && o->IsRetired()) {
        ref.Clear();
        return nullptr;
    }
    return o;
}

RideVehicle* pl0000::RiddenVehicle()
{
    cObj* o = LiveRideObject(rideVehicle);
    // An object of another type also gives null, so the steps test the pointer and the rider's
    // part goes on without a vehicle.
    return o != nullptr ? dynamic_cast<RideVehicle*>(o) : nullptr;
}

// ---- the lean and its layers

void pl0000::RideLean(float side)
{
    float target = 0.0f;
    // The whole stick must be pushed past 300 units, and the sideways part must pass its own dead
    // zone too; otherwise the target stays 0 and the lean decays.
    if (stickMagSq > kVrStickPushed) {
        // A side of -650 gives (650 - 300) / 700 = 0.5 and so a target of -0.5.
        const float c = std::clamp((std::fabs(side) - kVrLeanDead) / kVrLeanSpan, 0.0f, 1.0f);
        target = side < 0.0f ? -c : c;
    }
    // The lean closes 5 percent of the gap per frame towards a target but loses 10 percent per
    // frame without one, so it levels out faster than it builds. From 0 towards -0.5 the first
    // change is -0.025.
    float change = target != 0.0f ? (target - blendLayerWeight) * kVrLeanGain : -blendLayerWeight * kVrLeanDecay;
    change = std::clamp(change, -kVrLeanStep, kVrLeanStep) * timeScale;
    // RideLeanPose and the layer weights rely on this range of -1 to 1, whatever the time scale.
    blendLayerWeight = std::clamp(blendLayerWeight + change, -1.0f, 1.0f);
}

// The signed lean becomes two weights of which at most one is above zero: -0.4 gives a = 0.4 and b
// = 0. A layer may be null, as after the jump setup, so each is tested.
void pl0000::RideLeanWeights(float* a, float* b)
{
    *a = blendLayerWeight <= 0.0f ? -blendLayerWeight : 0.0f;
    *b = blendLayerWeight <= 0.0f ? 0.0f : blendLayerWeight;
    if (blendLayerA != nullptr)
        blendLayerA->weight = *a;
    if (blendLayerB != nullptr)
        blendLayerB->weight = *b;
}

void pl0000::RideLeanLayers()
{
    float a = 0.0f, b = 0.0f;
    RideLeanWeights(&a, &b);
    // The vehicle gets the same two weights as the rider, which keeps the two leaning together.
    if (RideVehicle* v = RiddenVehicle()) {
        v->layerWeights[0] = a;
        v->layerWeights[1] = b;
    }
}

void pl0000::RideAlongYaw(float zScale, bool tilted)
{
    D3DXMATRIX turn, m;
    D3DXMatrixRotationY(&turn, Angles().y);
    // With row vectors the first matrix acts first: the yaw turns the velocity, then
    // RotationMatrix tilts the result.
    if (tilted)
        D3DXMatrixMultiply(&m, &turn, &RotationMatrix());
    else
        m = turn;
    // The scale touches z alone. No time scale is applied here; the caller must already have put
    // it into zScale.
    const D3DXVECTOR3 local(rideVelocity.x, rideVelocity.y, rideVelocity.z * zScale);
    D3DXVECTOR3 d;
    // TransformNormal ignores translation, so d is a plain offset that can be added to the
    // position.
    D3DXVec3TransformNormal(&d, &local, &m);
    D3DXVECTOR4& at = Position();
    at.x += d.x;
    at.y += d.y;
    at.z += d.z;
}

// ---- the controls

int pl0000::CheckVehicleBump()
{
    const D3DXMATRIX& root = Root().world;
    const D3DXVECTOR4 from = Point(root, 0.0f, 2.0f, 0.0f);
    const D3DXVECTOR4 corners[2] = {Point(root, -0.8f, 2.0f, 0.8f), Point(root, 0.8f, 2.0f, 0.8f)};
    D3DXVECTOR3 back = field_math::Turned(root, 0.0f, 0.0f, -1.0f);
    D3DXVec3Normalize(&back, &back);
    // The first segment runs from the middle to the -x front corner, the second from that corner
    // across the nose to the +x one. The first accepted hit ends the search, so one call turns the
    // player by at most one bump.
    for (int i = 0; i < 2; ++i) {
        D3DXVECTOR4 at, normal;
        if (ColQueryThreadSegmentPosNormal(&at, &normal, i == 0 ? from : corners[0], corners[i], kVrProbeExclude,
                                           kVrProbeType, nullptr) == 0)
            continue;
        // With back as the reference, a wall met head-on gives about 1 and one running alongside
        // about 0. At 0.4 or less the contact is a graze and no bump.
        if (normal.x * back.x + normal.y * back.y + normal.z * back.z <= kVrBumpFacing)
            continue;
        if (RideVehicle* v = RiddenVehicle())
            v->CallEffect(i == 0 ? 0x10 : 0x11);
        // The 15 degree turn leads away from the side that was hit.
        Angles().y = WrapAngle(Angles().y + (i == 0 ? kVrBumpTurn : -kVrBumpTurn));
        if (SceneManager::GetRoomId() == kVrRoom)
            RideCourseCorrection();
        // The step is set here and played by VehicleRide; returning 1 stops the input checks from
        // overwriting it.
        step = 12;
        return 1;
    }
    return 0;
}

void pl0000::RideCourseCorrection()
{
    D3DXVECTOR4 course;
    // Without a course point the yaw stays as it is.
    if (CourseController::GetCoursePoint(&course) == 0)
        return;
    // The point in the player's frame (relative to its position).
    D3DXVECTOR3 local;
    const D3DXVECTOR4& at = Position();
    const D3DXVECTOR3 c(course.x - at.x, course.y - at.y, course.z - at.z);
    D3DXVec3TransformNormal(&local, &c, &InverseRotationMatrix());
    // RideAlongYaw applies RotationMatrix on top of the yaw, so its inverse is undone first and
    // the yaw is subtracted afterwards. What remains is the signed angle from the heading to the
    // course point.
    const float d = WrapAngle(std::atan2(local.x, local.z) - Angles().y);
    // Up to 30 degrees off is left to the player. Beyond that 70 percent of the error goes at
    // once: 40 degrees off turns by 28 and leaves 12.
    if (std::fabs(d) > kVrCourseSpread)
        Angles().y = WrapAngle(Angles().y + kVrCourseGain * d);
}

void pl0000::CheckVehicleRide()
{
    auto& w = actionWork;
    // Input is accepted in these four steps. The others run until they end themselves, except the
    // jump, which is handled just below.
    const bool neutral = step == 1 || step == 5 || step == 9 || step == 15;
    if (step == 3) {
        // The vertical speed is tested first because the vehicle may still count as grounded on
        // the frame it takes off; without that the jump could land at once.
        if (mVelocity.y <= 0.0f && IsGrounded() != 0)
            step = 4;
        return;
    }
    if (!neutral)
        return;
    // A bump outranks the player's input. After it the order is jump, slide, shooting, landing and
    // throttle pose, and the first match wins.
    if (CheckVehicleBump() != 0)
        return;
    const bool jumpKey = step == 1 && IsBindingPressed(kVrJumpKey) != 0;
    if ((padTriggered & cGameProgress::GetActionButtons(kVrJumpButton)) != 0 || jumpKey) {
        step = 2;
        return;
    }
    if ((padTriggered & cGameProgress::GetActionButtons(kVrSlideButton)) != 0 && IsGrounded() != 0) {
        step = 10;
        return;
    }
    const bool fire = (mPadInput.down & kVrFireBits) != 0 || (gInputMapper.recordE.down & 1u) != 0;
    // Step 15 is left out because RideFire handles the button there; restarting step 14 would
    // reset its shot count and timers.
    if ((step == 1 || step == 9) && fire) {
        step = 14;
        return;
    }
    if (step != 5 && IsGrounded() != 0) {
        // RideAfterSteps zeroes this count once the vehicle is grounded, so a long air time is
        // seen here only between touchdown and that reset.
        const float air = w.actFloat[3];
        // After 20 frames in the air step 1 goes to the landing, while step 9, with its limit of
        // 30, just shakes the pad and keeps the throttle pose.
        if (air > (step == 9 ? kVrLandAirThrottle : kVrLandAir)) {
            step = 4;
            return;
        }
        if (air >= kVrLandShake)
            SetPadVibration(0, 0.5f, 0.5f, 5, 0);
    }
    if (step == 1 && stickBack < kVrForward) {
        step = 8;
        return;
    }
    if (step == 9) {
        // Release must last 10 frames in total without the stick going back to -270 or beyond;
        // such a push starts the count again.
        if (stickBack <= kVrHoldForward) {
            w.actFloat[0] = 0.0f;
        } else {
            w.actFloat[0] += timeScale;
            if (w.actFloat[0] >= kVrReleaseFrames)
                step = 0;
        }
    }
}

// ---- the aims and shots

void pl0000::RideAim(bool shootingStep)
{
    auto& w = actionWork;
    // The facing was latched when the step was set up, so a change of rideFacingBack does not swap
    // guns in the middle of it.
    const bool back = w.actInt[3] != 0;
    frame.keepAttackTarget = 1;
    if (autoTarget != nullptr)
        mAttackTarget = autoTarget;
    if (mAttackTarget == nullptr) {
        // Facing back, the search is centred half a turn from the yaw. It covers 50 units and may
        // find nothing, which leaves the target null.
        FindAutoTarget(Angles().y + (back ? kVrPi : 0.0f), kVrAimRange, nullptr, kVrAimCone);
        mAttackTarget = autoTarget;
    } else if (!back) {
        AngleToLockTarget(kVrAimCone);
    }
    if (!shootingStep) {
        const bool fire = (mPadInput.down & kVrFireBits) != 0 || (gInputMapper.recordE.down & 1u) != 0;
        // One press during the jump latches the aim for the rest of it, even if the button is let
        // go. The timer of 1 gives the first shot as soon as RideFire lets it run.
        if (fire && w.actInt[2] == 0) {
            w.actInt[2] = 1;
            w.actFloat[7] = 1.0f;
        }
        if (w.actInt[2] != 0) {
            // The arm layer comes up by 0.1 per call, about ten calls in all, and RideFire holds
            // its shots back until the weight is 1.
            w.actFloat[0] = std::min(w.actFloat[0] + kVrAimGrow, 1.0f);
            if (blendLayerA != nullptr)
                blendLayerA->weight = w.actFloat[0];
            SetSlotTargetChecked(back ? 0 : 1, mAttackTarget);
        }
        return;
    }
    if (back) {
        SetSlotTargetChecked(0, mAttackTarget);
        return;
    }
    auto* target = dynamic_cast<cGameObj*>(mAttackTarget);
    // Both slots are cleared so that neither gun keeps aiming at a target that is gone.
    if (target == nullptr) {
        ClearSlotTarget(0);
        ClearSlotTarget(1);
        return;
    }
    D3DXVECTOR4 at;
    target->GetTargetPos(&at);
    const D3DXVECTOR4& now = target->Position();
    const D3DXVECTOR4& was = target->previousPosition;
    // The target's movement over the last frame is carried 10 frames ahead: 0.3 along x per frame
    // puts the aim 3 units in front of it.
    const D3DXVECTOR4 lead(at.x + (now.x - was.x) * kVrLead, at.y + (now.y - was.y) * kVrLead,
                           at.z + (now.z - was.z) * kVrLead, 1.0f);
    SetSlotTargetPointChecked(0, &lead);
    SetSlotTargetPointChecked(1, &lead);
}

void pl0000::RideFire(bool shootingStep)
{
    auto& w = actionWork;
    const bool back = w.actInt[3] != 0;
    // The shot timers do not run while the arm is still rising, so the shot armed by RideAim waits
    // and is not lost.
    if (!shootingStep && w.actFloat[0] < 1.0f) {
        UpdateSlotAims(2, 0, 1.0f);
        return;
    }
    const bool held = (mPadInput.down & kVrFireBits) != 0 || (gInputMapper.recordE.down & 1u) != 0;
    const bool pressed = (mPadInput.pressed & kVrFireBits) != 0 || (gInputMapper.recordE.pressed & 1u) != 0;
    bool shot = false;
    if (pressed) {
        // The countdown is skipped on the frame of the press, so at time scale 1 the follow-ups
        // come 5 and 10 frames later. If the button is still held, more follow at 17, 24 and so
        // on.
        w.actFloat[6] = kVrFirstShot;
        w.actFloat[7] = kVrRepeat;
        shot = true;
    } else {
        if (w.actFloat[6] > 0.0f) {
            w.actFloat[6] -= timeScale;
            if (w.actFloat[6] <= 0.0f)
                shot = true;
        }
        if (w.actFloat[7] > 0.0f) {
            w.actFloat[7] -= timeScale;
            if (w.actFloat[7] <= 0.0f) {
                shot = true;
                // Without the button the timer stays at or below zero and the burst ends.
                if (held)
                    w.actFloat[7] = kVrRepeatHeld;
            }
        }
    }
    if (shot) {
        int slot = 0;
        // Backwards it is slot 0, the one that was started. In a forward jump it is slot 1, for
        // the same reason. In the shooting step the parity of the count alternates both.
        if (!back)
            slot = shootingStep ? (w.actInt[1] % 2 == 0 ? 1 : 0) : 1;
        UpdateSlotAims(1, slot, 1.0f);
        ++w.actInt[1];
        // A shot restarts the 30 frames of step 15, so the stance ends 30 frames after the last
        // one.
        if (shootingStep)
            w.actFloat[5] = kVrShootFrames;
    }
    UpdateSlotAims(2, 0, 1.0f);
}

// ---- the side slide (step 11)

void pl0000::RideSlide()
{
    auto& w = actionWork;
    RideVehicle* v = RiddenVehicle();
    if (w.actFloat[5] > 0.0f) {
        w.actFloat[5] -= timeScale;
        // Closing the window on the first success keeps one slide from being rewarded twice.
        if (dodgeChance() != 0) {
            w.actFloat[5] = 0.0f;
            SlowWorldTime(0.1f, 20.0f, 1);
            // The dodge bookkeeping: the gauge and the flash.
            mPerfectDodge = 1;
            cGameProgress::AddGauge(kVrDodgeGauge);
            flashTimer = kVrDodgeFlash;
            // The length is only stored here. The slow state itself starts when word 6 runs out,
            // 20 frames into the slide, and a zero means there is none to start.
            if (dodgeSlowFrames > 0)
                w.actFloat[7] = static_cast<float>(dodgeSlowFrames);
        }
    }
    // This counts calls, not scaled time. Step 10 sets it to 50, so the sound first comes on call
    // 50 and then every 120.
    if (--w.actInt[4] < 1) {
        w.actInt[4] = 120;
        if (v != nullptr)
            v->PlaySe(9, static_cast<int>(kVrBank), 0, 0);
    }
    if (w.actFloat[6] > 0.0f) {
        w.actFloat[6] -= timeScale;
        // Word 7 is filled by a successful dodge alone, so an ordinary slide passes this point
        // with no effect.
        if (w.actFloat[6] <= 0.0f && w.actFloat[7] > 0.0f && player_damage::Difficulty() != 4) {
            StartSlowState(5, player_damage::Accessory(10) ? 0.0f : w.actFloat[7]);
            if (mSlowBlocked == 0)
                cGameProgress::CountPerfectDodge();
            PlaySe(13, kVrOwnSe, 0, 0);
        }
    }
    if (w.actInt[2] != 0) {
        w.actInt[2] = 0;
        PlayActionMotion(kVrPack, w.actInt[0] == 0 ? 0x0af : 0x0ae, kMotionNone, 3.0f, 0.0f, 0x20);
        if (v != nullptr)
            v->PlayMotion(w.actInt[0] == 0 ? 7 : 8);
    }
    // The word starts at 0, so the first call already shows the effect; after that it repeats once
    // per frame of scaled time.
    w.actFloat[0] -= timeScale;
    if (w.actFloat[0] <= 0.0f) {
        w.actFloat[0] = 1.0f;
        if (v != nullptr)
            v->CallEffect(w.actInt[0] == 0 ? 13 : 14);
    }
}

// ---- the crash (step 17)

void pl0000::RideCrash()
{
    auto& w = actionWork;
    RideVehicle* v = RiddenVehicle();
    if (v != nullptr) {
        // The word moves from 0 through 1 to 2 within one call, so motion 12 starts once, after
        // the vehicle's crash motion has ended.
        if (w.actInt[0] == 0 && v->motionEnded != 0)
            w.actInt[0] = 1;
        if (w.actInt[0] == 1) {
            v->PlayMotion(12);
            w.actInt[0] = 2;
        }
    }
    // Throttle times brake is the speed factor. RideAfterSteps holds the throttle at 1 and fades
    // the brake, so the game over comes after about 180 calls.
    if (w.actFloat[1] * w.actFloat[2] >= kVrCrashEnd || w.actInt[5] != 0)
        return;
    // The game over starts once; the crash slide goes on under it.
    w.actInt[5] = 1;
    if (v != nullptr)
        v->StopAllEffects();
    ScenarioManager::BeginScriptControl(0xd0000000u);
    StartGameOver(0);
    HwDebugPrint("[Player] vehicle crash: game over\n");
}

// ---- the scripted jumps (steps 19 and 21)

void pl0000::RideScriptedJump(bool longJump)
{
    auto& w = actionWork;
    RideVehicle* v = RiddenVehicle();
    frame.forcedActionFrame = 1;
    // The path below places the player, so the fall is switched off until the jump ends.
    fallFactor = 0.0f;
    hitStopFrames = 2.0f;
    upkeepSuspended = 1;
    if (longJump) {
        if (w.actInt[4] > 0) {
            --w.actInt[4];
            SetPadVibration(0, 0.7f, 0.7f, 2, 0);
        }
        GameFlags::SetBits(kVrHeldWord, kVrHeldBit);
    }
    // If the motion ends early, the cleared timer makes the countdown at the end of this same call
    // finish the jump.
    if (UpdateActionMotion() != 0) {
        w.actFloat[0] = 0.0f;
        fallFactor = 0.5f;
    }
    if (!longJump) {
        // The arc lifts bone 0 of rider and vehicle by the same height, while the position keeps
        // to a straight line. It peaks at 2 halfway. The float value of pi is slightly too large
        // and its sine slightly negative, which max removes.
        const float h = std::max(kVrArcHeight * std::sin(w.actFloat[6]), 0.0f);
        for (cObj* o : {static_cast<cObj*>(this), static_cast<cObj*>(v)})
            if (o != nullptr)
                if (cModelNode* bone = o->GetBone(0))
                    bone->translation.y += h;
        w.actFloat[6] = std::min(w.actFloat[6] + kVrArcStep, kVrPi);
        w.actFloat[7] = std::min(w.actFloat[7] + kVrShortStep, 1.0f);
    } else {
        // The step of the long jump was derived from the motion's length, so progress reaches 1 as
        // the motion runs out.
        w.actFloat[6] = std::min(w.actFloat[6] + w.actFloat[7], 1.0f);
    }
    const float t = longJump ? w.actFloat[6] : w.actFloat[7];
    // The aim slides from the jump target to the landing point, so the player faces the target at
    // first and has turned to the way onward by the time he arrives.
    const D3DXVECTOR4 aim(rideJumpTarget.x + (rideJumpLanding.x - rideJumpTarget.x) * t,
                          rideJumpTarget.y + (rideJumpLanding.y - rideJumpTarget.y) * t,
                          rideJumpTarget.z + (rideJumpLanding.z - rideJumpTarget.z) * t, 1.0f);
    SetTargetAngleToPos(aim);
    TurnToTargetAngle(0.3f, kVrPi);
    D3DXVECTOR4& at = Position();
    // Each call interpolates from the stored start, so no error builds up. From x = 10 to 70, t =
    // 0.25 gives 25, and t = 1 gives the target itself.
    at.x = w.actVec[0] + (rideJumpTarget.x - w.actVec[0]) * t;
    at.y = w.actVec[1] + (rideJumpTarget.y - w.actVec[1]) * t;
    at.z = w.actVec[2] + (rideJumpTarget.z - w.actVec[2]) * t;
    w.actFloat[0] -= timeScale;
    if (w.actFloat[0] <= 0.0f) {
        // Both scripted jumps end in the ordinary landing of step 4. The collision response is
        // switched off on the frames before that and not on the last one.
        fallFactor = 0.5f;
        step = 4;
        if (longJump)
            SoundPlaySeOnObject("room", kVrLongLandCue, this, -1);
    } else {
        frame.collisionResponseOff = 1;
    }
}

// ---- the lean pose

void pl0000::RideLeanPose()
{
    // While one motion still blends into another no offset is added; set 0 means that the step
    // wants none.
    if (ridePoseSet == 0 || motion.GetBlendFrames() > 0.0f)
        return;
    cModelNode* root = GetBone(0);
    if (root == nullptr)
        return;
    const float a = std::fabs(blendLayerWeight);
    // A lean of 0.3 gives 2.4, so row 2 counts 0.6 and row 3 counts 0.4. At full lean min keeps k
    // at 7 and f becomes 1, which selects the zero row 8 alone.
    const int k = std::min(static_cast<int>(std::floor(8.0f * a)), 7);
    const float f = std::clamp(8.0f * a - static_cast<float>(k), 0.0f, 1.0f);
    int table = 0;
    if (ridePoseSet == 1)
        table = blendLayerWeight <= 0.0f ? 0 : 1;
    else if (ridePoseSet == 2)
        table = blendLayerWeight <= 0.0f ? 3 : 2;
    else
        table = blendLayerWeight <= 0.0f ? 3 : 4;
    const D3DXVECTOR3 r0 = VrPoseRow(table, k), r1 = VrPoseRow(table, k + 1);
    // The offset is added to the bone and not assigned, so this must run once per frame, after the
    // step has updated its motion.
    root->translation.x += r0.x * (1.0f - f) + r1.x * f;
    root->translation.y += r0.y * (1.0f - f) + r1.y * f;
    root->translation.z += r0.z * (1.0f - f) + r1.z * f;
}

// ---- every frame after the steps

void pl0000::RideSteerRequest()
{
    // A point on the player's own spot gives no direction: the yaw stays.
    const D3DXVECTOR4& at = Position();
    const float dx = rideSteerPoint.x - at.x, dz = rideSteerPoint.z - at.z;
    if (rideSteerRequest != 0 && (dx != 0.0f || dz != 0.0f)) {
        const float toward = GetAngleToPos(rideSteerPoint);
        Angles().y = ApproachAngle(Angles().y, toward, 1.0f, rideSteerRate);
    }
    // The request lasts one frame, also when it was skipped, so whoever wants the turn to go on
    // must set it again.
    rideSteerRequest = 0;
}

void pl0000::RideAfterSteps()
{
    auto& w = actionWork;
    RideVehicle* v = RiddenVehicle();
    const std::uint32_t f = rideFrameFlags;
    // The flags describe the step after this frame's switch, so a reaction affects speed and
    // steering from its first frame.
    const bool bump = (f & kVrBump) != 0, crash = (f & kVrCrash) != 0, scripted = (f & kVrScripted) != 0;
    const float back = stickBack;
    const float world = VrWorldScale();
    // 1. Air time.
    w.actFloat[3] = IsGrounded() != 0 ? 0.0f : w.actFloat[3] + timeScale;
    // 2. Throttle.
    float& throttle = w.actFloat[1];
    if (back < kVrForward && !bump && !crash) {
        // A stick at -650 asks for 1.25 and at -1000 for 1.5.
        const float goal = 1.0f + kVrThrottleGain * (std::fabs(back) - kVrBack) / kVrLeanSpan;
        // The factor rises by 0.005 and falls by 0.01 per call, so 100 calls lead from 1 to 1.5
        // and half as many lead back.
        throttle = throttle < goal ? std::min(throttle + kVrThrottleUp, goal) : std::max(throttle - kVrThrottleDown, goal);
    } else {
        // A bump or crash takes the extra speed away at once; letting go of the stick lets it
        // fade.
        throttle = bump || crash ? 1.0f : std::max(throttle - kVrThrottleDown, 1.0f);
    }
    // 3. Brake.
    float& brake = w.actFloat[2];
    if (back > kVrBack || bump || crash) {
        // Pulled fully back the brake settles at 0.75, so the vehicle slows but does not stop. A
        // crash aims for 0.
        const float goal = crash ? 0.0f : bump ? kVrBumpBrake : 1.0f - kVrBrakeGain * (std::fabs(back) - kVrBack) / kVrLeanSpan;
        // A bump sets its 0.5 directly. Otherwise the factor moves in small steps, and in a crash
        // by the rate that step 16 left in word 0.
        if (bump)
            brake = goal;
        else if (brake < goal)
            brake = std::min(brake + kVrBrakeUp, goal);
        else
            brake = std::max(brake - (crash ? w.actFloat[0] : kVrBrakeDown), goal);
        if (v != nullptr)
            v->brakeLight = 1;
    } else {
        brake = std::min(brake + kVrBrakeUp, 1.0f);
        if (v != nullptr)
            v->brakeLight = 0;
    }
    // 4. The speed factor and the engine.
    const float s = brake * throttle;
    if (v != nullptr) {
        // At neutral the factor is 1 and the level 0.5; at full throttle they are 1.5 and 1.
        v->SetEngineLevel(s - 0.5f);
        v->SetSkidLean(IsGrounded() != 0 && (f & (kVrNoSkid | kVrBump)) == 0 ? blendLayerWeight : 0.0f);
    }
    // 5. Movement along the yaw.
    if (!scripted)
        RideAlongYaw(world * s, true);
    // 6. Wall contact.
    w.actFloat[4] = mBodySweep.GetHitCount() != 0 ? w.actFloat[4] + timeScale : 0.0f;
    // 7. Side probes and the steer request.
    rideWallFlags = 0;
    // During a scripted jump the path sets position and facing, so walls must not turn the player.
    if (!scripted) {
        const D3DXMATRIX& root = Root().world;
        const D3DXVECTOR4 from = Point(root, 0.0f, 2.0f, 0.0f);
        for (int i = 0; i < 2; ++i) {
            const D3DXVECTOR4 to = Point(root, i == 0 ? -1.0f : 1.0f, 2.0f, 0.0f);
            if (ColQueryThreadTestSegment(from, to, kVrProbeExclude, kVrProbeType, nullptr) == 0)
                continue;
            // Bit 1 stands for the -x side and bit 2 for the +x side. The bit is set by nearness
            // alone, for the lean steering below; the turn away needs real contact as well.
            rideWallFlags |= 1 << i;
            if (mBodySweep.GetHitCount() != 0)
                Angles().y = WrapAngle(Angles().y + (i == 0 ? kVrWallTurn : -kVrWallTurn) * world);
            if (SceneManager::GetRoomId() == kVrRoom)
                RideCourseCorrection();
        }
    }
    RideSteerRequest();
    // 8. Lean steering.
    if (!crash && !scripted && std::fabs(blendLayerWeight) > kVrLeanTurnFrom) {
        // Full lean turns 0.75 degree per frame at world scale 1.
        const float d = blendLayerWeight * kVrLeanTurn * world;
        // A lean towards a side with a wall is dropped, or it would work against the turn away
        // made above.
        if (!(d > 0.0f && (rideWallFlags & 2) != 0) && !(d < 0.0f && (rideWallFlags & 1) != 0))
            Angles().y = WrapAngle(Angles().y + d);
    }
    // 9. The vehicle's wheels and lean.
    if (v != nullptr) {
        // In the air there is no ground to roll on, so the wheels spin at a fixed rate instead of
        // following the speed.
        v->SpinWheels(step == 3 || frame.forcedActionFrame != 0 ? kVrScriptedSpin : rideVelocity.z * s * world);
        v->lean = blendLayerWeight;
    }
    // 10. The speed effect and the speed.
    SpeedEffect::Request(s, 1.5f, 0.5f);
    // The world scale is left out here, so slow motion does not lower the reported speed, unlike
    // the distance moved.
    rideSpeed = rideVelocity.z * s;
    // 11. The camera.
    CameraManager::MainCamera().RequestMode(rideFacingBack != 0 && hp > 0 ? kVrCameraBack : kVrCameraFront);
    // 12. A hit of the rider's attack (shown for 3 frames).
    if (AnyAttackHit() != 0) {
        attackHitTimer = 3.0f;
        if (v != nullptr)
            v->CallEffect(27);
    }
    // 13. The lean pose.
    RideLeanPose();
}

// ---- 391

void pl0000::VehicleRide()
{
    auto& w = actionWork;
    rideActive = 1;
    frame.meleeShotMode = 1;
    fallFactor = 0.01f;
    RideVehicle* v = RiddenVehicle();
    // The lean is computed before the switch because the steps hand it to their layers.
    RideLean(stickSide);
    // Steps that want the lean pose set this again below; in the rest RideLeanPose then does
    // nothing.
    ridePoseSet = 0;
    auto vehicleMotion = [&](int n) {
        if (v != nullptr)
            v->PlayMotion(n);
    };
    const bool back = rideFacingBack != 0;
    bool ended = false;
    // Most even steps set up a motion and run on into the odd step after it, or update the motion
    // themselves, so no frame passes without one. Other code starts a move by writing the even
    // number.
    switch (step) {
    case 0:
        PlayActionMotion(kVrPack, 0x0a0, 0, 6.0f, 0.0f, 0);
        blendLayerA = AddActionLayer(kVrPack, 0x0a2);
        blendLayerB = AddActionLayer(kVrPack, 0x0a1);
        blendLayerPlay = motion.PlayCount();
        // Just the first entry resets the factors and starts the engine. Later returns to step 0
        // find parameter at 1 and keep speed, air time and lean.
        if (parameter == 0) {
            blendLayerWeight = 0.0f;
            w.actFloat[1] = w.actFloat[2] = 1.0f;
            w.actFloat[3] = w.actFloat[4] = 0.0f;
            if (v != nullptr)
                v->StartEngineSound();
        }
        parameter = 1;
        vehicleMotion(0);
        step = 1;
        [[fallthrough]];
    case 1:
        frame.ridePoseOpen = 1;
        ridePoseSet = 1;
        UpdateActionMotion();
        RideLeanLayers();
        break;
    case 2:
        PlayActionMotion(kVrPack, 0x0a4, kMotionNone, 3.0f, 0.0f, 0x20);
        blendLayerA = AddActionLayer(kVrPack, back ? 0x0c3 : 0x0ba);
        // The jump has one layer, for the aiming arm, weighted by RideAim. Step 3 does not call
        // RideLeanLayers, which would overwrite that weight with the lean.
        blendLayerB = nullptr;
        blendLayerPlay = motion.PlayCount();
        ClearSlotAims();
        StartSlotAim(back ? 0 : 1, back ? 4.0f : 12.0f, back ? kVrPi : 0.0f, kVrAimCone, kVrAimYaw, kVrAimPitch);
        w.actInt[3] = back ? 1 : 0;
        w.actFloat[0] = 0.0f;
        w.actInt[2] = 0;
        vehicleMotion(2);
        // CheckVehicleRide waits for this upward speed to be used up before it looks for the
        // ground.
        mVelocity.y = kVrJumpRise;
        step = 3;
        [[fallthrough]];
    case 3:
        UpdateActionMotion();
        RideAim(false);
        RideFire(false);
        break;
    case 4:
        PlayActionMotion(kVrPack, 0x0a5, 0, 3.0f, 0.0f, 0x20);
        vehicleMotion(3);
        PlaySe(118, kVrOwnSe, 0, 0);
        SetPadVibration(0, 0.5f, 0.5f, 10, 0);
        step = 5;
        [[fallthrough]];
    case 5:
    case 7:
        frame.ridePoseOpen = 1;
        // When the motion ends, step 0 is set and the riding motion starts on the next call.
        ended = UpdateActionMotion() != 0;
        if (ended)
            step = 0;
        break;
    case 6:
        PlayActionMotion(kVrPack, 0x0a6, 0, 3.0f, 0.0f, 0x20);
        vehicleMotion(4);
        PlaySe(119, kVrOwnSe, 0, 0);
        hitStopFrames = 30.0f;
        step = 7;
        frame.ridePoseOpen = 1;
        UpdateActionMotion();
        break;
    case 8:
        PlayActionMotion(kVrPack, 0x0a3, 0, 6.0f, 0.0f, 0x20);
        blendLayerA = AddActionLayer(kVrPack, 0x0ab);
        blendLayerB = AddActionLayer(kVrPack, 0x0aa);
        blendLayerPlay = motion.PlayCount();
        vehicleMotion(1);
        w.actFloat[0] = 0.0f;
        step = 9;
        [[fallthrough]];
    case 9:
        frame.ridePoseOpen = 1;
        ridePoseSet = 2;
        UpdateActionMotion();
        RideLeanLayers();
        break;
    case 10: {
        // A centred stick counts as right, since only a negative side is left.
        const bool left = stickSide < 0.0f;
        PlayActionMotion(kVrPack, left ? 0x0a9 : 0x0a8, 0, 3.0f, 0.0f, 0x20);
        vehicleMotion(left ? 5 : 6);
        w.actInt[0] = left ? 0 : 1;
        frame.rideSlideStart = 1;
        hitStopFrames = 30.0f;
        // Word 5 is the 12 frame dodge window, word 6 the 20 frames until the slow state, and word
        // 7 its length, cleared so that an old value cannot start one.
        w.actFloat[5] = 12.0f;
        w.actFloat[6] = 20.0f;
        w.actFloat[7] = 0.0f;
        w.actFloat[0] = 0.0f;
        w.actInt[4] = 50;
        step = 11;
        frame.ridePoseOpen = 1;
        UpdateActionMotion();
        break;
    }
    case 11:
        frame.ridePoseOpen = 1;
        RideSlide();
        ended = UpdateActionMotion() != 0;
        // Holding the button plays the slide to its end. Letting go ends it early, but not before
        // the motion raises its flag.
        if (ended || (motion.seq.TestFlagA(6) != 0 &&
                      (mPadInput.down & cGameProgress::GetActionButtons(kVrSlideButton)) == 0))
            step = 0;
        break;
    case 12:
        if (IsGrounded() != 0) {
            PlayActionMotion(kVrPack, 0x0ac, kMotionNone, 3.0f, 0.0f, 0x20);
            vehicleMotion(9);
        } else {
            PlayActionMotion(kVrPack, 0x0ad, kMotionNone, 3.0f, 0.0f, 0x20);
            vehicleMotion(10);
        }
        step = 13;
        frame.ridePoseOpen = 1;
        UpdateActionMotion();
        break;
    case 13:
        ended = UpdateActionMotion() != 0;
        if (ended)
            step = 0;
        break;
    case 14:
        if (back) {
            PlayActionMotion(kVrPack, 0x0c0, 0, 6.0f, 0.0f, 0x20);
            blendLayerA = AddActionLayer(kVrPack, 0x0c2);
            blendLayerB = AddActionLayer(kVrPack, 0x0c1);
            // The old aims go first, because facing back uses slot 0 alone and facing forward
            // starts both.
            ClearSlotAims();
            StartSlotAim(0, 4.0f, kVrPi, 0.0f, kVrAimYaw, kVrAimPitch);
            w.actInt[3] = 1;
        } else {
            PlayActionMotion(kVrPack, 0x0b7, 0, 6.0f, 0.0f, 0x20);
            blendLayerA = AddActionLayer(kVrPack, 0x0b9);
            blendLayerB = AddActionLayer(kVrPack, 0x0b8);
            ClearSlotAims();
            StartSlotAim(0, 4.0f, 0.0f, 0.0f, kVrAimYaw, kVrAimPitch);
            StartSlotAim(1, 12.0f, 0.0f, 0.0f, kVrAimYaw, kVrAimPitch);
            w.actInt[3] = 0;
        }
        blendLayerPlay = motion.PlayCount();
        vehicleMotion(0);
        hitStopFrames = 30.0f;
        if (lockOnDown != 0)
            TurnForAttack(0);
        w.actFloat[5] = kVrShootFrames;
        w.actInt[1] = 0;
        w.actFloat[6] = 0.0f;
        // At time scale 1 a timer of 1 fires in this same call through the fall-through, so a
        // button already held shoots without a new press.
        w.actFloat[7] = 1.0f;
        step = 15;
        [[fallthrough]];
    case 15:
        frame.ridePoseOpen = 1;
        ridePoseSet = w.actInt[3] != 0 ? 3 : 1;
        UpdateActionMotion();
        RideLeanLayers();
        RideAim(true);
        RideFire(true);
        w.actFloat[5] -= timeScale;
        if (w.actFloat[5] <= 0.0f)
            step = 0;
        break;
    case 16:
        PlayActionMotion(kVrPack, 0x0bb, 0, 3.0f, 0.0f, 0x20);
        vehicleMotion(11);
        w.actInt[0] = 0;
        w.actInt[5] = 0;
        // The rate is taken from the present brake, so the fade lasts equally long from any speed:
        // 0.9 gives 0.005 per call, again about 180 calls.
        w.actFloat[0] = w.actFloat[2] * kVrCrashRate;
        step = 17;
        [[fallthrough]];
    case 17:
        UpdateActionMotion();
        RideCrash();
        break;
    case 18:
        PlayActionMotion(kVrPack, 0x0a4, kMotionNone, 3.0f, 0.0f, 0x20);
        vehicleMotion(2);
        SoundPlaySeOnObject("room", kVrShortCue, this, -1);
        HwDebugPrint("[Player] ride jump (short)\n");
        mVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        w.actFloat[0] = kVrShortJumpFrames;
        w.actFloat[6] = 0.0f;
        w.actFloat[7] = 0.0f;
        // The short jump starts from wherever the player is; the long one below first moves him to
        // rideEventStart.
        w.actVec[0] = Position().x;
        w.actVec[1] = Position().y;
        w.actVec[2] = Position().z;
        w.actVec[3] = 1.0f;
        SetTargetAngleToPos(rideJumpTarget);
        step = 19;
        [[fallthrough]];
    case 19:
        RideScriptedJump(false);
        break;
    case 20: {
        PlayActionMotion(kVrPack, 0x7f4, kMotionNone, 3.0f, 0.0f, 0x20);
        if (v != nullptr)
            v->PlayFileMotion("es016e.dat\\es009d_7f4.mot");
        SoundPlaySeOnObject("room", kVrLongCue, this, -1);
        HwDebugPrint("[Player] ride jump (long)\n");
        mVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        // Below two frames the jump has nothing to run through: it is over
        // at once (the step would divide by frames - 1).
        const int frames = motionMissing == 0 && motion.GetMotion().IsValid() ? motion.GetMotion().FrameCount() : 0;
        // With 61 frames the timer is 60 and the step 1/60. With none the timer is -1 and the step
        // 1, so the first call puts the player on the target and goes on to the landing.
        w.actFloat[0] = static_cast<float>(frames - 1);
        // The progress step (the brake factor keeps its own word).
        w.actFloat[7] = frames >= 2 ? 1.0f / static_cast<float>(frames - 1) : 1.0f;
        w.actFloat[6] = 0.0f;
        Position() = rideEventStart;
        w.actVec[0] = rideEventStart.x;
        w.actVec[1] = rideEventStart.y;
        w.actVec[2] = rideEventStart.z;
        w.actVec[3] = 1.0f;
        SetTargetAngleToPos(rideJumpTarget);
        w.actInt[4] = 15;
        step = 21;
        [[fallthrough]];
    }
    case 21:
        RideScriptedJump(true);
        break;
    default:
        // An unknown step falls back to riding on the next call.
        step = 0;
        break;
    }
    if (v != nullptr)
        v->AdvanceMotion();
    // Taken after the switch: step 16 has become 17 by now and counts as a crash, and a slide that
    // has just ended no longer blocks the skid lean.
    rideFrameFlags = VrStepFlags(step);
    RideAfterSteps();
}
