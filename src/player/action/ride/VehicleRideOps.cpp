// The vehicle ride's script operations (begin, end, cruise, speed, steer,
// dismount, crash), the dismount jump (392), the crash (393) and the rows
// of the ride actions.

#include "player/pl0000.h"

#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/HwPad.h"
#include "player/action/PairedMot.h"
#include "prop/RideVehicle.h"
#include "scene/GameOver.h"
#include "state/GameProgress.h"
#include "scene/SceneManager.h"
#include "state/TimeScale.h"

#include <algorithm>
#include <cmath>

namespace {

// The numbers match the rows 391 to 393 that FillRideRows writes, so a change here needs the same
// change there.
constexpr int kOpsRideAction = 391, kOpsDismountAction = 392, kOpsCrashAction = 393;
constexpr float kOpsVehicleScale = 0.9f;
constexpr int kOpsChaseRoom = 0x5a0;
constexpr std::uint32_t kOpsHeldWord = 2, kOpsHeldBit = 0x2000000u;
constexpr std::uint32_t kOpsObjFlag4 = 0x4;
// Motion frames: the rider follows the ride below 60, then eases to the dismount point over 294
// more, and 60 + 294 = 354 is the frame where the easing is complete. The three values must be
// changed together.
constexpr float kOpsDismountFollow = 60.0f, kOpsDismountEase = 294.0f, kOpsDismountClear = 354.0f;
constexpr float kOpsHalfPi = 1.5707964f;
constexpr float kOpsScriptedSpin = 0.09259259f;

// The .seq vibration windows of the dismount: flag A n gives the strength.
struct cOpsVibration {
    int flag;
    float strength;
};
constexpr cOpsVibration kOpsVibration[] = {{30, 0.7f}, {31, 1.0f}, {20, 0.2f}, {21, 0.5f}};

// The chapter's special flag (the variant swap) in the chase room: while
// it is set the chase keeps the weapon set on leaving the vehicle.
bool ChaseKeepsWeaponSet()
{
    // Both conditions must hold. The callers use the negated result, so CheckWeaponSetSwitchAlt is
    // skipped only in this one case.
    return SceneManager::GetRoomId() == kOpsChaseRoom && gGameProgress.variantSwapActive != 0;
}

// The vehicle's scale: 0.9 of the rider's costume scale (nothing without one).
void ScaleVehicle(RideVehicle* v, const D3DXVECTOR4& costume)
{
    if (v == nullptr)
        return;
    const float c[4] = {costume.x, costume.y, costume.z, costume.w};
    // All four components are scaled, w included: a costume scale of (1, 1, 1, 1) becomes (0.9,
    // 0.9, 0.9, 0.9) on the vehicle.
    for (int i = 0; i < 4; ++i)
        v->scale[i] = kOpsVehicleScale * c[i];
}

MotFile OpsMotion(const char* path)
{
    return player_paired::FindMot(path, nullptr, nullptr);
}

} // namespace

// ---- the operations

void pl0000::BeginVehicleRide(cObj* vehicle, int speedKmh)
{
    // The handle is set before RiddenVehicle() is asked, so the effects and the scale below go to
    // the new vehicle. Without one the ride still begins, with its speed and its action set.
    rideVehicle.Set(vehicle);
    RideVehicle* v = RiddenVehicle();
    if (v != nullptr)
        v->StartRideEffects();
    rideActive = 1;
    rideFacingBack = 0;
    // Drops a steering request left from before, so that an old point does not turn the new ride.
    rideSteerRequest = 0;
    CheckWeaponSetSwitch();
    // The speed lies along z alone, converted from km/h. The w of 1 is not part of the speed, and
    // GetVehicleSpeed leaves it out.
    rideVelocity = D3DXVECTOR4(0.0f, 0.0f, static_cast<float>(speedKmh) * kKmhToUnits, 1.0f);
    ScaleVehicle(v, savedScale);
    rideSpeed = rideVelocity.z;
    HwDebugPrint("[Player] vehicle ride begins (%d km/h)%s\n", speedKmh, v != nullptr ? "" : " without a vehicle");
    SetPlayerAction(kModeNormal, kOpsRideAction, 0, 0);
}

void pl0000::EndVehicleRide()
{
    // The vehicle's own flag is lowered while the handle still leads to it; after the Clear below
    // it could not be found from here.
    if (RideVehicle* v = RiddenVehicle())
        v->rideFlag = 0;
    rideVehicle.Clear();
    rideActive = 0;
    if (!ChaseKeepsWeaponSet())
        CheckWeaponSetSwitchAlt();
    HwDebugPrint("[Player] vehicle ride ends\n");
    SetPlayerAction(kModeNormal, kActionIdle, 0, 0);
}

void pl0000::SetVehicleCruise(float speedKmh)
{
    rideVelocity = D3DXVECTOR4(0.0f, 0.0f, speedKmh * kKmhToUnits, 1.0f);
    rideSpeed = rideVelocity.z;
    // Rider and vehicle each hold their own turned state, and both are set here. BeginVehicleRide
    // and SetVehicleSpeed put the rider's back to 0.
    rideFacingBack = 1;
    if (RideVehicle* v = RiddenVehicle())
        v->turnedAround = 1;
    HwDebugPrint("[Player] vehicle cruise %.0f km/h, facing back\n", static_cast<double>(speedKmh));
}

