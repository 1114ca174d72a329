/*
 * Computes the moves of the ranking filter page from plain values, without touching the filter
 * itself. The caller stores the returned row, slot or chapter.
 */
#include "ui/menu/RankingFilter.h"

namespace RankingFilterRules {

int MoveRow(int row, int step, int chapter)
{
    // The second remainder keeps a negative sum in range: row 0 with step -1 gives -1, then 3.
    int next = ((row + step) % kRows + kRows) % kRows;
    if (next == kDifficultyRow && chapter == kSkippingChapter)
        next = ((next + step) % kRows + kRows) % kRows;
    return next;
}

int DifficultyLeft(int slot)
{
    return slot == 4 ? 3 : 2;
}

int DifficultyRight(int slot, int flag2, int flag3)
{
    if (flag2 == 0)
        return slot;
    if (slot == 3)
        return flag3 != 0 ? 4 : 3;
    if (slot == 4)
        return 4;
    return 3;
}

int ChapterLeft(int chapter, int progress, int flag7, int* locked)
{
    int next = chapter <= 2 ? 1 : chapter > kTotal ? kTotal : chapter - 1;
    // Stepping left from 20 reaches 19, which falls through to 18 without flag 7.
    if (next == kSkippingChapter && flag7 == 0)
        next = 18;
    *locked = progress == 0 || progress == 1 ? 1 : 0;
    return next;
}

int ChapterRight(int chapter, int progress, int flag6, int flag7, int* locked)
{
    int next = kTotal;
    if (chapter >= 1 && chapter <= 18) {
        // A step from a chapter at or past the progress is refused: chapter 4 with progress 4
        // stays at 4 and is marked locked.
        if (chapter < 18 && chapter >= progress) {
            *locked = 1;
            return chapter;
        }
        next = chapter + 1;
    }
    if (next == kSkippingChapter && flag7 == 0)
        next = kTotal;
    // Tested after the skip of 19, so a step from 18 that lands on 20 also needs flag 6.
    if (next == kTotal && flag6 == 0) {
        *locked = 1;
        return chapter;
    }
    *locked = next >= progress || (next == 18 && flag6 == 0) ? 1 : 0;
    return next;
}

} // namespace RankingFilterRules
