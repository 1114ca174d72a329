#pragma once
// The score upload of a finished chapter: its result (and, unless it is
// chapter 19, the game total of the difficulty) as score records of 47
// detail items, each uploaded to its board when its ranked value beats the
// value the board holds for the player, or when the player has no entry
// there. Main thread only.

#include "save/RankingRequests.h"
#include "save/RankingIndex.h"

#include <cstdint>

namespace Hw {
class cHeap;
}

namespace ScoreUpload {

constexpr int kItems = 47;
constexpr int kMaxRecords = 8;
constexpr int kTotalChapter = 20;
constexpr int kNoTotalChapter = 19;

// A score record: the board's value for the player, whether the lookup
// found an entry, the board and the items.
struct cScoreRecord {
    std::int64_t current;
    std::uint32_t found;
    std::int32_t board;
    RankingColumn items[kItems];
};

// {type, score, second, third, flags}: the layout of a stored result.
struct cResult {
    std::int8_t type;
    std::int32_t score;
    std::int32_t second;
    std::int32_t third;
    std::uint32_t flags;
};

int Init();
// Refused (0) below difficulty 2, offline, for chapter -1, while an upload
// runs, for a missing result and when no record is built. The downloads
// and uploads take the heap (the default heap when null).
int Start(int difficulty, int chapter, Hw::cHeap* heap = nullptr);
void Step();
int IsIdle();

// The score s ranked so that a higher score gives a smaller value:
// 0x7FFFFFFFFFFFFFFF - s for s >= 0.
std::int64_t RankedScore(std::int32_t s);
// What the last Start built (tests).
int RecordCount();
const cScoreRecord& Record(int i);
// The records chosen for upload by the last lookup.
int UploadCount();

} // namespace ScoreUpload
