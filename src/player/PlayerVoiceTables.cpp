/*
 * Holds two constant voice-line tables and the linear searches over them. CalmLine swaps a line
 * number for its calm counterpart, while FindVariantLine returns a whole row and leaves the choice
 * between its lines to the caller.
 */
#include "player/PlayerVoiceTables.h"

namespace player_voice {

// clang-format off
const cCalmLine kCalmLines[] = {
    {13, 83}, {15, 84}, {25, 85}, {26, 86}, {31, 87}, {32, 88}, {33, 89}, {34, 90}, {36, 91}, {41, 92},
    {42, 93}, {44, 94}, {45, 95}, {46, 96}, {49, 97}, {50, 98}, {51, 99}, {53, 100}, {54, 101}, {55, 102},
    {56, 103}, {61, 104}, {62, 105}, {64, 106}, {65, 107}, {66, 108}, {67, 109}, {71, 110}, {72, 111},
    {77, 112}, {78, 113}, {79, 114}, {80, 115}, {82, 116},
};
// Counted here because the header declares the array without a size, so sizeof cannot be used on
// it elsewhere.
const int kCalmLineCount = static_cast<int>(sizeof(kCalmLines) / sizeof(kCalmLines[0]));

const cVariantLine kVariantLines[] = {
    {0x20020, 103, 104, 131, 1}, {0x20020, 108, 109, 131, 1},
    {0x20060, 70, 71, 130, 1},
    {0x20070, 148, 149, 131, 1},
    {0x20080, 122, 123, 130, 1},
    {0x20090, 104, 106, -1, 0}, {0x20090, 105, 107, 131, 1},
    {0x20200, 146, 147, 131, 1},
    {0x20300, 111, 112, 131, 1},
    {0x20400, 109, 110, 131, 1}, {0x20400, 159, 160, 131, 1},
    {0x20500, 106, 110, 114, 0}, {0x20500, 107, 111, 115, 0}, {0x20500, 108, 112, 116, 0}, {0x20500, 109, 113, 117, 0},
    {0x20600, 141, 142, 143, 0}, {0x20600, 166, 167, 167, 0},
    {0x30002, 20, 21, 128, 1},
    {0x30003, 12, 15, 17, 0}, {0x30003, 13, -1, -1, 0}, {0x30003, 14, 16, 18, 0},
    {0x30004, 11, 12, 128, 1},
    {0x30009, 0, 1, 128, 1},
    {0x3000b, 0, 1, 128, 1}, {0x3000b, 2, 3, 4, 0},
    {0x50507, 11, 17, 14, 0}, {0x50507, 12, 18, 15, 0}, {0x50507, 13, 19, 16, 0},
    {0x60024, 12, 13, 130, 1},
    {0x60025, 15, 17, 130, 1}, {0x60025, 16, 18, 130, 1},
    {0x60026, 7, 9, 130, 1}, {0x60026, 8, 10, 130, 1},
    {0x60027, 10, 11, 130, 1},
    {0x60029, 6, 12, 13, 0},
    {0x6002c, 20, 21, 130, 1},
    {0x61200, 9, 13, -1, 0}, {0x61200, 10, 14, -1, 0}, {0x61200, 11, 15, -1, 0}, {0x61200, 12, 16, 131, 1},
    {0x61223, 30, 32, 131, 1}, {0x61223, 31, 33, 131, 1},
};
// clang-format on
const int kVariantLineCount = static_cast<int>(sizeof(kVariantLines) / sizeof(kVariantLines[0]));

// Entry 13 becomes 83; entry 14 has no row and comes back as 14.
int CalmLine(int entry)
{
    for (int i = 0; i < kCalmLineCount; ++i)
        if (kCalmLines[i].battle == entry)
            return kCalmLines[i].calm;
    return entry;
}

// Both table and entry must match, since entry numbers repeat between tables: 109 occurs under
// 0x20400 and 0x20500.
const cVariantLine* FindVariantLine(std::uint32_t table, int entry)
{
    for (int i = 0; i < kVariantLineCount; ++i)
        if (kVariantLines[i].table == table && kVariantLines[i].entry == entry)
            return &kVariantLines[i];
    return nullptr;
}

} // namespace player_voice
