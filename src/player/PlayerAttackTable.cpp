// The attack table's data. Rows without values of their own are the plain
// hand attack {type 11, power 80}.

#include "player/PlayerAttackTable.h"

#include <array>

namespace {

constexpr PlayerAttackRow kOwnRows[] = {
    {8, 12, 200}, {9, 20, 20}, {155, 77, 2500}, {530, 47, 250}, {680, 229, 500}, {822, 238, 500},
};

constexpr std::array<PlayerAttackRow, PlayerAttackTable::kRows> Build()
{
    std::array<PlayerAttackRow, PlayerAttackTable::kRows> t{};
    for (int i = 0; i < PlayerAttackTable::kRows; ++i)
        t[static_cast<std::size_t>(i)] = {i, 11, 80};
    for (const PlayerAttackRow& r : kOwnRows)
        t[static_cast<std::size_t>(r.id)] = r;
    return t;
}

constexpr std::array<PlayerAttackRow, PlayerAttackTable::kRows> kTable = Build();

} // namespace

const PlayerAttackRow* PlayerAttackTable::Find(int id)
{
    if (id < 0 || id >= kRows)
        return nullptr;
    return &kTable[static_cast<std::size_t>(id)];
}
