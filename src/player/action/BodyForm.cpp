// The body form (form slot 0): the change and the run (27), the change
// back (28), the jump (29) and landing (30) in the form, and the commands of
// the creature (34-38). The player keeps its own motions, attacks and
// collision while the creature is shown in its place.

#include "player/action/FormStep.h"
#include "player/action/OwnMoves.h"
#include "player/PlayerForms.h"
#include "player/side/pl0001/pl0001.h"

#include "esp/EspCallEffect.h"
#include "hit/ColQueryThread.h"
#include "hw/math/HwAngle.h"

#include <cmath>

using namespace form_step;
using namespace move_words;

namespace {

constexpr int kActionRun = 27;
constexpr int kActionRevert = 28;
constexpr int kActionBodyJump = 29;
constexpr int kActionBodyLand = 30;
// The rush handlers serve both 35 and 37 and the command handlers both 34 and 36, so those
// functions test the current action against kActionCommand or kActionRushB to tell which one is
// running.
constexpr int kActionCommand = 34;
constexpr int kActionRushB = 37;
constexpr int kActionFinish = 38;
constexpr int kChangeEffect = 178;
constexpr int kHitEffect = 44;
constexpr int kBodySubVariant = 4;
constexpr float kRunSpeed = 0.26666668f;
constexpr float kRunTurn = 0.17453292f;     // 10 degrees
constexpr float kTurnAbout = 2.3561945f;    // 135 degrees
constexpr float kJumpTurn = 0.034906585f;   // 2 degrees
constexpr float kWallFacing = 2.6179938f;   // 150 degrees
constexpr float kLongRun = 60.0f;
// Counted in calls, not in scaled time: the test is "greater than", so six eased frames are
// tolerated and the seventh lets go.
constexpr int kReleaseFrames = 6;
constexpr float kHardFall = -0.5f;
constexpr float kFallFrames = 20.0f;
constexpr float kAirFrames = 10.0f;
constexpr float kPi = 3.14159265f;
constexpr float kAlertFrames = 30.0f;
// Run history (yaws of the last three frames), run time, jump delay.
constexpr int kHistory = 8;
// The history takes three slots (8, 9, 10), so this is the first free one after it. Slots are
// reused by the other actions: 8 holds the vertical launch speed in the jump and a countdown in
// the landing and the rush. New state for the run must also keep clear of 0, 1, 2 and 13.
constexpr int kRunTime = 11;
constexpr int kNoJump = 13;

// Looked up afresh at each use and possibly null, so callers test the result before using it.
pl0001* Body(pl0000& p) { return player_form::Body(p.bodyForm); }
// The body's frame and its report (nothing to report without it).
void BodyUpdate(pl0000& p)
{
    // Cleared before the lookup, so that when the creature is gone the check handlers read "not
    // done, no window" instead of its last report.
    p.forms.body = cBodyReport{};
    if (pl0001* body = Body(p)) {
        body->Step();
        p.forms.body.bodyMotionDone = body->motionEnded;
        p.forms.body.bodyEndWindow = body->cancelWindow;
    }
}
bool Grounded(const pl0000& p) { return p.IsGrounded() != 0; }

// The body run's contact attack: paused 10 frames after a hit (with effect
// 44 on the creature), posted every other frame.
void RunAttack(pl0000& p)
{
    if (p.AnyAttackHit() != 0) {
        // The countdown below runs in this same call, so a hit takes the slot from 10 to 9 at
        // once. This call and the next nine request no sphere, and the one after them may again.
        p.actionWork.SetFloat(0, 10.0f);
        if (cObj* body = Body(p)) {
            EspManager::CallEffectOnObjectSub(kSharedCues, kHitEffect, 255, &p.timeScaleHandle, body, -1, nullptr, 0);
            EspManager::CallEffectNoOp(kSharedCues, kHitEffect, &p.timeScaleHandle, body, 6);
        }
    }
    if (p.actionWork.Float(0) > 0.0f)
        p.actionWork.SetFloat(0, p.actionWork.Float(0) - 1.0f);
    else
        p.RequestAttackSphere(D3DXVECTOR4(0.0f, 1.0f, 1.0f, 1.0f), 0.5f, 260, 100);
    if (p.actionWork.Float(kNoJump) > 0.0f)
        own_moves::CountDown(p, kNoJump);
}

// Turn and move along the yaw at the run's speed.
void RunForward(pl0000& p)
{
    // The turn comes first, so the step is taken along the new yaw. The distance scales with time:
    // at a timeScale of 0.5 a frame moves about 0.133 instead of 0.267.
    p.TurnToTargetAngle(0.1f, kRunTurn);
    p.MoveAlongAngle(kRunSpeed * p.timeScale, p.Angles().y);
}

// The command pose (34-38).
void CommandPose(pl0000& p) { p.PlayActionMotion(kOwn, 0x138, pl0000::kMotionNone, 3.0f, 0.0f, 0); }

// The aim of a command: the auto target ahead and the turn toward it.
void CommandAim(pl0000& p)
{
    // The yaw is saved before the aim changes it. The rush later puts its countdown in the same
    // slot, so the value lasts only in the plain command.
    p.actionWork.SetFloat(8, p.Angles().y);
    p.ClearLockTarget();
    p.FindAutoTarget(p.Angles().y, 20.0f, nullptr, kPi);
    p.SetTargetAngleFromStick();
    p.FaceObject(p.mLockTarget, 0);
    // The yaw is set outright, not eased, so the creature's attack starts already facing the aim.
    p.Angles().y = p.targetAngle;
    p.PlaySe(51, kPlayerCues, 0, 0);
}

} // namespace

