#pragma once
// The hit sounds of the families whose tables pick an entry by spans of
// attack types (any other type its fallback, a span's entry -1 for none)
// and swap some entries while slow motion runs (1, 2, 4 and 11 to 7, 10 to
// 16).

#include <span>

struct HitSoundSpan {
    int first, last, entry;
};

namespace HitSoundTable {

// The spans em0500 and em0600 share (277 sounds nothing; any other type 2).
inline constexpr HitSoundSpan kBossSpans[] = {
    {0, 2, 8},      {4, 4, 8},      {3, 3, 18},     {5, 7, 9},      {11, 11, 1},    {14, 15, 1},
    {18, 19, 1},    {26, 27, 1},    {257, 257, 1},  {264, 265, 1},  {13, 13, 11},   {24, 25, 11},
    {46, 46, 11},   {191, 191, 11}, {219, 219, 11}, {20, 20, 4},    {31, 33, 4},    {215, 215, 4},
    {47, 112, 10},  {261, 261, 10}, {268, 268, 10}, {113, 114, 13}, {116, 135, 15}, {152, 169, 15},
    {229, 243, 14}, {254, 254, 14}, {279, 285, 19}, {289, 292, 19}, {408, 408, 19}, {277, 277, -1},
};
inline constexpr int kBossOther = 2;

// The entry of the type: the first span holding it, else `other`.
inline int EntryOf(std::span<const HitSoundSpan> spans, int type, int other)
{
    for (const HitSoundSpan& s : spans)
        if (type >= s.first && type <= s.last)
            return s.entry;
    return other;
}

// The entry while slow motion runs.
inline int SlowEntry(int entry)
{
    if (entry == 1 || entry == 2 || entry == 4 || entry == 11)
        return 7;
    return entry == 10 ? 16 : entry;
}

} // namespace HitSoundTable
