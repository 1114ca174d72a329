// What the field actions share (the guard, the partner upkeep, the exit
// checks, the ending rule, the vibration windows), item use (366) and the
// paired gimmick moves (367-373).

#include "player/PlayerDamageCommon.h"
#include "player/pl0000.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "esp/EspCallEffect.h"
#include "gimmick/base/cSwingDoorObj.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/HwPad.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwMatrix.h"
#include "model/MotQuery.h"
#include "obj/cFieldGimmick.h"
#include "obj/cMarkerTable.h"
#include "player/action/PairedMot.h"
#include "player/action/field/FieldMath.h"
#include "scene/ItemInventory.h"

#include <cmath>

namespace {

using player_paired::FindMot;
using field_math::Point;
using field_math::Row;

// Supplies the helpers that the field actions share and runs actions 366 to 373 on top of them. A
// handler calls FieldGuard first to renew its per-frame marks, gets its partner through
// FieldPartner, which forgets retired objects, and then acts on step: a motion is started in one
// step and run in a later one. Commands reach a partner only if FieldCommandTarget finds a gimmick
// in it. Actions finish through EndField, which picks the fall when the player is off the ground,
// or leave early through FieldExitCheck. FillFieldRows enters the handlers in the tables and calls
// the other row fillers.
constexpr float kFieldPi = 3.14159265f;
constexpr float kFieldHitStop = 2.0f;
constexpr int kOnPlayerKey = static_cast<int>(0x80000000u);
constexpr std::uint32_t kSwitchBank = 0x30128;
constexpr int kSwitchEffect = 13, kDoorEffect = 62, kDrawEffect = 49;
constexpr int kSwitchCamera = 66, kDoorCamera = 31;
constexpr float kDoorStand = 1.5f, kDoorApproach = 0.1f;
constexpr float kDrawReach2 = 2.25f;
constexpr int kFallAction = 11, kFallParameter = 2;
constexpr float kWaitRaise = 6.0f;
constexpr std::uint32_t kWaitMarkerKey = 8;
constexpr float kWaitMarkerRadius = 100.0f, kWaitMarkerLife = 2.0f;

// The vibration rows: flag A n gives (low, high, frames) on pad 0.
struct cVibrationRow {
    int flag;
    float low, high;
    int frames;
};
constexpr cVibrationRow kVibration[] = {{30, 0.7f, 0.7f, 2}, {31, 1.0f, 1.0f, 2}, {20, 0.2f, 0.2f, 2}, {21, 0.5f, 0.5f, 2}};
constexpr cVibrationRow kGm017cVibration[] = {{30, 0.5f, 0.5f, 2}, {31, 0.15f, 0.15f, 90}};

} // namespace

// ---- the common frame

void pl0000::FieldGuard(std::uint32_t words, int handPose)
{
    // This bit works the other way round from the rest: setting it leaves the protection timer and
    // the busy mark alone. The carry actions pass it and set both themselves in the steps that
    // need them.
    if ((words & kFieldNoGuard) == 0) {
        noDamageTimer = kFieldHitStop;
        frame.mActionBusy = 1;
    }
    if ((words & kFieldForced) != 0)
        LinkBlock(kLinkForcedFrame);
    if ((words & kFieldLinked) != 0)
        LinkBlock(kLinkLinkedFrame);
    if ((words & kFieldCostume) != 0)
        frame.costumePartRequest = 1;
    if ((words & kFieldAuxMove) != 0)
        frame.auxMoveFlag = 0;
    // Only here is handPose read, so the argument has no effect unless kFieldHandPose is among the
    // words.
    if ((words & kFieldHandPose) != 0)
        frame.handPoseA = frame.handPoseB = handPose;
}

cGameObj* pl0000::FieldPartner(cObj*& slot)
{
    // The slot is a reference, so a retired partner is erased from the member itself and later
    // frames find null. An object that is alive but no cGameObj gives null and stays in the slot.
    if (slot != nullptr && slot->IsRetired())
        slot = nullptr;
    return dynamic_cast<cGameObj*>(slot);
}

