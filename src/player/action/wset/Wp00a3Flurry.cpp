// The set of hand code 9: the flurry of the fifth hand press (197 on the
// ground, 198 in the air). Mashing raises the loop's speed; the finisher
// is the strong one unless the rate stayed below 1.2.

#include "player/action/wset/Wp00a3Set.h"

#include "esp/EspCallEffect.h"
#include "state/GameProgress.h"
#include "weapon/cPlayerWeapon.h"

#include <algorithm>

using own_moves::A;
using own_moves::B;
using own_moves::eFrame;

namespace wset::wp3 {

namespace {

// Plays an opening, a loop whose speed follows the player's mashing, and one of two finishers
// chosen by the mash rate when the loop ends. Presses are read once at the top of the frame;
// StepMashRate turns them into a rate in the work words after the steps have run, and the loop
// reads that rate in the next frame. Steps 0-3 are shared, then 4-5 play the strong finisher and
// 6-7 the weak one. Turning, lunge, hit feedback and props follow the steps.
struct cFlurry {
    int opening, loop, strong, weak;
    int effectOpening, effectStrong, effectWeak, effectPress;
};
constexpr cFlurry kGround{0x494, 0x495, 0x497, 0x496, 14, 17, 16, 15};
constexpr cFlurry kAir{0x4b4, 0x4b5, 0x4b7, 0x4b6, 24, 27, 26, 25};

constexpr float kBlend = 10.0f;
// The least time in the loop, in scaled frames. Mashing speeds up the motion but does not shorten
// this.
constexpr float kMinFrames = 60.0f;
constexpr float kSoundFrames = 7.0f;
constexpr int kPressCue = 13;
constexpr float kRateMin = 1.0f;
constexpr float kRateMax = 3.0f;
constexpr float kWeakBelow = 1.2f;
constexpr float kStrongAim = 60.0f;
constexpr float kWeakAim = 10.0f;
constexpr float kPropFrames = 15.0f;
constexpr float kMashLunge = 0.3f;
constexpr int kPressesIgnored = 2;
constexpr int kPressType = 20;
// Tells the shared StepMashRate which work words hold this action's mash state; step 0 must set
// all three before it runs.
constexpr cMashWords kMashWords{kMashRate, kPressHold, kIgnore};

// A new press of logical button 0: 197 through the accessory's presses,
// 198 from the newly-pressed mask alone.
bool NewPress(pl0000& p, bool air)
{
    if (!air)
        return p.IsButtonTriggered(kHandButton) != 0;
    return (p.mPadInput.pressed & cGameProgress::GetActionButtons(kHandButton)) != 0;
}

// The finisher button: logical 1, or 0 with the auto-input accessory.
bool FinisherUp(pl0000& p)
{
    const int button = p.IsAutoInputAccessory() != 0 ? kHandButton : kFootButton;
    return p.IsButtonDown(button) == 0;
}

// Called from the loop step alone, so presses in the opening or a finisher show no effect.
void PressEffect(pl0000& p, const cFlurry& f)
{
    EspManager::CallEffectOnObject(kBank, f.effectPress, &p.timeScaleHandle, &p, -1, nullptr, 0);
    RandomSphere(p, kPressType);
}

} // namespace

} // namespace wset::wp3

using namespace wset;
using namespace wset::wp3;

