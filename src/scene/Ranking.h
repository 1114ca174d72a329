#pragma once
// The ranking glue the game calls: one leaderboard read at a time with its
// request block and result buffer on the caller's heap, accessors for the
// rows of the result, and the chapter score upload. The reader and the
// uploader are the online layer's. Game task only.

#include <cstddef>
#include <cstdint>

struct cBoardRecord;

namespace Hw {
class cHeap;
}

namespace Ranking {

constexpr std::size_t kRequestSize = 264;
constexpr std::size_t kRowSize = 400;
constexpr int kRows = 100;
constexpr std::size_t kResultSize = kRowSize * (kRows + 1);
constexpr int kNameSize = 32;
// Per-item fields of a row: bytes at 96 + 8k, words at 100 + 8k and 256 + 8k.
constexpr int kItems = 18;

// The local user's display name the rows are compared with (tests; the
// platform's name otherwise, empty while it has none).
void SetLocalUserName(const char* name);
// The result buffer while a read context is open (null otherwise).
std::uint8_t* ResultBuffer();

} // namespace Ranking

int IsRankingAvailable();
// 1 when both blocks were made on the heap (0: none, context reset).
int BeginRankingRead(Hw::cHeap* heap);
void EndRankingRead();
int RequestRankingTop(const cBoardRecord& board, int a, int b);
int RequestRankingRange(const cBoardRecord& board, int start, int count);
int RequestRankingAroundUser(const cBoardRecord& board, int count);
int IsRankingIdle();
std::int32_t GetRankingStatus();
std::int32_t GetRankingTotal();
std::int32_t GetRankingRowCount();

// Rows 0-99 of the result (0 or an empty name outside them).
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
int IsRankingRowLocalUser(int i);
void ShowRankingUserProfile(int i);

// The board row.
const char* GetRankingBoardName();
std::int32_t GetRankingUserRank();
int GetRankingUserSmallValue();
std::int32_t GetRankingUserValueA();
std::int32_t GetRankingUserValueB();
std::int32_t GetRankingUserValueC();
int GetRankingUserItemByte(int k);
std::int32_t GetRankingUserItemWord(int k);
std::int32_t GetRankingUserItemWord2(int k);

// The chapter's result to the uploader: 0 when refused (difficulty below
// 2, chapter -1, offline, an upload running).
int UploadRankingScore(int difficulty, int chapter);
