#pragma once
// The ranking view: one page of a leaderboard (up to 100 entries) and then
// the player's own entry, converted into the fixed table of 400-byte rows
// the result and ranking screens read. The progress glue hands it the id
// list and the table and frees them. Main thread only.

#include "save/RankingRequests.h"
#include "save/RankingIndex.h"

#include <cstddef>
#include <cstdint>

namespace Hw {
class cHeap;
}

namespace RankingView {

constexpr std::size_t kIdListSize = 264;
constexpr std::size_t kRowSize = 400;
constexpr int kPageRows = 100;
constexpr std::size_t kTableHead = 16;
constexpr std::size_t kTableSize = kTableHead + kRowSize * (kPageRows + 1);
static_assert(sizeof(RankingRequest) == kIdListSize);
static_assert(kTableSize == 40416);

// Row fields.
constexpr std::size_t kRowName = 0;
constexpr std::size_t kRowUser = 32;
constexpr std::size_t kRowRank = 40;
constexpr std::size_t kRowDetail1 = 48;
constexpr std::size_t kRowDetail2 = 56;
constexpr std::size_t kRowType = 64;
constexpr std::size_t kRowScore = 68;
constexpr std::size_t kRowSecond = 72;
constexpr std::size_t kRowThird = 76;
constexpr std::size_t kRowPartFirst = 80;
constexpr std::size_t kRowPartSecond = 240;
constexpr int kParts = 20;
static_assert(kRowPartSecond + 8 * kParts == kRowSize);

// Table row r (0 the own entry, 1-100 the page).
constexpr std::size_t RowAt(int r)
{
    return kTableHead + kRowSize * static_cast<std::size_t>(r);
}
static_assert(RowAt(kPageRows) + kRowSize == kTableSize);

// The columns the view asks for, in order, after the board and the count.
constexpr int kIdColumns = 46;

int Init();
// The glue's buffers (kIdListSize and kTableSize bytes) and the heap of
// the downloads; null buffers detach them (a held handle is released).
void SetBuffers(RankingRequest* idList, std::uint8_t* table, Hw::cHeap* heap);
// Modes: 0 friends (first, second), 1 top (first, second), 2 around the
// user (second). Refused (0) while not idle, without buffers, or for a key
// without a board.
int Request(int mode, const RankingKey& key, int first, int second);
int RequestMode0(const RankingKey& key, int a, int b);
int RequestMode1(const RankingKey& key, int a, int b);
int RequestMode2(const RankingKey& key, int n);
void Step();
int IsIdle();
// 1 once the own entry arrived.
int IsDone();
// The entry into a 400-byte row (zeros past the name, user and rank when
// the rank is 0).
void ConvertEntry(const RankingResultEntry& entry, std::uint8_t* row);

} // namespace RankingView
