// The mount ride on gm0148 in the fourth-stage boss room: the begin and end
// operations, the standing stance (394: the mount drifts to a stop, the
// stick strafes under the lock-on or the boss lock) and the moving stance
// (395: the player turns toward the stick and the mount accelerates),
// with their lean, targeting and two alternating guns.

#include "player/pl0000.h"

#include "gimmick/gm0148.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "obj/ObjManager.h"
#include "obj/ObjMath.h"
#include "state/GameProgress.h"

#include <algorithm>
#include <cmath>

namespace {

// CheckGimmickRide moves the player between 394 and 395 and hands over to 11 after a long enough
// time in the air.
constexpr int kMountIdle = 394, kMountMove = 395, kMountFall = 11;
constexpr std::uint32_t kMountId = 0x50148, kMountBossId = 0x20400;
constexpr const char* kMountPack = "gm0148.dat";
// Both are compared with stickMagSq, so they are squares: 900 units to start or keep moving, 300
// units to count as pushed.
constexpr float kMountMoveStick = 810000.0f, kMountPushed = 90000.0f;
// The span is 1/700. With the dead zone of 300 taken off, a stick value of 1000 becomes 1.
constexpr float kMountDead = 300.0f, kMountSpan = 0.0014285714f;
// The turn starts to count at 0.1 degree per frame, and the gain is 1 over 1.5 degrees, so a turn
// of 1.5 degrees in one frame asks for the full lean.
constexpr float kMountTurnFrom = 0.0017453292f, kMountTurnLean = 38.197186f, kMountLeanKeep = 0.9f, kMountLeanTake = 0.1f;
constexpr float kMountStrafe = 0.4f, kMountForwardKeep = 0.9f, kMountDrag = 0.05f;
constexpr float kMountThrust = 0.05f, kMountTopSpeed = 0.4f;
constexpr float kMountAimYaw = 1.2217305f, kMountAimPitch = 1.0471976f;
constexpr float kMountFirstShot = 5.0f, kMountSecondShot = 10.0f, kMountHoldFirst = 15.0f, kMountHoldRepeat = 7.0f;
constexpr int kMountFireAction = 2;
constexpr float kMountAirFrames = 10.0f;

// The player's rotation turns a local vector into the world.
D3DXVECTOR3 MountTurned(pl0000& p, float x, float y, float z)
{
    return ObjMath::Turned(D3DXVECTOR3(x, y, z), p.Root().world);
}

} // namespace

gm0148* pl0000::RiddenMount()
{
    // LiveRideObject drops the reference of a retired mount first, so callers must test the result
    // before using it.
    return gm0148::Of(LiveRideObject(rideGimmick));
}

// ---- the operations

void pl0000::BeginGimmickRide()
{
    gimmickRideActive = 1;
    rideBossLock.store(0, std::memory_order_relaxed);
    // The previous mount has to be retired here, because Set below replaces the one reference
    // through which this ride reaches it.
    if (cObj* old = rideGimmick.Get()) {
        old->Deactivate();
        old->Retire();
    }
    rideGimmick.Clear();
    cObj* made = ObjManager::Create(kMountId, nullptr, -1);
    rideGimmick.Set(made);
    // A null or unsuitable object makes the cast null; the ride then still starts, without an
    // attached mount.
    if (auto* mount = dynamic_cast<cGameObj*>(made))
        mount->AttachToBone(this, -1);
    else
        HwDebugPrint("[Player] gimmick ride begins without its mount\n");
    rideVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    SetAction(kModeNormal, kMountIdle, 0, 0);
}

void pl0000::EndGimmickRide()
{
    if (cObj* g = rideGimmick.Get()) {
        g->Deactivate();
        g->Retire();
    }
    rideGimmick.Clear();
    // Both stances write gimmickRideActive back to 1 on each frame, so the flag stays 0 only
    // because the action changes as well.
    gimmickRideActive = 0;
    SetAction(kModeNormal, kActionIdle, 0, 0);
}

// ---- the checks

void pl0000::CheckGimmickRide()
{
    // The order is a priority: a wall slide, common transition, jump or evade that takes over ends
    // the check before a stance can replace it.
    if (CheckWallSlide() != 0)
        return;
    ProbeWallAhead(0, 1);
    if (CheckCommonTransitions(1) != 0)
        return;
    if (CheckJumpEvadeInput() != 0)
        return;
    // Short losses of ground, up to 10 frames, are tolerated so that bumps do not end the ride.
    if (IsGrounded() == 0 && mAirTime > kMountAirFrames) {
        SetAction(kModeNormal, kMountFall, 0, 2);
        return;
    }
    // Either lock holds the player in 394, the stance that strafes, however far the stick is
    // pushed.
    const bool lock = lockOnDown != 0 || rideBossLock.load(std::memory_order_relaxed) != 0;
    // One threshold serves both directions. A push of 950 units gives 902500 and starts moving;
    // 850 gives 722500 and falls back to standing.
    if (action == kMountIdle) {
        if (stickMagSq >= kMountMoveStick && !lock)
            SetAction(kModeNormal, kMountMove, 0, 0);
    } else if (stickMagSq < kMountMoveStick || lock) {
        SetAction(kModeNormal, kMountIdle, 0, 1);
    }
}

