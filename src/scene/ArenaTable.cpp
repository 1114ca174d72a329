/*
 * Looks up rows of a constant table whose row number is also the scene entry point. Row() indexes
 * it directly, RowIndex() searches by room and entry point together, and both treat room -1 as the
 * end. Row 30 alone has an arena key; the other rows carry kChallenge.
 */
#include "scene/ArenaTable.h"

namespace {

// Row 30 (the arena, key 0) and the rooms and verses of rows 0-20 follow the
// game; rows 21-29, the restart placements and row 31's end row are our own.
constexpr ArenaTableRow kArenaRows[ArenaTable::kRows] = {
    {0x110, 0, 0, -1, 0, -1, 0, ArenaTableRow::kChallenge, 0},
    {0x110, 1, 1, -1, 0, -1, 0, ArenaTableRow::kChallenge, 0},
    {0x120, 2, 2, -1, 0, -1, 0, ArenaTableRow::kChallenge, 0},
    {0x120, 3, 3, -1, 0, -1, 0, ArenaTableRow::kChallenge, 0},
    {0x130, 4, 4, -1, 0, -1, 0, ArenaTableRow::kChallenge, 0},
    {0x140, 5, 5, -1, 0, -1, 0, ArenaTableRow::kChallenge, 0},
    {0x140, 6, 6, -1, 0, -1, 0, ArenaTableRow::kChallenge, 0},
    {0x150, 7, 7, -1, 0, -1, 0, ArenaTableRow::kChallenge, 0},
    {0x1b0, 8, 8, -1, 0, -1, 0, ArenaTableRow::kChallenge, 0},
    {0x1c0, 9, 9, -1, 0, -1, 0, ArenaTableRow::kChallenge, 0},
    {0x210, 10, 10, -1, 0, -1, 0, ArenaTableRow::kChallenge, 0},
    {0x210, 11, 11, -1, 0, -1, 0, ArenaTableRow::kChallenge, 0},
    {0x300, 12, 12, -1, 0, -1, 0, ArenaTableRow::kChallenge, 0},
    {0x310, 13, 13, -1, 0, -1, 0, ArenaTableRow::kChallenge, 0},
    {0x320, 14, 14, -1, 0, -1, 0, ArenaTableRow::kChallenge, 0},
    {0x400, 15, 15, -1, 0, -1, 0, ArenaTableRow::kChallenge, 0},
    {0x420, 16, 16, -1, 0, -1, 0, ArenaTableRow::kChallenge, 0},
    {0x500, 17, 17, -1, 0, -1, 0, ArenaTableRow::kChallenge, 0},
    {0x510, 18, 18, -1, 0, -1, 0, ArenaTableRow::kChallenge, 0},
    {0x520, 19, 19, -1, 0, -1, 0, ArenaTableRow::kChallenge, 0},
    {0x5a0, 20, 20, -1, 0, -1, 0, ArenaTableRow::kChallenge, 0},
    {0xb00, 21, 22, -1, 0, -1, 0, ArenaTableRow::kChallenge, 0},
    {0xb00, 22, 23, -1, 0, -1, 0, ArenaTableRow::kChallenge, 0},
    {0xb00, 23, 24, -1, 0, -1, 0, ArenaTableRow::kChallenge, 0},
    {0xb00, 24, 25, -1, 0, -1, 0, ArenaTableRow::kChallenge, 0},
    {0xb00, 25, 26, -1, 0, -1, 0, ArenaTableRow::kChallenge, 0},
    {0xb00, 26, 27, -1, 0, -1, 0, ArenaTableRow::kChallenge, 0},
    {0xb00, 27, 28, -1, 0, -1, 0, ArenaTableRow::kChallenge, 0},
    {0xb00, 28, 29, -1, 0, -1, 0, ArenaTableRow::kChallenge, 0},
    {0xb00, 29, 29, -1, 0, -1, 0, ArenaTableRow::kChallenge, 0},
    {0xb00, 30, 30, 0x50106, 2, -1, 0, 0, 0},
    {-1, 31, 0xffff, -1, 0, -1, 0, ArenaTableRow::kChallenge, 0},
};

} // namespace

namespace ArenaTable {

const ArenaTableRow* Row(int entryPoint)
{
    // The unsigned cast puts both bounds in one test: -1 becomes 0xffffffff and fails just as 32
    // does. Entry point 31 is in range but lies on the end row, so it gives null too.
    const auto index = static_cast<unsigned>(entryPoint);
    if (index >= static_cast<unsigned>(kRows) || kArenaRows[index].room == -1)
        return nullptr;
    // This holds only while each row's entryPoint equals its position; a row inserted in the
    // middle would shift the later ones.
    return &kArenaRows[index];
}

int RowIndex(int room, int entryPoint)
{
    // Room 0xb00 with entry point 30 gives 30. Room 0x110 with entry point 30 matches nothing and
    // gives 32, which is past the table, so compare with kRows before indexing.
    for (int i = 0; i < kRows && kArenaRows[i].room != -1; ++i)
        if (kArenaRows[i].room == room && kArenaRows[i].entryPoint == entryPoint)
            return i;
    return kRows;
}

} // namespace ArenaTable
