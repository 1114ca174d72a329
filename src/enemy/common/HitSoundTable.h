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