cFieldGimmick* pl0000::FieldCommandTarget(cGameObj* partner)
{
    if (partner == nullptr)
        return nullptr;
    cFieldGimmick* g = partner->FieldGimmick();
    // Printed once and then silenced by fieldCommandLogged, since handlers may ask again on every
    // frame. Null therefore has two meanings: no partner, or a partner that is no field gimmick.
    if (g == nullptr && fieldCommandLogged == 0) {
        fieldCommandLogged = 1;
        HwDebugPrint("[Player] field action %d: partner 0x%x takes no gimmick command\n", action, partner->objId);
    }
    return g;
}

void pl0000::FieldPartnerAction(cGameObj* partner, int partnerAction, int partnerStep)
{
    // The paired action is entered on the partner itself; the gimmick lookup only decides whether
    // it may take one.
    if (FieldCommandTarget(partner) != nullptr)
        partner->EnterPairedAction(partnerAction, partnerStep);
}

bool pl0000::FieldExitCheck(bool exitB)
{
    // In step 0 the handler has not started its motion yet, so the sequence flags tested below
    // could still be those of the motion before.
    if (step == 0)
        return false;
    // The exits are tried in a fixed order and the first that succeeds wins: common transitions at
    // flag A4, then jump or evade, then the stick at flag A2. True tells the caller that the
    // action has changed.
    if (motion.seq.TestFlagA(4) != 0 && CheckCommonTransitions(0) != 0)
        return true;
    // With exitB the jump and evade wait for flag A5; without it they are open from step 1 on.
    if ((!exitB || motion.seq.TestFlagA(5) != 0) && CheckJumpEvadeInput() != 0)
        return true;
    if (motion.seq.TestFlagA(2) != 0 && stick.IsPushed()) {
        if (IsGrounded() != 0)
            EndAction(1);
        else
            SetAction(kModeNormal, kFallAction, 0, kFallParameter);
        return true;
    }
    return false;
}

void pl0000::EndField()
{
    // The ending for a motion that ran out. It passes 0 to EndAction where the stick exit above
    // passes 1; in the air both go to the same fall action.
    if (IsGrounded() != 0)
        EndAction(0);
    else
        SetAction(kModeNormal, kFallAction, 0, kFallParameter);
}

void pl0000::FieldVibration(bool gm017c)
{
    // The two tables have different lengths, so both are turned into spans to give the conditional
    // one type. Each row whose flag is up makes its own call, and is sent again on every frame the
    // flag lasts.
    for (const cVibrationRow& r : gm017c ? std::span<const cVibrationRow>(kGm017cVibration)
                                         : std::span<const cVibrationRow>(kVibration))
        if (motion.seq.TestFlagA(r.flag) != 0)
            SetPadVibration(0, r.low, r.high, r.frames, 0);
}

int pl0000::PlayFieldMotion(const char* path, bool seq, float blend, float speed, std::uint32_t flags)
{
    const void* s = nullptr;
    std::uint32_t size = 0;
    // The sequence is looked up only when asked for. If s is still null afterwards, the motion is
    // played without one, and flags such as A6 cannot be expected from it.
    const MotFile m = FindMot(path, seq ? &s : nullptr, &size);
    motionMissing = m.IsValid() ? 0 : 1;
    // Nothing is started for a missing motion, so the one already playing goes on. The result is 0
    // and motionMissing stays 1 until a later call finds its motion.
    if (!m.IsValid()) {
        HwDebugPrint("[Player] action %d: %s is missing\n", action, path);
        return 0;
    }
    if (s != nullptr)
        motion.PlaySeq(m, s, size, blend, 0.0f, speed, flags, 0);
    else
        motion.Play(m, blend, 0.0f, speed, flags, 0);
    return 1;
}

