// em1000's gun barrages: on the ground (23) and in the air (24) one gun's
// aim sweeps slowly about the double at the player's height while the gun
// fires; and the shots the slots asked for, fired after the frame.

#include "enemy/em1000.h"
#include "enemy/em1000/em1000ActionRules.h"
#include "enemy/em1000/em1000Shared.h"

#include "effectobj/et0002.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwMatrix.h"
#include "hw/math/cRandom.h"
#include "model/node/cModelNode.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "weapon/cPlayerWeapon.h"

#include <cmath>

namespace em1000Barrages {

constexpr float kFrames = 90.0f, kFramesEm1003 = 60.0f;
constexpr float kSweep = 30.0f, kSweepEm1003 = 15.0f;
constexpr float kDegree = 0.017453292f;
constexpr float kAimTurn = 0.1f, kAimStep = 0.2617994f;
constexpr float kLimitA = 1.2217305f, kLimitB = 1.0471976f;
constexpr int kLeftHand = 1, kRightHand = 0;
constexpr int kPlayerChest = 2, kOwnChest = 4;
constexpr int kEulerOrder = 5;
constexpr float kReach = 10.0f;
constexpr int kShotType = 9, kShotCue = 10;

D3DXVECTOR4 BonePoint(cGameObj& o, int bone, const D3DXVECTOR4& otherwise)
{
    if (const cModelNode* b = o.GetBone(bone))
        return D3DXVECTOR4(b->world._41, b->world._42, b->world._43, 1.0f);
    return otherwise;
}

D3DXVECTOR4 Turned(const D3DXMATRIX& m, float x, float y, float z)
{
    return D3DXVECTOR4(x * m._11 + y * m._21 + z * m._31, x * m._12 + y * m._22 + z * m._32,
                       x * m._13 + y * m._23 + z * m._33, 0.0f);
}

} // namespace em1000Barrages

namespace br = em1000Barrages;
namespace sh = em1000Shared;

// The swept aim of the barrage's slot: the player's height as the pitch,
// the sweep offset on the yaw, a point 10 units out along it.
void em1000::AimBarrage(int slot)
{
    if (gPlayer == nullptr)
        return;
    const D3DXVECTOR4 own = br::BonePoint(*this, br::kOwnChest, Position());
    const D3DXVECTOR4 at = br::BonePoint(*gPlayer, br::kPlayerChest, gPlayer->centre);
    const D3DXVECTOR4 d = sh::Through(at - own, InverseRotationMatrix());
    timer3 = 0.9f * timer3 - 0.1f * std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z));
    const float yaw = WrapAngle(Angles().y + timer2);
    if (timer4 > 0.0f) {
        timer4 -= timeScale;
        timer2 += timeScale * br::kDegree;
    } else {
        timer2 -= timeScale * br::kDegree;
    }
    D3DXMATRIX turn;
    MatrixRotationEuler(&turn, D3DXVECTOR3(timer3, yaw, 0.0f), br::kEulerOrder);
    D3DXMATRIX aim;
    D3DXMatrixMultiply(&aim, &turn, &RotationMatrix());
    const D3DXVECTOR4 ahead = br::Turned(aim, 0.0f, 0.0f, br::kReach);
    D3DXVECTOR4 point = own + ahead;
    point.w = 1.0f;
    SetSlotTargetPoint(slot, point);
}

void em1000::StartBarrageAim(int slot, float frames, float sweep)
{
    timer2 = timer3 = 0.0f;
    actionTimer = frames;
    timer4 = sweep;
    ClearSlotTargets();
    StartSlotAim(slot, sweep, 0.0f, 0.0f, br::kLimitA, br::kLimitB);
}

void em1000::ActBarrage()
{
    const bool em1003 = Kind() == 3;
    switch (step) {
    case 0:
        OpenStep("pl0010_100.mot", 6.0f);
        [[fallthrough]];
    case 1:
        AttackStep();
        if (Advance() != 0)
            step = 2;
        if (gPlayer != nullptr) {
            SetTargetAngleToPos(gPlayer->centre);
            TurnToTargetAngle(br::kAimTurn, br::kAimStep);
        }
        break;
    case 2:
        Play("pl0010_200.mot", 2.0f);
        StartBarrageAim(br::kLeftHand, em1003 ? br::kFramesEm1003 : br::kFrames,
                        em1003 ? br::kSweepEm1003 : br::kSweep);
        step = 3;
        [[fallthrough]];
    case 3:
        AttackStep();
        Advance();
        actionTimer -= timeScale;
        if (actionTimer <= 0.0f)
            step = 4;
        AimBarrage(br::kLeftHand);
        UpdateGunSlots(GunSlots::kOnTimer, -1, 1.0f);
        break;
    case 4:
        OpenStep("pl0010_101.mot", 2.0f);
        [[fallthrough]];
    default:
        if (EndAtMotionEnd())
            return;
        break;
    }
    RootMotion();
}

