#pragma once
// Plausible ranking rows without the service, for the progress glue's test
// mode: test kind t (1 friends, 2 top, 3 around the user; 0 the player's
// own entry) with a base B and a count C. All arithmetic is unsigned 32-bit
// over the generator L(x) = x * 1664525 + 1013904223.

#include <cstdint>

namespace RankingGenerator {

constexpr int kNames = 13;
constexpr std::uint32_t kBoardEntries = 1502;
constexpr std::uint32_t kOwnRank = 701;
constexpr int kOwnIcon = 31;
constexpr int kTestResultType = 4;
constexpr std::int32_t kOwnScore = 646002;
constexpr std::int32_t kOwnTotalScore = 3003102;
constexpr std::int32_t kOwnSecond = 60625;
constexpr int kFriendsRows = 22;
constexpr int kTotalChapter = 20;

std::uint32_t L(std::uint32_t x);

// The base, count and chapter the rows are made for.
void Set(std::uint32_t base, std::uint32_t count, int chapter);
std::uint32_t Base();
std::uint32_t Count();

std::uint32_t RankBase(int t, std::uint32_t x);
const char* Name(int t, std::uint32_t x);
std::uint32_t Score(int t, std::uint32_t x);
std::uint32_t SecondValue(int t, std::uint32_t b);
std::uint32_t PartGrade(std::uint32_t a, std::uint32_t b);
std::uint32_t PartScore(int t, std::uint32_t a, std::uint32_t b);
std::uint32_t PartSecond(int t, std::uint32_t a, std::uint32_t b);
// Rows of a test kind: 22 for 1; C capped at 100 and at 1502 - B for 2 and 3.
int RowCount(int t);

// The view's table (RankingView layout) filled for test kind t: the board
// total, the rows and the own entry with its constants.
void FillTable(int t, std::uint8_t* table);

} // namespace RankingGenerator