void pl0000::SetVehicleSpeed(float speedKmh)
{
    // Changes the velocity and the facing only; rideSpeed and the vehicle's turnedAround keep
    // their values.
    rideVelocity = D3DXVECTOR4(0.0f, 0.0f, speedKmh * kKmhToUnits, 1.0f);
    rideFacingBack = 0;
}

void pl0000::SteerVehicleTo(const D3DXVECTOR4& point, float rate)
{
    // Only stores the request. A later call overwrites an earlier one, and the dismount and the
    // crash call RideSteerRequest once a frame, after the motions have been advanced.
    rideSteerRequest = 1;
    rideSteerRate = rate;
    rideSteerPoint = point;
}

float pl0000::GetVehicleSpeed() const
{
    if (rideActive == 0)
        return 0.0f;
    // The length of x, y and z, so the sign of the direction is lost. With w counted in, a
    // standing vehicle with velocity (0, 0, 0, 1) would report a speed of 1.
    return std::sqrt(rideVelocity.x * rideVelocity.x + rideVelocity.y * rideVelocity.y +
                     rideVelocity.z * rideVelocity.z);
}

void pl0000::StartVehicleDismount(const D3DXVECTOR4& point)
{
    // The jump reads this point in every frame from motion frame 60 on, so it must stay unchanged
    // until the action ends. The vehicle handle is kept too, because the jump still moves the
    // vehicle.
    rideDismountPoint = point;
    CheckWeaponSetSwitch();
    // Without a vehicle the scale has nowhere to go; the jump runs alone.
    ScaleVehicle(RiddenVehicle(), savedScale);
    SetPlayerAction(kModeNormal, kOpsDismountAction, 0, 0);
}

void pl0000::StartVehicleCrash()
{
    CheckWeaponSetSwitch();
    ScaleVehicle(RiddenVehicle(), savedScale);
    SetPlayerAction(kModeNormal, kOpsCrashAction, 0, 0);
}

void pl0000::ClearRideFlags(int dropObjects)
{
    rideActive = 0;
    gimmickRideActive = 0;
    flyerRecord.mounted = 0;
    // With 0 only the three active marks fall and the handles stay valid for a later use. Any
    // other value also lets go of the vehicle, the gimmick and the flyer. Neither way changes the
    // action or the weapon set, unlike EndVehicleRide.
    if (dropObjects == 0)
        return;
    if (RideVehicle* v = RiddenVehicle())
        v->rideFlag = 0;
    rideVehicle.Clear();
    rideGimmick.Clear();
    flyerRecord.flyerMount.Set(nullptr);
    // Relaxed order makes the store itself atomic but does not order it against the writes around
    // it.
    rideBossLock.store(0, std::memory_order_relaxed);
}

// ---- 392: the dismount jump

