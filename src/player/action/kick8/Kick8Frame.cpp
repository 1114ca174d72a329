// What every action of foot weapon code 8 shares: the check rows, the
// prologue, the foot weapon's effect pair, the hold, the props, the tail;
// the handler rows.

#include "player/action/kick8/Kick8Set.h"

#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hw/math/HwAngle.h"
#include "player/action/KickStep.h"
#include "player/action/MoveWords.h"
#include "player/action/wset/WsetFrame.h"
#include "player/CostumePartHooks.h"
#include "state/GameProgress.h"
#include "weapon/cPlayerWeapon.h"

#include <algorithm>

namespace kick8 {

namespace {

using own_moves::A;
using own_moves::B;
using own_moves::cCheckRule;
using own_moves::eEnd;
using own_moves::eInput;
using own_moves::eJump;

constexpr int kEarlyMode = 4;
constexpr int kFlurryEarlyBelow = 8;
constexpr float kLungeDecay = 0.3f;
constexpr float kLocalDecay = 0.95f;
constexpr int kCompanionEffect = 0xb8;
constexpr float kFollowTime = 60.0f;

// Rows by action (183-194); rule.input is the hand-code-3 test where the
// action has one (183, 193, 194 take it only with hand code 3).
constexpr cCheckRule kRules[kLast - kFirst + 1] = {
    {{0, 0, 0, 0}, 0, eInput::kW, eJump::kAlways, eEnd::kStick, true},                 // 183
    {{2, 2, 2, 2}, 0, eInput::kNone, eJump::kAlways, eEnd::kGroundStick},             // 184
    {{2, 2, 2, 2}, 0, eInput::kNone, eJump::kAlways, eEnd::kGroundStick},             // 185
    {{3, 3, 3, 3}, 0, eInput::kW3, eJump::kAlways, eEnd::kGroundStick, false, kEarlyMode, kFlurryEarlyBelow, false,
     nullptr, true},                                                                  // 186
    {{3, 3, 3, 3}, 0, eInput::kNone, eJump::kAlways, eEnd::kGroundStick},             // 187
    {{3, 3, 3, 3}, 0, eInput::kNone, eJump::kAlways, eEnd::kGroundStick},             // 188
    {{3, 3, 3, 3}, 0, eInput::kNone, eJump::kAlways, eEnd::kStick},                   // 189
    {{3, 2, 3, 3}, 0, eInput::kNone, eJump::kAlways, eEnd::kGroundStick},             // 190
    {{3, 3, 3, 3}, 0, eInput::kNone, eJump::kAlways, eEnd::kFall},                    // 191
    {{3, 2, 3, 3}, 0, eInput::kNone, eJump::kAlways, eEnd::kGroundStick},             // 192
    {{2, 2, 2, 2}, 0, eInput::kW, eJump::kAlways, eEnd::kStick},                      // 193
    {{2, 2, 2, 2}, 0, eInput::kW, eJump::kAlways, eEnd::kStick},                      // 194
};

// The actions whose A19 opens the common transitions in mode 4.
bool A19Transitions(const pl0000& p)
{
    // The triple kick opens at event 19 only when IsAutoInputAccessory returns 0; HandKick and
    // PauseKick do so without that test.
    if (p.action == DoubleHandTripleKick)
        return p.IsAutoInputAccessory() == 0;
    return p.action == HandKick || p.action == PauseKick;
}


} // namespace

// A clip without a pack is a no-op and the current motion goes on. A clip with its own sequence
// pack cannot use PlayActionMotion, which takes a single pack, so motion and track are looked up
// here and handed to PlaySeq together.
void PlayClip(pl0000& p, const cClip& c, float blend, float start, std::uint32_t flags)
{
    if (c.pack == nullptr)
        return;
    if (c.seqPack == nullptr || c.seq < 0) {
        p.PlayActionMotion(c.pack, c.number, c.seq, blend, start, flags);
        return;
    }
    // The sequence of another pack: the motion as usual, then the track.
    char path[64];
    char seqPath[64];
    // Both paths must be built before anything plays; if either fails, motionMissing is set and
    // the old motion is left alone.
    if (pl0000::MotionPath(path, sizeof path, c.pack, c.number, pl0000::kMotionNone) == 0 ||
        pl0000::MotionPath(seqPath, sizeof seqPath, c.seqPack, c.number, c.seq) == 0) {
        p.motionMissing = 1;
        return;
    }
    std::uint32_t size = 0;
    void* data = FindFile(path, &size);
    const MotFile m = data != nullptr ? MotFile::Make(data, size) : MotFile{};
    if (!m) {
        // The player's own path reports the missing motion once.
        p.PlayActionMotion(c.pack, c.number, pl0000::kMotionNone, blend, start, flags);
        return;
    }
    p.motionMissing = 0;
    std::uint32_t seqSize = 0;
    const void* seqData = FindFile(seqPath, &seqSize);
    // A track file that is not found is passed as null with size 0, so it does not stop the motion
    // from being started.
    p.motion.PlaySeq(m, seqData, seqData != nullptr ? seqSize : 0, blend, start, p.timeScale, flags, 0);
}

void Check(pl0000& p)
{
    // The rule table has rows only for kFirst to kLast, so this test must come before the index is
    // formed.
    if (p.action < kFirst || p.action > kLast)
        return;
    // The row is copied because the table is constant and the hand code changes some fields for
    // this call only.
    cCheckRule rule = kRules[p.action - kFirst];
    // HandKick gets its repel level from the hand code: 3 in all four entries with kAltHandCode, 2
    // with any other.
    if (p.action == HandKick)
        rule.repel[0] = rule.repel[1] = rule.repel[2] = rule.repel[3] = p.HandCode() == kAltHandCode ? 3 : 2;
    const bool code3 = p.HandCode() == own_moves::kSpecialOnlyHandCode;
    // Only kW depends on hand code 3 here. The kW3 of action 186 is passed on unchanged.
    if (rule.input == eInput::kW && !code3)
        rule.input = eInput::kNone;
    // The repel test runs even in step 0, but the transitions below wait until the action has
    // passed its first step.
    if (own_moves::RepelTest(p, rule) != 0 || p.step < 1)
        return;
    // The dash jump kick lands once it falls onto the ground.
    if (p.action == DashJumpKick && p.step == 3 && p.mVelocity.y <= 0.0f && p.IsGrounded() != 0)
        p.step = 4;
    // A nonzero result means a transition was taken, so RunCheck must not go on with the rule of
    // the old action.
    if (A19Transitions(p) && A(p, 19) && p.CheckCommonTransitions(kEarlyMode) != 0)
        return;
    own_moves::RunCheck(p, rule);
}

void Prologue(pl0000& p, int buffers, bool plain)
{
    // A plain prologue touches neither the window lengths nor the combo buffer. Otherwise a
    // positive buffers value replaces both lengths before KeepComboBuffer runs; 0 leaves them as
    // they are.
    if (!plain) {
        if (buffers > 0)
            p.windows.length[0] = p.windows.length[1] = buffers;
        own_moves::KeepComboBuffer(p);
    }
    own_moves::RaiseAttackWords(p, true);
    p.frame.shortHandShots = 1;
}

// The effect has two parts, sub 0 on the player and sub 3 on the foot weapon's object. Without
// that object neither part is started, so the pair is not left half done. With a handle both parts
// are called on it.
void FootPair(pl0000& p, EspHandle* handle, int effect)
{
    cObj* foot = own_moves::SlotObject(p, 2);
    if (foot == nullptr || effect == kNone)
        return;
    if (handle != nullptr) {
        EspManager::CallEffectOnHandleSub(handle, kBank, effect, 0, &p.timeScaleHandle, &p, -1, nullptr, 0);
        EspManager::CallEffectOnHandleSub(handle, kBank, effect, 3, &p.timeScaleHandle, foot, -1, nullptr, 0);
        return;
    }
    EspManager::CallEffectOnObjectSub(kBank, effect, 0, &p.timeScaleHandle, &p, -1, nullptr, 0);
    EspManager::CallEffectOnObjectSub(kBank, effect, 3, &p.timeScaleHandle, foot, -1, nullptr, 0);
}

// The time held grows by timeScale, and at kHoldFrames the hold is raised. Before that attackHold
// keeps its earlier value; releasing the button clears both.
void CountFootHold(pl0000& p, bool cancelled)
{
    if (p.IsButtonDown(own_moves::kFootButton) != 0) {
        const float held = p.actionWork.Float(kHoldTime) + p.timeScale;
        p.actionWork.SetFloat(kHoldTime, held);
        if (held >= own_moves::kHoldFrames)
            p.attackHold = 1;
    } else {
        p.actionWork.SetFloat(kHoldTime, 0.0f);
        p.attackHold = 0;
    }
    // Suppression masks only attackHold and leaves the time running, so a button that stays down
    // raises the hold again in the first later call without suppression.
    if (cancelled && (p.holdSuppressA != 0 || p.holdSuppressB != 0))
        p.attackHold = 0;
}

void TimedProps(pl0000& p, int kind)
{
    // While the condition fails the timer stands still, so the wait resumes where it stopped.
    if (!p.PropConditionMet())
        return;
    cKick8Words& w = p.kick8;
    w.specialPropTimer -= p.timeScale;
    if (w.specialPropTimer > 0.0f)
        return;
    w.specialPropCount += 1;
    // The timer restarts from the full interval and drops any overshoot, so one call spawns one
    // prop at most, however large timeScale is.
    w.specialPropTimer = kPropFrames;
    // A kind of 0 or more is used as given. A negative one alternates by the count, already raised
    // above: the first prop is 25, the second 29, the third 25.
    p.SpawnSpecialProp(kind >= 0 ? kind : (w.specialPropCount % 2 != 0 ? 25 : 29));
}

void ResetVec(pl0000& p) { kick_step::ResetLunge(p); }

// True is returned only by the call in which the time runs out. From 1.5 at scale 1 the calls give
// false (0.5 left), true (-0.5), and then false, because a time at or below 0 is not counted any
// more.
bool CountCompanion(pl0000& p)
{
    const float before = p.actionWork.Float(kCompanion);
    if (before <= 0.0f)
        return false;
    const float after = before - p.timeScale;
    p.actionWork.SetFloat(kCompanion, after);
    return after <= 0.0f;
}

void LatchCompanion(pl0000& p)
{
    if (p.mCompanionPart != nullptr)
        p.kick8.companionAttackLatch = 1;
}

// Without a companion part nothing happens, so callers need no test of their own. The effect uses
// espHandle[0], the same handle LoopKick passes on for rows with loopEffectOnHandle.
void CompanionSetUp(pl0000& p)
{
    if (p.mCompanionPart == nullptr)
        return;
    SetFollowOffset(p.mCompanionPart, kFollowTime, 0);
    EspManager::CallEffectOnHandleSub(&p.espHandle[0], kOwnBank, kCompanionEffect, 0, &p.timeScaleHandle, &p, -1,
                                      nullptr, 0);
    EspManager::CallEffectOnHandleSub(&p.espHandle[0], kOwnBank, kCompanionEffect, 1, &p.timeScaleHandle,
                                      p.mCompanionPart, -1, nullptr, 0);
}

void Tail(pl0000& p, const cTailRule& rule)
{
    const bool timed = p.attackFaceTimer > 0.0f || rule.faceAlways;
    // skipFace wins over both the timer and faceAlways. With faceNeedsTarget a missing target also
    // leaves the facing as it is.
    if (timed && !rule.skipFace && (!rule.faceNeedsTarget || p.mAttackTarget != nullptr)) {
        p.FaceObject(p.mAttackTarget, 0);
        p.TurnToTargetAngle(own_moves::kTurnRate, own_moves::kTurnStep);
    }
    // Event 0 writes the lunge before AttackLunge reads it, so the first frame uses the full value
    // and the decay starts after that.
    if (rule.lungeB0 > 0.0f && B(p, 0))
        p.actionWork.SetFloat(kVecZ, rule.lungeB0);
    p.AttackLunge(p.mAttackTarget, rule.lungeB0 > 0.0f ? p.actionWork.Float(kVecZ) : 0.0f, 0, 0);
    // At timeScale 1 the factor is 0.7, so a word of 0.3 goes to 0.21 and then 0.147.
    const float decay = 1.0f - kLungeDecay * p.timeScale;
    for (int w = kVecX; w < kVecX + 4; ++w)
        p.actionWork.SetFloat(w, p.actionWork.Float(w) * decay);
    p.ApplyLocalVelocity(kLocalDecay);
    // OnHit stands first in the condition so that it runs every frame; with hitLift tested first,
    // rules without a lift would lose their hit pause and effect.
    if (kick_step::OnHit(p, rule.hitPause, rule.hitEffect) && rule.hitLift != 0.0f)
        p.mVelocity.y = rule.hitLift;
}

// This both advances the motion and ends the action, so it serves as the whole frame work of a
// last step. The caller must return its result: kLeft tells ExecFlurry to skip the tail.
own_moves::eFrame EndAtEnd(pl0000& p, bool alwaysFall)
{
    if (p.UpdateActionMotion() == 0)
        return own_moves::eFrame::kOn;
    if (alwaysFall)
        p.SetPlayerAction(pl0000::kModeNormal, pl0000::kActionFall, 0, 2);
    else
        move_words::EndOrFall(p, 1, 2);
    return own_moves::eFrame::kLeft;
}

bool SpinReachesStart(float yaw, float saved, float turn)
{
    constexpr float kSnapWindow = 0.7853982f;  // 45 degrees
    // The rest of the turn is measured in the direction of growing yaw. With 0.5 left the result
    // is true; with 1.0 left it is false for a turn of 0.3 and true for 1.2. A negative rest never
    // snaps.
    const float left = WrapAngle(saved - yaw);
    // A turn wider than the window would step over it: snap when it would
    // cross the start.
    return left >= 0.0f && (left < kSnapWindow || turn > left);
}

// The seven neighbouring pairs of the eight timers vote. A fall counts as down, a rise or an equal
// pair as up, and seven votes cannot tie. Steadily rising timers give 1, falling ones 0, and eight
// equal ones 1.
int CircleSense(const float (&timers)[8])
{
    int up = 0;
    int down = 0;
    for (int k = 0; k < 7; ++k) {
        if (timers[k + 1] < timers[k])
            ++down;
        else
            ++up;
    }
    return up >= down ? 1 : 0;
}

bool AttachmentCreated(pl0000& p)
{
    // The code-9 weapon raises workG while its thrown copy is out.
    const cPlayerWeapon* w = p.SlotWeapon(0);
    return w != nullptr && w->workG != 0;
}

} // namespace kick8