// ---- 27: change into the body form and run

void pl0000::CheckBodyRun()
{
    formFrame.frameBodyCharge = 1;
    seqSlowSet = 1;
    mHoldPose = 1;
    // The wall comes first: when either call succeeds, nothing below may choose another action or
    // show the form.
    if (CheckWallSlide() != 0 || ProbeWallAhead(0, 1) != 0)
        return;
    // True in the run and the turn about (steps 2-5), and also during the change once the
    // creature's last report has its cancel window open. The transitions below are therefore
    // available before the change has ended.
    const bool run = (step >= 2 && step <= 5) || forms.body.bodyEndWindow != 0;
    if (run || motion.seq.TestFlagB(1) != 0)
        ShowForm(*this, kBodyStance);
    // The delay in slot 13 is set to 40 by the change and counted down in RunAttack. Until it runs
    // out, this general route to a jump or evade stays shut.
    if ((motion.seq.TestFlagA(5) != 0 || step >= 2) && actionWork.Float(kNoJump) <= 0.0f &&
        CheckJumpEvadeInput() != 0)
        return;
    // A jump newly pressed in the form is the form's jump.
    if (mFormRequest == kBodyStance && Pressed(*this, kJumpButton)) {
        // This branch does not look at the jump delay, so a fresh press can leave the change
        // early. It needs the body form to be the requested one already.
        windows.Window(kJumpWindow) = 0;
        if (CheckJumpEvadeInput() != 0)
            return;
    }
    if (run) {
        if (HandOverHeld(*this))
            return;
        ShowForm(*this, kBodyStance);
        if (CheckCommonTransitions(1) != 0)
            return;
        if (!Grounded(*this) && mAirTime > kAirFrames) {
            // Parameter 2 tells ExecBodyJump that the body is already in the air: it keeps its
            // vertical speed and gets no launch. The air time test above lets gaps of up to 10
            // frames pass without leaving the run.
            SetPlayerAction(kModeNormal, kActionBodyJump, 0, 2);
            return;
        }
        if (forms.leaveFormRequest != 0) {
            // The request is consumed here, so it cannot trigger a second change back later.
            forms.leaveFormRequest = 0;
            SetPlayerAction(kModeNormal, kActionRevert, 0, 0);
            return;
        }
    }
    if (step >= 4) {
        ShowForm(*this, kBodyStance);
        // The turn about lasts as long as the creature's motion. Going to step 2 and not 3
        // restarts the run motion and refills the yaw history with the new heading.
        if (forms.body.bodyMotionDone != 0)
            step = 2;
    }
}

