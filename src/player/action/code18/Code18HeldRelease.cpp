// The held release of hand weapon code 18 (232): it drives the motion that
// plays when it starts, carries while the hand button stays down and on
// release weights the blend layers toward a target; the heavy-carry word it
// raises goes with it.

#include "player/action/code18/Code18Set.h"

#include "hw/math/HwAngle.h"
#include "scene/GameOver.h"

namespace code18 {

namespace {

constexpr int kFreeLatch = 0;  // actInt[0]
constexpr float kFaceFrames = 10.0f;
constexpr float kSearchRange = 12.0f;
constexpr int kAimBone = 2;
constexpr float kPitchLimit = 0.7853982f;  // pi/4
constexpr float kWeightPerPitch = 1.2732396f;  // 4/pi
constexpr int kFreeWindow = 14;
constexpr int kStringWindow = kFollowWindow;

// The release's weight onto the layer it names; the other keeps its own.
void WeightLayers(pl0000& p)
{
    DropStaleLayers(p);
    const float w = p.blendLayerWeight;
    if (w > 0.0f) {
        if (p.blendLayerB != nullptr)
            p.blendLayerB->weight = w;
    } else if (p.blendLayerA != nullptr) {
        p.blendLayerA->weight = -w;
    }
}

void TakeAutoTarget(pl0000& p)
{
    if (p.mLockTarget != nullptr)
        p.mAttackTarget = p.mLockTarget;
}

void SetCarry(pl0000& p, int on)
{
    p.heavyCarry = on;
    p.heldReleaseCarry = on;
}

void ReleaseHold(pl0000& p)
{
    SetCarry(p, 0);
    p.blendLayerWeight = 0.0f;
    if (p.mLockTarget == nullptr)
        p.FindAutoTarget(p.Angles().y, kSearchRange, nullptr, Hw::kPi);
    p.mAttackTarget = p.mLockTarget;
    if (p.mAttackTarget != nullptr)
        p.blendLayerWeight = AimPitch(p, p.mAttackTarget, kAimBone, kPitchLimit) * kWeightPerPitch;
    WeightLayers(p);
}

void PlayingFrame(pl0000& p)
{
    p.motion.SetSpeed(p.weaponSpeedFactor * p.timeScale);
}

} // namespace

} // namespace code18

using namespace code18;
using own_moves::eFrame;

void pl0000::ExecCode18HeldRelease()
{
    code18::RaiseMarks(*this);
    cHandSlotTarget t(*this);
    const eFrame f = own_moves::RunSteps(*this, [&](const own_moves::cStepGo& go) {
        switch (step) {
        case 0:
            mPauseWindowAlt = 1;
            TurnForAttack(0);
            SetInt(*this, kFreeLatch, 0);
            go(1);
            return eFrame::kOn;
        case 1: {
            const bool end = UpdateActionMotion() != 0;
            attackFaceTimer = kFaceFrames;
            Damp(*this, eDamp::kGround);
            TakeAutoTarget(*this);
            if (end)
                step = 2;
            return eFrame::kOn;
        }
        case 2:
            SetCarry(*this, 1);
            SetInt(*this, kFreeLatch, 0);
            go(3);
            return eFrame::kOn;
        case 3:
            attackFaceTimer = kFaceFrames;
            UpdateActionMotion();
            Damp(*this, eDamp::kGround);
            TakeAutoTarget(*this);
            if (IsButtonDown(own_moves::kHandButton) == 0)
                step = 4;
            return eFrame::kOn;
        case 4:
            ReleaseHold(*this);
            go(5);
            return eFrame::kOn;
        case 5: {
            PlayingFrame(*this);
            const bool end = UpdateActionMotion() != 0;
            Damp(*this, eDamp::kGround);
            if (end)
                step = 6;
            else if (own_moves::B(*this, kFreeWindow))
                SetInt(*this, kFreeLatch, 1);
            return eFrame::kOn;
        }
        case 6:
            WeightLayers(*this);
            go(7);
            return eFrame::kOn;
        case 7: {
            PlayingFrame(*this);
            const bool end = UpdateActionMotion() != 0;
            Damp(*this, eDamp::kGround);
            if (end) {
                EndMove(*this);
                return eFrame::kLeft;
            }
            return eFrame::kOn;
        }
        default:
            return eFrame::kOn;
        }
    });
    if (Int(*this, kFreeLatch) == 1)
        frame.heldObjectFree = 1;
    if (f == eFrame::kLeft)
        return;
    RootMotionUnlessNear(*this);
    HoldWhileA30(*this, t);
    if ((step == 2 || step == 3) && mLockOnHeld == 0)
        FaceStickDirection();
    else
        FaceObject(mAttackTarget, 0);
    if (attackFaceTimer > 0.0f || step >= 2)
        TurnToTargetAngle(own_moves::kTurnRate, own_moves::kTurnStep);
    targetAngle = Angles().y;
}

// 232's Check: jump and evade while it carries, nothing during the
// release, the common end once the motion plays out; in A6 a buffered hand
// press goes on into 231.
void pl0000::CheckCode18HeldRelease()
{
    if (step <= 3) {
        CheckJumpEvadeInput();
        return;
    }
    if (step < 7)
        return;
    if (own_moves::A(*this, code18::kCommonWindow) && CheckCommonTransitions(0) != 0)
        return;
    if (own_moves::A(*this, kStringWindow)) {
        if (windows.Window(0) != 0) {
            windows.Window(0) = 0;
            SetPlayerAction(kModeNormal, Code18RapidString, 0, 1);
            return;
        }
        if (CheckCommonTransitions(2) != 0)
            return;
    }
    if (!own_moves::A(*this, code18::kCommonWindow))
        transitionWindowFlag = 0;
    if (own_moves::A(*this, code18::kEndWindow)) {
        if (IsGrounded() == 0)
            SetPlayerAction(kModeNormal, kActionFall, 0, 2);
        else if (stick.mStickMag2 > own_moves::kPushed)
            EndAction(1);
    }
}

// A heavy carry raised by the held release does not outlive it: the
// action left before its release (a jump, an evade, a hit) or a game over
// drops it.
void pl0000::KeepHeldReleaseCarry()
{
    const bool gameOver = GameOverIsIdle() == 0;
    if (gameOver)
        heavyCarry = 0;
    if (heldReleaseCarry != 0 && (gameOver || action != Code18HeldRelease)) {
        heavyCarry = 0;
        heldReleaseCarry = 0;
    }
}
