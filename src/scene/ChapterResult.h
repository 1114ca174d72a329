#pragma once
// The result of the chapter just played as the results room reads it: a
// thin layer over the chapter tally and the chapter records (BattleResults,
// ChapterRecords). The award code is the tally's rank byte: 2 no result to
// show, 3-8 a graded result. Game task only.

#include "scene/BattleResults.h"

#include <cstdint>

namespace ChapterResult {

constexpr int kNoResult = kRankAbandoned;
constexpr int kFirstAward = 4;
constexpr int kLastAward = 8;
// The chapter record's flag bit: the award's unlock was granted.
constexpr std::uint32_t kAwardGranted = 0x8;

// A copy of the current chapter tally; its first byte is the award code.
ChapterTally Get();
// 1 when the current result may replace the stored record.
int CanReplaceRecord();
// 1 when the record of the current chapter and difficulty (difficulty 2
// for chapter 19) holds no award yet.
int IsFirstRecord();
// The result into the record; the difficulty's totals recomputed.
void StoreRecord();
// The totals of the current difficulty; the stored record's summary of the
// difficulty and chapter (null outside the records).
const std::uint8_t* GetTotals();
const std::int8_t* GetRankInfo(int difficulty, int chapter);
// A stored award 3-8 whose unlock was not granted yet: marked granted.
// 1 when it granted one now.
int GrantAwardUnlock();

} // namespace ChapterResult

// The number of newly available rewards the unlock screen announces (list
// 0 or 1, as RewardCountAvailable).
int CountNewUnlocks(int list);
