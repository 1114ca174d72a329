/*
 * Takes a verse from its start through grading to its result display, and sums up the chapter
 * afterwards. StartVerseRow opens a verse, the tick and damage calls change its running tally, and
 * SequencerStep moves through states that wait, grade, end and show it. Tallies and records live
 * as raw bytes in gGameProgress, so a change means load, edit and store, while gR holds the row
 * pointers, limits and sequencer state. SelectChapterVerses has to choose the row list before rows
 * can be found, and LoadBattleResultTable has to supply the limits before a verse starts.
 */
#include "scene/BattleResults.h"

#include "file/cDatPack.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/thread/HwCriticalSection.h"
#include "obj/Player.h"
#include "obj/PlayerRecord.h"
#include "obj/cGameObj.h"
#include "scene/BattleControl.h"
#include "scene/BattleFinishCamera.h"
#include "scene/ChapterRecords.h"
#include "scene/ComboManager.h"
#include "scene/Currency.h"
#include "scene/EnemySetTable.h"
#include "scene/EndingMode.h"
#include "state/GameProgress.h"
#include "scene/SceneManager.h"
#include "scene/SceneSaveCalls.h"
#include "scene/VerseHud.h"

#include <cstring>

namespace {

constexpr int kMaxLimits = 64;
// A startable number outside 1-15: such a verse can be graded and paid, but ValidVerse keeps it
// out of the stored records.
constexpr int kSpecialVerse = 99;
constexpr int kSpecialListRoom = 0xF00;
constexpr int kReplayRoom = 0xB00;
constexpr int kLastGradedVerse = 15;
constexpr int kExtraChapter = 19;
constexpr int kCloseCountdown = 30;
constexpr int kStepGuard = 16;

// Sequencer flags.
constexpr std::uint32_t kSeqNoBarrier = 0x1;
// Set by SequencerSignalCleared and kept until StopSequencer wipes the flags; VerseHoldsBattle
// reads it as well.
constexpr std::uint32_t kSeqCleared = 0x2;
constexpr std::uint32_t kSeqGradeNow = 0x4;
// Set only in state 2. A barrier seen open in state 1 counts for grading alone and is not carried
// over to closing.
constexpr std::uint32_t kSeqNoBarrierClosing = 0x100;
constexpr std::uint32_t kSeqCloseNow = 0x200;
// Tells EndVerse whether to show and pay the result or to abandon the verse.
constexpr std::uint32_t kSeqGraded = 0x1000000;

constexpr std::uint32_t kTimerHoldBits = 0x80000000 | 0x40000000;
constexpr std::uint32_t kEventBit = 0x800000;
// The scene's pause frame (word 2): the chapter's time stands.
constexpr std::uint32_t kScenePaused = 0x4000000;

struct cResults {
    HwCriticalSection lock;
    int state = 0;
    std::uint32_t flags = 0;
    int countdown = 0;
    // Null when no verse is current. It points into the verse tables and is not owned here.
    const VerseRow* row = nullptr;

    const ChapterVerseRow* chapterRow = nullptr;
    const VerseRow* verses = nullptr;
    int haveHeader = 0;
    int resultRoom = -1;
    int limitCount = 0;
    VerseLimits limits[kMaxLimits] = {};
    // Points into `limits`, so it must be cleared when the table is released. When it is null,
    // GradeTally lowers no grade.
    const VerseLimits* currentLimits = nullptr;

