// The player's own moves run against the partner in linkPartner: the step
// to a point (289), the bare-hand and the weapon strings that keep the
// player on the partner (290, 291) and the gun volley (292). No entry
// starts them: their starter sets linkPartner (and approachPoint for 289).

#include "player/PlayerDamageCommon.h"
#include "player/pl0000.h"

#include "camera/CameraManager.h"
#include "esp/EspCallEffect.h"
#include "obj/EspHandle.h"
#include "weapon/cPlayerWeapon.h"

namespace {

constexpr char kBoundOwnPack[] = "pl0010.dat";
constexpr char kBoundStringPack[] = "wp00a9.dat";
constexpr char kStringSeq[] = "_9.seq";
constexpr int kApproachMotion = 0x003;
constexpr std::uint32_t kApproachFlags = 0x20;
constexpr float kApproachShare = 0.15f, kApproachFrames = 15.0f;
constexpr float kBoundTurnRate = 0.3f, kBoundTurnStep = 0.5235988f;
constexpr int kStringCamera = 17;
constexpr int kStringStartEffect = 7, kStringEndEffect = 8, kVolleyEffect = 64;
constexpr float kStartFrames = 3.0f, kStartShare = 0.2f, kHitShare = 0.05f;
constexpr int kStringRuns = 2;
constexpr int kHandHits[] = {0x100, 0x102, 0x104};
constexpr int kHandClose = 0x110, kHandLast = 0x111;
constexpr int kWeaponHits[] = {0x160, 0x162, 0x164};
constexpr int kWeaponClose = 0x16a;
constexpr float kVolleyShare = 0.1f, kVolleyFaceFrames = 30.0f, kVolleyHoldFrames = 2.0f;
constexpr std::uint32_t kVolleyMotionFlag = 0x10;
// The gun windows (flag B3-B6) by slot, with each slot's fire time.
constexpr float kVolleyTimes[] = {4.0f, 8.0f, 2.0f, 6.0f};
constexpr float kBoundAimYaw = 1.2217305f, kBoundAimPitch = 1.0471976f;
// The work values: the start frames, the runs left, the finishing effect
// pending (291), the frames run; 292's window mask and facing frames.
constexpr int kStartLeft = 0, kRunsLeft = 0, kEffectPending = 2, kFramesRun = 3, kVolleyMask = 0, kFaceLeft = 0;

void StringCamera()
{
    CameraManager::MainCamera().RequestMode(kStringCamera);
}

} // namespace

// ---- 289

void pl0000::PartnerApproachStep()
{
    LinkBlock(kLinkAttackFrame | kLinkUpkeep | kLinkForcedFrame | kLinkGuard | kLinkAuxMove);
    auto& w = actionWork;
    if (step == 0) {
        ResetWeaponMotions();
        pauseComboWindow = 1;
        PlayPackMotion(kBoundOwnPack, kApproachMotion, false, 3.0f, timeScale, kApproachFlags);
        w.actFloat[kStartLeft] = kApproachFrames;
        SetTargetAngleToPos(approachPoint);
        step = 1;
    }
    if (step == 1) {
        Position() = Position() + (approachPoint - Position()) * kApproachShare;
        motion.Update();
    }
    if (step >= 1 && w.actFloat[kStartLeft] <= 0.0f) {
        EndLinked();
        return;
    }
    if (w.actFloat[kStartLeft] > 0.0f)
        w.actFloat[kStartLeft] -= timeScale;
    mVelocity.y = 0.0f;
    TurnToTargetAngle(kBoundTurnRate, kBoundTurnStep);
}

// ---- 290 and 291

// The cancel windows of the strings: A4 the common transitions, then the
// jump and evade; A2 with the stick pushed the standard end.
bool pl0000::PartnerStringCancels()
{
    if (motion.seq.TestFlagA(4) != 0 && (LeaveLinkedByTransition(0) || LeaveLinkedByJumpEvade()))
        return true;
    if (motion.seq.TestFlagA(2) != 0 && stick.IsPushed()) {
        EndLinked();
        return true;
    }
    return false;
}

void pl0000::CheckPartnerHandString()
{
    if (LinkedPartner() == nullptr) {
        linkPartner = nullptr;
        EndAction(1);
        return;
    }
    if (step >= 1 && attackRecoil != 0) {
        SetAction(kModeNormal, 410, 0, 0);
        return;
    }
    if (step >= 9)
        PartnerStringCancels();
}

void pl0000::CheckPartnerString()
{
    if (step >= 1 && LinkedPartner() != nullptr && PartnerStringCancels())
        return;
    LinkedPartnerCheck();
}

// The player moves the share (x time scale) of the way to the partner.
void pl0000::MoveTowardPartner(float share)
{
    if (cGameObj* e = LinkedPartner())
        approachPoint = e->Position();
    Position() = Position() + (approachPoint - Position()) * (share * timeScale);
}

