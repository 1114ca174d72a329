/*
 * Shows a grid of stored medals with a cursor, a detail for one cell and a way out. Update is a
 * phase machine: phase 0 fades the grid in, 1 reads input, 10 opens the detail at step 0 and then
 * waits for cancel, and 20 idles with exit_ raised. The grid is built when the board track starts,
 * and its medals come from the same CellFigures lookup that later decides whether a cell opens and
 * what it lists. Pointer events move the same cursor or press the cancel bit, so both kinds of
 * input end in Update's handling.
 */
#include "ui/screen/cHudScreenResult800.h"

#include "scene/BattleResults.h"
#include "scene/ChapterRecords.h"
#include "hw/input/cInputMapper.h"
#include "state/GameProgress.h"
#include "scene/SceneManager.h"
#include "ui/element/HudFacade.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/cHudRecordList.h"
#include "ui/element/cHudWork.h"
#include "ui/layout/IdWorkManager.h"
#include "ui/screen/ChapterScreenParts.h"
#include "ui/screen/MedalArt.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr int k800BoardTrack = 3, k800CursorTrack = 4, k800DetailTrack = 6, k800FiguresTrack = 8;
// The fade shows only in its last 40 frames: 40 * 0.025 is 1, which makes alpha 0 there, and it
// reaches 1 when fade_ is 0.
constexpr int k800FadeTail = 40;
constexpr std::uint32_t k800CancelBit = 0x20u; // game button 27
constexpr int k800DetailPriority = 201, k800GuidePriority = 240;
constexpr int k800ChapterRecordVerses = cChapterRecord::kBattles;

// Kind 0 stands for no record, and Update will not open such a cell.
struct c800Figures {
    int kind;
    std::int32_t time, score;
};

// Rank byte, then time and combo words at 4 and 8 (a summary or a verse).
c800Figures ReadFigures(const std::uint8_t* record)
{
    // A missing record reads as kind 0. Otherwise at least twelve bytes must be readable.
    if (record == nullptr)
        return {0, 0, 0};
    // Copied bytewise because a byte pointer carries no promise of int alignment.
    std::int32_t time = 0, score = 0;
    std::memcpy(&time, record + 4, sizeof time);
    std::memcpy(&score, record + 8, sizeof score);
    return {record[0], time, score};
}

c800Figures CellFigures(int row, int column)
{
    // The row is tested against the number of stored difficulties, not the rows on show. Columns
    // count from 0 and chapters from 1, so column 0 reads chapter 1.
    if (row < 0 || row >= cGameProgress::kDifficulties || column < 0 || column >= cHudScreenResult800::kColumns)
        return {0, 0, 0};
    if (column == cHudScreenResult800::kTotalColumn)
        return ReadFigures(GetDifficultySummary(row));
    return ReadFigures(reinterpret_cast<const std::uint8_t*>(GetChapterSummary(row, column + 1)));
}

// Vertical offset from a cell's part to the cursor. Mode 2 uses a fixed 10; mode 0 takes the
// height of board part 2 and mode 1 that of part 4, plus 50. If the part is missing, 50 alone
// remains.
float CursorRise(cHudWork* board, int mode)
{
    if (mode == 2)
        return 10.0f;
    const D3DXVECTOR4* at = board != nullptr ? board->GetPartPosition(mode == 0 ? 2 : 4) : nullptr;
    return (at != nullptr ? at->y : 0.0f) + 50.0f;
}
} // namespace

int cHudScreenResult800::LayoutMode(int bit2, int bit3)
{
    // Bit 3 wins when both are set.
    return bit3 != 0 ? 2 : (bit2 != 0 ? 1 : 0);
}

int cHudScreenResult800::RowCount(int mode)
{
    // Gives 3, 4 or 5 rows; the clamp keeps the result within kMaxRows, the first dimension of
    // cells_.
    return 3 + std::clamp(mode, 0, 2);
}

int cHudScreenResult800::CellPart(int row, int column)
{
    // Row 2, column 5 is part 10 + 40 + 5 = 55. The stride of 20 exceeds the 19 columns, so rows
    // never share a part.
    return 10 + 20 * row + column;
}

