// The grabs by em00d0 (363, 364) and the counter against em060c in the
// em0600 fight (365).

#include "player/pl0000.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "esp/EspCallEffect.h"
#include "hw/input/HwPad.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwMatrix.h"
#include "model/MotQuery.h"
#include "model/node/cModelNode.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/cLinkedPartnerOps.h"
#include "player/action/PairedMot.h"

#include <cmath>

namespace {

using linked_hold::cRumble;
// Runs two grabs by a boss and a counter in which the player circles its partner, and sets the
// player at points kept in the boss's link data. The entries store the partner and set the action;
// FillEm00d0Rows ties each action number to its check and its per-frame method. All three actions
// share one pattern: step 0 starts a motion, 1 waits for it, 2 starts the next and 3 waits again
// before action 0. Step 2 is tested after the other steps, so the second motion starts in the same
// frame in which the first one ends.
constexpr float kGrabPi = 3.14159265f;
constexpr std::uint32_t kEm00d0Bank = 0x200d0, kEm060cBank = 0x2060c, kEm0600Sounds = 0x20600;
constexpr const char* kEm00d0Pack = "em00d0.dat";
constexpr const char* kGrabSeq = "_1.seq";
constexpr std::uint32_t kGrabFlags = 32;
constexpr std::uint32_t kDoublePlayer = 0x10023;
constexpr int kGrabOnPlayerKey = static_cast<int>(0x80000000u);
constexpr float kCounterGuard = 30.0f;
constexpr int kCounterCamera = 18;
constexpr float kCounterDistance = 3.0f;
// Compared with the squared stick magnitude, so the threshold is a push of 800.
constexpr float kFar2 = 640000.0f;
constexpr float kSteerTurn = 0.08726646f;
// The limits are 45 and 135 degrees, so a push mostly forward or back doesn't steer.
constexpr float kSideLow = 0.7853982f, kSideHigh = 2.3561945f;
constexpr float kCounterPull = 0.1f;
constexpr float kLookAngle = 0.6981317f, kLookFrames = 10.0f;
constexpr int kCounterSound = 110;
constexpr int kPartnerEffectVariant = 4;

constexpr cRumble kVib363[] = {{30, 0.3f, 25}, {31, 1.0f, 40}, {20, 0.3f, 15}, {21, 0.4f, 10}};
constexpr cRumble kVib364[] = {{31, 0.5f, 2}};

} // namespace

// A null partner changes nothing, and a side other than 1 or 2 is stored as 0. The partner and the
// action are set under one lock, so another thread that takes it can't find one without the other.
void pl0000::EnterAction363(cGameObj* partner, int side)
{
    if (partner == nullptr)
        return;
    std::lock_guard<std::recursive_mutex> hold(mLock);
    TakeBossPartner(partner);
    SetAction(kModeNormal, 363, 0, side == 1 || side == 2 ? side : 0);
}

void pl0000::EnterAction364(cGameObj* p, int kind)
{
    EnterForced(ForcedEntry(364), p, kind == 1 || kind == 2 ? kind : 0);
    // The finisher starts only if the forced entry really took hold: the action must be 364 and
    // the linked partner must be this one.
    if (p == nullptr || action != 364 || LinkedPartner() != p)
        return;
    if (cLinkedPartnerOps* ops = LinkedPartnerOps(p))
        ops->StartFinisher();
}

namespace {

// Looks the boss up by serial at each call instead of keeping a pointer. A missing or retired
// object gives null, and both callers then leave the player as it is.
const cLinkedPartnerOps* LiveBossOps(std::uint32_t serial)
{
    cObj* o = ObjManager::FindBySerial(serial);
    if (o == nullptr || o->IsRetired() || (o->flags.load() & cObj::kFlagGameObj) == 0)
        return nullptr;
    // static_cast checks nothing at run time, so the flag test above has to come first.
    return LinkedPartnerOps(static_cast<cGameObj*>(o));
}

} // namespace

// The pin onto em00d0's core: up turned onto world +z about the core's z
// axis, set down at the point in idle.
void pl0000::PinToBossCore(std::uint32_t bossSerial)
{
    const cLinkedPartnerOps* ops = LiveBossOps(bossSerial);
    if (ops == nullptr)
        return;
    const D3DXVECTOR4& a = ops->bossLink.coreSnapAxis;
    D3DXMATRIX r;
    MatrixTurnToward(&r, D3DXVECTOR3(0.0f, 1.0f, 0.0f), D3DXVECTOR3(0.0f, 0.0f, 1.0f), D3DXVECTOR3(a.x, a.y, a.z), 1.0f,
                     kGrabPi);
    SetRotationMatrix(r);
    // The inverse belongs to the rotation just set, so it is rebuilt before the warp.
    RebuildInverseRotation();
    WarpToIdle(ops->bossLink.coreSnapPoint, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f), 1, 0, 1, 0, 1);
}

