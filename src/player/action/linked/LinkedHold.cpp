// The hold of the boss-linked actions 326-365: the hold block, the
// start-pose and copy placements, the release check, the struggle gauge
// and the vibration windows.

#include "player/pl0000.h"

#include "camera/CameraManager.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwMatrix.h"
#include "model/MotQuery.h"
#include "obj/EnemyPartnerCalls.h"
#include "obj/cLinkedPartnerOps.h"
#include "obj/SlowMotionManager.h"
#include "scene/cButtonMash.h"

#include <algorithm>

namespace linked_hold_impl {

// Keeps the player attached to a boss partner while a linked action runs, and decides when that
// ends. An action's handler raises the per-frame flags with HoldBlockStart, runs its steps, then
// closes with the chosen pieces of HoldBlockEnd. Placements write rotation matrix, inverse,
// position and angles as one set, because orientation is the Euler angles times the matrix. The
// release check tries the player's inputs before the partner's state, and the struggle gauge
// carries its values between frames in actionWork. FillBossHoldRows ties these handlers to action
// numbers.
constexpr std::uint32_t kHeldBits = 0x2 | 0x4;
constexpr float kHoldGuard = 2.0f;
constexpr float kCameraResetFrames = 90.0f;
constexpr float kHoldPi = 3.1415927f;

void ResetGameCamera()
{
    CameraManager::MainCamera().Reset(kCameraResetFrames, 1);
}

D3DXMATRIX EulerOf(const D3DXVECTOR3& r)
{
    D3DXMATRIX m;
    MatrixRotationEuler(&m, r, EULER_ZYX);
    return m;
}

} // namespace linked_hold_impl

// ---- the hold block

void pl0000::HoldBlockStart(std::uint32_t parts, int handPose)
{
    // Two of the part bits are opt-outs: parts 0 raises both the forced and the linked frame,
    // while kBoneCtrl | kNoLinked (5) raises the forced frame and boneCtrlOffFrame but not
    // linkedFrame. The game flag is raised whatever the parts are.
    LinkBlock(kLinkGameFlag | ((parts & linked_hold::kNoForced) != 0 ? 0u : kLinkForcedFrame) |
              ((parts & linked_hold::kNoLinked) != 0 ? 0u : kLinkLinkedFrame));
    frame.handPoseA = frame.handPoseB = handPose;
    frame.costumePartRequest = 1;
    if ((parts & linked_hold::kBoneCtrl) != 0)
        frame.boneCtrlOffFrame = 1;
}

void pl0000::HoldBlockEnd(std::uint32_t parts)
{
    using namespace linked_hold_impl;
    if ((parts & linked_hold::kEndRoot) != 0)
        motion.ApplyRootMotion(1.0f, 1.0f);
    // Writes 2.0 to both damage timers again on every call, so the guard lasts as long as the
    // handler keeps asking for it and runs out by itself afterwards.
    if ((parts & linked_hold::kEndGuard) != 0)
        LinkBlock(kLinkGuard, kHoldGuard);
    if ((parts & linked_hold::kEndUpkeep) != 0)
        LinkBlock(kLinkUpkeep);
    if ((parts & linked_hold::kEndFlags) != 0) {
        // Clears 0x2 and 0x4 in one step and leaves the other object flags alone; LinkBlock's
        // kLinkObjFlag would clear only 0x2.
        flags.fetch_and(~kHeldBits);
        frame.auxMoveFlag = 0;
    }
}

// A6 marks the part of a motion in which the player meets the ground again.
void pl0000::HoldBlockA6(bool clearBits)
{
    using namespace linked_hold_impl;
    // Everything below applies only while A6 is clear. Once the flag is set this call writes
    // nothing, so the per-frame switches are no longer renewed from here.
    if (motion.seq.TestFlagA(6) != 0)
        return;
    if (clearBits)
        flags.fetch_and(~kHeldBits);
    frame.collisionResponseOff = 1;
    frame.moveFrameWord = 0;
    DisableSlopeAlign();
}

