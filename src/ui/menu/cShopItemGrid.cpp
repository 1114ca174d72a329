/*
 * Shows one shop category as a grid element, a cursor that targets the grid and one price cell per
 * entry, and turns input into a cursor index and a result. Build fills in the pieces that are
 * still null, Update places and prices the cells again each frame, and Input moves the index or
 * reports a choice or a leave. Start has to run first, because the other methods decide by null
 * pointers what exists.
 */
#include "ui/menu/cShopItemGrid.h"

#include "ui/element/HudWorkManager.h"
#include "ui/element/cHudCursor.h"
#include "ui/menu/ShopPanels.h"

namespace {
constexpr std::uint32_t kShopGridIds[ShopItems::kCategories] = {0x60200009u, 0x60200010u, 0x60200011u, 0x60200012u};
constexpr float kShopCellShiftX = -50.0f, kShopCellShiftY = -60.0f, kShopCellScale = 0.7f;
} // namespace

std::uint32_t cShopItemGrid::GridId(int c)
{
    // An index outside the table falls back to the first category, so GridId(-1) gives 0x60200009.
    return c >= 0 && c < ShopItems::kCategories ? kShopGridIds[c] : kShopGridIds[0];
}

int cShopItemGrid::Start()
{
    cursorIndex = 0;
    subState = 0;
    category = 0;
    result = kNone;
    grid = nullptr;
    cursor = nullptr;
    for (cHudWork*& c : cells)
        c = nullptr;
    inputOn = 1;
    inputWord = &inputOn;
    return 1;
}

void cShopItemGrid::CloseParts()
{
    HudCloseHeld(grid);
    if (cursor != nullptr)
        cursor->Close();
    // Leaving through Input runs this method and OnClose runs it again, so the pointer is cleared
    // to keep the second pass from closing the cursor twice.
    cursor = nullptr;
    for (cHudWork*& c : cells)
        HudCloseHeld(c);
}

void cShopItemGrid::OnClose()
{
    CloseParts();
    ShopPanels::Forget(this);
}

void cShopItemGrid::ShowPrice(cHudWork* work, int owned, int price)
{
    if (owned != 0) {
        for (int p = 0; p < kPriceParts; ++p)
            work->SetPartVisible(kPricePart + p, 0, 1);
        work->SetPartVisible(kOwnedPart, 1, 1);
        return;
    }
    // The clamp comes before the unsigned cast: a price of -1 would otherwise show as 4294967295.
    work->ShowNumber(static_cast<std::uint32_t>(price < 0 ? 0 : price), 0, kPricePart, kPricePart + 1,
                     kPricePart + 2, kPricePart + 3, kPricePart + 4, kPricePart + 5);
    work->SetPartVisible(kOwnedPart, 0, 1);
    work->SetPartVisible(kPriceMarkPart, 1, 1);
}

void cShopItemGrid::ShowCell(int i)
{
    cHudWork* cell = cells[i];
    // Update walks all the slots without asking for the entry count, so slots that have no cell
    // drop out here.
    if (cell == nullptr || grid == nullptr)
        return;
    // The shift goes into a local copy and then to the cell, never back to the grid, so repeating
    // this each frame does not add up. Entry 3 lands at part 103's position moved by -50 and -60.
    D3DXVECTOR4 at = grid->GetPartBasePosition(kGridBasePart + i);
    at.x += kShopCellShiftX;
    at.y += kShopCellShiftY;
    cell->SetPartPosition(kCellRoot, at);
    ShowPrice(cell, ShopIsOwned(category, i), ShopPrice(category, i));
    const int listed = ShopIsListed(category, i);
    cell->SetPartVisible(kCellRoot, listed, 1);
    grid->SetPartVisible(kGridBasePart + i, listed, 1);
}

void cShopItemGrid::Build(int c)
{
    if (c < 0 || c >= ShopItems::kCategories)
        return;
    category = c;
    if (grid == nullptr)
        grid = HudWorkManager::Create(GridId(c), kGridPriority, -1);
    // The grid is created before this step because the cursor takes it as its target.
    if (cursor == nullptr) {
        cursor = dynamic_cast<cHudCursor*>(HudWorkManager::Create(kCursorId, kCursorPriority, -1));
        if (cursor != nullptr) {
            cursor->SetAllVisible(1);
            cursor->SetTarget(grid);
            cursor->SetBasePart(kGridBasePart);
            cursor->SetIndex(cursorIndex, 1);
        }
    }
    const int count = ShopCategoryCount(c);
    for (int i = 0; i < count && i < ShopItems::kEntries; ++i) {
        if (cells[i] != nullptr)
            continue;
        cells[i] = HudWorkManager::Create(kCellId, kCellPriority, -1);
        if (cells[i] != nullptr)
            cells[i]->SetPartScale(kCellRoot, {kShopCellScale, kShopCellScale, kShopCellScale, kShopCellScale});
        ShowCell(i);
    }
}

void cShopItemGrid::Update()
{
    cHudWork::Update();
    for (int i = 0; i < ShopItems::kEntries; ++i)
        ShowCell(i);
}

int cShopItemGrid::Input()
{
    if (subState == 0)
        subState = 1;
    // Decide is tested before leave and wins if both come in one frame. A choice keeps the
    // elements on screen, while a leave closes them first.
    if (IsTriggerMask(kDecide) != 0) {
        result = kChosen;
        return 1;
    }
    if (IsTriggerMask(kLeave) != 0) {
        CloseParts();
        result = kLeft;
        return 1;
    }
    const int count = ShopCategoryCount(category);
    const int before = cursorIndex;
    int index = cursorIndex;
    MoveGridCursorWrap(&index, count, ShopGridColumns(category), ShopGridRows(category), kCursorCue);
    // The wrapped move may land on a hidden entry, so the old and the new index both go through
    // the skip before the member is written.
    index = ShopSkipHidden(category, before, index);
    cursorIndex = index;
    if (cursorIndex != before && cursor != nullptr)
        cursor->SetIndex(cursorIndex, 0);
    return 0;
}