void pl0000::PushIntoBossArena(std::uint32_t bossSerial)
{
    if (const cLinkedPartnerOps* ops = LiveBossOps(bossSerial)) {
        const D3DXVECTOR4& at = ops->bossLink.pushOutPoint;
        // Only the position changes, with w set to 1; the player's rotation stays.
        Position() = D3DXVECTOR4(at.x, at.y, at.z, 1.0f);
    }
}

// ---- 363 (as 326 without the variants)

void pl0000::Em00d0Grab()
{
    HoldBlockStart(0);
    cGameObj* partner = LinkedPartner();
    if (step == 0) {
        PlayPackMotion(kEm00d0Pack, 0x682, true, 0.0f, timeScale, kGrabFlags, kGrabSeq);
        EspManager::CallEffectOnObject(kEm00d0Bank, 32, &timeScaleHandle, this, kGrabOnPlayerKey, nullptr, 0);
        // dynamic_cast gives null for a null partner as well as for one without the link
        // interface. In either case, or without a grab node, the motion plays where the player
        // stands.
        if (auto* grabber = dynamic_cast<cLinkedPartnerOps*>(partner)) {
            if (const cModelNode* node = grabber->GrabNode()) {
                HoldOnGrabNode(node->world);
                SnapshotWorld();
            }
        }
        ClearGround();
        step = 1;
    } else if (step == 1) {
        if (UpdateActionMotion() != 0)
            step = 2;
    } else if (step == 3) {
        if (UpdateActionMotion() != 0) {
            // The return skips the closing hold calls below, which would otherwise run after the
            // action has changed.
            SetAction(kModeNormal, 0, 0, 0);
            return;
        }
    }
    if (step == 2) {
        const MotFile m = PlayPackMotion(kEm00d0Pack, 0x683, true, 0.0f, timeScale, kGrabFlags, kGrabSeq);
        // The start pose is read from the motion just started, so the play call has to come first.
        PlaceAtLinkStartPose(m, partner, true, true, true);
        ResetCameraReference();
        step = 3;
    }
    // The held bits and the slope step only outside flag A6, as in 326.
    const bool a6 = motion.seq.TestFlagA(6) != 0;
    HoldBlockEnd(a6 ? linked_hold::kEndRoot | linked_hold::kEndGuard | linked_hold::kEndUpkeep : linked_hold::kEndAll);
    HoldBlockA6();
    HoldRumble(kVib363);
}

// ---- 364 (as 327 without the variants)

void pl0000::Em00d0SetDown()
{
    HoldBlockStart(linked_hold::kBoneCtrl);
    cGameObj* partner = LinkedPartner();
    if (step == 0) {
        const MotFile m = PlayPackMotion(kEm00d0Pack, 0x680, true, 0.0f, timeScale, kGrabFlags, kGrabSeq);
        std::uint32_t size = 0;
        char path[48];
        MotionPath(path, sizeof(path), kEm00d0Pack, 0xb06, kMotionNone);
        const MotFile overlay = player_paired::FindMot(path, nullptr, &size);
        // The overlay is optional: if it isn't found, the set-down plays without it.
        if (overlay.IsValid())
            PlayOverlayMotion(overlay, 0.0f);
        PlaceAtLinkStartPose(m, partner, false, true);
        if (objId != kDoublePlayer)
            EspManager::CallEffectOnObject(kEm00d0Bank, 30, &timeScaleHandle, this, kGrabOnPlayerKey, nullptr, 0);
        step = 1;
    } else if (step == 1) {
        if (UpdateActionMotion() != 0)
            step = 2;
    } else if (step == 3) {
        if (UpdateActionMotion() != 0) {
            SetAction(kModeNormal, 0, 0, 0);
            return;
        }
    }
    if (step == 2) {
        PlayPackMotion(kEm00d0Pack, 0x681, true, 0.0f, timeScale, kGrabFlags, kGrabSeq);
        auto* grabber = dynamic_cast<cLinkedPartnerOps*>(partner);
        D3DXVECTOR4 at;
        float yaw = 0.0f;
        // Without a stand point the player keeps the position and rotation it had at the end of
        // the first motion. With one, the position and yaw come from that point and the rotation
        // matrix from the partner, which can't be null here because grabber was cast from it.
        if (grabber != nullptr && grabber->GrabStandPoint(&at, &yaw) != 0) {
            Position() = at;
            Angles().y = yaw;
            SetRotationMatrix(partner->RotationMatrix());
            RebuildInverseRotation();
        }
        step = 3;
    }
    HoldBlockEnd(linked_hold::kEndAll);
    HoldBlockA6();
    HoldRumble(kVib364);
}

