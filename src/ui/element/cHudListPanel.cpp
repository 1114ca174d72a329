/*
 * Keeps a scrolling or grid list of row elements together with its cursor and arrows. SlotOf is
 * the shared mapping from row to part, and rows and cursor both go through it, so a change of
 * topRow takes effect on screen once PlaceRows has run. Update reads the input and moves through
 * SetCurrentRow, which shifts focus, then the scroll position, then the placement. Rows are packed
 * from 0 to rowCount - 1 without gaps, and currentRow indexes into them.
 */
#include "ui/element/cHudListPanel.h"

#include "ui/element/HudWorkManager.h"
#include "ui/element/cHudCursor.h"
#include "ui/element/cHudListItem.h"

int cHudListPanel::Start()
{
    // The base Start runs OnSetup, and the resets below come after it, so rows, cursor and arrows
    // have to be created once this Start has returned. Part table, grid and arrow parts are not
    // reset.
    cHudMenuWork::Start();
    for (auto*& row : rows)
        row = nullptr;
    rowCount = 0;
    currentRow = 0;
    previousRow = -1;
    topRow = 0;
    cursor = nullptr;
    arrows = nullptr;
    return 1;
}

void cHudListPanel::Close()
{
    HudCloseHeld(cursor);
    HudCloseHeld(arrows);
    ClearRows();
    cHudMenuWork::Close();
}

void cHudListPanel::SetPartTable(const std::int32_t* table, int count)
{
    // A null table or negative count becomes an empty table, which switches rows to the base part.
    // Entries past kMaxParts are dropped: 20 given, 16 kept.
    if (table == nullptr || count < 0)
        count = 0;
    if (count > kMaxParts)
        count = kMaxParts;
    for (int i = 0; i < count; ++i)
        partTable[i] = table[i];
    partCount = count;
    for (int i = 0; i < rowCount; ++i)
        Configure(rows[i], SlotOf(i));
}

void cHudListPanel::SetShown(int on)
{
    shown = on != 0 ? 1 : 0;
    if (cursor != nullptr)
        cursor->ShowMovingPart(shown);
}

void cHudListPanel::SetRowParts(int pair, int part, int sourcePart)
{
    if (pair >= 0 && pair < kRowParts)
        rowParts[pair] = {part, sourcePart};
}

int cHudListPanel::SlotOf(int row) const
{
    // With topRow 3, row 3 sits on slot 1 and row 5 on slot 3. Rows above the top share slot 0.
    // With a table of 6 parts, rows too far down share slot 5; without a table there is no upper
    // cap.
    const int slot = row - topRow + 1;
    if (slot < 0)
        return 0;
    return partCount > 0 && slot > partCount - 1 ? partCount - 1 : slot;
}

void cHudListPanel::Configure(cHudListItem* row, int slot) const
{
    if (partCount > 0)
        row->SetPartTable(partTable, partCount);
    else {
        // The table is cleared first so that a row configured with one earlier goes over to the
        // base part.
        row->SetPartTable(nullptr, 0);
        row->SetBasePart(basePart);
    }
    row->SetTarget(const_cast<cHudListPanel*>(this));
    row->SetPartA(rowParts[0].part, rowParts[0].sourcePart);
    row->SetPartB(rowParts[1].part, rowParts[1].sourcePart);
    row->SetPartC(rowParts[2].part, rowParts[2].sourcePart);
    // The index comes last, once target and parts are known, and is applied immediately so that a
    // new row does not travel to its place.
    row->SetIndex(slot, 1);
}

cHudListItem* cHudListPanel::AddRow(std::uint32_t hudId, int priority, int style, int value)
{
    return AddRowKeyed(hudId, priority, style, value, 0);
}

cHudListItem* cHudListPanel::AddRowKeyed(std::uint32_t hudId, int priority, int style, int value, int key)
{
    if (rowCount >= kMaxRows)
        return nullptr;
    cHudWork* made = HudWorkManager::Create(hudId, priority, -1);
    auto* row = dynamic_cast<cHudListItem*>(made);
    if (row == nullptr) {
        // The id made an element of another kind; it is closed here because nobody else holds it.
        if (made != nullptr)
            made->Close();
        return nullptr;
    }
    row->SetData(value, key);
    rowStyles[rowCount] = static_cast<std::int8_t>(style);
    rows[rowCount] = row;
    Configure(row, SlotOf(rowCount));
    // In an empty list currentRow is 0, so the first row added takes the focus.
    if (rowCount == currentRow) {
        row->SetFocused(1);
        row->FocusOn(1);
    } else
        row->FocusOff(1);
    // The count has to rise before the arrows are updated, since the down arrow compares against
    // it.
    ++rowCount;
    UpdateArrows();
    return row;
}

