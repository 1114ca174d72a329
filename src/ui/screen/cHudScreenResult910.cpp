/*
 * Fills a two-sided comparison track by track and then takes a two-way answer. Track 1 gets the
 * chapter cells, track 2 the stored side, track 3 the run side with its marks, track 4 the
 * cursors. The marks are worked out from the figures track 2 leaves in storedScore_ and
 * storedTime_, so track 2 has to start before track 3. Update then goes from an entry wait to the
 * choice and on to the cursor flash, and sets finished_ at the end. Nothing is stored here; the
 * caller reads the choice.
 */
#include "ui/screen/cHudScreenResult910.h"

#include "scene/ChapterRecords.h"
#include "hw/input/cInputMapper.h"
#include "state/GameProgress.h"
#include "ui/element/HudCursorPool.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/cHudWork.h"
#include "ui/screen/ChapterScreenParts.h"
#include "ui/screen/MedalArt.h"
#include "ui/screen/cHudScreenResult900.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {
constexpr int k910StoredTrack = 2, k910RunTrack = 3, k910CursorTrack = 4;
constexpr int k910EntryFrames = 30;
constexpr int k910ChoiceCursorSlot = 0, k910SecondMarkSlot = 1;
constexpr int k910FirstPart = 50, k910SecondPart = 51;
constexpr std::uint32_t k910LeftBit = 0x1u, k910RightBit = 0x2u;
} // namespace

// A higher score wins but a lower time wins, so the two comparisons run in opposite directions.
// Stored 500 against a run of 700 gives scoreNew 1 and scoreOld 0. A tie leaves the pair at -1,
// and OnTrackStart then doesn't touch those parts.
cHudScreenResult910::cMarks cHudScreenResult910::Marks(std::int32_t storedScore, std::int32_t score,
                                                        std::int32_t storedTime, std::int32_t time)
{
    cMarks m{-1, -1, -1, -1};
    if (storedScore < score) {
        m.scoreNew = 1;
        m.scoreOld = 0;
    } else if (storedScore > score) {
        m.scoreNew = 0;
        m.scoreOld = 1;
    }
    if (time < storedTime) {
        m.timeNew = 1;
        m.timeOld = 0;
    } else if (time > storedTime) {
        m.timeNew = 0;
        m.timeOld = 1;
    }
    return m;
}

bool cHudScreenResult910::StoredTotal(int difficulty, int chapter, ChapterTally* out)
{
    const cChapterRecord* r = ChapterRecordGet(chapter, difficulty);
    if (r == nullptr || out == nullptr)
        return false;
    // The copy treats the bytes from summary up to battles as one ChapterTally. A field added to
    // either struct alone would shift the figures, and this assertion stops the build when the
    // sizes differ.
    static_assert(offsetof(cChapterRecord, battles) - offsetof(cChapterRecord, summary) == sizeof(ChapterTally));
    std::memcpy(out, reinterpret_cast<const std::uint8_t*>(r) + offsetof(cChapterRecord, summary), sizeof(ChapterTally));
    return true;
}

int cHudScreenResult910::VerseCount(int difficulty, int chapter)
{
    return std::clamp(GetVerseCount(difficulty, chapter), 0, cChapterRecord::kBattles - 1);
}

// Counts the medals of both sides; the extra top elements are not included.
int cHudScreenResult910::GetMedalCount() const
{
    int n = 0;
    for (int i = 0; i < kMaxVerses; ++i)
        n += (storedMedals_[i] != nullptr ? 1 : 0) + (runMedals_[i] != nullptr ? 1 : 0);
    return n;
}

void cHudScreenResult910::OnStart()
{
    for (int i = 0; i < kMaxVerses; ++i)
        storedMedals_[i] = runMedals_[i] = storedTops_[i] = runTops_[i] = nullptr;
    storedScore_ = 0;
    storedTime_ = kDefaultStoredTime;
    score_ = time_ = 0;
    // Choice 1 is preset, so deciding without ever moving left keeps IsChoiceFirst at 0.
    choice_ = 1;
    finished_ = 0;
    countdown_ = k910EntryFrames;
}