void pl0000::HoldRumble(const linked_hold::cRumble* rows, int count)
{
    // Rows are independent: two flags set in the same frame give two Vibrate calls in table order,
    // and a flag that stays set repeats its call each frame.
    for (int i = 0; i < count; ++i)
        if (motion.seq.TestFlagA(rows[i].bit) != 0)
            Vibrate(rows[i].strength, rows[i].strength, rows[i].frames);
}

void pl0000::EndHoldSlowMotion()
{
    EndSlowState(0);
    if (SlowMotionManager::IsRunning() != 0)
        SlowMotionManager::Stop(1, SlowMotionManager::kChosenByType, 0);
}

// ---- placements

float pl0000::HoldSideTurn() const
{
    // Any parameter other than 1 or 2 gives 0.0, which PlaceAtLinkStartPose takes as no turn at
    // all.
    return parameter == 1 ? -linked_hold::kSideTurn : parameter == 2 ? linked_hold::kSideTurn : 0.0f;
}

void pl0000::SettleLinkPlacement()
{
    // Call this after position, angles and rotation are final, since the snapshot and the
    // restarted sweep must start from the new place and not the old one.
    SnapshotWorld();
    mBodySweep.RestartSweep();
    ClearGround();
}

// pl0000::PlaceAtLinkStartPose. In: the motion's start pose (T, R) of bone
// 1024, the object's world matrix (or its position and the product below),
// its Euler rotation and rotation matrix, the side turn. Out: the player's
// rotation matrix Euler(R) x Euler(X) x X's rotation, its inverse, the
// position X + T turned by X's frame, the Euler rotation (0, 0, 0, 1).
void pl0000::PlaceAtLinkStartPose(const MotFile& m, cGameObj* x, bool negateR, bool sideTurn, bool byRotation)
{
    using namespace linked_hold_impl;
    if (x == nullptr)
        return;
    D3DXVECTOR3 t(0.0f, 0.0f, 0.0f), r(0.0f, 0.0f, 0.0f);
    MotGetBoneStartPose(m, &t, &r, linked_hold::kStartPoseBone);
    // The offset is the negated start translation. With w at 0 the transforms below only turn it,
    // and the frame's translation is added by hand at the end. For t (0, 0, 2) and an unrotated x
    // at (10, 0, 5), the player lands at (10, 0, 3).
    D3DXVECTOR4 local(-t.x, -t.y, -t.z, 0.0f);
    if (negateR)
        r = D3DXVECTOR3(-r.x, -r.y, -r.z);
    // Turns the offset and the yaw together, so the player moves around x and keeps the same
    // facing relative to it. With +120 degrees, an offset of (0, 0, -2) becomes about (-1.73, 0,
    // 1). The turn is added after negateR, so it is never negated itself.
    if (sideTurn) {
        const float s = HoldSideTurn();
        if (s != 0.0f) {
            D3DXMATRIX turn;
            D3DXMatrixRotationY(&turn, s);
            D3DXVECTOR4 turned;
            D3DXVec4Transform(&turned, &local, &turn);
            local = turned;
            r.y = WrapAngle(r.y + s);
        }
    }
    const D3DXVECTOR4& xa = x->Angles();
    D3DXMATRIX poseTimesX, rotation;
    const D3DXMATRIX pose = EulerOf(r), xEuler = EulerOf(D3DXVECTOR3(xa.x, xa.y, xa.z));
    // Row-vector order: the pose applies first, then x's Euler angles, then x's matrix. Swapping
    // the factors would turn the pose about the wrong axes.
    D3DXMatrixMultiply(&poseTimesX, &pose, &xEuler);
    D3DXMatrixMultiply(&rotation, &poseTimesX, &x->RotationMatrix());
    D3DXMATRIX frameOf = x->Root().world;
    // Here the offset is turned by the finished product, so by the pose rotation as well;
    // otherwise only x's world matrix turns it. With x unrotated and a pose yaw of 90 degrees, (0,
    // 0, -2) becomes (-2, 0, 0) instead of staying as it is.
    if (byRotation) {
        frameOf = rotation;
        frameOf._41 = x->Position().x;
        frameOf._42 = x->Position().y;
        frameOf._43 = x->Position().z;
    }
    D3DXVECTOR4 offset;
    D3DXVec4Transform(&offset, &local, &frameOf);
    SetRotationMatrix(rotation);
    RebuildInverseRotation();
    Position() = D3DXVECTOR4(frameOf._41 + offset.x, frameOf._42 + offset.y, frameOf._43 + offset.z, x->Position().w);
    // The matrix already holds the whole rotation, so leftover angles would be applied a second
    // time.
    Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    SettleLinkPlacement();
}

