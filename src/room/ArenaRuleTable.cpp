/*
 * Holds the constant table of challenge rules and hands it out whole or one row at a time, with an
 * index check that falls back to row 0.
 */
#include "room/ArenaRuleTable.h"

namespace {

// Rows are addressed by position, so reordering them changes what an index means. Combined rules
// are ORed bits: 0x12 is kExecution | kSpirit. Bits are not a unique key, as 0x90 stands at
// indexes 14 and 22.
constexpr ArenaRuleRow kArenaRuleRows[ArenaRuleTable::kRows] = {
    {0x1, 0, "countdown with a vitality limit"},
    {0x2, 2, "defeat by execution"},
    {0x4, 0, "punch and kick limits"},
    {0x8, 0, "damage only with dropped weapons"},
    {0x10, 0, "spirit battle"},
    {0x20, 0, "damage only with summoning attacks"},
    {0x40, 0, "damage only in slow time"},
    {0x80, 0, "slow time forbidden"},
    {0x100, 0, "defeat with combos"},
    {0x12, 0, "execution, spirit battle"},
    {0x14, 0, "strike limits, spirit battle"},
    {0x18, 0, "dropped weapons, spirit battle"},
    {0x30, 0, "spirit battle, summoning"},
    {0x110, 0, "spirit battle, combos"},
    {0x90, 0, "spirit battle, no slow time"},
    {0x44, 0, "strike limits, slow time only"},
    {0x48, 0, "dropped weapons, slow time only"},
    {0x60, 0, "summoning, slow time only"},
    {0x140, 0, "slow time only, combos"},
    {0x82, 0, "execution, no slow time"},
    {0x84, 0, "strike limits, no slow time"},
    {0x88, 0, "dropped weapons, no slow time"},
    {0x90, 0, "spirit battle, no slow time"},
    {0xa0, 0, "summoning, no slow time"},
    {0x180, 0, "no slow time, combos"},
    {0x200, 1, "keep airborne"},
    {0x0, 0, "no rules"},
    {-1, 0, nullptr},
};

} // namespace

namespace ArenaRuleTable {

const ArenaRuleRow* Rows()
{
    return kArenaRuleRows;
}

const ArenaRuleRow* Row(int index)
{
    // The cast turns a negative index into a huge one, so a single comparison covers both ends.
    // Index -1, 27 (the end row) and 28 all give row 0.
    const auto i = static_cast<unsigned>(index);
    if (i >= static_cast<unsigned>(kRows) || kArenaRuleRows[i].bits == -1)
        return &kArenaRuleRows[0];
    return &kArenaRuleRows[i];
}

} // namespace ArenaRuleTable