void pl0000::VehicleDismountJump()
{
    // Runs once per frame. Step 0 starts the motions, and from then on the motion frame alone
    // decides between following, easing and ending.
    auto& w = actionWork;
    rideActive = 1;
    frame.meleeShotMode = 1;
    frame.forcedActionFrame = 1;
    GameFlags::SetBits(kOpsHeldWord, kOpsHeldBit);
    frame.handPoseA = frame.handPoseB = 2;
    frame.costumePartRequest = 1;
    RideVehicle* v = RiddenVehicle();
    flags.fetch_or(kOpsObjFlag4);
    if (step == 0) {
        const void* s = nullptr;
        std::uint32_t size = 0;
        const MotFile m = player_paired::FindMot("es016e.dat\\pl0010_7f2.mot", &s, &size);
        motionMissing = m.IsValid() ? 0 : 1;
        // A sequence that was not found is passed with size 0. A missing motion is reported once,
        // since step moves on to 1 either way.
        if (m.IsValid())
            motion.PlaySeq(m, s, s != nullptr ? size : 0, 6.0f, 0.0f, timeScale, 0, 0);
        else
            HwDebugPrint("[Player] action 392: es016e.dat\\pl0010_7f2.mot is missing\n");
        if (v != nullptr)
            v->PlayFileMotion("es016e.dat\\es009d_7f2.mot");
        if (const MotFile sub = OpsMotion("es016e.dat\\pl0010_c15.mot"); sub.IsValid())
            PlaySubMotion(sub, 0, 0.0f, 0);
        fallFactor = 0.0f;
        w.actVec[0] = Position().x;
        w.actVec[1] = Position().y;
        w.actVec[2] = Position().z;
        w.actVec[3] = 1.0f;
        step = 1;
    }
    // Read before UpdateActionMotion, so the tests below use the frame as it stood before this
    // update.
    const float f = motion.GetFrame();
    if (f < kOpsDismountFollow) {
        RideAlongYaw(GlobalTimeScaleHandles[0].GetScale(), false);
        const D3DXVECTOR4& at = Position();
        // The start point is renewed while the rider follows, so the easing begins where the ride
        // last put him and does not jump.
        w.actVec[0] = at.x;
        w.actVec[1] = at.y;
        w.actVec[2] = at.z;
    } else {
        // At frame 207, t is (207 - 60) / 294 = 0.5 and e is sin(0.785) = 0.71, so 71% of the way
        // is done at half time: a fast start and a soft stop. The clamp holds the rider on the
        // point after frame 354.
        const float t = std::clamp((f - kOpsDismountFollow) / kOpsDismountEase, 0.0f, 1.0f);
        fallFactor = 0.0f;
        const float e = std::sin(t * kOpsHalfPi);
        D3DXVECTOR4& at = Position();
        // The position is computed anew from the fixed start in each frame, so rounding errors do
        // not add up.
        at.x = w.actVec[0] + (rideDismountPoint.x - w.actVec[0]) * e;
        at.y = w.actVec[1] + (rideDismountPoint.y - w.actVec[1]) * e;
        at.z = w.actVec[2] + (rideDismountPoint.z - w.actVec[2]) * e;
        // Takes back the flag raised at the top of this same frame; it therefore stays up only
        // before frame 60 and from frame 354 on.
        if (f < kOpsDismountClear)
            flags.fetch_and(~kOpsObjFlag4);
    }
    if (f < kOpsDismountClear) {
        ClearGround();
        frame.collisionResponseOff = 1;
    }
    const bool ended = UpdateActionMotion() != 0;
    motion.ApplyRootMotion(timeScale, 1.0f);
    if (v != nullptr) {
        v->motion.Update();
        v->motion.ApplyRootMotion(v->timeScale, 1.0f);
    }
    RideSteerRequest();
    // More than one flag can be up in a frame; each sends its own request, in table order.
    for (const cOpsVibration& r : kOpsVibration)
        if (motion.seq.TestFlagA(r.flag) != 0)
            SetPadVibration(0, r.strength, r.strength, 2, 0);
    if (v != nullptr)
        v->SpinWheels(kOpsScriptedSpin);
    if (!ended)
        return;
    frame.collisionResponseOff = 1;
    fallFactor = 0.01f;
    EndAction(0);
    if (v != nullptr) {
        v->rideFlag = 0;
        rideActive = 0;
        if (!ChaseKeepsWeaponSet())
            CheckWeaponSetSwitchAlt();
        // The local pointer is still needed for these two calls, so the handle is cleared last.
        // Nothing below may use v.
        v->Deactivate();
        v->Retire();
        rideVehicle.Clear();
    }
    // Also serves the jump without a vehicle: it lowers rideActive and sets the idle action in
    // both cases.
    EndVehicleRide();
}

// ---- 393: the crash

void pl0000::VehicleCrash()
{
    auto& w = actionWork;
    frame.handPoseA = frame.handPoseB = 2;
    rideActive = 1;
    frame.meleeShotMode = 1;
    frame.costumePartRequest = 1;
    GameFlags::SetBits(kOpsHeldWord, kOpsHeldBit);
    RideVehicle* v = RiddenVehicle();
    flags.fetch_or(kOpsObjFlag4);
    if (step == 0) {
        PlayActionMotion("es016e.dat", 0x7f1, kMotionNone, 6.0f, 0.0f, 0);
        if (v != nullptr)
            v->PlayFileMotion("es016e.dat\\es009d_7f1.mot");
        // The latch for the game over must be lowered at each start, because actionWork may hold a
        // value from another action.
        w.actInt[5] = 0;
        step = 1;
        fallFactor = 0.0f;
    }
    const bool ended = UpdateActionMotion() != 0;
    motion.ApplyRootMotion(timeScale, 1.0f);
    if (v != nullptr) {
        v->motion.Update();
        v->motion.ApplyRootMotion(v->timeScale, 1.0f);
    }
    // The game over starts once; the crash goes on under it.
    if (ended && w.actInt[5] == 0) {
        // The motion can report its end again in later frames, and the latch keeps StartGameOver
        // from running twice. No action change follows, so 393 stays active.
        w.actInt[5] = 1;
        StartGameOver(0);
        HwDebugPrint("[Player] vehicle crash (393): game over\n");
    }
    RideSteerRequest();
    if (v != nullptr)
        v->SpinWheels(kOpsScriptedSpin);
}

// ---- the rows

void pl0000::FillRideRows(HandlerTable& check, HandlerTable& exec)
{
    // The flying mount rows are filled first, so the rows written below win if both name the same
    // index. Both tables must reach index 395.
    FillFlyingMountRows(check, exec);
    check[391] = &pl0000::CheckVehicleRide;
    exec[391] = &pl0000::VehicleRide;
    check[392] = &pl0000::CheckRideNone;
    exec[392] = &pl0000::VehicleDismountJump;
    check[393] = &pl0000::CheckRideNone;
    exec[393] = &pl0000::VehicleCrash;
    check[394] = &pl0000::CheckGimmickRide;
    exec[394] = &pl0000::GimmickRideIdle;
    check[395] = &pl0000::CheckGimmickRide;
    exec[395] = &pl0000::GimmickRideMove;
}
