// The rush of the fifth hand press of the second hand form (147 on the
// ground, 148 in the air): an opening, a strike loop that speeds up while
// the hand button is pressed again and again (each new press one small
// shot), then the strong, the light or the combined finisher.

#include "player/action/wset/Code6Set.h"

#include "esp/EspCallEffect.h"
#include "player/CostumePartHooks.h"
#include "player/action/wset/Wp00a3Set.h"

#include <algorithm>

using own_moves::A;
using own_moves::B;
using own_moves::eFrame;

namespace wset::c6 {

namespace rush {

// Steps come in pairs: the even one starts a motion and sets its timers, the odd one after it runs
// that motion frame by frame. The order matters, since each start step goes on to the next value.
enum eStep {
    kOpen = 0,
    kOpening = 1,
    kLoopStart = 2,
    kLoop = 3,
    kStrong = 4,
    kStrongRun = 5,
    kLight = 6,
    kLightRun = 7,
    kCombined = 8,
    kCombinedRun = 9,
};

// One row per action, so ground and air share all the step code. Opening, loop, strong and light
// are motion numbers in the shared pack; the combined finisher has one motion for both.
struct cRush {
    int opening, loop, strong, light;
    float top;    // the highest speed
    float damp;   // the opening's floor
};
constexpr cRush kGround{0x1ec, 0x1ed, 0x1ef, 0x1ee, 3.0f, -0.1f};
constexpr cRush kAir{0x12a, 0x12b, 0x12d, 0x12c, 2.0f, 0.0f};
constexpr int kCombinedMotion = 0x2f6;
constexpr float kOpenBlend = 10.0f;
constexpr float kLoopBlend = 2.0f;
constexpr float kFinishBlend = 3.0f;
// Counted down by the time scale in the loop step alone: 60 loop frames at scale 1, 120 at scale
// 0.5.
constexpr float kMinFrames = 60.0f;
constexpr int kSkippedPresses = 2;
constexpr float kStrongFrom = 1.2f;
constexpr float kStrongAim = 60.0f;
constexpr float kLightAim = 10.0f;
constexpr float kLunge = 0.3f;
constexpr float kAirLift = 0.072f;
constexpr int kShotType = 20;
constexpr int kStrongEffect = 167;
constexpr int kCompanionEffect = 180;
constexpr float kCompanionFollowTime = 60.0f;
// Indexed by the value PairForm leaves in parameter, so that value must stay within 0 to 3.
constexpr int kCombinedEffects[4] = {66, 65, 64, 67};
constexpr int kRushProps = 2;
constexpr int kAirStrongHold = 29;
constexpr cMashWords kMash{rushSpeed, rushKeepFrames, rushPressSkip};

// Hand codes 49 (second form) and 55 (first) at every motion start.
void HandCodes(pl0000& p) { FormCode(p, eSide::kHand, 49, 55); }

// The press's shot: the hand bank's effect by the parameter and the
// random sphere.
void Shot(pl0000& p)
{
    // Parameter is 0 or 1 during the loop but holds the PairForm value in the combined finisher,
    // hence the test for both 1 and 3.
    const int effect = p.parameter == 1 || p.parameter == 3 ? 68 : 118;
    EspManager::CallEffectOnObject(kHandBank, effect, &p.timeScaleHandle, &p, -1, nullptr, 0);
    RandomSphere(p, kShotType);
}

// The rush and strong finisher take "_2" in the second hand form, "_1"
// in the first.
int FormSeq(const pl0000& p) { return p.parameter == 1 ? 2 : 1; }

// The loop and the strong and combined finishers use this fixed -0.1 on the ground and in the air;
// the opening takes its value from the row instead.
void Damp(pl0000& p) { p.AirDampVelocity(p.mAttackTarget, -0.1f, 0); }

void CompanionJoin(pl0000& p)
{
    // The follow offset needs a companion part, but the effect below plays with or without one.
    if (p.mCompanionPart != nullptr)
        SetFollowOffset(p.mCompanionPart, kCompanionFollowTime, 0);
    Effect(p, 0, kOwnBank, kCompanionEffect, -1);
}

} // namespace rush

} // namespace wset::c6

using namespace wset;

