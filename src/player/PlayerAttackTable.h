#pragma once
// The attack type and power of each attack id of the motion sequences'
// attack windows.

#include <cstdint>

struct PlayerAttackRow {
    std::int32_t id;
    std::int32_t type;
    std::int16_t power;
};

namespace PlayerAttackTable {
constexpr int kRows = 823;
// Row 155: the reach request's type and power.
constexpr int kReachRow = 155;
// Null for an id outside the table.
const PlayerAttackRow* Find(int id);
} // namespace PlayerAttackTable
