// The pick-up (245): the player bends to the pending object, takes it at
// B12 of the motion (into the hand when B31 is on, else carried) and
// raises the room event of the take; the shield's pick-up first places the
// player so that the motion's grip lands on the object.

#include "player/action/borrowed/Borrowed.h"

#include "hw/math/HwAngle.h"
#include "model/MotQuery.h"
#include "obj/RoomEventFlags.h"
#include "obj/catalogue/cEnemyWeapon.h"
#include "player/action/PairedMot.h"
#include "player/action/wset/WsetFrame.h"

#include <cmath>

namespace borrowed {

namespace {

// These values index kMotions, so its rows must stay in this order.
constexpr int kPlain = 0, kShield = 1, kGimmick = 2, kGimmickAlt = 3;
constexpr int kTurnTimer = 1;  // actFloat[1]
constexpr int kTakeLatch = 0;  // actInt[0]
constexpr float kTurnFrames = 15.0f;
constexpr float kTurnRate = 0.1f;
constexpr float kTurnStep = 0.1745329f;
constexpr float kBlendStart = 0.1f, kBlendStep = 0.025f;
constexpr int kGripBone = 0x400, kObjectGripBone = 0x401;
constexpr int kJumpWindow = 5;

struct cPickupMotion {
    const char* pack;
    int number;
};
constexpr cPickupMotion kMotions[] = {
    {"pl0010.dat", 0x00a}, {"wp012f.dat", 0x811}, {"pl0010.dat", 0x06c}, {"gm018a.dat", 0x069}};
constexpr char kShieldMotion[] = "wp012f.dat\\pl0010_811.mot";

// Picks the row of kMotions from the object's id and, for some ids, from a flag on the weapon.
// Null and unknown objects take the plain pick-up, so the result is always a valid index.
int ParameterOf(cObj* o)
{
    if (o == nullptr)
        return kPlain;
    const cEnemyWeapon* w = AsEnemyWeapon(o);
    switch (o->objId) {
    case kWp0109:
    case kWp0150:
        return w != nullptr && w->altPickup != 0 ? kShield : kPlain;
    case kGm0189:
        return kGimmick;
    case kGm018a:
        return w != nullptr && w->gimmickPickupVariant != 0 ? kGimmickAlt : kGimmick;
    default:
        return kPlain;
    }
}

// The blend that brings the grip of the shield's pick-up onto the object.
void PlaceForShield(pl0000& p, cEnemyWeapon* w)
{
    const MotFile m = player_paired::FindMot(kShieldMotion, nullptr, nullptr);
    // If the motion is not found these zeros stay: the player then faces straight at the object
    // and the target is the object's own position.
    D3DXVECTOR3 t(0.0f, 0.0f, 0.0f), r(0.0f, 0.0f, 0.0f);
    if (m.IsValid())
        MotGetBoneStartPose(m, &t, &r, kGripBone);
    const D3DXVECTOR4 at = w->Position();
    // The direction to the object plus the grip's own starting turn, wrapped back into range after
    // the addition.
    const float yaw = WrapAngle(p.GetAngleToPos(at) + r.y);
    const float c = std::cos(yaw), s = std::sin(yaw);
    // The negated start translation turned by the yaw about Y.
    const D3DXVECTOR4 target(at.x - (t.x * c + t.z * s), at.y - t.y, at.z - (-t.x * s + t.z * c), 1.0f);
    p.BeginTransformBlend(p.RotationMatrix(), target, D3DXVECTOR4(0.0f, yaw, 0.0f, 0.0f), kBlendStart, kBlendStep);
    D3DXVECTOR3 gt(0.0f, 0.0f, 0.0f), gr(0.0f, 0.0f, 0.0f);
    if (m.IsValid())
        MotGetBoneStartPose(m, &gt, &gr, kObjectGripBone);
    // The weapon keeps the start pose of the second grip bone, with the position in slot 0 and the
    // rotation in slot 1.
    w->gripPose[0] = D3DXVECTOR4(gt.x, gt.y, gt.z, 1.0f);
    w->gripPose[1] = D3DXVECTOR4(gr.x, gr.y, gr.z, 0.0f);
}

} // namespace

// The windows are tried in order: common transitions, then jump or evade, then the end window. In
// that last one a grounded player with a resting stick stays in the motion until it finishes.
void CheckPickup(pl0000& p)
{
    if (p.step < 1)
        return;
    if (own_moves::A(p, kCommonWindow) && p.CheckCommonTransitions(1) != 0)
        return;
    if (own_moves::A(p, kJumpWindow) && p.CheckJumpEvadeInput() != 0)
        return;
    if (!own_moves::A(p, kEndWindow))
        return;
    if (p.IsGrounded() == 0)
        p.SetPlayerAction(pl0000::kModeNormal, pl0000::kActionFall, 0, 2);
    else if (p.stick.mStickMag2 > own_moves::kPushed)
        p.EndAction(1);
}

void ExecPickup(pl0000& p)
{
    // Reset in every frame of the action, before the steps run.
    p.frame.auxMoveFlag = 0;
    p.localVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    const eFrame f = own_moves::RunSteps(p, [&](const own_moves::cStepGo& go) {
        switch (p.step) {
        case 0: {
            cEnemyWeapon* pending = p.PendingHeldWeapon();
            // Uses the plain object and not the weapon pointer, which is null when the pending
            // object is not a weapon although its id may still matter.
            p.parameter = ParameterOf(p.PendingHeldObject());
            wset::NoteStart(p);
            const cPickupMotion& m = kMotions[p.parameter];
            p.PlayActionMotion(m.pack, m.number, 0, 3.0f, 0.0f, 0);
            // The shield's blend already brings the player to the right yaw, so the turn toward
            // the object is switched off for it.
            SetFloat(p, kTurnTimer, p.parameter == kShield ? 0.0f : kTurnFrames);
            if (p.parameter == kShield && pending != nullptr)
                PlaceForShield(p, pending);
            // One means the take is still to come; it drops to zero when the take flag is first
            // seen.
            SetInt(p, kTakeLatch, 1);
            p.ResetCombo(0);
            go(1);
            return eFrame::kOn;
        }
        case 1: {
            bool ended = false;
            // For the shield the transform blend decides both the movement and the end; the others
            // advance the motion here and move by its root motion.
            if (p.parameter == kShield) {
                ended = p.UpdateTransformBlend() != 0;
            } else {
                ended = p.UpdateActionMotion() != 0;
                p.motion.ApplyRootMotion(1.0f, 1.0f);
            }
            if (ended) {
                EndMove(p);
                return eFrame::kLeft;
            }
            return eFrame::kOn;
        }
        default:
            return eFrame::kOn;
        }
    });
    // Leaving skips the take below, so a motion that ends before its take flag leaves the object
    // pending.
    if (f == eFrame::kLeft)
        return;
    // Must come before the take: TakePendingObject clears this mark and empties the pending slot,
    // so the mark is not raised again afterwards.
    if (cEnemyWeapon* pending = p.PendingHeldWeapon())
        pending->pickupPending = 1;
    if (own_moves::B(p, kTakeFlag) && Int(p, kTakeLatch) == 1) {
        // Cleared even when nothing is pending any more, so the take is tried once and the room
        // event is raised only for a real one.
        SetInt(p, kTakeLatch, 0);
        if (p.PendingHeldObject() != nullptr) {
            p.TakePendingObject();
            RaiseRoomEvent(kRoomEventObjectTaken);
        }
    }
    if (Float(p, kTurnTimer) > 0.0f) {
        SetFloat(p, kTurnTimer, Float(p, kTurnTimer) - p.timeScale);
        // After the take nothing is pending, so the turning stops even if the timer has time left.
        if (cObj* pending = p.PendingHeldObject()) {
            p.FaceObject(pending, 0);
            p.TurnToTargetAngle(kTurnRate, kTurnStep);
        }
    }
    wset::VibrationWindows(p);
}

} // namespace borrowed

void pl0000::CheckAction245() { borrowed::CheckPickup(*this); }

void pl0000::ExecAction245() { borrowed::ExecPickup(*this); }