    // Bit 0 of its flags marks the bonus as already paid.
    VerseBonus bonus{};
    int timerStopped = 0;
    int chapterTallyEnabled = 0;
    // These copies outlive ClearVerseState, so the result can still be read after the verse has
    // ended.
    VerseRecord lastTally{};
    VerseBonus lastBonus{};
    int topRankChanged = 0;
};
cResults gR;

// ---- the progress record's words

VerseRecord LoadRecord(const std::uint8_t* p)
{
    // The progress record holds plain bytes, so the struct is copied out; reading through a cast
    // pointer could break alignment and aliasing rules.
    VerseRecord r;
    std::memcpy(&r, p, sizeof r);
    return r;
}

// Returns a copy: a change is lost unless it goes back through StoreTally.
VerseRecord Tally()
{
    return LoadRecord(gGameProgress.runningTally);
}

void StoreTally(const VerseRecord& r)
{
    std::memcpy(gGameProgress.runningTally, &r, sizeof r);
}

int ValidVerse(int v)
{
    return v >= 1 && v <= kLastGradedVerse ? 1 : 0;
}

// A bit given in both `set` and `clear` ends up cleared. Numbers outside 1-15 are ignored, so
// callers may pass the special verse.
void ChangeStoredFlags(int v, std::uint32_t set, std::uint32_t clear)
{
    if (!ValidVerse(v))
        return;
    VerseRecord r = StoredVerseRecord(v);
    r.flags = (r.flags | set) & ~clear;
    StoreVerseRecordRaw(v, r);
}

ChapterTally LoadChapterTally()
{
    ChapterTally t;
    std::memcpy(&t, gGameProgress.chapterTally, sizeof t);
    return t;
}

void StoreChapterTally(const ChapterTally& t)
{
    std::memcpy(gGameProgress.chapterTally, &t, sizeof t);
}

ChapterBonus LoadChapterBonus()
{
    ChapterBonus b;
    std::memcpy(&b, gGameProgress.chapterBonus, sizeof b);
    return b;
}

void StoreChapterBonus(const ChapterBonus& b)
{
    std::memcpy(gGameProgress.chapterBonus, &b, sizeof b);
}

// This word holds one bit per verse, counted from the top: verse 1 is 0x40000000 and verse 15 is
// 0x00010000.
std::uint32_t LastWord(const cChapterRecord& r)
{
    std::uint32_t w;
    std::memcpy(&w, r.reserved2, sizeof w);
    return w;
}

void SetLastWord(cChapterRecord& r, std::uint32_t w)
{
    std::memcpy(r.reserved2, &w, sizeof w);
}

// The class picks which of a row's verse numbers applies, so the same row can carry a different
// number, or none, at another difficulty. Chapter 19 uses class 1 at any difficulty.
int ClassOf(int difficulty, int chapter)
{
    return chapter == kExtraChapter || (difficulty >= 2 && difficulty <= 4) ? 1 : 0;
}

// Both 0 and 0xFF mean that the row has no verse in this class, and both come back as 0.
int NumberIn(const VerseRow& r, int cls)
{
    const int v = r.verse[cls];
    return v == 0 || v == 0xFF ? 0 : v;
}

const ChapterVerseRow* ChapterRowOf(int chapter)
{
    for (const ChapterVerseRow* r = VerseTables().chapters; r != nullptr && r->chapter != -1; ++r)
        if (r->chapter == chapter)
            return r;
    return nullptr;
}

// The walk cannot be stopped early, so lookups that want the first match must test that nothing
// has been found yet.
template <typename F>
void ForEachRow(const VerseRow* list, F f)
{
    for (const VerseRow* r = list; r != nullptr && r->group != VerseRow::kEnd; ++r)
        f(*r);
}

// Either hold bit in the scene word or the explicit stop flag is enough to halt verse time and
// damage.
int TimerRuns()
{
    return (GameFlags::Get(BattleFlags::kSceneWord) & kTimerHoldBits) == 0 && gR.timerStopped == 0 ? 1 : 0;
}

int BarrierClosed()
{
    return (Battle().control & BattleState::kBarrierClosed) != 0 ? 1 : 0;
}

// The running tally and the sequencer are left alone. The tally therefore stays readable until the
// next VerseStart, and callers must stop the sequencer themselves where needed.
void ClearVerseState()
{
    gGameProgress.verseState = 0;
    gGameProgress.verseNumber = 0;
    gR.currentLimits = nullptr;
    gR.bonus = VerseBonus{};
    gR.row = nullptr;
}

// The row is not cleared here. If it stays set, the next StepIdle takes it up again, so callers
// that drop a verse must also clear gR.row.
void StopSequencer()
{
    gR.state = 0;
    gR.flags = 0;
    gR.countdown = 0;
}

// Stores the running tally, not a parameter, so StoreTally must come first. An abandoned verse
// loses its combo in the stored copy only.
void StoreVerseRecord(int v)
{
    if (!ValidVerse(v))
        return;
    VerseRecord r = Tally();
    if (r.rank <= kRankAbandoned)
        r.combo = 0;
    StoreVerseRecordRaw(v, r);
    if (r.rank >= 7) {
        if (cChapterRecord* c = ChapterRecordGet(gGameProgress.chapter, gGameProgress.difficulty)) {
            // The bit is only ever added, so a later, lower rank for the same verse does not take
            // it away.
            SetLastWord(*c, LastWord(*c) | (0x80000000u >> v));
            gR.topRankChanged = 1;
        }
    }
}

void AwardVerseBonus()
{
    // The paid bit makes repeated calls harmless, which EndVerse relies on when it calls this
    // after GradeVerse has already paid.
    if ((gR.bonus.flags & 1) != 0)
        return;
    AddCurrencyShown(gR.bonus.rankBonus + gR.bonus.verseBonus);
    gR.bonus.flags |= 1;
}

// Works once per verse: it needs verseState 1 and leaves 2, so the second call from EndVerse
// changes nothing.
void GradeVerse(int v)
{
    if (gGameProgress.verseState != 1 || v != gGameProgress.verseNumber)
        return;
    VerseRecord t = Tally();
    // The score still held by the combo manager is added before grading, as the combo grade has to
    // include it.
    const int score = ComboManager::GetScore();
    t.combo += score;
    ComboManager::Settle(score);
    // GradeTally overwrites the whole bonus, so the paid bit is saved and put back; otherwise a
    // bonus already paid could be paid again.
    const std::uint32_t awarded = gR.bonus.flags & 1;
    GradeTally(t, gR.bonus, gR.row, gR.currentLimits, gGameProgress.difficulty);
    gR.bonus.flags |= awarded;
    // The store has to precede StoreVerseRecord, which reads the tally back from the progress
    // record.
    StoreTally(t);
    AwardVerseBonus();
    StoreVerseRecord(v);
    // Copied after the award, so the last bonus carries the paid bit.
    gR.lastTally = t;
    gR.lastBonus = gR.bonus;
    gGameProgress.verseState = 2;
    HwDebugPrint("[BattleResults] verse %d graded: rank %u\n", v, static_cast<unsigned>(t.rank));
}

// The counterpart of GradeVerse for an ungraded verse: nothing is paid, and the record gets
// kRankAbandoned. The state check keeps it from overwriting a grade already given.
void AbandonVerse(int v)
{
    if (gGameProgress.verseState != 1 || v != gGameProgress.verseNumber)
        return;
    VerseRecord t = Tally();
    t.rank = kRankAbandoned;
    StoreTally(t);
    StoreVerseRecord(v);
    gR.lastTally = t;
    gR.lastBonus = gR.bonus;
    gGameProgress.verseState = 2;
}

// Gives the mode for EndVerse: 0 without a result screen, 1 the full one, 2 the short one.
// kNoResult wins when both options are set.
int EndModeOf(const VerseRow& row)
{
    return (row.options & VerseRow::kNoResult) != 0 ? 0 : (row.options & VerseRow::kShortResult) != 0 ? 2 : 1;
}

// The row of the first in-use set with living members whose verse starts
// when a barrier closes.
const VerseRow* BarrierRow()
{
    const VerseRow* found = nullptr;
    EnemySetTable::ForEach([&](EnemySet& s) {
        if (found == nullptr && s.IsInUse() && s.alive > 0 && s.verseRow != nullptr && s.verseRow->startKind == 3)
            found = s.verseRow;
    });
    return found;
}

// The sequencer's states; 1 to run the next step at once.
int StepIdle()
{
    // A verse may already have been started from outside; only without one is a closed barrier
    // tried. StartVerseRow can refuse the row, so gR.row is tested again below.
    if (gR.row == nullptr && BarrierClosed())
        StartVerseRow(BarrierRow());
    if (gR.row == nullptr)
        return 0;
    VerseHud::StartNotice(gGameProgress.verseNumber);
    gR.state = 1;
    return 1;
}

// Waits for the event named by gradingKind: 3 for an open barrier, 5 for the cleared signal. Kinds
// 4 and 6 pass only through SequencerForceGrade.
int StepWaitGrade()
{
    const VerseRow& row = *gR.row;
    // Kept as a flag, so a barrier that closes again before the grade still counts as opened.
    if (!BarrierClosed())
        gR.flags |= kSeqNoBarrier;
    if ((gR.flags & kSeqGradeNow) == 0) {
        switch (row.gradingKind) {
        case 3:
            if ((gR.flags & kSeqNoBarrier) == 0)
                return 0;
            break;
        case 5:
            if ((gR.flags & kSeqCleared) == 0)
                return 0;
            break;
        case 4:
        case 6: return 0;
        default:
            StopSequencer();
            // The row must go too, or StepIdle would pick up the same unusable row again.
            gR.row = nullptr;
            return 0;
        }
    }
    // With no living player the verse stays in state 1. The flags are kept, so grading can still
    // follow once the player has hit points.
    if (gPlayer == nullptr || gPlayer->hp <= 0)
        return 0;
    // A forced grade does not replace the event for kinds 3 and 5. Kind 3 forced with its barrier
    // still closed goes on to state 2 without kSeqGraded, and EndVerse then abandons the verse.
    std::uint32_t need = kSeqGradeNow;
    if (row.gradingKind == 3)
        need = kSeqNoBarrier;
    else if (row.gradingKind == 5)
        need = kSeqCleared;
    if ((gR.flags & need) != 0) {
        gR.flags |= kSeqGraded;
        GradeVerse(gGameProgress.verseNumber);
    }
    if (row.gradingKind == 5) {
        if (row.closingKind == 5)
            gR.countdown = kCloseCountdown;
        const int v = gGameProgress.verseNumber;
        // The hold is set on the sets of this verse whether or not the grade was given above.
        EnemySetTable::ForEach([&](EnemySet& s) {
            if (s.verse == v)
                s.hold = 1;
        });
    }
    gR.state = 2;
    return 1;
}

// Waits until the verse may end. The holds and the countdown come before the close test, so even
// kSeqCloseNow has to wait for them.
int StepWaitClose()
{
    const VerseRow& row = *gR.row;
    if (!BarrierClosed())
        gR.flags |= kSeqNoBarrierClosing;
    const std::uint32_t scene = GameFlags::Get(BattleFlags::kSceneWord);
    // Returning before the countdown makes it stand still during these holds.
    if ((row.closingKind == 3 && (scene & 0x80000000) != 0) || (scene & kEventBit) != 0)
        return 0;
    // Counts the calls that reach this point: after 30 is set, thirty of them return here and the
    // next one goes on to the close test.
    if (gR.countdown > 0) {
        --gR.countdown;
        return 0;
    }
    int close = 0;
    if ((gR.flags & kSeqCloseNow) != 0) {
        close = 1;
    } else {
        switch (row.closingKind) {
        case 3: close = (gR.flags & kSeqNoBarrierClosing) != 0 ? 1 : 0; break;
        case 5: close = 1; break;
        case 4:
        case 6: close = 0; break;
        default:
            StopSequencer();
            gR.row = nullptr;
            return 1;
        }
    }
    // A running clear delay or finish camera puts off the close, even a forced one. The flags
    // remain, so a later step tries again.
    if (!close || BattleClearDelayRunning() || IsBattleFinishCameraActive())
        return 0;
    // These are read before EndVerse, which clears gR.row; VerseHoldsBattle would return 0
    // afterwards.
    const int graded = (gR.flags & kSeqGraded) != 0 ? 1 : 0;
    const int holds = VerseHoldsBattle();
    const std::uint8_t options = row.options;
    EndVerse(EndModeOf(row));
    if (graded && holds)
        gR.countdown = kCloseCountdown;
    // The short result does not hold up the sequencer: it returns to idle at once, which also
    // drops the countdown just set.
    if ((options & VerseRow::kShortResult) != 0) {
        StopSequencer();
        return 0;
    }
    gR.state = 3;
    return 1;
}

// The countdown starts to run only when the HUD is no longer busy. With none set, the first free
// step returns to idle.
int StepShowing()
{
    if (VerseHud::IsBusy())
        return 0;
    if (gR.countdown > 0)
        --gR.countdown;
    if (gR.countdown <= 0)
        StopSequencer();
    return 0;
}

int StepOnce()
{
    switch (gR.state) {
    case 0: return StepIdle();
    // A row can vanish between steps when the verse is ended from outside; states 1 and 2
    // dereference it, so they fall back to idle.
    case 1: return gR.row != nullptr ? StepWaitGrade() : (StopSequencer(), 0);
    case 2: return gR.row != nullptr ? StepWaitClose() : (StopSequencer(), 0);
    case 3: return StepShowing();
    default: StopSequencer(); return 0;
    }
}

const VerseRow* RowOfNumber(int v)
{
    const VerseRow* found = nullptr;
    const int cls = VerseClass();
    ForEachRow(gR.verses, [&](const VerseRow& r) {
        if (found == nullptr && NumberIn(r, cls) == v)
            found = &r;
    });
    return found;
}

} // namespace

