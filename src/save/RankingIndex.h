#pragma once
// The numbers the ranking files a chapter result under: its chapter index,
// its board and the statistic ids of its parts. Pure functions.

#include <cstdint>

// {difficulty kind 2-4, chapter type 1-20, score variant 0-1, sub-variant 0-2}.
struct RankingKey {
    std::int32_t difficulty;
    std::int32_t chapter;
    std::int32_t variant;
    std::int32_t kind;
};

constexpr std::uint32_t kRankingNoBoard = 0xFFFFFFFFu;

// Types 1-18 give type - 1, 19 gives 19, 20 gives 18; any other -1.
int RankingChapterIndex(int chapterType);
// Low word the board index (kRankingNoBoard when the key is invalid), high
// word the difficulty index.
std::uint64_t RankingBoardIndex(const RankingKey& key);
// 0x20000006 + 2 row + column; -1 for a row past 19 or a column past 1.
std::int32_t RankingStatId(int row, int column);
// The ranking's name for it: the item id of part h's first (0) or second
// (1) value.
inline std::int32_t RankingPartItemId(int part, int value)
{
    return RankingStatId(part, value);
}
