// The ground and air hand string (actions 55 and 56, hits 1-4 by the
// parameter) and the step machine every single hand hit shares: the hit,
// the shooting stance while the hand button is held, the follow-through,
// the return, and the charge stance of the charge-shot hand weapon.

#include "player/action/HandStep.h"

#include "esp/EspCallEffect.h"
#include "weapon/cPlayerWeapon.h"
#include "player/action/MoveWords.h"
#include "player/action/StepRunner.h"
#include "state/GameProgress.h"

#include <algorithm>

namespace hand_step {

namespace {

using own_moves::A;
using own_moves::B;

// Moves a hand hit through its phases, one frame per call of Run, with a row of data deciding what
// differs between hits. The layout of the row maps the player's step number to a phase and back,
// so the phase code is written once for all layouts. Each frame runs the current phase, then the
// turning, the lunge, the hit feedback and the eachFrame hook, unless the action ended in the
// phase. Timers and the lunge speed live in actionWork, and some words change meaning between
// phases, so a phase start has to write them before its update reads them. The second half builds
// the rows of the two strings and picks one by the clamped parameter.
constexpr int kNoStanceCodes[] = {2, 3, 16};
using own_moves::kStringBank;
constexpr std::uint32_t kChargeBank = 0x30032;
constexpr int kChargeEffect[2] = {64, 65};
constexpr int kChargeCue = 0;
constexpr int kNoOpMode = 6;
// A first-shot delay no stance lasts (the shots come from UpdateSlotAims(1)).
constexpr float kNeverFires = 999.0f;
constexpr float kAirLiftTarget = 0.084f;
constexpr float kAirLift = 0.024f;
constexpr float kLungeDecay = 0.3f;
constexpr float kLocalDecay = 0.95f;
constexpr float kDampFloor = -0.1f;
constexpr float kHitPause = 3.0f;
constexpr float kPoseBlend = 6.0f;
constexpr int kLungeZ = 18;
constexpr float kNearLunge = 2.0f;
constexpr float kNearLungeSpeed = 0.15f;  // work words 16-19: the local lunge velocity

bool HasCode(const int* codes, std::size_t n, int code)
{
    return std::find(codes, codes + n, code) != codes + n;
}
template <std::size_t N>
bool HasCode(const int (&codes)[N], int code)
{
    return HasCode(codes, N, code);
}

// Steps to phases by layout.
constexpr ePhase kGroundSteps[] = {kHitStart,    kHit,   kStanceStart, kStance,      kFollowStart,
                                   kFollow,      kReturnStart, kReturn, kChargeStart, kCharge};
constexpr ePhase kAirSteps[] = {kHitStart, kHit, kStanceStart, kStance, kFollowStart, kFollow, kChargeStart, kCharge};
constexpr ePhase kSingleSteps[] = {kHitStart, kHit,         kStanceStart, kStance,
                                   kReturnStart, kReturn, kChargeStart, kCharge};

// The counts must match the lengths of the step arrays. A step outside them gives kPhases, which
// Run answers by going to step 0.
ePhase PhaseOf(eLayout layout, int step)
{
    const ePhase* steps = layout == eLayout::kGround ? kGroundSteps : layout == eLayout::kAir ? kAirSteps : kSingleSteps;
    const int count = layout == eLayout::kGround ? 10 : 8;
    return step >= 0 && step < count ? steps[step] : kPhases;
}

// The same phase sits at different steps: kChargeStart is step 8 in the ground layout and 6 in the
// other two. A phase the layout lacks gives 0, which would start the hit again, so ask only for
// phases it has; AfterStance takes care of that for the way out of a stance.
int StepOf(eLayout layout, ePhase phase)
{
    const int count = layout == eLayout::kGround ? 10 : 8;
    for (int s = 0; s < count; ++s)
        if (PhaseOf(layout, s) == phase)
            return s;
    return 0;
}

// After the hit or a stance: the follow-through (55, 56) or the return.
ePhase AfterStance(eLayout layout) { return layout == eLayout::kSingle ? kReturnStart : kFollowStart; }

// The string rows put their only motion in ground, for the air string too, so a row of kAirHits
// still finds its motion while the player is airborne.
int Pick(const cMotions& m, bool grounded) { return grounded || m.air == kNone ? m.ground : m.air; }

// With never set, slots and angles are armed as usual and only the delay is replaced.
void Arm(pl0000& p, const cShots& shots, bool never)
{
    for (const cShot& s : shots.shot)
        if (s.slot != kNone)
            own_moves::StartSlotAimDegrees(p, s.slot, never ? kNeverFires : static_cast<float>(s.delay), s.yaw, s.pitch,
                           kAimLimitA, kAimLimitB);
}

void AimAtTargets(pl0000& p, const cHandHit& row)
{
    // Called in each stance frame, so a changed attack target is followed. The target behind is
    // looked up when the stance starts.
    for (const cAim& a : row.aims)
        if (a.slot != kNone)
            p.SetSlotTargetChecked(a.slot, a.at == kAtBehind ? p.mBehindTarget : p.mAttackTarget);
}

cPlayerWeapon* HandWeapon(pl0000& p, int slot) { return p.SlotWeapon(slot); }

void PlayMotion(pl0000& p, int number, bool withSeq, int seq, float blend)
{
    // With kNone the current motion simply goes on.
    if (number != kNone)
        p.PlayActionMotion(move_words::kOwn, number, withSeq ? seq : pl0000::kMotionNone, blend, 0.0f, 0);
}

// The row's sequence flags B (bit 31 of the word is flag 0).
void SetFollowFlags(pl0000& p, const cHandHit& row)
{
    // A word of 0x20 sets flag 26, since 0x80000000 shifted right by 26 is 0x20.
    for (int bit = 0; bit < 32; ++bit)
        if ((row.followFlags & (0x80000000u >> bit)) != 0)
            p.motion.seq.SetFlagB(bit);
}

void ChargeEffects(pl0000& p, const cShots& shots)
{
    for (const cShot& s : shots.shot) {
        // Keeps the index inside the two entries of kChargeEffect and skips unused shots, whose
        // slot is -1.
        if (s.slot != 0 && s.slot != 1)
            continue;
        if (cPlayerWeapon* w = HandWeapon(p, s.slot))
            EspManager::CallEffectOnHandle(&p.motionEffects.effectC, kChargeBank, kChargeEffect[s.slot], &p.timeScaleHandle,
                                           w, -1, nullptr, 0);
    }
    // Outside the loop, so the sound is played once, however many weapons show the effect.
    p.PlaySe(kChargeCue, kChargeBank, 0, 0);
}

void LevelArmed(pl0000& p, int level)
{
    for (int s = 0; s < pl0000::kAimSlots; ++s)
        if (p.CurrentAim(s).mActive != 0)
            p.SetSlotAimLevel(s, level);
}

// The hit start common to every hand hit.
void StartHit(pl0000& p, const cHandHit& row, bool grounded)
{
    p.mPauseWindowAlt = 1;
    p.CountChallengeA();
    p.TurnForAttack(row.turnMode);
    // Sets the local lunge velocity to 0, 0, 0, 1. Run reads word 18 in each frame, so a value
    // left from an earlier move would push the player forward.
    for (int w = 16; w < 20; ++w)
        p.actionWork.SetFloat(w, w == 19 ? 1.0f : 0.0f);
    if (row.effect != nullptr)
        row.effect(p, grounded);
    if (auto* target = dynamic_cast<cGameObj*>(p.mAttackTarget))
        p.mOrbList.Discharge(target);
    p.GaugeReadyFlash();
    p.attackFaceTimer = row.faceTimer;
    p.actionWork.SetFloat(kHoldCount, 0.0f);
    p.attackHold = 0;
    p.actionWork.SetFloat(kPoseDelay, 1.0f);
    p.ClearSlotAims();
    const int code = p.HandCode();
    // Hold-fire codes and the charge code are armed later, in kStanceStart and kChargeStart; the
    // aims just cleared stay empty for them during the hit.
    if (!own_moves::IsHoldFireCode(code) && code != kChargeCode)
        Arm(p, row.hitShots, false);
    if (row.stringHit)
        for (int slot = 0; slot < 2; ++slot)
            if (cPlayerWeapon* w = HandWeapon(p, slot))
                w->OnHandAttackStart();
    p.actionWork.SetInt(kCharged, 0);
    // Comes last so that a row's hook can overwrite what the common start has set.
    if (row.onStart != nullptr)
        row.onStart(p, row);
}

} // namespace

void Run(pl0000& p, const cHandHit& row)
{
    own_moves::RaiseAttackWords(p, true);
    if (row.keepBuffer)
        own_moves::KeepComboBuffer(p);
    const eLayout layout = row.layout;
    const int code = p.HandCode();
    // Phases that end the action return kLeft, and the code after the steps is then skipped.
    if (own_moves::RunSteps(p, [&](const own_moves::cStepGo& step) {
        const bool grounded = p.IsGrounded() != 0;
        // Phases are named here and turned into the step number of this layout.
        auto go = [&](ePhase phase) { step(StepOf(layout, phase)); };
        switch (PhaseOf(layout, p.step)) {
        case kHitStart:
            // Starts the motion before StartHit, so a hitSeq hook cannot rely on anything onStart
            // writes.
            PlayMotion(p, Pick(row.hit, grounded), true, row.hitSeq != nullptr ? row.hitSeq(p) : 0, row.hitBlend);
            StartHit(p, row, grounded);
            go(kHit);
            break;
        case kHit: {
            if (row.inHit != nullptr)
                row.inHit(p);
            const bool ended = p.UpdateActionMotion() != 0;
            p.AirDampVelocity(p.mAttackTarget, kDampFloor, 0);
            own_moves::CountHold(p, own_moves::kHandButton);
            // The hit can be left at its motion end or in an open A4 or A6 window. What follows
            // depends on the button: held leads to a stance, not held to the follow-through or
            // return.
            const bool cancel = ended || A(p, 4) || A(p, 6);
            const bool stance = !(row.skipStanceCodes && HasCode(kNoStanceCodes, code));
            if (cancel && own_moves::HoldOrAuto(p, own_moves::kHandButton) && stance) {
                if (row.onLeaveHit != nullptr)
                    row.onLeaveHit(p);
                go(code == kChargeCode ? kChargeStart : kStanceStart);
            } else if (ended || (cancel && row.leaveAtCancel)) {
                if (row.onLeaveHit != nullptr)
                    row.onLeaveHit(p);
                go(AfterStance(layout));
            } else if (row.hitAims && (p.attackHold != 0 || p.IsAutoInputAccessory() != 0)) {
                p.UpdateSlotAims(4, 0, 1.0f);
                if (row.gunHoldAfterHitAims)
                    p.HoldGunTimer();
            }
            break;
        }
        case kStanceStart:
            PlayMotion(p, Pick(row.stance, grounded), row.stanceSeq, 0, 5.0f);
            p.actionWork.SetFloat(kStanceTimer, kStanceFrames);
            p.actionWork.SetFloat(kFiring, kStanceFrames);
            // Hold-fire codes were not armed in StartHit. For the other codes the aims armed at
            // the hit are kept, unless the row wants the stance shots in any case.
            if (row.stanceShotsAlways || own_moves::IsHoldFireCode(code)) {
                p.ClearSlotAims();
                Arm(p, row.stanceShots, false);
            }
            p.attackHold = 1;
            p.mPauseWindowAlt = 0;
            // Fills the target that aims marked kAtBehind use.
            p.FindTargetBehind();
            go(kStance);
            break;
        case kStance: {
            p.UpdateActionMotion();
            // Letting go sets the timer to 0, and the test further down then leaves the stance in
            // this same frame.
            if (p.IsButtonDownUnlessPressed(own_moves::kHandButton, own_moves::kFootButton) == 0) {
                p.attackHold = 0;
                p.actionWork.SetFloat(kStanceTimer, 0.0f);
            }
            // Must stand between the release and the test: it lifts the timer back to 1, so the
            // stance outlives both the release and its 60 frames while the extension lasts.
            if (p.attackHoldExtend > 0.0f)
                p.actionWork.SetFloat(kStanceTimer, 1.0f);
            if (p.actionWork.Float(kStanceTimer) <= 0.0f) {
                go(AfterStance(layout));
                break;
            }
            own_moves::CountDown(p, kStanceTimer);
            AimAtTargets(p, row);
            own_moves::CountDown(p, kFiring);
            // Both timers start at 60 and are counted down alike, so a stance that is held longer
            // by the extension passes into the other branch once the firing time is used up.
            if (p.actionWork.Float(kFiring) > 0.0f) {
                if (p.UpdateSlotAims(0, 0, 1.0f) != 0) {
                    p.HoldGunTimer();
                    if (layout == eLayout::kAir)
                        p.AirShotHover(0);
                }
            } else {
                p.UpdateSlotAims(2, 0, 1.0f);
            }
            if (p.IsSlotAimPending() != 0)
                p.frame.frameAimPending = 1;
            p.AirDampVelocity(p.mAttackTarget, kDampFloor, 0);
            break;
        }
        case kFollowStart:
            PlayMotion(p, Pick(row.follow, grounded), true, 0, 5.0f);
            // The stance timer is reused for the length of the follow-through: 30 after a charged
            // shot, 12 otherwise. The air layout waits for the motion end instead.
            p.actionWork.SetFloat(kStanceTimer,
                                  p.actionWork.Int(kCharged) != 0 ? kChargedFollowFrames : kFollowFrames);
            // In the charge phase this word held the charge time; here it is the delay before the
            // follow flags are set.
            p.actionWork.SetFloat(kFlagDelay, 2.0f);
            go(kFollow);
            break;
        case kFollow: {
            const bool ended = p.UpdateActionMotion() != 0;
            // The air layout has no return, so the action ends from here.
            if (layout == eLayout::kAir) {
                p.AirDampVelocity(p.mAttackTarget, kDampFloor, 0);
                if (ended) {
                    move_words::EndOrFall(p, 1, 2);
                    return own_moves::eFrame::kLeft;
                }
                break;
            }
            // The ground follow-through is cut by its timer; the end of its motion is not looked
            // at.
            if (own_moves::CountDown(p, kStanceTimer)) {
                go(kReturnStart);
                break;
            }
            // The first test keeps the flags from being set again once the delay has run out.
            if (p.actionWork.Float(kFlagDelay) > 0.0f && own_moves::CountDown(p, kFlagDelay))
                SetFollowFlags(p, row);
            break;
        }
        case kReturnStart:
            PlayMotion(p, Pick(row.ret, grounded), true, 0, row.returnBlend);
            // This layout has no follow-through, so the flags are set here, after the return
            // motion has bound its sequence.
            if (layout == eLayout::kSingle)
                SetFollowFlags(p, row);
            go(kReturn);
            break;
        case kReturn:
            return own_moves::EndAtMotionEnd(p);
        case kChargeStart: {
            PlayMotion(p, Pick(row.stance, grounded), row.stanceSeq, 0, 5.0f);
            p.actionWork.SetFloat(kStanceTimer, kStanceFrames);
            p.actionWork.SetFloat(kFiring, kStanceFrames);
            p.ClearSlotAims();
            // Only single hits have charge shots of their own. Of the two strings, the ground one
            // is armed with the delay that never runs out, the air one with the normal delays of
            // its hit shots.
            const cShots& shots = layout == eLayout::kSingle ? row.chargeShots : row.hitShots;
            Arm(p, shots, layout == eLayout::kGround);
            ChargeEffects(p, shots);
            p.attackHold = 1;
            p.mPauseWindowAlt = 0;
            // From here the word counts the charge time upward from 0.
            p.actionWork.SetFloat(kFlagDelay, 0.0f);
            p.FindTargetBehind();
            go(kCharge);
            break;
        }
        case kCharge: {
            p.chargeShotTimer = kStanceFrames;
            p.UpdateActionMotion();
            // The floor is -0.1 for the ground layout and 0 for the air and single ones.
            p.AirDampVelocity(p.mAttackTarget, layout == eLayout::kGround ? kDampFloor : 0.0f, 0);
            AimAtTargets(p, row);
            if (p.IsButtonDownUnlessPressed(own_moves::kHandButton, own_moves::kFootButton) != 0) {
                // Adds the time scale, not 1, so the charge builds up more slowly in slowed time.
                const float t = p.actionWork.Float(kFlagDelay) + p.timeScale;
                p.actionWork.SetFloat(kFlagDelay, t);
                p.UpdateSlotAims(2, 0, 1.0f);
                // At time scale 1 this is reached after 45 frames of holding; the stance is then
                // left with level 2 although the button is still down.
                if (t >= kChargeLevel2) {
                    p.actionWork.SetInt(kCharged, 1);
                    LevelArmed(p, 2);
                    go(AfterStance(layout));
                }
                break;
            }
            p.actionWork.SetFloat(kStanceTimer, 0.0f);
            p.attackHold = 0;
            // The release decides by charge time: after 10 frames a plain shot with kCharged still
            // 0 and the short follow-through of 12, after 20 frames level 1 and the long one of
            // 30.
            if (p.actionWork.Float(kFlagDelay) < kChargeLevel1) {
                p.UpdateSlotAims(1, 0, 1.0f);
            } else {
                p.actionWork.SetInt(kCharged, 1);
                // The level is set before the aims are updated, so the update already works with
                // it.
                LevelArmed(p, 1);
                p.UpdateSlotAims(2, 0, 1.0f);
            }
            go(AfterStance(layout));
            break;
        }
        case kPhases:
            // Any step number the layout does not know starts the hit over.
            step(0);
            break;
        }
        return own_moves::eFrame::kOn;
    }) == own_moves::eFrame::kLeft)
        return;

    // Turning, the lunge and the hit feedback.
    if (row.turnAlways || p.attackFaceTimer > 0.0f || PhaseOf(layout, p.step) >= kStanceStart) {
        // Relies on the order of ePhase: all phases from kStanceStart on turn the player, while
        // the two hit phases do so only with turnAlways or a running face timer. The step may
        // already be the one chosen in this frame.
        own_moves::FaceAttackTarget(p);
    }
    // Starts from what is left of the last lunge, so the player glides out once the B0 window
    // closes.
    float forward = p.actionWork.Float(kLungeZ);
    if (row.lunge > 0.0f && B(p, 0)) {
        forward = row.lunge;
        if (row.lungeNear) {
            p.attackFaceTimer = 0.0f;
            if (cObj* t = p.mAttackTarget) {
                const D3DXVECTOR4& a = t->Position();
                const D3DXVECTOR4& o = p.Position();
                // Compares squared distances and ignores height: 1 off in x and 1 in z gives 2,
                // within 4, so a dash of 0.7 drops to 0.15.
                if ((a.x - o.x) * (a.x - o.x) + (a.z - o.z) * (a.z - o.z) <= kNearLunge * kNearLunge)
                    forward = kNearLungeSpeed;
            }
        }
    }
    p.AttackLunge(p.mAttackTarget, forward, 0, 0);
    // Stored after use: at time scale 1 a lunge of 0.7 goes on as 0.49, then 0.343. While B0 is
    // open the row's value replaces it again.
    p.actionWork.SetFloat(kLungeZ, forward * (1.0f - kLungeDecay * p.timeScale));
    p.ApplyLocalVelocity(kLocalDecay);
    own_moves::HitFeedback(p, kHitPause);
    if (row.eachFrame != nullptr)
        row.eachFrame(p);
}

// ---- actions 55 and 56

namespace {

// Here yaw and pitch belong to the second shot; the first one always goes out with both at 0.
constexpr cShots Shots(int slotA, int delayA, int slotB = kNone, int delayB = 0, float yawB = 0.0f, float pitchB = 0.0f)
{
    cShots s;
    s.shot[0] = {static_cast<std::int8_t>(slotA), static_cast<std::int16_t>(delayA), 0.0f, 0.0f};
    s.shot[1] = {static_cast<std::int8_t>(slotB), static_cast<std::int16_t>(delayB), yawB, pitchB};
    return s;
}

struct cStringHit {
    // ret is kNone for the air hits, whose layout has no return phase to play it.
    std::int16_t attack, effect, stance, follow, ret;
    cShots shots;
    cAim aims[2];
};

// Hits 1-4 of the ground and the air string.
constexpr cStringHit kGroundHits[4] = {
    {0x1e3, 9, 0x20b, 0x20b, 0x1e4, Shots(0, 4), {{0, kAtTarget}, {}}},
    {0x1e5, 10, 0x200, 0x200, 0x101, Shots(1, 4), {{1, kAtTarget}, {}}},
    {0x102, 11, 0x202, 0x202, 0x103, Shots(1, 4, 0, 12), {{1, kAtTarget}, {0, kAtTarget}}},
    {0x104, 12, 0x204, 0x204, 0x105, Shots(0, 4, 1, 12, -170.0f, -22.0f), {{0, kAtTarget}, {1, kAtBehind}}},
};
constexpr cStringHit kAirHits[4] = {
    {0x128, 29, 0x228, 0x129, kNone, Shots(0, 4), {{0, kAtTarget}, {}}},
    {0x120, 30, 0x220, 0x121, kNone, Shots(1, 4), {{1, kAtTarget}, {}}},
    {0x122, 31, 0x222, 0x123, kNone, Shots(1, 4, 0, 12), {{1, kAtTarget}, {0, kAtTarget}}},
    {0x124, 32, 0x224, 0x125, kNone, Shots(0, 4, 1, 12, -170.0f, -22.0f), {{0, kAtTarget}, {1, kAtBehind}}},
};
// Flags B of the follow-through by hit: B26 for hit 1, B17 for hit 2, both
// for hits 3 and 4.
constexpr std::uint32_t kFollowFlags[4] = {0x80000000u >> 26, 0x80000000u >> 17,
                                           (0x80000000u >> 26) | (0x80000000u >> 17),
                                           (0x80000000u >> 26) | (0x80000000u >> 17)};

void StringEffect(pl0000& p, bool air)
{
    // The parameter counts from 0, so hit 4 is 3; the clamp keeps it inside the tables.
    const int hit = std::clamp(p.parameter, 0, 3);
    const int effect = (air ? kAirHits : kGroundHits)[hit].effect;
    EspManager::CallEffectOnHandle(&p.motionEffects.effectA, kStringBank, effect, &p.timeScaleHandle, &p, -1, nullptr, 0);
    if (air)
        EspManager::CallEffectNoOp(kStringBank, effect, &p.timeScaleHandle, &p, kNoOpMode);
}

constexpr float kLastHitCompanionDelay = 15.0f;

// Both strings: the companion joins hit 4 later; with the prop mode (or
// accessory 11 unless suppressed) hits 1 and 3 place prop 1, hits 2 and 4
// prop 2.
void CompanionAndProps(pl0000& p)
{
    // A delay of 0 means PoseBlends does not count it, so for hits 1 to 3 the companion does not
    // join this way.
    p.actionWork.SetFloat(kCompanionDelay, p.parameter == 3 ? kLastHitCompanionDelay : 0.0f);
    if (p.PropConditionMet())
        p.SpawnSpecialProp(p.parameter == 1 || p.parameter == 3 ? 2 : 1);
}

void GroundStart(pl0000& p, const cHandHit&)
{
    // Only the first hit of the string stores the target and starts the timer; later hits leave
    // both alone.
    if (p.parameter == 0) {
        p.shotTargetASaved = p.mAttackTarget;
        p.stringStartTimer = 5.0f;
    }
    CompanionAndProps(p);
}

void AirStart(pl0000& p, const cHandHit&)
{
    // Replaces the vertical speed, so a fall is turned into a small rise with each air hit, and a
    // stronger one when there is a target.
    p.mVelocity.y = p.mAttackTarget != nullptr ? kAirLiftTarget : kAirLift;
    CompanionAndProps(p);
}

// In the hit, the hand weapons' pose blends: 0 for the first frame, then
// 6 on slot 0 for hit 4 and on slot 1 for the others.
void PoseBlends(pl0000& p)
{
    // Hit 4 offers its follow-up: in the hit while A19 is open, then in the
    // stance, the follow-through and the return.
    if (p.parameter == 3 && (p.step == 1 ? A(p, 19) : p.step == 3 || p.step == 5 || p.step == 7))
        p.frame.promptHandFollowUp = 1;
    // The prompt above also holds in later steps and so comes before this exit; the rest belongs
    // to the hit alone.
    if (p.step != 1)
        return;
    // The countdown reports its end in a single frame. If the companion cannot join in that frame,
    // the chance is gone for this hit.
    if (p.actionWork.Float(kCompanionDelay) > 0.0f && own_moves::CountDown(p, kCompanionDelay) &&
        p.companionPart != nullptr && own_moves::CompanionJoins(p))
        p.companionJoinLater = 1;
    cPlayerWeapon* w[2] = {HandWeapon(p, 0), HandWeapon(p, 1)};
    // StartHit sets this delay to 1, so at time scale 1 one frame gets a blend of 0 on both
    // weapons before the value of 6 is used.
    if (p.actionWork.Float(kPoseDelay) > 0.0f) {
        own_moves::CountDown(p, kPoseDelay);
        for (cPlayerWeapon* o : w)
            if (o != nullptr)
                o->poseBlendFrames = 0.0f;
        return;
    }
    if (cPlayerWeapon* o = w[p.parameter == 3 ? 0 : 1])
        o->poseBlendFrames = kPoseBlend;
}

cHandHit StringRow(bool air, int hit)
{
    const cStringHit& h = (air ? kAirHits : kGroundHits)[hit];
    cHandHit row{};
    row.layout = air ? eLayout::kAir : eLayout::kGround;
    row.hit = {h.attack, kNone};
    row.hitBlend = air ? 3.0f : 6.0f;
    row.stance = {h.stance, kNone};
    // Only the first ground hit binds a sequence to its stance motion; the others play it without
    // one.
    row.stanceSeq = !air && hit == 0;
    row.follow = {h.follow, kNone};
    row.ret = {h.ret, kNone};
    row.returnBlend = 5.0f;
    row.hitShots = row.stanceShots = row.chargeShots = h.shots;
    row.aims[0] = h.aims[0];
    row.aims[1] = h.aims[1];
    // hit counts from 0, so 0.2 is for the fourth ground hit. The 0 of the air rows turns the
    // lunge off in Run.
    row.lunge = air ? 0.0f : (hit == 3 ? 0.2f : 0.15f);
    row.faceTimer = 10.0f;
    row.leaveAtCancel = !air;
    row.keepBuffer = true;
    row.hitAims = true;
    row.gunHoldAfterHitAims = air;
    row.stringHit = !air;
    row.followFlags = air ? 0 : kFollowFlags[hit];
    row.onStart = air ? AirStart : GroundStart;
    row.eachFrame = PoseBlends;
    // The hook only receives the grounded state, so the string is fixed in the lambda. Neither
    // captures anything, which lets them convert to the plain function pointer of the row.
    row.effect = air ? [](pl0000& p, bool) { StringEffect(p, true); } : [](pl0000& p, bool) { StringEffect(p, false); };
    return row;
}

struct cStringRows {
    cHandHit ground[4];
    cHandHit air[4];
    cStringRows()
    {
        for (int h = 0; h < 4; ++h) {
            ground[h] = StringRow(false, h);
            air[h] = StringRow(true, h);
        }
    }
};

const cStringRows& Rows()
{
    // Built on the first call and kept for good, so references to its rows stay valid.
    static const cStringRows rows;
    return rows;
}

} // namespace

} // namespace hand_step

void pl0000::ExecHandGround()
{
    // An out-of-range parameter is pulled to the nearest hit: -1 plays hit 1, 7 plays hit 4.
    hand_step::Run(*this, hand_step::Rows().ground[std::clamp(parameter, 0, 3)]);
}

void pl0000::ExecHandAir()
{
    hand_step::Run(*this, hand_step::Rows().air[std::clamp(parameter, 0, 3)]);
}
