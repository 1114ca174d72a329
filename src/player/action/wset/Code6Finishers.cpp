// The held-fire finishers of the set of codes 6 and 14 with a single
// firing motion: 158 and 159 (first hand form, ground and air, with a held
// follow-up before the firing), 160, 161 and 164 in "pl0010.dat", and the
// technique-10 kick 162; the check rows of 155-164 and the table rows.

#include "player/action/wset/HeldFire.h"
#include "player/action/wset/Wp00a3Set.h"

#include "esp/EspCallEffect.h"
#include "player/CostumePartHooks.h"
#include "state/GameProgress.h"

#include <cmath>

using own_moves::A;
using own_moves::B;
using own_moves::eFrame;

namespace wset::c6 {

namespace finishers {

using cRow = HeldFire::cRow;
using eDamp = HeldFire::eDamp;
using cEffect = HeldFire::cEffect;

constexpr float kOpenBlend = 6.0f, kLaterBlend = 5.0f;
constexpr float kTurnFrames158 = 15.0f, kTurnFrames162 = 60.0f;
constexpr float kAimDelay158 = 10.0f, kAimDelay162 = 15.0f, kAirHoldDelay = 30.0f;
constexpr float kLungeRate162 = 0.05f, kLungeRateLate = 0.3f;
// kNear2 is compared with a sum of squares, so 4.0 means a distance of 2 units; changing the near
// range means storing the new distance squared.
constexpr float kLunge160 = 0.15f, kLunge162 = 0.4f, kLunge162Near = 0.2f, kNear2 = 4.0f;
constexpr float kAirRise = 0.12f;
constexpr float kAimLimit = 0.17453292f;  // 10 degrees
// In radians: 70 degrees of yaw and 60 of pitch as the last two arguments of StartSlotAim, and a
// starting pitch of minus 60 degrees for the aim of 161.
constexpr float kSlotAimYaw = 1.2217305f, kSlotAimPitch = 1.0471976f, kAim161Pitch = -1.0471976f;
constexpr float kCompanionFollowTime = 60.0f;
constexpr int kCompanionEffect = 180, kCompanionEffect161 = 181;
constexpr int kFootA = 2;

// Form 1 selects 50 and any other form 56, so a form without its own entry falls in with the
// second one. The foot row does not use this helper, since its codes are 53 and 59.
int FireCode(int form) { return form == 1 ? 50 : 56; }
int PairEffect(int form) { return form == 1 ? 54 : 50; }
int SoundOf(int form) { return form == 1 ? kSoundLong : kSoundShort; }

// With the companion part: its follow offset, then the player's effect on
// the first handle; then the near target is noted.
void CompanionJoin(pl0000& p, int mode, int effect)
{
    // Without a companion part just the follow offset is skipped; the effect and the near-target
    // note still happen.
    if (p.mCompanionPart != nullptr)
        SetFollowOffset(p.mCompanionPart, kCompanionFollowTime, mode);
    EspManager::CallEffectOnHandle(&p.espHandle[0], kOwnBank, effect, &p.timeScaleHandle, &p, -1, nullptr, 0);
    p.NoteNearTarget();
}

// Runs as the onOpen hook of the row from Row158 and loads the two timers that the later code
// counts down: aimDelay is spent by AimDelay in the tail, airHoldDelay by Hold158. Both live in
// the shared actionWork, so they need a start value here; 158 gets 0 for the air hold.
void Open158(pl0000& p)
{
    wp3::ResetLunge(p);
    p.turnFrames = kTurnFrames158;
    p.actionWork.SetFloat(aimDelay, kAimDelay158);
    p.actionWork.SetFloat(airHoldDelay, p.action == 159 ? kAirHoldDelay : 0.0f);
    CompanionJoin(p, 0, kCompanionEffect);
}

// 159 keeps its height toward the target while the air-hold delay runs.
void Hold158(pl0000& p)
{
    // Set ahead of the early return, so that 158 gets it as well as 159.
    p.frame.companionPinned = 1;
    if (p.action != 159) {
        DampPlain(p);
        return;
    }
    // Read before the countdown, so the frame that uses up the last of the delay still counts as
    // holding.
    const bool holding = p.actionWork.Float(airHoldDelay) > 0.0f;
    if (holding)
        own_moves::CountDown(p, airHoldDelay);
    // The height is kept only with both time left and a target. With no target, 159 sinks at the
    // -0.1 setting from the first frame, even though the delay is still being counted.
    if (holding && p.mAttackTarget != nullptr)
        p.AirDampVelocity(p.mAttackTarget, 0.0f, 1);
    else
        p.AirDampVelocity(nullptr, -0.1f, 0);
}

// Old slot aims are cleared before the new ones start, so nothing set by the move before is
// carried along. Slot 0 gets time 4 and slot 1 time 8, which staggers the two; AimWhileHeld then
// updates them.
void Open160(pl0000& p)
{
    wp3::ResetLunge(p);
    p.turnFrames = kTurnFrames;
    p.ClearSlotAims();
    p.StartSlotAim(0, 4.0f, 0.0f, 0.0f, kSlotAimYaw, kSlotAimPitch);
    p.StartSlotAim(1, 8.0f, 0.0f, 0.0f, kSlotAimYaw, kSlotAimPitch);
    CompanionJoin(p, 0, kCompanionEffect);
}

void Open161(pl0000& p)
{
    // The vertical speed is touched only after an air jump: then it becomes 0 on the ground and
    // 0.12 in the air. With a jump count of 0 the speed the player came in with is kept.
    if (p.airJumpCount != 0)
        p.mVelocity.y = p.IsGrounded() != 0 ? 0.0f : kAirRise;
    p.ClearSlotAims();
    p.StartSlotAim(0, 3.0f, 0.0f, kAim161Pitch, kSlotAimYaw, kSlotAimPitch);
    CompanionJoin(p, 1, kCompanionEffect161);
}

void Open162(pl0000& p)
{
    wp3::ResetLunge(p);
    // Stored first because the next call counts the use by this index. The choice follows the foot
    // form, FormOf(1), and not the hand form used by the rows of the other finishers.
    p.lastMoveIndex = FormOf(1) == 1 ? 5457 : 5405;
    cGameProgress::CountMoveUse(p.lastMoveIndex);
    p.turnFrames = kTurnFrames162;
    p.actionWork.SetFloat(aimDelay, kAimDelay162);
    // The slow decay for the opening and the firing; Finish162 replaces it, and DampLunge reads
    // whichever is stored at the end of the frame.
    p.actionWork.SetFloat(lungeRate, kLungeRate162);
    if (p.IsGrounded() == 0)
        p.mVelocity.y = kAirRise;
}

void Open164(pl0000& p)
{
    wp3::ResetLunge(p);
    p.turnFrames = kTurnFrames;
    CompanionJoin(p, 0, kCompanionEffect);
}

void PinCompanion(pl0000& p) { p.frame.companionPinned = 1; }

void AimWhileHeld(pl0000& p) { p.UpdateSlotAims(4, 0, 1.0f); }

// The usual held hook of RowPlain and Row162. 160 swaps it for AimWhileHeld, which updates the
// aims in the same way but leaves the gun timer alone.
void AimAndHoldGuns(pl0000& p)
{
    p.UpdateSlotAims(4, 0, 1.0f);
    p.HoldGunTimer();
}

void Finish160(pl0000& p)
{
    p.motion.seq.SetFlagB(26);
    p.motion.seq.SetFlagB(17);
}

// Makes the lunge die out faster once the finisher begins: at a time scale of 1 DampLunge then
// keeps 0.7 of it per frame and no longer 0.95, so 0.4 drops to 0.28 in one frame where it would
// have dropped to 0.38.
void Finish162(pl0000& p) { p.actionWork.SetFloat(lungeRate, kLungeRateLate); }

// Builds the row from the current action and hand form. ExecCode6Finisher calls it anew in each
// frame, so it must stay free of side effects; state belongs in the hooks.
cRow Row158(const pl0000& p)
{
    const bool air = p.action == 159;
    const int form = FormOf(0);
    cRow r;
    r.side = eSide::kHand;
    r.open = {kHandPack, air ? 0x2ef : 0x2f7, 0};
    r.fireStart = {kHandPack, air ? 0x357 : 0x2f8, 0};
    r.loop = {kHandPack, air ? 0x358 : 0x2f9, pl0000::kMotionNone};
    r.finisher = {kHandPack, air ? 0x359 : 0x2fa, 0};
    r.openCode = 44;
    r.fireStartCode = r.loopCode = FireCode(form);
    r.openEffect = {kHandBank, air ? 29 : 28, 0, -1};
    r.loopEffect = {kHandBank, form == 1 ? 55 : 51, 1, 1};
    r.loopSound = SoundOf(form);
    r.shotType = form == 1 ? 5 : 1;
    r.shotLevel = form == 1 ? 0 : 2;
    // No damping from the row itself, because Hold158 does its own: DampPlain for 158,
    // AirDampVelocity for 159. Setting one here would damp twice.
    r.holdDamp = eDamp::kNone;
    r.holdPhases = HeldFire::kPhaseHold | HeldFire::kPhaseFireStart | HeldFire::kPhaseLoop;
    r.onOpen = Open158;
    r.onHold = Hold158;
    return r;
}

// 160, 161 and 164: the opening goes straight to the firing when held.
cRow RowPlain(const pl0000& p)
{
    const int form = FormOf(0);
    // Matters to 161 alone, which chooses its opening motion and effect by it; 160 and 164 play
    // the same motions in either case.
    const bool air = p.IsGrounded() == 0;
    cRow r;
    r.side = eSide::kHand;
    r.loopCode = FireCode(form);
    r.loopEffect = {kHandBank, PairEffect(form), 1, 0};
    r.loopSound = SoundOf(form);
    r.holdBlockable = true;
    r.unheld = HeldFire::eUnheld::kFinisher;
    r.shotType = form == 1 ? 4 : 0;
    r.finishDamp = eDamp::kNone;
    // Shared default for 161 and 164. 160 widens it below to take in the hold phase, so its
    // companion is pinned there too.
    r.holdPhases = HeldFire::kPhaseLoop;
    r.onHold = PinCompanion;
    r.whileHeld = AimAndHoldGuns;
    switch (p.action) {
    case 160:
        r.open = {kSharedPack, 0x10d, 0, kOpenBlend};
        r.loop = {kSharedPack, 0x206, pl0000::kMotionNone, kLaterBlend};
        r.finisher = {kSharedPack, 0x107, 0, kLaterBlend};
        r.openCode = 48;
        r.openEffect = {kHandBank, form == 1 ? 88 : 132, 0, -1};
        r.unheldAtDecision = true;
        r.shotLevel = form == 1 ? 0 : 2;
        r.holdPhases = HeldFire::kPhaseHold | HeldFire::kPhaseLoop;
        r.onOpen = Open160;
        r.whileHeld = AimWhileHeld;
        r.onFinish = Finish160;
        break;
    case 161:
        r.open = {kSharedPack, air ? 0x229 : 0x20c, 0, kOpenBlend};
        r.loop = {kSharedPack, 0x20d, pl0000::kMotionNone, kLaterBlend};
        r.finisher = {kSharedPack, 0x20e, 0, kLaterBlend};
        // Both the air state and the form choose the effect: in the air 167 or 165, on the ground
        // 166 or 164, the first of each pair for form 1.
        r.openEffect = {kHandBank, air ? (form == 1 ? 167 : 165) : (form == 1 ? 166 : 164), 1, -1};
        r.onOpen = Open161;
        break;
    // The caller sends 158, 159 and 162 to other row builders, so 164 is what arrives here. A new
    // action added to this move would silently get the row of 164 unless it has its own case.
    default:  // 164
        r.open = {kSharedPack, 0x252, 0, kOpenBlend};
        r.loop = {kSharedPack, 0x253, pl0000::kMotionNone, kLaterBlend};
        r.finisher = {kSharedPack, 0x254, 0, kLaterBlend};
        r.openEffect = {kHandBank, 168, 0, -1};
        r.onOpen = Open164;
        break;
    }
    return r;
}

cRow Row162(const pl0000& p)
{
    const int form = FormOf(1);
    const bool setCode = IsSetCode(p.FootCode());
    cRow r;
    r.side = eSide::kFoot;
    r.open = {kSharedPack, 0x14c, form == 1 ? 0 : 1};
    r.loop = {kSharedPack, 0x239, pl0000::kMotionNone, kLaterBlend};
    r.finisher = {kSharedPack, 0x14d, 0};
    // With a foot weapon outside the set, the firing code and its effect keep the row's defaults,
    // while the motions, opening effect, sound and shot type are filled in regardless.
    if (setCode) {
        r.loopCode = form == 1 ? 53 : 59;
        r.loopEffect = {kFootBank, form == 1 ? 56 : 52, 1, kFootA};
    }
    r.openEffect = {kFootBank, form == 1 ? 100 : 144, 0, -1};
    r.loopSound = SoundOf(form);
    r.holdBlockable = true;
    r.unheld = HeldFire::eUnheld::kFinisher;
    r.shotType = form == 1 ? 6 : 2;
    r.finishDamp = eDamp::kNone;
    r.holdPhases = HeldFire::kPhaseLoop;
    r.onOpen = Open162;
    r.whileHeld = AimAndHoldGuns;
    r.onFinish = Finish162;
    return r;
}

// The aim delay runs out, then a lock target more than 10 degrees off the
// facing is dropped.
void AimDelay(pl0000& p)
{
    // Counting and checking exclude each other: the angle test first runs in the frame after the
    // one that used up the delay.
    if (p.actionWork.Float(aimDelay) > 0.0f)
        own_moves::CountDown(p, aimDelay);
    else
        p.AngleToLockTarget(kAimLimit);
}

void Turn(pl0000& p)
{
    p.FaceObject(p.mAttackTarget, 0);
    p.TurnToTargetAngle(own_moves::kTurnRate, own_moves::kTurnStep);
}

// 162 at B0: the lunge, halved within 2 units of the target in the ground
// plane, and no more turning.
void Lunge162(pl0000& p)
{
    if (!B(p, 0))
        return;
    float amount = kLunge162;
    if (p.mAttackTarget != nullptr) {
        const D3DXVECTOR4& a = p.mAttackTarget->Position();
        const D3DXVECTOR4& b = p.Position();
        // Height is left out, so a target straight overhead counts as near. Offsets of 1 and 1.5
        // give 3.25, below 4, and the lunge is 0.2; offsets of 1.2 and 1.6 give 4, which is not
        // below, and it stays 0.4.
        if ((a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z) < kNear2)
            amount = kLunge162Near;
    }
    p.actionWork.SetFloat(lungeValue, amount);
    // Drops what is left of the 60 turn frames. The tail's other condition, a step below
    // kTurnUntil, still lets the move turn until the finisher.
    p.turnFrames = 0.0f;
}

// Scales four neighbouring work floats starting at wp3::kLunge, so their order in actionWork must
// not be broken up. Rate 0.05 keeps 0.95 at time scale 1 and 0.975 at 0.5. The product of rate and
// time scale has to stay below 1, or the sign would turn.
void DampLunge(pl0000& p, float rate)
{
    const float keep = 1.0f - rate * p.timeScale;
    for (int i = 0; i < 4; ++i)
        p.actionWork.SetFloat(wp3::kLunge + i, p.actionWork.Float(wp3::kLunge + i) * keep);
}

// The step of the move's own count below which 162 keeps turning: the
// opening and the firing (the finisher from there on).
constexpr int kTurnUntil = HeldFire::kFinisher;

} // namespace finishers

} // namespace wset::c6