// ---- verse rows and limits

int VerseClass()
{
    return ClassOf(gGameProgress.difficulty, gGameProgress.chapter);
}

// Call this after the chapter, room or progress changes and before rows are looked up. The special
// room replaces only the row list; chapterRow still supplies the chapter's clear bonus.
void SelectChapterVerses()
{
    gR.chapterRow = gGameProgress.chapter == -1 ? nullptr : ChapterRowOf(gGameProgress.chapter);
    gR.verses = gR.chapterRow != nullptr ? gR.chapterRow->verses : nullptr;
    if (SceneManager::GetRoomId() == kSpecialListRoom)
        gR.verses = VerseTables().specialRoom;
}

void LoadBattleResultTable(int room, const cDatPack& pack)
{
    // A pack that arrives for a room other than the current one must not replace the limits in
    // use.
    if (room != SceneManager::GetRoomId())
        return;
    const int member = pack.IndexByExt(BattleResultTable::kExtension, 0);
    if (member >= 0) {
        const void* data = pack.GetData(member);
        const std::size_t size = pack.GetSize(member);
        if (BattleResultTable::Check(data, size)) {
            gR.haveHeader = 1;
            gR.resultRoom = room;
            // Reset before the version test, so a table of another version leaves no old limits
            // behind. Its verses are then graded without limits.
            gR.limitCount = 0;
            if (BattleResultTable::Version(data) == BattleResultTable::kVersion) {
                int n = BattleResultTable::Count(data);
                if (n > kMaxLimits) {
                    HwDebugPrint("[BattleResults] room %x: %d limit records, %d kept\n", static_cast<unsigned>(room), n,
                                 kMaxLimits);
                    n = kMaxLimits;
                }
                for (int i = 0; i < n; ++i)
                    gR.limits[i] = BattleResultTable::Read(data, i);
                gR.limitCount = n;
            }
        }
    }
    // Takes up a verse that was running at the checkpoint. The progress record keeps its number
    // but not the pointers, so row and limits are looked up again, even when the pack holds no
    // table.
    if (cGameProgress::IsCheckpointValid() && gGameProgress.verseState == 1) {
        const int v = gGameProgress.verseNumber;
        gR.row = FindVerseRowByNumber(v);
        gR.currentLimits = GetVerseLimits(v);
        ChangeStoredFlags(v, 0, VerseRecord::kCleared | VerseRecord::kDone);
    }
}