void pl0000::CopyLinkPlacement(cGameObj* x, bool sideTurn)
{
    if (x == nullptr)
        return;
    SetRotationMatrix(x->RotationMatrix());
    RebuildInverseRotation();
    Position() = x->Position();
    Angles() = x->Angles();
    // Matrix and angles are both copied, so the turn can go into the yaw alone. Unlike the
    // start-pose placement, the player turns on the spot and the position stays x's.
    if (sideTurn)
        Angles().y = WrapAngle(Angles().y + HoldSideTurn());
    SettleLinkPlacement();
}

void pl0000::HoldOnGrabNode(const D3DXMATRIX& node)
{
    const D3DXVECTOR3 up(0.0f, 1.0f, 0.0f), ahead(0.0f, 0.0f, 1.0f);
    D3DXVECTOR3 nodeUp, nodeAhead, turnedAhead;
    D3DXVec3TransformNormal(&nodeUp, &up, &node);
    D3DXVec3TransformNormal(&nodeAhead, &ahead, &node);
    D3DXMATRIX first, second, both;
    // Builds the rotation in two turns: the first brings up onto the node's up, the second brings
    // the already turned ahead onto the node's ahead. For a node yawed by 90 degrees the first
    // changes nothing and the second takes (0, 0, 1) to (1, 0, 0).
    MatrixTurnToward(&first, up, nodeUp, ahead, 1.0f, linked_hold_impl::kHoldPi);
    D3DXVec3TransformNormal(&turnedAhead, &ahead, &first);
    MatrixTurnToward(&second, turnedAhead, nodeAhead, nodeUp, 1.0f, linked_hold_impl::kHoldPi);
    D3DXMatrixMultiply(&both, &first, &second);
    SetRotationMatrix(both);
    RebuildInverseRotation();
    Position() = D3DXVECTOR4(node._41, node._42, node._43, 1.0f);
    Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
}

// ---- partner data

void pl0000::TakeBossPartner(cGameObj* partner)
{
    // The pointer is stored unchecked; LinkedPartner() filters out a null or retired partner at
    // each use.
    linkPartner = partner;
    pairedHold.linkedFrame = 1;
    pairedHold.linkState = 0;
    mForcedAction = 1;
}

cBossLinkData* pl0000::BossLinkOf(cGameObj* partner) const
{
    cLinkedPartnerOps* ops = LinkedPartnerOps(partner);
    return ops != nullptr ? &ops->bossLink : nullptr;
}

cGameObj* pl0000::BossPlatform()
{
    const cBossLinkData* d = BossLinkOf(LinkedPartner());
    return d != nullptr ? cLinkedPartnerOps::LiveObject(d->mountObject) : nullptr;
}