void pl0000::CheckKick8() { kick8::Check(*this); }

void pl0000::ExecKick8()
{
    using namespace kick8;
    // The start has to be noted before the dispatch, because the handlers move the step on from 0
    // themselves.
    if (step == 0)
        wset::NoteStart(*this);
    switch (action) {
    case FootKickString:
    case DoubleHandKick:
    case DoubleHandTripleKick:
    case AirDoubleHandKick:
    case HandKick:
    case PauseKick: ExecKickString(*this); break;
    case KickFlurry: ExecFlurry(*this); break;
    case DoubleHandDoubleKick:
    case TripleHandKick:
    case AirTripleHandKick: ExecSpinKick(*this); break;
    case StickSpin: ExecStickSpin(*this); break;
    case DashJumpKick: ExecDashJumpKick(*this); break;
    // An action number without a handler here is ended, so the player does not stay stuck in it.
    default: EndAction(1); break;
    }
}

void pl0000::FillKick8Rows(HandlerTable& check, HandlerTable& exec)
{
    // The range includes kLast, and the tables are indexed by the action number itself, so both
    // need at least kLast + 1 entries.
    for (int a = kick8::kFirst; a <= kick8::kLast; ++a) {
        check[static_cast<std::size_t>(a)] = &pl0000::CheckKick8;
        exec[static_cast<std::size_t>(a)] = &pl0000::ExecKick8;
    }
}