// An action other than 197 is taken as the air form, which changes the motions, the effects, the
// damping and how a press is read.
void pl0000::ExecWp00a3Flurry()
{
    const bool air = action != 197;
    const cFlurry& f = air ? kAir : kGround;
    RaiseMarks(*this, kMarkSpeed | kMarkAttacking | kMarkKeepTarget);
    // One read of the press a frame: the trigger of the accessory counts
    // its own repeats.
    const bool pressed = NewPress(*this, air);
    auto& w = actionWork;
    // Lets go of attackHold, which both finishers set to 1, once the button is up. Nothing here
    // sets it again, so a second press does not bring the hold back.
    const auto finisherTest = [&] {
        if (FinisherUp(*this))
            attackHold = 0;
    };
    const eFrame fr = own_moves::RunSteps(*this, [&](const own_moves::cStepGo& go) {
        switch (step) {
        case 0: {
            NoteStart(*this);
            StartAttack(*this, 0);
            StartMotion(*this, kPack, f.opening, 0, kBlend);
            WeaponMotion(*this, 12);
            Pair(*this, 0, f.effectOpening, true);
            ResetLunge(*this);
            attackHold = 0;
            // Counted down in step 3 only, so the opening does not use up any of the 60 frames.
            w.SetFloat(kMinTime, kMinFrames);
            ClearSlotAims();
            // Weapons with a hold-fire code get longer aim times, 20 and 45 in place of 4 and 12.
            // The old aims are cleared first, since clearing afterwards would remove these.
            const bool slow = own_moves::IsHoldFireCode(HandCode());
            Aim(*this, 0, slow ? 20.0f : 4.0f);
            Aim(*this, 1, slow ? 45.0f : 12.0f);
            w.SetFloat(kMashRate, kRateMin);
            w.SetFloat(kPressHold, 0.0f);
            // An int word, as is kPropCount, while the timers around them are floats. Read each
            // back with the accessor it was written with.
            w.SetInt(kIgnore, kPressesIgnored);
            w.SetFloat(kPropTimer, 0.0f);
            w.SetInt(kPropCount, 0);
            go(1);
            return eFrame::kOn;
        }
        case 1:
            frame.companionPinned = 1;
            // Renewed each frame here and in the loop, so the player keeps turning to the target
            // until a finisher starts.
            attackFaceTimer = kTurnFrames;
            if (UpdateActionMotion() != 0)
                step = 2;
            Damp(*this, air);
            return eFrame::kOn;
        case 2:
            StartMotion(*this, kPack, f.loop, 0, kBlend);
            WeaponMotion(*this, 13);
            w.SetFloat(kSoundTimer, 0.0f);
            go(3);
            return eFrame::kOn;
        case 3: {
            // Step 2 leaves this at 0, so the first loop frame plays the cue at once: 0 - 1 is
            // below zero, and the timer goes back to 7. The spacing follows the time scale and not
            // the mash rate.
            const float sound = w.Float(kSoundTimer) - timeScale;
            w.SetFloat(kSoundTimer, sound);
            if (sound <= 0.0f) {
                w.SetFloat(kSoundTimer, kSoundFrames);
                PlaySe(kPressCue, kCues, 1, 0);
            }
            HoldWeaponMotion(*this);
            frame.companionPinned = 1;
            if (pressed)
                PressEffect(*this, f);
            const float rate = w.Float(kMashRate);
            mashSpeed = rate;
            // Set before UpdateActionMotion so that this frame advances at the new speed. A rate
            // of 2 at time scale 0.5 gives a speed of 1.
            motion.SetSpeed(rate * timeScale);
            attackFaceTimer = kTurnFrames;
            Damp(*this, air);
            const bool ended = UpdateActionMotion() != 0;
            w.SetFloat(kMinTime, w.Float(kMinTime) - timeScale);
            // Once the 60 frames are over the loop still waits for its exit point or its end, so
            // it is not cut mid-swing. The rate at that moment decides, not the highest one
            // reached: 1.2 gives the strong finisher, 1.19 the weak one.
            if ((A(*this, kExitPoint) || ended) && w.Float(kMinTime) <= 0.0f)
                step = rate < kWeakBelow ? 6 : 4;
            else
                UpdateSlotAims(4, 0, 1.0f);
            return eFrame::kOn;
        }
        case 4:
            StartMotion(*this, kPack, f.strong, 0, kBlend);
            WeaponMotion(*this, 15);
            Pair(*this, 0, f.effectStrong, true);
            w.SetFloat(kAimTime, kStrongAim);
            attackHold = 1;
            CompanionJoin(*this, 0);
            go(5);
            return eFrame::kOn;
        // Both finishers share this body. The strong one also turns again, pins the companion,
        // damps its movement and updates the slot aims for up to 60 frames; the weak one just
        // plays out and watches the button.
        case 5:
        case 7:
            // While point 30 of the strong motion is on, the turn is restarted, because the face
            // timer is no longer renewed after the loop.
            if (step == 5 && A(*this, 30)) {
                TurnForAttack(0);
                DischargeAndFlash(*this);
                attackFaceTimer = kTurnFrames;
            }
            if (step == 5)
                frame.companionPinned = 1;
            finisherTest();
            if (step == 5)
                Damp(*this, air);
            if (UpdateActionMotion() != 0) {
                EndAttack(*this);
                return eFrame::kLeft;
            }
            if (w.Float(kAimTime) > 0.0f) {
                w.SetFloat(kAimTime, w.Float(kAimTime) - timeScale);
                if (step == 5)
                    UpdateSlotAims(4, 0, 1.0f);
            }
            return eFrame::kOn;
        case 6:
            StartMotion(*this, kPack, f.weak, 0, kBlend);
            WeaponMotion(*this, 14);
            Pair(*this, 0, f.effectWeak, true);
            w.SetFloat(kAimTime, kWeakAim);
            attackHold = 1;
            go(7);
            return eFrame::kOn;
        default:
            return eFrame::kOn;
        }
    });
    if (fr == eFrame::kLeft)
        return;
    // Runs in the opening and the finishers too, so presses made before the loop already reach its
    // rate.
    StepMashRate(*this, pressed, kMashWords, kRateMax);
    if (attackFaceTimer > 0.0f) {
        FaceObject(mAttackTarget, 0);
        TurnToTargetAngle(own_moves::kTurnRate, own_moves::kTurnStep);
    }
    // Refills the lunge while the motion marks it; at other times LungeAndDecay lets it fade.
    if (B(*this, 0))
        SetLungeAmount(*this, kMashLunge);
    LungeAndDecay(*this);
    ApplyLocalVelocity(0.95f);
    HitFeedback(*this);
    if (A(*this, kSpecialPropWindow))
        TrySpecialPropAttack(13);
    // CountDown stands last so that the timer moves only in the loop and with props on.
    if (step == 3 && PropsOn(*this) && own_moves::CountDown(*this, kPropTimer)) {
        w.SetInt(kPropCount, w.Int(kPropCount) + 1);
        w.SetFloat(kPropTimer, kPropFrames);
        // The count was raised just above, so the first prop is kind 1, the second kind 2, and so
        // on in turn.
        SpawnSpecialProp(w.Int(kPropCount) % 2 == 1 ? 1 : 2);
    }
}
