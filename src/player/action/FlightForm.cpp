// The flight form: the take-off (40), the hover (41) with its hand volley
// (42) and foot burst (43) of et0040 shots, the spinning rise (31), the
// dive (32), the pull toward a target (33), and the swarm evade (39). The
// flight object (form slot 1) is shown instead of the player.

#include "player/action/FormStep.h"
#include "player/action/OwnMoves.h"
#include "player/action/StepRunner.h"
#include "player/PlayerForms.h"
#include "player/side/pl0002/pl0002.h"

#include "effectobj/et0040.h"
#include "esp/EspCallEffect.h"
#include "hit/ColQueryThread.h"
#include "hw/math/HwAngle.h"
#include "obj/ObjManager.h"
#include "obj/ObjMath.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/PlayerRecord.h"
#include "obj/cGameObj.h"
#include "obj/OwnerSoundTable.h"

#include <algorithm>
#include <iterator>
#include <cmath>

using namespace form_step;
using namespace move_words;

namespace {

constexpr int kActionRise = 31;
constexpr int kActionPull = 33;
constexpr int kActionLanding = 16;
constexpr int kActionHover = 41;
constexpr int kActionHandVolley = 42;
constexpr int kActionFootBurst = 43;
constexpr std::uint32_t kShot = 0x60040;
// Flight time at normal speed. UpdateFormTimers spends and refills it, CheckFlightHover ends the
// hover at 0, and CheckPullStart refuses a pull without it.
constexpr float kFlightFrames = 420.0f;
constexpr int kPullFrames = 10;
// Longest gap between the two lock presses that ask for a pull.
constexpr float kLockTapFrames = 15.0f;
constexpr int kRefusedCue = 32;
constexpr int kTechFlight = 3;
constexpr int kTechPull = 23;
constexpr float kHoverTurn = 0.08726646f;  // 5 degrees
constexpr float kDriftStep = 0.0075f;
constexpr float kDriftMax = 0.15f;
constexpr float kDriftDecay = 0.95f;
// First of four float work words. The steps of these actions use words 8 to 14, so the drift sits
// clear of their timers.
constexpr int kDriftWord = 16;
constexpr float kSpinStep = 0.57595867f;  // 33 degrees a frame
constexpr float kPullReach = 15.0f;
constexpr float kPullHeight = 15.0f;
// 35 squared, compared with a squared distance so that no root is needed.
constexpr float kPullRange2 = 1225.0f;
constexpr float kShotGap = 2.0f;
constexpr float kChargeFrames = 15.0f;
constexpr int kHandShots = 10;
constexpr int kFootFan = 9;
constexpr int kWideFan = 15;
// Pause after the foot burst before the hover resumes; the wait before it is kShotGap, set by
// VolleyMotion.
constexpr float kBurstGap = 10.0f;
constexpr int kTakeOffEffect = 178;
constexpr int kPullEffect = 215;
constexpr float kSwarmGauge = 50.0f;

// The drift velocity (work words 16-19), in the player's axes.
D3DXVECTOR3 Drift(const pl0000& p)
{
    // Because the drift is kept in the player's axes, turning the player turns the drift with it.
    return D3DXVECTOR3(p.actionWork.Float(kDriftWord), p.actionWork.Float(kDriftWord + 1),
                       p.actionWork.Float(kDriftWord + 2));
}
void SetDrift(pl0000& p, const D3DXVECTOR3& v)
{
    p.actionWork.SetFloat(kDriftWord, v.x);
    p.actionWork.SetFloat(kDriftWord + 1, v.y);
    p.actionWork.SetFloat(kDriftWord + 2, v.z);
    p.actionWork.SetFloat(kDriftWord + 3, 1.0f);
}

// A vector of the player's axes in world axes.
D3DXVECTOR3 ToWorld(pl0000& p, const D3DXVECTOR3& v)
{
    // Uses the yaw alone, so heights pass through unchanged. At a yaw of 90 degrees the local
    // forward (0, 0, 1) becomes the world (1, 0, 0).
    D3DXMATRIX m;
    D3DXMatrixRotationY(&m, p.Angles().y);
    return ObjMath::Turned(v, m);
}
// A world vector in the player's axes.
D3DXVECTOR3 ToLocal(pl0000& p, const D3DXVECTOR3& v)
{
    D3DXMATRIX m;
    // The negated yaw makes this the inverse of ToWorld, as long as Angles().y does not change
    // between the two calls.
    D3DXMatrixRotationY(&m, -p.Angles().y);
    return ObjMath::Turned(v, m);
}
// Writes the position directly and leaves mVelocity alone. Callers pass timeScale for a speed per
// frame, or 1 to apply the step as it is.
void MoveBy(pl0000& p, const D3DXVECTOR3& local, float scale)
{
    const D3DXVECTOR3 w = ToWorld(p, local);
    D3DXVECTOR4& at = p.Position();
    at.x += w.x * scale;
    at.y += w.y * scale;
    at.z += w.z * scale;
}

// Both rise sounds: the flight cue and the form's own.
void RiseSounds(pl0000& p)
{
    p.PlaySe(55, kPlayerCues, 0, 0);
    p.PlaySe(153, kSharedCues, 0, 0);
}

// A volley of the hover: hand 42 or foot 43 (each unless its shot lock is
// on) when the gauge holds 50 and no shot is alive; core cue 32 without the
// gauge.
bool VolleyInput(pl0000& p)
{
    // With no shot left alive the flags of the last volley are stale, so they are cleared here, on
    // every call and before any button is looked at.
    if (ObjManager::CountById(kShot, 1) == 0)
        std::fill(std::begin(p.shotFlags), std::end(p.shotFlags), 0);
    const bool hand = Pressed(p, kHandButton) && p.IsHandShotLocked() == 0;
    const bool foot = Pressed(p, kFootButton) && p.IsFootShotLocked() == 0;
    // A press while shots are still alive is ignored without a sound; the refusal cue below is
    // kept for a missing gauge.
    if ((!hand && !foot) || ObjManager::CountById(kShot, 1) != 0)
        return false;
    if (cGameProgress::IsGaugeAtLeast50() == 0) {
        PlayCoreSeByIndex(kRefusedCue, &p);
        return false;
    }
    // The hand wins when both buttons are pressed in one frame. Nothing is spent yet: the volley
    // pays after its charge step.
    p.SetPlayerAction(pl0000::kModeNormal, hand ? kActionHandVolley : kActionFootBurst, 0, 0);
    return true;
}

bool Pull(pl0000& p) { return p.CheckPullStart() != 0; }

// A spinning frame: the camera's spin word and 33 degrees of yaw.
void Spin(pl0000& p)
{
    p.frame.frameCameraSpin = 1;
    // A fixed step per call, not scaled by timeScale. The wrap keeps the yaw in range however long
    // the spin lasts.
    p.Angles().y = WrapAngle(p.Angles().y + kSpinStep);
}

// The take-off and the hover sink 0.05 a frame while the body sweep touches
// something.
void CollisionPush(pl0000& p)
{
    if (p.mBodySweep.GetHitCount() != 0)
        MoveBy(p, D3DXVECTOR3(0.0f, -0.05f, 0.0f), p.timeScale);
}

} // namespace