// The medals and tops are elements this screen created itself, separate from its tracks, so they
// are closed here one by one.
void cHudScreenResult910::OnEnd()
{
    for (int i = 0; i < kMaxVerses; ++i) {
        HudCloseHeld(storedMedals_[i]);
        HudCloseHeld(runMedals_[i]);
        HudCloseHeld(storedTops_[i]);
        HudCloseHeld(runTops_[i]);
    }
}

// Fills one side of the comparison; the caller passes the medal and top arrays of that side, and
// the new elements are kept there for FollowTrack and OnEnd.
void cHudScreenResult910::ShowRecord(int track, const ChapterTally& total, const std::uint8_t* kinds, int count,
                                     cHudWork** medals, cHudWork** tops)
{
    cHudWork* work = GetTrackWork(track);
    if (work == nullptr)
        return;
    const int cell = MedalCellB(total.rank);
    if (cell == MedalArt::kNoMedal)
        work->SetPartVisible(500, 0, 1);
    else
        work->SetPartPattern(500, MedalPatternB(), cell, 1, 0);
    // The combo is capped at 999999999, the largest figure nine digits can hold.
    ChapterScreenParts::ShowRun(work, static_cast<std::uint32_t>(cHudScreenResult900::Capped(total.combo, 999999999)),
                                120, 9, 0);
    ChapterScreenParts::ShowClock(work, cHudScreenResult900::Clock(total.time));
    for (int p = 10; p <= 25; ++p)
        work->SetPartVisible(p, 0, 1);
    for (int v = 1; v <= count; ++v) {
        const int kind = kinds[v - 1];
        // A slot already filled is skipped, so a second start of the track doesn't create another
        // medal over the held one and lose its pointer.
        if (kind < kRankLowest || medals[v - 1] != nullptr)
            continue;
        medals[v - 1] = HudWorkManager::Create(kVerseMedalId, work->GetPriority() + 2, -1);
        if (medals[v - 1] != nullptr)
            medals[v - 1]->SetPartCell(10, cHudScreenResult900::VerseCell(kind), 1, 0);
        // Kinds 7 and 8 get a second element, one priority step beyond the medal.
        if (kind == 7 || kind == 8)
            tops[v - 1] = HudWorkManager::Create(kTopMedalId, work->GetPriority() + 3, -1);
    }
    // Places the new elements at once instead of leaving them at their default position until the
    // next Update.
    FollowTrack();
}

// Copies the track's part positions onto the separate medal elements. Update repeats this each
// frame, so the medals stay with the parts while the track animates. A side whose track has no
// work yet is skipped.
void cHudScreenResult910::FollowTrack()
{
    const struct {
        int track;
        cHudWork** medals;
        cHudWork** tops;
    } sides[] = {{k910StoredTrack, storedMedals_, storedTops_}, {k910RunTrack, runMedals_, runTops_}};
    for (const auto& side : sides) {
        cHudWork* work = GetTrackWork(side.track);
        if (work == nullptr)
            continue;
        for (int v = 1; v <= kMaxVerses; ++v) {
            const D3DXVECTOR4* at = work->GetPartPosition(v + 10);
            if (at == nullptr)
                continue;
            if (side.medals[v - 1] != nullptr)
                side.medals[v - 1]->SetPartPosition(1, *at);
            if (side.tops[v - 1] != nullptr)
                side.tops[v - 1]->SetPartPosition(1, *at);
        }
    }
}