// Actions 158-162 and 164 by their rows; the tails after the steps.
void pl0000::ExecCode6Finisher()
{
    using namespace wset;
    using namespace wset::c6;
    using namespace wset::c6::finishers;
    // The marks go up before the row is run, in each call. The default branch belongs to 162, the
    // one remaining action registered for this method.
    switch (action) {
    case 158:
    case 159: RaiseMarks(*this, kMarkSpeed | kMarkAttacking | kMarkKeepTarget | kMarkBuffers); break;
    case 160:
    case 164: RaiseMarks(*this, kMarkAttack | kMarkShotModeA); break;
    case 161: RaiseMarks(*this, kMarkSpeed | kMarkAttacking | kMarkKeepTarget | kMarkShotModeA); break;
    default:
        RaiseMarks(*this, kMarkSpeed | kMarkAttacking | kMarkKeepTarget | kMarkShotModeA);
        slotShotModeB = 1;
        handPressBufferFrames = footPressBufferFrames = 20;
        break;
    }
    // Copied before Run, which can end the action and so change both members; the tail below must
    // still go by the move that the frame began with.
    const int act = action;
    const int stepBefore = step;
    const cRow row = act == 158 || act == 159 ? Row158(*this) : act == 162 ? Row162(*this) : RowPlain(*this);
    const eFrame f = HeldFire::Run(*this, row);
    // 158 and 159 skip the tail in the frame their finisher ended them.
    if (f == eFrame::kLeft && (act == 158 || act == 159) && stepBefore >= HeldFire::kFinisher)
        return;
    switch (act) {
    case 158:
    case 159:
        AimDelay(*this);
        FaceTargetWhileTimed(*this);
        AttackLunge(mAttackTarget, actionWork.Float(lungeValue), 0, 0);
        break;
    case 160:
    case 164:
        // 160 and 164 turn during the timed start and again from the step after the hold, so a
        // long hold with no turn frames left keeps its facing.
        if (turnFrames > 0.0f || step > HeldFire::kHold)
            Turn(*this);
        // Set before LungeAndDecay, so the new amount already moves the player in this frame.
        if (B(*this, 0))
            actionWork.SetFloat(lungeValue, kLunge160);
        wp3::LungeAndDecay(*this);
        break;
    case 161:
        Turn(*this);
        AttackLunge(mAttackTarget, 0.0f, 0, 0);
        if (A(*this, kAttackInputWindow))
            frame.lastHitInputFlag2 = 1;
        break;
    default:
        AimDelay(*this);
        if (turnFrames > 0.0f || step < kTurnUntil)
            Turn(*this);
        // The order counts: the amount is set, used in full by AttackLunge, and decayed only
        // afterwards. With rate 0.05 the first lunge frame uses 0.4 and a following one 0.38.
        Lunge162(*this);
        AttackLunge(mAttackTarget, actionWork.Float(lungeValue), 0, 0);
        DampLunge(*this, actionWork.Float(lungeRate));
        break;
    }
    ApplyLocalVelocity(0.95f);
    own_moves::HitFeedback(*this, 3.0f, act != 162);
    if (!A(*this, kSpecialPropWindow))
        return;
    switch (act) {
    case 158:
    case 159: TrySpecialPropAttack(32); break;
    case 160: TrySpecialPropAttack(1); break;
    case 161: TrySpecialPropAttack(4); break;
    case 164: TrySpecialPropAttack(10); break;
    default: break;
    }
}

