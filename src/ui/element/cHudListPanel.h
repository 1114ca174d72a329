#pragma once
// The list panel: rows are list items (follow cursors aimed at the panel)
// placed on the panel's part grid, slot = row - top row + 1 on the cursor
// part table (or base part + slot). A cursor element follows the current
// row and an arrow element shows its up and down parts while the panel can
// scroll that way. Derived panels configure it in their Start; the owner
// calls Update(0) once a frame and gets the row decided this frame.

#include "ui/element/cHudMenuWork.h"

#include <cstdint>

class cHudCursor;
class cHudListItem;

class cHudListPanel : public cHudMenuWork {
public:
    static constexpr int kMaxRows = 32, kMaxParts = 16, kRowParts = 3;
    static constexpr int kArrowPriority = 100;

    using cHudMenuWork::Update;
    int Start() override;
    void Close() override;
    // The row decided this frame, or null; a nonzero argument reads no input.
    virtual cHudListItem* Update(int noInput);

    // Null when the list is full or the id makes no list item.
    cHudListItem* AddRow(std::uint32_t hudId, int priority, int style, int value);
    cHudListItem* AddRowKeyed(std::uint32_t hudId, int priority, int style, int value, int key);
    void ClearRows();
    cHudCursor* CreateCursor(std::uint32_t hudId, int cursorPart);
    cHudWork* CreateArrows(std::uint32_t hudId);

    void SetPartTable(const std::int32_t* table, int count);
    void SetBasePart(int part) { basePart = part; }
    void SetVisibleRows(int count) { visibleRows = count; }
    void SetArrowParts(int up, int down)
    {
        arrowUpPart = up;
        arrowDownPart = down;
    }
    void SetRowParts(int pair, int part, int sourcePart);
    void SetGrid(int columns, int rows)
    {
        gridColumns = columns;
        gridRows = rows;
    }
    void SetTopRow(int row) { topRow = row; }
    void SetCursorMode(int mode) { cursorMode = mode; }
    // The cursor's moving part follows this word.
    void SetShown(int on);
    int IsShown() const { return shown; }
    void SetCursorRow(int row, int immediate);
    void SetCurrentRow(int row, int immediate);

    cHudListItem* GetCurrentRow() const { return GetRow(currentRow); }
    int GetCurrentIndex() const { return currentRow; }
    int GetPreviousIndex() const { return previousRow; }
    int GetTopRow() const { return topRow; }
    int GetRowCount() const { return rowCount; }
    cHudListItem* GetRow(int i) const { return i >= 0 && i < rowCount ? rows[i] : nullptr; }
    int GetRowStyle(int i) const { return i >= 0 && i < rowCount ? rowStyles[i] : -1; }
    int GetVisibleRows() const { return visibleRows; }
    int GetColumns() const { return gridColumns; }
    int GetGridRows() const { return gridRows; }
    int GetPartCount() const { return partCount; }
    int GetPartAt(int i) const { return i >= 0 && i < partCount ? partTable[i] : -1; }
    int GetCursorMode() const { return cursorMode; }
    cHudCursor* GetCursor() const { return cursor; }
    cHudWork* GetArrows() const { return arrows; }
    // The slot a row sits on (0..part count - 1 with a table).
    int SlotOf(int row) const;

protected:
    void PlaceRows(int immediate);
    void UpdateArrows();
    void Configure(cHudListItem* row, int slot) const;

    cHudListItem* rows[kMaxRows] = {};
    std::int8_t rowStyles[kMaxRows] = {};
    std::int32_t rowCount = 0;
    std::int32_t currentRow = 0, previousRow = -1, topRow = 0;
    std::int32_t visibleRows = 0;
    std::int32_t gridColumns = 1, gridRows = 0;
    struct cPartPair {
        std::int32_t part = -1, sourcePart = -1;
    } rowParts[kRowParts];
    std::int32_t partTable[kMaxParts] = {};
    std::int32_t partCount = 0;
    std::int32_t basePart = 1;
    std::int32_t arrowUpPart = -1, arrowDownPart = -1;
    std::int32_t cursorMode = 0;
    std::int32_t shown = 1;
    cHudCursor* cursor = nullptr;
    cHudWork* arrows = nullptr;
};