// ---- 365

void pl0000::CheckEm060cCounter()
{
    // The ways out are tried in order and the first that applies ends the check: a transition
    // under flag A4, a jump or evade, then the stick under flag A2. A missing or defeated partner
    // is looked at last.
    if (motion.seq.TestFlagA(4) != 0 && LeaveLinkedByTransition(0))
        return;
    if (LeaveLinkedByJumpEvade())
        return;
    if (motion.seq.TestFlagA(2) != 0 && stick.IsPushed()) {
        EndLinked();
        return;
    }
    cGameObj* partner = LinkedPartner();
    if (partner == nullptr || partner->IsDefeated() != 0)
        EndAction(0);
}

// pl0000::Em060cCounter. In: em060c (linkPartner), the stick. State:
// step, actFloat (look-at timers, steering yaw offset), actInt (flag A26
// seen, frames of the last step). Out: the player circling em060c at the
// offset, immune throughout; linkState 1 at flag A26.
void pl0000::Em060cCounter()
{
    flags.fetch_and(~std::uint32_t(0x2));
    frame.frameAttacking = 1;
    pairedHold.linkedFrame = 1;
    frame.auxMoveFlag = 0;
    // Both timers are set to 30 again on each frame, so they can't run down while the counter
    // lasts.
    noDamageTimer = damageImmuneFrames = kCounterGuard;
    frame.mActionBusy = 1;
    frame.costumePartRequest = 1;
    frame.handPoseA = frame.handPoseB = 2;
    comboFreezeFrame = 1;
    cCamera& camera = CameraManager::MainCamera();
    // The camera request is repeated during steps 0 and 1 and stops once the closing motion has
    // started.
    if (step < 2) {
        camera.RequestMode(kCounterCamera);
        camera.SetDistanceOverride(kCounterDistance);
    }
    cGameObj* partner = LinkedPartner();
    // A partner whose filter word is 0 is unlinked here. Clearing linkPartner as well lets the
    // check and later frames see that it is gone, and step 1 then moves on at once.
    if (partner != nullptr && partner->GetFilterWordA() == 0) {
        linkPartner = nullptr;
        partner = nullptr;
    }
    auto& w = actionWork;
    if (step == 0) {
        if (partner != nullptr)
            ObjCommandQueue::Push(partner, kPartnerCaught, 0);
        w.actFloat[3] = 1.0f;
        w.actFloat[1] = w.actFloat[2] = 0.0f;
        w.actInt[0] = 0;
        PlayPackMotion("em060c.dat", 0x508, true, 4.0f, timeScale, kGrabFlags, kGrabSeq);
        PlaySe(kCounterSound, kEm0600Sounds, 0, 0);
        // The steering offset starts as the angle toward the partner, or as the player's own yaw
        // if there is none.
        w.actFloat[6] = partner != nullptr ? GetAngleToPos(partner->Position()) : Angles().y;
        EspManager::CallEffectOnHandle(&motionEffects.effectC, kEm060cBank, 40, &timeScaleHandle, this,
                                       kGrabOnPlayerKey, nullptr, 0);
        if (partner != nullptr && partner->variant == kPartnerEffectVariant)
            EspManager::CallEffectOnObject(kEm060cBank, 40, &timeScaleHandle, partner, kGrabOnPlayerKey, nullptr, 0);
        ResetWeaponMotions();
        step = 1;
    } else if (step == 1) {
        RaiseCameraAdjustOff();
        // The result is kept so that the last frame still gets its root motion and steering before
        // the step changes.
        const int ended = motion.Update();
        motion.ApplyRootMotion(1.0f, 1.0f);
        if (partner != nullptr)
            SteerAroundPartner(*partner);
        if (ended != 0 || partner == nullptr)
            step = 2;
    } else if (step == 3) {
        const int ended = motion.Update();
        motion.ApplyRootMotion(1.0f, 1.0f);
        // Two timers run one after the other. At full speed the first takes ten frames without a
        // look-at, then the second keeps the camera on the partner for ten more; at half speed
        // each takes twenty.
        if (w.actFloat[5] > 0.0f) {
            w.actFloat[5] -= timeScale;
        } else if (w.actFloat[4] > 0.0f) {
            w.actFloat[4] -= timeScale;
            if (partner != nullptr)
                camera.SetLookAtObject(partner, kLookAngle, 0);
        }
        if (motion.seq.TestFlagA(26) != 0) {
            // Set at flag A26 and not taken back when the flag drops.
            pairedHold.linkState = 1;
            w.actInt[4] = 1;
        }
        // Counts frames as they come, without timeScale.
        ++w.actInt[5];
        if (ended != 0) {
            SetAction(kModeNormal, 0, 0, 0);
            return;
        }
    }
    if (step == 2) {
        PlayPackMotion("em060c.dat", 0x50c, true, 4.0f, timeScale, kGrabFlags, kGrabSeq);
        EspManager::CallEffectOnObject(kEm060cBank, 42, &timeScaleHandle, this, kGrabOnPlayerKey, nullptr, 0);
        if (partner != nullptr && partner->variant == kPartnerEffectVariant)
            EspManager::CallEffectOnObject(kEm060cBank, 42, &timeScaleHandle, partner, kGrabOnPlayerKey, nullptr, 0);
        // Reset here, before step 3 first reads them on the next frame.
        w.actInt[4] = w.actInt[5] = 0;
        w.actFloat[4] = w.actFloat[5] = kLookFrames;
        step = 3;
    }
}