// pl0000::ExecBodyRun. In: the stick, the creature's report, the hit of
// the contact attack. State: the run's yaw history (work 8-10), its time
// (11), the frames the stick has eased (1). Out: the change (steps 0-1),
// the run two frames behind the stick (2-3), the turn about (4-5), the
// change back when the stick is let go.
void pl0000::ExecBodyRun()
{
    formFrame.cameraHint = 1;
    ClearLockTarget();
    mLocalVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.1f, 1.0f);
    forms.gaugeAlertTimer = kAlertFrames;
    if (step >= 1 && Pressed(*this, kEvadeButton))
        actionWork.SetInt(2, 1);
    const float tilt = stick.mStickMag2;
    switch (step) {
    case 0:
        PlayActionMotion(kOwn, 0x704, 0, 3.0f, 10.0f, 0);
        mHoldPose = 1;
        EspManager::CallEffectOnHandle(&motionEffects.effectC, kSharedCues, kChangeEffect, &timeScaleHandle, this, -1,
                                       nullptr, 0);
        if (Body(*this) != nullptr) {
            EspManager::CallEffectOnHandleSub(&motionEffects.effectC, kSharedCues, kChangeEffect, kBodySubVariant,
                                              &timeScaleHandle, Body(*this), -1, nullptr, 0);
            // The creature's motions run parallel to the steps: SetCarryTurn for the change,
            // SetCarryTurnLoop for the run (step 2) and SetCarryTurnEnd for the turn about (step
            // 4).
            Body(*this)->SetCarryTurn();
        }
        actionWork.SetFloat(0, 0.0f);
        // During the change slot 1 is a flag that lets the sound play once, although the motion
        // flag may stay up for several frames. Step 2 sets it to 0, and from then on it counts
        // eased stick frames.
        actionWork.SetInt(1, 1);
        if (!Held(*this, kHandButton) && !Held(*this, kFootButton))
            ResetCombo(0);
        noDamageTimer = 10.0f;
        mDodgeTapGround = 0.0f;
        mDodgeCount = 0;
        mVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        actionWork.SetFloat(kNoJump, 40.0f);
        // Marks a run that came through the change, so that step 2 leaves the jump delay running.
        // Actions that enter directly at step 2 pass 0, and their delay is cleared there.
        parameter = 1;
        step = 1;
        [[fallthrough]];
    case 1:
        own_moves::BufferWhileHeld(*this);
        own_moves::TurnWithStick(*this);
        seqSlowForce = 1;
        seqSlowMod = 1;
        BodyUpdate(*this);
        mAttackTarget = nullptr;
        frame.frameDashStep = 1;
        // Only the step changes here. The rest of this case still runs in this frame, and the run
        // starts at the next call.
        if (UpdateActionMotion() != 0)
            step = 2;
        motion.ApplyRootMotion(1.0f, 1.0f);
        if (motion.seq.TestFlagB(1) != 0) {
            ShowForm(*this, kBodyStance);
            previousFormRequest = kBodyStance;
            if (actionWork.Int(1) != 0) {
                actionWork.SetInt(1, 0);
                PlaySe(152, kSharedCues, 0, 0);
            }
        }
        break;
    case 2:
        PlayActionMotion(kOwn, 0x003, kMotionNone, 10.0f, 0.0f, cMotion::kPlayKeepEffectC);
        if (pl0001* body = Body(*this))
            body->SetCarryTurnLoop();
        // All three entries start at the present yaw, so the first frames run straight on and the
        // turn about test finds no difference left over from an earlier run.
        for (int i = 0; i < 3; ++i)
            actionWork.SetFloat(kHistory + i, Angles().y);
        actionWork.SetInt(1, 0);
        actionWork.SetFloat(kRunTime, 0.0f);
        if (parameter == 0) {
            parameter = 1;
            actionWork.SetFloat(kNoJump, 0.0f);
        }
        mVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        step = 3;
        [[fallthrough]];
    case 3: {
        formFrame.interactionBlock = 1;
        ShowForm(*this, kBodyStance);
        own_moves::BufferWhileHeld(*this);
        BodyUpdate(*this);
        UpdateActionMotion();
        // The run follows the stick two frames late.
        SetTargetAngleFromStick();
        // With A, B, C stored and a new stick yaw D, the body steers to B and B, C, D remain. D is
        // steered to two calls later, once it has moved down to the middle entry.
        const float late = actionWork.Float(kHistory + 1);
        actionWork.SetFloat(kHistory, late);
        actionWork.SetFloat(kHistory + 1, actionWork.Float(kHistory + 2));
        actionWork.SetFloat(kHistory + 2, targetAngle);
        targetAngle = late;
        actionWork.SetFloat(kRunTime, actionWork.Float(kRunTime) + timeScale);
        if (tilt >= kFullTilt) {
            // The newest stick yaw is among the three, so a reversal starts the turn at once
            // without waiting out the delay. With the body at yaw 0 and the stick at 180 degrees,
            // the difference of 3.14 exceeds 2.356. The difference is wrapped so that yaws on
            // either side of the half turn count as close.
            for (int i = 0; i < 3; ++i)
                if (std::fabs(WrapAngle(Angles().y - actionWork.Float(kHistory + i))) > kTurnAbout) {
                    step = 4;
                    break;
                }
            // In the frame that starts the turn about the step is already 4, so the body does not
            // move forward.
            if (step == 3) {
                actionWork.SetInt(1, 0);
                RunForward(*this);
            }
            break;
        }
        actionWork.SetInt(1, actionWork.Int(1) + 1);
        if (actionWork.Int(1) > kReleaseFrames) {
            // Run time grows by timeScale, so more than 60 normal frames counts as a long run. The
            // parameter then picks the other change back motion in ExecBodyRevert. The return also
            // skips the contact attack for this frame.
            SetPlayerAction(kModeNormal, kActionRevert, 0, actionWork.Float(kRunTime) > kLongRun ? 1 : 0);
            return;
        }
        // The body keeps running while the release is being counted, so a brief slip of the stick
        // does not interrupt the run.
        RunForward(*this);
        break;
    }
    case 4:
        PlayActionMotion(kOwn, 0x003, kMotionNone, 10.0f, 0.0f, 0);
        if (pl0001* body = Body(*this))
            body->SetCarryTurnEnd();
        step = 5;
        [[fallthrough]];
    default: {
        BodyUpdate(*this);
        ShowForm(*this, kBodyStance);
        // The motion is advanced in either case, but its end matters only without a creature. With
        // one, CheckBodyRun waits for the creature's report instead.
        const int ended = UpdateActionMotion();
        // Without a creature to wait for, the player's own motion ends the turn.
        if (Body(*this) == nullptr && ended != 0)
            step = 2;
        if (Body(*this) != nullptr) {
            if (tilt < kFullTilt) {
                actionWork.SetInt(1, actionWork.Int(1) + 1);
                // Letting go is not enough during the turn: the creature must also have its cancel
                // window open, so the turn is not cut at an arbitrary frame.
                if (actionWork.Int(1) > kReleaseFrames && forms.body.bodyEndWindow != 0) {
                    SetPlayerAction(kModeNormal, kActionRevert, 0, 0);
                    return;
                }
            } else {
                actionWork.SetInt(1, 0);
            }
        }
        break;
    }
    }
    // Every step gets here unless it has returned, so the contact attack and the countdown of the
    // jump delay already run during the change.
    RunAttack(*this);
}