int cHudScreenResult800::RecordKind(int row, int column)
{
    return CellFigures(row, column).kind;
}

cHudWork* cHudScreenResult800::GetCell(int row, int column) const
{
    if (row < 0 || row >= kMaxRows || column < 0 || column >= kColumns)
        return nullptr;
    return cells_[row][column];
}

void cHudScreenResult800::OnStart()
{
    for (auto& line : cells_)
        for (cHudWork*& c : line)
            c = nullptr;
    // The mode is read once, so the row count stays fixed while the screen is open.
    mode_ = LayoutMode(cGameProgress::TestFlagSet1(2), cGameProgress::TestFlagSet1(3));
    row_ = column_ = exit_ = guideShown_ = 0;
    fade_ = kFadeFrames;
    totals_ = verses_ = nullptr;
    IdWorkManager::SetLayerHidden(kHiddenLayer, 1);
    AddLayoutData(kDetailLayout, nullptr);
    AddLayoutData(kExtraLayout, nullptr);
}

void cHudScreenResult800::OnEnd()
{
    for (auto& line : cells_)
        for (cHudWork*& c : line)
            HudCloseHeld(c);
    CloseDetail();
    if (guideShown_ != 0)
        HudSystem::CloseButtonGuide(0);
    guideShown_ = 0;
}

void cHudScreenResult800::MakeCells(cHudWork* board)
{
    // The medals share the cursor's offset except in mode 2, where they use -3 against the
    // cursor's 10.
    const float rise = mode_ == 2 ? -3.0f : CursorRise(board, mode_);
    const int pattern = MedalPatternB();
    for (int r = 0; r < RowCount(mode_); ++r)
        for (int c = 0; c < kColumns; ++c) {
            // Keeps cells that already exist, so a repeated start of the board track fills only
            // the empty slots.
            if (cells_[r][c] != nullptr)
                continue;
            cHudWork* cell = HudWorkManager::Create(kCellId, board->GetPriority() + 1, -1);
            cells_[r][c] = cell;
            if (cell == nullptr)
                continue;
            if (const D3DXVECTOR4* at = board->GetPartPosition(CellPart(r, c))) {
                D3DXVECTOR4 p = *at;
                p.y += rise;
                cell->SetPartPosition(1, p);
            }
            const int kind = RecordKind(r, c);
            // Kinds outside the rank range, including 0 for no record, hide part 1 and get no
            // medal art.
            if (kind >= kRankLowest && kind <= kRankTop)
                cell->SetPartPattern(10, pattern, MedalCellB(kind), 1, 0);
            else
                cell->SetPartVisible(1, 0, 1);
            // Cells start invisible; phase 0 of Update raises their alpha.
            cell->SetAlpha(0.0f);
        }
}

void cHudScreenResult800::OnTrackStart(int track)
{
    cHudWork* work = GetTrackWork(track);
    if (work == nullptr)
        return;
    if (track == 1) {
        // Parts 100..102 stand for the three modes, and only the current one is left visible.
        for (int m = 0; m < 3; ++m)
            work->SetPartVisible(100 + m, m == mode_ ? 1 : 0, 1);
    } else if (track == k800BoardTrack) {
        MakeCells(work);
    } else if (track == k800CursorTrack) {
        MoveCursor();
    }
}

void cHudScreenResult800::MoveCursor()
{
    cHudWork* cursor = GetTrackWork(k800CursorTrack);
    cHudWork* board = GetTrackWork(k800BoardTrack);
    // The cursor is placed relative to the board, so nothing moves until both tracks have their
    // elements.
    if (cursor == nullptr || board == nullptr)
        return;
    const D3DXVECTOR4* at = board->GetPartPosition(CellPart(row_, column_));
    if (at == nullptr)
        return;
    D3DXVECTOR4 p = *at;
    p.x -= 3.0f;
    p.y += CursorRise(board, mode_);
    cursor->SetPartPosition(1, p);
}