void pl0000::PlayFieldPaired(const char* path, bool seq, cGameObj* partner, int mode, float weight, float stepSize,
                             std::uint32_t flags)
{
    const void* s = nullptr;
    std::uint32_t size = 0;
    const MotFile m = FindMot(path, seq ? &s : nullptr, &size);
    if (!m.IsValid())
        HwDebugPrint("[Player] action %d: %s is missing\n", action, path);
    if (s != nullptr)
        PlayPairedMotion(m, s, size, partner, mode, weight, 0.0f, stepSize, flags);
    else
        PlayPairedMotionNoSeq(m, partner, mode, weight, 0.0f, stepSize, flags);
}

// ---- 366: item use

void pl0000::CheckItemUseAction() { FieldExitCheck(false); }

void pl0000::ItemUseAction()
{
    FieldGuard(kFieldCommon);
    // Stays 0 in step 0, so the action cannot end in the frame that starts it.
    int ended = 0;
    if (step == 0) {
        PlayActionMotion("pl0010.dat", IsGrounded() != 0 ? 0x04c : 0x04d, 0, 3.0f, 0.0f, 0);
        step = 1;
    } else {
        ended = UpdateActionMotion();
    }
    // The shot and the unit of the item go with every frame of flag A6.
    if (motion.seq.TestFlagA(6) != 0) {
        FireItemShot(1);
        // The member counts from 1: a value of 1 means shortcut 0, and 0 becomes -1, which the
        // range test rejects. The shot is fired before this test, so it does not depend on the
        // slot or on the count.
        const int slot = mItemActionSlot - 1;
        if (slot >= 0 && slot <= 2 && ItemGetShortcutCount(slot) > 0)
            ItemUseShortcut(slot);
    }
    if (ended != 0)
        EndField();
}

// ---- 367: a switch-like gimmick

void pl0000::CheckGimmickSwitchUse() { FieldExitCheck(true); }