// ---- 28: change back

void pl0000::CheckBodyRevert()
{
    mHoldPose = 1;
    // Evaluation stops at the first call that succeeds, so the order is the priority and no later
    // call can replace the action already chosen.
    if (CheckWallSlide() != 0 || ProbeWallAhead(0, 1) != 0 || HandOverHeld(*this) || CheckCommonTransitions(1) != 0 ||
        CheckJumpEvadeInput() != 0)
        return;
    if (!Grounded(*this) && mAirTime > kAirFrames)
        SetPlayerAction(kModeNormal, kActionFall, 0, 2);
}

void pl0000::ExecBodyRevert()
{
    formFrame.cameraHint = 1;
    ClearLockTarget();
    mLocalVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    forms.gaugeAlertTimer = kAlertFrames;
    if (step == 0) {
        // The same parameter goes to the player's motion and to the creature's SetEmerge, which
        // keeps the two matched: 1 after a long run, 0 otherwise.
        PlayActionMotion(kOwn, parameter != 0 ? 0x705 : 0x708, 0, 10.0f, 0.0f, 0);
        if (pl0001* body = Body(*this))
            body->SetEmerge(parameter);
        actionWork.SetFloat(0, 0.0f);
        mVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        step = 1;
    }
    // Written again each frame, so both combo times stand at 15 when the change back ends.
    mComboTime = comboTimeB = 15.0f;
    BodyUpdate(*this);
    if (UpdateActionMotion() != 0) {
        EndAction(0);
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    // The form is asked for only while this motion flag is up, unlike the jump and the landing,
    // which ask in every frame.
    if (motion.seq.TestFlagB(1) != 0)
        ShowForm(*this, kBodyStance);
}

// ---- 29, 30: jump and landing in the form

void pl0000::CheckBodyJump()
{
    ShowForm(*this, kBodyStance);
    if (ProbeWallAhead(1, 0) != 0)
        return;
    if (forms.roomNoForm == 0 && Pressed(*this, kSlopeButton) && mSurfaceWalkOn != 0 && CheckSlopeStart() != 0)
        return;
    if (CheckCommonTransitions(1) != 0 || CheckJumpEvadeInput() != 0)
        return;
    // A landing counts only when the body is no longer rising and the jump has been set up.
    // Without the step test, a body still on the ground before take-off could land at once.
    if (mVelocity.y <= 0.0f && step > 0) {
        if (Grounded(*this)) {
            PlayLandingFeedback(2);
            // With the stick pushed the landing leads back into the run; with it at rest the form
            // is left directly.
            SetPlayerAction(kModeNormal, Pushed(*this) ? kActionBodyLand : kActionRevert, 0, 0);
            return;
        }
        if (CheckSurfaceLanding(0) != 0)
            return;
    }
    if (forms.roomNoForm != 0)
        SetPlayerAction(kModeNormal, kActionFall, 0, 2);
}

void pl0000::ExecBodyJump()
{
    ShowForm(*this, kBodyStance);
    forms.gaugeAlertTimer = kAlertFrames;
    formFrame.frameBodyJump = formFrame.cameraHint = formFrame.interactionBlock = 1;
    if (step == 0) {
        PlayActionMotion(kOwn, 0x008, kMotionNone, 5.0f, 0.0f, 0);
        if (Body(*this) != nullptr) {
            if (parameter == 2) {
                Body(*this)->SetSwing(2);
            } else {
                Body(*this)->SetSwing(mJumpCount >= 2 ? 1 : 0);
                PlaySe(0, kPlayerCues, 0, 0);
                noDamageTimer = 10.0f;
            }
        }
        move_words::TakeOffSplash(*this);
        // The default is the present yaw, which is what a fall (parameter 2) keeps. Only a real
        // jump then takes the stick's yaw and snaps the body to it.
        targetAngle = Angles().y;
        if (parameter != 2) {
            SetTargetAngleFromStick();
            Angles().y = targetAngle;
        }
        actionWork.SetFloat(10, targetAngle);
        actionWork.SetFloat(8, parameter == 2 ? mVelocity.y : 0.25f);
        // Both paths leave the yaw equal to targetAngle, so this is 0 and a jump starts with the
        // velocity (0, 0.25, 0.4): all the horizontal speed is on z.
        const float a = targetAngle - Angles().y;
        mVelocity = D3DXVECTOR4(0.4f * std::sin(a), actionWork.Float(8), 0.4f * std::cos(a), 1.0f);
        actionWork.SetFloat(9, 0.0f);
        mGravity = 0.01f;
        step = 1;
    }
    BodyUpdate(*this);
    UpdateActionMotion();
    TurnToStick(*this, 0.04f, kJumpTurn);
    // A wall facing the jump (its normal more than 150 degrees off the yaw)
    // brakes it.
    if (mBodySweep.GetHitCount() != 0) {
        const D3DXVECTOR4& n = mBodySweep.Result().normal;
        // A normal without a horizontal part has no yaw to compare and is passed over. With yaw 0
        // and a wall normal of (0, 0, -1), atan2 gives 180 degrees and the brake applies. It
        // repeats each frame of contact, so ten frames leave about a fifth of the speed.
        if ((n.x != 0.0f || n.z != 0.0f) && std::fabs(WrapAngle(std::atan2(n.x, n.z) - Angles().y)) > kWallFacing) {
            mVelocity.x *= 0.85f;
            mVelocity.z *= 0.85f;
        }
    }
    // The take-off yaw is put back after TurnToStick, so the air steering works from the heading
    // of the jump and not from the latest stick turn.
    targetAngle = actionWork.Float(10);
    SteerAirVelocity(0.2f, 0.2f);
    if (mVelocity.y <= kHardFall) {
        // Time adds up only in frames at -0.5 or faster. After 20 scaled frames of it the form
        // gives way to the ordinary fall.
        actionWork.SetFloat(9, actionWork.Float(9) + timeScale);
        if (actionWork.Float(9) >= kFallFrames)
            SetPlayerAction(kModeNormal, kActionFall, 0, 2);
    }
}

void pl0000::CheckBodyLand()
{
    ShowForm(*this, kBodyStance);
    // With the 0.01 that the jump sets as gravity this gives -0.1, a small downward speed that
    // holds the body to the ground while it lands.
    mVelocity.y = mGravity * -10.0f;
    if (step >= 1 && forms.body.bodyMotionDone != 0)
        SetPlayerAction(kModeNormal, kActionRun, 2, 0);
}

void pl0000::ExecBodyLand()
{
    ShowForm(*this, kBodyStance);
    forms.gaugeAlertTimer = kAlertFrames;
    if (step == 0) {
        actionWork.SetFloat(8, 0.0f);
        // The speed of the previous frame is tested, since the present one no longer tells how
        // hard the fall was: CheckBodyLand overwrites it. Only a fall of -0.5 or faster makes the
        // landing attack.
        if (prevVelocity.y <= kHardFall) {
            actionWork.SetFloat(8, 30.0f);
            RequestAttackSphere(D3DXVECTOR4(0.0f, 1.0f, 0.0f, 1.0f), 2.0f, 258, 100);
        }
        PlayLandingFeedback(2);
        if (GetSlotWeaponKind(0) == 2 || GetSlotWeaponKind(0) == 3)
            PlayActionMotion(kGun, 0x035, kMotionNone, 0.0f, 0.0f, cMotion::kPlayKillEffectA);
        else
            PlayActionMotion(kOwn, 0x007, kMotionNone, 0.0f, 0.0f, cMotion::kPlayKillEffectA);
        if (pl0001* body = Body(*this))
            body->SetCarry();
        // The body rights itself slowly, then faster (0.0005 a frame more).
        mSurfaceGravity = 0.01f;
        step = 1;
    } else {
        BodyUpdate(*this);
        own_moves::CountDown(*this, 8);
        // Without a creature the end of the player's own motion resumes the run.
        if (UpdateActionMotion() != 0 && Body(*this) == nullptr) {
            SetPlayerAction(kModeNormal, kActionRun, 2, 0);
            return;
        }
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// ---- 34-38: the creature's commands

void pl0000::CheckBodyCommand()
{
    pl0001* body = Body(*this);
    // The jump or evade is tried even in step 0. A missing creature is left to ExecBodyCommand,
    // which returns to the run.
    if (CheckJumpEvadeInput() != 0 || step < 1 || body == nullptr)
        return;
    // The grab: a hit of the body's volumes on no flagged target finishes
    // with the landing carry.
    if (action == kActionCommand && body->HasHit() != 0 && body->HasHitFlaggedTarget() == 0) {
        SetPlayerAction(kModeNormal, kActionFinish, 0, 0);
        return;
    }
    if (forms.body.bodyMotionDone == 0)
        return;
    if (action == kActionCommand)
        SetPlayerAction(kModeNormal, kActionRun, 2, 0);
    else
        EndOrFall(*this, 1, 2);
}

void pl0000::ExecBodyCommand()
{
    ShowForm(*this, kBodyStance);
    if (step == 0) {
        CommandPose(*this);
        CommandAim(*this);
        if (pl0001* body = Body(*this))
            body->SetCarryAttack();
        step = 1;
    }
    BodyUpdate(*this);
    mVelocity.y = mGravity;
    UpdateActionMotion();
    if (Body(*this) == nullptr)
        SetPlayerAction(kModeNormal, kActionRun, 2, 0);
}

void pl0000::CheckBodyRush()
{
    // Steps 0-2 are the rush itself, which only a jump or evade can break off here. The exits
    // below open after a hit, once step 3 is reached.
    if (CheckJumpEvadeInput() != 0 || step < 3)
        return;
    if (motion.seq.TestFlagA(4) != 0 && CheckCommonTransitions(0) != 0)
        return;
    if (motion.seq.TestFlagA(2) == 0 || !Pushed(*this))
        return;
    if (Body(*this) != nullptr)
        SetPlayerAction(kModeNormal, kActionRun, 2, 0);
    else
        EndOrFall(*this, 1, 2);
}

void pl0000::ExecBodyRush()
{
    ShowForm(*this, kBodyStance);
    auto attack = [this] { RequestAttackSphere(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 1.0f, 31, 200); };
    switch (step) {
    case 0:
        CommandPose(*this);
        CommandAim(*this);
        // The target has served to set the yaw. From here the rush goes straight ahead and does
        // not follow it.
        mLockTarget = nullptr;
        if (pl0001* body = Body(*this)) {
            if (action == kActionRushB)
                body->SetContinueA();
            else
                body->SetContinueB();
        }
        forms.moveSpeed = 0.5f;
        mVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        // Must come after CommandAim, which writes the old yaw to the same slot. If this countdown
        // ends without a hit, the body changes back.
        actionWork.SetFloat(8, 60.0f);
        step = 1;
        [[fallthrough]];
    case 1:
        BodyUpdate(*this);
        mVelocity.y = mGravity;
        UpdateActionMotion();
        MoveAlongAngle(forms.moveSpeed * timeScale, Angles().y);
        // Tested before the next sphere is requested, so the hit comes from an earlier request.
        // The break skips both the new request and the countdown.
        if (AnyAttackHit() != 0) {
            step = 2;
            frame.groundSnap = 0;
            break;
        }
        attack();
        if (own_moves::CountDown(*this, 8))
            SetPlayerAction(kModeNormal, kActionRevert, 0, 0);
        break;
    case 2:
        actionWork.SetInt(1, 0);
        actionWork.SetFloat(9, 20.0f);
        step = 3;
        [[fallthrough]];
    default:
        // Neither BodyUpdate nor MoveAlongAngle is called in this phase: the rush stops advancing,
        // this action does not step the creature, and forms.body keeps its last report.
        frame.groundSnap = 0;
        UpdateActionMotion();
        // Attacks fall on counts 0, 4, 8 and so on. The first comes in the same call as step 2,
        // which sets the count to 0 and falls through.
        if (actionWork.Int(1) % 4 == 0)
            attack();
        actionWork.SetInt(1, actionWork.Int(1) + 1);
        if (own_moves::CountDown(*this, 9))
            SetPlayerAction(kModeNormal, kActionRevert, 0, 0);
        break;
    }
}

void pl0000::CheckBodyFinish()
{
    if (Body(*this) == nullptr)
        return;
    // The finish is driven from both sides. This check moves 1 to 2 when the creature's motion
    // ends and 3 to 4 on reaching the ground; ExecBodyFinish moves 2 to 3 and 4 to 5. In step 5
    // the end of the motion starts the change back.
    const bool done = forms.body.bodyMotionDone != 0;
    if (step == 1 && done)
        step = 2;
    else if (step == 5 && done)
        SetPlayerAction(kModeNormal, kActionRevert, 0, 0);
    else if (step == 3 && Grounded(*this))
        step = 4;
}

void pl0000::ExecBodyFinish()
{
    ShowForm(*this, kBodyStance);
    // Nothing to wait for without a creature: back to the run.
    if (Body(*this) == nullptr) {
        SetPlayerAction(kModeNormal, kActionRun, 2, 0);
        return;
    }
    if (step == 0) {
        CommandPose(*this);
        Body(*this)->SetCarryLand();
        actionWork.SetFloat(8, 60.0f);
        step = 1;
    }
    if (step == 1)
        frame.groundSnap = 0;
    // Steps 2 and 4 last only until this call, and the creature is then updated with the step
    // already advanced.
    if (step == 2 || step == 4)
        ++step;
    BodyUpdate(*this);
    UpdateActionMotion();
}

void pl0000::FillFormRows(HandlerTable& check, HandlerTable& exec)
{
    struct cRow {
        int action;
        Handler check;
        Handler exec;
    };
    // Covers the actions 27 to 48 without a gap, so both tables need at least 49 entries; other
    // entries are left as they are. Several actions share handlers, such as the five that run
    // ExecCurse and differ only in their checks, so a change to one handler can affect more than
    // one action.
    const cRow rows[] = {
        {kActionRun, &pl0000::CheckBodyRun, &pl0000::ExecBodyRun},
        {kActionRevert, &pl0000::CheckBodyRevert, &pl0000::ExecBodyRevert},
        {kActionBodyJump, &pl0000::CheckBodyJump, &pl0000::ExecBodyJump},
        {kActionBodyLand, &pl0000::CheckBodyLand, &pl0000::ExecBodyLand},
        {31, &pl0000::CheckFlightRise, &pl0000::ExecFlightRise},
        {32, &pl0000::CheckFlightDive, &pl0000::ExecFlightDive},
        {33, &pl0000::DefaultCheck, &pl0000::ExecFlightPull},
        {34, &pl0000::CheckBodyCommand, &pl0000::ExecBodyCommand},
        {35, &pl0000::CheckBodyRush, &pl0000::ExecBodyRush},
        {36, &pl0000::CheckBodyCommand, &pl0000::ExecBodyCommand},
        {kActionRushB, &pl0000::CheckBodyRush, &pl0000::ExecBodyRush},
        {kActionFinish, &pl0000::CheckBodyFinish, &pl0000::ExecBodyFinish},
        {39, &pl0000::DefaultCheck, &pl0000::ExecSwarmEvade},
        {40, &pl0000::CheckFlightTakeOff, &pl0000::ExecFlightTakeOff},
        {41, &pl0000::CheckFlightHover, &pl0000::ExecFlightHover},
        {42, &pl0000::CheckFlightVolley, &pl0000::ExecFlightHandVolley},
        {43, &pl0000::CheckFlightVolley, &pl0000::ExecFlightFootBurst},
        {44, &pl0000::CheckCurseStand, &pl0000::ExecCurse},
        {45, &pl0000::CheckCurseWalk, &pl0000::ExecCurse},
        {46, &pl0000::CheckCurseRun, &pl0000::ExecCurse},
        {47, &pl0000::CheckCurseOnly, &pl0000::ExecCurse},
        {48, &pl0000::CheckCurseOnly, &pl0000::ExecCurse},
    };
    for (const cRow& r : rows) {
        check[static_cast<std::size_t>(r.action)] = r.check;
        exec[static_cast<std::size_t>(r.action)] = r.exec;
    }
}