void cHudScreenResult910::OnTrackStart(int track)
{
    cHudWork* work = GetTrackWork(track);
    if (work == nullptr)
        return;
    const int chapter = gGameProgress.chapter, difficulty = gGameProgress.difficulty;
    const int count = VerseCount(difficulty, chapter);
    std::uint8_t kinds[kMaxVerses] = {};
    switch (track) {
    case 1:
        work->SetPartCell(20, ChapterScreenParts::ChapterCell(chapter), 1, 0);
        work->SetPartCell(30, ChapterScreenParts::ChapterCell(chapter), 1, 0);
        return;
    case k910StoredTrack: {
        ChapterTally stored{};
        if (StoredTotal(difficulty, chapter, &stored)) {
            storedScore_ = stored.combo;
            storedTime_ = stored.time;
        } else {
            // Without a record the members keep the values from OnStart, 0 and 216000, and the
            // shown time is set to match. Any run with a combo above 0 then gets the new score
            // mark, and one under 216000 frames the new time mark.
            stored.time = kDefaultStoredTime;
        }
        for (int v = 1; v <= count; ++v)
            if (const std::uint8_t* b = GetBattleRecord(difficulty, chapter, v))
                kinds[v - 1] = b[0];
        ShowRecord(track, stored, kinds, count, storedMedals_, storedTops_);
        return;
    }
    case k910RunTrack: {
        const ChapterTally run = ChapterTallyNow();
        score_ = run.combo;
        time_ = run.time;
        for (int v = 1; v <= count; ++v)
            kinds[v - 1] = StoredVerseRecord(v).rank;
        ShowRecord(track, run, kinds, count, runMedals_, runTops_);
        const cMarks m = Marks(storedScore_, score_, storedTime_, time_);
        const int parts[4] = {400, 401, 403, 404};
        const int shows[4] = {m.scoreNew, m.scoreOld, m.timeNew, m.timeOld};
        for (int i = 0; i < 4; ++i)
            if (shows[i] >= 0)
                work->SetPartVisible(parts[i], shows[i], 1);
        // All four parts are played, including the ones just hidden.
        for (int p : {400, 403, 401, 404})
            work->PlayPart(p, cHudWork::kPlay, 1);
        return;
    }
    case k910CursorTrack:
        HudMoveCursor(work, k910FirstPart, -1, k910ChoiceCursorSlot, 0);
        HudMoveCursor(work, k910SecondPart, -1, k910SecondMarkSlot, 0);
        return;
    default:
        return;
    }
}

void cHudScreenResult910::Update()
{
    // The base update runs first, so FollowTrack reads the positions of this frame.
    cHudScreen::Update();
    FollowTrack();
    cHudWork* cursor = GetTrackWork(k910CursorTrack);
    switch (GetPhase()) {
    case 0:
        // OnStart loads 30, so the choice opens on the 30th update.
        if (--countdown_ <= 0)
            SetPhase(2, 0);
        return;
    case 1:
        SetPhase(2, 0);
        return;
    case 2:
        // Cancel doesn't leave the screen; it moves to the second answer just as right does. A
        // move is tested before decide, so when both come in one frame the move is taken and the
        // decide is passed over.
        if (IsRightRepeat(0) != 0 || IsCancelPressed(0) != 0) {
            PlaySe(31);
            choice_ = 1;
            HudMoveCursor(cursor, k910SecondPart, -1, k910ChoiceCursorSlot, 0);
        } else if (IsLeftRepeat(0) != 0) {
            PlaySe(31);
            choice_ = 0;
            HudMoveCursor(cursor, k910FirstPart, -1, k910ChoiceCursorSlot, 0);
        } else if (IsDecidePressed() != 0) {
            PlaySe(30);
            HudFlashCursor(k910ChoiceCursorSlot);
            SetPhase(3, 0);
        }
        return;
    case 3:
        // finished_ waits for the flash to run out, so the player sees the confirmed answer before
        // the screen reports its end.
        if (HudIsCursorFlashing(k910ChoiceCursorSlot) == 0)
            finished_ = 1;
        return;
    default:
        return;
    }
}

// A click is fed in as a menu repeat instead of changing choice_ here, so the sound, the choice
// and the cursor stay together in Update. Clicks outside phase 2 are dropped, and regions other
// than 0 and 2 do nothing.
void cHudScreenResult910::OnPointerEvent(int region)
{
    if (GetPhase() != 2)
        return;
    if (region == 0)
        gInputMapper.recordB.repeat |= k910LeftBit;
    else if (region == 2)
        gInputMapper.recordB.repeat |= k910RightBit;
}
