/*
 * Sets up list panels by their id and fills them with weapons, accessories or numbers. Numbered
 * and plain lists get their layout in Start, while the weapon and accessory fills choose a grid
 * from the row count each time. Every fill clears the old rows before adding new ones, and the row
 * value is what identifies the choice to the caller, except where the preset values repeat.
 */
#include "ui/hud/cSubMenuListPanel.h"

#include "ui/element/MenuCatalogue.h"
#include "ui/element/cHudCursor.h"
#include "ui/element/cHudListItem.h"

namespace {

// The list tables hold two entries more than the visible rows, 10 in front and 20 behind; the grid
// tables hold exactly one entry per visible place.
constexpr std::int32_t kNumberedParts[6] = {10, 4, 5, 6, 7, 20};
constexpr std::int32_t kListParts[8] = {10, 4, 5, 6, 7, 8, 9, 20};
constexpr std::int32_t kGrid2x2[4] = {4, 6, 11, 13};
constexpr std::int32_t kGrid3x2[6] = {3, 5, 7, 10, 12, 14};
constexpr std::int32_t kGrid4x2[8] = {2, 4, 6, 8, 9, 11, 13, 15};
constexpr std::int32_t kDigitParts[3] = {3, 4, 5};
constexpr int kIconPart = 2, kIconCopyPart = 3, kMarkPart = 4;

} // namespace

int cSubMenuListPanel::Start()
{
    cHudListPanel::Start();
    switch (GetHudId()) {
    case kNumbered:
        Preset(kNumberedParts, 6, 4);
        // The cell follows the row's position but the value comes from kRowValues: row 4 shows
        // cell 4 and carries 8. Value 0 occurs at rows 0 and 6, so a value alone does not identify
        // a row.
        for (int i = 0; i < 8; ++i)
            if (cHudListItem* row = AddRow(kPresetRowId, RowPriority(), kRowStyle, kRowValues[i]))
                row->SetPartCell(2, i, 1, 0);
        break;
    case kList6A:
    case kList6B:
        Preset(kListParts, 8, 6);
        break;
    default:
        break;
    }
    return 1;
}

void cSubMenuListPanel::Preset(const std::int32_t* table, int count, int visible)
{
    SetPartTable(table, count);
    SetVisibleRows(visible);
    SetArrowParts(2, 3);
    SetRowParts(0, 1, 2);
    SetRowParts(1, 1, 1);
    SetRowParts(2, 2, 4);
    SetCursorMode(1);
    if (cHudWork* arrows = CreateArrows(kArrowId))
        arrows->SetAllVisible(0);
    if (cHudCursor* cursor = CreateCursor(kListCursorId, 1))
        cursor->PlayAll(1);
}

void cSubMenuListPanel::CreateGridCursor()
{
    if (cHudCursor* cursor = CreateCursor(kGridCursorId, 1))
        cursor->PlayAll(1);
}

// Hides all three grid backgrounds, then shows the one that fits. Up to 4 rows use 2 by 2, 5 or 6
// use 3 by 2, and 7 or more use 4 by 2.
void cSubMenuListPanel::SetGridBySize(int count)
{
    for (int part : kGridParts)
        SetPartVisible(part, 0, 1);
    if (count < 5) {
        SetPartVisible(16, 1, 1);
        SetGrid(2, 2);
        SetPartTable(kGrid2x2, 4);
    } else if (count <= 6) {
        SetPartVisible(17, 1, 1);
        SetGrid(3, 2);
        SetPartTable(kGrid3x2, 6);
    } else {
        SetPartVisible(18, 1, 1);
        SetGrid(4, 2);
        SetPartTable(kGrid4x2, 8);
    }
    // Follows the table just set, so it must come after SetPartTable.
    SetVisibleRows(GetPartCount());
    SetTopRow(1);
    CreateGridCursor();
    SetCursorMode(1);
}

// Codes are gathered first because the grid has to be sized before rows are added. Six owned
// weapons, one with code 14, leave a count of 5 and so a 3 by 2 grid.
void cSubMenuListPanel::FillWeapons(int set, int kindMask)
{
    int weapons[kMaxRows];
    int count = 0;
    const int owned = MenuCatalogue::CountOwnedWeapons(kindMask, 0);
    // Left-out codes do not use up room in the array; the limit applies to the weapons kept.
    for (int n = 0; n < owned && count < kMaxRows; ++n) {
        const int code = MenuCatalogue::GetOwnedWeapon(n, kindMask, 0);
        if (code >= kFirstLeftOut && code <= kLastLeftOut)
            continue;
        weapons[count++] = code;
    }
    ClearRows();
    SetGridBySize(count);
    for (int i = 0; i < count; ++i) {
        cHudListItem* row = AddRow(kWeaponRowId, RowPriority(), kRowStyle, weapons[i]);
        if (row == nullptr)
            continue;
        row->SetPartVisible(kMarkPart, MenuCatalogue::IsWeaponInSet(set, weapons[i]), 1);
        const int cell = MenuCatalogue::GetWeaponCell(weapons[i]);
        row->SetPartCell(kIconPart, cell, 1, 0);
        row->SetPartCell(kIconCopyPart, cell, 1, 0);
    }
}

void cSubMenuListPanel::FillAccessories(int accessoryMode)
{
    const int owned = MenuCatalogue::CountOwnedAccessories();
    // The extra row counts towards the grid size: 4 owned accessories take 3 by 2 in mode 1, but 2
    // by 2 in mode 2.
    const int extra = accessoryMode < 2 ? 1 : 0;
    ClearRows();
    SetGridBySize(owned + extra);
    for (int n = 0; n < owned; ++n) {
        const int id = MenuCatalogue::GetOwnedAccessory(n);
        cHudListItem* row = AddRow(kAccessoryRowId, RowPriority(), kRowStyle, id);
        if (row == nullptr)
            continue;
        row->SetPartVisible(kMarkPart, MenuCatalogue::IsAccessoryEquipped(id), 1);
        const int cell = MenuCatalogue::GetAccessoryCell(id);
        row->SetPartCell(kIconPart, cell, 1, 0);
        row->SetPartCell(kIconCopyPart, cell, 1, 0);
    }
    // Added last, with its mark hidden and no icon cell set.
    if (extra != 0)
        if (cHudListItem* row = AddRow(kAccessoryRowId, RowPriority(), kRowStyle, -1))
            row->SetPartVisible(kMarkPart, 0, 1);
}

// All eight rows show the same number; only their values differ.
void cSubMenuListPanel::FillNumbered8(int number)
{
    ClearRows();
    for (std::int32_t value : kRowValues)
        if (cHudListItem* row = AddRow(kNumberRowId, RowPriority(), kRowStyle, value)) {
            row->SetLabel(kDigitParts[2], kDigitParts[1], kDigitParts[0]);
            row->ShowLabel(number);
        }
}

// The value and the number shown are both the row index, so 11 rows run from 0 to 10.
void cSubMenuListPanel::FillIndexed(int rowCount, int style)
{
    ClearRows();
    for (int i = 0; i < rowCount; ++i)
        if (cHudListItem* row = AddRow(kIndexRowId, RowPriority(), style, i)) {
            row->SetLabel(kDigitParts[2], kDigitParts[1], kDigitParts[0]);
            row->ShowLabel(i);
        }
}

void cSubMenuListPanel::FillNumbered11()
{
    FillIndexed(11, kStyle11);
}

void cSubMenuListPanel::FillNumbered15()
{
    FillIndexed(15, kStyle15);
}
