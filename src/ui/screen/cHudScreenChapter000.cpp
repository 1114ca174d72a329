/*
 * Runs a two-level menu as a step machine on the base's phase and step words. OnStart fills the
 * cursors and the list from the progress state, OnTrackStart dresses the layouts as their tracks
 * begin, and UpdateMenu advances one step per call. In phase 0, steps 0 to 2 serve the top entries
 * and 3 to 7 the list; phases 1 and 2 wait out the cursor flash after a confirm, then return to
 * the step kept in returnStep_. A confirm leaves inList_ and the cursors alone, so
 * GetSelectedEntry still names the entry when UpdateMenu returns 1.
 */
#include "ui/screen/cHudScreenChapter000.h"

#include "hw/debug/HwDebug.h"
#include "hw/input/cInputMapper.h"
#include "scene/ChapterRecords.h"
#include "state/GameProgress.h"
#include "save/Ranking.h"
#include "ui/element/HudCursorPool.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/cHudWork.h"
#include "ui/hud/HudFacade.h"
#include "ui/screen/MedalArt.h"

#include <algorithm>

namespace {
constexpr int kC000ListTrack = 2, kC000DifficultyTrack = 7;
constexpr int kC000Cursor = 0;
constexpr int kC000ListFrames = 10;
constexpr std::uint32_t kC000SkipBits = 0x10u | 0x20u | 0x40u | 0x80u;
constexpr int kC000OpenCue = 33, kC000StartCue = 215;
constexpr int kC000ListKeyCode = 9; // keyboard key 9 opens the list too
// The menu trigger bits of game buttons 27 (cancel) and 40 (the page key).
constexpr std::uint32_t kC000CancelBit = 0x20u, kC000ListBit = 0x2000u;
// The currency counter's layer modes: 1 raised (layer 9, every display
// mode), 0 its own (layer 39).
constexpr int kC000CounterRaised = 1, kC000CounterNormal = 0, kC000CounterPriority = 100;
constexpr int kC000HighlightPriority = 250;
// Row 0 is the short menu, row 1 the extended one, with -1 as padding. The two tables must keep
// the same order, since a position indexes both: extended position 0 is id 1 on part 11.
constexpr int kC000TopIds[2][3] = {{0, 2, -1}, {1, 0, 2}};
constexpr int kC000TopParts[2][3] = {{10, 12, -1}, {11, 10, 12}};
constexpr cHudScreenChapter000::cListEntry kC000List[] = {{4, 2}, {5, 5}, {8, 6}, {3, 0}, {7, 3}, {6, 1}, {9, 4}};
} // namespace

// Entries whose condition fails are skipped and the later ones close up. With every condition at 0
// the result is 4, 3, 6, 9, so the length runs from 4 to 7, the range OnTrackStart has panel parts
// for. The caller's array must hold kMaxList entries.
int cHudScreenChapter000::BuildList(const cUnlocks& u, cListEntry* out)
{
    int n = 0;
    for (const cListEntry& e : kC000List) {
        if (e.id == 5 && (u.variant == 2 || u.unlock14 == 0))
            continue;
        if (e.id == 7 && u.online == 0)
            continue;
        if (e.id == 8 && u.progress2or3 == 0 && u.unlock20 == 0 && u.chapter18 == 0)
            continue;
        if (n < kMaxList)
            out[n++] = e;
    }
    return n;
}

cHudScreenChapter000::cUnlocks cHudScreenChapter000::CurrentUnlocks()
{
    cUnlocks u{};
    u.variant = MedalArt::Variant();
    u.unlock14 = cGameProgress::TestFlagSet2(14);
    u.online = IsRankingAvailable();
    u.progress2or3 = cGameProgress::TestFlagSet1(2) != 0 || cGameProgress::TestFlagSet1(3) != 0 ? 1 : 0;
    u.unlock20 = cGameProgress::TestFlagSet2(20);
    u.chapter18 = ChapterRecordIsCleared(18, kAnyDifficulty);
    return u;
}

int cHudScreenChapter000::TopEntry(int extended, int position)
{
    const int e = extended != 0 ? 1 : 0;
    return position >= 0 && position < 3 ? kC000TopIds[e][position] : -1;
}

int cHudScreenChapter000::TopPart(int extended, int position)
{
    const int e = extended != 0 ? 1 : 0;
    return position >= 0 && position < 3 ? kC000TopParts[e][position] : -1;
}

