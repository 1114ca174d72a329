// The player held in place: working the gimmick gm0020 in cycles with
// (385) or without (386) damage to it, the ground snap they share, and the
// hold in the em0100 arena with the set-down (387).

#include "player/pl0000.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "hit/ColQueryThread.h"
#include "hw/app/GameFlags.h"
#include "hw/math/HwAngle.h"
#include "obj/EnemyPartnerCalls.h"
#include "obj/ObjManager.h"
#include "obj/cFieldGimmick.h"
#include "player/action/field/FieldMath.h"

#include <cmath>

namespace {

constexpr float kHoldPi = 3.14159265f;
constexpr int kOperateCamera = 9;
constexpr int kCycles = 10;
constexpr float kSnapFrames = 60.0f, kOperateStep = 0.1f;
constexpr int kOperateDamage = 10;
constexpr float kHitTimer = 3.0f;
constexpr int kDismountAction = 2;
constexpr std::uint32_t kOperatePlacement = 32;
constexpr int kSnapFlagWord = 2;
constexpr std::uint32_t kSnapFlag = 0x100000;
constexpr std::uint32_t kSnapMask = 0x1000, kTiltedSurface = 0x500;
constexpr float kHoldFrames = 480.0f, kHoldGuard = 60.0f, kArenaSearch = 500.0f;
constexpr std::uint32_t kEm0100 = 0x20100;
constexpr int kHoldFallAction = 11, kHoldFallParameter = 2;

// The set-down points of the arena, by the parameter, and their yaws.
constexpr D3DXVECTOR4 kSetDown[2] = {{-11.28f, 24.01f, 42.74f, 1.0f}, {11.28f, 24.01f, -42.74f, 1.0f}};
constexpr float kSetDownYaw[2] = {kHoldPi / 2.0f, -kHoldPi / 2.0f};

} // namespace

// pl0000::SnapToGroundAtBone1. In: the scene's snap switch, bone 1 and the
// ground along its probe. Out: 1 with the player stood on the surface (its
// up axis on the normal, the blend's stored target moved with it); 0 with
// nothing changed.
int pl0000::SnapToGroundAtBone1()
{
    if ((GameFlags::Get(kSnapFlagWord) & kSnapFlag) == 0)
        return 0;
    const cModelNode* bone = GetBone(1);
    if (bone == nullptr)
        return 0;
    const D3DXVECTOR4 from = field_math::Point(bone->world, 0.0f, 0.0f, 0.0f);
    const D3DXVECTOR4 to = field_math::Point(bone->world, -0.7f, 1.1f, -0.2f);
    cColInfo hit{};
    if (ColQueryThreadSegment(&hit, from, to, kSnapMask, 2, nullptr) == 0)
        return 0;
    D3DXVECTOR3 normal(hit.normal.x, hit.normal.y, hit.normal.z);
    if ((hit.surfaceFlags & kTiltedSurface) != 0 || normal.y <= 0.7f) {
        tiltedBodyFlag = 1;
    } else {
        normal = D3DXVECTOR3(0.0f, 1.0f, 0.0f);
        tiltedBodyFlag = 0;
    }
    Position() = D3DXVECTOR4(hit.position.x, hit.position.y, hit.position.z, 1.0f);
    TurnUpToward(normal, 1.0f, kHoldPi);
    // The paired blend's stored target moves with the player.
    D3DXVECTOR4& pairTargetPos = anchorPosition;
    D3DXMATRIX& pairTargetMatrix = baseMatrix;
    pairTargetPos = Position();
    pairTargetMatrix = RotationMatrix();
    return 1;
}

// ---- 385, 386

void pl0000::CheckGm0020Operate()
{
    CheckGm0020OperateB();
    if (step == 5)
        FieldExitCheck(true);
}

void pl0000::CheckGm0020OperateB()
{
    if (step != 3)
        return;
    for (int b : {0, 1, 3, 4})
        if ((padTriggered & cGameProgress::GetActionButtons(b)) != 0) {
            step = 4;
            return;
        }
}

void pl0000::Gm0020Operate() { Gm0020Steps(true); }

void pl0000::Gm0020OperateB() { Gm0020Steps(false); }

