#pragma once
// Chapter records of the progress record: for chapter c (0-19) on
// difficulty d (0-4) whether it is open and cleared, with its summary and
// battle results; the rules that clearing opens the next chapter and the
// next difficulty; the chapter of a room and phase; and the unlock rewards
// read from the records. Difficulty -2 means any (tests) or all (opening and
// clearing). Chapters and difficulties come from save data and callers: an
// out-of-range one finds no record.

// ChallengeWonPercent (the share of the challenges won) is the challenge
// table's; RewardConditionMet reads it.
#include "scene/ChallengeTable.h"
#include "state/GameProgress.h"

#include <cstdint>

constexpr int kAnyDifficulty = -2;
// A chapter record's flag word: bit 0 opened, bit 1 cleared, bit 2 its
// stored result went to the ranking (cleared when a new result is stored).
constexpr std::uint32_t kChapterUploaded = 0x4;

// The record layout's words, inline: the achievement pass tests dozens of
// chapters a frame.
namespace ChapterRecordWords {
constexpr int kExtraChapter = 19;
constexpr int kExtraChapterSlot = 2; // chapter 19 is filed under difficulty 2
constexpr std::uint32_t kOpened = 1, kCleared = 2;

inline cChapterRecord* Get(int c, int d)
{
    if (static_cast<unsigned>(c) >= static_cast<unsigned>(cGameProgress::kChapters) ||
        static_cast<unsigned>(d) >= static_cast<unsigned>(cGameProgress::kDifficulties))
        return nullptr;
    if (c == kExtraChapter)
        d = kExtraChapterSlot;
    return &gGameProgress.chapterRecords[c + cGameProgress::kChapters * d];
}

// The record's flag bit on d, or on any difficulty for -2.
inline int TestFlag(int c, int d, std::uint32_t bit)
{
    if (d != kAnyDifficulty) {
        const cChapterRecord* r = Get(c, d);
        return r != nullptr && (r->flags & bit) != 0 ? 1 : 0;
    }
    for (int i = 0; i < cGameProgress::kDifficulties; ++i) {
        const cChapterRecord* r = Get(c, i);
        if (r != nullptr && (r->flags & bit) != 0)
            return 1;
    }
    return 0;
}
} // namespace ChapterRecordWords

inline cChapterRecord* ChapterRecordGet(int c, int d)
{
    return ChapterRecordWords::Get(c, d);
}
void ChapterMarkOpened(int c, int d);
int ChapterIsOpened(int c, int d);
inline int ChapterRecordIsCleared(int c, int d)
{
    return ChapterRecordWords::TestFlag(c, d, ChapterRecordWords::kCleared);
}
int AllChaptersCleared(int d);
void ChapterOpen(int c, int d);
void ChapterOpenAll(int d);
void ChapterSetCleared(int c, int d);
inline void ChapterRecordSetCleared(int c, int d)
{
    ChapterSetCleared(c, d);
}

struct cChapterRow {
    std::int32_t room;
    std::int32_t chapter;
    std::int32_t firstPhase;
    std::int32_t endPhase;   // exclusive
};
// The chapters' first rooms in chapter order, ended by room -1.
extern const cChapterRow* const ChapterStartTable;
int ChapterOfRoom(int room, int phase);
// 1 with the room and first phase of chapter c's first row; 0 with -1, -1.
int ChapterFirstRoom(int c, int* room, int* phase);
int ChapterRoom(int c);
const cChapterRow* ChapterFindRow(int room);
int NextChapter(int c);

std::uint8_t* GetDifficultySummary(int d);
std::int8_t* GetChapterSummary(int d, int c);
// Battle v (1-15) of the chapter's record; null for 0 and beyond.
std::uint8_t* GetBattleRecord(int d, int c, int v);
std::uint8_t* GetCurrentDifficultySummary();


constexpr int kRewardTypes = 19;
int RewardConditionMet(int type);
int RewardIsAvailable(int type);
void RewardGrant(int type);
int RewardCountMet();
int RewardCountAvailable(int listB);
int RewardGetAvailable(int index, int listB);
