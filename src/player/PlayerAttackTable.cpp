// The attack table's data, laid out by the moves that own the ids: each
// span of ids takes the attack types of its family in turn (first, first
// + 1, ... and round again) at one power.

#include "player/PlayerAttackTable.h"

#include <array>
#include <cstddef>

namespace {

struct cSpan {
    int firstId, lastId;
    std::int32_t firstType, typeCount;
    std::int16_t power;
};

constexpr cSpan kSpans[] = {
    {0, 7, 11, 1, 80},          // the plain hand attack
    {8, 8, 12, 1, 200},
    {9, 9, 20, 1, 20},
    {10, 79, 11, 11, 120},      // hand weapons: 11-21
    {80, 154, 22, 25, 150},     // foot weapons: 22-46
    {155, 155, 77, 1, 2500},    // the reach
    {156, 159, 113, 2, 5000},   // the heavy techniques: 113-114
    {160, 239, 116, 8, 100},    // shots: 116-123
    {240, 335, 128, 24, 90},    // 128-151
    {336, 407, 152, 18, 200},   // 152-169
    {408, 438, 186, 31, 0},     // the status strikes without damage: 186-216
    {439, 529, 186, 31, 180},   // 186-216
    {530, 530, 47, 1, 250},     // the strings' blows: 47-112
    {531, 678, 48, 65, 80},
    {679, 679, 11, 1, 80},
    {680, 821, 229, 7, 500},    // the special strikes: 229-235
    {822, 822, 238, 1, 500},
};

constexpr std::array<PlayerAttackRow, PlayerAttackTable::kRows> Build()
{
    std::array<PlayerAttackRow, PlayerAttackTable::kRows> t{};
    for (const cSpan& s : kSpans)
        for (int id = s.firstId; id <= s.lastId; ++id)
            t[static_cast<std::size_t>(id)] = {id, s.firstType + (id - s.firstId) % s.typeCount, s.power};
    return t;
}

constexpr std::array<PlayerAttackRow, PlayerAttackTable::kRows> kTable = Build();

// Every id has its row.
constexpr bool Covered()
{
    int next = 0;
    for (const cSpan& s : kSpans) {
        if (s.firstId != next || s.lastId < s.firstId || s.typeCount < 1)
            return false;
        next = s.lastId + 1;
    }
    return next == PlayerAttackTable::kRows;
}
static_assert(Covered(), "the spans cover the ids 0 to 822 in order");

} // namespace

const PlayerAttackRow* PlayerAttackTable::Find(int id)
{
    if (id < 0 || id >= kRows)
        return nullptr;
    return &kTable[static_cast<std::size_t>(id)];
}
