// The hand strings' check handlers (actions 55-69): one rule per action
// over the common check; and the rows of the handler tables.

#include "player/action/HandStep.h"

namespace hand_step {

using own_moves::cCheckRule;
using own_moves::eEnd;
using own_moves::eInput;
using own_moves::eJump;
using own_moves::kNoRepel;

namespace {

constexpr int kFirst = 55;
constexpr int kLast = 69;

} // namespace

// Actions 55-69 in order: the parameter of 410 on repel by the action's
// parameter, the common transitions' mode, the attack input, the jump and
// evade test, the end rule.
const cCheckRule kCheckRules[kLast - kFirst + 1] = {
    {{0, 1, 1, 0}, 0, eInput::kW, eJump::kAlways, eEnd::kStick, true},          // 55
    {{1, 1, 1, 0}, 0, eInput::kW, eJump::kAlways, eEnd::kFall},                 // 56
    {{1, 1, 1, 1}, 0, eInput::kNone, eJump::kAlways, eEnd::kGroundStick},       // 57
    {{1, 1, 1, 1}, 0, eInput::kNone, eJump::kAlways, eEnd::kGroundStick},       // 58
    {{1, 1, 1, 1}, 0, eInput::kNone, eJump::kAlways, eEnd::kGroundStick},       // 59
    {{0, 0, 0, 0}, 0, eInput::kW3, eJump::kAlways, eEnd::kGroundStick},         // 60
    {{0, 0, 0, 0}, 0, eInput::kW, eJump::kAlways, eEnd::kStick},                // 61
    {{0, 0, 0, 0}, 0, eInput::kW, eJump::kAlways, eEnd::kStick},                // 62
    {{0, 0, 0, 0}, 0, eInput::kW, eJump::kAlways, eEnd::kStick},                // 63
    {{0, 0, 0, 0}, 0, eInput::kNone, eJump::kJ5, eEnd::kGroundStick},           // 64
    {{2, 2, 2, 2}, 0, eInput::kNone, eJump::kJ5, eEnd::kGroundStick},           // 65
    {{0, 0, 0, 0}, 0, eInput::kNone, eJump::kAlways, eEnd::kGroundStick},       // 66
    {{3, 3, 3, 3}, 0, eInput::kW3, eJump::kAlways, eEnd::kGroundStick, false, 3, 6},  // 67
    {{3, 3, 3, 3}, 0, eInput::kW3, eJump::kAlways, eEnd::kGroundStick, false, 3, 6},  // 68
    {{kNoRepel, kNoRepel, kNoRepel, kNoRepel}, 2, eInput::kNone, eJump::kAlways, eEnd::kStick},  // 69
};

const cCheckRule* CheckRuleOf(int action)
{
    return action >= kFirst && action <= kLast ? &kCheckRules[action - kFirst] : nullptr;
}

} // namespace hand_step

void pl0000::CheckHandString()
{
    const int checked = action;
    if (const own_moves::cCheckRule* rule = hand_step::CheckRuleOf(action))
        own_moves::RunCheck(*this, *rule);
    // The foot spin fire's hands: their poses while its flag B29 is open.
    if (checked == 65 && action == 65 && motion.seq.TestFlagB(29) != 0) {
        frame.handPoseA = 3;
        frame.handPoseB = 2;
    }
}

void pl0000::FillHandRows(HandlerTable& check, HandlerTable& exec)
{
    struct cRow {
        int action;
        Handler exec;
    };
    const cRow rows[] = {
        {55, &pl0000::ExecHandGround}, {56, &pl0000::ExecHandAir},    {57, &pl0000::ExecHandSingle},
        {58, &pl0000::ExecHandSingle}, {59, &pl0000::ExecHandSingle}, {60, &pl0000::ExecHandSingle},
        {61, &pl0000::ExecHandSingle}, {62, &pl0000::ExecHandSingle}, {63, &pl0000::ExecHandSingle},
        {66, &pl0000::ExecRisingSpin}, {67, &pl0000::ExecBarrage},    {68, &pl0000::ExecBarrage},
        {64, &pl0000::ExecSpinFire},   {65, &pl0000::ExecFootSpinFire}, {69, &pl0000::ExecPartnerFinisher},
    };
    for (const cRow& r : rows) {
        check[static_cast<std::size_t>(r.action)] = &pl0000::CheckHandString;
        exec[static_cast<std::size_t>(r.action)] = r.exec;
    }
}