// Cells run one behind the chapter number, chapter 5 taking cell 4, except that chapter 0 comes
// last at cell 19. Values out of range fall to the nearest end: 25 gives 18.
int cHudScreenChapter000::ChapterCell(int chapter)
{
    if (chapter == 0)
        return 19;
    if (chapter == 19)
        return 18;
    return std::clamp(chapter, 1, 19) - 1;
}

int cHudScreenChapter000::DifficultyCell(int difficulty)
{
    // Not in numeric order: difficulty 4 takes cell 7. An out of range value gets difficulty 0's
    // cell, 5.
    constexpr int cells[5] = {5, 6, 2, 3, 7};
    return difficulty >= 0 && difficulty < 5 ? cells[difficulty] : cells[0];
}

void cHudScreenChapter000::OnStart()
{
    const int chapter = gGameProgress.chapter;
    // Fixed here until the next OnStart, because the top track, the entry count and both top
    // tables depend on it together.
    extended_ = chapter > 2 || ChapterRecordIsCleared(2, kAnyDifficulty) != 0 ? 1 : 0;
    topCount_ = extended_ != 0 ? 3 : 2;
    topCursor_ = listCursor_ = timer_ = inList_ = 0;
    for (int i = 0; i < kListSlots; ++i)
        listIds_[i] = listCells_[i] = -1;
    cListEntry list[kMaxList];
    listLength_ = BuildList(CurrentUnlocks(), list);
    for (int i = 0; i < listLength_; ++i) {
        listIds_[i] = list[i].id;
        listCells_[i] = list[i].cell;
    }
    firstShow_ = 1;
    highlight_ = nullptr;
    counterRaised_ = returnStep_ = 0;
}

void cHudScreenChapter000::OnEnd()
{
    HudCloseHeld(highlight_);
    SetCounterRaised(0);
}

// StepTop calls this on each of its runs, so the comparison keeps the HUD call to real changes. It
// compares the raw value, so callers must pass exactly 0 or 1.
void cHudScreenChapter000::SetCounterRaised(int raised)
{
    if (raised == counterRaised_)
        return;
    counterRaised_ = raised;
    HudSetCounterHighlight(raised != 0 ? kC000CounterRaised : kC000CounterNormal, kC000CounterPriority);
}

void cHudScreenChapter000::ShowTopHighlight()
{
    cHudWork* top = GetTrackWork(TopTrack());
    if (top == nullptr)
        return;
    for (int p = 0; p < topCount_; ++p) {
        if (p == topCursor_)
            top->ReplayPart(TopPart(extended_, p), cHudWork::kPlay, 1);
        else
            top->PlayPart(TopPart(extended_, p), cHudWork::kStop, 1);
    }
    HudMoveCursor(top, TopPart(extended_, topCursor_), -1, kC000Cursor, 0);
}

// Writes both top layouts, shown or not. The part taken from the difficulty track counts down as
// difficulty rises: 0 uses 704 and 4 uses 700.
void cHudScreenChapter000::ShowDifficulty(int difficulty)
{
    cHudWork* source = GetTrackWork(kC000DifficultyTrack);
    for (int t : {1, 4})
        if (cHudWork* w = GetTrackWork(t)) {
            w->SetPartCell(40, DifficultyCell(difficulty), 1, 0);
            if (source != nullptr)
                w->ShowPartFromAll(200, source, 704 - std::clamp(difficulty, 0, 4), cHudWork::kPlay, 1, 1);
        }
}

void cHudScreenChapter000::ShowChapter(int chapter)
{
    // Cleared at the current difficulty, a stricter test than the any-difficulty one behind
    // extended_, so part 60 can be hidden for a chapter that was finished on another difficulty.
    const int cleared = ChapterRecordIsCleared(chapter, gGameProgress.difficulty);
    for (int t : {1, 4})
        if (cHudWork* w = GetTrackWork(t)) {
            for (int p : {20, 30})
                w->SetPartCell(p, ChapterCell(chapter), 1, 0);
            w->SetPartVisible(60, cleared, 1);
            if (cleared != 0)
                w->SetPartCell(60, ChapterCell(chapter), 1, 0);
        }
}

void cHudScreenChapter000::Reset()
{
    if (cHudWork* list = GetTrackWork(kC000ListTrack))
        list->PlayPart(1, cHudWork::kPlayReverse, 1);
    inList_ = 0;
    firstShow_ = 1;
    SetPhase(0, 0);
}

