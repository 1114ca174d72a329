// What every action of weapon codes 7 and 15 shares: the check rows, the
// prologue, the weapon types and the effect triple, the attack start, the
// hold, the shot loop's calls, the recovery, the tail; the handler rows.

#include "player/action/gun/GunSet.h"

#include "esp/EspCallEffect.h"
#include "hw/debug/HwDebug.h"
#include "player/action/MoveWords.h"
#include "player/action/wset/WsetFrame.h"
#include "state/GameProgress.h"
#include "weapon/cPlayerWeapon.h"

#include <algorithm>

namespace gun7 {

namespace {

using own_moves::A;
using own_moves::cCheckRule;
using own_moves::eEnd;
using own_moves::eInput;
using own_moves::eJump;

constexpr int kEarlyMode = 4;
constexpr float kDampFloor = -0.1f;
constexpr float kLungeDecay = 0.3f;
constexpr float kLocalDecay = 0.95f;
constexpr float kHitPause = 3.0f;
constexpr float kBufferShort = 15.0f;
constexpr float kBufferLong = 20.0f;
constexpr std::uint32_t kTripleKey = 0x80000000u;

// Rows by action 165-182: the recoil parameter by action parameter 0-3
// (above 3: the last), the A4 mode, the attack input (H is the landed W),
// the end at A2, the accessory test.
constexpr cCheckRule kRows[kLast - kFirst + 1] = {
    {{0, 1, 1, 0}, 0, eInput::kW, eJump::kAlways, eEnd::kStick, true},        // 165
    {{1, 1, 1, 1}, 0, eInput::kW, eJump::kAlways, eEnd::kFall},               // 166
    {{1, 1, 1, 1}, 0, eInput::kNone, eJump::kAlways, eEnd::kGroundStick},     // 167
    {{1, 1, 1, 1}, 0, eInput::kNone, eJump::kAlways, eEnd::kGroundStick},     // 168
    {{2, 2, 2, 2}, 0, eInput::kK, eJump::kAlways, eEnd::kStick, true},        // 169
    {{0, 0, 0, 0}, 0, eInput::kNone, eJump::kAlways, eEnd::kGroundStick},     // 170
    {{0, 0, 0, 0}, 0, eInput::kNone, eJump::kAlways, eEnd::kGroundStick},     // 171
    {{0, 0, 0, 0}, 0, eInput::kNone, eJump::kAlways, eEnd::kGroundStick},     // 172
    {{2, 2, 2, 2}, 0, eInput::kK, eJump::kAlways, eEnd::kStick},              // 173
    {{0, 0, 0, 0}, 0, eInput::kW, eJump::kAlways, eEnd::kStick},              // 174
    {{3, 3, 3, 3}, 0, eInput::kNone, eJump::kAlways, eEnd::kGroundStick},     // 175
    {{3, 3, 3, 3}, 0, eInput::kNone, eJump::kAlways, eEnd::kFall},            // 176
    {{3, 3, 3, 3}, 0, eInput::kNone, eJump::kAlways, eEnd::kGroundStick},     // 177
    {{3, 3, 3, 3}, 0, eInput::kK, eJump::kAlways, eEnd::kStick},              // 178
    {{3, 2, 3, 3}, 0, eInput::kNone, eJump::kAlways, eEnd::kGroundStick},     // 179
    {{2, 3, 3, 2}, 0, eInput::kNone, eJump::kAlways, eEnd::kFall},            // 180
    {{own_moves::kNoRepel, own_moves::kNoRepel, own_moves::kNoRepel, own_moves::kNoRepel}, 2, eInput::kNone,
     eJump::kAlways, eEnd::kStick},  // 181
    {{own_moves::kNoRepel, own_moves::kNoRepel, own_moves::kNoRepel, own_moves::kNoRepel}, 2, eInput::kNone,
     eJump::kAlways, eEnd::kStick},  // 182
};

// The actions whose A19 opens the common transitions in mode 4 (178 not
// under the auto-input accessory).
bool EarlyCancel(const pl0000& p)
{
    // Returning false only keeps the early mode 4 shut. Check then still runs the ordinary rule
    // for the action.
    if (p.action == GunDoubleHandTripleKick)
        return p.IsAutoInputAccessory() == 0;
    return p.action == GunKickString || p.action == GunHandKick;
}

cGameObj* Target(const pl0000& p) { return dynamic_cast<cGameObj*>(p.mAttackTarget); }

void PairTypes(pl0000& p, int first, int type)
{
    // kNone means leave the weapons' motion as it is, so callers can pass a table value without
    // testing it. A slot without a weapon is skipped and the other one is still set.
    if (type == kNone)
        return;
    for (int slot = first; slot < first + 2; ++slot)
        if (cPlayerWeapon* w = p.SlotWeapon(slot))
            w->SetMotion(type);
}

} // namespace

// Int and SetInt hand the index on unshifted, while Float and SetFloat add actFloat to it, so an
// index must be used with the accessor it was written by.
std::int32_t Int(const pl0000& p, int i) { return p.actionWork.Int(i); }
void SetInt(pl0000& p, int i, std::int32_t v) { p.actionWork.SetInt(i, v); }
float Float(const pl0000& p, int i) { return p.actionWork.Float(actFloat + i); }
void SetFloat(pl0000& p, int i, float v) { p.actionWork.SetFloat(actFloat + i, v); }

// True once the timer is at or below zero, including the call that takes it there. At timeScale 1,
// 1.5 gives 0.5 and false, then -0.5 and true; after that the value is left alone and the answer
// stays true until someone reloads it.
bool CountDown(pl0000& p, int i)
{
    float v = Float(p, i);
    if (v > 0.0f) {
        v -= p.timeScale;
        SetFloat(p, i, v);
    }
    return v <= 0.0f;
}

// Stores (0, 0, z, 1). Tail reads the third word as the lunge amount and, when asked to decay,
// shrinks all four.
void SetVec(pl0000& p, float z)
{
    p.actionWork.SetFloat(actVec + 0, 0.0f);
    p.actionWork.SetFloat(actVec + 1, 0.0f);
    p.actionWork.SetFloat(actVec + 2, z);
    p.actionWork.SetFloat(actVec + 3, 1.0f);
}

const cCheckRule& CheckRow(int action, int parameter)
{
    static_cast<void>(parameter);
    // An action outside the table takes the nearest end row rather than reading past it; action
    // 170 reads index 5.
    return kRows[std::clamp(action, kFirst, kLast) - kFirst];
}

// Order matters here, since the first test that succeeds ends the check. The repel test runs even
// in step 0, while the others wait until the action has set itself up. The accessory comes next,
// then the early cancel, and the general rule is last.
void Check(pl0000& p)
{
    if (p.action < kFirst || p.action > kLast)
        return;
    // A copy, because the accessory flag is cleared below and the table is constant. With the flag
    // cleared, RunCheck does not get a request for a test that has already failed in this call.
    cCheckRule rule = CheckRow(p.action, p.parameter);
    if (own_moves::RepelTest(p, rule) != 0 || p.step < 1)
        return;
    if (rule.accessory && p.CheckAccessoryAction(1) != 0)
        return;
    if (EarlyCancel(p) && A(p, 19) && p.CheckCommonTransitions(kEarlyMode) != 0)
        return;
    rule.accessory = false;
    own_moves::RunCheck(p, rule);
}

// Sets the frame words shared by the set, then the input window lengths and shot words that differ
// by action. The finisher does not rely on it: ExecFinisher sets its own words.
void Prologue(pl0000& p)
{
    p.mFlagRecover = 1;              // quickMotionAllowed
    p.frame.frameAttacking = 1;      // attackFrame
    p.frame.frameSlotAimA = 1;       // meleeShotMode
    p.mTargetsValid = 1;             // keepAttackTarget
    auto buffers = [&p](float hand, float foot) {
        p.windows.length[0] = static_cast<std::int32_t>(hand);
        p.windows.length[1] = static_cast<std::int32_t>(foot);
    };
    switch (p.action) {
    // These two leave before KeepComboBuffer and keep whatever window lengths are in force; they
    // get only the four words set above.
    case GunRushPunch:
    case GunBackShot:
        return;
    case GunKickString:
        buffers(kBufferShort, kBufferLong);
        break;
    case GunHandKick:
    case GunDoubleHandTripleKick:
    case AirGunTripleHandKicks:
    case GunTripleHandKicks:
        buffers(kBufferLong, kBufferLong);
        break;
    case GunDoubleHandKick:
    case AirGunDoubleHandKick:
        buffers(kBufferLong, kBufferLong);
        // The double hand kicks take the long windows and then the shot words too.
        // GunDoubleHandDoubleKick enters below and gets the shot words without touching the window
        // lengths.
        [[fallthrough]];
    case GunDoubleHandDoubleKick:
        p.frame.shotTypeVariant = 1;
        p.frame.keepHandSlotAims = 1;
        break;
    default:
        break;
    }
    // This compares action numbers, so it depends on their order: an action numbered after
    // GunHandKick is included unless it is excluded by name. Renumbering or adding actions changes
    // who gets the word.
    if (p.action == GunKickString || (p.action >= GunHandKick && p.action != GunHandKickPunch))
        p.frame.shortHandShots = 1;
    if (p.action == GunTripleHandKicks) {
        p.frame.attackFrameAlt = 1;
        if (p.parameter == 1)
            p.frame.markedMoveFrame = 1;
    }
    // postAttackTimer 15, nonAttackLingerTimer 0.
    own_moves::KeepComboBuffer(p);
}

void HandTypes(pl0000& p, int type) { PairTypes(p, 0, type); }
void FootTypes(pl0000& p, int type) { PairTypes(p, 2, type); }

void BlendFrames(pl0000& p, int slot, float frames) { own_moves::SetPoseBlend(p, slot, frames); }

// Plays one effect in three parts under a single handle: part 0 on the player, parts 3 and 4 on
// the two slot objects. The foot bank picks slots 2 and 3, any other bank 0 and 1. An absent slot
// object loses only its own part.
void EffectTriple(pl0000& p, std::uint32_t bank, int effect, int handle)
{
    if (effect == kNone)
        return;
    EspHandle* h = &p.espHandle[std::clamp(handle, 0, 2)];
    // The top bit makes this the lowest int, -2147483648, and the three calls share it as their
    // key; the other effect helpers here pass -1 instead.
    const int key = static_cast<int>(kTripleKey);
    EspManager::CallEffectOnHandleSub(h, bank, effect, 0, &p.timeScaleHandle, &p, key, nullptr, 0);
    const int first = bank == kFootBank ? 2 : 0;
    if (cObj* a = own_moves::SlotObject(p, first))
        EspManager::CallEffectOnHandleSub(h, bank, effect, 3, &p.timeScaleHandle, a, key, nullptr, 0);
    if (cObj* b = own_moves::SlotObject(p, first + 1))
        EspManager::CallEffectOnHandleSub(h, bank, effect, 4, &p.timeScaleHandle, b, key, nullptr, 0);
}

// Unlike EffectTriple, this always uses handle 0, passes no part number for the player, and does
// not filter out kNone, so the caller must pass a real effect.
void EffectPlayerThenPair(pl0000& p, std::uint32_t bank, int effect)
{
    EspHandle* h = &p.espHandle[0];
    EspManager::CallEffect(h, bank, effect, &p.timeScaleHandle, &p, nullptr, nullptr, -1, nullptr, 0,
                           EspManager::kAnyVariant, 0, nullptr, EspManager::kAnyVariant, 1.0f);
    const int first = bank == kFootBank ? 2 : 0;
    for (int i = 0; i < 2; ++i)
        if (cObj* o = own_moves::SlotObject(p, first + i))
            EspManager::CallEffectOnHandleSub(h, bank, effect, 3 + i, &p.timeScaleHandle, o, -1, nullptr, 0);
}

void EffectFootPairOnly(pl0000& p, int effect)
{
    cObj* a = own_moves::SlotObject(p, 2);
    cObj* b = own_moves::SlotObject(p, 3);
    // All or nothing: if either foot object is absent, the player's part is not played either.
    if (a == nullptr || b == nullptr)
        return;
    EspManager::CallEffectOnObjectSub(kFootBank, effect, 0, &p.timeScaleHandle, &p, -1, nullptr, 0);
    EspManager::CallEffectOnObjectSub(kFootBank, effect, 3, &p.timeScaleHandle, a, -1, nullptr, 0);
    EspManager::CallEffectOnObjectSub(kFootBank, effect, 4, &p.timeScaleHandle, b, -1, nullptr, 0);
}

void PlayerEffect(pl0000& p, int effect)
{
    EspManager::CallEffect(nullptr, kOwnBank, effect, &p.timeScaleHandle, &p, nullptr, nullptr, -1, nullptr, 0,
                           EspManager::kAnyVariant, 0, nullptr, EspManager::kAnyVariant, 1.0f);
}

// With kNone as the number the current motion simply runs on, so a table row can ask for no new
// motion.
void Play(pl0000& p, const char* pack, int number, float blend, int seq, std::uint32_t flags)
{
    if (number != kNone)
        p.PlayActionMotion(pack, number, seq, blend, 0.0f, flags);
}

void TellHandAttackStart(pl0000& p)
{
    for (int slot = 0; slot < 2; ++slot)
        if (cPlayerWeapon* w = p.SlotWeapon(slot))
            w->OnHandAttackStart();
}

// Common opening of a blow: count it, turn, load the lunge vector, start motion, effects and
// weapon types, then clear what the previous blow left behind. A follow-up skips only the pause
// word and the challenge count, so a string is counted once.
void AttackStart(pl0000& p, const cBlow& b, bool followUp)
{
    if (!followUp) {
        p.mPauseWindowAlt = 1;  // pauseComboWindow
        // A foot blow counts as B unless its row sets countA; hand blows count as A.
        if (b.foot && !b.countA)
            p.CountChallengeB();
        else
            p.CountChallengeA();
    }
    p.TurnForAttack(0);
    SetVec(p);
    Play(p, b.pack, b.motion, b.blend, b.seq);
    EffectTriple(p, b.bank, b.effect, b.handle);
    if (b.foot)
        FootTypes(p, b.types);
    else
        HandTypes(p, b.types);
    wset::DischargeAndFlash(p);
    p.attackFaceTimer = b.faceTimer;
    // Word 4 is the hold time that DetectLoopHold adds up. Cleared together with attackHold, it
    // keeps a hold from the previous blow from carrying into this one.
    SetFloat(p, 4, 0.0f);
    p.attackHold = 0;
    p.ClearSlotAims();
    if (!b.foot && b.tell)
        TellHandAttackStart(p);
    p.mAutoRangeAsked = 0;  // autoInputBlocked
}

void DetectHold(pl0000& p, int button) { own_moves::CountHold(p, button); }

// Returns whether the button is down, not whether it counts as held; that result is attackHold,
// set once the time reaches kHoldFrames. Letting go resets both.
bool DetectLoopHold(pl0000& p, int button)
{
    const int other = button == own_moves::kHandButton ? own_moves::kFootButton : own_moves::kHandButton;
    const bool down = p.IsButtonDownUnlessPressed(button, other) != 0;
    if (down) {
        const float held = Float(p, 4) + p.timeScale;
        SetFloat(p, 4, held);
        if (held >= own_moves::kHoldFrames)
            p.attackHold = 1;
    } else {
        SetFloat(p, 4, 0.0f);
        p.attackHold = 0;
    }
    // Suppression hides the hold but keeps the time, so once it lifts with the button still down
    // past the limit, the hold is back on the next call.
    if (p.holdSuppressA != 0 || p.holdSuppressB != 0)
        p.attackHold = 0;
    return down;
}

// A loop goes on through a real hold or through the auto attack, which must answer exactly 1; the
// range is not asked while the hold is on.
bool LoopDue(pl0000& p, int button)
{
    return p.attackHold != 0 || p.AutoAttackInRange(button, Target(p)) == 1;
}

void NoteLoop(const pl0000& p) { HwDebugPrint("[Player] action %d loop\n", p.action); }

void Aim(pl0000& p, int slot, float delay, float yaw, float pitch)
{
    p.StartSlotAim(slot, delay, yaw, pitch, kYawLimit, kPitchLimit);
}

void Targets(pl0000& p, unsigned mask, unsigned rearMask)
{
    for (int slot = 0; slot < pl0000::kAimSlots; ++slot) {
        // The rear mask wins where both have a bit: mask 3 with rearMask 2 gives slot 0 the attack
        // target and slot 1 the one behind. Slots in neither mask keep what they have.
        if ((rearMask & (1u << slot)) != 0)
            p.SetSlotTargetChecked(slot, p.mBehindTarget);
        else if ((mask & (1u << slot)) != 0)
            p.SetSlotTargetChecked(slot, p.mAttackTarget);
    }
}

// Only a result of 1 renews the gun timer; other results go back to the caller unchanged.
int Fire(pl0000& p, int type, int slot)
{
    const int shot = p.UpdateSlotAims(type, slot, 1.0f);
    if (shot == 1)
        p.HoldGunTimer();
    return shot;
}

void DampGround(pl0000& p) { p.AirDampVelocity(p.mAttackTarget, kDampFloor, 0); }

void DampHover(pl0000& p) { wset::DampByTarget(p); }

void Damp(pl0000& p, bool hover)
{
    if (hover)
        DampHover(p);
    else
        DampGround(p);
}

// The recovery word is set before the motion is advanced, so the last frame carries it too. On
// kLeft the next action is already set, and the caller should stop working on this one.
own_moves::eFrame RecoveryEnd(pl0000& p, bool alwaysFall, bool recoveryFrame)
{
    if (recoveryFrame)
        p.frame.recoveryFrame = 1;
    if (p.UpdateActionMotion() == 0)
        return own_moves::eFrame::kOn;
    if (alwaysFall)
        p.SetPlayerAction(pl0000::kModeNormal, pl0000::kActionFall, 0, 2);
    else
        wset::EndAttack(p);
    return own_moves::eFrame::kLeft;
}

// An ungated window spawns on the flag alone; a gated one also needs the prop condition, which is
// not asked until the flag is up.
void PropWindow(pl0000& p, int flag, int kind, bool gated)
{
    if (A(p, flag) && (!gated || p.PropConditionMet()))
        p.SpawnSpecialProp(kind);
}

bool HitFeedback(pl0000& p, bool foot)
{
    if (p.AnyAttackHit() == 0)
        return false;
    own_moves::HitFeedback(p, kHitPause, !foot);
    return true;
}

void Tail(pl0000& p, const cTail& t)
{
    // Facing goes on while the face timer runs, and again from step faceFromStep on, even if the
    // timer is spent.
    if (t.face && (p.attackFaceTimer > 0.0f || p.step >= t.faceFromStep))
        own_moves::FaceAttackTarget(p);
    // The lunge takes the stored amount before the decay below, so the first frame uses the full
    // value.
    p.AttackLunge(p.mAttackTarget, t.lungeVec ? p.actionWork.Float(actVec + 2) : 0.0f, 0, 0);
    if (t.decay) {
        // At timeScale 1 the factor is 0.7, so 10 becomes 7 and then 4.9; at 0.5 it is 0.85. This
        // keeps the fading roughly in step with slowed time.
        const float k = 1.0f - kLungeDecay * p.timeScale;
        for (int i = actVec; i < actVec + 4; ++i)
            p.actionWork.SetFloat(i, p.actionWork.Float(i) * k);
    }
    p.ApplyLocalVelocity(kLocalDecay);
    HitFeedback(p, t.foot);
}

bool IsGunCode(int code) { return code == 7 || code == 15; }

// Wider than IsGunCode: foot codes 1 and 13 shoot as well, though they do not belong to this set.
bool FootShoots(const pl0000& p)
{
    const int c = p.FootCode();
    return c == 1 || c == 7 || c == 13 || c == 15;
}

} // namespace gun7

