// The common frame of the own moves: the check rule, the attack words and
// the buffer.

#include "player/action/OwnMoves.h"

#include "scene/ComboManager.h"
#include "weapon/cPlayerWeapon.h"
#include "state/GameProgress.h"

#include <algorithm>

namespace own_moves {

namespace {

// Gives the own moves one shared frame: RunCheck reads a rule row and the windows of the running
// motion to decide what may interrupt the move, and small helpers handle work timers, holds,
// aiming and hit feedback. RunCheck goes from the strongest interruption to the weakest and stops
// at the first that starts an action; EndByRule comes last. The helpers keep their counts in the
// action's work words, so callers must give each timer a word of its own and call it once per
// frame.
struct cPulse {
    int flag;
    float strength;
};
constexpr cPulse kPulses[] = {{20, 0.2f}, {21, 0.5f}, {30, 0.7f}, {31, 1.0f}};
constexpr int kPulseFrames = 2;

} // namespace

int RepelTest(pl0000& p, const cCheckRule& rule)
{
    if (p.repelledFlag == 0)
        return 0;
    // A parameter of 5 uses entry 3 and a negative one entry 0, so the table is not read out of
    // bounds.
    const int param = std::clamp(p.parameter, 0, 3);
    const int repel = rule.repel[param];
    if (repel == kNoRepel)
        return 0;
    p.SetPlayerAction(pl0000::kModeNormal, kRepelAction, 0, repel);
    return 1;
}

// Returning means the move goes on; breaking means it ends. With kGroundStick in the air an idle
// stick still ends it, and the last test then picks the fall. kFall picks the fall even on the
// ground.
void EndByRule(pl0000& p, eEnd end)
{
    const bool grounded = p.IsGrounded() != 0;
    const bool pushed = p.stick.mStickMag2 > kPushed;
    switch (end) {
    case eEnd::kStick:
        if (!pushed)
            return;
        break;
    case eEnd::kGroundStick:
        if (grounded && !pushed)
            return;
        break;
    case eEnd::kFall:
        break;
    case eEnd::kNone:
        return;
    }
    if (grounded && end != eEnd::kFall)
        p.EndAction(1);
    else
        p.SetPlayerAction(pl0000::kModeNormal, pl0000::kActionFall, 0, 2);
}

void RunCheck(pl0000& p, const cCheckRule& rule)
{
    // The repel test stands before the step guard, so a move can be repelled in its very first
    // step.
    if (RepelTest(p, rule) != 0 || (p.step < 1 && !rule.fromStepZero))
        return;
    if (rule.accessory && p.CheckAccessoryAction(1) != 0)
        return;
    // Read once, before any transition: it both closes the early mode and opens the end rule
    // below. With earlyBelow 3, step 1 uses earlyMode until A2 opens, then commonMode.
    const bool endWindow = A(p, 2);
    const bool early = p.step < rule.earlyBelow && !endWindow;
    const int mode = early ? rule.earlyMode : rule.commonMode;
    const bool skipA4 = early && rule.earlySkipsAuto && p.IsAutoInputAccessory() != 0;
    if (!skipA4 && A(p, 4) && p.CheckCommonTransitions(mode) != 0)
        return;
    const bool code3 = p.HandCode() == kSpecialOnlyHandCode;
    switch (rule.input) {
    case eInput::kNone:
        break;
    case eInput::kW:
        if (code3 ? p.step == 3 && p.CheckAttackInput(6) != 0 : A(p, 19) && p.CheckAttackInput(3) != 0)
            return;
        break;
    case eInput::kW3:
        if (code3 && A(p, 19) && p.CheckAttackInput(6) != 0)
            return;
        break;
    case eInput::kK:
        if (code3 && p.step == 3 && p.CheckAttackInput(6) != 0)
            return;
        break;
    }
    const bool jumpOpen = rule.jump == eJump::kAlways || A(p, 5) || p.step >= 2;
    if (jumpOpen && p.CheckJumpEvadeInput() != 0) {
        // Runs after the new action has been started, so the hook sees the player already in it.
        if (rule.onJump != nullptr)
            rule.onJump(p);
        return;
    }
    if (endWindow)
        EndByRule(p, rule.end);
}

void RaiseAttackWords(pl0000& p, bool holdTargets)
{
    p.frame.frameAttacking = 1;
    p.mFlagRecover = 1;
    p.frame.frameSlotAimA = 1;
    if (holdTargets)
        p.mTargetsValid = 1;
}

void BufferWhileHeld(pl0000& p)
{
    // Renewed on each call with a button down, so the 15 frames count from the release.
    if (p.IsButtonDown(kHandButton) != 0 || p.IsButtonDown(kFootButton) != 0)
        p.mComboTime = p.comboTimeB = kBufferFrames;
}

void VibrationPulses(pl0000& p)
{
    for (const cPulse& pulse : kPulses)
        if (A(p, pulse.flag))
            p.Vibrate(pulse.strength, pulse.strength, kPulseFrames);
}

void TurnWithStick(pl0000& p)
{
    if (p.stick.mStickMag2 <= kPushed)
        return;
    p.FaceStickDirection();
    p.TurnToTargetAngle(kTurnRate, kTurnStep);
}

void ScoreOpenWindows(pl0000& p, int kind)
{
    const int n = p.motion.seq.GetActiveWindows(p.seqWindowBuffer, pl0000::kSeqWindowBuffer);
    // One matching window is enough; the score mode is set at most once per call.
    for (int i = 0; i < n; ++i)
        if (kind < 0 || p.seqWindowBuffer[i].kind == kind) {
            ComboManager::SetScoreMode();
            return;
        }
}

bool CountDown(pl0000& p, int word)
{
    // With 0.5 left and a time scale of 1, v is -0.5, the word becomes 0 and the result is true.
    // It stays true on later calls until the caller sets the word again.
    const float v = p.actionWork.Float(word) - p.timeScale;
    p.actionWork.SetFloat(word, std::max(v, 0.0f));
    return v <= 0.0f;
}

void AlternateProps(pl0000& p, int timerWord, int countWord, float frames, int oddKind, int evenKind)
{
    // The timer stands still while the prop condition fails, because CountDown is then not called.
    if (!p.PropConditionMet() || !CountDown(p, timerWord))
        return;
    auto& w = p.actionWork;
    w.SetFloat(timerWord, frames);
    // Raised before the choice, so a count starting at 0 gives oddKind first, then evenKind.
    w.SetInt(countWord, w.Int(countWord) + 1);
    p.SpawnSpecialProp(w.Int(countWord) % 2 == 1 ? oddKind : evenKind);
}

void CountHold(pl0000& p, int button)
{
    if (p.IsButtonDown(button) != 0) {
        // Counts scaled time: 10 calls at time scale 1, 20 at 0.5.
        const float held = p.actionWork.Float(kHoldCountWord) + p.timeScale;
        p.actionWork.SetFloat(kHoldCountWord, held);
        if (held >= kHoldFrames)
            p.attackHold = 1;
    } else {
        p.actionWork.SetFloat(kHoldCountWord, 0.0f);
        p.attackHold = 0;
    }
    // Only the hold is lowered, not the count, so a button kept down raises the hold again on the
    // first call after the suppression ends.
    if (p.holdSuppressA != 0 || p.holdSuppressB != 0)
        p.attackHold = 0;
}

bool HoldOrAuto(pl0000& p, int button)
{
    return p.attackHold != 0 || p.AutoAttackInRange(button, dynamic_cast<cGameObj*>(p.mAttackTarget)) != 0;
}

bool IsHoldFireCode(int code)
{
    for (int c : {1, 7, 9, 13, 15})
        if (c == code)
            return true;
    return false;
}

cObj* SlotObject(pl0000& p, int slot)
{
    const int set = gGameProgress.weaponSets.GetActiveSet();
    // An out of range set or slot gives null instead of reading past the table.
    return set >= 0 && set < 3 && slot >= 0 && slot < 4 ? p.mWeaponObj[set][slot] : nullptr;
}

void SetPoseBlend(pl0000& p, int slot, float frames)
{
    if (cPlayerWeapon* w = p.SlotWeapon(slot))
        w->poseBlendFrames = frames;
}

void FaceAttackTarget(pl0000& p)
{
    p.FaceObject(p.mAttackTarget, 0);
    p.TurnToTargetAngle(kTurnRate, kTurnStep);
}

void HitFeedback(pl0000& p, float pause, bool handHit)
{
    // Without a hit nothing is touched, so a pause already running is not overwritten.
    if (p.AnyAttackHit() == 0)
        return;
    if (handHit)
        p.frame.frameHandAttackHit = 1;
    else
        p.frame.frameAttackHit = 1;
    p.mNoAttackTimer = pause;
    p.HitVibration(0);
}

int StartSlotAimDegrees(pl0000& p, int slot, float delay, float yaw, float pitch, float limitA, float limitB)
{
    constexpr float kDegree = 0.017453292f;
    // Only the angles are converted; the delay passes through in frames. A limit of 70 becomes
    // about 1.2217 radians.
    return p.StartSlotAim(slot, delay, yaw * kDegree, pitch * kDegree, limitA * kDegree, limitB * kDegree);
}

} // namespace own_moves