void pl0000::GimmickSwitchUse()
{
    flags.fetch_and(~kFlagBodyPush);
    FieldGuard(kFieldCommon | kFieldForced);
    CameraManager::MainCamera().RequestMode(kSwitchCamera);
    cGameObj* partner = FieldPartner(gimmickPartnerSwitch);
    if (step == 0) {
        static constexpr const char* kPath = "pl0010.dat\\pl0010_015.mot";
        // An attached partner may be tilted with whatever carries it, so the goal is worked out by
        // hand from its world matrix. Otherwise the paired motion call does the placing.
        if (partner != nullptr && partner->IsAttached() != 0) {
            // Blend onto the transform the motion's root start pose gives on
            // the attached partner.
            const void* s = nullptr;
            std::uint32_t size = 0;
            const MotFile m = FindMot(kPath, &s, &size);
            D3DXVECTOR3 startPos(0.0f, 0.0f, 0.0f), startRot(0.0f, 0.0f, 0.0f);
            if (m.IsValid())
                MotGetBoneStartPose(m, &startPos, &startRot, 0x400);
            const D3DXMATRIX& world = partner->Root().world;
            D3DXVECTOR3 up = Row(world, 1), forward = Row(world, 2);
            D3DXVec3Normalize(&up, &up);
            D3DXMATRIX target;
            // The turn that brings the world's up axis onto the partner's. With a weight of 1 and
            // a limit of pi it is made in full.
            MatrixTurnToward(&target, D3DXVECTOR3(0.0f, 1.0f, 0.0f), up, D3DXVECTOR3(0.0f, 0.0f, 1.0f), 1.0f, kFieldPi);
            D3DXMATRIX turnOnly = world;
            // With the translation row cleared, Point only turns the offset; the partner's
            // position is added afterwards. For an unturned partner a start offset of (0, 0, 1)
            // gives (0, 0, -1), so the player stands one unit behind it on z.
            turnOnly._41 = turnOnly._42 = turnOnly._43 = 0.0f;
            const D3DXVECTOR4 back = Point(turnOnly, -startPos.x, -startPos.y, -startPos.z);
            const D3DXVECTOR4& at = partner->Position();
            const D3DXVECTOR4 position(at.x + back.x, at.y + back.y, at.z + back.z, 1.0f);
            D3DXMATRIX inverse;
            MatrixInverse(&inverse, target);
            D3DXVECTOR3 local;
            // Brings the partner's forward axis into the upright frame of target, where the
            // heading is a plain yaw: a local forward of (0, 0, 1) gives 0 and (1, 0, 0) gives pi
            // / 2.
            D3DXVec3TransformNormal(&local, &forward, &inverse);
            const float heading = std::atan2(local.x, local.z);
            const D3DXVECTOR4 angles(startRot.x, WrapAngle(startRot.y + heading), startRot.z, 1.0f);
            if (m.IsValid())
                motion.PlaySeq(m, s, s != nullptr ? size : 0, 10.0f, 0.0f, timeScale, 0, 0);
            // Begun even when the motion is missing, because step 1 waits on
            // UpdateTransformBlendOnParent in either case.
            BeginTransformBlend(target, position, angles, 0.1f, 0.01f);
        } else {
            PlayFieldPaired(kPath, true, partner, 1, 0.05f, 0.025f, 48);
        }
        EspManager::CallEffect(nullptr, kSwitchBank, kSwitchEffect, &timeScaleHandle, this, nullptr, nullptr,
                               kOnPlayerKey, nullptr, 0);
        if (cFieldGimmick* g = FieldCommandTarget(partner))
            g->FieldStart();
        step = 1;
    } else if (step == 1) {
        const int ended = UpdateTransformBlendOnParent();
        // The finish goes once: at flag A6 or at the end, whichever is first.
        if (ended != 0 || motion.seq.TestFlagA(6) != 0) {
            if (cFieldGimmick* g = FieldCommandTarget(partner))
                g->FieldFinish();
            // Emptying the slot is what makes the finish go once: on the next frame FieldPartner
            // gives null and FieldCommandTarget has nothing to call.
            gimmickPartnerSwitch = nullptr;
        }
        if (ended != 0)
            EndField();
    }
    FieldVibration(false);
}

// ---- 368: a gimmick worked in three phases

void pl0000::GimmickOperate()
{
    // Three motions in a row: the paired approach, the work and the release. The tests are
    // separate ifs and not a switch, so a phase that ends starts the next motion in the same call,
    // as when step 1 becomes 2 and then 3. OperateHold relies on the numbering and reports a hold
    // up to step 3.
    FieldGuard(kFieldCommon | kFieldLinked);
    cGameObj* partner = FieldPartner(gimmickPartnerOperate);
    if (step == 0) {
        PlayFieldPaired("pl0010.dat\\pl0010_060.mot", false, partner, 1, 0.05f, 0.025f, 48);
        FieldPartnerAction(partner, 1, 0);
        step = 1;
        return;
    }
    if (step == 1) {
        if (UpdateTransformBlendOnParent() == 0)
            return;
        step = 2;
    }
    if (step == 2) {
        PlayActionMotion("pl0010.dat", 0x061, kMotionNone, 0.0f, 0.0f, 0x20);
        FieldPartnerAction(partner, 1, 2);
        step = 3;
        return;
    }
    if (step == 3) {
        if (UpdateActionMotion() == 0) {
            motion.ApplyRootMotion(1.0f, 1.0f);
            return;
        }
        step = 4;
    }
    if (step == 4) {
        PlayActionMotion("pl0010.dat", 0x062, kMotionNone, 0.0f, 0.0f, 0x20);
        step = 5;
        return;
    }
    // Reached only in step 5, the release, since each earlier step returns above.
    frame.forcedActionFrame = 0;
    const int ended = UpdateActionMotion();
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (ended != 0)
        EndField();
}

// ---- 369: the paired move of gm017c

