#pragma once
// The command table of the training combo rows: per combo class the
// ground/air mask (1 on the ground, 2 in the air), the row icon element
// and up to ten command codes (0 ends them). Its rows are the player
// side's data, installed with their count; a row is found by combo class.

#include <cstdint>

struct ComboCommandRow {
    static constexpr int kCodes = 10;
    static constexpr std::uint32_t kIconId = 0x401u;
    std::int32_t comboClass = -1; // -1 ends the table
    std::int32_t groundAirMask = 3;
    std::uint32_t iconId = kIconId;
    std::int32_t codes[kCodes] = {};
};

namespace ComboCommandTable {
// The rows (at most `count`, up to the first of class -1); null: none.
void Install(const ComboCommandRow* rows, int count);
// The row of the class, null when none.
const ComboCommandRow* Find(int comboClass);
// The number of codes of a row before its first 0.
int CodeCount(const ComboCommandRow& row);
} // namespace ComboCommandTable