void ReleaseBattleResultTable(int room)
{
    // The old room may be released after the new one has loaded; its release must leave the new
    // limits alone.
    if (room != gR.resultRoom)
        return;
    gR.haveHeader = 0;
    gR.resultRoom = -1;
    gR.limitCount = 0;
    gR.currentLimits = nullptr;
}

// The number is remapped for the room before comparing, as the rows hold remapped numbers. Rows
// without a verse in the current class are passed over.
const VerseRow* FindVerseRowBySet(int setNumber, int room)
{
    const int n = EnemySetTable::RemapSetNumber(room, setNumber);
    const int cls = VerseClass();
    const VerseRow* found = nullptr;
    ForEachRow(gR.verses, [&](const VerseRow& r) {
        if (found == nullptr && r.setNumber == n && r.room == room && NumberIn(r, cls) != 0)
            found = &r;
    });
    return found;
}

const VerseRow* FindVerseRowByGroup(int group, int room)
{
    const int g = EnemySetTable::RemapGroup(room, group);
    const int cls = VerseClass();
    const VerseRow* found = nullptr;
    ForEachRow(gR.verses, [&](const VerseRow& r) {
        if (found == nullptr && r.group == g && r.room == room && NumberIn(r, cls) != 0)
            found = &r;
    });
    return found;
}