void pl0000::Gm017cPairedMove()
{
    FieldGuard(kFieldCommon | kFieldForced, 3);
    cGameObj* partner = FieldPartner(linkPartner);
    if (step == 0) {
        PlayFieldPaired("gm017c.dat\\pl0010_03e.mot", true, partner, 1, 1.0f, 1.0f, 32);
        CameraManager::MainCamera().cameraHoldRequest = 1;
        step = 1;
    } else if (UpdateTransformBlendOnParent() != 0) {
        // Ends without the ground test of EndField. The return keeps the lines below from changing
        // flags and vibration for the action that follows.
        EndAction(0);
        return;
    }
    // Pushing, background collision and its response are switched off again on each frame until
    // flag A6 comes up, so the paired motion can carry the player through the partner.
    if (motion.seq.TestFlagA(6) == 0) {
        flags.fetch_and(~(kFlagBodyPush | kFlagBackground));
        frame.collisionResponseOff = 1;
        frame.moveFrameWord = 0;
    }
    FieldVibration(true);
}

// ---- 370: the two-leaf door

void pl0000::DoorOpen()
{
    FieldGuard(kFieldAuxMove | kFieldLinked);
    CameraManager::MainCamera().RequestMode(kDoorCamera);
    cGameObj* door = FieldPartner(doorPartner);
    auto& w = actionWork;
    if (step == 0) {
        PlayActionMotion("pl0010.dat", 0x1c0, kMotionNone, 0.0f, 0.0f, 0x20);
        EspManager::CallEffectOnObject(player_damage::kPlayerBank, kDoorEffect, &timeScaleHandle, this, kOnPlayerKey, nullptr, 0);
        // The default when there is no door: the player keeps its heading and, with the offsets at
        // zero, its place.
        targetAngle = Angles().y;
        for (float& v : w.actVec)
            v = 0.0f;
        if (door != nullptr) {
            const D3DXMATRIX& m = door->Root().world;
            // In front when the player lies on the side of the door's forward axis.
            const D3DXVECTOR4& at = Position();
            const D3DXVECTOR3 forward = Row(m, 2);
            // The dot product with the door's forward axis; its sign tells the side. For a door at
            // the origin facing +z and a player at z = 3 it is 3, so the stand point is (0, 0,
            // 1.5) and the heading, from there to the centre, is pi.
            const float ahead = (at.x - m._41) * forward.x + (at.y - m._42) * forward.y + (at.z - m._43) * forward.z;
            const float side = ahead > 0.0f ? kDoorStand : -kDoorStand;
            // A swing door opens away from the player: side 1 from at or
            // behind its z = 0 plane.
            if (auto* swing = dynamic_cast<cSwingDoorObj*>(door))
                swing->Open(ahead > 0.0f ? 0 : 1);
            const D3DXVECTOR4 stand = Point(m, 0.0f, 0.0f, side);
            const D3DXVECTOR4& centre = door->Position();
            targetAngle = std::atan2(centre.x - stand.x, centre.z - stand.z);
            // The gap is measured once, here, so the approach does not follow a door that moves
            // later.
            w.actVec[0] = stand.x - at.x;
            w.actVec[1] = stand.y - at.y;
            w.actVec[2] = stand.z - at.z;
            w.actVec[3] = stand.w - at.w;
        }
        step = 1;
        return;
    }
    if (step == 1) {
        TurnToTargetAngle(0.3f, 0.52359879f);
        D3DXVECTOR4& at = Position();
        // Covers a tenth of the remaining gap per call and shortens the stored gap by the same
        // share. A gap of 1.5 moves the player 0.15, then 0.135, and so on. What is left when the
        // motion ends is dropped.
        at.x += w.actVec[0] * kDoorApproach;
        at.y += w.actVec[1] * kDoorApproach;
        at.z += w.actVec[2] * kDoorApproach;
        for (float& v : w.actVec)
            v -= v * kDoorApproach;
        if (UpdateActionMotion() == 0) {
            motion.ApplyRootMotion(1.0f, 1.0f);
            return;
        }
        step = 2;
    }
    if (step == 2) {
        PlayActionMotion("pl0010.dat", 0x1c1, 0, 0.0f, 0.0f, 0x20);
        step = 3;
        return;
    }
    const int ended = UpdateActionMotion();
    motion.ApplyRootMotion(1.0f, 1.0f);
    // Flag A2 ends the action before the motion does and, unlike in FieldExitCheck, needs no push
    // of the stick.
    if (ended != 0 || motion.seq.TestFlagA(2) != 0)
        EndField();
}