void cHudScreenResult800::OpenDetail()
{
    const int difficulty = row_;
    // The total column has its own element and returns early, so the chapter path below, including
    // the unhiding of the layer, is not run for it.
    if (column_ == kTotalColumn) {
        auto* board = dynamic_cast<cHudRecordBoard*>(HudWorkManager::Create(kTotalsId, k800DetailPriority, -1));
        totals_ = board;
        if (board == nullptr)
            return;
        // Chapters without a rank leave their row unset, while the total's row is written whatever
        // its kind.
        for (int c = 0; c < kTotalColumn; ++c) {
            const c800Figures f = CellFigures(difficulty, c);
            if (f.kind >= kRankLowest)
                board->SetRow({f.kind, f.time, f.score}, c);
        }
        const c800Figures t = CellFigures(difficulty, kTotalColumn);
        board->SetRow({t.kind, t.time, t.score}, kTotalColumn);
        return;
    }
    const int chapter = column_ + 1;
    const c800Figures f = CellFigures(difficulty, column_);
    if (cHudWork* detail = GetTrackWork(k800DetailTrack)) {
        const int cell = MedalCellB(f.kind);
        if (cell != MedalArt::kNoMedal)
            detail->SetPartPattern(10, MedalPatternB(), cell, 1, 0);
        for (int p : {20, 40, 50})
            detail->SetPartCell(p, column_, 1, 0);
        detail->SetPartCell(30, row_, 1, 0);
    }
    auto* list = dynamic_cast<cHudRecordList*>(HudWorkManager::Create(kVersesId, k800DetailPriority, -1));
    verses_ = list;
    if (list != nullptr) {
        // Verses are read from 1, so the limit is one less than kBattles; a stored count outside
        // the range is clamped before it drives the loop.
        const int count = std::clamp(GetVerseCount(difficulty, chapter), 0, k800ChapterRecordVerses - 1);
        list->SetCount(count);
        // Verse numbers start at 1 and list rows at 0, hence v - 1. Verses below the lowest rank
        // keep their row but stay unset.
        for (int v = 1; v <= count; ++v) {
            const c800Figures r = ReadFigures(GetBattleRecord(difficulty, chapter, v));
            if (r.kind >= kRankLowest)
                list->SetRow({r.kind, r.time, r.score}, v - 1);
        }
    }
    if (cHudWork* figures = GetTrackWork(k800FiguresTrack)) {
        ChapterScreenParts::ShowRun(figures, static_cast<std::uint32_t>(std::max(f.score, 0)), 120, 9, 0);
        // 216000 frames are an hour at 60 a second. 219725 frames give 1 hour, 61 % 60 = 1 minute,
        // 3662 % 60 = 2 seconds and 5 * 100 / 60 = 8 hundredths.
        const std::int32_t t = std::max(f.time, 0);
        // The detail keeps the two low digits of the hours, uncapped.
        ChapterScreenParts::ShowClock(figures, (t / 216000) % 100, (t / 3600) % 60, (t / 60) % 60, (t % 60) * 100 / 60);
    }
    IdWorkManager::SetLayerHidden(kHiddenLayer, 0);
}

// OpenDetail sets one of the two pointers at a time, so closing both covers either kind of detail.
void cHudScreenResult800::CloseDetail()
{
    HudCloseHeld(totals_);
    HudCloseHeld(verses_);
}