const VerseRow* FindVerseRowByNumber(int verse)
{
    // NumberIn gives 0 for rows without a verse, so a search for 0 would otherwise return one of
    // those.
    return verse != 0 ? RowOfNumber(verse) : nullptr;
}

int VerseNumberOf(const VerseRow* row)
{
    return row != nullptr ? NumberIn(*row, VerseClass()) : 0;
}

const VerseLimits* GetVerseLimits(int verse)
{
    const VerseRow* row = FindVerseRowByNumber(verse);
    if (row == nullptr || gR.haveHeader == 0)
        return nullptr;
    for (int i = 0; i < gR.limitCount; ++i)
        if (static_cast<std::uint16_t>(gR.limits[i].group) == row->group)
            return &gR.limits[i];
    return nullptr;
}

// Returns the highest number, not the number of rows: rows numbered 1, 1, 2 and 99 give 2. The
// special verse fails ValidVerse and does not raise it.
int GetVerseCount(int difficulty, int chapter)
{
    const ChapterVerseRow* c = ChapterRowOf(chapter);
    if (c == nullptr)
        return 0;
    const int cls = ClassOf(difficulty, chapter);
    int highest = 0;
    ForEachRow(c->verses, [&](const VerseRow& r) {
        const int v = NumberIn(r, cls);
        if (ValidVerse(v) && v > highest)
            highest = v;
    });
    return highest;
}

// Several rows may share a verse number, and one row of another kind is enough for 0. A verse
// without rows also gives 0.
int VerseAllRowsGradeOnClear(int verse)
{
    const int cls = VerseClass();
    int rows = 0;
    int all = 1;
    ForEachRow(gR.verses, [&](const VerseRow& r) {
        if (NumberIn(r, cls) != verse)
            return;
        ++rows;
        if (r.gradingKind != 5)
            all = 0;
    });
    return rows > 0 && all ? 1 : 0;
}

// A verse that has no set in the table counts as finished.
int AreVerseSetsFinished(int verse)
{
    int all = 1;
    EnemySetTable::ForEach([&](EnemySet& s) {
        if (s.verse == verse && !s.IsFinished())
            all = 0;
    });
    return all;
}

// ---- tallies

void VerseStart(int verse, const VerseRow* row, const VerseLimits* limits)
{
    // The stored flags are cleared along with the tally, so a verse played again does not begin as
    // cleared or done.
    gGameProgress.verseState = 1;
    gGameProgress.verseNumber = verse;
    gR.row = row;
    gR.currentLimits = limits;
    StoreTally(VerseRecord{});
    ComboManager::ResetFor(0);
    ChangeStoredFlags(verse, 0, VerseRecord::kCleared | VerseRecord::kDone);
}

void VerseTickTime()
{
    // State 2 stops the clock too, so time spent waiting for the close does not alter a graded
    // verse.
    if (gGameProgress.verseState != 1 || !TimerRuns())
        return;
    VerseRecord t = Tally();
    ++t.time;
    StoreTally(t);
}

void VerseAddDamage(int n)
{
    if (gGameProgress.verseState != 1 || !TimerRuns())
        return;
    VerseRecord t = Tally();
    // With fixedDamage set, a hit counts as 400 whatever its size.
    t.damage += gPlayerRecord.fixedDamage.load() != 0 ? 400 : n;
    StoreTally(t);
}

// Stops the verse's time and damage and freezes the combo with them, so the three resume together.
void SetBattleTimerStopped(int flag)
{
    gR.timerStopped = flag;
    ComboManager::SetFrozen(flag);
}

void ClearBattleTimerStopped()
{
    SetBattleTimerStopped(0);
}

int IsBattleTimerStopped()
{
    return gR.timerStopped;
}

// Unlike VerseAddDamage, this goes on while the battle timer is stopped; only the enable flag
// matters.
void ChapterAddDamage(int n)
{
    if (gR.chapterTallyEnabled == 0)
        return;
    ChapterTally t = LoadChapterTally();
    t.damage += n;
    StoreChapterTally(t);
}

void ChapterCountItemUse(int item)
{
    if (gR.chapterTallyEnabled == 0 || item < 0 || item >= 14)
        return;
    ChapterTally t = LoadChapterTally();
    ++t.items[item];
    StoreChapterTally(t);
}

void SetChapterTallyEnabled(int flag)
{
    const int room = SceneManager::GetRoomId();
    // These rooms force the tally off: one left enabled stops here too.
    if (room == 0xA00 || room == 0xA10 || room == 0xA20 || room == 0xA40 || room == 0xC00)
        flag = 0;
    gR.chapterTallyEnabled = flag;
}

int IsChapterTallyEnabled()
{
    return gR.chapterTallyEnabled;
}

void ChapterTickTime()
{
    if (gR.chapterTallyEnabled == 0 || GameFlags::Test(BattleFlags::kSceneWord, kScenePaused))
        return;
    ChapterTally t = LoadChapterTally();
    ++t.time;
    StoreChapterTally(t);
}

