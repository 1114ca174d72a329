// The kicks with steps of their own: the spinning hover kick (70, 71), the
// aimed flying kick (73), the ground command kick (74), the air foot
// special (88) and the stomp on a partner enemy (94).

#include "player/action/KickStep.h"

#include "camera/CameraManager.h"
#include "esp/EspCallEffect.h"
#include "obj/cEnemyObj.h"
#include "player/CostumePartHooks.h"
#include "player/PlayerOffers.h"
#include "player/action/MoveWords.h"
#include "player/action/StepRunner.h"
#include "state/GameProgress.h"

#include <algorithm>
#include <cmath>

namespace kick_step {

namespace {

using own_moves::A;
using own_moves::B;

// The six numbers follow the same foot order as kMove in RisingKick: each flying kick number is 7
// below its counterpart there. The other two tables repeat one number for the last two feet.
constexpr cMoveIndex kFlyingMove{5483, 5431, 5535, 5639, 5691, 5275};
constexpr cMoveIndex kCommandMove{5457, 5405, 5509, 5613, 5249, 5249};
constexpr cMoveIndex kStompMove{5465, 5413, 5517, 5621, 5257, 5257};

// Delay first, then yaw and pitch in degrees, with the aim limits the kicks share. Without the
// optional angles the slot aims straight along its own zero direction.
void Aim(pl0000& p, int slot, float delay, float yaw = 0.0f, float pitch = 0.0f, bool marked = false)
{
    own_moves::StartSlotAimDegrees(p, slot, delay, yaw, pitch, kAimLimitA, kAimLimitB);
    if (marked)
        p.MarkSlotAimUsed(slot);
}

// ---- 70, 71

enum eHover { kLiftFlag = 0, kLiftSpeed = 8, kLiftTime = 9, kTimer20 = 10, kSpinSound = 11, kSpinCount = 0 };

struct cHoverFx {
    std::uint32_t owner;
    std::int16_t ground, air, spin;
    // The sequences of 70's lift (1c3) and spin (248) motions.
    std::int8_t liftSeq, spinSeq;
};

// The spin's effect and the motion sequences of action 70 come from here. Action 71 uses sequence
// 0 for those motions whatever the foot.
cHoverFx HoverFx(const pl0000& p)
{
    switch (FootGroup(p)) {
    case eFoot::kBlade6: return {kBlade6Bank, 93, 114, 94, 3, 3};
    case eFoot::kBlade6Alt: return {kBlade6Bank, 137, 158, 138, 2, 2};
    case eFoot::kGunBlade: return {kGunBladeBank, 59, 78, 60, 0, 0};
    case eFoot::kSkate: return {kSkateBank, 47, 65, 48, 1, 1};
    default: return {kOwnBank, 68, 201, 45, 0, 0};
    }
}

// The start effect: by the ground (70, and 71 with the 6/14 blades) on the
// player and the foot weapons.
void HoverStartEffect(pl0000& p, bool inString, bool grounded)
{
    const bool blade = FootGroup(p) == eFoot::kBlade6 || FootGroup(p) == eFoot::kBlade6Alt;
    // Action 70 takes the air set whenever it starts off the ground, action 71 only with the two
    // blade feet. So 71 started in the air with the gun blade still shows 59 and not 78.
    const bool air = !grounded && (!inString || blade);
    const cFootFx fx = air ? cFootFx{114, 158, 78, 65, 201} : cFootFx{93, 137, 59, 47, 68};
    FootEffect(p, &p.motionEffects.effectA, fx);
}

constexpr int kHoverPropWindow = 25;

// Has three phases once the lift flag is set: a constant rise while kLiftTime lasts, then gravity
// slowing that rise, then, with holdUp, a hover at zero speed. Without the flag the speed is only
// damped.
void Lift(pl0000& p, bool holdUp)
{
    auto& w = p.actionWork;
    if (w.Int(kLiftFlag) == 0) {
        p.AirDampVelocity(p.mAttackTarget, -0.1f, 0);
        return;
    }
    if (w.Float(kLiftTime) > 0.0f) {
        p.mVelocity.y = w.Float(kLiftSpeed);
        own_moves::CountDown(p, kLiftTime);
        return;
    }
    // Gravity is taken off here only while the player still rises. A rise of 0.32 under a gravity
    // of 0.02 would take 16 units of time to use up.
    if (p.mVelocity.y > 0.0f)
        p.mVelocity.y -= p.mGravity * p.timeScale;
    // Step 3 passes holdUp, so the player stays at the height reached; step 1 does not.
    if (holdUp && p.mVelocity.y <= 0.0f)
        p.mVelocity.y = 0.0f;
}

} // namespace

// Steps 0 and 1 are the opening kick, 2 and 3 the lift, 4 and 5 the spin for a held button, and 6
// and 7 the way out into a fall. Actions 70 and 71 share them; 71 adds the companion's join and
// the score windows.
void HoverKick(pl0000& p)
{
    const bool inString = p.action == 71;
    RaiseKickWords(p, true, 15);
    auto& w = p.actionWork;
    if (own_moves::RunSteps(p, [&](const own_moves::cStepGo& go) {
        switch (p.step) {
        case 0: {
            BeginKick(p, 0);
            // Read once before anything moves the player, because the motion, the effect and the
            // parameter must all agree on ground or air.
            const bool grounded = p.IsGrounded() != 0;
            // The skates' ground kick takes its sequence from their pack.
            if (!inString && grounded && FootGroup(p) == eFoot::kSkate)
                p.PlayActionMotion("pl0010.dat", 0x1c2, "wp00a5.dat", 2, 10.0f, 0.0f, 0);
            else
                Play(p, 0x1c2, inString ? 1 : 0, 10.0f);
            p.parameter = grounded ? 0 : 1;
            HoverStartEffect(p, inString, grounded);
            p.attackHold = 0;
            Discharge(p);
            w.SetFloat(kTimer20, 20.0f);
            w.SetInt(kLiftFlag, 0);
            w.SetFloat(kLiftSpeed, 0.0f);
            w.SetFloat(kLiftTime, 0.0f);
            w.SetFloat(kHoldCount, 0.0f);
            p.attackFaceTimer = 10.0f;
            // A kick started after a jump first stops its vertical speed; the lift in step 2 then
            // starts from rest.
            if (p.mJumpCount != 0)
                p.mVelocity.y = 0.0f;
            if (inString)
                CompanionJoinStart(p, 0, 184);
            go(1);
            break;
        }
        case 1: {
            const bool ended = p.UpdateActionMotion() != 0;
            Lift(p, false);
            if (inString && JoinAllowed(p))
                p.frame.companionJoin = 1;
            if (inString)
                own_moves::ScoreOpenWindows(p, kScoreWindowKind);
            if (ended)
                go(2);
            else
                CountHold(p);
            break;
        }
        case 2:
            Play(p, 0x1c3, inString ? 0 : HoverFx(p).liftSeq, 5.0f);
            w.SetInt(kLiftFlag, 0);
            // The lift costs a jump. From a count of 0 or 1 the player rises and the count goes up
            // by one; at 2 the flag stays clear and Lift only damps the speed, so repeated kicks
            // cannot climb without end.
            if (p.mJumpCount < 2) {
                w.SetFloat(kLiftSpeed, 0.32f);
                w.SetInt(kLiftFlag, 1);
                w.SetFloat(kLiftTime, 5.0f);
                if (p.IsGrounded() == 0)
                    p.frame.airJumpUsed = 1;
                if (p.mJumpCount != 0)
                    EspManager::CallEffectOnObject(kOwnBank, 49, &p.timeScaleHandle, &p, -1, nullptr, 0);
                ++p.mJumpCount;
            }
            p.mPauseWindowAlt = 0;
            p.ClearSlotAims();
            // The four slots are spaced 4 apart: slot 1 at 4, slot 3 at 8, slot 0 at 12 and slot 2
            // at 16. A hand and a foot take turns.
            Aim(p, 1, 4.0f);
            Aim(p, 0, 12.0f);
            Aim(p, 3, 8.0f);
            Aim(p, 2, 16.0f);
            go(3);
            break;
        case 3: {
            CountHold(p);
            const bool ended = p.UpdateActionMotion() != 0;
            Lift(p, true);
            if (inString && JoinAllowed(p))
                p.frame.companionJoin = 1;
            if (ended) {
                // The spin is reached only if the hold is set when the lift motion ends; otherwise
                // the kick goes straight to its way out.
                go(p.attackHold != 0 ? 4 : 6);
                break;
            }
            if (p.attackHold != 0 || p.IsAutoInputAccessory() != 0) {
                p.UpdateSlotAims(4, 0, 1.0f);
                p.HoldGunTimer();
            }
            break;
        }
        case 4:
            Play(p, 0x248, inString ? 0 : HoverFx(p).spinSeq, 5.0f, 0x40);
            Effect(p, &p.motionEffects.effectC, HoverFx(p).owner, HoverFx(p).spin);
            p.motion.SetEffectFadeFrames(10.0f);
            // kSpinCount and kLiftFlag are the same integer word. That works because Lift is
            // called only in steps 1 and 3, and the count is used only in 4 and 5. Calling Lift
            // during the spin would read the count as a set flag.
            w.SetInt(kSpinCount, 4);
            w.SetFloat(kSpinSound, 0.0f);
            go(5);
            break;
        case 5: {
            // The timer is loaded with 12 each time it runs out, which repeats the sound through
            // the spin without tying it to the length of the motion.
            if (own_moves::CountDown(p, kSpinSound)) {
                w.SetFloat(kSpinSound, 12.0f);
                p.PlaySe(FootGroup(p) == eFoot::kSkate ? 205 : 187, move_words::kPlayerCues, 0, 0);
            }
            const bool ended = p.UpdateActionMotion() != 0;
            p.mVelocity.y = 0.0f;
            // Letting go of the foot button or pressing the hand button does not cut the turn
            // short. It zeroes the count, so the next motion end brings it to -1 and leaves. Held
            // throughout, the count goes 4, 3, 2, 1, 0 and the spin lasts four motion ends.
            if (p.IsButtonDown(own_moves::kFootButton) == 0 || p.IsButtonDown(own_moves::kHandButton) != 0) {
                p.attackHold = 0;
                w.SetInt(kSpinCount, 0);
            }
            if (ended) {
                w.SetInt(kSpinCount, w.Int(kSpinCount) - 1);
                if (w.Int(kSpinCount) <= 0) {
                    go(6);
                    break;
                }
            }
            p.UpdateSlotAims(4, 0, 1.0f);
            break;
        }
        case 6:
            Play(p, 0x1ca, 0, 5.0f);
            go(7);
            break;
        case 7:
            if (p.UpdateActionMotion() != 0) {
                // The action is replaced here, so kLeft must be returned to keep the movement and
                // hit code below from running.
                p.SetPlayerAction(pl0000::kModeNormal, pl0000::kActionFall, 0, 2);
                return own_moves::eFrame::kLeft;
            }
            p.AirDampVelocity(p.mAttackTarget, -0.1f, 0);
            break;
        default: go(0); break;
        }
        return own_moves::eFrame::kOn;
    }) == own_moves::eFrame::kLeft)
        return;
    if (p.attackFaceTimer > 0.0f)
        Face(p, true);
    p.motion.ApplyRootMotion(1.0f, 1.0f);
    p.ApplyLocalVelocity(0.95f);
    OnHit(p, 3.0f, false);
    if (p.step <= 5) {
        own_moves::CountDown(p, kTimer20);
        SetPoseBlend(p, 2, 0.0f);
        SetPoseBlend(p, 3, 0.0f);
    }
    HoverKickProps(p);
}

void HoverKickProps(pl0000& p)
{
    // Action 71 tries the special prop attack directly, while 70 spawns a prop and needs
    // PropConditionMet first.
    if (!A(p, kHoverPropWindow))
        return;
    if (p.action == 71)
        p.TrySpecialPropAttack(9);
    else if (p.PropConditionMet())
        p.SpawnSpecialProp(FootGroup(p) == eFoot::kGunBlade ? 54 : 41);
}

// ---- 73

namespace {

// kSaved is the first of three words, 15 to 17, holding the flight velocity. kFlightTimer counts
// down to the end of the flight, kFlightTime counts up and gates the cancels in FlyingKickCheck.
enum eFly { kHitFlag = 0, kHitCount = 1, kFlightTimer = 8, kFlightTime = 11, kHitSize = 12, kSaved = 15 };
constexpr cFootFx kFlyStartFx{108, 152, 72, 59, 151};
constexpr cFootFx kFlyCancelFx{109, 153, 73, 60, 154};

// Throws the player up and slightly back from the facing: at a yaw of 0 the velocity is (0, 0.2,
// -0.05). It moves the step to 3 itself, so the throw is applied once and step 3 only waits for
// the motion.
void Bounce(pl0000& p)
{
    Play(p, 0x03a, 0, 3.0f);
    const float yaw = p.Angles().y;
    const float back = -0.05f;
    p.mVelocity = D3DXVECTOR4(back * std::sin(yaw), 0.2f, back * std::cos(yaw), 1.0f);
    FootEffect(p, nullptr, kFlyCancelFx);
    p.HitVibration(0);
    p.PlaySe(114, move_words::kPlayerCues, 0, 0);
    p.step = 3;
}

} // namespace

// Step 0 fixes the flight velocity, 1 flies, 2 and 3 bounce off. Step 2 is not reached from inside
// this function: FlyingKickCheck sets it after a hit with the button released.
void FlyingKick(pl0000& p)
{
    RaiseKickWords(p, true, 20);
    auto& w = p.actionWork;
    switch (p.step) {
    case 0: {
        p.mPauseWindowAlt = 1;
        p.CountChallengeB();
        w.SetFloat(kFlightTimer, p.Angles().y);
        p.TurnForAttack(0);
        Play(p, 0x138, 0, 3.0f);
        FootEffect(p, &p.motionEffects.effectA, kFlyStartFx);
        RecordMove(p, kFlyingMove);
        // The course without a target: level, along the attack angle, at a speed of 0.45.
        D3DXVECTOR4 v(std::sin(p.targetAngle) * 0.45f, 0.0f, std::cos(p.targetAngle) * 0.45f, 0.0f);
        if (auto* t = dynamic_cast<cGameObj*>(p.mAttackTarget)) {
            const D3DXVECTOR4& at = t->centre;
            const D3DXVECTOR4& from = p.Position();
            // With a target the course leads to a point 0.3 below its centre, at a speed of 0.6
            // whatever the distance. An offset of (3, 0, 4) has length 5 and gives (0.36, 0,
            // 0.48).
            D3DXVECTOR4 d(at.x - from.x, at.y - 0.3f - from.y, at.z - from.z, 0.0f);
            const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
            // At zero distance there is no direction to scale and the division would fail, so the
            // level course is kept.
            if (len > 0.0f)
                v = D3DXVECTOR4(d.x / len * 0.6f, d.y / len * 0.6f, d.z / len * 0.6f, 0.0f);
        }
        w.SetFloat(kSaved, v.x);
        w.SetFloat(kSaved + 1, v.y);
        w.SetFloat(kSaved + 2, v.z);
        // The player stands still for now. The course waits in the work words until B(p, 0) lets
        // the code below load it.
        p.mVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        w.SetFloat(kFlightTime, 0.0f);
        p.mGravity = 0.01f;
        w.SetFloat(kHitSize, 1.0f);
        w.SetInt(kHitFlag, 0);
        w.SetInt(kHitCount, 0);
        w.SetFloat(kFlightTimer, 40.0f);
        p.attackHold = 0;
        p.ClearSlotAims();
        Aim(p, 2, 4.0f);
        p.step = 1;
        [[fallthrough]];
    }
    case 1:
        p.UpdateActionMotion();
        p.TurnToTargetAngle(own_moves::kTurnRate, own_moves::kTurnStep);
        // Tested before the countdown, so the flight runs for the 40 loaded in step 0 and then
        // turns into a fall.
        if (w.Float(kFlightTimer) <= 0.0f) {
            p.SetPlayerAction(pl0000::kModeNormal, pl0000::kActionFall, 0, 2);
            return;
        }
        own_moves::CountDown(p, kFlightTimer);
        CountHold(p);
        if (p.attackHold != 0 || p.IsAutoInputAccessory() != 0) {
            p.UpdateSlotAims(4, 0, 1.0f);
            p.HoldGunTimer();
        }
        break;
    case 2:
        Bounce(p);
        [[fallthrough]];
    case 3:
        if (p.UpdateActionMotion() != 0) {
            p.SetPlayerAction(pl0000::kModeNormal, pl0000::kActionFall, 0, 2);
            return;
        }
        break;
    default: p.step = 0; break;
    }
    w.SetFloat(kFlightTime, w.Float(kFlightTime) + p.timeScale);
    // The velocity is written anew in each such frame, so gravity and earlier contacts do not bend
    // the course. In the other frames the player is only kept from snapping to the ground.
    if (B(p, 0))
        p.mVelocity = D3DXVECTOR4(w.Float(kSaved), w.Float(kSaved + 1), w.Float(kSaved + 2), 1.0f);
    else
        p.frame.groundSnap = 0;
    if (p.AnyAttackHit() != 0) {
        // Each frame with a hit halves the power down to a floor of a quarter: 1, 0.5, 0.25, 0.25.
        // The scale is stored after the hit was seen, so the first hit lands at full power.
        w.SetFloat(kHitSize, std::max(w.Float(kHitSize) * 0.5f, 0.25f));
        w.SetInt(kHitCount, w.Int(kHitCount) + 1);
        p.HitVibration(0);
        p.frame.frameAttackHit = 1;
        // From the fifth counted hit on, the no-attack timer is set again with each hit.
        if (w.Int(kHitCount) >= 5)
            p.mNoAttackTimer = 2.0f;
    }
    p.mAttackPowerScale = w.Float(kHitSize);
    if (p.step == 1) {
        SetPoseBlend(p, 2, 0.0f);
        SetPoseBlend(p, 3, 0.0f);
    }
}

// Decides how the flight ends, in order of priority: a cancel by input, the bounce, the inputs
// allowed during the bounce, then the landing. Each of these returns, so at most one takes effect
// per call.
void FlyingKickCheck(pl0000& p)
{
    auto& w = p.actionWork;
    if (p.step == 1) {
        // The flight cannot be cancelled until its time is above 20. The short-circuit also keeps
        // the transition checks, which may change the action, from running earlier.
        if (w.Float(kFlightTime) > 20.0f &&
            (p.CheckCommonTransitions(1) != 0 || p.CheckJumpEvadeInput() != 0)) {
            FootEffect(p, nullptr, kFlyCancelFx);
            return;
        }
        // The flag lets only the first hit choose. With the button up the player bounces; with it
        // held the kick goes on through, and later hits in the same flight do not ask again.
        if (p.AnyAttackHit() != 0 && w.Int(kHitFlag) == 0) {
            w.SetInt(kHitFlag, 1);
            if (p.IsButtonDown(own_moves::kFootButton) == 0) {
                p.step = 2;
                return;
            }
        }
    }
    if (p.step >= 3) {
        if (A(p, 4) && p.CheckCommonTransitions(1) != 0)
            return;
        if (A(p, 5) && p.CheckJumpEvadeInput() != 0)
            return;
    }
    if (p.IsGrounded() != 0) {
        FootEffect(p, nullptr, kFlyCancelFx);
        // The fall is stopped before the action changes, so the downward speed is not carried into
        // the landing.
        p.mVelocity.y = 0.0f;
        p.SetPlayerAction(pl0000::kModeNormal, 16, 0, 1);
        return;
    }
    if (p.ProbeWallAhead(0, 0) != 0)
        FootEffect(p, nullptr, kFlyCancelFx);
}

// ---- 74

namespace {

constexpr int kNoHoldCodes[] = {2, 3, 16};
constexpr cFootFx kCommandStartFx{kNone, kNone, 64, 54, 27};
constexpr cFootFx kCommandFinishFx{kNone, kNone, 65, 55, 28};
// kDecay is the share of the lunge lost per unit of time. CommandKick loads 0.05 at the start for
// a long slide and 0.3 in step 4 to stop quickly.
enum eCommand { kLockTimer = 13, kDecay = 9 };

} // namespace

// Steps 0 and 1 are the kick and 2 and 3 the firing hold. Leaving early or not holding leads to
// the short ending in 4 and 5; holding until the timer runs out earns the second kick in 6 and 7.
void CommandKick(pl0000& p)
{
    RaiseKickWords(p, true, 20);
    auto& w = p.actionWork;
    const int foot = p.FootCode();
    if (own_moves::RunSteps(p, [&](const own_moves::cStepGo& go) {
        switch (p.step) {
        case 0:
            BeginKick(p, 0);
            Play(p, 0x14c, 0, 3.0f);
            ResetLunge(p);
            FootEffect(p, &p.motionEffects.effectA, kCommandStartFx);
            RecordMove(p, kCommandMove);
            p.attackFaceTimer = 60.0f;
            w.SetFloat(kLockTimer, 15.0f);
            p.attackHold = 0;
            w.SetFloat(kDecay, 0.05f);
            Discharge(p);
            w.SetFloat(kHoldCount, 0.0f);
            // Started off the ground, the kick gives a small rise in place of the present vertical
            // speed.
            if (p.IsGrounded() == 0)
                p.mVelocity.y = 0.12f;
            p.ClearSlotAims();
            if (!HandIsGun(p))
                Aim(p, 0, 6.0f);
            Aim(p, 2, foot == 1 || foot == 9 || foot == 13 ? 25.0f : foot == 7 || foot == 15 ? 35.0f : 2.0f);
            go(1);
            break;
        case 1: {
            p.frame.frameDashStep = 1;
            const bool ended = p.UpdateActionMotion() != 0;
            p.AirDampVelocity(p.mAttackTarget, -0.1f, 0);
            CountHold(p);
            // True when the foot code is not in the list. For codes 2, 3 and 16 holding the button
            // does not open the hold, so the kick goes on to step 4 at the motion's end.
            const bool holdCode = std::find(std::begin(kNoHoldCodes), std::end(kNoHoldCodes), foot) ==
                                  std::end(kNoHoldCodes);
            if ((ended || A(p, 4) || A(p, 6)) && HoldOrAuto(p) && holdCode)
                go(2);
            else if (ended)
                go(4);
            else if (p.attackHold != 0 || p.IsAutoInputAccessory() != 0) {
                p.UpdateSlotAims(4, 0, 1.0f);
                p.HoldGunTimer();
            }
            break;
        }
        case 2:
            Play(p, 0x239, kNone, 5.0f);
            w.SetFloat(kHoldTimerWord, kHoldTimer);
            w.SetFloat(kShotTimer, kHoldTimer);
            p.attackHold = 1;
            p.mPauseWindowAlt = 0;
            go(3);
            break;
        case 3:
            p.UpdateActionMotion();
            // Checked before the timer, so a release in the very frame the timer has run out still
            // takes the short ending.
            if (p.IsButtonDownUnlessPressed(own_moves::kFootButton, own_moves::kHandButton) == 0) {
                p.attackHold = 0;
                go(4);
                break;
            }
            // While the extension lasts the timer cannot fall below 1 at this point, which puts
            // off the second kick. Unlike in RisingKick, a release is not held back by it.
            if (p.attackHoldExtend > 0.0f)
                w.SetFloat(kHoldTimerWord, std::max(w.Float(kHoldTimerWord), 1.0f));
            if (w.Float(kHoldTimerWord) <= 0.0f) {
                go(6);
                break;
            }
            own_moves::CountDown(p, kHoldTimerWord);
            p.SetSlotTargetChecked(0, p.mAttackTarget);
            p.SetSlotTargetChecked(2, p.mAttackTarget);
            // As long as the shot timer runs the slots fire; after that they are only updated in
            // another mode while the hold goes on.
            if (w.Float(kShotTimer) > 0.0f) {
                own_moves::CountDown(p, kShotTimer);
                if (p.UpdateSlotAims(0, 0, 1.0f) != 0)
                    p.HoldGunTimer();
            } else {
                p.UpdateSlotAims(2, 0, 1.0f);
            }
            p.AirDampVelocity(p.mAttackTarget, -0.1f, 0);
            break;
        case 4:
            Play(p, 0x14d, 0, 3.0f);
            w.SetFloat(kDecay, 0.3f);
            go(5);
            break;
        case 5:
        case 7:
            // After the short ending a press of the hand button also drops the hold. After the
            // second kick only the foot button's release does.
            if (p.IsButtonDown(own_moves::kFootButton) == 0 ||
                (p.step == 5 && p.IsButtonDown(own_moves::kHandButton) != 0))
                p.attackHold = 0;
            if (own_moves::EndAtMotionEnd(p) == own_moves::eFrame::kLeft)
                return own_moves::eFrame::kLeft;
            // The second kick keeps its slots working for the 45 loaded in step 6, counted only in
            // step 7.
            if (p.step == 7 && w.Float(kHoldTimerWord) > 0.0f) {
                own_moves::CountDown(p, kHoldTimerWord);
                p.UpdateSlotAims(4, 0, 1.0f);
            }
            break;
        case 6:
            Play(p, 0x14e, 0, 3.0f);
            FootEffect(p, &p.motionEffects.effectA, kCommandFinishFx);
            if (FootGroup(p) == eFoot::kGunBlade) {
                p.ClearSlotAims();
                Aim(p, 2, 33.0f);
            }
            ResetLunge(p);
            w.SetFloat(kHoldTimerWord, 45.0f);
            go(7);
            break;
        default: go(0); break;
        }
        return own_moves::eFrame::kOn;
    }) == own_moves::eFrame::kLeft)
        return;
    LockOrDropTarget(p);
    if (p.attackFaceTimer > 0.0f || p.step < 4)
        Face(p, true);
    float forward = w.Float(kLungeZ);
    if (B(p, 0)) {
        forward = 0.4f;
        if (cObj* t = p.mAttackTarget) {
            // Measures the distance on the ground plane and ignores height. Below 2 units
            // (squared, 4) a grounded player lunges at half speed: offsets of 1 and 1 give 2, so
            // 0.2 and not 0.4, which keeps the kick from overrunning a close target.
            const float dx = t->Position().x - p.Position().x;
            const float dz = t->Position().z - p.Position().z;
            if (p.IsGrounded() != 0 && dx * dx + dz * dz < 4.0f)
                forward = 0.2f;
        }
        // Ends the timed facing once the lunge starts. In steps 0 to 3 the player still faces,
        // because the test above also accepts the step.
        p.attackFaceTimer = 0.0f;
    }
    p.AttackLunge(p.mAttackTarget, forward, 0, 0);
    // The word keeps what is left for the next frame: 0.4 becomes 0.38 with a decay of 0.05, but
    // 0.28 with 0.3.
    w.SetFloat(kLungeZ, forward * (1.0f - w.Float(kDecay) * p.timeScale));
    p.ApplyLocalVelocity(0.95f);
    OnHit(p, 3.0f, false);
    if (p.step == 1) {
        SetPoseBlend(p, 2, 6.0f);
        SetPoseBlend(p, 3, 6.0f);
    }
    CommandKickProps(p);
}

// ---- 88

void AirFootSpecial(pl0000& p)
{
    // Steps 0 and 1 start the move, 2 and 3 play the firing motion once, 4 and 5 repeat it while
    // the button is held, and 6 and 7 end it.
    RaiseKickWords(p, true, 0);
    // Set anew in each call, so the player sinks at a steady 0.02 with no sideways drift and
    // gravity cannot build up speed during the move.
    p.mVelocity = D3DXVECTOR4(0.0f, -0.02f, 0.0f, p.mVelocity.w);
    auto& w = p.actionWork;
    // Read once per call and used by all steps, so they agree on which button counts when the
    // accessory is on.
    const bool held = p.IsButtonDown(p.IsAutoInputAccessory() != 0 ? own_moves::kHandButton
                                                                   : own_moves::kFootButton) != 0;
    if (own_moves::RunSteps(p, [&](const own_moves::cStepGo& go) {
        switch (p.step) {
        case 0:
            BeginKick(p, 4);
            Play(p, 0x158, 0, 8.0f);
            p.ResetCombo(0);
            if (FootGroup(p) == eFoot::kGunBlade)
                Effect(p, &p.motionEffects.effectA, kGunBladeBank, 85);
            else
                Effect(p, &p.motionEffects.effectA, kOwnBank, 91);
            {
                const bool gunBlade = FootGroup(p) == eFoot::kGunBlade;
                const bool air = p.IsGrounded() == 0;
                p.mLastMoveIndex = gunBlade ? (air ? 5539 : 5513) : (air ? 5279 : 5253);
                cGameProgress::CountMoveUse(p.mLastMoveIndex);
            }
            w.SetFloat(kHoldTimerWord, 10.0f);
            w.SetInt(kPresses, 1);
            p.ClearSlotAims();
            if (!FootIsGun(p))
                Aim(p, 3, 1.0f);
            go(1);
            break;
        case 1:
            if (p.UpdateActionMotion() != 0)
                go(2);
            break;
        case 2:
            Play(p, 0x159, 0, 0.0f);
            p.ClearSlotAims();
            // The delays interleave the slots. With guns on hands and feet the order is slot 2 at
            // 4, slot 1 at 8, slot 3 at 12 and slot 0 at 16; with neither, slots 1 and 3 change
            // places.
            Aim(p, 1, HandIsGun(p) ? 8.0f : 12.0f);
            Aim(p, 0, 16.0f);
            Aim(p, 2, 4.0f);
            Aim(p, 3, FootIsGun(p) ? 12.0f : 8.0f);
            go(3);
            break;
        case 3:
            p.UpdateSlotAims(4, 0, 1.0f);
            if (p.UpdateActionMotion() != 0)
                go(held ? 4 : 6);
            break;
        case 4:
            w.SetFloat(kHoldTimerWord, p.parameter != 0 ? 20.0f : 40.0f);
            // No new motion is played here, so step 5 goes on with the one from step 2 and counts
            // its ends.
            w.SetInt(kCounter, 4);
            go(5);
            break;
        case 5:
            p.UpdateSlotAims(4, 0, 1.0f);
            if (p.UpdateActionMotion() != 0) {
                // Held, the count drops 4, 3, 2, 1, 0 over four motion ends. Released, it goes to
                // 0, but only when the motion ends, so a turn is completed before the ending
                // starts.
                w.SetInt(kCounter, held ? w.Int(kCounter) - 1 : 0);
                if (w.Int(kCounter) < 1)
                    go(6);
            }
            break;
        case 6:
            Play(p, 0x15a, 0, 0.0f);
            w.SetFloat(kHoldTimerWord, 25.0f);
            p.attackHold = 1;
            go(7);
            break;
        case 7:
            if (p.UpdateActionMotion() != 0) {
                move_words::EndOrFall(p, 1, 0);
                return own_moves::eFrame::kLeft;
            }
            if (!held)
                p.attackHold = 0;
            own_moves::CountDown(p, kHoldTimerWord);
            break;
        default: go(0); break;
        }
        return own_moves::eFrame::kOn;
    }) == own_moves::eFrame::kLeft)
        return;
    p.AttackLunge(p.mAttackTarget, 0.0f, 0, 0);
    p.ApplyLocalVelocity(0.95f);
    OnHit(p, 3.0f, false);
    if (p.step < 4)
        SetPoseBlend(p, 0, 6.0f);
}

// ---- 94

namespace {

constexpr float kPartnerDamage = 100000000.0f;
constexpr std::uint32_t kNoCameraCurves = 0x10;
constexpr int kStompCameraMode = 27;
enum eStomp { kStomps = 1 };

// A null partner, or one that is not a cGameObj, counts as 0, because the dynamic_cast then yields
// null. The caller's test for less than 2 treats that as ready for the finishing stomp.
int Vitality(const cObj* partner)
{
    const auto* g = dynamic_cast<const cGameObj*>(partner);
    return g != nullptr ? g->hp : 0;
}

// The last stomp: the partner takes the finishing damage, the player
// steps back (410 p2).
void LastStomp(pl0000& p)
{
    // Only a cEnemyObj takes the damage. For another partner, or none, the cast gives null and the
    // player still steps back.
    if (auto* e = dynamic_cast<cEnemyObj*>(p.partnerObject))
        e->AddDamageTotal(kPartnerDamage);
    p.SetPlayerAction(pl0000::kModeNormal, own_moves::kRepelAction, 0, 2);
}

// The common start of both endings: 0x241 with the extra effect for a partner nearly out of hp,
// 0x251 without it for leaving the partner.
void StompStart(pl0000& p, int number, bool effect)
{
    Play(p, number, 0, 0.0f, kNoCameraCurves);
    if (effect)
        Effect(p, &p.motionEffects.effectA, kOwnBank, 159);
    p.partnerFinisherStarted = 1;
    SetFollowOffset(p.mCompanionPart, 60.0f, 2);
    Effect(p, &p.motionEffects.effectA, kOwnBank, 183);
}

} // namespace

// Step 1 moves the player onto the partner and waits for a press, 2 and 3 are one stomp, 4 and 5
// the finishing stomp, 6 and 7 the way off. A press in step 3 chains to another stomp; without one
// the player gets off.
void PartnerStomp(pl0000& p)
{
    p.flags.fetch_and(~pl0000::kFlagBodyPush);
    p.driftEnabled() = 0;
    own_moves::RaiseAttackWords(p, false);
    auto& w = p.actionWork;
    // A press counts once, in the step that sees it.
    bool press = A(p, 6) && p.IsButtonTriggered(own_moves::kFootButton) != 0;
    // Chooses the step after a press from the partner's state at that moment: gone leads to 6,
    // fewer than 2 hp to 4, otherwise 2 for another stomp. The pointer must be tested first, as
    // Vitality alone would report a missing partner as 0 and pick 4.
    auto next = [&]() {
        if (p.partnerObject == nullptr)
            return 6;
        return Vitality(p.partnerObject) < 2 ? 4 : 2;
    };
    if (own_moves::RunSteps(p, [&](const own_moves::cStepGo& go) {
        switch (p.step) {
        case 0:
            p.mPauseWindowAlt = 1;
            p.CountChallengeB();
            Play(p, 0x23f, 0, 0.0f, kNoCameraCurves);
            // Without a partner of this type no blend is begun; the rest of the start still runs.
            if (auto* partner = dynamic_cast<cGameObj*>(p.partnerObject)) {
                const float g = p.GetAngleToPos(partner->Position());
                const D3DXVECTOR4& at = partner->Position();
                // Turns a fixed offset by the angle to the partner. At an angle of 0 the point is
                // the partner's position plus (0.275, 0, -1.1), which puts the player a little to
                // the side and 1.1 short of it.
                const float s = std::sin(g), c = std::cos(g);
                // (0.275, 0, -1.1) of the frame turned by g, at the partner.
                const D3DXVECTOR4 point(at.x + 0.275f * c - 1.1f * s, at.y, at.z - 0.275f * s - 1.1f * c, 1.0f);
                p.BeginTransformBlend(p.Root().world, point, D3DXVECTOR4(0.0f, g, 0.0f, 0.0f), 0.1f, 0.025f);
            }
            p.ClearSlotAims();
            Aim(p, 2, 4.0f, 0.0f, 90.0f);  // straight down
            w.SetFloat(kHoldTimerWord, 1.0f);
            w.SetFloat(kFallTime, 10.0f);
            w.SetInt(kCounter, 0);
            p.ResetCombo(0);
            RecordMove(p, kStompMove);
            w.SetInt(kStomps, 10);
            go(1);
            break;
        case 1:
            ShowActionPrompt80();
            p.frame.partnerActionActive = 1;
            CameraManager::MainCamera().RequestMode(kStompCameraMode);
            // A press in the frame the blend finishes still counts, since this exit requires that
            // there was none.
            if (p.UpdateTransformBlend() != 0 && !press) {
                go(6);
                break;
            }
            if (press) {
                press = false;
                go(next());
            }
            break;
        case 2:
            Play(p, 0x240, 0, 0.0f, kNoCameraCurves);
            w.SetFloat(kFallTime, 180.0f);
            go(3);
            break;
        case 3: {
            ShowActionPrompt80();
            CameraManager::MainCamera().RequestMode(kStompCameraMode);
            own_moves::CountDown(p, kFallTime);
            p.frame.partnerActionActive = 1;
            const bool ended = p.UpdateActionMotion() != 0;
            if (press) {
                // `press` is shared by all step runs of this call and is cleared as it is used, so
                // the step that follows cannot spend the same press again.
                press = false;
                w.SetInt(kStomps, w.Int(kStomps) - 1);
                // Ten stomps are allowed. When the last is spent by a press, the partner takes the
                // finishing damage if it is still there; if it is gone, next() below returns 6 and
                // the player gets off.
                if (w.Int(kStomps) <= 0 && p.partnerObject != nullptr) {
                    LastStomp(p);
                    return own_moves::eFrame::kLeft;
                }
                go(next());
            } else if (ended) {
                // A motion that ends without a press also costs a stomp. With some left the player
                // gets off and the partner takes no finishing damage; with none left the move ends
                // as the last stomp does.
                w.SetInt(kStomps, w.Int(kStomps) - 1);
                if (w.Int(kStomps) > 0) {
                    go(6);
                } else {
                    LastStomp(p);
                    return own_moves::eFrame::kLeft;
                }
            }
            break;
        }
        case 4:
        case 6:
            // Steps 4 and 6 differ only in motion and effect. The p.step + 1 below needs 5 and 7
            // to stay right behind them.
            StompStart(p, p.step == 4 ? 0x241 : 0x251, p.step == 4);
            go(p.step + 1);
            break;
        case 5:
        case 7:
            if (JoinAllowed(p))
                p.frame.companionJoin = 1;
            p.frame.partnerActionActive = 1;
            if (p.UpdateActionMotion() != 0) {
                // Set just above for this frame, so it is taken back before the action ends and
                // does not remain raised for the next one.
                p.frame.partnerActionActive = 0;
                p.EndAction(1);
                return own_moves::eFrame::kLeft;
            }
            break;
        default: go(0); break;
        }
        return own_moves::eFrame::kOn;
    }) == own_moves::eFrame::kLeft)
        return;
    // A partner that is gone is let go.
    if (p.partnerObject != nullptr && p.partnerObject->IsRetired())
        p.partnerObject = nullptr;
    // Runs after the steps in each frame, so an aim is live only in frames where the code below
    // updates slot 2.
    p.ClearSlotAims();
    p.frame.frameFewerPellets = 1;
    if (B(p, 5)) {
        p.UpdateSlotAims(1, 2, 1.0f);
        // The finishing stomp adds its own effect and a stronger rumble to the shot; the ordinary
        // stomps only fire.
        if (p.step == 5) {
            EspManager::CallEffectOnObject(kOwnBank, 63, &p.timeScaleHandle, &p, -1, nullptr, 0);
            p.Vibrate(0.5f, 0.5f, 2);
        }
    }
    p.frame.frameComboFreeze = 1;
    p.motion.ApplyRootMotion(1.0f, 1.0f);
    if (p.AnyAttackHit() != 0) {
        p.frame.frameAttackHit = 1;
        p.HitVibration(0);
    }
    SetPoseBlend(p, 2, 0.0f);
    if (A(p, 25))
        p.TrySpecialPropAttack(11);
}

} // namespace kick_step
