/*
 * Pins the arithmetic that turns chapters and ranking keys into board numbers and stat ids,
 * including the results for values out of range.
 */
#include "save/RankingIndex.h"

#include <gtest/gtest.h>

TEST(RankingIndex, ChapterTypesTwentyAndNineteenAreSwapped)
{
    // The plain rule is type minus one, so 18 gives 17, but 19 gives 19 and 20 gives 18.
    const int cases[][2] = {{1, 0}, {18, 17}, {19, 19}, {20, 18}, {0, -1}, {21, -1}, {-3, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(RankingChapterIndex(c[0]), c[1]) << c[0];
}

TEST(RankingIndex, BoardsOfKeys)
{
    // An ordinary board is chapter index * 12 + third field * 6 + fourth field * 3 + (difficulty -
    // 2): {4, 2, 1, 2} gives 12 + 6 + 6 + 2 = 26.
    const struct {
        RankingKey key;
        std::uint32_t board;
        std::uint32_t difficulty;
    } cases[] = {
        {{2, 1, 0, 0}, 236, 0},          // board 0 becomes 236
        {{3, 1, 0, 0}, 1, 1},
        {{4, 2, 1, 2}, 2 + 6 + 12 + 6, 2},
        {{3, 19, 0, 0}, 19 * 12, 0},     // chapter 19 files under difficulty index 0
        {{9, 19, 1, 0}, 19 * 12 + 6, 0},
        {{2, 20, 0, 0}, 18 * 12, 0},
        {{4, 20, 1, 2}, 2 + 6 + 216 + 6, 2},
        {{3, 19, 0, 2}, 234, 0},
        {{4, 19, 0, 3}, 237 - 2, 0},     // board 237 becomes 235
        {{5, 1, 0, 0}, kRankingNoBoard, 0xFFFFFFFFu},
        {{2, 0, 0, 0}, kRankingNoBoard, 0},
        {{2, 1, -1, 0}, kRankingNoBoard, 0},
        {{2, 1, 0, -1}, kRankingNoBoard, 0},
    };
    for (const auto& c : cases) {
        // One 64-bit result carries both answers: the board in the low half, the difficulty index
        // in the high half.
        const std::uint64_t v = RankingBoardIndex(c.key);
        EXPECT_EQ(static_cast<std::uint32_t>(v), c.board) << c.key.difficulty << " " << c.key.chapter;
        EXPECT_EQ(static_cast<std::uint32_t>(v >> 32), c.difficulty) << c.key.difficulty << " " << c.key.chapter;
    }
}

TEST(RankingIndex, StatIdsRunFrom0x20000006To0x2000002D)
{
    // The id is 0x20000006 + index * 2 + second argument, so (19, 1) adds 39 and ends at
    // 0x2000002D.
    EXPECT_EQ(RankingStatId(0, 0), 0x20000006);
    EXPECT_EQ(RankingStatId(0, 1), 0x20000007);
    EXPECT_EQ(RankingStatId(19, 1), 0x2000002D);
    EXPECT_EQ(RankingStatId(20, 0), -1);
    EXPECT_EQ(RankingStatId(3, 2), -1);
    EXPECT_EQ(RankingStatId(-1, 0), -1);
}