// ---- the steps

void pl0000::GimmickRideStep0(bool moving)
{
    auto& w = actionWork;
    PlayActionMotion(kMountPack, 0x710, kMotionNone, 6.0f, 0.0f, 0);
    blendLayerA = AddActionLayer(kMountPack, 0x711);
    blendLayerB = AddActionLayer(kMountPack, 0x712);
    blendLayerPlay = motion.PlayCount();
    blendLayerWeight = 0.0f;
    w.actFloat[1] = 0.0f;
    // With a nonzero parameter the velocity survives, and GimmickRideIdle lets the mount drift out
    // of its last movement.
    if (!moving && parameter == 0)
        rideVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    if (moving) {
        parameter = 1;
        // The last yaw is primed with the present one, so the first lean is measured from this
        // frame's turn and not from a stale word.
        w.actFloat[2] = Angles().y;
    }
    if (gm0148* g = RiddenMount())
        g->PlayMotion(gm0148::kStance);
    w.actInt[1] = w.actInt[2] = 0;
    ClearSlotAims();
    StartSlotAim(0, 4.0f, 0.0f, 0.0f, kMountAimYaw, kMountAimPitch);
    StartSlotAim(1, 12.0f, 0.0f, 0.0f, kMountAimYaw, kMountAimPitch);
    // Word 3 is the hold timer, 5 and 7 are the two follow-up shots. Zero leaves the follow-ups
    // idle, since they count down only while positive.
    w.actFloat[3] = w.actFloat[5] = w.actFloat[7] = 0.0f;
    step = 1;
}

void pl0000::GimmickRideFrame(bool moving)
{
    auto& w = actionWork;
    if (moving) {
        if (stickMagSq > kMountPushed) {
            FaceStickDirection();
            TurnToTargetAngle(0.1f, 0.17453292f);
        }
        // The difference covers any turn since the last frame, MountTarget's included. Wrapping
        // keeps a step from 3.13 to -3.13 at about 0.02 instead of -6.26.
        const float d = WrapAngle(Angles().y - w.actFloat[2]);
        if (std::fabs(d) >= kMountTurnFrom) {
            float m = std::min(std::fabs(d) * kMountTurnLean, 1.0f);
            if (d <= 0.0f)
                m = -m;
            // A tenth of the new lean is mixed in per call. Turning 0.75 degree gives m = 0.5, so
            // a level mount leans 0.05 at first and nears 0.5 if the turn goes on.
            blendLayerWeight = kMountLeanKeep * blendLayerWeight + kMountLeanTake * m;
        } else {
            blendLayerWeight = kMountLeanKeep * blendLayerWeight;
        }
        w.actFloat[2] = Angles().y;
    }
    float a = 0.0f, b = 0.0f;
    RideLeanWeights(&a, &b);
    motion.Update();
    if (gm0148* g = RiddenMount()) {
        g->SetLeanWeights(a, b);
        g->DriveMotion();
        g->ridden = 1;
    }
}

void pl0000::GimmickRideShoot()
{
    auto& w = actionWork;
    SetSlotTargetChecked(0, autoTarget);
    SetSlotTargetChecked(1, autoTarget);
    const std::uint32_t button = cGameProgress::GetActionButtons(kMountFireAction);
    bool shot = false;
    // At time scale 1 with the button kept down, shots fall on frames 0 (the press), 4, 9, 14, 21
    // and so on by 7, since the timers already lose one frame in the call that sets them.
    if ((padTriggered & button) != 0) {
        w.actFloat[5] = kMountFirstShot;
        w.actFloat[7] = kMountSecondShot;
        w.actFloat[3] = kMountHoldFirst;
        shot = true;
    }
    for (int i : {5, 7})
        if (w.actFloat[i] > 0.0f) {
            w.actFloat[i] -= timeScale;
            if (w.actFloat[i] <= 0.0f)
                shot = true;
        }
    // Releasing the button pauses the hold timer; the next press starts it again at 15.
    if ((mPadInput.down & button) != 0) {
        w.actFloat[3] -= timeScale;
        if (w.actFloat[3] <= 0.0f) {
            shot = true;
            w.actFloat[3] = kMountHoldRepeat;
        }
    }
    // Timers that run out together still give one shot. The parity of the count picks the slot, so
    // the guns alternate 1, 0, 1, 0.
    if (shot) {
        UpdateSlotAims(1, w.actInt[1] % 2 == 0 ? 1 : 0, 1.0f);
        if (IsSlotAimPending() != 0) {
            HoldGunTimer();
            ShotRecoil(3);
        }
        ++w.actInt[1];
    }
    UpdateSlotAims(2, 0, 1.0f);
}