void pl0000::PlaceOnBossPlatform(const MotFile& m)
{
    // A live mount object takes priority and uses the negated start pose. Without one, the
    // partner's stand point supplies position and angles over the partner's own matrix, and a
    // failed query leaves the player where they were.
    if (cGameObj* platform = BossPlatform()) {
        PlaceAtLinkStartPose(m, platform, true, false);
        return;
    }
    cGameObj* e = LinkedPartner();
    D3DXVECTOR4 at, rotation;
    if (EnemyPartnerCalls::StandPoint(e, &at, &rotation) == 0)
        return;
    Position() = at;
    Angles() = rotation;
    SetRotationMatrix(e->RotationMatrix());
    RebuildInverseRotation();
    SettleLinkPlacement();
}

// ---- the release check

bool pl0000::HoldReleaseCheck(int fromStep, bool resetCamera, bool partnerCheck)
{
    using namespace linked_hold_impl;
    const auto reset = [resetCamera] {
        if (resetCamera)
            ResetGameCamera();
    };
    // Before fromStep no input can end the hold, though the partner check below still runs. The
    // first exit that succeeds wins, and a failed transition or jump attempt restores
    // mForcedAction, so the hold carries on.
    if (step >= fromStep) {
        if (motion.seq.TestFlagA(4) != 0 && LeaveLinkedByTransition(0)) {
            reset();
            return true;
        }
        if (motion.seq.TestFlagA(5) != 0 && LeaveLinkedByJumpEvade()) {
            reset();
            return true;
        }
        if (motion.seq.TestFlagA(2) != 0 && stick.IsPushed()) {
            reset();
            EndLinked();
            return true;
        }
    }
    // With partnerCheck false, a lost partner goes unnoticed here. An end found by this check does
    // not reset the camera.
    return partnerCheck && LinkedPartnerCheck();
}

void pl0000::CheckBossCompanionHold()
{
    // True means the action has already ended, so the companions go with it; lent ones only have
    // their pointers cleared.
    if (LinkedPartnerCheck())
        ReleaseCompanionModels();
}

// ---- the struggle gauge

void pl0000::StartStruggleGauge()
{
    using namespace linked_hold;
    auto& w = actionWork;
    w.actFloat[0] = static_cast<float>(kGaugeFrames);
    w.actFloat[1] = kGaugeLow;
    const int slot = cButtonMash::Start(kGaugeFrames, 0, kGaugePromptKind, kGaugeChannel);
    // StruggleGaugeFrame does not read this slot: it counts time and presses itself.
    w.actInt[0] = slot;
    cButtonMash::End(slot);
    cButtonMash::FlagSlot(slot);
}

// pl0000::StruggleGaugeFrame. In: padTriggered (a press of logical action
// 4 this frame), the time scale. State: actFloat[0] (time left), actFloat[1]
// (the gauge). Out: motionSpeedFactor and the motion's speed from the
// gauge, the motion advanced; 1 once the time is up.
int pl0000::StruggleGaugeFrame()
{
    using namespace linked_hold;
    auto& w = actionWork;
    // The fall is per call, not scaled by time. From 1.0, a frame with a press gives 1.19, while
    // one without gives 0.99 and is clamped back to 1.0. One press every 20 frames holds the
    // level.
    float gauge = w.actFloat[1] - kGaugeFall;
    if ((padTriggered & cGameProgress::GetActionButtons(kGaugeButton)) != 0)
        gauge += kGaugePress;
    gauge = std::clamp(gauge, kGaugeLow, kGaugeHigh);
    w.actFloat[1] = gauge;
    pairedHold.motionSpeedFactor = gauge;
    // The speed must be set before Update, so that this frame already advances at the new gauge:
    // 1.5 at time scale 0.5 plays at 0.75.
    motion.SetSpeed(gauge * timeScale);
    motion.Update();
    // Time does follow the scale: 180 calls at 1.0, 360 at 0.5.
    w.actFloat[0] -= timeScale;
    return w.actFloat[0] <= 0.0f ? 1 : 0;
}

// ---- the rows