// Actions 147 and 148. In: the hand button's new presses, the foot code,
// A6 (the exit point), the time scale. State: the step, rushSpeed and its
// keep and skip words, rushMinFrames, fireTimer, the prop rhythm. Out:
// the motions at rushSpeed, the shots, the finisher, the end.
void pl0000::ExecCode6Rush()
{
    using namespace wset::c6;
    using namespace wset::c6::rush;
    const bool air = action == 148;
    const cRush& r = air ? kAir : kGround;
    RaiseSetWords(*this);
    // One read of the press a frame: the accessory's trigger counts its
    // own repeats.
    const bool pressed = IsButtonTriggered(kHandButton) != 0;
    auto& w = actionWork;
    // Set in the frame the loop hands over to the combined finisher, so that the mash rate, the
    // lunge and the prop code are passed over for that frame although the action goes on.
    bool skipTail = false;
    const eFrame f = own_moves::RunSteps(*this, [&](const own_moves::cStepGo& go) {
        switch (step) {
        case kOpen:
            NoteStart(*this);
            weaponSetAttack = 1;
            CountChallengeA();
            TurnForAttack(0);
            // The second form counts only while the hand holds a code of this set; anything else
            // gives 0. FormSeq and Shot rely on this value until the combined finisher overwrites
            // it.
            parameter = IsSetCode(HandCode()) && FormOf(0) == 1 ? 1 : 0;
            StartMotion(*this, kSharedPack, r.opening, 0, kOpenBlend);
            HandCodes(*this);
            wp3::ResetLunge(*this);
            attackHold = 0;
            w.SetFloat(rushMinFrames, kMinFrames);
            ClearSlotAims();
            wp3::Aim(*this, 0, 4.0f);
            wp3::Aim(*this, 1, 12.0f);
            w.SetFloat(rushSpeed, 1.0f);
            w.SetFloat(rushKeepFrames, 0.0f);
            w.SetInt(rushPressSkip, kSkippedPresses);
            w.SetFloat(propTimer, 0.0f);
            w.SetInt(propCount, 0);
            w.SetFloat(fireTimer, 0.0f);
            // The air version gets one small lift here; the loop then zeroes the vertical velocity
            // every frame, so the player hovers while striking.
            if (air)
                verticalVelocity = kAirLift;
            go(kOpening);
            return eFrame::kOn;
        case kOpening:
            frame.companionPinned = 1;
            HoldSideMotion(*this, eSide::kHand);
            turnFrames = kTurnFrames;
            if (UpdateActionMotion() != 0)
                step = kLoopStart;
            AirDampVelocity(mAttackTarget, r.damp, 0);
            return eFrame::kOn;
        case kLoopStart:
            StartMotion(*this, kSharedPack, r.loop, FormSeq(*this), kLoopBlend);
            HandCodes(*this);
            go(kLoop);
            return eFrame::kOn;
        case kLoop: {
            frame.companionPinned = 1;
            HoldSideMotion(*this, eSide::kHand);
            if (air)
                verticalVelocity = 0.0f;
            if (pressed)
                Shot(*this);
            // Read before the tail updates the rate, so a press in this frame fires its shot now
            // but changes the motion speed, and the choice of finisher, from the next frame at the
            // earliest.
            const float speed = w.Float(rushSpeed);
            mashSpeed = speed;
            // mashSpeed keeps the unscaled rate and the motion gets the scaled one: rate 2.0 at
            // time scale 0.5 plays at 1.0.
            motion.SetSpeed(speed * timeScale);
            turnFrames = kTurnFrames;
            Damp(*this);
            // The result is ignored because the motion's end does not leave the loop; the exit
            // point below does.
            UpdateActionMotion();
            w.SetFloat(rushMinFrames, w.Float(rushMinFrames) - timeScale);
            // Both conditions must hold in the same frame. If the exit point passes with 0.5
            // frames left, the loop runs on until the flag is up again.
            if (A(*this, kExitPoint) && w.Float(rushMinFrames) <= 0.0f) {
                // A foot code of the set takes priority over the speed, so even a slow rush ends
                // in the combined finisher.
                if (IsSetCode(FootCode())) {
                    skipTail = true;
                    go(kCombined);
                } else {
                    // The speed starts at 1.0, so a rush with too few presses, say at 1.15, gets
                    // the light finisher, and 1.2 or more the strong one.
                    step = speed >= kStrongFrom ? kStrong : kLight;
                }
            } else {
                UpdateSlotAims(4, 0, 1.0f);
            }
            return eFrame::kOn;
        }
        case kStrong:
            StartMotion(*this, kSharedPack, r.strong, FormSeq(*this), kFinishBlend);
            HandCodes(*this);
            EspManager::CallEffectOnObject(kOwnBank, kStrongEffect, &timeScaleHandle, this, -1, nullptr, 0);
            DischargeAndFlash(*this);
            TurnForAttack(0);
            turnFrames = kTurnFrames;
            w.SetFloat(fireTimer, kStrongAim);
            CompanionJoin(*this);
            NoteNearTarget();
            go(kStrongRun);
            return eFrame::kOn;
        case kStrongRun:
            HoldSideMotion(*this, eSide::kHand);
            frame.companionPinned = 1;
            // In the air the height is held until flag 29 comes up; from then on the vertical
            // velocity is left alone.
            if (air && !A(*this, kAirStrongHold))
                verticalVelocity = 0.0f;
            Damp(*this);
            if (UpdateActionMotion() != 0) {
                EndAttack(*this);
                return eFrame::kLeft;
            }
            // The slot aims keep following for the first 60 counted frames of the strong finisher,
            // then stay as they are.
            if (w.Float(fireTimer) > 0.0f) {
                own_moves::CountDown(*this, fireTimer);
                UpdateSlotAims(4, 0, 1.0f);
            }
            return eFrame::kOn;
        case kLight:
            StartMotion(*this, kSharedPack, r.light, 0, kFinishBlend);
            HandCodes(*this);
            w.SetFloat(fireTimer, kLightAim);
            go(kLightRun);
            return eFrame::kOn;
        case kLightRun:
            frame.companionPinned = 1;
            HoldSideMotion(*this, eSide::kHand);
            if (UpdateActionMotion() != 0) {
                EndAttack(*this);
                return eFrame::kLeft;
            }
            own_moves::CountDown(*this, fireTimer);
            return eFrame::kOn;
        case kCombined: {
            // From here parameter means the hand and foot pair, so the motion's sequence below is
            // taken from FormOf and not from FormSeq.
            parameter = PairForm(*this);
            StartMotion(*this, kHandPack, kCombinedMotion, FormOf(0) == 1 ? 1 : 0, kFinishBlend);
            Effect(*this, 0, kHandBank, kCombinedEffects[parameter], -1);
            HandCodes(*this);
            // The foot gets its own code beside the hand's, which is why the run step holds the
            // side motion of both.
            FormCode(*this, eSide::kFoot, 52, 58);
            DischargeAndFlash(*this);
            TurnForAttack(0);
            turnFrames = kTurnFrames;
            w.SetFloat(fireTimer, kStrongAim);
            CompanionJoin(*this);
            go(kCombinedRun);
            return eFrame::kOn;
        }
        case kCombinedRun:
            HoldSideMotion(*this, eSide::kHand);
            HoldSideMotion(*this, eSide::kFoot);
            if (air)
                verticalVelocity = 0.0f;
            // The flag that lets the loop end serves here as the window in which presses still
            // fire shots.
            if (A(*this, kExitPoint) && pressed)
                Shot(*this);
            frame.companionPinned = 1;
            Damp(*this);
            if (UpdateActionMotion() != 0) {
                EndAttack(*this);
                return eFrame::kLeft;
            }
            return eFrame::kOn;
        default:
            return eFrame::kOn;
        }
    });
    // Once EndAttack has run, nothing below may touch the action any more.
    if (f == eFrame::kLeft || skipTail)
        return;
    // Runs in the opening and the finishers too, not just in the loop, so presses made before the
    // first strike are already passed on.
    StepMashRate(*this, pressed, kMash, r.top);
    FaceTargetWhileTimed(*this);
    if (B(*this, 0))
        wp3::SetLungeAmount(*this, kLunge);
    wp3::LungeAndDecay(*this);
    ApplyLocalVelocity(0.95f);
    own_moves::HitFeedback(*this, 3.0f, true);
    if (A(*this, kSpecialPropWindow)) {
        if (!air)
            NoteNearTarget();
        TrySpecialPropAttack(kRushProps);
    }
    // Tests the step as this frame left it: a frame in which the loop chose its finisher no longer
    // runs the prop rhythm.
    if (step == kLoop || step == kCombinedRun)
        PropRhythm(*this);
}