// Clearing the bonus also clears its paid bit, so the next chapter's bonus can be awarded.
void ChapterTallyReset()
{
    gR.chapterTallyEnabled = 0;
    ChapterTally t{};
    t.rank = kRankAbandoned;
    StoreChapterTally(t);
    StoreChapterBonus(ChapterBonus{});
}

// The flag goes into the stored record and the running tally, because GradeVerse later writes the
// tally over the record and would lose it.
void VerseMarkCleared(int verse)
{
    if (!ValidVerse(verse))
        return;
    ChangeStoredFlags(verse, VerseRecord::kCleared, 0);
    VerseRecord t = Tally();
    t.flags |= VerseRecord::kCleared;
    StoreTally(t);
}

void VerseSystemReset()
{
    gR.lastTally = VerseRecord{};
    gR.lastBonus = VerseBonus{};
    gR.bonus = VerseBonus{};
    gR.topRankChanged = 1;
    // A verse restored from a valid checkpoint keeps its number, row and combo; in other cases the
    // verse state is emptied.
    if (!(cGameProgress::IsCheckpointValid() && gGameProgress.verseState == 1)) {
        ClearVerseState();
        ComboManager::ResetFor(1);
    }
}

void VerseStateReset()
{
    gGameProgress.verseState = 0;
    gR.lastTally = VerseRecord{};
    gR.lastBonus = VerseBonus{};
}

void ClearTopRankChanged()
{
    gR.topRankChanged = 0;
}

// The row only names the verse. With several sets in one verse, the mark waits until the last of
// them has finished.
void VerseMarkDone(const VerseRow* row)
{
    const int v = VerseNumberOf(row);
    if (ValidVerse(v) && AreVerseSetsFinished(v))
        ChangeStoredFlags(v, VerseRecord::kDone, 0);
}

// Reads the running tally, so after a verse ends its rank remains here until the next one starts.
int GetCurrentVerseRank()
{
    return Tally().rank;
}

void GetLastVerseResult(VerseRecord* tally, VerseBonus* bonus)
{
    if (tally != nullptr)
        *tally = gR.lastTally;
    if (bonus != nullptr)
        *bonus = gR.lastBonus;
}

int GetTopRankChanged()
{
    return gR.topRankChanged;
}

int CountTopRanks()
{
    const auto count = [](const cChapterRecord* r) {
        if (r == nullptr)
            return 0;
        const std::uint32_t w = LastWord(*r);
        int n = 0;
        // The same bits that StoreVerseRecord sets, from 0x80000000 down to 0x00010000; the lower
        // half of the word is not counted.
        for (int v = 0; v < 16; ++v)
            n += (w & (0x80000000u >> v)) != 0 ? 1 : 0;
        return n;
    };
    int n = 0;
    for (int d = 0; d < cGameProgress::kDifficulties; ++d)
        for (int c = 0; c < kExtraChapter; ++c)
            n += count(ChapterRecordGet(c, d));
    // Chapter 19 is counted once, under difficulty 2, and is left out of the loop so that it does
    // not count per difficulty.
    return n + count(ChapterRecordGet(kExtraChapter, 2));
}

VerseRecord StoredVerseRecord(int verse)
{
    if (!ValidVerse(verse))
        return VerseRecord{};
    return LoadRecord(gGameProgress.verseRecords[verse]);
}

void StoreVerseRecordRaw(int verse, const VerseRecord& record)
{
    if (ValidVerse(verse))
        std::memcpy(gGameProgress.verseRecords[verse], &record, sizeof record);
}

VerseRecord RunningTally()
{
    return Tally();
}

int VerseState()
{
    return gGameProgress.verseState;
}

// ---- the result sequencer

void SequencerInit()
{
    gR.lock.Init();
    StopSequencer();
}

void SequencerShutdown()
{
    StopSequencer();
    gR.lock.Delete();
}

// A step that returns 1 lets the next state run in the same call, so one call can start, grade and
// close a verse. The guard bounds the loop if the states keep asking for another step.
void SequencerStep()
{
    for (int i = 0; i < kStepGuard && StepOnce() != 0; ++i) {
    }
}

void SequencerSignalCleared()
{
    gR.flags |= kSeqCleared;
    SequencerStep();
}

void SequencerForceGrade()
{
    gR.flags |= kSeqGradeNow;
    SequencerStep();
}

// When set before the grade, the flag waits and takes effect once state 2 is reached.
void SequencerForceClose()
{
    gR.flags |= kSeqCloseNow;
    SequencerStep();
}

int SequencerState()
{
    return gR.state;
}

void StartVerseRow(const VerseRow* row)
{
    if (row == nullptr)
        return;
    const int v = VerseNumberOf(row);
    // Verses 1-15 start only while their stored record has no rank, so a finished verse is not
    // played twice; the replay room lifts this. The special verse has no stored record and can
    // start each time.
    const bool startable = v == kSpecialVerse ||
                           (ValidVerse(v) && (StoredVerseRecord(v).rank == kRankNone ||
                                              SceneManager::GetRoomId() == kReplayRoom));
    if (!startable)
        return;
    if (gR.row != nullptr) {
        // Another row of the running verse changes nothing, so the first row's grading and closing
        // kinds stay in force.
        if (gGameProgress.verseNumber == v)
            return;
        // A different verse ends the running one without a result screen. The sequencer is stopped
        // as well, so the old flags cannot grade or close the new verse.
        EndVerse(0);
        StopSequencer();
    }
    VerseStart(v, row, GetVerseLimits(v));
}