// Inputs: the menu words, the stored records. State: phase (0 fade in,
// 1 board, 10 detail, 20 left), cursor row and column. Outputs: the cells,
// the cursor, the detail elements, the exit flag.
void cHudScreenResult800::Update()
{
    cHudScreen::Update();
    const int phase = GetPhase();
    if (phase == 0) {
        --fade_;
        if (fade_ <= k800FadeTail) {
            // With fade_ at 20 the alpha is 1 - 0.5 = 0.5. The cursor fades together with the
            // cells.
            const float alpha = std::clamp(1.0f - static_cast<float>(fade_) * 0.025f, 0.0f, 1.0f);
            for (auto& line : cells_)
                for (cHudWork* c : line)
                    if (c != nullptr)
                        c->SetAlpha(alpha);
            if (cHudWork* cursor = GetTrackWork(k800CursorTrack))
                cursor->SetAlpha(alpha);
        }
        if (fade_ < 0)
            SetPhase(1, 0);
        return;
    }
    if (phase == 1) {
        if (guideShown_ == 0) {
            HudSystem::ShowButtonGuide(SceneManager::GetRoomId() == kResultRoom ? 17 : 5, k800GuidePriority, 0.0f);
            guideShown_ = 1;
        }
        const int rows = RowCount(mode_);
        const int row = row_, column = column_;
        // Adding rows - 1 keeps the remainder from going negative: from row 0 of 3, up gives 2.
        // One direction is taken per frame, with up tested first.
        if (IsUpRepeat(0) != 0)
            row_ = (row_ + rows - 1) % rows;
        else if (IsDownRepeat(0) != 0)
            row_ = (row_ + 1) % rows;
        else if (IsLeftRepeat(0) != 0)
            column_ = (column_ + kColumns - 1) % kColumns;
        else if (IsRightRepeat(0) != 0)
            column_ = (column_ + 1) % kColumns;
        // A move uses up the frame, so a decide or cancel pressed together with it is not looked
        // at.
        if (row != row_ || column != column_) {
            MoveCursor();
            PlaySe(31);
            return;
        }
        if (IsDecidePressed() != 0) {
            PlaySe(30);
            // The decide sound has already played, but a cell without a record stays on the board.
            if (RecordKind(row_, column_) != 0)
                SetPhase(10, 0);
        } else if (IsCancelPressed(0) != 0) {
            PlaySe(32);
            exit_ = 1;
            SetPhase(20, 0);
        }
        return;
    }
    if (phase == 10) {
        // Step 0 lasts one frame and opens the detail once; step 1 then waits for cancel, so the
        // press that opened it cannot close it in the same frame.
        if (GetStep() == 0) {
            OpenDetail();
            HudSystem::ShowButtonGuide(1, k800GuidePriority, 0.0f);
            SetPhase(10, 1);
            return;
        }
        // Undoes the opening: elements closed, layer hidden again, board guide restored. Row and
        // column are untouched, so the cursor is where it was.
        if (IsCancelPressed(0) != 0) {
            CloseDetail();
            IdWorkManager::SetLayerHidden(kHiddenLayer, 1);
            HudSystem::ShowButtonGuide(SceneManager::GetRoomId() == kResultRoom ? 17 : 5, k800GuidePriority, 0.0f);
            SetPhase(1, 0);
        }
    }
}

// With 3 rows, region 25 is row 1, column 5, giving 1 * 19 + 5 = 24, and the back regions are 61
// and 62. The back pair moves with the row count, so the mode must match the one on screen.
// Remainder 19 is the gap after each row and returns -1.
int cHudScreenResult800::RegionCell(int region, int mode)
{
    const int rows = RowCount(mode);
    const int back = 20 * rows + 1;
    if (region == back)
        return -2;
    if (region == back + 1)
        return -3;
    if (region < 0 || region >= 20 * rows || region % 20 >= kColumns)
        return -1;
    return (region / 20) * kColumns + region % 20;
}

void cHudScreenResult800::OnPointerEvent(int region)
{
    const int cell = RegionCell(region, mode_);
    const int phase = GetPhase();
    if ((cell == -2 && phase == 10) || (cell == -3 && phase == 1)) {
        // Presses cancel instead of changing the phase here, so the sounds and clean-up stay in
        // Update's cancel branches.
        gInputMapper.recordB.pressed |= k800CancelBit;
        return;
    }
    if (cell < 0 || phase != 1)
        return;
    const int row = cell / kColumns, column = cell % kColumns;
    // A click on the current cell changes nothing and makes no sound; clicks select but do not
    // open.
    if (row == row_ && column == column_)
        return;
    row_ = row;
    column_ = column;
    MoveCursor();
    PlaySe(31);
}
