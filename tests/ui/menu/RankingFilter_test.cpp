// The ranking filter page's rules: row moves around the skipped row 2, the
// difficulty steps and the chapter selector's steps and locked mark.

#include "ui/menu/RankingFilter.h"

#include <gtest/gtest.h>

namespace {

using namespace RankingFilterRules;

TEST(RankingFilterRows, ChapterSelector19SkipsRowTwoBothWays)
{
    // The rows are 0 to 3 and wrap both ways. With chapter 19 a step from 1 goes to 3 and a step
    // back from 3 to 1; chapters 5 and 20 show the plain moves.
    const struct {
        int row, step, chapter, next;
    } cases[] = {{1, 1, 19, 3}, {3, -1, 19, 1}, {1, 1, 5, 2}, {3, -1, 5, 2},
                 {3, 1, 19, 0}, {0, -1, 19, 3}, {0, -1, 1, 3}, {3, 1, 20, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(MoveRow(c.row, c.step, c.chapter), c.next) << c.row << " " << c.step << " " << c.chapter;
}

TEST(RankingFilterValues, DifficultySteps)
{
    // Left never goes below slot 2, and the out-of-range slot 9 falls back to 2 as well.
    const struct {
        int slot, left;
    } lefts[] = {{4, 3}, {3, 2}, {2, 2}, {9, 2}};
    for (const auto& c : lefts)
        EXPECT_EQ(DifficultyLeft(c.slot), c.left);
    // Each step right needs its flag: flag2 for 2 to 3, flag3 for 3 to 4. Slot 4 is the end.
    const struct {
        int slot, flag2, flag3, right;
    } rights[] = {{2, 0, 1, 2}, {2, 1, 0, 3}, {3, 1, 0, 3}, {3, 1, 1, 4}, {4, 1, 0, 4}};
    for (const auto& c : rights)
        EXPECT_EQ(DifficultyRight(c.slot, c.flag2, c.flag3), c.right) << c.slot;
}

TEST(RankingFilterValues, ChapterStepsAndTheLockedMark)
{
    // From 18, flag6 opens 19 when flag7 is set and 20 when it is clear; without flag6 the step
    // stays at 18. The mark is 1 when the chapter reached has no further step right, as at 9 with
    // progress 9, but 0 at 20.
    const struct {
        int chapter, progress, flag6, flag7, next, locked;
    } rights[] = {
        {5, 5, 1, 1, 5, 1},   // the right-stop: not below the progress
        {5, 9, 1, 1, 6, 0},   {8, 9, 1, 1, 9, 1},   {18, 30, 1, 1, 19, 0}, {18, 30, 1, 0, 20, 0},
        {18, 30, 0, 0, 18, 1}, {19, 30, 0, 1, 19, 1}, {20, 30, 1, 1, 20, 0}, {17, 30, 0, 1, 18, 1},
    };
    for (const auto& c : rights) {
        // Starts at a value that is never expected, so a call that leaves the mark unwritten
        // fails.
        int locked = -1;
        EXPECT_EQ(ChapterRight(c.chapter, c.progress, c.flag6, c.flag7, &locked), c.next) << c.chapter;
        EXPECT_EQ(locked, c.locked) << c.chapter << " progress " << c.progress;
    }
    // Going left from 20 lands on 19 only with flag7 set, otherwise on 18. The step is taken even
    // where progress is lower, as from 7 to 6 with progress 0, and the mark is then 1.
    const struct {
        int chapter, progress, flag7, next, locked;
    } lefts[] = {{1, 5, 1, 1, 0}, {2, 1, 1, 1, 1}, {20, 30, 0, 18, 0}, {20, 30, 1, 19, 0}, {7, 0, 1, 6, 1}};
    for (const auto& c : lefts) {
        int locked = -1;
        EXPECT_EQ(ChapterLeft(c.chapter, c.progress, c.flag7, &locked), c.next) << c.chapter;
        EXPECT_EQ(locked, c.locked) << c.chapter;
    }
}

} // namespace