void StartVerseForObject(const cObj* object)
{
    if (object == nullptr)
        return;
    const VerseRow* row = nullptr;
    EnemySetTable::ForEach([&](EnemySet& s) {
        if (row == nullptr && s.IsInUse() && s.HasMember(object))
            row = s.verseRow;
    });
    // Only the first set in use that holds the object is considered; if its row has another start
    // kind, later sets are not tried.
    if (row != nullptr && row->startKind == 2)
        StartVerseRow(row);
}

void StartVerseForSet(int setNumber, int room)
{
    StartVerseRow(FindVerseRowBySet(setNumber, room));
}

void StartVerseIfSetArmed(const VerseRow* row)
{
    if (row != nullptr && row->startKind == 1)
        StartVerseRow(row);
}

// Finishes the current verse by mode: 1 shows the full result, 2 the short one and 0 closes any
// result. It clears the verse but not the sequencer, so callers outside the sequencer stop that
// themselves. Without a current row only the clean-up runs.
void EndVerse(int mode)
{
    if (gR.row != nullptr) {
        const int v = gGameProgress.verseNumber;
        if ((gR.flags & kSeqGraded) != 0) {
            VerseHud::GradedHook();
            // Normally StepWaitGrade has graded already and this returns at once; the screen
            // therefore takes the saved last result.
            GradeVerse(v);
            if (mode == 1 || mode == 2)
                VerseHud::ResultScreen(gR.lastTally, gR.lastBonus, v, mode == 2 ? 1 : 0);
            AwardVerseBonus();
        } else {
            VerseHud::UngradedHook();
            AbandonVerse(v);
        }
    }
    if (mode == 0)
        VerseHud::CloseResult();
    // This comes after the result screen and the award, as both need the number or the bonus that
    // it clears.
    ClearVerseState();
    ComboManager::ResetFor(1);
}

void EndVerseNow(int show)
{
    // The null test must come first, because EndModeOf needs a row.
    EndVerse(show == 0 || gR.row == nullptr ? 0 : EndModeOf(*gR.row));
    StopSequencer();
}

void AbortVerseForRow(const VerseRow* row)
{
    if (row == nullptr || row->abortKind != 7 || gR.row == nullptr)
        return;
    // Verse numbers are compared, not pointers, so any row of the running verse with abortKind 7
    // can abort it.
    if (VerseNumberOf(row) != gGameProgress.verseNumber)
        return;
    EndVerse(0);
    StopSequencer();
}

const VerseRow* GetCurrentVerseRow()
{
    return gR.row;
}

int GetCurrentVerse()
{
    return gR.row != nullptr ? gGameProgress.verseNumber : 0;
}

int IsVerseActive()
{
    return gGameProgress.verseState == 1 ? 1 : 0;
}

// True only between the cleared signal and the end of a verse that both grades and closes on kind
// 5; StepWaitClose then adds a countdown after the result.
int VerseHoldsBattle()
{
    return gR.row != nullptr && gR.row->gradingKind == 5 && gR.row->closingKind == 5 && (gR.flags & kSeqCleared) != 0
               ? 1
               : 0;
}

// ---- chapter results

void ChapterGrade()
{
    ChapterTally t = LoadChapterTally();
    ChapterBonus b{};
    VerseRecord records[16];
    // Indexed by verse number, with entry 0 not used in the grade. GetVerseCount is at most 15, so
    // the grading loop stays inside the 16 records.
    for (int v = 0; v < 16; ++v)
        records[v] = LoadRecord(gGameProgress.verseRecords[v]);
    ChapterGradeFrom(t, b, gR.chapterRow, records,
                     GetVerseCount(gGameProgress.difficulty, gGameProgress.chapter));
    StoreChapterTally(t);
    StoreChapterBonus(b);
}

// The combo is committed before grading, and grading stores the bonus that the award reads. Call
// this once per chapter result: ChapterGrade writes a bonus with the paid bit clear, so a second
// call would pay again.
void ChapterGradeAndAward()
{
    ComboManager::CommitAndAward();
    gR.chapterTallyEnabled = 0;
    ChapterGrade();
    ChapterAwardBonus();
}

void ChapterAwardBonus()
{
    ChapterBonus b = LoadChapterBonus();
    if ((b.flags & 1) != 0)
        return;
    AddCurrencyShown(b.rankBonus + b.chapterBonus + b.noItemBonus);
    b.flags |= 1;
    StoreChapterBonus(b);
}

int ChapterRecordIsEmpty()
{
    const cChapterRecord* r = ChapterRecordGet(gGameProgress.chapter, gGameProgress.difficulty);
    // The first summary byte is the rank, and 0 means that nothing was stored. A missing record
    // does not count as empty.
    return r != nullptr && r->summary[0] == 0 ? 1 : 0;
}

// A tally with flag bit 0 may only fill an empty record; one without it may replace an earlier
// result.
int ChapterResultMayStore()
{
    return (LoadChapterTally().flags & 1) == 0 || ChapterRecordIsEmpty() ? 1 : 0;
}

