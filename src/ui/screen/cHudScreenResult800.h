#pragma once
// The records board (result800): the stored chapter medals by difficulty
// (rows) and chapter (columns 0..17, column 18 the difficulty's total),
// a cursor over them, and the detail of one chapter or the totals list.
// Rows and records come from save data: every index is checked.

#include "ui/screen/cHudScreen.h"

#include <cstdint>

class cHudWork;

class cHudScreenResult800 : public cHudScreen {
public:
    static constexpr std::uint32_t kScreenId = 0x50800000u, kCellId = 0x50800018u, kTotalsId = 0x50800015u,
                                   kVersesId = 0x50801012u;
    static constexpr std::uint32_t kDetailLayout = 0x50801000u, kExtraLayout = 0x50950000u;
    static constexpr int kMaxRows = 5, kColumns = 19, kTotalColumn = 18, kFadeFrames = 150;
    static constexpr int kHiddenLayer = 60, kResultRoom = 0xa20;

    void OnStart() override;
    void OnEnd() override;
    void OnTrackStart(int track) override;
    void Update() override;

    int IsExit() const { return exit_; }
    int GetRow() const { return row_; }
    int GetColumn() const { return column_; }
    int GetLayoutMode() const { return mode_; }
    int GetRowCount() const { return RowCount(mode_); }
    cHudWork* GetCell(int row, int column) const;
    cHudWork* GetTotals() const { return totals_; }
    cHudWork* GetDetail() const { return verses_; }
    // A pointer region clicked: 20 r + c picks row r, column c on the board;
    // the back pair of the layout mode presses cancel (the first in the
    // detail, the second on the board).
    void OnPointerEvent(int region);
    // The cell (row * 19 + column) of a region in a layout mode, -1 none;
    // -2 the detail's back region, -3 the board's.
    static int RegionCell(int region, int mode);

    // 2 with progress bit 3, 1 with bit 2, else 0.
    static int LayoutMode(int bit2, int bit3);
    static int RowCount(int mode);
    static int CellPart(int row, int column);
    // The medal kind of a board cell: the chapter record's, or for column
    // 18 the difficulty's total; 0 outside the board.
    static int RecordKind(int row, int column);

private:
    void MakeCells(cHudWork* track);
    void MoveCursor();
    void OpenDetail();
    void CloseDetail();

    cHudWork* cells_[kMaxRows][kColumns] = {};
    std::int32_t mode_ = 0;
    std::int32_t row_ = 0;
    std::int32_t column_ = 0;
    std::int32_t exit_ = 0;
    std::int32_t fade_ = kFadeFrames;
    std::int32_t guideShown_ = 0;
    cHudWork* totals_ = nullptr;
    cHudWork* verses_ = nullptr;
};