// In the air outside the flight form, the flight time neither runs nor refills. Leaving the hover
// and taking off again without landing continues with what was left.
void pl0000::UpdateFormTimers()
{
    // The flight time refills on the ground outside the flight form and
    // runs down after a frame in it.
    if (mFormRequest == kFlightStance)
        airJumpFloat = std::max(0.0f, airJumpFloat - timeScale);
    else if (IsGrounded() != 0)
        airJumpFloat = kFlightFrames;
    if (forms.pullRequest > 0)
        --forms.pullRequest;
    // Counts calls, not scaled time, and runs before the press test. A first press stores 15, so
    // the second has to come within the next 14 frames; on the 15th the timer is back at 0 and the
    // press counts as a first one.
    if (forms.lockTapTimer > 0.0f)
        forms.lockTapTimer = std::max(0.0f, forms.lockTapTimer - 1.0f);
    if (Pressed(*this, kLockButton)) {
        if (forms.lockTapTimer > 0.0f) {
            // The request stays up for 10 frames, so the pull can start a little after the double
            // press. CheckPullStart consumes it early when it refuses.
            forms.pullRequest = kPullFrames;
            // Cleared so that a third press begins a new pair and does not ask again.
            forms.lockTapTimer = 0.0f;
        } else {
            forms.lockTapTimer = kLockTapFrames;
        }
    }
    if (forms.curseTime > 0.0f)
        forms.curseTime = std::max(0.0f, forms.curseTime - timeScale);
    if (forms.gaugeAlertTimer > 0.0f)
        forms.gaugeAlertTimer = std::max(0.0f, forms.gaugeAlertTimer - timeScale);
}

void pl0000::SteerAirVelocity(float forward, float stickShare)
{
    // The velocity is in the player's axes: the angles count from its yaw.
    const float a = targetAngle - Angles().y, b = stick.mStickYaw - Angles().y;
    // Angle 0 is the player's forward (z) and a positive angle leans toward x, matching the axes
    // of ToWorld.
    float x = forward * std::sin(a), z = forward * std::cos(a);
    if (Pushed(*this)) {
        x += stickShare * std::sin(b);
        z += stickShare * std::cos(b);
    }
    // Each call moves a twentieth of the way to the wanted speed: from 0 toward 1 it goes 0.05,
    // then 0.0975. The vertical speed is not touched.
    mVelocity.x = 0.95f * mVelocity.x + 0.05f * x;
    mVelocity.z = 0.95f * mVelocity.z + 0.05f * z;
}

void pl0000::DriftVelocity()
{
    // Adds to the drift while the stick is pushed and lets it fade otherwise. The vertical part
    // passes through unchanged.
    D3DXVECTOR3 d = Drift(*this);
    if (Pushed(*this)) {
        // HoverMovement turns the player before this call, so the angle is measured from the new
        // yaw and shrinks as the player comes round.
        const float a = targetAngle - Angles().y;
        d.x += kDriftStep * std::sin(a);
        d.z += kDriftStep * std::cos(a);
        const float length = std::sqrt(d.x * d.x + d.z * d.z);
        // Scales both parts by the same factor, so the cap keeps the direction. From rest, a
        // steady push reaches 0.15 after 20 calls.
        if (length > kDriftMax) {
            d.x *= kDriftMax / length;
            d.z *= kDriftMax / length;
        }
    } else {
        // The cap is not applied here: a faster drift taken over from a jump fades by 5 percent a
        // frame while the stick is at rest, and is cut to 0.15 as soon as the stick is pushed.
        d.x *= kDriftDecay;
        d.z *= kDriftDecay;
    }
    SetDrift(*this, d);
}