void ChapterStoreResult()
{
    cChapterRecord* r = ChapterRecordGet(gGameProgress.chapter, gGameProgress.difficulty);
    if (r == nullptr)
        return;
    const ChapterTally t = LoadChapterTally();
    // A flagged result never replaces a real one: it only marks an empty record as abandoned and
    // sets the flag word at byte 16.
    if ((t.flags & 1) != 0) {
        if (r->summary[0] == 0) {
            r->summary[0] = kRankAbandoned;
            const std::uint32_t one = 1;
            std::memcpy(&r->summary[16], &one, sizeof one);
        }
    } else {
        static_assert(sizeof(ChapterTally) == sizeof r->summary + sizeof r->reserved);
        // The record keeps the tally in two separate fields, so it is split here and joined again
        // in ChapterUploadResult. The assertion above fails if their sizes stop matching.
        std::memcpy(r->summary, &t, sizeof r->summary);
        std::memcpy(r->reserved, reinterpret_cast<const std::uint8_t*>(&t) + sizeof r->summary, sizeof r->reserved);
        std::memcpy(r->battles, gGameProgress.verseRecords, sizeof r->battles);
        // The new result has not been sent yet, so the next ChapterUploadResult may send it.
        r->flags &= ~kChapterUploaded;
    }
    const int d = gGameProgress.difficulty;
    VerseRecord sum{};
    int medals = 0;
    for (int c = 1; c <= 18; ++c) {
        const cChapterRecord* cr = ChapterRecordGet(c, d);
        // The difficulty summary needs chapters 1 to 18; one empty record leaves the old summary
        // as it is.
        if (cr == nullptr || cr->summary[0] == 0)
            return;
        const VerseRecord s = LoadRecord(reinterpret_cast<const std::uint8_t*>(cr->summary));
        sum.time += s.time;
        sum.combo += s.combo;
        sum.damage += s.damage;
        // One flagged chapter flags the whole difficulty.
        sum.flags |= s.flags & 1;
        medals += MedalPoints(s.rank);
    }
    // The average drops its fraction: ten chapters of rank 7 and eight of rank 6 give 640 / 18 =
    // 35, which just reaches rank 7.
    sum.rank = static_cast<std::uint8_t>(DifficultyGrade(medals / 18));
    if (std::uint8_t* summary = GetDifficultySummary(d))
        std::memcpy(summary, &sum, sizeof sum);
}

void ChapterUploadResult()
{
    const int c = gGameProgress.chapter;
    cChapterRecord* r = ChapterRecordGet(c, gGameProgress.difficulty);
    if (r == nullptr || (r->flags & kChapterUploaded) != 0)
        return;
    ChapterTally t;
    std::memcpy(&t, r->summary, sizeof r->summary);
    std::memcpy(reinterpret_cast<std::uint8_t*>(&t) + sizeof r->summary, r->reserved, sizeof r->reserved);
    // Flagged results and ranks outside the graded range are not sent.
    if ((t.flags & 1) != 0 || t.rank < kRankLowest || t.rank > kRankTop)
        return;
    // The mark is set only when the call returns nonzero, so a later call tries again after a
    // failure. Chapter 19 is sent under difficulty 2.
    if (SceneSave::UploadRankingScore(c == kExtraChapter ? 2 : gGameProgress.difficulty, c) != 0)
        r->flags |= kChapterUploaded;
}

ChapterTally ChapterTallyNow()
{
    return LoadChapterTally();
}

ChapterBonus ChapterBonusNow()
{
    return LoadChapterBonus();
}

// Writes made-up results for the chapter's verses straight into the stored records, without paying
// bonuses or touching the running tally.
void FillVerseResults(int rankKind)
{
    if (rankKind < 4 || rankKind > 8)
        return;
    const int count = GetVerseCount(gGameProgress.difficulty, gGameProgress.chapter);
    for (int v = 1; v <= count; ++v) {
        const VerseLimits* limits = GetVerseLimits(v);
        const VerseRow* row = FindVerseRowByNumber(v);
        VerseRecord t{};
        if (limits != nullptr) {
            const int d = gGameProgress.difficulty;
            const cVerseLimitRow* block = limits->blocks[d >= 0 && d <= 4 ? d : 2];
            // Kinds 8 to 5 pick limit rows 0 to 3, and kind 4 shares row 3.
            const int i = rankKind == 8 ? 0 : 8 - rankKind > 3 ? 3 : 8 - rankKind;
            // Time is counted at 60 per limit unit, as in GradeTally. Values exactly on the limit
            // still meet it.
            t.time = block[i].time * 60;
            t.damage = block[i].damage;
            t.combo = ComboThreshold(block[0].comboBase, i);
            VerseBonus b{};
            GradeTally(t, b, row, limits, d);
        } else {
            static constexpr std::uint8_t kRanks[] = {7, 6, 5, 4, 8};
            t.time = 216000;
            t.damage = 10000;
            t.combo = 0;
            t.timeGrade = t.comboGrade = t.damageGrade = static_cast<std::uint8_t>(rankKind);
            t.rank = kRanks[rankKind - 4];
        }
        StoreVerseRecordRaw(v, t);
    }
}
