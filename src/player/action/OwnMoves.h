#pragma once
// What the handlers of the player's own moves (volleys, hand strings,
// kicks) share: the sequence flag tests, the words an attack raises every
// frame, the attack input buffer, the repel test and the check rule that
// reads the motion's windows (repel, A4, attack input, jump and evade,
// A2), one row per action.

#include "player/pl0000.h"

#include <cstdint>

class cPlayerWeapon;

namespace own_moves {

constexpr int kRepelAction = 410;
constexpr int kNoRepel = -1;
constexpr float kBufferFrames = 15.0f;
constexpr float kPushed = 90000.0f;
constexpr float kTurnRate = 0.3f;
constexpr float kTurnStep = 0.5235988f;  // 30 degrees
constexpr int kHandButton = 0;
constexpr int kFootButton = 1;
constexpr int kSpecialOnlyHandCode = 3;
// Effect banks: the player's own and the string weapons'.
constexpr std::uint32_t kOwnBank = 0x10000;
constexpr std::uint32_t kStringBank = 0x30080;
// The hold count word and the frames held that raise the hold.
constexpr int kHoldCountWord = 12;
constexpr float kHoldFrames = 10.0f;

// Flag n of sequence word A or B (0 the most significant bit).
inline bool A(const pl0000& p, int n) { return p.motion.seq.TestFlagA(n) != 0; }
inline bool B(const pl0000& p, int n) { return p.motion.seq.TestFlagB(n) != 0; }

// The attack-input test of a check: none; W (hand code 3: CheckAttackInput
// 6 in step 3 only; others: 3 while A19 is open); W3 (A19 open with hand
// code 3: CheckAttackInput 6); K (hand code 3 in step 3 only:
// CheckAttackInput 6).
enum class eInput : std::uint8_t { kNone, kW, kW3, kK };
// The jump and evade test: always, or J5 (only while A5 is open or from
// step 2 on).
enum class eJump : std::uint8_t { kAlways, kJ5 };
// The end at A2: stick (pushed: end or fall), ground stick (in the air the
// fall at once, on the ground the end while pushed), fall (at once), none (A2 ends nothing).
enum class eEnd : std::uint8_t { kStick, kGroundStick, kFall, kNone };

struct cCheckRule {
    // Action 410's parameter by the action's parameter 0-3 (kNoRepel: no
    // repel test); parameters above 3 take the last.
    std::int8_t repel[4];
    std::int8_t commonMode;
    eInput input;
    eJump jump;
    eEnd end;
    // CheckAccessoryAction(1) right after the step test.
    bool accessory = false;
    // While the step is below earlyBelow and A2 is closed, the common
    // transitions run in earlyMode instead (earlyBelow 0: never).
    std::int8_t earlyMode = 0;
    std::int8_t earlyBelow = 0;
    // The windows are read from step 0 on (no first-frame guard).
    bool fromStepZero = false;
    // Called when the jump and evade test started an action.
    void (*onJump)(pl0000& p) = nullptr;
    // In the early mode the A4 transitions are skipped under the auto-input
    // accessory.
    bool earlySkipsAuto = false;
};

// When repelledFlag is set: action 410 with the rule's parameter (1).
int RepelTest(pl0000& p, const cCheckRule& rule);
// The whole check: repel, nothing before step 1, the accessory, A4, the
// attack input, jump and evade, then the end rule at A2.
void RunCheck(pl0000& p, const cCheckRule& rule);
// The end rule alone (the A2 test is the caller's).
void EndByRule(pl0000& p, eEnd end);

// The per-frame words of an attack: attacking, the attack boost, the
// string shot kinds, and (holdTargets) the kept shot targets.
void RaiseAttackWords(pl0000& p, bool holdTargets);
// The combo survives 15 frames after the action.
inline void KeepComboBuffer(pl0000& p)
{
    p.mComboTime = kBufferFrames;
    p.comboTimeB = 0.0f;
}
// Early attack input: both buffer timers 15 while hand or foot is held.
void BufferWhileHeld(pl0000& p);
// Pad pulses of flags A20, A21, A30 and A31 (2 frames each).
void VibrationPulses(pl0000& p);
// While the stick is pushed: its yaw as the target angle, turned toward.
void TurnWithStick(pl0000& p);
// Lowers a float work word by the time scale (not below 0); true once it
// is out.
bool CountDown(pl0000& p, int word);
// Under the prop condition, once the work timer runs out: the timer set to
// `frames`, the count up by one and prop oddKind or evenKind by the count.
void AlternateProps(pl0000& p, int timerWord, int countWord, float frames, int oddKind, int evenKind);
// Hand codes 10 and 11 keep the companion part out.
inline bool CompanionJoins(const pl0000& p) { return p.HandCode() != 10 && p.HandCode() != 11; }
// The open windows of the motion's sequence copied into seqWindowBuffer;
// one of the kind (any kind when negative) puts the combo into its score
// mode.
void ScoreOpenWindows(pl0000& p, int kind);
// Hold counting on a button (work word 12): 10 frames held raise the
// hold; a suppressed hold stays down.
void CountHold(pl0000& p, int button);
// The hold is up, or the auto attack of the button's side has the attack
// target in range.
bool HoldOrAuto(pl0000& p, int button);

// The hold-fire weapon codes (1, 7, 9, 13, 15): longer gun delays, no
// shots armed at the hit.
bool IsHoldFireCode(int code);
// The weapon object of a slot (0-1 hands, 2-3 feet) in the active set, or
// null.
cObj* SlotObject(pl0000& p, int slot);
// StartSlotAim with the offsets and the limits in degrees; 1 when armed.
int StartSlotAimDegrees(pl0000& p, int slot, float delay, float yaw, float pitch, float limitA, float limitB);
// The pose blend length of the weapon object of a slot, when there is one.
void SetPoseBlend(pl0000& p, int slot, float frames);
// Toward the attack target: the target angle, then the turn (0.3, 30
// degrees).
void FaceAttackTarget(pl0000& p);
// When an attack volume hit: the hit word (the hand's or the plain one),
// the attack volumes paused for `pause` frames and the hit vibration.
void HitFeedback(pl0000& p, float pause, bool handHit = true);

} // namespace own_moves