namespace {

// The targeting after the steps: the boss under the lock, then the turn
// toward the target.
void MountTarget(pl0000& p, bool boss)
{
    if (boss) {
        cObj* e = ObjManager::FindNearestObjToPlayer(kMountBossId, 999999.0f);
        auto* g = dynamic_cast<cGameObj*>(e);
        // A missing or dead boss leaves the current target as it was.
        if (g != nullptr && g->hp > 0)
            p.autoTarget = p.mAttackTarget = g;
    }
    auto* t = dynamic_cast<cGameObj*>(p.autoTarget);
    if (t == nullptr)
        return;
    D3DXVECTOR4 at;
    if (boss)
        at = t->Position();
    else
        t->GetTargetPos(&at);
    p.SetTargetAngleToPos(at);
    p.TurnToTargetAngle(0.3f, 0.5235988f);
}

} // namespace

void pl0000::GimmickRideIdle()
{
    auto& w = actionWork;
    gimmickRideActive = 1;
    slotAimBank = 1;
    // em0400 writes the lock from its worker: one read serves the frame.
    const bool boss = rideBossLock.load(std::memory_order_relaxed) != 0;
    // The lean from the raw stick (its horizontal axis negated), by the
    // vehicle ride's rule.
    RideLean(-mPadInput.leftX);
    // The setup runs after RideLean and zeroes the weight just computed, so the stance starts
    // level.
    if (step == 0)
        GimmickRideStep0(false);
    GimmickRideFrame(false);
    MountTarget(*this, boss);
    D3DXVECTOR4& at = Position();
    if (lockOnDown != 0 || boss) {
        // The smoothed lean doubles as the strafe speed: full lean moves the mount 0.4 along its
        // own x axis per frame.
        const D3DXVECTOR3 side = MountTurned(*this, blendLayerWeight * kMountStrafe, 0.0f, 0.0f);
        at.x += side.x * timeScale;
        at.y += side.y * timeScale;
        at.z += side.z * timeScale;
        float f = -mPadInput.leftY;
        f = f > kMountDead ? f - kMountDead : f < -kMountDead ? f + kMountDead : 0.0f;
        f = std::clamp(f * kMountSpan, -1.0f, 1.0f);
        // A leftY of -650 gives f = 650, then 350 past the dead zone, then 0.5. From rest the
        // smoothed value becomes 0.05, a first step of 0.02 forward; if held it nears 0.2 per
        // frame.
        w.actFloat[1] = kMountForwardKeep * w.actFloat[1] + kMountLeanTake * f;
        const D3DXVECTOR3 ahead = MountTurned(*this, 0.0f, 0.0f, w.actFloat[1] * kMountStrafe);
        at.x += ahead.x * timeScale;
        at.y += ahead.y * timeScale;
        at.z += ahead.z * timeScale;
    }
    at.x += rideVelocity.x * timeScale;
    at.y += rideVelocity.y * timeScale;
    at.z += rideVelocity.z * timeScale;
    // Drag takes 5 percent per frame at time scale 1: 0.4, 0.38, 0.361. The drift is applied with
    // or without a lock.
    rideVelocity.x -= rideVelocity.x * kMountDrag * timeScale;
    rideVelocity.y -= rideVelocity.y * kMountDrag * timeScale;
    rideVelocity.z -= rideVelocity.z * kMountDrag * timeScale;
    GimmickRideShoot();
}

void pl0000::GimmickRideMove()
{
    gimmickRideActive = 1;
    slotAimBank = 1;
    if (step == 0)
        GimmickRideStep0(true);
    GimmickRideFrame(true);
    MountTarget(*this, rideBossLock.load(std::memory_order_relaxed) != 0);
    const D3DXVECTOR3 push = MountTurned(*this, 0.0f, 0.0f, kMountThrust);
    // Thrust is added to the old velocity, so after a turn the mount swings round gradually. From
    // rest it reaches the top speed in about 8 frames at time scale 1.
    rideVelocity.x += push.x * timeScale;
    rideVelocity.y += push.y * timeScale;
    rideVelocity.z += push.z * timeScale;
    const float length2 = rideVelocity.x * rideVelocity.x + rideVelocity.y * rideVelocity.y + rideVelocity.z * rideVelocity.z;
    // The limit also protects the division, as a zero velocity cannot get here. One factor for all
    // three axes keeps the direction: 0.45 is scaled by 0.889 to 0.4.
    if (length2 > kMountTopSpeed * kMountTopSpeed) {
        const float k = kMountTopSpeed / std::sqrt(length2);
        rideVelocity.x *= k;
        rideVelocity.y *= k;
        rideVelocity.z *= k;
    }
    D3DXVECTOR4& at = Position();
    at.x += rideVelocity.x * timeScale;
    at.y += rideVelocity.y * timeScale;
    at.z += rideVelocity.z * timeScale;
    GimmickRideShoot();
}
