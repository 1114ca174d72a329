// The kick flurry of the foot weapon with code 6 or 14 (149 on the
// ground, 152 in the air): a start-up kick, kicks two at a time for the
// 45-frame window (new foot presses cut each kick short at A6 and add a
// small random hit), then the foot finisher, the pair finisher (hand code
// 6 or 14) or the short ending by the presses counted.

#include "player/action/wset/Code6Set.h"

#include "esp/EspCallEffect.h"
#include "player/CostumePartHooks.h"
#include "player/action/wset/Wp00a3Set.h"
#include "state/GameProgress.h"

#include <algorithm>

using own_moves::A;
using own_moves::B;
using own_moves::eFrame;

namespace wset::c6 {

namespace flurry {

// The order is part of the logic: ranges such as kFirstKick to kDecision, the test for
// kFootFinisher and later in SlotShots, and the limit at kShortEnding in the check compare these
// numbers. A step put in the wrong place would change who gets random hits, air blocks and early
// transitions.
enum eStep {
    kOpen = 0,
    kStartUp = 1,
    kFirstKick = 2,
    kFirstKickRun = 3,
    kSecondKick = 4,
    kDecision = 5,
    kFootFinisher = 6,
    kFootFinisherRun = 7,
    kPairFinisher = 8,
    kPairFinisherRun = 9,
    kShortEnding = 10,
    kEndingRun = 11,
};

// One set of motions and effects for the ground and one for the air. The kicks are walked in a
// ring by kickIndex, and kickEffect is read through Column, so its first entry belongs to
// parameter 1.
struct cFlurry {
    int startUp;
    int kicks[4];
    int footFinisher, shortEnding;
    int kickEffect[2];  // second, first foot form
    int finisherEffect;
};
constexpr cFlurry kGround{0x153, {0x155, 0x154, 0x156, 0x154}, 0x15f, 0x157, {69, 119}, 150};
constexpr cFlurry kAir{0x1cd, {0x1ce, 0x1cf, 0x1d0, 0x1d1}, 0x1d3, 0x1d2, {115, 159}, 74};
constexpr int kPairMotion = 0x2f6;
constexpr float kStartUpBlend = 10.0f;
constexpr float kKickBlend = 2.0f;
constexpr float kFinishBlend = 3.0f;
// Spent by time scale, and only while kFirstKickRun and kDecision run; the start-up kick costs
// nothing of it.
constexpr float kWindow = 45.0f;
constexpr int kFinisherPresses = 4;
constexpr int kSphereType = 33;
constexpr float kLunge = 0.3f;
constexpr float kAirLift = 0.072f;
constexpr float kFinisherLift = 0.12f;
constexpr float kAirAims = 40.0f;
constexpr float kMoveBlockFlurry = 2.0f;
constexpr float kMoveBlockFinisher = 30.0f;
// Indexed directly by the result of PairForm, so that must stay within 0 to 3.
constexpr int kPairEffects[4] = {66, 65, 64, 67};
constexpr int kCompanionEffect = 180;
constexpr float kCompanionFollowTime = 60.0f;
constexpr int kFlurryProps = 6;
constexpr int kRecoil = 3;

// Kicks, the foot finisher and its sequence: "_3" with the second foot
// form (parameter 1), "_2" with the first.
int KickSeq(const pl0000& p) { return p.parameter == 1 ? 3 : 2; }
int Column(const pl0000& p) { return p.parameter == 1 ? 0 : 1; }

void Damp(pl0000& p) { p.AirDampVelocity(p.mAttackTarget, -0.1f, 0); }

// Renews turnFrames in every frame of the kicks, so FaceTargetWhileTimed in the tail never runs
// out of time during them. The finishers set turnFrames once and therefore stop turning after a
// while.
void HoldFeet(pl0000& p)
{
    p.frame.companionPinned = 1;
    HoldSideMotion(p, eSide::kFoot);
    p.turnFrames = kTurnFrames;
}

// The kick of kickIndex with its code and effect; the index moves on.
void StartKick(pl0000& p, const cFlurry& f, bool air)
{
    // Keeps the table read in range whatever the work slot holds. Together with the wrap below,
    // the ground kicks come as 0x155, 0x154, 0x156, 0x154 and then start over.
    const int index = std::clamp(p.actionWork.Int(kickIndex), 0, 3);
    StartMotion(p, kSharedPack, f.kicks[index], KickSeq(p), kKickBlend);
    FormCode(p, eSide::kFoot, 52, 58);
    if (IsSetCode(p.FootCode()))
        EspManager::CallEffectOnObject(kFootBank, f.kickEffect[Column(p)], &p.timeScaleHandle, &p, -1, nullptr, 0);
    p.actionWork.SetInt(kickIndex, (index + 1) % 4);
    // Each kick in the air begins with no vertical speed, which cancels the fall gathered since
    // the last one.
    if (air)
        p.verticalVelocity = 0.0f;
}

// A new foot press inside the window is counted.
void CountPress(pl0000& p, bool pressed)
{
    // Presses outside the window neither count toward the finisher nor cut a kick. attackHold
    // serves here as the note that a press came; kDecision reads it, and kFirstKick clears it for
    // the next pair.
    if (p.actionWork.Float(flurryTimer) > 0.0f && pressed) {
        p.actionWork.SetInt(flurryPresses, p.actionWork.Int(flurryPresses) + 1);
        p.attackHold = 1;
    }
}

void AirFinisherAims(pl0000& p)
{
    // Indexed by slot, not by the order of the loops: slots 2 and 3 get 20 and 24, slots 0 and 1
    // get 28 and 32, so the feet come before the hands. All lie below the 40 frames for which
    // kFootFinisherRun updates the aims; a longer time would need kAirAims raised too.
    constexpr float kTimes[4] = {28.0f, 32.0f, 20.0f, 24.0f};
    for (int slot : {2, 3}) {
        wp3::Aim(p, slot, kTimes[slot]);
        p.MarkSlotAimUsed(slot);
    }
    for (int slot : {0, 1}) {
        wp3::Aim(p, slot, kTimes[slot]);
        p.MarkSlotAimUsed(slot);
    }
}

// The foot shots at B6 (and B5 for slot 2 in the air) while no room
// script blocks the hold.
void SlotShots(pl0000& p, bool air)
{
    // The air finisher has its aims from AirFinisherAims and updates them over many frames. Going
    // on would clear them in the tail of the same frame.
    if (air && p.step >= kFootFinisher)
        return;
    // Cleared ahead of the room test, so a blocked hold also leaves no aim behind.
    p.ClearSlotAims();
    if (p.roomHoldBlock != 0)
        return;
    for (int slot : {2, 3}) {
        // Slot 3 opens at B6 on the ground and in the air; slot 2 opens at B5 and in the air
        // alone.
        const bool open = slot == 3 ? B(p, 6) : air && B(p, 5);
        if (!open)
            continue;
        wp3::Aim(p, slot, 0.0f);
        p.MarkSlotAimUsed(slot);
        p.UpdateSlotAims(1, slot, 1.0f);
    }
}

// Used by the foot finisher and the short ending. The pair finisher calls EndAttack itself, for
// 152 too.
void EndFlurry(pl0000& p, bool air)
{
    if (air)
        p.SetPlayerAction(pl0000::kModeNormal, pl0000::kActionFall, 0, 2);
    else
        EndAttack(p);
}

} // namespace flurry

} // namespace wset::c6