// ---- 371: drawn to an object

void pl0000::DrawToObject()
{
    FieldGuard(kFieldForced);
    frame.moveFrameWord = 0;
    mVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    auto& w = actionWork;
    if (step == 0) {
        PlayActionMotion("pl0010.dat", 0x005, kMotionNone, 0.0f, 0.0f, 0x20);
        EspManager::CallEffectOnObject(player_damage::kPlayerBank, kDrawEffect, &timeScaleHandle, this, kOnPlayerKey, nullptr, 0);
        w.actFloat[0] = 0.0f;
        w.actFloat[1] = 0.05f;
        step = 1;
    }
    flags.fetch_and(~kFlagBackground);
    mBodySweep.RestartSweep();
    // The result is not used: 371 has no end of its own and stops only when the partner is lost or
    // the player is near enough.
    UpdateActionMotion();
    cGameObj* partner = FieldPartner(drawPartner);
    if (partner == nullptr) {
        SetAction(kModeNormal, kFallAction, 0, kFallParameter);
        return;
    }
    const D3DXMATRIX& m = partner->Root().world;
    // The goal lies 2 units up the partner's own y axis, so it tilts with the partner.
    const D3DXVECTOR4 goal = Point(m, 0.0f, 2.0f, 0.0f);
    D3DXVECTOR3 up = Row(m, 1);
    D3DXVec3Normalize(&up, &up);
    TurnUpToward(up, 4.0f * baseTurnRate, 4.0f * baseTurnStep);
    D3DXVECTOR4& at = Position();
    const D3DXVECTOR4 d(goal.x - at.x, goal.y - at.y, goal.z - at.z, 0.0f);
    D3DXVECTOR3 local;
    const D3DXVECTOR3 d3(d.x, d.y, d.z);
    D3DXVec3TransformNormal(&local, &d3, &InverseRotationMatrix());
    // Compares squares to spare a root: 2.25 is a reach of 1.5. The gap is first turned into the
    // player's own axes and its y is left out, so height along the player's up axis does not delay
    // the end.
    if (local.x * local.x + local.z * local.z < kDrawReach2) {
        SetAction(kModeNormal, kFallAction, 0, kFallParameter);
        return;
    }
    // Two ramps multiplied, for a soft start: the first frame pulls by 0, the second by 0.05 *
    // 0.06 = 0.003, the third by 0.10 * 0.07 = 0.007. The caps of 1 and 0.5 limit the pull to half
    // the remaining gap per frame.
    const float pull = w.actFloat[0] * w.actFloat[1];
    at.x += d.x * pull;
    at.y += d.y * pull;
    at.z += d.z * pull;
    w.actFloat[0] = std::min(w.actFloat[0] + 0.05f, 1.0f);
    w.actFloat[1] = std::min(w.actFloat[1] + 0.01f, 0.5f);
}

// ---- 372: the paired move of a gm0111-group gimmick (em0100's pack)

void pl0000::Em0100PackPairedMove()
{
    FieldGuard(kFieldCommon | kFieldForced);
    frame.moveFrameWord = 0;
    mVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    cGameObj* partner = FieldPartner(drawPartner);
    if (step == 0) {
        if (partner != nullptr) {
            FaceObject(partner, 0);
            // A rate of 1 and a limit of pi allow the whole turn at once, so the player faces the
            // partner before the paired motion is set up.
            TurnToTargetAngle(1.0f, kFieldPi);
        }
        PlayFieldPaired("em0100.dat\\pl0010_553.mot", true, partner, 2, 1.0f, 0.025f, 32);
        step = 1;
        return;
    }
    if (UpdateTransformBlendOnParent() != 0)
        EndField();
}

