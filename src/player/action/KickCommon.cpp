// The kicks' common frame: the check rules of actions 70-94, the words,
// the foot weapon's groups and the small steps every kick handler uses;
// the dispatcher rows.

#include "player/action/KickStep.h"

#include "esp/EspCallEffect.h"
#include "weapon/cPlayerWeapon.h"
#include "player/CostumePartHooks.h"
#include "state/GameProgress.h"

#include <algorithm>

namespace kick_step {

using own_moves::A;
using own_moves::eEnd;

namespace {

// Foot codes for which JoinAllowed answers false, so a caller that asks it leaves the companion
// out of the move.
constexpr int kNoJoinCodes[] = {10, 11};
// Limits for the fall time counted in kFallTime. Landing takes the shorter one while
// roomPushActive is set: a fall time of 30 is given up then, but goes on without the push until it
// passes 45.
constexpr float kFallGiveUp = 45.0f;
constexpr float kFallGiveUpPushed = 20.0f;

// The attack input of a kick's check.
enum class eInput : std::uint8_t {
    kNone,
    kStep3Code3,   // step 3 with hand code 3: CheckAttackInput(6)
    kStep3UpCode3, // step 3 or more with hand code 3
    kA19Code3,     // A19 with hand code 3
    kStep4,        // step 4 or more: CheckAttackInput(6)
};
// The jump and evade test.
enum class eJump : std::uint8_t { kAlways, kA5, kA5Step4 };
// The common transitions at A19 (mode 4) before A4.
enum class eA19 : std::uint8_t { kNo, kYes, kUnlessAuto };
// What follows the windows: the A2 end of a family, or the plunges'
// landing rules.
enum class eTail : std::uint8_t { kEnd, kLanding, kLandingEnd, kNone };

// One row per action, read by RunCheck. The repel values are copied into a cCheckRule, and steps
// below firstStep stop right after the repel test. The other fields choose which tests follow and
// whether the A2 end applies.
struct cRule {
    std::int8_t repel[4];
    std::int8_t firstStep;
    bool accessory;
    eA19 a19;
    std::int8_t commonMode;  // -1: the flurries' mode
    eInput input;
    eJump jump;
    eTail tail;
    eEnd end;
};

constexpr std::int8_t R = own_moves::kNoRepel;
constexpr eEnd S = eEnd::kStick;
constexpr eEnd G = eEnd::kGroundStick;
constexpr eEnd F = eEnd::kFall;

// Actions 70-94 in order.
constexpr cRule kRules[kLast - kFirst + 1] = {
    {{2, 2, 2, 2}, 1, false, eA19::kNo, 0, eInput::kNone, eJump::kA5Step4, eTail::kEnd, F},            // 70
    {{2, 2, 2, 2}, 1, false, eA19::kNo, 0, eInput::kNone, eJump::kA5Step4, eTail::kEnd, F},            // 71
    {{2, 2, 2, 2}, 1, false, eA19::kNo, 0, eInput::kNone, eJump::kAlways, eTail::kEnd, F},             // 72
    {{2, 2, 2, 2}, 1, false, eA19::kNo, 1, eInput::kNone, eJump::kAlways, eTail::kNone, F},            // 73 (own)
    {{2, 2, 2, 2}, 1, false, eA19::kNo, 0, eInput::kNone, eJump::kAlways, eTail::kEnd, G},             // 74
    {{2, 2, 2, 2}, 1, false, eA19::kNo, 0, eInput::kStep3UpCode3, eJump::kAlways, eTail::kEnd, G},     // 75
    {{3, 3, 3, 3}, 1, false, eA19::kNo, 0, eInput::kStep3UpCode3, eJump::kAlways, eTail::kEnd, G},     // 76
    {{3, 3, 3, 3}, 1, false, eA19::kNo, 0, eInput::kNone, eJump::kAlways, eTail::kEnd, G},             // 77
    {{2, 2, 2, 2}, 1, true, eA19::kYes, 0, eInput::kStep3Code3, eJump::kAlways, eTail::kEnd, S},       // 78
    {{2, 2, 2, 2}, 1, false, eA19::kYes, 0, eInput::kStep3Code3, eJump::kAlways, eTail::kEnd, S},      // 79
    {{2, 2, 2, 2}, 1, false, eA19::kYes, 0, eInput::kStep3Code3, eJump::kAlways, eTail::kEnd, S},      // 80
    {{3, 3, 3, 3}, 1, false, eA19::kUnlessAuto, 0, eInput::kStep3Code3, eJump::kAlways, eTail::kEnd, S},  // 81
    {{2, 2, 2, 2}, 1, false, eA19::kNo, 0, eInput::kNone, eJump::kA5, eTail::kLanding, S},             // 82
    {{2, 2, 2, 2}, 1, false, eA19::kNo, 0, eInput::kNone, eJump::kA5, eTail::kEnd, S},                 // 83
    {{2, 2, 2, 2}, 1, false, eA19::kNo, 0, eInput::kNone, eJump::kA5, eTail::kLandingEnd, S},          // 84
    {{2, 2, 2, 2}, 3, false, eA19::kNo, 0, eInput::kNone, eJump::kA5, eTail::kLanding, S},             // 85
    {{2, 2, 2, 2}, 1, false, eA19::kNo, 0, eInput::kNone, eJump::kAlways, eTail::kEnd, G},             // 86
    {{3, 3, 3, 3}, 1, false, eA19::kNo, -1, eInput::kA19Code3, eJump::kAlways, eTail::kEnd, G},        // 87
    {{2, 2, 2, 2}, 1, false, eA19::kNo, 0, eInput::kStep4, eJump::kAlways, eTail::kEnd, G},            // 88
    {{3, 2, 3, 3}, 1, false, eA19::kNo, 0, eInput::kNone, eJump::kAlways, eTail::kEnd, G},             // 89
    {{3, 3, 3, 3}, 1, false, eA19::kNo, 0, eInput::kNone, eJump::kAlways, eTail::kEnd, G},             // 90
    {{3, 3, 3, 3}, 1, false, eA19::kNo, -1, eInput::kA19Code3, eJump::kAlways, eTail::kEnd, F},        // 91
    {{2, 3, 3, 3}, 1, false, eA19::kNo, 0, eInput::kNone, eJump::kAlways, eTail::kEnd, F},             // 92
    {{3, 3, 3, 3}, 1, false, eA19::kNo, 0, eInput::kNone, eJump::kAlways, eTail::kEnd, F},             // 93
    {{R, R, R, R}, 1, false, eA19::kNo, 2, eInput::kNone, eJump::kAlways, eTail::kEnd, S},             // 94
};

template <std::size_t N>
bool Has(const int (&codes)[N], int code)
{
    return std::find(codes, codes + N, code) != codes + N;
}

// The plunges (82, 84) land on ground contact or give up after the fall.
void Landing(pl0000& p)
{
    // RunCheck calls this before the common transitions, and it does nothing outside step 3. A
    // plunge handler that uses it must therefore keep its falling part at step 3 and its landing
    // at step 4.
    const int plungeStep = 3;
    if (p.step != plungeStep)
        return;
    // Ground contact is tested before the time limit, so a plunge that touches down on the frame
    // its time runs out still gets its landing step.
    if (p.IsGrounded() != 0) {
        p.step = plungeStep + 1;
        return;
    }
    const float limit = p.roomPushActive != 0 ? kFallGiveUpPushed : kFallGiveUp;
    if (p.actionWork.Float(kFallTime) > limit)
        p.SetPlayerAction(pl0000::kModeNormal, pl0000::kActionFall, 0, 2);
}

} // namespace

// Word 13 is a grace time. While it is above zero the target stays, whatever its angle; once it
// has run out, each call drops a target outside 10 degrees. A handler that wants the grace must
// fill the word itself.
void LockOrDropTarget(pl0000& p)
{
    constexpr int kLockTimer = 13;
    constexpr float kLockLimit = 0.17453292f;  // 10 degrees
    if (p.actionWork.Float(kLockTimer) > 0.0f)
        own_moves::CountDown(p, kLockTimer);
    else
        p.DropAttackTargetOutsideAngle(kLockLimit);
}

// Works for two actions inside window 25: 74 needs the prop condition, 76 needs its powered word
// to be nonzero. Other actions pass through without effect.
void CommandKickProps(pl0000& p)
{
    constexpr int kPropWindow = 25;
    constexpr int kPowered = 1;
    if (!A(p, kPropWindow))
        return;
    if (p.action == 74) {
        if (p.PropConditionMet())
            p.SpawnSpecialProp(45);
    } else if (p.action == 76 && p.actionWork.Int(kPowered) != 0) {
        p.TrySpecialPropAttack(12);
    }
}


bool FootIsGun(const pl0000& p) { return own_moves::IsHoldFireCode(p.FootCode()); }
bool HandIsGun(const pl0000& p) { return own_moves::IsHoldFireCode(p.HandCode()); }

// The group picks the effect number in FootEffect and the move index in RecordMove. Codes 6 and 14
// split further by the active variant of weapon set 1. A foot code not listed here falls to kOwn
// and so gets the player's own entries.
eFoot FootGroup(const pl0000& p)
{
    switch (p.FootCode()) {
    case 6:
    case 14: return gGameProgress.weaponSets.GetActiveVariant(1) == 1 ? eFoot::kBlade6 : eFoot::kBlade6Alt;
    case 7:
    case 15: return eFoot::kGunBlade;
    case 8: return eFoot::kSkate;
    case 18: return eFoot::kCode18;
    default: return eFoot::kOwn;
    }
}

// The order of the tests is their priority: repel, landing, accessory, common transitions, attack
// input, jump and evade, then the end of the move. A test that reports a transition returns at
// once, so that a later one cannot replace the action just chosen.
void RunCheck(pl0000& p)
{
    if (p.action < kFirst || p.action > kLast)
        return;
    // Rows are found by position alone. With actions 70-94 in order, action 79 reads row 9; a row
    // inserted or moved would shift the rules of the actions behind it.
    const cRule& rule = kRules[p.action - kFirst];
    // Just the repel values come from the row. The remaining fields get fixed values, because
    // input, jump and end are decided further down from the row itself.
    own_moves::cCheckRule repel{{rule.repel[0], rule.repel[1], rule.repel[2], rule.repel[3]},
                                0, own_moves::eInput::kNone, own_moves::eJump::kAlways, eEnd::kFall};
    // PK with hand weapon code 9 is repelled as the heavier kicks.
    if (p.action == 79 && p.HandCode() == 9)
        repel.repel[0] = repel.repel[1] = repel.repel[2] = repel.repel[3] = 3;
    // The repel test stands on the left of the or, so it also runs in the steps before firstStep.
    // Action 85, with firstStep 3, can thus be repelled during its rise although nothing else can
    // interrupt it yet.
    if (own_moves::RepelTest(p, repel) != 0 || p.step < rule.firstStep)
        return;
    // Action 85 has a landing tail but needs its own routine: its step 3 is the barrage and its
    // fall is step 5, so Landing would look at the wrong step.
    if (p.action == 85)
        EvadeKickLanding(p);
    else if (rule.tail == eTail::kLanding || rule.tail == eTail::kLandingEnd)
        Landing(p);
    // The flying kick leaves here for its own check. The transition mode, input, jump and end in
    // its row are therefore not used; changing them has no effect.
    if (p.action == 73) {
        FlyingKickCheck(p);
        return;
    }
    if (rule.accessory && p.CheckAccessoryAction(1) != 0)
        return;
    const bool auto_ = p.IsAutoInputAccessory() != 0;
    // Mode 4 is asked before the A4 transitions, so it wins when both windows are open. Action 81
    // skips it while the automatic input accessory is on.
    if ((rule.a19 == eA19::kYes || (rule.a19 == eA19::kUnlessAuto && !auto_)) && A(p, 19) &&
        p.CheckCommonTransitions(4) != 0)
        return;
    int mode = rule.commonMode;
    // The flurries, 87 and 91, change mode as they run. At step 5 before window 2 they use 3 with
    // the automatic input accessory and 4 without it; from step 8, or once window 2 is open, they
    // use 0.
    if (mode < 0)
        mode = p.step >= 8 || A(p, 2) ? 0 : (auto_ ? 3 : 4);
    if (A(p, 4) && p.CheckCommonTransitions(mode) != 0)
        return;
    const bool code3 = p.HandCode() == own_moves::kSpecialOnlyHandCode;
    bool input = false;
    // The step tests differ: kStep3Code3 holds in step 3 alone, kStep3UpCode3 also in later steps.
    // kStep4 ignores the hand code, so action 88 asks for the attack input from step 4 with any
    // hand weapon.
    switch (rule.input) {
    case eInput::kNone: break;
    case eInput::kStep3Code3: input = code3 && p.step == 3; break;
    case eInput::kStep3UpCode3: input = code3 && p.step >= 3; break;
    case eInput::kA19Code3: input = code3 && A(p, 19); break;
    case eInput::kStep4: input = p.step >= 4; break;
    }
    if (input && p.CheckAttackInput(6) != 0)
        return;
    // 85 also tries the jump and evade right after its A4 transitions.
    const bool jump = rule.jump == eJump::kAlways || (A(p, 5) && (rule.jump == eJump::kA5 || p.step >= 4)) ||
                      (p.action == 85 && A(p, 4));
    // For actions 70 and 71 window 5 is not enough: at step 3 the jump stays closed, at step 4
    // with the window open it is tried.
    if (jump && p.CheckJumpEvadeInput() != 0)
        return;
    // The rising kick probes for a wall until window 2 opens, and just on frames where no
    // transition above was taken.
    if (p.action == 72 && !A(p, 2))
        p.ProbeWallAhead(0, 0);
    // The end comes last so that an input accepted on the same frame wins over it. Rows with
    // kLanding are not ended here; their handlers have to finish the move.
    if ((rule.tail == eTail::kEnd || rule.tail == eTail::kLandingEnd) && A(p, 2))
        own_moves::EndByRule(p, rule.end);
}

// With bufferFrames at 0 the first two window lengths stay as they are; a positive value
// overwrites both. The evade kick passes 15.
void RaiseKickWords(pl0000& p, bool holdTargets, int bufferFrames)
{
    own_moves::RaiseAttackWords(p, holdTargets);
    if (bufferFrames > 0)
        p.windows.length[0] = p.windows.length[1] = bufferFrames;
}

// The local kNone is turned into the motion system's own value for no sequence here, so callers
// and kick tables can use one marker throughout.
void Play(pl0000& p, const char* pack, int number, int seq, float blend, std::uint32_t flags)
{
    p.PlayActionMotion(pack, number, seq == kNone ? pl0000::kMotionNone : seq, blend, 0.0f, flags);
}

void Play(pl0000& p, int number, int seq, float blend, std::uint32_t flags)
{
    Play(p, "pl0010.dat", number, seq, blend, flags);
}

// A number of kNone starts nothing and leaves the handle alone, so table entries without an effect
// can be passed straight in.
void Effect(pl0000& p, EspHandle* handle, std::uint32_t owner, int number)
{
    if (number != kNone)
        EspManager::CallEffectOnHandle(handle, owner, number, &p.timeScaleHandle, &p, -1, nullptr, 0);
}

// Does nothing without a companion part. Otherwise the same effect number is started twice on
// effectA: first on the player, then as sub-effect 1 on the companion, so both share one handle.
void CompanionJoinStart(pl0000& p, int mode, int effect)
{
    if (p.mCompanionPart != nullptr) {
        SetFollowOffset(p.mCompanionPart, 60.0f, mode);
        Effect(p, &p.motionEffects.effectA, kOwnBank, effect);
        EspManager::CallEffectOnHandleSub(&p.motionEffects.effectA, kOwnBank, effect, 1, &p.timeScaleHandle,
                                          p.mCompanionPart, -1, nullptr, 0);
    }
}

void Face(pl0000& p, bool faceObject)
{
    if (faceObject)
        own_moves::FaceAttackTarget(p);
    else
        p.TurnToTargetAngle(own_moves::kTurnRate, own_moves::kTurnStep);
}

// Returns whether an attack volume hit. A pause of 3 is passed on as 3; with 0 or less the current
// mNoAttackTimer is handed over instead.
bool OnHit(pl0000& p, float pause, bool effect63)
{
    if (p.AnyAttackHit() == 0)
        return false;
    if (effect63)
        EspManager::CallEffectOnObject(kOwnBank, 63, &p.timeScaleHandle, &p, -1, nullptr, 0);
    // Without a pause the volumes keep their own.
    own_moves::HitFeedback(p, pause > 0.0f ? pause : p.mNoAttackTimer, false);
    return true;
}

// Shared start of a kick. The evade kick does not call it: it sets the pause word and counts the
// challenge in its first step, but turns later, at the leap.
void BeginKick(pl0000& p, int turnMode)
{
    p.mPauseWindowAlt = 1;
    p.CountChallengeB();
    p.TurnForAttack(turnMode);
}

// Words 16 to 18 go to 0 and word 19 to 1. A handler that keeps other values in these four words
// loses them here.
void ResetLunge(pl0000& p)
{
    for (int w = 16; w < 20; ++w)
        p.actionWork.SetFloat(w, w == 19 ? 1.0f : 0.0f);
}

void Discharge(pl0000& p)
{
    // The cast gives null both for no target and for a target that is not a cGameObj. The orbs are
    // then kept, but the gauge flash below still runs.
    if (auto* target = dynamic_cast<cGameObj*>(p.mAttackTarget))
        p.mOrbList.Discharge(target);
    p.GaugeReadyFlash();
}

void FootEffect(pl0000& p, EspHandle* handle, const cFootFx& fx)
{
    // kNone for 6/14: that foot takes the own entry.
    switch (FootGroup(p)) {
    case eFoot::kBlade6:
    case eFoot::kBlade6Alt: {
        const int n = FootGroup(p) == eFoot::kBlade6 ? fx.blade6 : fx.blade6Alt;
        Effect(p, handle, n != kNone ? kBlade6Bank : kOwnBank, n != kNone ? n : fx.own);
        return;
    }
    // The player's effect starts first, then the weapon parts join the same handle: slot 2 as
    // sub-effect 3, slot 3 as sub-effect 4. An empty slot is skipped, and with ownBank set there
    // are no weapon parts.
    case eFoot::kGunBlade:
        Effect(p, handle, fx.ownBank ? kOwnBank : kGunBladeBank, fx.gunBlade);
        if (!fx.ownBank)
            for (int slot = 2; slot < 4; ++slot)
                if (cObj* w = SlotObject(p, slot))
                    EspManager::CallEffectOnHandleSub(handle, kGunBladeBank, fx.gunBlade, slot + 1,
                                                      &p.timeScaleHandle, w, -1, nullptr, 0);
        return;
    case eFoot::kSkate:
        Effect(p, handle, fx.ownBank ? kOwnBank : kSkateBank, fx.skate);
        if (!fx.ownBank)
            if (cObj* w = SlotObject(p, 2))
                EspManager::CallEffectOnHandleSub(handle, kSkateBank, fx.skate, 3, &p.timeScaleHandle, w, -1,
                                                  nullptr, 0);
        return;
    default: Effect(p, handle, kOwnBank, fx.own); return;
    }
}

bool JoinAllowed(const pl0000& p) { return !Has(kNoJoinCodes, p.FootCode()); }

// Unlike FootEffect, this has no fallback for codes 6 and 14: their entries are used as they
// stand, so a move's table must fill them with real indices.
void RecordMove(pl0000& p, const cMoveIndex& m)
{
    p.ResetCombo(0);
    int index = m.own;
    switch (FootGroup(p)) {
    case eFoot::kBlade6: index = m.blade6; break;
    case eFoot::kBlade6Alt: index = m.blade6Alt; break;
    case eFoot::kGunBlade: index = m.gunBlade; break;
    case eFoot::kSkate: index = m.skate; break;
    case eFoot::kCode18: index = m.code18; break;
    case eFoot::kOwn: break;
    }
    p.mLastMoveIndex = index;
    cGameProgress::CountMoveUse(index);
}

} // namespace kick_step

