// The set of codes 6 and 14: what its actions share, the check rows of
// 132-148, the per-frame words and the rows of the handler tables.

#include "player/action/wset/Code6Set.h"

#include "esp/EspCallEffect.h"
#include "state/GameProgress.h"
#include "weapon/cPlayerWeapon.h"

#include <algorithm>

using own_moves::A;

namespace wset::c6 {

// Any stored variant other than 1 reads as 0, so the result can index two-entry tables and serve
// as a sequence number without a range check.
int FormOf(int slot) { return gGameProgress.weaponSets.GetActiveVariant(slot) == 1 ? 1 : 0; }

// A side owns two neighbouring slots starting at FirstSlotOf(side). Both guns get the same code,
// and an empty slot is skipped, so a single gun still moves.
void SideMotion(pl0000& p, eSide side, int code)
{
    // A negative code means no motion: the feet's middle and closing codes in the form switch are
    // -1 and leave the guns as they are.
    if (code < 0)
        return;
    for (int s = FirstSlotOf(side); s < FirstSlotOf(side) + 2; ++s)
        if (cPlayerWeapon* w = p.SlotWeapon(s))
            w->SetMotion(code);
}

// Clears autoReturn on both guns of the side. The form switch repeats this on each frame of its
// middle step instead of once at its start.
void HoldSideMotion(pl0000& p, eSide side)
{
    for (int s = FirstSlotOf(side); s < FirstSlotOf(side) + 2; ++s)
        if (cPlayerWeapon* w = p.SlotWeapon(s))
            w->autoReturn = 0;
}

// The form switch passes the form just entered, 0 or 1, right after storing it as the active
// variant, so both guns carry the same state as the slot.
void SetSideEffectState(pl0000& p, eSide side, std::uint32_t state)
{
    for (int s = FirstSlotOf(side); s < FirstSlotOf(side) + 2; ++s)
        if (cPlayerWeapon* w = p.SlotWeapon(s))
            w->effectState = state;
}

// A negative slot plays one effect on the player alone. Any other slot plays a pair, one half on
// the player and one on that slot's weapon, under the same handle and key.
void Effect(pl0000& p, int handle, std::uint32_t bank, int effect, int slot)
{
    if (effect < 0)
        return;
    // The clamp keeps the index inside espHandle: a handle that is too large shares the last entry
    // instead of reaching past the array.
    EspHandle* h = &p.espHandle[std::clamp(handle, 0, pl0000::kEffectHandles - 1)];
    if (slot < 0) {
        EspManager::CallEffectOnHandle(h, bank, effect, &p.timeScaleHandle, &p, -1, nullptr, 0);
        return;
    }
    // The weapon is looked up before either half starts, so an empty slot gives no effect at all
    // rather than the player's half alone.
    cPlayerWeapon* w = p.SlotWeapon(slot);
    if (w == nullptr)
        return;
    const int key = static_cast<int>(kPairKey);
    EspManager::CallEffectOnHandleSub(h, bank, effect, kPlayerSub, &p.timeScaleHandle, &p, key, nullptr, 0);
    EspManager::CallEffectOnHandleSub(h, bank, effect, kWeaponSub, &p.timeScaleHandle, w, key, nullptr, 0);
}

// A negative entry means silence. Otherwise the sound is started first, and what PlaySe returns is
// added to the motion's sound list.
void MotionSound(pl0000& p, int entry)
{
    if (entry >= 0)
        p.motion.sounds.Add(p.PlaySe(entry, kSoundTable, 1, 0), 0.0f);
}

// Hand attacks count towards challenge A and foot attacks towards B. The form switch does the same
// marking and counting itself, but without the turn made here.
void StartSideAttack(pl0000& p, eSide side)
{
    p.weaponSetAttack = 1;
    if (side == eSide::kHand)
        p.CountChallengeA();
    else
        p.CountChallengeB();
    p.TurnForAttack(0);
}

namespace frame {

constexpr std::int32_t kLongBuffer = 20;
constexpr std::int32_t kShortBuffer = 15;

// The per-frame words by action: buffers (0 unchanged), slot-shot words,
// the aim keep, the combo keep.
struct cSetWords {
    std::int8_t buffers;
    bool modeA, modeB, aimKeep, comboKeep;
};
// Indexed by action - kFirst, so the rows must stay in action order. A row left out at the end
// would compile and read as all zero and false.
constexpr cSetWords kWords[kLast - kFirst + 1] = {
    {kShortBuffer, false, false, false, true},  // 132
    {kShortBuffer, false, false, false, true},  // 133
    {kShortBuffer, false, false, false, true},  // 134
    {kShortBuffer, false, false, false, true},  // 135
    {kLongBuffer, true, true, false, true},     // 136
    {kShortBuffer, false, false, false, true},  // 137
    {0, true, false, false, true},              // 138
    {0, true, false, false, true},              // 139
    {0, true, true, true, true},                // 140
    {kLongBuffer, true, true, false, true},     // 141
    {kLongBuffer, true, true, false, true},     // 142
    {kLongBuffer, true, true, false, true},     // 143
    {kShortBuffer, true, true, false, false},   // 144
    {kShortBuffer, true, true, false, false},   // 145
    {kShortBuffer, true, true, false, false},   // 146
    {0, true, false, false, true},              // 147
    {0, true, false, false, true},              // 148
};

// The check of an action: the recoil's parameter by the action's
// parameter (kNoRepel: none), CheckAccessoryAction(1) first, the A19 test
// before A4 (CheckCommonTransitions 4, optionally skipped under the
// auto-input accessory) or after it (CheckAttackInput 3 unless hand code 3,
// 6 at step 3 or under A19 with hand code 3), the A4 rule, the jump test
// and the A2 end.
enum class eA19 : std::uint8_t { kNone, kCommon4, kCommon4NoAuto, kInput, kInputCode3 };
// Decides when CheckCommonTransitions may run: only in the cancel window, on each frame from step
// 1 on, or in the cancel window with a mode that depends on the step.
enum class eA4 : std::uint8_t { kAtA4, kEveryFrame, kLateSteps };
struct cCheckRow {
    std::int8_t repel[4];
    bool accessory;
    eA19 a19;
    bool code3Step3;
    eA4 a4;
    bool jumpAtA5;
    own_moves::eEnd end;
};
using own_moves::eEnd;
using own_moves::kNoRepel;
constexpr std::int8_t kNo = kNoRepel;
// Same indexing as kWords, so an action added to the range needs a row in both tables. The rows of
// 134 and 135 have no recoil and no attack input test, which leaves the common transitions, the
// jump test and the end.
constexpr cCheckRow kChecks[kLast - kFirst + 1] = {
    {{0, 0, 0, 0}, true, eA19::kInput, false, eA4::kAtA4, false, eEnd::kStick},          // 132
    {{0, 0, 0, 0}, false, eA19::kInput, false, eA4::kAtA4, false, eEnd::kFall},          // 133
    {{kNo, kNo, kNo, kNo}, false, eA19::kNone, false, eA4::kEveryFrame, false, eEnd::kFall},  // 134
    {{kNo, kNo, kNo, kNo}, false, eA19::kNone, false, eA4::kEveryFrame, false, eEnd::kFall},  // 135
    {{2, 2, 2, 2}, true, eA19::kCommon4, true, eA4::kAtA4, false, eEnd::kStick},         // 136
    {{0, 0, 0, 0}, true, eA19::kNone, false, eA4::kAtA4, false, eEnd::kStick},           // 137
    {{0, 1, 1, 0}, true, eA19::kInput, true, eA4::kAtA4, false, eEnd::kStick},           // 138
    {{1, 1, 1, 0}, false, eA19::kInput, true, eA4::kAtA4, false, eEnd::kFall},           // 139
    {{3, 3, 3, 3}, false, eA19::kNone, false, eA4::kAtA4, false, eEnd::kGroundStick},    // 140
    {{2, 2, 2, 2}, false, eA19::kCommon4, true, eA4::kAtA4, false, eEnd::kStick},        // 141
    {{2, 2, 2, 2}, false, eA19::kCommon4, true, eA4::kAtA4, false, eEnd::kStick},        // 142
    {{3, 3, 3, 3}, false, eA19::kCommon4NoAuto, true, eA4::kAtA4, false, eEnd::kStick},  // 143
    {{2, 2, 2, 2}, false, eA19::kNone, false, eA4::kAtA4, true, eEnd::kNone},            // 144
    {{2, 2, 2, 2}, false, eA19::kNone, false, eA4::kAtA4, true, eEnd::kStick},           // 145
    {{2, 2, 2, 2}, false, eA19::kNone, false, eA4::kAtA4, true, eEnd::kStick},           // 146
    {{3, 3, 3, 3}, false, eA19::kInputCode3, false, eA4::kLateSteps, false, eEnd::kGroundStick},  // 147
    {{3, 3, 3, 3}, false, eA19::kInputCode3, false, eA4::kLateSteps, false, eEnd::kGroundStick},  // 148
};

// 147 and 148: the full common transitions at steps 6 to 8 or in the end
// window, the mode of a running strike otherwise.
constexpr int kLateFrom = 6, kLateTo = 8, kStrikeMode = 3;

// Recoils only when the flag is up and the row has an entry for this parameter. Action 138 with
// parameter 1 reads {0, 1, 1, 0} and recoils with 1; parameter 5 is clamped to 3 and recoils with
// 0.
bool RepelByRow(pl0000& p, const cCheckRow& row)
{
    if (p.repelledFlag == 0)
        return false;
    const std::int8_t repel = row.repel[std::clamp(p.parameter, 0, 3)];
    if (repel == kNoRepel)
        return false;
    p.SetPlayerAction(pl0000::kModeNormal, kRecoilAction, 0, repel);
    return true;
}

// True means the frame is settled and CheckCode6 must not go on to the end test. The tests run in
// order of priority and the first that succeeds wins, so moving one changes which input beats
// which.
bool CheckByRow(pl0000& p, const cCheckRow& row)
{
    // The recoil comes before the step test, so it can interrupt even step 0. The other
    // transitions wait until the action has left its opening step.
    if (RepelByRow(p, row) || p.step < 1)
        return true;
    if (row.accessory && p.CheckAccessoryAction(1) != 0)
        return true;
    const bool code3 = p.HandCode() == own_moves::kSpecialOnlyHandCode;
    // For action 143 the auto-input accessory removes this early test; its cancel window test
    // further down still applies.
    const bool commonFirst = row.a19 == eA19::kCommon4 ||
                             (row.a19 == eA19::kCommon4NoAuto && p.IsAutoInputAccessory() == 0);
    if (commonFirst && A(p, kAttackInputWindow) && p.CheckCommonTransitions(4) != 0)
        return true;
    switch (row.a4) {
    case eA4::kAtA4:
        if (A(p, kCancelWindow) && p.CheckCommonTransitions(0) != 0)
            return true;
        break;
    case eA4::kEveryFrame:
        if (p.CheckCommonTransitions(0) != 0)
            return true;
        break;
    case eA4::kLateSteps: {
        // Step 7 gives mode 0; step 4 gives kStrikeMode unless the end window is open. The cancel
        // window is required in both cases.
        const bool late = (p.step >= kLateFrom && p.step <= kLateTo) || A(p, kEndWindow);
        if (A(p, kCancelWindow) && p.CheckCommonTransitions(late ? 0 : kStrikeMode) != 0)
            return true;
        break;
    }
    }
    // Hand code 3 needs no input window here, only step 3. The next test excludes that code, so a
    // row with both settings runs one or the other.
    if (row.code3Step3 && code3 && p.step == 3 && p.CheckAttackInput(6) != 0)
        return true;
    if (row.a19 == eA19::kInput && !code3 && A(p, kAttackInputWindow) && p.CheckAttackInput(3) != 0)
        return true;
    if (row.a19 == eA19::kInputCode3 && code3 && A(p, kAttackInputWindow) && p.CheckAttackInput(6) != 0)
        return true;
    // Rows without jumpAtA5 allow the jump on any frame that gets this far; 144 to 146 wait for
    // window 5.
    const bool jumpOpen = !row.jumpAtA5 || A(p, 5);
    if (jumpOpen && p.CheckJumpEvadeInput() != 0)
        return true;
    return false;
}

} // namespace frame

// Only raises words and never clears them, so the handlers call it each frame. An action outside
// the set returns before the table is indexed.
void RaiseSetWords(pl0000& p)
{
    if (p.action < kFirst || p.action > kLast)
        return;
    const frame::cSetWords& w = frame::kWords[p.action - kFirst];
    RaiseMarks(p, w.comboKeep ? kMarkAttack : kMarkAttack & ~kMarkCombo);
    // Zero keeps the buffers as they stand: 138 leaves them alone, while 136 writes 20 to both the
    // hand and the foot buffer.
    if (w.buffers != 0)
        p.handPressBufferFrames = p.footPressBufferFrames = w.buffers;
    if (w.modeA)
        p.slotShotModeA = 1;
    if (w.modeB)
        p.slotShotModeB = 1;
    if (w.aimKeep)
        p.slotAimKeep = 1;
}

} // namespace wset::c6

