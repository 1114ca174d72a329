#pragma once
// The online ranking browser's filter (handed to the ranking service as a
// whole) and the rules of its filter page: the focused row's moves and the
// value steps of the difficulty and chapter rows.

#include <cstdint>

struct RankingFilter {
    std::int32_t difficulty = 2; // slot 2, 3 or 4
    std::int32_t chapter = 1;    // 1..19 a chapter, 20 the total
    std::int32_t option = 0;     // 0 or 1
    std::int32_t timeOrScore = 0;
};

namespace RankingFilterRules {

constexpr int kRows = 4, kDifficultyRow = 2, kChapterRow = 3;
constexpr int kSkippingChapter = 19, kTotal = 20;

// The focused row after a move up (-1) or down (+1), wrapping over 0..3;
// row 2 is skipped while the chapter selector is 19.
int MoveRow(int row, int step, int chapter);
int DifficultyLeft(int slot);
// flag2 and flag3: progress flags 2 and 3.
int DifficultyRight(int slot, int flag2, int flag3);
// The chapter selector after a step; *locked the locked-chapter mark.
// progress: the chapter-progress word; flag6, flag7: progress flags 6, 7.
int ChapterLeft(int chapter, int progress, int flag7, int* locked);
int ChapterRight(int chapter, int progress, int flag6, int flag7, int* locked);

} // namespace RankingFilterRules