void em1000::ActBarrageAir()
{
    switch (step) {
    case 0:
        OpenStep("pl0010_04a.mot", 6.0f);
        [[fallthrough]];
    case 1:
        AttackStep();
        physicsOn = 0;
        if (Advance() != 0)
            step = 2;
        if (gPlayer != nullptr) {
            SetTargetAngleToPos(gPlayer->centre);
            TurnToTargetAngle(br::kAimTurn, br::kAimStep);
        }
        break;
    case 2:
        Play("pl0010_049.mot", 2.0f);
        StartBarrageAim(br::kRightHand, br::kFrames, br::kSweep);
        step = 3;
        [[fallthrough]];
    default:
        AttackStep();
        physicsOn = 0;
        Advance();
        actionTimer -= timeScale;
        if (actionTimer > 0.0f) {
            AimBarrage(br::kRightHand);
            UpdateGunSlots(GunSlots::kOnTimer, -1, 1.0f);
            break;
        }
        if (playerDistSq < 9.0f)
            Start(kActDiveDown);
        else if (playerDistSq > 9.0f && playerDistSq < 64.0f)
            Start(kActDiveSlant);
        else
            EndAction();
        return;
    }
    RootMotion();
}

// The slots' requests of this frame: et0002 type 9 from the muzzle along
// the aim (a little spread), cue 10.
void em1000::FireRequestedShots()
{
    for (int i = 0; i < kGuns; ++i) {
        cSlotAim& a = gunSlots[i];
        const int kind = a.mPendingShot;
        if (a.mReady == 0 || a.mActive == 0 || kind == cSlotAim::kShotNone)
            continue;
        a.mPendingShot = cSlotAim::kShotNone;
        const cModelNode* muzzle = GetBone(a.mMuzzleBone);
        D3DXMATRIX frame = a.mLook.aim;
        if (kind == cSlotAim::kShotAtTarget && a.mTarget.Get() != nullptr)
            a.mLook.ComputeAim(&frame, a.mTargetPoint);
        D3DXVECTOR4 dir;
        if (kind == cSlotAim::kShotFromBarrel && muzzle != nullptr) {
            const float side = i == 0 ? -1.0f : i == 1 ? 1.0f : 0.0f;
            dir = br::Turned(muzzle->world, side, i >= 2 ? -1.0f : 0.0f, 0.0f);
        } else {
            const float jx = gRandom.RangeFloat(-1.0f, 1.0f), jy = gRandom.RangeFloat(-1.0f, 1.0f);
            dir = br::Turned(frame, jx * 0.02f, jy * 0.02f, 2.0f);
        }
        D3DXVECTOR4 origin = Position() + sh::UpAxis(RotationMatrix());
        if (muzzle != nullptr) {
            D3DXVECTOR4 local = a.mMuzzleOffset;
            local.x += gRandom.RangeFloat(-1.0f, 1.0f) * 0.2f;
            local.y += gRandom.RangeFloat(-1.0f, 1.0f) * 0.2f;
            local.z += gRandom.RangeFloat(-1.0f, 1.0f) * 0.2f;
            local.w = 1.0f;
            D3DXVec4Transform(&origin, &local, &muzzle->world);
        }
        origin.w = 1.0f;
        ++shotsFired;
        if (et0002* shot = AsEt0002(ObjManager::Create(et0002::kId, nullptr, -1))) {
            shot->Start(origin, dir, br::kShotType);
            shot->Update();
        }
        PlaySe(br::kShotCue, static_cast<int>(kOwner), 1, 0);
        lastCue = br::kShotCue;
        cPlayerWeapon::ShowMuzzleEffect(guns[i].Get(), 0);
    }
}
