#pragma once
// The arena's challenge rules: 28 rows {rule bits, extra word, debug
// description}, the last (bits -1) ending the table.

#include <cstdint>

struct ArenaRuleRow {
    std::int32_t bits;
    std::int32_t extra;
    const char* description;
};

namespace ArenaRuleTable {

constexpr int kRows = 28;
constexpr int kDefaultRule = 26;
// Rule bits.
constexpr std::int32_t kCountdown = 0x1, kExecution = 0x2, kStrikeLimit = 0x4, kDroppedWeapons = 0x8;
constexpr std::int32_t kSpirit = 0x10, kSummoning = 0x20, kSlowOnly = 0x40, kNoSlow = 0x80;
constexpr std::int32_t kCombo = 0x100, kAirTime = 0x200;

const ArenaRuleRow* Rows();
// The row of the index; row 0 for an index past the table's rows (or
// below 0).
const ArenaRuleRow* Row(int index);

} // namespace ArenaRuleTable