void pl0000::CheckKick()
{
    kick_step::RunCheck(*this);
}

// A table row for the action and parameter wins over the switch, so a handler below runs just when
// no row matches. An action with neither ends at once.
void pl0000::ExecKick()
{
    using namespace kick_step;
    // PK picks the alternate hand weapon's kick itself.
    if (action == 79 && step == 0) {
        auto* hand = SlotWeapon(0);
        parameter = HandCode() == 9 && hand != nullptr && hand->ready != 0 ? 1 : 0;
    }
    if (const cKickRow* row = RowOf(action, parameter)) {
        Run(*this, *row);
        return;
    }
    switch (action) {
    case 70:
    case 71: HoverKick(*this); break;
    case 72: RisingKick(*this); break;
    case 73: FlyingKick(*this); break;
    case 74: CommandKick(*this); break;
    case 76: Technique7Kick(*this); break;
    case 85: EvadeKick(*this); break;
    case 86: SpinningGunKick(*this); break;
    case 82: DiveKick(*this); break;
    case 83: GroundFinisher(*this); break;
    case 84: AirFinisher(*this); break;
    case 87:
    case 91: Flurry(*this); break;
    case 88: AirFootSpecial(*this); break;
    case 94: PartnerStomp(*this); break;
    default: EndAction(1); break;
    }
}

// Both tables get the kick entry for the same action and must reach index 94. A new number also
// needs a rule row, since RunCheck ignores actions outside its range.
void pl0000::FillKickRows(HandlerTable& check, HandlerTable& exec)
{
    constexpr int kBuilt[] = {70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 91, 92, 93, 94};
    for (int a : kBuilt) {
        check[static_cast<std::size_t>(a)] = &pl0000::CheckKick;
        exec[static_cast<std::size_t>(a)] = &pl0000::ExecKick;
    }
}
