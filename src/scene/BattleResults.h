#pragma once
// Battle results: each graded battle of a chapter is a verse. A verse
// starts when one of its enemy sets arms (or a barrier closes, or a script
// asks), tallies time, combo points and damage while it runs, is graded
// against its limits from the room's "brt" member, shows its result, awards
// currency and is stored in the progress record. The chapter's stored
// verses give the chapter grade, and the chapters of a difficulty its
// summary. The result sequencer (states 0-3) drives the grading moments.
//
// Everything runs on the game update thread.

#include "scene/ComboRecord.h"
#include "scene/VerseTables.h"

#include <cstddef>
#include <cstdint>

class cObj;
class cDatPack;

// Rank codes.
enum eRank : std::uint8_t {
    kRankNone = 0,
    kRankEscape = 1,
    kRankAbandoned = 2,
    kRankLowest = 3,
    kRankTop = 8,
};

struct VerseRecord {
    static constexpr std::uint32_t kCleared = 0x1;
    static constexpr std::uint32_t kDone = 0x2;
    std::uint8_t rank;
    std::uint8_t timeGrade;
    std::uint8_t comboGrade;
    std::uint8_t damageGrade;
    std::int32_t time;       // frames
    std::int32_t combo;
    std::int32_t damage;
    std::uint32_t flags;
};
static_assert(sizeof(VerseRecord) == 20);

struct VerseBonus {
    std::int32_t rankBonus;
    std::int32_t verseBonus;
    std::uint32_t flags;     // bit 0 awarded
};

struct ChapterTally {
    std::uint8_t rank;
    std::uint8_t grades[3];
    std::int32_t time;
    std::int32_t combo;
    std::int32_t damage;
    std::uint32_t flags;     // bit 0: not to be stored
    std::uint16_t items[14];
};
static_assert(sizeof(ChapterTally) == 48);

struct ChapterBonus {
    std::int32_t rankBonus;
    std::int32_t chapterBonus;
    std::int32_t noItemBonus;
    std::uint32_t flags;     // bit 0 awarded
};
static_assert(sizeof(ChapterBonus) == 16);

// One difficulty's limits: four rows of {time limit (s), combo base, damage
// limit}; only the first row's combo base is used.
struct cVerseLimitRow {
    std::int32_t time;
    std::int32_t comboBase;
    std::int32_t damage;
};
struct VerseLimits {
    std::int16_t group;
    cVerseLimitRow blocks[5][4];
};

// ---- the "brt" member
namespace BattleResultTable {
constexpr char kExtension[] = "brt";
constexpr std::size_t kHeaderSize = 16;
constexpr std::size_t kRecordSize = 244;
constexpr float kVersion = 1.1f;
// False (with a line to the debug sink) when the header or the records
// leave the member. The version is not judged.
bool Check(const void* data, std::size_t size);
float Version(const void* data);
int Count(const void* data);
// Record i of a checked member.
VerseLimits Read(const void* data, int i);
} // namespace BattleResultTable

// ---- grading (pure)
int GradePoints(int grade);
int MedalPoints(int rank);
// The tally graded against the limits (null: all grades 7) of a difficulty.
void GradeTally(VerseRecord& tally, VerseBonus& bonus, const VerseRow* row, const VerseLimits* limits,
                int difficulty);
// The chapter tally graded from the stored records 1..count.
void ChapterGradeFrom(ChapterTally& tally, ChapterBonus& bonus, const ChapterVerseRow* chapterRow,
                      const VerseRecord* records, int count);
int DifficultyGrade(int averageMedalPoints);

// ---- verse rows and limits
int VerseClass();
void SelectChapterVerses();
void LoadBattleResultTable(int room, const cDatPack& pack);
void ReleaseBattleResultTable(int room);
const VerseRow* FindVerseRowBySet(int setNumber, int room);
const VerseRow* FindVerseRowByGroup(int group, int room);
const VerseRow* FindVerseRowByNumber(int verse);
// The verse number of a row for the current class (0 when none).
int VerseNumberOf(const VerseRow* row);
const VerseLimits* GetVerseLimits(int verse);
int GetVerseCount(int difficulty, int chapter);
// 1 when the verse has rows and every one grades when its sets are cleared
// (grading kind 5).
int VerseAllRowsGradeOnClear(int verse);
// 1 when every set of the verse in the loaded table is finished.
int AreVerseSetsFinished(int verse);

// ---- tallies
void VerseStart(int verse, const VerseRow* row, const VerseLimits* limits);
void VerseTickTime();
void VerseAddDamage(int n);
void SetBattleTimerStopped(int flag);
void ClearBattleTimerStopped();
int IsBattleTimerStopped();
void ChapterAddDamage(int n);
void ChapterCountItemUse(int item);
void SetChapterTallyEnabled(int flag);
int IsChapterTallyEnabled();
// The battle side's names: the tally switch and an item use counted in it.
inline void BattleSetActive(int on) { SetChapterTallyEnabled(on); }
inline void BattleCountItemUse(int item) { ChapterCountItemUse(item); }
// Once per play frame: the chapter's time + 1 while its tally is enabled
// and the scene is not paused.
void ChapterTickTime();
void ChapterTallyReset();
void VerseMarkCleared(int verse);
void VerseSystemReset();
void VerseStateReset();
void ClearTopRankChanged();
void VerseMarkDone(const VerseRow* row);
int GetCurrentVerseRank();
void GetLastVerseResult(VerseRecord* tally, VerseBonus* bonus);
int GetTopRankChanged();
int CountTopRanks();
// The stored record of verse 1-15 (a copy), and its store.
VerseRecord StoredVerseRecord(int verse);
void StoreVerseRecordRaw(int verse, const VerseRecord& record);
VerseRecord RunningTally();
int VerseState();

// ---- the result sequencer
void SequencerInit();
void SequencerShutdown();
void SequencerStep();
void SequencerSignalCleared();
void SequencerForceGrade();
void SequencerForceClose();
int SequencerState();
void StartVerseRow(const VerseRow* row);
void StartVerseForObject(const cObj* object);
void StartVerseForSet(int setNumber, int room);
void StartVerseIfSetArmed(const VerseRow* row);
void EndVerse(int mode);
void EndVerseNow(int show);
void AbortVerseForRow(const VerseRow* row);
const VerseRow* GetCurrentVerseRow();
int GetCurrentVerse();
int IsVerseActive();
// Whether the current verse holds the battle (grading and closing kinds 5
// and the cleared signal seen).
int VerseHoldsBattle();

// ---- chapter results
void ChapterGrade();
void ChapterGradeAndAward();
void ChapterAwardBonus();
int ChapterRecordIsEmpty();
int ChapterResultMayStore();
void ChapterStoreResult();
void ChapterUploadResult();
ChapterTally ChapterTallyNow();
ChapterBonus ChapterBonusNow();
// The test menu's fill: every verse of the chapter synthesised at a rank kind.
void FillVerseResults(int rankKind);