void pl0000::CheckGunSet() { gun7::Check(*this); }

void pl0000::ExecGunSet()
{
    using namespace gun7;
    // Must run before the dispatch, because the handler may move step on from 0 in the same call.
    if (step == 0)
        wset::NoteStart(*this);
    switch (action) {
    case GunPunchString:
    case AirGunPunchString: ExecString(*this); break;
    case GunRushPunch: ExecRush(*this); break;
    case GunBackShot: ExecBackShot(*this); break;
    case GunSideFire:
    case AirGunSideFire:
    case GunSideFireKick: ExecSideFire(*this); break;
    case GunHandKickPunch: ExecHandKickPunch(*this); break;
    case GunKickString: ExecKickString(*this); break;
    case GunHandKick:
    case GunDoubleHandKick:
    case AirGunDoubleHandKick:
    case GunDoubleHandDoubleKick:
    case GunDoubleHandTripleKick:
    case GunTripleHandKicks:
    case AirGunTripleHandKicks: ExecKickLoop(*this); break;
    case GunKickFinisher:
    case GunPunchFinisher: ExecFinisher(*this); break;
    // An action with no handler is ended at once instead of leaving the player stuck in it.
    default: EndAction(1); break;
    }
}

void pl0000::FillGunRows(HandlerTable& check, HandlerTable& exec)
{
    // Both ends are included, and the action number itself is the index, so the tables must reach
    // past kLast. Entries outside the range are left alone.
    for (int a = gun7::kFirst; a <= gun7::kLast; ++a) {
        check[static_cast<std::size_t>(a)] = &pl0000::CheckGunSet;
        exec[static_cast<std::size_t>(a)] = &pl0000::ExecGunSet;
    }
}