void cHudScreenChapter000::MoveListCursor(int index)
{
    if (index < 0 || index >= listLength_)
        return;
    HwDebugPrint("[ChapterMenu] list cursor %d: entry %d", index, GetListId(index));
    cHudWork* list = GetTrackWork(kC000ListTrack);
    if (list == nullptr)
        return;
    HudMoveCursor(list, 10 + index, -1, kC000Cursor, 0);
    if (highlight_ != nullptr) {
        highlight_->SetPartVisible(401, 1, 1);
        highlight_->SetPartVisible(400, 0, 1);
    }
}

int cHudScreenChapter000::GetSelectedEntry() const
{
    if (inList_ != 0)
        return listCursor_ >= 0 && listCursor_ < listLength_ ? listIds_[listCursor_] : -1;
    return TopEntry(extended_, topCursor_);
}

void cHudScreenChapter000::OnTrackStart(int track)
{
    cHudWork* work = GetTrackWork(track);
    if (work == nullptr)
        return;
    if (track == 1 || track == 4) {
        if (track != TopTrack()) {
            work->SetPartVisible(1, 0, 1);
            return;
        }
        // Stops all three, since the short menu has no entry on part 11 and ShowTopHighlight would
        // leave that one alone.
        for (int p : {10, 11, 12})
            work->PlayPart(p, cHudWork::kStop, 1);
        ShowTopHighlight();
        ShowDifficulty(gGameProgress.difficulty);
        ShowChapter(gGameProgress.chapter);
    } else if (track == kC000ListTrack) {
        // Parts 100 to 103 stand for lengths 4 to 7, so a list of five shows part 101 alone.
        for (int n = 4; n <= 7; ++n)
            work->SetPartVisible(100 + n - 4, listLength_ == n ? 1 : 0, 1);
        for (int i = 0; i < kMaxList; ++i) {
            work->SetPartVisible(10 + i, i < listLength_ ? 1 : 0, 1);
            if (i < listLength_)
                work->SetPartCell(10 + i, listCells_[i], 1, 0);
        }
        work->PlayPart(1, cHudWork::kPlayReverse, 1);
        // The null check keeps a second start of this track from making another work; OnEnd closes
        // the one held.
        if (highlight_ == nullptr)
            highlight_ = HudWorkManager::Create(kHighlightId, kC000HighlightPriority, -1);
    } else if (track == kC000DifficultyTrack) {
        ShowDifficulty(gGameProgress.difficulty);
    }
}

int cHudScreenChapter000::StepTop()
{
    const int before = topCursor_;
    if (IsUpRepeat(0) != 0 || IsLeftRepeat(0) != 0)
        topCursor_ = std::max(topCursor_ - 1, 0);
    else if (IsDownRepeat(0) != 0 || IsRightRepeat(0) != 0)
        topCursor_ = std::min(topCursor_ + 1, topCount_ - 1);
    if (topCursor_ != before) {
        PlaySe(31);
        ShowTopHighlight();
    }
    SetCounterRaised(TopEntry(extended_, topCursor_) == 1 ? 1 : 0);
    return topCursor_ != before ? 1 : 0;
}