// pl0000::Gm0020Steps. In: gm0020 in operatePartner, the stick, the hits
// the player lands. Out: the mount, the cycles (ten, fewer when the
// gimmick breaks), the stick's moves on it and the dismount.
void pl0000::Gm0020Steps(bool withDamage)
{
    frame.carryFrame = 1;
    CameraManager::MainCamera().RequestMode(kOperateCamera);
    flags.fetch_and(~kFlagBodyPush);
    FieldGuard(kFieldCommon);
    cGameObj* partner = FieldPartner(operatePartner);
    if (withDamage)
        frame.boneCtrlOffFrame = 1;
    auto& w = actionWork;
    if (step == 0) {
        PlayFieldPaired("gm0020.dat\\pl0010_550.mot", true, partner, 1, 1.0f, 0.025f, kOperatePlacement);
        ResetCombo(0);
        w.actInt[0] = kCycles;
        w.actFloat[0] = 0.0f;
        step = 1;
    } else if (step == 1) {
        LinkBlock(kLinkGameFlag);
        if (!withDamage)
            LinkBlock(kLinkForcedFrame);
        if (UpdateTransformBlendOnParent() != 0)
            step = 2;
    }
    if (step == 2) {
        PlayFieldPaired("gm0020.dat\\pl0010_551.mot", true, partner, 2, 1.0f, 0.025f, kOperatePlacement);
        step = 3;
    } else if (step == 3) {
        float& snap = w.actFloat[0];
        if (snap > 0.0f)
            snap -= timeScale;
        if (snap <= 0.0f && SnapToGroundAtBone1() == 1)
            snap = kSnapFrames;
        if (stick.IsPushed()) {
            MoveAlongGroundYaw(stick.mStickYaw, kOperateStep);
            if (cFieldGimmick* g = FieldCommandTarget(partner))
                g->SetMoveRequest();
        }
        if (UpdateTransformBlendOnParent() != 0)
            step = --w.actInt[0] <= 0 ? 4 : 2;
    }
    if (step == 4) {
        targetAngle = cameraLocalYaw();
        FaceStickDirection();
        Angles().y = WrapAngle(targetAngle - kHoldPi / 2.0f);
        PlayFieldPaired("gm0020.dat\\pl0010_552.mot", true, partner, 2, 1.0f, 0.025f, kOperatePlacement);
        FieldPartnerAction(partner, kDismountAction, 0);
        operatePartner = nullptr;
        step = 5;
    } else if (step == 5) {
        if (UpdateTransformBlendOnParent() != 0)
            EndField();
    }
    if (AnyAttackHit() == 0)
        return;
    attackLandedTimer = kHitTimer;
    cGameObj* target = FieldPartner(operatePartner);
    if (!withDamage || target == nullptr)
        return;
    target->ApplyDamage(kOperateDamage, 0, 0);
    if (target->hp <= 0)
        w.actInt[0] = 0;
}

// ---- 387

void pl0000::CheckEm0100Hold()
{
    if (step < 5)
        return;
    auto reset = [] { CameraManager::MainCamera().Reset(90.0f, 1); };
    if (motion.seq.TestFlagA(4) != 0 && CheckCommonTransitions(0) != 0) {
        reset();
        return;
    }
    if (motion.seq.TestFlagA(5) != 0 && CheckJumpEvadeInput() != 0) {
        reset();
        return;
    }
    if (motion.seq.TestFlagA(2) == 0)
        return;
    if (IsGrounded() == 0) {
        reset();
        SetAction(kModeNormal, kHoldFallAction, 0, kHoldFallParameter);
    } else if (stick.IsPushed()) {
        reset();
        EndAction(1);
    }
}

// pl0000::Em0100Hold. In: the parameter (which set-down point), the hold
// timer. Out: the held motion, 480 time-scaled frames of hold, the
// set-down facing inward and the nearest living em0100 back at speed.
void pl0000::Em0100Hold()
{
    frame.handPoseA = frame.handPoseB = 2;
    noDamageTimer = damageImmuneFrames = kHoldGuard;
    LinkBlock(kLinkForcedFrame | kLinkUpkeep);
    frame.costumePartRequest = 1;
    float& timer = actionWork.actFloat[0];
    if (step == 0) {
        PlayFieldMotion("em0100.dat\\pl0010_56f.mot", false, 0.0f, 1.0f, 0);
        ClearGround();
        pairedHold.linkState = 0;
        step = 1;
    } else if (step == 1) {
        if (motion.Update() != 0)
            step = 2;
    }
    if (step == 2) {
        timer = kHoldFrames;
        step = 3;
    } else if (step == 3) {
        motion.seq.SetFlagA(7);
        timer -= timeScale;
        if (timer <= 0.0f)
            step = 4;
    }
    if (step == 4) {
        pairedHold.linkState = 1;
        PlayFieldMotion("em0100.dat\\pl0010_56a.mot", true, 0.0f, 1.0f, 0);
        D3DXMATRIX identity;
        D3DXMatrixIdentity(&identity);
        SetRotationMatrix(identity);
        RebuildInverseRotation();
        const int side = parameter == 1 ? 1 : 0;
        Position() = kSetDown[side];
        Angles() = D3DXVECTOR4(0.0f, kSetDownYaw[side], 0.0f, 1.0f);
        if (auto* boss = dynamic_cast<cGameObj*>(ObjManager::FindNearestObjToPlayer(kEm0100, kArenaSearch))) {
            boss->timeScaleHandle.SetOwnScale(1.0f);
            EnemyPartnerCalls::ReleaseAfterHold(boss, Position());
        }
        ClearGround();
        step = 5;
    } else if (step == 5) {
        if (motion.Update() != 0) {
            EndAction(0);
            return;
        }
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (motion.seq.TestFlagA(6) == 0) {
        flags.fetch_and(~(kFlagBodyPush | kFlagBackground));
        frame.collisionResponseOff = 1;
        frame.moveFrameWord = 0;
        DisableSlopeAlign();
    }
    FieldVibration(false);
}
