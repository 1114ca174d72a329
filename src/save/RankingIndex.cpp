/*
 * Turns a chapter, a difficulty and two variant numbers into one board number, and numbers the
 * statistic ids two per row.
 */
#include "save/RankingIndex.h"

namespace {

constexpr int kRankingChapters = 20;
constexpr std::int32_t kFirstStatId = 0x20000006;

int DifficultyIndex(int kind)
{
    return kind >= 2 && kind <= 4 ? kind - 2 : -1;
}

} // namespace

int RankingChapterIndex(int chapterType)
{
    if (chapterType >= 1 && chapterType <= 18)
        return chapterType - 1;
    if (chapterType == 19)
        return 19;
    return chapterType == 20 ? 18 : -1;
}

std::uint64_t RankingBoardIndex(const RankingKey& key)
{
    const int chapter = RankingChapterIndex(key.chapter);
    const int difficulty = key.chapter == 19 ? 0 : DifficultyIndex(key.difficulty);
    const std::uint64_t high = static_cast<std::uint64_t>(static_cast<std::uint32_t>(difficulty)) << 32;
    if (chapter < 0 || key.variant < 0 || key.kind < 0 || difficulty < 0)
        return high | kRankingNoBoard;
    int board = difficulty + key.kind * 3 + chapter * 12 + key.variant * 6;
    // Numbers 0 and 237 have empty names in RankingBoardNames, so they move to 236 and 235.
    // Chapter 19 with kind 1 and variant 1 gives 3 + 228 + 6 = 237.
    if (board == 237)
        board = 235;
    else if (board == 0)
        board = 236;
    return high | static_cast<std::uint32_t>(board);
}

std::int32_t RankingStatId(int row, int column)
{
    if (row < 0 || row >= kRankingChapters || column < 0 || column > 1)
        return -1;
    // Row 19, column 1 gives 0x2000002D, the highest id.
    return kFirstStatId + 2 * row + column;
}
