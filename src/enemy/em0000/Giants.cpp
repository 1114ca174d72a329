// The em0000 giant set-pieces: the giant that walks in, throws for ten
// seconds and walks out (124), the one riding the gallery's carrier (125),
// and the check of the carried body (126).

#include "enemy/em0000.h"

#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "gimmick/cCarrierSlots.h"
#include "gimmick/gm00/gm004f.h"
#include "hw/debug/HwDebug.h"
#include "model/cMotion.h"
#include "obj/Player.h"
#include "weapon/EnemyWeaponCalls.h"
#include "weapon/cHeldWeapon.h"

#include <cmath>

namespace {

constexpr float kGiantScale = 26.0f;
constexpr int kGiantMotion = 0x007, kGiantArmourState = 6;
constexpr float kWalkSpeed = 0.2f;
constexpr float kWalkInFrames = 150.0f, kThrowFrames = 600.0f, kWalkOutFrames = 180.0f;
constexpr float kFirstThrow = 30.0f, kThrowEvery = 60.0f, kThrowEveryQuick = 15.0f;
constexpr float kFirstCue = 10.0f, kCueEvery = 300.0f;
constexpr int kGiantCue = 133;
constexpr int kRideEffect = 150;
constexpr float kRideSpeed = 1.4f;
constexpr int kFirstRideKind = 34, kRideKinds = 8;
constexpr float kMovedSq = 0.0001f, kLookAhead = 10.0f;
constexpr float kAheadNear = 20.0f, kAheadFar = 150.0f;
constexpr int kCarriedMotion = 0x000;
constexpr int kSignalMotion = 0x303, kSignalLaunchFlag = 6, kSignalRiders = 2;
constexpr float kHoldOffHits = 2.0f;

// Every frame of 124 and 125.
void GiantFrame(em0000& e)
{
    e.flags.fetch_and(~cObj::kFlagBackground);
    e.weaponStance.store(1, std::memory_order_relaxed);
    e.move.carryPosition = 0;
    e.largeBody = 1;
}

// The giant's size: 26 times, kept as its base.
void Grow(em0000& e)
{
    e.Scale() = e.Scale() * kGiantScale;
    e.baseScale = e.Scale();
}

// The ride motion "gm004f.dat\em0000_096.mot", played like the family's.
void PlayRideMotion(em0000& e)
{
    std::uint32_t size = 0;
    void* data = FindFile("gm004f.dat\\em0000_096.mot", &size);
    const MotFile m = data != nullptr ? MotFile::Make(data, size) : MotFile{};
    if (m)
        e.motion.Play(m, 0.0f, 0.0f, e.timeScale, 0, 0);
    else
        e.PlayMotion(0x096, 0.0f, 0);
}

void MoveAlongRoot(em0000& e, float z)
{
    const D3DXVECTOR3 ahead(0.0f, 0.0f, z);
    D3DXVECTOR3 w;
    D3DXVec3TransformNormal(&w, &ahead, &e.Root().world);
    e.Position().x += w.x * e.timeScale;
    e.Position().y += w.y * e.timeScale;
    e.Position().z += w.z * e.timeScale;
}

void StepCue(em0000& e)
{
    e.workFloat1 -= e.timeScale;
    if (e.workFloat1 <= 0.0f) {
        e.workFloat1 = kCueEvery;
        e.PlaySe(kGiantCue, static_cast<int>(em0000::kFamilyOwner), 1, 0);
    }
}

} // namespace

void em0000::CheckGiant()
{
    weaponStance.store(1, std::memory_order_relaxed);
    largeBody = 1;
}

// ---- 124: the giant walking in