// The shared movement of the take-off, the hover and both volleys. It turns first, updates the
// drift against the new yaw, and then moves.
void pl0000::HoverMovement()
{
    TurnToStick(*this, kTurnRate, kHoverTurn);
    DriftVelocity();
    D3DXVECTOR3 d = Drift(*this);
    // Replaces the height part in this copy alone; the stored drift keeps its own. On the ground
    // it is 0, with a pending vertical move it comes from that move, and otherwise the player
    // sinks by mGravity, which the take-off and hover set to 0.01.
    d.y = IsGrounded() != 0 ? 0.0f : pendingVertical != 0 ? pendingVerticalSpeed * -4.0f * timeScale : -mGravity;
    MoveBy(*this, d, timeScale);
}

// The volleys pass kind 0 for a plain hand shot, 2 for a homing one, 1 for a plain foot fan and 3
// for the wide one. Returns null, with no flags set, when the object could not be created.
cObj* pl0000::SpawnFeatherShot(int kind, int index)
{
    ObjSpawnInfo spawn;
    const D3DXVECTOR3 up = ToWorld(*this, D3DXVECTOR3(0.0f, 1.0f, 0.0f));
    // Every shot starts 1 above the player's origin; the yaw does not move that point.
    spawn.position = D3DXVECTOR4(Position().x + up.x, Position().y + up.y, Position().z + up.z, 1.0f);
    spawn.angles[0] = Angles().x;
    spawn.angles[1] = Angles().y;
    spawn.angles[2] = Angles().z;
    D3DXMatrixRotationY(&spawn.rotation, Angles().y);
    spawn.variant = index;
    spawn.spawnWordA = static_cast<std::uint32_t>(kind);
    spawn.spawnWordB = static_cast<std::uint32_t>(index);
    // The blade reads its index and kind from the spawn variant and word;
    // a homing one (kind 2) follows the player's attack target.
    cObj* shot = ObjManager::Create(kShot, &spawn, ObjManager::kCategoryAsTable);
    if (shot == nullptr)
        return nullptr;
    shotFlags[kShotAlive] = 1;
    if (et0040* blade = AsEt0040(shot); blade != nullptr && kind == et0040::kActTarget)
        blade->target.Set(mAttackTarget);
    // Raises the hover word for the primary player alone. UpdateBladeWords later turns it into the
    // launch word.
    if (IsSecondary() == 0)
        gPlayerRecord.bladeHover.store(1, std::memory_order_relaxed);
    return shot;
}

// The shot words go through three states: hover while the volley runs, launch once the action has
// left both volleys, and neither once no shot is alive.
void pl0000::UpdateBladeWords()
{
    if (IsSecondary() != 0)
        return;
    if (action != kActionHandVolley && action != kActionFootBurst &&
        gPlayerRecord.bladeHover.load(std::memory_order_relaxed) != 0) {
        gPlayerRecord.bladeHover.store(0, std::memory_order_relaxed);
        gPlayerRecord.bladeLaunch.store(1, std::memory_order_relaxed);
    }
    // Tested after the launch word is set, so if the shots are already gone both changes happen in
    // a single call.
    if (gPlayerRecord.bladeLaunch.load(std::memory_order_relaxed) != 0 && ObjManager::CountById(kShot, 1) == 0)
        gPlayerRecord.bladeLaunch.store(0, std::memory_order_relaxed);
}

int pl0000::CheckPullStart()
{
    // No request, no sound: a refusal can only follow a double press of the lock button.
    if (forms.pullRequest <= 0)
        return 0;
    auto refuse = [this] {
        // Drops the request so that the refusal cue plays once and not on each of its remaining
        // frames.
        forms.pullRequest = 0;
        PlayCoreSeByIndex(kRefusedCue, this);
        return 0;
    };
    auto* target = dynamic_cast<cGameObj*>(mLockTarget);
    // The null test has to pass before the target's position is read below. The gauge is only
    // checked here; ExecFlightPull spends it.
    if (!OwnsTechnique(kTechFlight) || !OwnsTechnique(kTechPull) || airJumpAllowed == 0 || airJumpFloat <= 0.0f ||
        target == nullptr || cGameProgress::IsGaugeAtLeast50() == 0)
        return refuse();
    D3DXVECTOR4 at;
    target->GetTargetPos(&at);
    const float dx = at.x - Position().x, dy = at.y - Position().y, dz = at.z - Position().z;
    // Two limits at once: a target 16 above is refused even when it is close, and so is one 36
    // ahead at the same height.
    if (std::fabs(dy) > kPullHeight || dx * dx + dy * dy + dz * dz > kPullRange2)
        return refuse();
    const D3DXVECTOR4 from(Position().x, Position().y + 1.0f, Position().z, 1.0f);
    cColInfo info;
    // A non-zero answer means something lies on the line from 1 above the player's origin to the
    // target point, so the pull is refused.
    if (ColQueryThreadSegment(&info, from, at, 0, 0, &colOwner) != 0)
        return refuse();
    SetPlayerAction(kModeNormal, kActionPull, 0, 0);
    return 1;
}

// ---- 40: take off into the flight form

void pl0000::CheckFlightTakeOff()
{
    // The same motion flag that makes ExecFlightTakeOff show the flight form, so no volley starts
    // before it.
    if (motion.seq.TestFlagB(1) != 0)
        VolleyInput(*this);
}