void pl0000::FillBossHoldRows(HandlerTable& check, HandlerTable& exec)
{
    check[326] = &pl0000::CheckEm0300Release;
    exec[326] = &pl0000::em0300NodeRide;
    check[327] = &pl0000::CheckEm0300Release;
    exec[327] = &pl0000::em0300SetDown;
    check[328] = &pl0000::CheckBossHold;
    exec[328] = &pl0000::em0300KnockedOnto;
    check[329] = &pl0000::CheckBossHold;
    exec[329] = &pl0000::em0300PinnedOutcome;
    check[330] = &pl0000::CheckBossHold;
    exec[330] = &pl0000::em0300Pinned;
    check[331] = &pl0000::CheckEm0300Rescue;
    exec[331] = &pl0000::em0300FallCatch;
    check[332] = &pl0000::CheckBossHold;
    exec[332] = &pl0000::em0300Thrown;
    // CheckBossCompanionHold serves the rows whose end must also let the companion models go.
    check[333] = &pl0000::CheckBossCompanionHold;
    exec[333] = &pl0000::em0300PromptAnswer;
    check[338] = &pl0000::CheckEm0600Release;
    exec[338] = &pl0000::em0600Counter;
    check[339] = &pl0000::CheckEm0600Held;
    exec[339] = &pl0000::em0600HeldAfterCounter;
    check[340] = &pl0000::CheckEm0600Release;
    exec[340] = &pl0000::em0600CounterTurn;
    check[341] = &pl0000::CheckEm0600Release;
    exec[341] = &pl0000::em0600Thrown;
    // Four consecutive actions share one Check and one Exec.
    for (int a = 342; a <= 345; ++a) {
        check[a] = &pl0000::CheckEm0600Blow;
        exec[a] = &pl0000::em0600BlowReaction;
    }
    check[346] = &pl0000::CheckEm0600None;
    exec[346] = &pl0000::em0600KnockBack;
    // No Check of its own: it ends once em0600 has let go.
    check[347] = &pl0000::CheckBossCompanionHold;
    exec[347] = &pl0000::em0600CompanionCounter;
    // em0500: no Checks but the passes' answer and the frozen hold's end.
    check[351] = &pl0000::CheckBossHold;
    exec[351] = &pl0000::em0500Carried;
    check[352] = &pl0000::CheckBossHold;
    exec[352] = &pl0000::em0500Dropped;
    check[353] = &pl0000::CheckBossHold;
    exec[353] = &pl0000::em0500GimmickFollows;
    check[354] = &pl0000::CheckEm0500Passes;
    exec[354] = &pl0000::em0500PushBack;
    check[355] = &pl0000::CheckBossHold;
    exec[355] = &pl0000::em0500Pinned;
    check[356] = &pl0000::CheckBossHold;
    exec[356] = &pl0000::em0500Crushed;
    check[357] = &pl0000::CheckBossHold;
    exec[357] = &pl0000::em0500Worked;
    check[358] = &pl0000::CheckBossHold;
    exec[358] = &pl0000::em0500PromptAnswer;
    check[359] = &pl0000::CheckBossHold;
    exec[359] = &pl0000::em0500ThrownOnto;
    check[360] = &pl0000::CheckEm0500Frozen;
    exec[360] = &pl0000::em0500Frozen;
    check[361] = &pl0000::CheckBossCompanionHold;
    exec[361] = &pl0000::em0500FinisherPress;
    check[362] = &pl0000::CheckBossCompanionHold;
    exec[362] = &pl0000::em0500FinisherLayer;
    // The player-double struggles.
    check[348] = &pl0000::CheckDoubleStruggle;
    exec[348] = &pl0000::DoubleStruggleFinish;
    check[349] = &pl0000::CheckDoubleStruggle;
    exec[349] = &pl0000::DoubleStrugglePower;
    check[350] = &pl0000::CheckDoublePasses;
    exec[350] = &pl0000::DoublePasses;
}
