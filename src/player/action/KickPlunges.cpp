// The kicks outside the hold-to-fire template that plunge or chain: the
// dive kick (82), the fifth-position finishers on the ground and in the
// air (83, 84) and the kick flurries (87, 91).

#include "player/action/KickStep.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "esp/EspCallEffect.h"
#include "player/action/MoveWords.h"
#include "player/action/StepRunner.h"
#include "state/GameProgress.h"

#include <algorithm>

namespace kick_step {

namespace {

using own_moves::A;
using own_moves::B;

// The effect bank SurfaceEffect passes to CallEffectMatrixDefault, kept apart from the per-foot
// banks that the kick effects use.
constexpr std::uint32_t kRoomBank = 0xF510;
constexpr int kShockSurface = 16;
constexpr float kPlungeGravities = -60.0f;
// Compared with the fall time that DiveKick adds up in step 3, and the test is strict: a fall of
// exactly 15 gives no shock on landing, a fall of 16 does.
constexpr float kShockFall = 15.0f;
constexpr float kShockRadius = 2.0f;
constexpr int kShockType = 258;
constexpr int kShockPower = 200;
constexpr float kFlurryFrames = 45.0f;
// Tested with a strict "greater than", so the flurry finisher needs a fourth counted press; three
// lead to the plain ending.
constexpr int kFinisherPresses = 3;
constexpr int kPropWindow = 25;
constexpr int kFinisherProp = 11;
constexpr int kFlurryProp = 6;
constexpr float kFlurryPropFrames = 15.0f;
// An alias, not a word of its own: a write to the companion timer's word also changes the flurry's
// prop timer. FlurryProps uses it in steps 3 to 5, and Flurry calls CompanionJoinStart later, in
// step 6.
constexpr int kPropTimer = kCompanionTimer;
constexpr int kPropCount = 6;

// The plunges and finishers hold the camera's one-frame overrides off.
void ClearCameraOverrides() { CameraManager::MainCamera().ClearOverrides(); }


// The five numbers stand for the foot groups in the order kBlade6, kBlade6Alt, kGunBlade, kSkate,
// then the rest; HoverFx in KickSpecials.cpp pairs the same kind of numbers with the groups by
// name. Keep that order when adding an entry.
constexpr cFootFx kFinisherStartFx{kNone, kNone, 83, 51, 72};
constexpr cFootFx kHeavyFx{kNone, kNone, 84, 52, 71};
constexpr cFootFx kAirStartFx{kNone, kNone, 72, 72, 72, true};
constexpr cFootFx kDiveStartFx{kNone, kNone, 61, 49, 57};
constexpr cFootFx kDiveLandFx{kNone, kNone, 62, 50, 56};
constexpr cFootFx kGroundKickFx{kNone, kNone, 79, 31, 79};
constexpr cFootFx kGroundFinishFx{kNone, kNone, 80, 32, 150};
constexpr cFootFx kAirKickFx{kNone, kNone, 81, 33, 73};
constexpr cFootFx kAirFinishFx{kNone, kNone, 82, 34, 74};

// Tests the word before counting it down, so the rumble is asked for again in each frame that
// starts with time left. The heavy kick and the dive's landing both load it with 10.
void Vibration(pl0000& p)
{
    if (p.actionWork.Float(kVibration) > 0.0f) {
        own_moves::CountDown(p, kVibration);
        p.Vibrate(1.0f, 1.0f, 2);
    }
}

// The skates (foot code 8) kick with sequences of their own: from their
// pack ("wp00a5.dat") or a later sequence of the own pack.
constexpr const char* kSkatePack = "wp00a5.dat";
// The skate path needs both the skate foot and a sequence other than kNone. A caller that passes
// kNone makes the skates play the same motion with sequence 0 as the other feet, as the air
// flurry's finisher does.
void PlayKick(pl0000& p, int number, float blend, const char* skatePack, int skateSeq, std::uint32_t flags = 0)
{
    if (FootGroup(p) == eFoot::kSkate && skateSeq != kNone)
        p.PlayActionMotion("pl0010.dat", number, skatePack, skateSeq, blend, 0.0f, flags);
    else
        Play(p, number, 0, blend, flags);
}

// Shared by DiveKick and AirFinisher once their wind-up is over. The vertical speed is assigned
// and not added, because the wind-up has held it at zero up to this point.
void StartPlunge(pl0000& p)
{
    PlayKick(p, 0x13a, 3.0f, "pl0010.dat", 4);
    p.mVelocity.y = p.mGravity * kPlungeGravities;
    p.actionWork.SetInt(kCounter, 0);
}

// The heavy kick of 83 (and of 84 on landing).
void HeavyKick(pl0000& p)
{
    // Sets up what HeavyKickSteps then runs on: the motion, the hold timer (63) and the rumble
    // time (10). It must run once per kick, since a second call would restart all three.
    PlayKick(p, 0x1cc, 5.0f, "pl0010.dat", 1);
    FootEffect(p, &p.motionEffects.effectA, kHeavyFx);
    SurfaceEffect(p);
    p.PlaySe(65, move_words::kPlayerCues, 0, 0);
    // The aims left from the wind-up are dropped before the two foot slots start new ones. Slot 2
    // has the shorter delay, 31, and slot 3 follows at 46 with a foot gun or at 35 without.
    p.ClearSlotAims();
    own_moves::StartSlotAimDegrees(p, 3, FootIsGun(p) ? 46.0f : 35.0f, 0.0f, 0.0f, kAimLimitA, kAimLimitB);
    own_moves::StartSlotAimDegrees(p, 2, 31.0f, 0.0f, 0.0f, kAimLimitA, kAimLimitB);
    p.MarkSlotAimUsed(3);
    p.MarkSlotAimUsed(2);
    p.actionWork.SetFloat(kHoldTimerWord, 63.0f);
    p.mNoAttackTimer = 0.0f;
    p.actionWork.SetFloat(kVibration, 10.0f);
}

// The heavy kick's two steps: the start in step `first` (going on at
// once), then the run; true when the action ended.
bool HeavyKickSteps(pl0000& p, int first)
{
    // Callers must route both `first` and `first + 1` here: GroundFinisher passes 2 for its cases
    // 2 and 3, AirFinisher passes 4 for its cases 4 and 5. After the start the code runs straight
    // on, so the new motion gets its first update in the same frame.
    if (p.step == first) {
        HeavyKick(p);
        p.step = first + 1;
    }
    Vibration(p);
    const bool ended = p.UpdateActionMotion() != 0;
    // EndOrFall gives up the action, so the true result tells the caller to return at once.
    // Running Tail or FinisherProp after that would work on an action that has ended.
    if (ended) {
        EndOrFall(p);
        return true;
    }
    own_moves::CountDown(p, kHoldTimerWord);
    p.motion.ApplyRootMotion(1.0f, 1.0f);
    return false;
}

// The finishers' wind-up motion after their own first words; step 1.
void StartFinisher(pl0000& p, int motion, const cFootFx& fx)
{
    PlayKick(p, motion, 5.0f, kSkatePack, 1);
    FootEffect(p, &p.motionEffects.effectA, fx);
    p.actionWork.SetInt(kCounter, 0);
    p.actionWork.SetFloat(kHoldTimerWord, 1.0f);
    CompanionJoinStart(p, 0, 184);
    // The step is set here because both callers fall through into case 1 in the same frame.
    p.step = 1;
}

// The wind-up's frame: the companion may join, the lunge (in the air
// without falling); true at the motion's end.
bool WindUpEnds(pl0000& p, bool air)
{
    if (JoinAllowed(p))
        p.frame.companionJoin = 1;
    // Done before the motion update so that the last wind-up frame is held up as well. In
    // AirFinisher the plunge starts in that same frame and then replaces the zero speed.
    if (air) {
        p.frame.groundSnap = 0;
        p.mVelocity.y = 0.0f;
    }
    // The lunge is skipped in the frame the motion ends, as the caller goes straight on to its
    // next step.
    if (p.UpdateActionMotion() != 0)
        return true;
    p.AttackLunge(p.mAttackTarget, 0.0f, 0, air ? 1 : 0);
    return false;
}

// The frame's tail: the local velocity, facing while the face timer runs,
// the hit with its pause.
void Tail(pl0000& p, bool faceObject, float pause)
{
    // Both finishers and the dive kick end their frame here, except when the action has ended. The
    // pause given to OnHit differs by move: 6 for the dive and the ground finisher, 3 for the air
    // finisher.
    p.ApplyLocalVelocity(0.95f);
    if (p.attackFaceTimer > 0.0f)
        Face(p, faceObject);
    OnHit(p, pause, false);
}

void FireWhileHeld(pl0000& p)
{
    // With the auto-input accessory the shots run even while attackHold is zero.
    if (p.attackHold != 0 || p.IsAutoInputAccessory() != 0) {
        p.UpdateSlotAims(4, 0, 1.0f);
        p.HoldGunTimer();
    }
}

// The common first step of the dive kick and the air finisher. Without a target the player keeps
// the present heading, since targetAngle is taken from it before the optional turn to the target.
void AirStartCommon(pl0000& p)
{
    BeginKick(p, 3);
    p.targetAngle = p.Angles().y;
    if (p.mAttackTarget != nullptr)
        p.FaceObject(p.mAttackTarget, 0);
    p.attackFaceTimer = 10.0f;
    // Step 3 of both air moves adds to this word, so it must start at zero or the last use of the
    // word would count as falling time.
    p.actionWork.SetFloat(kFallTime, 0.0f);
    p.mAttackPowerScale = 1.0f;
}

} // namespace

// Does nothing unless the ground is of the one surface kind kShockSurface. It is placed with the
// root's world matrix, so call it once the player is where the kick lands.
void SurfaceEffect(pl0000& p)
{
    if (p.groundSurface != kShockSurface)
        return;
    EspManager::CallEffectMatrixDefault(kRoomBank, 0, &p.timeScaleHandle, &p.Root().world, -1, nullptr, 0);
    p.PlaySe(23, 0, 0, 0);
}

// Steps 0 and 1 wind up in the air, 2 and 3 plunge, 4 and 5 land and recover. Step 3 has no exit
// inside this function: the motion's end is ignored there, and step 4 has to be set from outside
// when the plunge is over.
void DiveKick(pl0000& p)
{
    RaiseKickWords(p, true, 15);
    ClearCameraOverrides();
    if (own_moves::RunSteps(p, [&](const own_moves::cStepGo& go) {
        switch (p.step) {
        case 0:
            AirStartCommon(p);
            PlayKick(p, 0x1cb, 5.0f, kSkatePack, 1);
            FootEffect(p, &p.motionEffects.effectA, kDiveStartFx);
            p.ClearSlotAims();
            // Slot 3 comes first and slot 2 follows 4 later: 45 and 49 with a foot gun, 4 and 8
            // without.
            for (int slot : {3, 2}) {
                const bool gun = FootIsGun(p);
                own_moves::StartSlotAimDegrees(p, slot, gun ? (slot == 3 ? 45.0f : 49.0f) : (slot == 3 ? 4.0f : 8.0f), 0.0f, 0.0f,
                               kAimLimitA, kAimLimitB);
                p.MarkSlotAimUsed(slot);
            }
            p.attackHold = 0;
            go(1);
            break;
        case 1: {
            const bool ended = p.UpdateActionMotion() != 0;
            // Written in the ending frame too, before the move to step 2, so that the player does
            // not drop until StartPlunge sets the speed.
            p.frame.groundSnap = 0;
            p.mVelocity.y = 0.0f;
            if (ended) {
                go(2);
                break;
            }
            p.AttackLunge(p.mAttackTarget, 0.0f, 0, 1);
            CountHold(p);
            FireWhileHeld(p);
            break;
        }
        case 2:
            StartPlunge(p);
            go(3);
            break;
        case 3:
            p.frame.frameDashStep = 1;
            p.UpdateActionMotion();
            // The fall is measured in scaled time: 20 frames at a time scale of 0.5 count as 10,
            // which is too short for the landing shock.
            p.actionWork.SetFloat(kFallTime, p.actionWork.Float(kFallTime) + p.timeScale);
            CountHold(p);
            FireWhileHeld(p);
            break;
        case 4:
            PlayKick(p, 0x13b, 5.0f, "pl0010.dat", 4);
            FootEffect(p, &p.motionEffects.effectA, kDiveLandFx);
            p.PlaySe(10, 0, 0, 0);
            SurfaceEffect(p);
            if (p.PropConditionMet())
                p.TrySpecialPropAttack(kFinisherProp);
            p.actionWork.SetFloat(kShotTimer, 45.0f);
            // In this move the word delays the shock sphere and does not space out shots. Step 5
            // counts it down.
            p.actionWork.SetFloat(kCoolDown, 3.0f);
            p.mNoAttackTimer = 0.0f;
            p.actionWork.SetFloat(kVibration, 10.0f);
            p.step = 5;
            break;
        case 5: {
            Vibration(p);
            p.frame.frameAirPose = 1;
            // At a time scale of 1 the delay runs 3, 2, 1, 0, and the sphere is requested in the
            // frame that reaches 0. The stored value is then 0, which closes this branch, so a
            // landing asks for the sphere at most once.
            const float delay = p.actionWork.Float(kCoolDown);
            if (delay > 0.0f) {
                const float left = delay - p.timeScale;
                p.actionWork.SetFloat(kCoolDown, std::max(left, 0.0f));
                // Tests the unclamped remainder, so a large time step that jumps past zero still
                // triggers the sphere. The fall time from step 3 must also be above kShockFall.
                if (left <= 0.0f && p.actionWork.Float(kFallTime) > kShockFall)
                    p.RequestAttackSphere(D3DXVECTOR4(0.0f, 1.0f, 0.0f, 1.0f), kShockRadius, kShockType, kShockPower);
            }
            // The result has to be passed on: kLeft makes the outer function return before Tail
            // and the pose blend touch an action that is over.
            if (own_moves::EndAtMotionEnd(p) == own_moves::eFrame::kLeft)
                return own_moves::eFrame::kLeft;
            CountHold(p);
            // Shots after the landing are limited to the 45 loaded in step 4, even if the button
            // stays down.
            if (p.actionWork.Float(kShotTimer) > 0.0f) {
                own_moves::CountDown(p, kShotTimer);
                FireWhileHeld(p);
            }
            p.motion.ApplyRootMotion(1.0f, 1.0f);
            break;
        }
        default: go(0); break;
        }
        return own_moves::eFrame::kOn;
    }) == own_moves::eFrame::kLeft)
        return;
    Tail(p, false, 6.0f);
    if (p.step < 4)
        SetPoseBlend(p, 2, 6.0f);
}

// The cases fall through so that no frame is lost between phases: the start also runs the first
// wind-up frame, and the frame that ends the wind-up also starts the heavy kick.
void GroundFinisher(pl0000& p)
{
    RaiseKickWords(p, true, 15);
    ClearCameraOverrides();
    switch (p.step) {
    case 0:
        p.TurnForAttack(0);
        p.attackFaceTimer = 10.0f;
        p.mAttackPowerScale = 1.0f;
        StartFinisher(p, 0x1d4, kFinisherStartFx);
        [[fallthrough]];
    case 1:
        if (!WindUpEnds(p, false))
            break;
        p.step = 2;
        [[fallthrough]];
    case 2:
    case 3:
        if (HeavyKickSteps(p, 2))
            return;
        break;
    // An unknown step restarts the move in the next frame; the tail below still runs in this one.
    default: p.step = 0; break;
    }
    Tail(p, true, 6.0f);
    FinisherProp(p);
}

// Runs as the ground finisher does, with a plunge between the wind-up and the heavy kick. Step 3
// stays in the plunge whatever the motion reports, so step 4 must be set from outside this
// function for the heavy kick to start.
void AirFinisher(pl0000& p)
{
    RaiseKickWords(p, true, 15);
    ClearCameraOverrides();
    switch (p.step) {
    case 0:
        AirStartCommon(p);
        StartFinisher(p, 0x139, kAirStartFx);
        [[fallthrough]];
    case 1:
        if (!WindUpEnds(p, true))
            break;
        p.step = 2;
        [[fallthrough]];
    case 2:
        StartPlunge(p);
        p.step = 3;
        [[fallthrough]];
    case 3:
        p.frame.frameDashStep = 1;
        p.actionWork.SetFloat(kFallTime, p.actionWork.Float(kFallTime) + p.timeScale);
        p.UpdateActionMotion();
        break;
    case 4:
    case 5:
        if (HeavyKickSteps(p, 4))
            return;
        break;
    default: p.step = 0; break;
    }
    Tail(p, false, 3.0f);
    FinisherProp(p);
}

// ---- the flurries

namespace {

// Both tables are indexed by the kCounter word and need four entries, matching the clamp and the
// wrap in NextKick. On the ground 0x154 is used for every second kick.
constexpr int kGroundKicks[4] = {0x155, 0x154, 0x156, 0x154};
constexpr int kAirKicks[4] = {0x1ce, 0x1cf, 0x1d0, 0x1d1};

void NextKick(pl0000& p, bool air, bool first)
{
    // Step 2 passes first = true, step 4 passes false. Clearing the hold at the start of a pair
    // means that only a press made during that pair can chain early into the next one.
    if (first)
        p.attackHold = 0;
    int counter = p.actionWork.Int(kCounter);
    // The clamp keeps a stray value in the work word from reading outside the tables. The counter
    // is stored already advanced: 0, 1, 2, 3 play in turn, and after entry 3 the next value 4 is
    // written back as 0.
    counter = std::clamp(counter, 0, 3);
    PlayKick(p, (air ? kAirKicks : kGroundKicks)[counter], 2.0f, kSkatePack, 1);
    if (air) {
        FootEffect(p, nullptr, kAirKickFx);
        p.mVelocity.y = 0.0f;
    } else {
        FootEffect(p, &p.motionEffects.effectA, kGroundKickFx);
    }
    ++counter;
    p.actionWork.SetInt(kCounter, counter > 3 ? 0 : counter);
    if (first) {
        Discharge(p);
    }
}

// Called in each frame of steps 1, 3 and 5 to load the short timers again. They run out by
// themselves soon after the flurry leaves those steps, so no step has to clear them.
void FlurryWords(pl0000& p, bool air)
{
    if (JoinAllowed(p))
        p.frame.companionJoin = 1;
    p.actionWork.SetFloat(kVibration, 1.0f);
    p.attackFaceTimer = 10.0f;
    if (air)
        p.airKickLockTimer = 2.0f;
}

void CountPress(pl0000& p)
{
    // kFallTime serves as the flurry's clock here. Presses after it has run out are not counted
    // and cannot earn the finisher.
    if (p.actionWork.Float(kFallTime) > 0.0f && p.IsButtonTriggered(own_moves::kFootButton) != 0) {
        p.actionWork.SetInt(kPresses, p.actionWork.Int(kPresses) + 1);
        p.attackHold = 1;
    }
}

bool ButtonUp(pl0000& p)
{
    // The accessory makes the hand button the one that keeps the hold alive, so the release has to
    // be read from that button too.
    const int button = p.IsAutoInputAccessory() != 0 ? own_moves::kHandButton : own_moves::kFootButton;
    return p.IsButtonDown(button) == 0;
}

} // namespace

// Step 1 winds up, 2 and 3 are the first kick of a pair, 4 and 5 the second, and 5 returns to 2
// while the player keeps going. Steps 6 and 7 are the finisher, 8 and 9 the plain ending. Action
// 91 is the air form and uses the same steps with other motions.
void Flurry(pl0000& p)
{
    const bool air = p.action == 91;
    RaiseKickWords(p, true, 0);
    const float damp = air ? 0.0f : -0.1f;
    if (own_moves::RunSteps(p, [&](const own_moves::cStepGo& go) {
        switch (p.step) {
        case 0:
            BeginKick(p, 0);
            Play(p, air ? 0x1cd : 0x153, 0, 10.0f);
            ResetLunge(p);
            p.attackHold = 0;
            // One clock for the whole flurry, not for each kick: it is loaded only here and
            // counted down in steps 3 and 5.
            p.actionWork.SetFloat(kFallTime, kFlurryFrames);
            p.actionWork.SetInt(kCounter, 0);
            p.actionWork.SetFloat(kCoolDown, 0.0f);
            p.ClearSlotAims();
            if (FootIsGun(p))
                own_moves::StartSlotAimDegrees(p, 3, air ? 32.0f : 20.0f, 0.0f, 0.0f, kAimLimitA, kAimLimitB);
            else if (FootGroup(p) == eFoot::kSkate)
                EspManager::CallEffectOnObject(kSkateBank, 68, &p.timeScaleHandle, &p, -1, nullptr, 0);
            else
                own_moves::StartSlotAimDegrees(p, air ? 2 : 3, air ? 12.0f : 4.0f, 0.0f, 0.0f, kAimLimitA, kAimLimitB);
            if (air)
                p.mVelocity.y = 0.072f;
            p.actionWork.SetInt(kPresses, 0);
            p.actionWork.SetFloat(kPropTimer, 0.0f);
            p.actionWork.SetInt(kPropCount, 0);
            go(1);
            break;
        case 1: {
            FlurryWords(p, air);
            const bool ended = p.UpdateActionMotion() != 0;
            // In the air the wind-up can be cut short, and the flurry then enters at step 4,
            // without the hold reset and Discharge of step 2. A motion that has ended takes
            // precedence and goes to step 2.
            if (air && !ended && A(p, 6)) {
                go(4);
                break;
            }
            if (ended) {
                go(2);
                break;
            }
            p.AirDampVelocity(p.mAttackTarget, damp, 0);
            break;
        }
        case 2:
            NextKick(p, air, true);
            go(3);
            break;
        case 3:
            FlurryWords(p, air);
            own_moves::CountDown(p, kFallTime);
            CountPress(p);
            p.AirDampVelocity(p.mAttackTarget, damp, 0);
            if (p.UpdateActionMotion() != 0 || A(p, 6))
                go(4);
            break;
        case 4:
            NextKick(p, air, false);
            go(5);
            break;
        case 5: {
            FlurryWords(p, air);
            const bool ended = p.UpdateActionMotion() != 0;
            own_moves::CountDown(p, kFallTime);
            const bool next = ended || A(p, 6);
            // Once the clock is out, more than three presses open the finisher as soon as A(p, 6)
            // is true or the motion ends. With fewer presses the kick plays to its end and step 8
            // follows.
            if (p.actionWork.Float(kFallTime) <= 0.0f) {
                if (next && p.actionWork.Int(kPresses) > kFinisherPresses)
                    go(6);
                else if (ended)
                    go(8);
                break;
            }
            CountPress(p);
            // A press made in this pair chains at the first chance. Without one, the chain waits
            // for the motion's end and needs a button still down.
            if (p.attackHold != 0 ? next
                                  : ended && (p.IsButtonDown(own_moves::kFootButton) != 0 ||
                                              (p.IsAutoInputAccessory() != 0 &&
                                               p.IsButtonDown(own_moves::kHandButton) != 0)))
                go(2);
            break;
        }
        case 6:
            PlayKick(p, air ? 0x1d3 : 0x15f, 3.0f, kSkatePack, air ? kNone : 1);
            FootEffect(p, air ? nullptr : &p.motionEffects.effectA, air ? kAirFinishFx : kGroundFinishFx);
            Discharge(p);
            p.ClearSlotAims();
            if (air) {
                // Starts the slots in the order 2, 3, 0, 1 with delays of 20, 24, 28 and 32, so
                // the feet go before the hands.
                for (int s = 0; s < 4; ++s) {
                    const int slot = (s + 2) % 4;
                    own_moves::StartSlotAimDegrees(p, slot, 20.0f + 4.0f * static_cast<float>(s), 0.0f, 0.0f, kAimLimitA, kAimLimitB);
                    p.MarkSlotAimUsed(slot);
                }
                p.mVelocity.y = 0.12f;
                p.airKickLockTimer = 30.0f;
            } else {
                own_moves::StartSlotAimDegrees(p, 3, FootIsGun(p) ? 30.0f : 8.0f, 0.0f, 0.0f, kAimLimitA, kAimLimitB);
                p.TurnForAttack(0);
            }
            p.attackFaceTimer = 10.0f;
            p.actionWork.SetFloat(kHoldTimerWord, air ? 40.0f : 45.0f);
            p.attackHold = 1;
            p.actionWork.SetFloat(kVibration, 15.0f);
            CompanionJoinStart(p, 0, 184);
            go(7);
            break;
        // Both endings share this frame; the companion may join only in the finisher's.
        case 7:
        case 9:
            if (p.step == 7 && JoinAllowed(p))
                p.frame.companionJoin = 1;
            if (ButtonUp(p))
                p.attackHold = 0;
            p.AirDampVelocity(p.mAttackTarget, damp, 0);
            if (own_moves::EndAtMotionEnd(p) == own_moves::eFrame::kLeft)
                return own_moves::eFrame::kLeft;
            own_moves::CountDown(p, kHoldTimerWord);
            break;
        case 8:
            Play(p, air ? 0x1d2 : 0x157, 0, 3.0f);
            p.actionWork.SetFloat(kHoldTimerWord, 10.0f);
            p.attackHold = 1;
            p.actionWork.SetFloat(kVibration, 30.0f);
            go(9);
            break;
        default: go(0); break;
        }
        return own_moves::eFrame::kOn;
    }) == own_moves::eFrame::kLeft)
        return;
    if (p.attackFaceTimer > 0.0f)
        Face(p, true);
    // The lunge is given this frame's value and the word keeps the reduced one: 0.3, then 0.21,
    // then 0.147 at a time scale of 1. While B(p, 0) is true the value is set back to 0.3.
    float forward = p.actionWork.Float(kLungeZ);
    if (B(p, 0))
        forward = 0.3f;
    p.AttackLunge(p.mAttackTarget, forward, 0, 0);
    p.actionWork.SetFloat(kLungeZ, forward * (1.0f - 0.3f * p.timeScale));
    p.ApplyLocalVelocity(0.95f);
    OnHit(p, 3.0f, false);
    if (p.actionWork.Float(kVibration) > 0.0f) {
        own_moves::CountDown(p, kVibration);
        SetPoseBlend(p, 3, 0.0f);
    }
    if (air) {
        SetPoseBlend(p, 2, 6.0f);
        SetPoseBlend(p, 3, 6.0f);
    }
    // The foot shots at B6 (and B5 in the air, before the finisher).
    if (p.actionWork.Float(kCoolDown) > 0.0f) {
        own_moves::CountDown(p, kCoolDown);
    } else {
        p.ClearSlotAims();
        // In the air these shots stop when the finisher begins; on the ground they stay possible
        // in all steps.
        const bool shotsOpen = !air || p.step < 6;
        for (int slot : {2, 3}) {
            const bool flag = slot == 3 ? B(p, 6) : air && B(p, 5);
            if (!flag || !shotsOpen || p.holdSuppressB != 0)
                continue;
            own_moves::StartSlotAimDegrees(p, slot, 0.0f, 0.0f, 0.0f, kAimLimitA, kAimLimitB);
            p.UpdateSlotAims(1, slot, 1.0f);
            // A foot gun waits 20 before its next shot. From step 6 on the wait is 999, which
            // leaves room for one shot only.
            if (FootIsGun(p))
                p.actionWork.SetFloat(kCoolDown, p.step >= 6 ? 999.0f : 20.0f);
            else
                p.MarkSlotAimUsed(slot);
        }
    }
    FlurryProps(p);
}

void FinisherProp(pl0000& p)
{
    // Both finishers call this after Tail, so it is skipped in the frame where the action ends.
    if (A(p, kPropWindow))
        p.TrySpecialPropAttack(kFinisherProp);
}

void FlurryProps(pl0000& p)
{
    if (A(p, kPropWindow))
        p.TrySpecialPropAttack(kFlurryProp);
    // Through the kicks, in the prop mode: a prop every 15 frames, 25 and
    // 29 by turns.
    if (p.step >= 3 && p.step <= 5)
        own_moves::AlternateProps(p, kPropTimer, kPropCount, kFlurryPropFrames, 25, 29);
}

} // namespace kick_step