// The strings' lead-in: 003 while the player closes in for 3 frames.
void pl0000::PartnerStringLead()
{
    auto& w = actionWork;
    if (step == 0) {
        cGameObj* e = LinkedPartner();
        ResetWeaponMotions();
        pauseComboWindow = 1;
        PlayPackMotion(kBoundOwnPack, kApproachMotion, false, 3.0f, timeScale, kApproachFlags);
        w.actFloat[kStartLeft] = kStartFrames;
        w.actInt[kRunsLeft] = kStringRuns;
        w.actInt[kFramesRun] = 0;
        approachPoint = e != nullptr ? e->Position() : Position();
        EspManager::CallEffectOnHandle(&espHandle[0], player_damage::kPlayerBank, kStringStartEffect, &timeScaleHandle, this, -1,
                                       nullptr, 0);
        step = 1;
    }
    MoveTowardPartner(kStartShare);
    motion.Update();
    w.actFloat[kStartLeft] -= timeScale;
    if (w.actFloat[kStartLeft] <= 0.0f)
        step = 2;
}

// pl0000::PartnerHandString. In: linkPartner, the recoil word. State:
// step, actFloat[0] (start frames), actInt[0] (runs left), actInt[3]
// (frames of the attacks). Out: the motions 003, (100, 102, 104) twice,
// 110, 111, the player kept on the partner.
void pl0000::PartnerHandString()
{
    LinkBlock(kLinkAttackFrame | kLinkForcedFrame | kLinkLinkedFrame | kLinkUpkeep | kLinkGuard);
    frame.moveFrameWord = 0;
    mVelocity.y = 0.0f;
    StringCamera();
    auto& w = actionWork;
    switch (step) {
    case 0:
    case 1: PartnerStringLead(); break;
    case 2:
    case 4:
    case 6:
        PlayPackMotion(kBoundOwnPack, kHandHits[(step - 2) / 2], true, 3.0f, timeScale, 0, kStringSeq);
        ++step;
        [[fallthrough]];
    case 3:
    case 5:
    case 7:
        frame.attackMotionFrame = 1;
        ++w.actInt[kFramesRun];
        MoveTowardPartner(kHitShare);
        if (motion.Update() == 0)
            break;
        if (step < 7)
            ++step;
        else
            step = --w.actInt[kRunsLeft] > 0 ? 2 : 8;
        break;
    case 8:
        PlayPackMotion(kBoundOwnPack, kHandClose, true, 3.0f, timeScale, 0, kStringSeq);
        step = 9;
        [[fallthrough]];
    case 9:
        frame.attackMotionFrame = 1;
        ++w.actInt[kFramesRun];
        if (motion.Update() != 0) {
            espHandle[0].KillAll(0);
            EspManager::CallEffectOnObject(player_damage::kPlayerBank, kStringEndEffect, &timeScaleHandle, this, -1, nullptr, 0);
            step = 10;
        }
        break;
    case 10:
        PlayPackMotion(kBoundOwnPack, kHandLast, true, 3.0f, timeScale, 0);
        step = 11;
        [[fallthrough]];
    case 11:
        frame.attackMotionFrame = 1;
        ++w.actInt[kFramesRun];
        frame.moveFrameWord = 1;
        if (motion.Update() != 0) {
            EndAction(1);
            return;
        }
        break;
    default: break;
    }
    FaceObject(linkPartner, 0);
    TurnToTargetAngle(kBoundTurnRate, kBoundTurnStep);
}

// pl0000::PartnerWeaponString: as 290 with the code-2 string (160 from the
// player's pack, 162 and 164 from wp00a9's, their sequences from the
// player's), steps that also end at A6, the finisher 16a and the hand
// weapon's grow request.
void pl0000::PartnerWeaponString()
{
    LinkBlock(kLinkAttackFrame | kLinkForcedFrame | kLinkLinkedFrame | kLinkUpkeep | kLinkAuxMove | kLinkGuard);
    StringCamera();
    frame.moveFrameWord = 0;
    mVelocity.y = 0.0f;
    auto& w = actionWork;
    switch (step) {
    case 0:
    case 1:
        if (step == 0)
            w.actInt[kEffectPending] = 1;
        PartnerStringLead();
        break;
    case 2:
    case 4:
    case 6: {
        const int hit = (step - 2) / 2;
        PlayPackMotion(hit == 0 ? kBoundOwnPack : kBoundStringPack, kWeaponHits[hit], true, 3.0f, timeScale, 0, kStringSeq,
                       kBoundOwnPack);
        ++step;
        [[fallthrough]];
    }
    case 3:
    case 5:
    case 7: {
        frame.attackMotionFrame = 1;
        ++w.actInt[kFramesRun];
        MoveTowardPartner(kHitShare);
        const int ended = motion.Update();
        if (ended == 0 && motion.seq.TestFlagA(6) == 0)
            break;
        if (step < 7)
            ++step;
        else
            step = --w.actInt[kRunsLeft] > 0 ? 2 : 8;
        break;
    }
    case 8:
        PlayPackMotion(kBoundStringPack, kWeaponClose, true, 3.0f, timeScale, 0, kStringSeq, kBoundOwnPack);
        step = 9;
        [[fallthrough]];
    case 9:
        frame.attackMotionFrame = 1;
        ++w.actInt[kFramesRun];
        frame.moveFrameWord = 1;
        if (motion.Update() != 0) {
            EndLinked();
            return;
        }
        if (motion.seq.TestFlagA(6) != 0 && w.actInt[kEffectPending] != 0) {
            w.actInt[kEffectPending] = 0;
            espHandle[0].KillAll(0);
            EspManager::CallEffectOnObject(player_damage::kPlayerBank, kStringEndEffect, &timeScaleHandle, this, -1, nullptr, 0);
        }
        break;
    default: break;
    }
    FaceObject(linkPartner, 0);
    TurnToTargetAngle(kBoundTurnRate, kBoundTurnStep);
    if (motion.seq.TestFlagA(2) == 0) {
        const int set = gGameProgress.weaponSets.GetActiveSet();
        if (set >= 0 && set <= 2)
            if (auto* hand = dynamic_cast<cPlayerWeapon*>(mWeaponObj[set][0]))
                hand->workF = 1;  // weaponGrowFrame
    }
}