// The steering hold: the stick pushed far and sideways turns the offset
// by 5 degrees a frame; the player is drawn toward the point 2 behind the
// partner's centre at the offset, facing the centre.
void pl0000::SteerAroundPartner(cGameObj& partner)
{
    // A reference into the work values, so the steered offset carries over to the next frame.
    float& offset = actionWork.actFloat[6];
    // A push to the negative side raises the offset and one to the positive side lowers it. At a
    // timeScale of 0.5 the change is 2.5 degrees; a short push leaves it alone.
    if (stick.mStickMag2 > kFar2) {
        if (stickAngle > -kSideHigh && stickAngle < -kSideLow)
            offset = WrapAngle(offset + kSteerTurn * timeScale);
        else if (stickAngle > kSideLow && stickAngle < kSideHigh)
            offset = WrapAngle(offset - kSteerTurn * timeScale);
    }
    D3DXMATRIX turn, m;
    D3DXMatrixRotationY(&turn, offset);
    // The offset turn is applied first and the player's rotation second, so the offset is measured
    // in the player's own frame and follows its up direction.
    D3DXMatrixMultiply(&m, &turn, &RotationMatrix());
    D3DXVECTOR3 back;
    const D3DXVECTOR3 behind(0.0f, 0.0f, -2.0f);
    D3DXVec3TransformNormal(&back, &behind, &m);
    const D3DXVECTOR4& c = partner.centre;
    // With no rotation and a centre at (5, 1, 5), offset 0 gives the goal (5, 1, 3), and a quarter
    // turn gives (3, 1, 5).
    const D3DXVECTOR4 goal(c.x + back.x, c.y + back.y, c.z + back.z, c.w);
    D3DXVECTOR4& at = Position();
    // Each frame covers a tenth of the remaining gap at full speed: 10 becomes 9, then 8.1. The
    // player closes in smoothly instead of jumping to the goal.
    const float share = kCounterPull * timeScale;
    at.x += (goal.x - at.x) * share;
    at.y += (goal.y - at.y) * share;
    at.z += (goal.z - at.z) * share;
    at.w += (goal.w - at.w) * share;
    SetTargetAngleToPos(partner.centre);
    TurnToTargetAngle(0.3f, kGrabPi);
}

// The indices must match the action numbers the entries set. Actions 363 and 364 share one release
// check, while each has its own per-frame method.
void pl0000::FillEm00d0Rows(HandlerTable& check, HandlerTable& exec)
{
    check[363] = check[364] = &pl0000::CheckGrabRelease;
    exec[363] = &pl0000::Em00d0Grab;
    exec[364] = &pl0000::Em00d0SetDown;
    check[365] = &pl0000::CheckEm060cCounter;
    exec[365] = &pl0000::Em060cCounter;
}