// em0000::ActGiantWalk. State: the cue timer (workFloat1), the phase timer
// (workFloat2), the throw timer (workFloat3). Out: 150 frames forward, 600
// of throws (every 60 with wp0103, every 15 with wp0106: one timer falls
// once for each), 180 back, then finished and out of play.
void em0000::ActGiantWalk()
{
    GiantFrame(*this);
    switch (step) {
    case 0:
        PlayMotion(kGiantMotion, 20.0f, 0);
        wp0100::SetState(Child(childWp0100), kGiantArmourState);
        workVec = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        workFloat1 = kFirstCue;
        workFloat2 = kWalkInFrames;
        Grow(*this);
        step = 1;
        [[fallthrough]];
    case 1:
        MoveAlongRoot(*this, kWalkSpeed);
        motion.Update();
        workFloat2 -= timeScale;
        if (workFloat2 <= 0.0f)
            step = 2;
        break;
    case 2:
        workFloat2 = kThrowFrames;
        workFloat3 = kFirstThrow;
        step = 3;
        [[fallthrough]];
    case 3:
        motion.Update();
        workFloat2 -= timeScale;
        if (workFloat2 > 0.0f) {
            if (childWp0103.Get() != nullptr) {
                workFloat3 -= timeScale;
                if (workFloat3 <= 0.0f) {
                    workFloat3 = kThrowEvery;
                    ThrowAtPlayer();
                }
            }
            if (childWp0106.Get() != nullptr) {
                workFloat3 -= timeScale;
                if (workFloat3 <= 0.0f) {
                    workFloat3 = kThrowEveryQuick;
                    ThrowAtPlayer();
                }
            }
        } else {
            step = 4;
        }
        break;
    case 4:
        PlayMotion(kGiantMotion, 20.0f, 0);
        wp0100::SetState(Child(childWp0100), kGiantArmourState);
        workFloat2 = kWalkOutFrames;
        step = 5;
        [[fallthrough]];
    case 5:
        MoveAlongRoot(*this, -kWalkSpeed);
        motion.Update();
        workFloat2 -= timeScale;
        if (workFloat2 <= 0.0f)
            step = 6;
        break;
    case 6:
        setPieceDone = 1;
        step = 7;
        [[fallthrough]];
    case 7:
        noDamageTimer = kHoldOffHits;
        Deactivate();
        break;
    default:
        break;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    StepCue(*this);
}

// ---- 125: the giant riding the carrier

// em0000::ActGiantRide. In: the entry kind (34-41: carrier motions 1-8),
// the carrier (carrierGimmick). Out: 096, then the carrier's course at 1.4
// with a throw on each of its cues; the body stays at the carrier's carry
// point facing where it goes; finished and out of play at the course's
// end. Without a carrier the motions play in place and step 3 waits.
void em0000::ActGiantRide()
{
    GiantFrame(*this);
    gm004f* ride = AsGm004f(carrierGimmick.Get());
    switch (step) {
    case 0: {
        PlayRideMotion(*this);
        wp0100::SetState(Child(childWp0100), kGiantArmourState);
        workVec = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        workFloat0 = 0.0f;
        workFloat1 = kFirstCue;
        workFloat2 = kWalkInFrames;
        Grow(*this);
        if (ride != nullptr) {
            const int kind = static_cast<int>(spawnWordA) - kFirstRideKind;
            ride->PlayMotion(kind >= 0 && kind < kRideKinds ? kind + 1 : 1, kRideSpeed);
            ride->selfStep = 0;
            ride->StepNow();
        }
        EspManager::CallEffectOnObject(kFamilyOwner, kRideEffect, &timeScaleHandle, this, -1, this, 0);
        step = 1;
        [[fallthrough]];
    }
    case 1:
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2:
        PlayMotion(kGiantMotion, 20.0f, 0);
        wp0100::SetState(Child(childWp0100), kGiantArmourState);
        workVec = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        workFloat0 = 0.0f;
        workFloat1 = kFirstCue;
        workFloat2 = kWalkInFrames;
        step = 3;
        [[fallthrough]];
    case 3:
        motion.Update();
        if (ride != nullptr) {
            ride->StepNow();
            if (ride->IsMotionDone() != 0)
                step = 4;
        }
        break;
    case 4:
        setPieceDone = 1;
        step = 5;
        [[fallthrough]];
    case 5:
        noDamageTimer = kHoldOffHits;
        Deactivate();
        break;
    default:
        break;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (ride != nullptr) {
        if (ride->IsFireTime() != 0) {
            HwDebugPrint("[em0000] #%d fires from its carrier\n", ordinal);
            ThrowAtPlayer();
        }
        ride->GetCarryPos(&Position());
    }
    const D3DXVECTOR4 moved = Position() - previousPosition;
    const float movedSq = moved.x * moved.x + moved.y * moved.y + moved.z * moved.z;
    SetTargetAngleToPos(movedSq >= kMovedSq ? Position() + moved
                                            : Position() + D3DXVECTOR4(0.0f, 0.0f, kLookAhead, 0.0f));
    StepCue(*this);
}

// ---- 126: the carried body

// Check 126. In: the player, the carrier's slots, the step. Out: step 2
// once the carrier is busy and the player stands 20-150 ahead.
void em0000::CheckGiantCarried()
{
    cGameObj* player = gPlayer;
    cObj* ride = carrier.Get();
    if (player == nullptr || step >= 2 || ride == nullptr || CarrierHasRiders(ride) == 0)
        return;
    D3DXMATRIX yaw, frame, inverse;
    D3DXMatrixRotationY(&yaw, Angles().y);
    D3DXMatrixMultiply(&frame, &yaw, &RotationMatrix());
    frame._41 = Position().x;
    frame._42 = Position().y;
    frame._43 = Position().z;
    if (D3DXMatrixInverse(&inverse, nullptr, &frame) == nullptr)
        return;
    const D3DXVECTOR3 c(player->centre.x, player->centre.y, player->centre.z);
    D3DXVECTOR3 local;
    D3DXVec3TransformCoord(&local, &c, &inverse);
    if (local.z > kAheadNear && local.z < kAheadFar)
        step = 2;
}

// The carried body stands on the carrier (the carrier places it each
// frame); with the player ahead it signals, and while the signal's flag 6
// runs the carrier launches two riders a frame.
void em0000::ActGiantCarried()
{
    flags.fetch_and(~(kFlagBodyPush | kFlagBackground));
    move.carryPosition = 0;
    gaugeEnabled = 0;
    cHeldWeapon::RaiseRequestB(Child(childWp0200));
    switch (step) {
    case 0:
        PlayMotion(kCarriedMotion, 20.0f, 0);
        step = 1;
        [[fallthrough]];
    case 1:
        motion.Update();
        break;
    case 2:
        PlayMotion(kSignalMotion, 20.0f, 0, 1);
        step = 3;
        [[fallthrough]];
    case 3:
        if (motion.Update() != 0) {
            step = 0;
            break;
        }
        if (motion.seq.TestFlagA(kSignalLaunchFlag) != 0)
            CarrierLaunchRiders(carrier.Get(), kSignalRiders);
        break;
    default:
        break;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}