// ---- 292

// pl0000::PartnerGunVolley. In: linkPartner, actionParam (nonzero: keep
// facing, leave the camera), the motion already playing. State: step,
// actVec (the way left to the aim point), actFloat[0] (facing frames),
// actInt[0] (the gun windows of the last frame). Out: the slot aims.
void pl0000::PartnerGunVolley()
{
    LinkBlock(kLinkAttackFrame | kLinkForcedFrame | kLinkLinkedFrame | kLinkUpkeep | kLinkAuxMove | kLinkGameFlag |
              kLinkGuard);
    frame.frameSlotAimA = 1;  // meleeShotMode
    mVelocity.y = 0.0f;
    auto& w = actionWork;
    cGameObj* e = LinkedPartner();
    if (step == 0) {
        ResetWeaponMotions();
        pauseComboWindow = 1;
        ClearSlotAims();
        w.actInt[kVolleyMask] = 0;
        EspManager::CallEffectOnHandle(&espHandle[0], player_damage::kPlayerBank, kVolleyEffect, &timeScaleHandle, this, -1,
                                       nullptr, 0);
        D3DXVECTOR4 way(0.0f, 0.0f, 0.0f, 1.0f);
        if (e != nullptr) {
            // The point the radius ahead of the partner toward the player.
            D3DXMATRIX turn, m;
            D3DXMatrixRotationY(&turn, e->GetAngleToPos(Position()));
            D3DXMatrixMultiply(&m, &turn, &e->RotationMatrix());
            const float targetRadius = e->aimFloatA;
            const D3DXVECTOR3 ahead(0.0f, 0.0f, targetRadius);
            D3DXVECTOR3 out;
            D3DXVec3TransformNormal(&out, &ahead, &m);
            const D3DXVECTOR4 aim(e->Position().x + out.x, e->Position().y + out.y, e->Position().z + out.z,
                                  e->Position().w);
            way = aim - Position();
        }
        w.actVec[0] = way.x;
        w.actVec[1] = way.y;
        w.actVec[2] = way.z;
        w.actVec[3] = way.w;
        w.actFloat[kFaceLeft] = kVolleyFaceFrames;
        step = 1;
    }
    if (step == 1) {
        const D3DXVECTOR4 way(w.actVec[0], w.actVec[1], w.actVec[2], w.actVec[3]);
        Position() = Position() + way * kVolleyShare;
        for (float& v : w.actVec)
            v *= 1.0f - kVolleyShare;
        if (parameter != 0)
            w.actFloat[kFaceLeft] = kVolleyHoldFrames;
        const bool facing = w.actFloat[kFaceLeft] > 0.0f;
        if (facing)
            w.actFloat[kFaceLeft] -= timeScale;
        motion.SetPlayFlags(kVolleyMotionFlag, facing ? 1 : 0);
        if (motion.Update() != 0) {
            EndLinked();
            return;
        }
    }
    if (parameter == 0)
        StringCamera();
    if (w.actFloat[kFaceLeft] > 0.0f) {
        FaceObject(linkPartner, 0);
        TurnToTargetAngle(kBoundTurnRate, kBoundTurnStep);
    }
    AttackLunge(linkPartner, 0.0f, 0, 0);
    std::int32_t mask = 0;
    for (int b = 0; b < 4; ++b)
        if (motion.seq.TestFlagB(3 + b) != 0)
            mask |= 1 << b;
    if (mask != w.actInt[kVolleyMask]) {
        w.actInt[kVolleyMask] = mask;
        ClearSlotAims();
        for (int slot = 0; slot < 4; ++slot)
            if ((mask & (1 << slot)) != 0)
                StartSlotAim(slot, kVolleyTimes[slot], 0.0f, 0.0f, kBoundAimYaw, kBoundAimPitch);
    }
    for (int slot = 0; slot < 4; ++slot)
        SetSlotTargetChecked(slot, linkPartner);
    UpdateSlotAims(0, 0, 1.0f);
}