using namespace wset;

// The dive check comes first, then the action's row, then the end. Ending last lets a transition
// win when both are possible on the same frame.
void pl0000::CheckCode6()
{
    using namespace wset::c6;
    using namespace wset::c6::frame;
    if (action < kFirst || action > kLast)
        return;
    if (DiveCheck(*this))
        return;
    const cCheckRow& row = kChecks[action - kFirst];
    if (CheckByRow(*this, row))
        return;
    if (A(*this, kEndWindow))
        own_moves::EndByRule(*this, row.end);
}

// The sweep flag, the eight direction timers and the flick timers.
void pl0000::ClearStickSweep()
{
    stick.ResetStickGestures();
    stickRotated = 0;
    for (float& t : stick.mSampleHistory)
        t = 0.0f;
}

void pl0000::FillCode6Rows(HandlerTable& check, HandlerTable& exec)
{
    const cActionRow rows[] = {
        {132, &pl0000::ExecCode6HandString}, {133, &pl0000::ExecCode6HandString},
        {134, &pl0000::ExecCode6FormSwitch}, {135, &pl0000::ExecCode6FormSwitch},
        {136, &pl0000::ExecCode6FootString}, {137, &pl0000::ExecCode6FootString},
        {138, &pl0000::ExecCode6HandString}, {139, &pl0000::ExecCode6HandString},
        {140, &pl0000::ExecCode6MixedKick},  {141, &pl0000::ExecCode6MixedKick},
        {142, &pl0000::ExecCode6MixedKick},  {143, &pl0000::ExecCode6MixedKick},
    };
    // Each row here gets the same check handler, which is why CheckCode6 finds its rules by action
    // number.
    FillSetRows(check, exec, &pl0000::CheckCode6, rows);
    FillCode6DiveRows(check, exec);
}
