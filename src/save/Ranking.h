#pragma once
// The ranking glue the game calls: one view request at a time with its id
// list and table on the caller's heap, accessors for the table's rows, and
// the test mode, in which a request fills the table from the test
// generator. The view and the score upload are the save layer's
// (save/RankingView.h, save/ScoreUpload.h). Game task only.

#include "save/RankingView.h"
#include "save/RankingIndex.h"

#include <cstddef>
#include <cstdint>

namespace Hw {
class cHeap;
}

namespace Ranking {

constexpr std::size_t kRequestSize = RankingView::kIdListSize;
constexpr std::size_t kRowSize = RankingView::kRowSize;
constexpr int kRows = RankingView::kPageRows;
constexpr std::size_t kResultSize = RankingView::kTableSize;
constexpr int kNameSize = 32;
// Per-item fields of a row (part k): bytes at 96 + 8k, words at 100 + 8k
// and 256 + 8k of the row's accessor base.
constexpr int kItems = 18;

// The accessors read the table at a row's offset less its 16-byte head:
// accessor row r starts at r * kRowSize.
static_assert(RankingView::RowAt(0) == 16 && kResultSize == 16 + kRowSize * (kRows + 1));
static_assert(16 + RankingView::kRowRank == 56 && 16 + RankingView::kRowUser == 48);
static_assert(16 + RankingView::kRowDetail1 == 64 && 16 + RankingView::kRowType == 80);
static_assert(16 + RankingView::kRowPartFirst == 96 && 16 + RankingView::kRowPartSecond == 256);

// The table while a read context is open (null otherwise).
std::uint8_t* ResultBuffer();
// Requests answered from the test generator while on.
void SetTestMode(int on);
int IsTestMode();

} // namespace Ranking

int IsRankingAvailable();
// 1 when both blocks were made on the heap (0: none, context reset).
int BeginRankingRead(Hw::cHeap* heap);
void EndRankingRead();
// View modes 0 (friends), 1 (top from rank 1) and 2 (around the user).
int RequestRankingTop(const RankingKey& board, int a, int b);
int RequestRankingRange(const RankingKey& board, int start, int count);
int RequestRankingAroundUser(const RankingKey& board, int count);
int IsRankingIdle();
// 0 while a request runs, 1 once the own entry arrived, 2 otherwise.
std::int32_t GetRankingStatus();
std::int32_t GetRankingTotal();
std::int32_t GetRankingRowCount();

// Rows 0-99 of the page (0 or an empty name outside them).
const char* GetRankingName(int i);
std::int32_t GetRankingRank(int i);
int GetRankingSmallValue(int i);
std::int32_t GetRankingValueA(int i);
std::int32_t GetRankingValueB(int i);
std::int32_t GetRankingValueC(int i);
int GetRankingItemByte(int i, int k);
std::int32_t GetRankingItemWord(int i, int k);
std::int32_t GetRankingItemWord2(int i, int k);
std::uint64_t GetRankingUserId(int i);
// The row's name equals GetUserName's for user 0 (CompareUserNames).
int IsRankingRowLocalUser(int i);
void ShowRankingUserProfile(int i);

// The own entry's row.
const char* GetRankingBoardName();
std::int32_t GetRankingUserRank();
int GetRankingUserSmallValue();
std::int32_t GetRankingUserValueA();
std::int32_t GetRankingUserValueB();
std::int32_t GetRankingUserValueC();
int GetRankingUserItemByte(int k);
std::int32_t GetRankingUserItemWord(int k);
std::int32_t GetRankingUserItemWord2(int k);