using namespace wset;

void pl0000::CheckCode6Flurry()
{
    using namespace wset::c6::flurry;
    constexpr own_moves::cCheckRule kGroundRule{
        {kRecoil, kRecoil, kRecoil, kRecoil}, 0, own_moves::eInput::kW3, own_moves::eJump::kAlways,
        own_moves::eEnd::kGroundStick};
    // A copy, because the end and the two early fields depend on the action and the accessory,
    // while the base rule is a constant.
    own_moves::cCheckRule rule = kGroundRule;
    if (action == 152)
        rule.end = own_moves::eEnd::kFall;
    // Before the endings the common transitions run in the flurry's mode
    // (3 under the auto-input accessory).
    rule.earlyBelow = kShortEnding;
    rule.earlyMode = static_cast<std::int8_t>(IsAutoInputAccessory() != 0 ? 3 : 4);
    own_moves::RunCheck(*this, rule);
}

// Actions 149 and 152. In: the foot button's new presses, the hand
// button's (pair finisher), the hand and foot codes and forms, A6 and the
// motion's end. State: the step, kickIndex, flurryTimer, flurryPresses,
// holdFlag, fireTimer (152), the prop rhythm. Out: the kicks and their
// random hits, the finisher, the end; the tail runs also in the frame the
// action ended.
void pl0000::ExecCode6Flurry()
{
    using namespace wset::c6;
    using namespace wset::c6::flurry;
    // Taken once at the top: a step can end the action, and the tail would then see another action
    // number.
    const bool air = action == 152;
    const cFlurry& fl = air ? kAir : kGround;
    RaiseMarks(*this, kMarkAttack & ~kMarkCombo);
    slotShotModeA = 1;
    if (air)
        slotShotModeB = 1;
    const bool pressed = IsButtonTriggered(kFootButton) != 0;
    // Noted before the steps run, since they move the step on. A press in the frame that begins in
    // kDecision and leaves for a finisher still yields its random hit.
    const bool sphereStep = step >= kFirstKick && step <= kDecision;
    auto& w = actionWork;
    (void)own_moves::RunSteps(*this, [&](const own_moves::cStepGo& go) {
        // Renewed while the kicks last, so a value of 2 is enough; it lapses soon after the last
        // kick.
        if (air && step >= kStartUp && step <= kDecision)
            footAirMoveBlock = kMoveBlockFlurry;
        switch (step) {
        case kOpen:
            NoteStart(*this);
            StartSideAttack(*this, eSide::kFoot);
            // From here to the pair finisher the parameter holds the foot form choice that KickSeq
            // and Column read: 1 for form 1 of a set code, 0 for anything else.
            parameter = IsSetCode(FootCode()) && FormOf(1) == 1 ? 1 : 0;
            StartMotion(*this, kSharedPack, fl.startUp, 0, kStartUpBlend);
            FormCode(*this, eSide::kFoot, 52, 58);
            wp3::ResetLunge(*this);
            attackHold = 0;
            // The counters lie in work slots shared between moves, so each one used by the flurry
            // gets its start value here.
            w.SetFloat(flurryTimer, kWindow);
            w.SetInt(kickIndex, 0);
            w.SetInt(flurryPresses, 0);
            w.SetFloat(propTimer, 0.0f);
            w.SetInt(propCount, 0);
            w.SetFloat(fireTimer, 0.0f);
            ClearSlotAims();
            wp3::Aim(*this, 3, 4.0f);
            if (air) {
                wp3::Aim(*this, 2, 12.0f);
                verticalVelocity = kAirLift;
            }
            go(kStartUp);
            return eFrame::kOn;
        case kStartUp: {
            HoldFeet(*this);
            const bool ended = UpdateActionMotion() != 0;
            // In the air the exit point leads straight to kSecondKick, past the first-kick step.
            // The motion is updated before this test, so it advances in this frame too. Without
            // that exit, the motion's end leads to kFirstKick.
            if (air && A(*this, kExitPoint)) {
                go(kSecondKick);
                return eFrame::kOn;
            }
            if (ended)
                step = kFirstKick;
            Damp(*this);
            return eFrame::kOn;
        }
        case kFirstKick:
            StartKick(*this, fl, air);
            // Cleared once per pair of kicks. A press during the first kick therefore also lets
            // the second one be cut at its exit point.
            attackHold = 0;
            DischargeAndFlash(*this);
            go(kFirstKickRun);
            return eFrame::kOn;
        case kFirstKickRun:
            HoldFeet(*this);
            w.SetFloat(flurryTimer, w.Float(flurryTimer) - timeScale);
            Damp(*this);
            CountPress(*this, pressed);
            // The first kick goes on to the second at the exit point with or without a press; the
            // choice is made in kDecision alone.
            if (UpdateActionMotion() != 0 || A(*this, kExitPoint))
                step = kSecondKick;
            return eFrame::kOn;
        case kSecondKick:
            StartKick(*this, fl, air);
            go(kDecision);
            return eFrame::kOn;
        case kDecision: {
            HoldFeet(*this);
            Damp(*this);
            const bool ended = UpdateActionMotion() != 0;
            // The kicks of the decision stay in place.
            motion.ClearRootPosDelta();
            w.SetFloat(flurryTimer, w.Float(flurryTimer) - timeScale);
            const bool exit = A(*this, kExitPoint);
            // While time is left, the motion's end or a press at the exit point starts the next
            // pair. The timer is reduced first, so a press in the frame that brings it to 0 is no
            // longer counted.
            if (w.Float(flurryTimer) > 0.0f) {
                CountPress(*this, pressed);
                if (ended || (attackHold != 0 && exit))
                    step = kFirstKick;
            } else if (ended || exit) {
                // With 4 or more presses the finisher starts as early as the exit point. With 3,
                // the exit point does nothing and the motion plays to its end before the short
                // ending.
                if (w.Int(flurryPresses) >= kFinisherPresses)
                    step = IsSetCode(HandCode()) ? kPairFinisher : kFootFinisher;
                else if (ended)
                    step = kShortEnding;
            }
            return eFrame::kOn;
        }
        case kFootFinisher:
            StartMotion(*this, kSharedPack, fl.footFinisher, KickSeq(*this), kFinishBlend);
            FormCode(*this, eSide::kFoot, 52, 58);
            EspManager::CallEffectOnObject(kOwnBank, fl.finisherEffect, &timeScaleHandle, this, -1, nullptr, 0);
            DischargeAndFlash(*this);
            ClearSlotAims();
            if (air) {
                AirFinisherAims(*this);
                w.SetFloat(fireTimer, kAirAims);
                verticalVelocity = kFinisherLift;
            } else {
                wp3::Aim(*this, 3, 8.0f);
            }
            TurnForAttack(0);
            turnFrames = kTurnFrames;
            CompanionEffect184(*this, false);
            NoteNearTarget();
            go(kFootFinisherRun);
            return eFrame::kOn;
        case kFootFinisherRun:
            HoldSideMotion(*this, eSide::kFoot);
            frame.companionPinned = 1;
            Damp(*this);
            // Leaves before the air part, so no aim is updated and no air block set once the
            // flurry has ended.
            if (UpdateActionMotion() != 0) {
                EndFlurry(*this, air);
                return eFrame::kOn;
            }
            if (air) {
                // Lets the slot aims run for 40 frames at most, enough for the latest of them at
                // 32.
                if (w.Float(fireTimer) > 0.0f) {
                    own_moves::CountDown(*this, fireTimer);
                    UpdateSlotAims(4, 0, 1.0f);
                }
                footAirMoveBlock = kMoveBlockFinisher;
            }
            return eFrame::kOn;
        case kPairFinisher: {
            const int form = PairForm(*this);
            // Gives the parameter a second meaning, the pair form 0 to 3, which the run step reads
            // to choose its effect. KickSeq and Column must not be used from here on.
            parameter = form;
            StartMotion(*this, kHandPack, kPairMotion, form == 1 || form == 3 ? 1 : 0, kFinishBlend);
            Effect(*this, 0, kHandBank, kPairEffects[form], -1);
            Effect(*this, 0, kOwnBank, kCompanionEffect, -1);
            FormCode(*this, eSide::kHand, 49, 55);
            FormCode(*this, eSide::kFoot, 52, 58);
            DischargeAndFlash(*this);
            TurnForAttack(0);
            turnFrames = kTurnFrames;
            if (mCompanionPart != nullptr)
                SetFollowOffset(mCompanionPart, kCompanionFollowTime, 0);
            go(kPairFinisherRun);
            return eFrame::kOn;
        }
        case kPairFinisherRun: {
            HoldSideMotion(*this, eSide::kHand);
            HoldSideMotion(*this, eSide::kFoot);
            const bool handPress = (mPadInput.pressed & cGameProgress::GetActionButtons(kHandButton)) != 0;
            // Each new hand press past the exit point adds an effect and a random hit, with no
            // limit but the length of the motion.
            if (A(*this, kExitPoint) && handPress) {
                const int effect = parameter == 1 || parameter == 3 ? 68 : 118;
                EspManager::CallEffectOnObject(kHandBank, effect, &timeScaleHandle, this, -1, nullptr, 0);
                RandomSphere(*this, kSphereType);
            }
            frame.companionPinned = 1;
            if (air)
                verticalVelocity = 0.0f;
            Damp(*this);
            // Ends through EndAttack in the air as well, unlike the other endings, which go to the
            // fall.
            if (UpdateActionMotion() != 0)
                EndAttack(*this);
            return eFrame::kOn;
        }
        case kShortEnding:
            StartMotion(*this, kSharedPack, fl.shortEnding, 0, kFinishBlend);
            go(kEndingRun);
            return eFrame::kOn;
        case kEndingRun:
            if (UpdateActionMotion() != 0)
                EndFlurry(*this, air);
            return eFrame::kOn;
        default:
            return eFrame::kOn;
        }
    });
    // Unlike CountPress this doesn't ask for the timer, so a press after the window still brings a
    // random hit while the last kick plays.
    if (sphereStep && pressed)
        RandomSphere(*this, kSphereType);
    FaceTargetWhileTimed(*this);
    if (B(*this, 0))
        wp3::SetLungeAmount(*this, kLunge);
    wp3::LungeAndDecay(*this);
    ApplyLocalVelocity(0.95f);
    own_moves::HitFeedback(*this, 3.0f, false);
    SlotShots(*this, air);
    if (A(*this, kSpecialPropWindow))
        TrySpecialPropAttack(kFlurryProps);
    // Goes by the step after the steps have run, so the rhythm stops in the very frame that leaves
    // one of these three.
    if (step == kFirstKickRun || step == kDecision || step == kPairFinisherRun)
        PropRhythm(*this);
}
