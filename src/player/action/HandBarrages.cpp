// The rapid-punch barrages (67 on the ground, 68 in the air: the fifth
// hand press, one attack sphere per press, the speed raised by mashing)
// and the rising spin out of a knock-down (66: three wide spheres 4 frames
// apart while the guns fire sideways).

#include "player/action/OwnMoves.h"

#include "esp/EspCallEffect.h"
#include "player/CostumePartHooks.h"
#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "weapon/cPlayerWeapon.h"
#include "player/action/MoveWords.h"
#include "player/action/StepRunner.h"
#include "state/GameProgress.h"

#include <algorithm>

namespace {

using own_moves::A;
using own_moves::B;

using own_moves::kOwnBank;
constexpr int kNoOpMode = 6;
constexpr float kDampFloor = -0.1f;
constexpr float kAimLimitA = 70.0f, kAimLimitB = 60.0f;
// Index of a float in actionWork, not a distance. Step 0 of the barrage zeroes it, and RunBarrage
// keeps the decaying forward push there between frames.
constexpr int kLungeZ = 18;

bool HoldFire(int code) { return own_moves::IsHoldFireCode(code); }

// Requests the same effect number twice, once on the object and once through CallEffectNoOp, so a
// caller passes a single number for the pair.
void EffectWithNoOp(pl0000& p, int effect)
{
    EspManager::CallEffectOnObject(kOwnBank, effect, &p.timeScaleHandle, &p, -1, nullptr, 0);
    EspManager::CallEffectNoOp(kOwnBank, effect, &p.timeScaleHandle, &p, kNoOpMode);
}

void HandPoseBlends(pl0000& p, float frames)
{
    for (int slot = 0; slot < 2; ++slot)
        own_moves::SetPoseBlend(p, slot, frames);
}

// ---- barrage

struct cBarrage {
    // Motion numbers that PlayOwn starts in steps 0, 2, 4 and 6, in the order declared. A run
    // plays either strong or weak, never both.
    int windUp, loop, strong, weak;
    // Ceiling for the mashed speed. From 1.0 at time scale 1, the ground limit of 3.0 takes ten
    // raising presses and the air limit of 2.0 takes five, if no decay comes between them.
    float maxSpeed;
    bool air;
};
constexpr cBarrage kGroundBarrage{0x1ec, 0x1ed, 0x1ef, 0x1ee, 3.0f, false};
constexpr cBarrage kAirBarrage{0x12a, 0x12b, 0x12d, 0x12c, 2.0f, true};

// Indexes into the player's actionWork array, which is read as int or as float by index. Keep each
// index to one type, and note that the rising spin uses 0, 8 and 9 for its own values.
enum eBarrageWord {
    kEndKind = 0,
    kSkipPresses = 3,
    kFinisherFiring = 8,
    kMinimumTime = 9,
    kSpeed = 12,
    kSpeedHold = 13,
    kPropCount = 6,
    kPropTimer = 14,
};
constexpr float kPropFrames = 15.0f;

// Raises a flag in the per-frame block, so steps 1, 3 and 5 call it again every frame. The weak
// ending, step 7, does not.
void Join(pl0000& p)
{
    if (own_moves::CompanionJoins(p))
        p.frame.companionJoin = 1;
}

// The barrage's props: every 15 frames of the loop in the prop mode (or
// with accessory 11 unless suppressed), prop 1 and 2 by turns.
void BarrageProps(pl0000& p)
{
    own_moves::AlternateProps(p, kPropTimer, kPropCount, kPropFrames, 1, 2);
}
constexpr float kMinimumFrames = 60.0f;
// Compared with the speed when the loop ends. At time scale 1 a single raise from 1.0 to 1.2 is
// enough, provided it has not decayed by then.
constexpr float kStrongSpeed = 1.2f;
constexpr float kSpeedStep = 0.2f;
constexpr float kSpeedHoldFrames = 20.0f;
constexpr float kPunchRadius = 0.2f;
constexpr int kPunchType = 20;
constexpr int kPunchPower = 1;
constexpr float kAirStartRise = 0.072f;

void PlayOwn(pl0000& p, int number, float blend)
{
    p.PlayActionMotion(move_words::kOwn, number, 0, blend, 0.0f, 0);
}

// The speed of every step: a press holds it 20 frames and, after the
// first two, raises it; then it decays toward 1.
void StepBarrageSpeed(pl0000& p, const cBarrage& b, bool pressed)
{
    auto& w = p.actionWork;
    float speed = w.Float(kSpeed);
    // Every press restarts the hold time, even one that is used up by the skip count. With a count
    // of 2, the first press leaves 1, the second leaves 0 and the third is the first to add speed.
    if (pressed) {
        w.SetFloat(kSpeedHold, kSpeedHoldFrames);
        if (w.Int(kSkipPresses) > 0)
            w.SetInt(kSkipPresses, w.Int(kSkipPresses) - 1);
        else
            speed = std::min(speed + kSpeedStep * p.timeScale, b.maxSpeed);
    }
    // Decay waits until the hold has run out. At time scale 1 a speed of 3.0 then takes about ten
    // frames to fall back to the floor of 1.0.
    if (w.Float(kSpeedHold) > 0.0f)
        own_moves::CountDown(p, kSpeedHold);
    else
        speed = std::max(speed - kSpeedStep * p.timeScale, 1.0f);
    w.SetFloat(kSpeed, speed);
}

// Steps run 0, 1, 2, 3, then 4 and 5 for the strong ending or 6 and 7 for the weak one. The code
// after RunSteps is shared by all steps and is skipped when a step reports kLeft.
void RunBarrage(pl0000& p, const cBarrage& b)
{
    own_moves::RaiseAttackWords(p, true);
    auto& w = p.actionWork;
    // Sampled once per call, so the punch in step 3 and the speed change after the steps answer to
    // the same press.
    const bool pressed = p.IsButtonTriggered(own_moves::kHandButton) != 0;
    if (own_moves::RunSteps(p, [&](const own_moves::cStepGo& go) {
        switch (p.step) {
        case 0: {
            p.mPauseWindowAlt = 1;
            p.CountChallengeA();
            p.TurnForAttack(0);
            PlayOwn(p, b.windUp, 10.0f);
            // Sets words 16 to 18 to zero and word 19 to one. Word 18 is kLungeZ, so a push left
            // by an earlier action cannot carry over.
            for (int i = 16; i < 20; ++i)
                w.SetFloat(i, i == 19 ? 1.0f : 0.0f);
            p.attackHold = 0;
            w.SetFloat(kMinimumTime, kMinimumFrames);
            w.SetInt(kEndKind, 0);
            p.ClearSlotAims();
            const bool holdFire = HoldFire(p.HandCode());
            own_moves::StartSlotAimDegrees(p, 0, holdFire ? 20.0f : 4.0f, 0.0f, 0.0f, kAimLimitA, kAimLimitB);
            own_moves::StartSlotAimDegrees(p, 1, holdFire ? 45.0f : 12.0f, 0.0f, 0.0f, kAimLimitA, kAimLimitB);
            w.SetFloat(kSpeed, 1.0f);
            w.SetFloat(kSpeedHold, 0.0f);
            w.SetFloat(kPropTimer, 0.0f);
            w.SetInt(kPropCount, 0);
            w.SetInt(kSkipPresses, 2);
            if (b.air)
                p.mVelocity.y = kAirStartRise;
            go(1);
            break;
        }
        case 1:
            Join(p);
            // Set again on every frame of the wind-up and the loop, which keeps the timer above
            // zero for the FaceAttackTarget test after the steps.
            p.attackFaceTimer = 10.0f;
            if (p.UpdateActionMotion() != 0)
                go(2);
            p.AirDampVelocity(p.mAttackTarget, b.air ? 0.0f : kDampFloor, 0);
            break;
        case 2:
            PlayOwn(p, b.loop, 2.0f);
            go(3);
            break;
        case 3: {
            Join(p);
            if (pressed) {
                EffectWithNoOp(p, 168);
                const float r1 = gRandom.RangeFloat(-1.0f, 1.0f);
                const float r2 = gRandom.RangeFloat(-1.0f, 1.0f);
                const float r3 = gRandom.RangeFloat(-1.0f, 1.0f);
                // The random terms spread the punches around a point in front of the player: x
                // from -0.5 to 0.5, y from 1.0 to 2.0, z from 1.4 to 1.6. For example r1 = 1, r2 =
                // -1, r3 = 0 gives (0.5, 1.0, 1.5).
                p.RequestAttackSphere(D3DXVECTOR4(0.5f * r1, 0.5f * r2 + 1.5f, 0.1f * r3 + 1.5f, 1.0f), kPunchRadius,
                                      kPunchType, kPunchPower);
            }
            // This is the value stored by the previous call, because StepBarrageSpeed runs after
            // the steps. A press therefore quickens the motion one frame later.
            const float speed = w.Float(kSpeed);
            p.mashSpeed = speed;
            p.motion.SetSpeed(speed * p.timeScale);
            p.attackFaceTimer = 10.0f;
            p.AirDampVelocity(p.mAttackTarget, kDampFloor, 0);
            // Must follow AirDampVelocity, whose vertical result it overrides so that the air
            // version keeps its height during the loop.
            if (b.air)
                p.mVelocity.y = 0.0f;
            p.UpdateActionMotion();
            own_moves::CountDown(p, kMinimumTime);
            // The minimum time has to run out as well, so the loop lasts about 60 frames even
            // without mashing. After that a speed of 1.4 leads to step 4 and a speed of 1.0 to
            // step 6.
            if (A(p, 6) && w.Float(kMinimumTime) <= 0.0f) {
                go(speed >= kStrongSpeed ? 4 : 6);
            } else {
                p.UpdateSlotAims(4, 0, 1.0f);
            }
            break;
        }
        case 4:
            PlayOwn(p, b.strong, 3.0f);
            EffectWithNoOp(p, 167);
            // The cast yields null both for a missing target and for one that is not a cGameObj,
            // and the discharge is then skipped.
            if (auto* target = dynamic_cast<cGameObj*>(p.mAttackTarget))
                p.mOrbList.Discharge(target);
            p.GaugeReadyFlash();
            p.TurnForAttack(0);
            p.attackFaceTimer = 10.0f;
            // In step 5 the slot aims keep updating while this runs. The weak ending sets 10
            // instead and does not update them.
            w.SetFloat(kFinisherFiring, 60.0f);
            p.attackHold = 1;
            if (p.companionPart != nullptr)
                SetFollowOffset(p.companionPart, 60.0f, 0);
            EspManager::CallEffectOnHandle(&p.motionEffects.effectA, kOwnBank, 180, &p.timeScaleHandle, &p, -1, nullptr, 0);
            p.NoteNearTarget();
            w.SetInt(kEndKind, 1);
            go(5);
            break;
        case 6:
            PlayOwn(p, b.weak, 3.0f);
            w.SetFloat(kFinisherFiring, 10.0f);
            p.attackHold = 1;
            w.SetInt(kEndKind, 2);
            go(7);
            break;
        case 5:
        case 7: {
            if (p.step == 5)
                Join(p);
            // Both endings start with attackHold at 1. Letting go once clears it, and pressing
            // again during the ending does not bring it back.
            if (p.IsButtonDown(own_moves::kHandButton) == 0)
                p.attackHold = 0;
            p.AirDampVelocity(p.mAttackTarget, kDampFloor, 0);
            // The strong air ending can hang at its height, while the weak one keeps the vertical
            // speed left by the damping.
            if (b.air && p.step == 5 && !A(p, 29))
                p.mVelocity.y = 0.0f;
            if (own_moves::EndAtMotionEnd(p) == own_moves::eFrame::kLeft)
                return own_moves::eFrame::kLeft;
            if (w.Float(kFinisherFiring) > 0.0f) {
                own_moves::CountDown(p, kFinisherFiring);
                if (p.step == 5)
                    p.UpdateSlotAims(4, 0, 1.0f);
            }
            break;
        }
        default:
            go(0);
            break;
        }
        return own_moves::eFrame::kOn;
    }) == own_moves::eFrame::kLeft)
        return;
    // Runs in every step, so presses made during the wind-up already use up the two skipped ones.
    StepBarrageSpeed(p, b, pressed);
    if (p.attackFaceTimer > 0.0f)
        own_moves::FaceAttackTarget(p);
    // The push is applied first and then shrunk for the next frame. At time scale 1 a push of 0.3
    // is followed by 0.21 and then 0.147; at 0.5 the factor is 0.85 instead of 0.7.
    float forward = w.Float(kLungeZ);
    if (B(p, 0))
        forward = 0.3f;
    p.AttackLunge(p.mAttackTarget, forward, 0, 0);
    w.SetFloat(kLungeZ, forward * (1.0f - 0.3f * p.timeScale));
    p.ApplyLocalVelocity(0.95f);
    own_moves::HitFeedback(p, 3.0f);
    if (A(p, 25))
        p.TrySpecialPropAttack(2);
    if (p.step == 3)
        BarrageProps(p);
}

// ---- rising spin

enum eSpinWord { kPulsesLeft = 0, kSpinTime = 8, kPulseTimer = 9, kSpinLimit = 10 };
constexpr int kRise = 0x144, kSpin = 0x145, kSpinEnd = 0x146;
constexpr float kRiseStart = 40.0f;
constexpr float kSpinTurn = -0.7853982f;  // -45 degrees a frame
constexpr float kSpinRadius = 2.5f;
constexpr int kSpinType = 15;
constexpr int kSpinPower = 80;
constexpr int kSpinPulses = 3;
constexpr float kPulseFrames = 4.0f;

} // namespace