void cHudListPanel::ClearRows()
{
    for (int i = 0; i < rowCount; ++i) {
        // A row may already have ended by itself, so dead ones are just forgotten.
        if (rows[i] != nullptr && rows[i]->IsDead() == 0)
            rows[i]->Close();
        rows[i] = nullptr;
    }
    rowCount = 0;
    currentRow = 0;
    previousRow = -1;
    topRow = 0;
    UpdateArrows();
}

cHudCursor* cHudListPanel::CreateCursor(std::uint32_t hudId, int cursorPart)
{
    HudCloseHeld(cursor);
    cursor = dynamic_cast<cHudCursor*>(HudWorkManager::Create(hudId, GetPriority() + 2, -1));
    if (cursor == nullptr)
        return nullptr;
    cursor->SetTarget(this);
    if (partCount > 0)
        cursor->SetPartTable(partTable, partCount);
    else
        cursor->SetBasePart(basePart);
    cursor->SetMovePart(cursorPart);
    cursor->SetIndex(SlotOf(currentRow), 1);
    cursor->ShowMovingPart(shown);
    return cursor;
}

cHudWork* cHudListPanel::CreateArrows(std::uint32_t hudId)
{
    HudCloseHeld(arrows);
    arrows = HudWorkManager::Create(hudId, kArrowPriority, -1);
    if (arrows != nullptr)
        arrows->PlayAll(0);
    UpdateArrows();
    return arrows;
}

void cHudListPanel::UpdateArrows()
{
    if (arrows == nullptr)
        return;
    const int canScroll = gridColumns <= 1 && visibleRows > 0;
    if (arrowUpPart >= 0)
        arrows->SetPartVisible(arrowUpPart, canScroll && topRow > 0 ? 1 : 0, 1);
    // With 8 rows and 5 visible, the down part shows at topRow 2 (7 < 8) and hides at topRow 3 (8
    // is the end). A negative part number means that arrow is not used.
    if (arrowDownPart >= 0)
        arrows->SetPartVisible(arrowDownPart, canScroll && topRow + visibleRows < rowCount ? 1 : 0, 1);
}

void cHudListPanel::PlaceRows(int immediate)
{
    for (int i = 0; i < rowCount; ++i)
        if (rows[i] != nullptr)
            rows[i]->SetIndex(SlotOf(i), immediate);
    if (cursor != nullptr)
        cursor->SetIndex(SlotOf(currentRow), immediate);
    UpdateArrows();
}

void cHudListPanel::SetCursorRow(int row, int immediate)
{
    if (row < 0)
        row = 0;
    // Out-of-range rows are clamped to the ends; an empty list gives 0.
    if (row >= rowCount)
        row = rowCount > 0 ? rowCount - 1 : 0;
    // Focus and previousRow change only on a real move, so setting the same row again keeps the
    // earlier previousRow. This method does not scroll; SetCurrentRow does.
    if (row != currentRow) {
        if (cHudListItem* old = GetRow(currentRow)) {
            old->ClearFocused(1);
            old->FocusOff(immediate);
        }
        if (cHudListItem* now = GetRow(row)) {
            now->SetFocused(1);
            now->FocusOn(immediate);
        }
        previousRow = currentRow;
        currentRow = row;
    }
    if (cursor != nullptr)
        cursor->SetIndex(SlotOf(currentRow), immediate);
}

void cHudListPanel::SetCurrentRow(int row, int immediate)
{
    SetCursorRow(row, immediate);
    // A one-column list scrolls to keep the current row in view.
    if (gridColumns <= 1 && visibleRows > 0) {
        // Scrolls by the least amount: with 5 visible rows and topRow 0, moving to row 5 gives
        // topRow 1.
        if (currentRow < topRow)
            topRow = currentRow;
        else if (currentRow >= topRow + visibleRows)
            topRow = currentRow - visibleRows + 1;
    }
    PlaceRows(immediate);
}

cHudListItem* cHudListPanel::Update(int noInput)
{
    if (noInput != 0 || rowCount == 0)
        return nullptr;
    int index = currentRow;
    const int columns = gridColumns > 0 ? gridColumns : 1;
    // Without a fixed grid height the line count is rounded up: 7 rows in 3 columns make (7 + 2) /
    // 3 = 3 lines.
    const int lines = gridRows > 0 ? gridRows : (rowCount + columns - 1) / columns;
    if (MoveGridCursor(&index, rowCount, columns, lines, kCursorCue) != 0)
        SetCurrentRow(index, 0);
    // Decide is read after the move, so a move and a decide in one frame return the new row.
    return IsDecideTriggered() != 0 ? GetCurrentRow() : nullptr;
}