// Inputs: the menu words. State: sub-phase (0 menu, 1 top confirm, 2 list
// confirm), its step, the cursors, the first-show flag. Outputs: the
// highlights and cursor, the list panel, the counter's layer, 1 on the
// frame a confirm has played out.
int cHudScreenChapter000::UpdateMenu()
{
    const int phase = GetPhase();
    // A confirm has been made: calls return 0 while the cursor flashes, then 1 a single time as
    // the phase goes back, so the caller has to act on that very return.
    if (phase == 1 || phase == 2) {
        if (HudIsCursorFlashing(kC000Cursor) != 0)
            return 0;
        SetPhase(0, returnStep_);
        return 1;
    }
    cHudWork* list = GetTrackWork(kC000ListTrack);
    switch (GetStep()) {
    case 0:
        ShowTopHighlight();
        timer_ = firstShow_ != 0 ? kFirstShowFrames : kShowFrames;
        SetPhase(0, 1);
        return 0;
    case 1:
        --timer_;
        // The wait ends when the timer drops below 0, so 100 lasts 101 calls. On the first showing
        // a skip key counts from the 31st call, when the timer reads 69, and both layouts jump to
        // their end to match the early finish.
        if (firstShow_ != 0 && timer_ < kSkipAfter && IsPressedMaskUngated(kC000SkipBits) != 0) {
            timer_ = -1;
            for (int t : {1, 4})
                if (cHudWork* w = GetTrackWork(t))
                    w->PlayAll(cHudWork::kJumpToEnd);
        }
        if (timer_ < 0) {
            firstShow_ = 0;
            SetPhase(0, 2);
        }
        return 0;
    case 2: {
        if (IsDecidePressed() != 0) {
            const int id = TopEntry(extended_, topCursor_);
            PlaySe(id == 0 ? kC000StartCue : 30);
            HudMoveCursor(GetTrackWork(TopTrack()), TopPart(extended_, topCursor_), -1, kC000Cursor, 0);
            HudFlashCursor(kC000Cursor);
            counterRaised_ = 0;
            returnStep_ = 2;
            SetPhase(1, 0);
            return 0;
        }
        StepTop();
        // The binding query is not a method of the base, so the input-enabled word has to be
        // tested here by hand.
        const int listKey = IsButton2000Pressed() != 0 || (IsInputEnabled() != 0 && IsBindingPressed(kC000ListKeyCode) != 0);
        if (listKey != 0 && listLength_ > 0) {
            PlaySe(kC000OpenCue);
            if (cHudWork* top = GetTrackWork(TopTrack()))
                for (int p = 0; p < topCount_; ++p)
                    top->PlayPart(TopPart(extended_, p), cHudWork::kStop, 1);
            inList_ = 1;
            SetPhase(0, 3);
        }
        return 0;
    }
    case 3:
        // The panel replayed: rewound and played from its start. ReplayPart
        // alone leaves a part showing its own node as it was, and the
        // panel's part 1 was closed by playing it backwards.
        if (list != nullptr && list->ReplayPart(1, cHudWork::kPlay, 1) == 0) {
            list->PlayPart(1, cHudWork::kStop, 1);
            list->PlayPart(1, cHudWork::kPlay, 1);
        }
        listCursor_ = 0;
        HudMoveCursor(list, 10, -1, kC000Cursor, 0);
        timer_ = kC000ListFrames;
        SetPhase(0, 4);
        return 0;
    case 4:
        if (--timer_ > 0)
            return 0;
        MoveListCursor(listCursor_);
        SetPhase(0, 5);
        return 0;
    case 5:
        if (IsDecidePressed() != 0) {
            PlaySe(30);
            HudFlashCursor(kC000Cursor);
            SetCounterRaised(0);
            // Back to step 5 and not 0, so the list stays open on its row after the confirm.
            returnStep_ = 5;
            SetPhase(2, 0);
            return 0;
        }
        if (IsButton2000Pressed() != 0 || IsCancelPressed(0) != 0) {
            PlaySe(kC000OpenCue);
            // Cleared as soon as the panel starts to close, so GetSelectedEntry and the pointer
            // answer for the top entries while it closes.
            inList_ = 0;
            SetPhase(0, 6);
            return 0;
        }
        if (listLength_ > 0 && MoveCursorWrap(&listCursor_, listLength_, 1, listLength_, 31) != 0)
            MoveListCursor(listCursor_);
        return 0;
    case 6:
        if (list != nullptr)
            list->PlayPart(1, cHudWork::kPlayReverse, 1);
        timer_ = kC000ListFrames;
        SetPhase(0, 7);
        return 0;
    default:
        if (--timer_ > 0)
            return 0;
        SetPhase(0, 0);
        return 0;
    }
}

void cHudScreenChapter000::OnPointerEvent(int region)
{
    if (region == 15 || region == 16) {
        // Sets the bits the menu queries read, so the key paths in UpdateMenu do the work, sounds
        // included.
        gInputMapper.recordB.pressed |= region == 15 ? kC000CancelBit : kC000ListBit;
        return;
    }
    if (region < 0 || (region % 2) != 0)
        return;
    // Region 4 is index 2, for example. A click moves the cursor and leaves the confirm to the
    // decide key; one on the current row is ignored, so the sound does not repeat.
    const int index = region / 2;
    if (inList_ != 0) {
        if (index >= listLength_ || index >= kMaxList || index == listCursor_)
            return;
        listCursor_ = index;
        PlaySe(31);
        MoveListCursor(listCursor_);
        return;
    }
    if (index >= topCount_ || index == topCursor_)
        return;
    topCursor_ = index;
    PlaySe(31);
    ShowTopHighlight();
}