void pl0000::ExecFlightTakeOff()
{
    formFrame.cameraHint = formFrame.frameFlight = 1;
    seqSlowSet = 1;
    frame.groundSnap = 0;
    if (step >= 1 && Pressed(*this, kEvadeButton))
        actionWork.SetInt(2, 1);
    if (step == 0) {
        PlayActionMotion(kOwn, 0x707, 0, 3.0f, 0.0f, 0);
        mHoldPose = 1;
        EspManager::CallEffectOnHandle(&motionEffects.effectC, kSharedCues, kTakeOffEffect, &timeScaleHandle, this, -1,
                                       nullptr, 0);
        if (pl0002* flight = player_form::Flight(flightForm))
            flight->SetRetract();
        noDamageTimer = 10.0f;
        mDodgeTapGround = 0.0f;
        mDodgeCount = 0;
        formFrame.frameFlightStart = 1;
        actionWork.SetInt(0, 0);
        actionWork.SetInt(1, 1);
        // The speed of the jump carries on as drift. mVelocity is then zeroed so that the same
        // movement is not kept in both places.
        SetDrift(*this, D3DXVECTOR3(mVelocity.x, mVelocity.y, mVelocity.z));
        mVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        mGravity = 0.01f;
        step = 1;
    }
    seqSlowForce = 1;
    seqSlowMod = 1;
    // Cleared on every frame of the take-off, so a target from before it does not carry over.
    mAttackTarget = nullptr;
    frame.frameDashStep = 1;
    if (UpdateActionMotion() != 0) {
        // Passes 1, for which ExecFlightHover leaves the drift alone. mVelocity is zero by now,
        // and copying it would stop the glide.
        SetPlayerAction(kModeNormal, kActionHover, 0, 1);
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (motion.seq.TestFlagB(1) != 0) {
        ShowForm(*this, kFlightStance);
        previousFormRequest = kFlightStance;
        // The flag stays up over several frames, while work word 1 lets the sound play once.
        if (actionWork.Int(1) != 0) {
            actionWork.SetInt(1, 0);
            PlaySe(153, kSharedCues, 0, 0);
        }
    }
    HoverMovement();
    CollisionPush(*this);
}

// ---- 41: hover

void pl0000::CheckFlightHover()
{
    ShowForm(*this, kFlightStance);
    // Checked before any input, so no volley, rise or pull can begin from the hover once the
    // flight time is used up.
    if (airJumpFloat <= 0.0f) {
        SetPlayerAction(kModeNormal, kActionFall, 0, 2);
        return;
    }
    if (ProbeWallAhead(1, 0) != 0 || VolleyInput(*this))
        return;
    // The count goes up with each jump press, even a refused one. Two rises are allowed while it
    // starts from 0; a later press moves on to the tests below.
    if (Pressed(*this, kJumpButton) && ++mJumpCount <= 2) {
        SetPlayerAction(kModeNormal, kActionRise, 0, 0);
        return;
    }
    // An evade press the jump and evade test leaves alone leaves the flight
    // form (the test clears the press window when it starts nothing).
    const bool evade = windows.Window(kJumpWindow) != 0;
    if (CheckJumpEvadeInput() != 0)
        return;
    if (evade) {
        windows.Window(kJumpWindow) = 0;
        SetPlayerAction(kModeNormal, kActionFall, 0, 2);
        return;
    }
    if (Pressed(*this, kSpecialButton) && !ShootingLocked()) {
        StartAirShooting();
        return;
    }
    if (Pull(*this))
        return;
    // CheckSurfaceLanding goes first; the plain landing is used only when it has started nothing.
    if (IsGrounded() != 0 && CheckSurfaceLanding(0) == 0)
        SetPlayerAction(kModeNormal, kActionLanding, 0, 0);
}

void pl0000::ExecFlightHover()
{
    ShowForm(*this, kFlightStance);
    formFrame.cameraHint = formFrame.interactionBlock = formFrame.frameFlight = 1;
    if (step == 0) {
        PlayActionMotion(kOwn, 0x000, kMotionNone, 0.0f, 0.0f, 0);
        noDamageTimer = 10.0f;
        SetTargetAngleFromStick();
        // With parameter 0 the incoming velocity becomes the drift. After the take-off the
        // parameter is 1 and the drift words stay as they are.
        if (parameter == 0) {
            SetDrift(*this, D3DXVECTOR3(mVelocity.x, mVelocity.y, mVelocity.z));
            mVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        }
        mGravity = 0.01f;
        if (pl0002* flight = player_form::Flight(flightForm))
            flight->Appear();
        step = 1;
    }
    own_moves::CountDown(*this, 8);
    UpdateActionMotion();
    HoverMovement();
    CollisionPush(*this);
}

// ---- 42, 43: the hand volley and the foot burst

void pl0000::CheckFlightVolley()
{
    ShowForm(*this, kFlightStance);
    // The result is not needed, as nothing follows that could change the action a second time.
    CheckJumpEvadeInput();
}

namespace {

// The charge (step 1) of a volley: 15 frames, held throughout with 100 of
// the gauge for the charged form (step 4), else step 2.
void ChargeStep(pl0000& p, int button, const own_moves::cStepGo& go)
{
    p.UpdateActionMotion();
    // One frame without the button spoils the charge for good: the word was set to 1 in step 0 and
    // nothing in this step sets it again. The full 15 frames pass either way, so a quick tap fires
    // just as late as a held press.
    if (!Held(p, button))
        p.actionWork.SetInt(1, 0);
    const float left = p.actionWork.Float(9) - p.timeScale;
    p.actionWork.SetFloat(9, left);
    if (left > 0.0f)
        return;
    if (button == kHandButton)
        p.CountChallengeA();
    else
        p.CountChallengeB();
    const bool charged = p.actionWork.Int(1) != 0 && cGameProgress::HasGauge(100.0f) != 0;
    // The charged hand volley also needs a target, looked for by turning first. Without one it
    // becomes the plain volley of step 2 and costs 50, not 100. The foot burst has no such
    // condition.
    if (button == kHandButton && charged) {
        p.TurnForAttack(0);
        go(p.mAttackTarget != nullptr ? 4 : 2);
        return;
    }
    go(charged ? 4 : 2);
}

// The volley's start (steps 0, 2 and 4): the hover motion, the gauge.
void VolleyMotion(pl0000& p, float spend)
{
    p.PlayActionMotion(kOwn, 0x000, pl0000::kMotionNone, 0.0f, 0.0f, 0);
    // Step 0 passes 0 and pays nothing, so the price is taken once the charge has decided between
    // 50 and 100. The secondary player does not pay.
    if (spend > 0.0f && p.IsSecondary() == 0)
        cGameProgress::SpendGauge(spend);
    p.actionWork.SetFloat(8, kShotGap);
}

} // namespace

void pl0000::ExecFlightHandVolley()
{
    ShowForm(*this, kFlightStance);
    shotHoverWord = 2.0f;
    mTargetsValid = 1;
    // The steps run 0, 1 and then either 2 and 3 for the plain volley or 4 and 5 for the charged
    // one. The default case serves both 3 and 5.
    const own_moves::eFrame f = own_moves::RunSteps(*this, [&](const own_moves::cStepGo& go) {
        switch (step) {
        case 0:
            VolleyMotion(*this, 0.0f);
            actionWork.SetInt(0, kHandShots - 1);
            actionWork.SetInt(1, 1);
            actionWork.SetFloat(9, kChargeFrames);
            shotFlags[kShotHandVolley] = 1;
            go(1);
            break;
        case 1:
            ChargeStep(*this, kHandButton, go);
            break;
        case 2:
        case 4:
            VolleyMotion(*this, step == 2 ? 50.0f : 100.0f);
            actionWork.SetInt(0, kHandShots - 1);
            actionWork.SetInt(1, 1);
            go(step + 1);
            break;
        default: {
            UpdateActionMotion();
            const float gap = actionWork.Float(8) - timeScale;
            // Reloads the gap in the frame a shot is due, so the ten shots leave two frames apart
            // at normal speed.
            actionWork.SetFloat(8, gap > 0.0f ? gap : kShotGap);
            if (gap > 0.0f)
                break;
            // Step 2 or 4 sets this word again after the charge, so the sound plays with the first
            // shot and not with the other nine.
            if (actionWork.Int(1) != 0) {
                actionWork.SetInt(1, 0);
                PlaySe(235, kPlayerCues, 0, 0);
            }
            // The target is checked for each shot: if it is lost during a charged volley, the
            // remaining shots go out as plain ones.
            SpawnFeatherShot(step == 5 && mAttackTarget != nullptr ? 2 : 0, actionWork.Int(0));
            Vibrate(0.5f, 0.5f, 5);
            actionWork.SetInt(0, actionWork.Int(0) - 1);
            // The index counts from 9 down to 0, and the tenth shot takes it to -1, which ends the
            // volley.
            if (actionWork.Int(0) < 0) {
                SetPlayerAction(kModeNormal, kActionHover, 0, 0);
                // Reports that the action has changed, so the HoverMovement after the steps is
                // skipped.
                return own_moves::eFrame::kLeft;
            }
            break;
        }
        }
        return own_moves::eFrame::kOn;
    });
    if (f == own_moves::eFrame::kOn)
        HoverMovement();
}

void pl0000::ExecFlightFootBurst()
{
    ShowForm(*this, kFlightStance);
    shotHoverWord = 2.0f;
    const own_moves::eFrame f = own_moves::RunSteps(*this, [&](const own_moves::cStepGo& go) {
        switch (step) {
        case 0:
            VolleyMotion(*this, 0.0f);
            actionWork.SetInt(0, kHandShots - 1);
            actionWork.SetInt(1, 1);
            actionWork.SetFloat(9, kChargeFrames);
            et0040CueOn = 1;
            go(1);
            break;
        case 1:
            ChargeStep(*this, kFootButton, go);
            break;
        case 2:
        case 4:
            VolleyMotion(*this, step == 2 ? 50.0f : 100.0f);
            // One burst to fire. The default case clears this word when it fires and leaves for
            // the hover when the next gap ends.
            actionWork.SetInt(0, 1);
            go(step + 1);
            break;
        default: {
            UpdateActionMotion();
            const float gap = actionWork.Float(8) - timeScale;
            actionWork.SetFloat(8, gap > 0.0f ? gap : kBurstGap);
            if (gap > 0.0f)
                break;
            if (actionWork.Int(0) == 0) {
                SetPlayerAction(kModeNormal, kActionHover, 0, 0);
                return own_moves::eFrame::kLeft;
            }
            actionWork.SetInt(0, 0);
            const bool wide = step == 5;
            // All shots of the fan appear in the same frame, told apart by their index: 0 to 8 for
            // the plain burst, 0 to 14 for the wide one.
            for (int i = 0; i < (wide ? kWideFan : kFootFan); ++i)
                SpawnFeatherShot(wide ? 3 : 1, i);
            Vibrate(0.5f, 0.5f, 15);
            break;
        }
        }
        return own_moves::eFrame::kOn;
    });
    if (f == own_moves::eFrame::kOn)
        HoverMovement();
}

// ---- 31: the spinning rise

void pl0000::CheckFlightRise()
{
    if (CheckCommonTransitions(1) != 0 || CheckJumpEvadeInput() != 0)
        return;
    if (IsGrounded() != 0)
        EndAction(0);
}

// Step 1 climbs until both its time and its upward speed are spent, and the last step spins in
// place before the hover. Float word 8 holds the rise speed, 9 the time left to accelerate, 10 the
// pause after a hit and 11 the shortest climb.
void pl0000::ExecFlightRise()
{
    ShowForm(*this, kFlightStance);
    frame.groundSnap = 0;
    auto spin = [this] { Spin(*this); };
    auto attack = [this] { RequestAttackSphere(D3DXVECTOR4(0.0f, 0.5f, 0.0f, 1.0f), 1.0f, 32, 50); };
    switch (step) {
    case 0:
        PlayActionMotion(kOwn, 0x008, kMotionNone, 0.0f, 0.0f, cMotion::kPlayKillEffectA);
        if (pl0002* flight = player_form::Flight(flightForm))
            flight->SetPoseC();
        noDamageTimer = 10.0f;
        RiseSounds(*this);
        actionWork.SetFloat(8, 0.2f);
        mVelocity = D3DXVECTOR4(0.0f, 0.2f, 0.0f, 1.0f);
        mGravity = 0.01f;
        actionWork.SetInt(0, 1);
        actionWork.SetFloat(9, 15.0f);
        actionWork.SetFloat(10, 0.0f);
        actionWork.SetFloat(11, 15.0f);
        step = 1;
        [[fallthrough]];
    case 1: {
        spin();
        UpdateActionMotion();
        if (own_moves::CountDown(*this, 9))
            actionWork.SetInt(0, 0);
        if (actionWork.Int(0) != 0) {
            // Adds 0.01 a frame to a start of 0.2, so the speed reaches about 0.35 in the 15
            // frames. mVelocity is copied from this word while it grows, so the gravity taken off
            // below does not build up until the push ends.
            actionWork.SetFloat(8, std::min(actionWork.Float(8) + 0.01f * timeScale, 2.0f));
            mVelocity.y = actionWork.Float(8);
        }
        // With a parameter other than 0 there is no climb: the speed is back at 0 each frame and
        // the step just waits out word 11.
        if (parameter != 0)
            mVelocity.y = 0.0f;
        mVelocity.y -= 2.0f * mGravity * timeScale;
        MoveBy(*this, D3DXVECTOR3(0.0f, mVelocity.y, 0.0f), 1.0f);
        // A hit holds back the next attack for 3 frames, so a target in reach is struck at
        // intervals and not on each frame.
        if (AnyAttackHit() != 0)
            actionWork.SetFloat(10, 3.0f);
        if (actionWork.Float(10) > 0.0f)
            own_moves::CountDown(*this, 10);
        else
            attack();
        // Counted on every frame, before the speed is tested, so the shortest time runs during the
        // climb as well.
        const bool out = own_moves::CountDown(*this, 11);
        if (mVelocity.y <= 0.0f) {
            mVelocity.y = 0.0f;
            if (out)
                step = 2;
        }
        break;
    }
    case 2:
        actionWork.SetFloat(9, 10.0f);
        actionWork.SetInt(1, 0);
        step = 3;
        [[fallthrough]];
    default:
        mVelocity.y = 0.0f;
        spin();
        UpdateActionMotion();
        // Attacks on counts 0, 4 and 8, which makes three in the ten frames of this step.
        if (actionWork.Int(1) % 4 == 0)
            attack();
        actionWork.SetInt(1, actionWork.Int(1) + 1);
        if (own_moves::CountDown(*this, 9))
            SetPlayerAction(kModeNormal, kActionHover, 0, 0);
        break;
    }
}

// ---- 32: the dive onto a target

void pl0000::CheckFlightDive()
{
    if (ProbeWallAhead(0, 0) != 0)
        return;
    const float time = actionWork.Float(11);
    // For the first 15 frames the dive cannot be cancelled unless it hits. The slope start has to
    // wait for more than 60.
    if ((step == 1 && time > 15.0f) || step >= 2) {
        if (CheckCommonTransitions(1) != 0 || CheckJumpEvadeInput() != 0)
            return;
        if (time > 60.0f && CheckSlopeStart() != 0)
            return;
    }
    // ExecFlightDive makes the same change when it sees the hit, so either method may notice it
    // first.
    if (step == 1 && AnyAttackHit() != 0)
        step = 2;
    if (IsGrounded() != 0 && CheckSurfaceLanding(1) == 0)
        SetPlayerAction(kModeNormal, kActionLanding, 0, 1);
}

// pl0000::ExecFlightDive. In: the stick, the auto target. State: the drop
// variant (work 3), the dive velocity in the player's axes (12-14), the
// time (11). Out: the dive (or the spinning drop onto a target right below)
// with its sphere attack, ending 15 frames after the first hit.
void pl0000::ExecFlightDive()
{
    mTargetsValid = 1;
    ShowForm(*this, kFlightStance);
    actionWork.SetFloat(11, actionWork.Float(11) + timeScale);
    auto attack = [this](bool dropping, float radius) {
        if (dropping)
            RequestAttackSphere(D3DXVECTOR4(0.0f, 0.5f, 0.0f, 1.0f), 1.0f, 32, 50);
        else
            RequestAttackSphere(D3DXVECTOR4(0.0f, 0.5f, 0.5f, 1.0f), radius, 31, 50);
    };
    if (step == 0) {
        const float yaw = Pushed(*this) ? stick.mStickYaw : Angles().y;
        actionWork.SetFloat(8, yaw);
        RiseSounds(*this);
        FindAutoTarget(yaw, 20.0f, nullptr, 3.14159265f);
        SetTargetAngleFromStick();
        FaceObject(mLockTarget, 0);
        mAttackTarget = mLockTarget;
        auto* target = dynamic_cast<cGameObj*>(mAttackTarget);
        // Has to come before ToLocal, which measures in the player's current yaw. Once facing the
        // target, the dive needs no sideways part.
        Angles().y = targetAngle;
        D3DXVECTOR3 below(0.0f, 0.0f, 0.0f);
        if (target != nullptr) {
            const D3DXVECTOR4& at = target->Position();
            below = ToLocal(*this, D3DXVECTOR3(at.x - Position().x, at.y - Position().y, at.z - Position().z));
        }
        D3DXVECTOR3 dive(0.0f, -0.2f, 0.3f);
        // More than 1 below and at most 1 away on the flat counts as right below. A target at
        // (0.6, -3, 0.6) is 0.85 away and gets the spinning drop.
        if (target != nullptr && below.y < -1.0f && std::sqrt(below.x * below.x + below.z * below.z) <= 1.0f) {
            actionWork.SetInt(3, 1);
            PlayActionMotion(kOwn, 0x006, kMotionNone, 3.0f, 0.0f, 0);
            dive = D3DXVECTOR3(0.0f, -0.2f, 0.0f);
            if (pl0002* flight = player_form::Flight(flightForm))
                flight->SetPoseB();
        } else {
            actionWork.SetInt(3, 0);
            PlayActionMotion(kOwn, 0x138, kMotionNone, 3.0f, 0.0f, 0);
            if (pl0002* flight = player_form::Flight(flightForm))
                flight->SetPose();
            if (target != nullptr) {
                // Toward 0.5 above the target's origin, never flatter than -0.2.
                const float dy = below.y + 0.5f, flat = std::sqrt(below.x * below.x + below.z * below.z);
                const float length = std::sqrt(dy * dy + flat * flat);
                if (length > 0.0f) {
                    // A unit direction scaled to a speed of 0.4. For a target 3.5 below and 4
                    // ahead, dy is -3 and the length 5, giving (0, -0.6, 0.8) and then (0, -0.24,
                    // 0.32).
                    dive = D3DXVECTOR3(0.0f, dy / length, flat / length);
                    // The limit applies before the scaling, so even toward a higher target the
                    // dive still sinks by 0.08 a frame.
                    if (dive.y > -0.2f)
                        dive.y = -0.2f;
                    dive = D3DXVECTOR3(0.0f, dive.y * 0.4f, dive.z * 0.4f);
                }
            }
        }
        actionWork.SetFloat(12, dive.x);
        actionWork.SetFloat(13, dive.y);
        actionWork.SetFloat(14, dive.z);
        mGravity = 0.01f;
        // Time counts from here: the addition at the top has already run in this first frame.
        actionWork.SetFloat(11, 0.0f);
        step = 1;
    }
    const bool drop = actionWork.Int(3) == 1;
    switch (step) {
    case 1: {
        if (drop)
            Spin(*this);
        UpdateActionMotion();
        // Grows by 2 percent a frame, which doubles the speed in about 35 frames.
        for (int i = 12; i < 15; ++i)
            actionWork.SetFloat(i, actionWork.Float(i) * 1.02f);
        mVelocity = D3DXVECTOR4(actionWork.Float(12), actionWork.Float(13), actionWork.Float(14), 1.0f);
        attack(drop, 0.7f);
        if (AnyAttackHit() != 0) {
            step = 2;
            frame.groundSnap = 0;
        }
        break;
    }
    // Words 12 to 14 are no longer copied into mVelocity from here on, so the dive stops speeding
    // up after the hit.
    case 2:
        actionWork.SetInt(0, 1);
        actionWork.SetInt(1, 0);
        actionWork.SetFloat(9, 15.0f);
        if (!drop)
            if (pl0002* flight = player_form::Flight(flightForm))
                flight->SetPoseSecond();
        actionWork.SetFloat(10, 2.0f);
        step = 3;
        [[fallthrough]];
    default:
        frame.groundSnap = 0;
        if (drop)
            Spin(*this);
        UpdateActionMotion();
        // Every fourth frame, the first after two.
        if (own_moves::CountDown(*this, 10)) {
            attack(drop, 1.0f);
            actionWork.SetFloat(10, 4.0f);
        }
        if (own_moves::CountDown(*this, 9))
            SetPlayerAction(kModeNormal, kActionFall, 0, 1);
        break;
    }
}

// ---- 33: the pull toward the target

void pl0000::ExecFlightPull()
{
    // Step 0 fixes the direction, the speed and the number of frames; later frames follow them
    // without looking at the target again, so a target that moves away is not chased.
    mTargetsValid = 1;
    ShowForm(*this, kFlightStance);
    if (step == 0) {
        RiseSounds(*this);
        FaceObject(mLockTarget, 0);
        mAttackTarget = mLockTarget;
        formFrame.framePullStart = 1;
        PlayActionMotion(kOwn, 0x138, kMotionNone, 3.0f, 0.0f, 0);
        Angles().y = targetAngle;
        // Without a target the pull goes straight ahead, 1 a frame for 15 frames.
        D3DXVECTOR3 dir(0.0f, 0.0f, 1.0f);
        float distance = kPullReach;
        if (auto* target = dynamic_cast<cGameObj*>(mAttackTarget)) {
            D3DXVECTOR4 at;
            target->GetTargetPos(&at);
            const D3DXVECTOR3 local = ToLocal(
                *this, D3DXVECTOR3(at.x - Position().x, at.y - 1.0f - (Position().y + 1.0f), at.z - Position().z));
            distance = D3DXVec3Length(&local);
            if (distance > 0.0f)
                dir = D3DXVECTOR3(local.x / distance, local.y / distance, local.z / distance);
            // Word 8 is used as a frame count, so a far target is met with more speed and not more
            // time. At distance 30 the step becomes 2 a frame for 15 frames; at distance 6 it
            // stays 1 a frame for 6.
            if (distance > kPullReach) {
                dir = D3DXVECTOR3(dir.x * distance / kPullReach, dir.y * distance / kPullReach, dir.z * distance / kPullReach);
                distance = kPullReach;
            }
        }
        actionWork.SetFloat(12, dir.x);
        actionWork.SetFloat(13, dir.y);
        actionWork.SetFloat(14, dir.z);
        actionWork.SetFloat(8, distance);
        if (pl0002* flight = player_form::Flight(flightForm))
            flight->SetAim(-std::atan2(dir.y, std::sqrt(dir.x * dir.x + dir.z * dir.z)));
        if (IsSecondary() == 0)
            cGameProgress::SpendGauge(50.0f);
        actionWork.SetFloat(9, 5.0f);
        if (mFormObj[1] != nullptr)
            EspManager::CallEffectOnHandle(&motionEffects.effectC, kSharedCues, kPullEffect, &timeScaleHandle,
                                           mFormObj[1], -1, nullptr, 0);
        Vibrate(0.7f, 0.7f, 10);
        actionWork.SetFloat(10, 0.0f);
        step = 1;
    }
    frame.groundSnap = 0;
    UpdateActionMotion();
    if (AnyAttackHit() != 0) {
        actionWork.SetFloat(10, 3.0f);
        Vibrate(1.0f, 1.0f, 5);
    }
    // Holds the player in place for the first 5 frames. The return also skips the attack request,
    // so nothing is struck before the pull moves.
    if (actionWork.Float(9) > 0.0f) {
        own_moves::CountDown(*this, 9);
        return;
    }
    MoveBy(*this, D3DXVECTOR3(actionWork.Float(12), actionWork.Float(13), actionWork.Float(14)), timeScale);
    // Word 8 counts in scaled time and the movement is scaled by timeScale too, so slowed time
    // does not shorten the path.
    if (own_moves::CountDown(*this, 8)) {
        EndOrFall(*this, 0, 2);
        return;
    }
    if (actionWork.Float(10) > 0.0f)
        own_moves::CountDown(*this, 10);
    else
        RequestAttackSphere(D3DXVECTOR4(0.0f, 0.5f, 0.5f, 1.0f), 1.2f, 11, 50);
}

// ---- 39: the swarm evade

void pl0000::ExecSwarmEvade()
{
    mFormRequest = kSwarmStance;
    mHoldPose = 1;
    noDamageTimer = 5.0f;
    if (step == 0) {
        // The player scatters into its twenty bodies, which fly out and home
        // back while nothing of it is shown.
        ScatterPieces();
        formFrame.frameSwarmEvadeStart = 1;
        // The gauge reward, twice: 50 each, with the gauge's glow.
        for (int i = 0; i < 2 && gPlayerRecord.gaugeLock.load() == 0; ++i) {
            // The gauge lock is read again before each of the two gifts, so one that appears after
            // the first stops the second.
            cGameProgress::AddGauge(kSwarmGauge);
            gPlayerRecord.SetGaugeCallTimer(cGameProgress::IsGaugeAtLeast400() != 0 ? 300.0f : 30.0f,
                                            cGameProgress::IsGaugeShareActive() != 0);
        }
        PlayActionMotion(kOwn, 0x000, kMotionNone, 3.0f, 0.0f, 0);
        actionWork.SetFloat(8, 30.0f);
        actionWork.SetFloat(9, 10.0f);
        // A held attack button keeps the combo and sets word 5; otherwise the combo starts over.
        if (Held(*this, kHandButton) || Held(*this, kFootButton))
            actionWork.SetInt(5, 1);
        else
            ResetCombo(0);
        PlaySe(151, kSharedCues, 0, 0);
        step = 1;
    }
    own_moves::BufferWhileHeld(*this);
    // The test for time left comes first, so the slowdown starts once, ten frames in, and not
    // again after the timer is spent.
    if (actionWork.Float(9) > 0.0f && own_moves::CountDown(*this, 9))
        SlowWorldTime(0.1f, 20.0f, 1);
    UpdateActionMotion();
    if (own_moves::CountDown(*this, 8)) {
        // Started before the action is handed on, so it applies to whatever follows the evade.
        if (slowAfterEvade > 0.0f)
            StartSlowState(5, slowAfterEvade);
        // A held button may pass straight into its own action; the usual end or fall is used only
        // when that did not happen.
        if (!HandOverHeld(*this))
            EndOrFall(*this, 0, 2);
        return;
    }
    mVelocity.y = -0.01f;
    if (Pushed(*this)) {
        TurnToStick(*this, kTurnRate, kTurnStep);
        // Moves along the stick's heading, not the facing, so the path answers at once while the
        // body is still turning.
        MoveAlongAngle(0.11333334f * timeScale, stick.mStickYaw);
    }
}