// Any action other than 68 gets the ground set, so a new action routed here needs its own case.
void pl0000::ExecBarrage()
{
    RunBarrage(*this, action == 68 ? kAirBarrage : kGroundBarrage);
}

// Steps 0 and 1 play the rise, 2 and 3 the spin, 4 and 5 the ending. Velocity is overwritten at
// the top of every call, so speed from the knock-down is dropped.
void pl0000::ExecRisingSpin()
{
    mVelocity.x = mVelocity.z = 0.0f;
    mVelocity.y = -0.02f;
    own_moves::RaiseAttackWords(*this, false);
    frame.frameCameraSpin = 1;
    auto& w = actionWork;
    if (own_moves::RunSteps(*this, [&](const own_moves::cStepGo& go) {
        switch (step) {
        case 0:
            mPauseWindowAlt = 1;
            CountChallengeA();
            ClearLockTarget();
            PlayActionMotion(move_words::kOwn, kRise, 0, 3.0f, kRiseStart, 0);
            PlaySe(0, move_words::kPlayerCues, 0, 0);
            PlaySe(72, move_words::kSharedCues, 0, 0);
            EffectWithNoOp(*this, 37);
            mRequestVolume.hit.store(0, std::memory_order_relaxed);
            go(1);
            break;
        case 1:
            if (UpdateActionMotion() != 0)
                go(2);
            break;
        case 2: {
            PlayActionMotion(move_words::kOwn, kSpin, kMotionNone, 3.0f, 0.0f, 0);
            ClearSlotAims();
            const bool holdFire = HoldFire(HandCode());
            own_moves::StartSlotAimDegrees(*this, 0, holdFire ? 4.0f : 2.0f, -90.0f, 0.0f, kAimLimitA, kAimLimitB);
            own_moves::StartSlotAimDegrees(*this, 1, holdFire ? 12.0f : 6.0f, 90.0f, 0.0f, kAimLimitA, kAimLimitB);
            w.SetFloat(kSpinTime, 30.0f);
            w.SetFloat(kSpinLimit, 60.0f);
            // Zero rather than kPulseFrames, so that the first sphere does not wait out a full
            // interval.
            w.SetFloat(kPulseTimer, 0.0f);
            w.SetInt(kPulsesLeft, kSpinPulses);
            // Cleared again just before the spin, so a hit flagged during the rise is not reported
            // by step 3 as one of the spin's.
            mRequestVolume.hit.store(0, std::memory_order_relaxed);
            go(3);
            break;
        }
        case 3: {
            // The turn is per call and takes no time scale: eight calls make a full circle.
            // Wrapping keeps the yaw from growing without bound.
            Angles().y = WrapAngle(Angles().y + kSpinTurn);
            UpdateActionMotion();
            UpdateSlotAims(4, 0, 1.0f);
            if (mRequestVolume.hit.load(std::memory_order_relaxed) != 0)
                frame.frameHandAttackHit = 1;
            // The timer keeps rearming after the spheres are spent; kPulsesLeft is what stops them
            // at three, roughly at frames 0, 4 and 8 of the spin.
            if (own_moves::CountDown(*this, kPulseTimer)) {
                w.SetFloat(kPulseTimer, kPulseFrames);
                if (w.Int(kPulsesLeft) > 0) {
                    w.SetInt(kPulsesLeft, w.Int(kPulsesLeft) - 1);
                    RequestAttackSphere(D3DXVECTOR4(0.0f, 1.0f, 0.0f, 1.0f), kSpinRadius, kSpinType, kSpinPower);
                }
            }
            // Holding the button keeps at least 2 frames on the clock, without cutting short the
            // initial 30. After a late release the spin ends about two frames on.
            if (IsButtonDown(own_moves::kHandButton) != 0)
                w.SetFloat(kSpinTime, std::max(w.Float(kSpinTime), 2.0f));
            const bool spinOut = own_moves::CountDown(*this, kSpinTime);
            // Caps a held spin at about 60 frames, since the button refreshes kSpinTime but not
            // this limit.
            const bool limitOut = !spinOut && own_moves::CountDown(*this, kSpinLimit);
            if (spinOut || limitOut)
                go(4);
            break;
        }
        case 4:
            PlayActionMotion(move_words::kOwn, kSpinEnd, 0, 3.0f, 0.0f, 0);
            go(5);
            break;
        case 5:
            return own_moves::EndAtMotionEnd(*this);
        default:
            go(0);
            break;
        }
        return own_moves::eFrame::kOn;
    }) == own_moves::eFrame::kLeft)
        return;
    if (step == 1 || step == 5)
        motion.ApplyRootMotion(1.0f, 1.0f);
    // Requested anew each frame through the spin and dropped from step 4 on, when the end motion
    // plays.
    if (step <= 3)
        HandPoseBlends(*this, 6.0f);
}