// ---- 373: waiting for the current motion, then telling the partner

void pl0000::PartnerMotionWait()
{
    FieldGuard(kFieldCommon | kFieldForced);
    frame.moveFrameWord = 0;
    mVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    cGameObj* partner = FieldPartner(waitPartner);
    auto& w = actionWork;
    if (step == 0) {
        w.actFloat[0] = 0.0f;
        w.actFloat[1] = 0.05f;
        step = 1;
    }
    flags.fetch_and(~kFlagBackground);
    mBodySweep.RestartSweep();
    // No motion is started in this action; the one already playing is advanced until it reports
    // its end. Only then is the partner told, if it still exists and takes gimmick commands.
    if (motion.Update() == 0)
        return;
    if (cFieldGimmick* g = FieldCommandTarget(partner))
        g->SetFinishedWord();
    EndField();
}

void pl0000::EnterAction373(cGameObj* p)
{
    if (p == nullptr)
        return;
    std::lock_guard<std::recursive_mutex> hold(mLock);
    // Facing the partner from where the player stood, then above it.
    const float heading = GetAngleToPos(p->Position());
    EnterForced(ForcedEntry(373), p, 0);
    // EnterForced may leave the player in another action, and then it must not be moved or turned.
    if (!IsAction(kModeNormal, 373))
        return;
    const D3DXVECTOR4& at = p->Position();
    Position() = D3DXVECTOR4(at.x, at.y + kWaitRaise, at.z, 1.0f);
    // Both the current yaw and the target are set, so no turn is left over. The marker is then
    // placed at the raised position, 6 units above the partner.
    Angles().y = targetAngle = heading;
    cMarkerTable::Add(kWaitMarkerKey, Position(), kWaitMarkerRadius, kWaitMarkerLife);
}

// ---- the rows

void pl0000::FillFieldRows(HandlerTable& check, HandlerTable& exec)
{
    check[366] = &pl0000::CheckItemUseAction;
    exec[366] = &pl0000::ItemUseAction;
    check[367] = &pl0000::CheckGimmickSwitchUse;
    exec[367] = &pl0000::GimmickSwitchUse;
    // These six share CheckFieldNone, so their exec handlers decide alone when the action ends.
    for (int a : {368, 369, 370, 371, 372, 373})
        check[a] = &pl0000::CheckFieldNone;
    exec[368] = &pl0000::GimmickOperate;
    exec[369] = &pl0000::Gm017cPairedMove;
    exec[370] = &pl0000::DoorOpen;
    exec[371] = &pl0000::DrawToObject;
    exec[372] = &pl0000::Em0100PackPairedMove;
    exec[373] = &pl0000::PartnerMotionWait;
    check[374] = &pl0000::CheckPoleSpin;
    exec[374] = &pl0000::PoleSpin;
    check[375] = &pl0000::CheckHandleSpin;
    exec[375] = &pl0000::HandleSpin;
    check[376] = &pl0000::CheckHandleSpin;
    exec[376] = &pl0000::BarSpin;
    check[385] = &pl0000::CheckGm0020Operate;
    exec[385] = &pl0000::Gm0020Operate;
    check[386] = &pl0000::CheckGm0020OperateB;
    exec[386] = &pl0000::Gm0020OperateB;
    check[387] = &pl0000::CheckEm0100Hold;
    exec[387] = &pl0000::Em0100Hold;
    // Adds rows 377 to 384, which lie between the ones set here, so the order of these calls and
    // the lines above does not matter for them.
    FillCarryRows(check, exec);
    FillTrackRows(check, exec);
    FillSwitchRows(check, exec);
}