// The check of 155-162 and 164: the recoil by the action, the common
// transitions at A4, the attack input of 160 and 164 under A19, the jump,
// the end at A2.
void pl0000::CheckCode6Late()
{
    using namespace wset;
    using own_moves::cCheckRule;
    using own_moves::eEnd;
    using own_moves::eInput;
    using own_moves::eJump;
    // Spreads one recoil value over all four entries, because these moves don't vary it by entry
    // as 150 and 153 do.
    const auto rule = [](std::int8_t repel, eInput input, eEnd end) {
        return cCheckRule{{repel, repel, repel, repel}, 0, input, eJump::kAlways, end};
    };
    switch (action) {
    case 160:
    case 164: own_moves::RunCheck(*this, rule(0, eInput::kW, eEnd::kStick)); break;
    case 161: own_moves::RunCheck(*this, rule(1, eInput::kNone, eEnd::kGroundStick)); break;
    case 162: own_moves::RunCheck(*this, rule(2, eInput::kNone, eEnd::kGroundStick)); break;
    // Takes in 155 to 159, which share recoil 0 and the ground ending.
    default: own_moves::RunCheck(*this, rule(0, eInput::kNone, eEnd::kGroundStick)); break;
    }
}

void pl0000::FillCode6LateRows(HandlerTable& check, HandlerTable& exec)
{
    const cActionRow rows[] = {
        {155, &pl0000::ExecCode6Launcher}, {156, &pl0000::ExecCode6Technique8},
        {157, &pl0000::ExecCode6Technique8}, {158, &pl0000::ExecCode6Finisher},
        {159, &pl0000::ExecCode6Finisher}, {160, &pl0000::ExecCode6Finisher},
        {161, &pl0000::ExecCode6Finisher}, {162, &pl0000::ExecCode6Finisher},
        {164, &pl0000::ExecCode6Finisher},
    };
    FillSetRows(check, exec, &pl0000::CheckCode6Late, rows);
    // 163 is filled separately because FillSetRows takes one check method for a whole list, and
    // 163 has a check of its own.
    const cActionRow held[] = {{163, &pl0000::ExecCode6OfferedHold}};
    FillSetRows(check, exec, &pl0000::CheckCode6OfferedHold, held);
}
