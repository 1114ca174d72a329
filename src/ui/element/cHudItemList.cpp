/*
 * Fills a scrolling list with one row for each usable item and keeps the count digits on the rows
 * current. Start sets up the slots, source and part pairs, which the base list copies into each
 * row as Build adds it, so it has to come before OnOpen. Build then gives the row its item, and
 * the row's own Update polls the count.
 */
#include "ui/element/cHudItemList.h"

#include "scene/ItemInventory.h"
#include "ui/element/MenuCatalogue.h"

namespace {

constexpr std::int32_t kItemSlots[7] = {200, 100, 101, 102, 103, 104, 201};
constexpr int kItemVisible = 5, kItemArrowUp = 10, kItemArrowDown = 11;
constexpr int kItemRowIconParts[2] = {10, 20}, kItemRowPatterns[2] = {327, 328};
constexpr int kItemRowCountParts[3] = {30, 31, 32};
constexpr int kWithPlayerPart = 40, kWithoutPlayerPart = 41;

int (*gItemPlayerTest)() = nullptr;

} // namespace

void cHudItemRow::SetPlayerTest(int (*test)())
{
    gItemPlayerTest = test;
}

void cHudItemRow::SetItem(int n)
{
    item = n;
    // A count of 0 or more differs from -1, so the next Update draws the digits even when the new
    // item has the same count as the old one.
    shownCount = -1;
    if (n == kNoneItem) {
        SetPartVisible(kWithPlayerPart, 0, 1);
        SetPartVisible(kWithoutPlayerPart, 0, 1);
        const int player = gItemPlayerTest != nullptr ? gItemPlayerTest() : 0;
        SetPartVisible(player != 0 ? kWithPlayerPart : kWithoutPlayerPart, 1, 1);
        return;
    }
    const int cell = MenuCatalogue::GetItemCell(n);
    for (int i = 0; i < 2; ++i) {
        // Items 69 to 73 switch the pattern as well as the cell: part 10 gets 327 and part 20 gets
        // 328.
        if (n >= 69 && n <= 73)
            SetPartPattern(kItemRowIconParts[i], kItemRowPatterns[i], cell, 1, 0);
        else
            SetPartCell(kItemRowIconParts[i], cell, 1, 0);
    }
}

void cHudItemRow::Update()
{
    cHudListItem::Update();
    const int count = item == kNoneItem ? 1 : ItemGetCount(item);
    if (count == shownCount)
        return;
    shownCount = count;
    HudShowDigits(this, kItemRowCountParts, count < 0 ? 0 : count);
}

int cHudItemList::Start()
{
    if (Init() == 0)
        return 0;
    // Seven slots are the five visible rows plus one off-view slot at each end, so the table and
    // kItemVisible must change together.
    SetPartTable(kItemSlots, 7);
    SetVisibleRows(kItemVisible);
    SetArrowParts(kItemArrowUp, kItemArrowDown);
    SetRowMovingPart(2);
    CreateSource(kSourceId);
    SetRowPartA(1, 2);
    SetRowPartC(2, 4);
    CreateCursor(kCursorId, 3);
    return 1;
}

void cHudItemList::OnOpen()
{
    Build();
}

void cHudItemList::Build()
{
    // Rows are appended and nothing is cleared here, which is why AddItem empties the list first.
    for (int item : kOrder)
        if (ItemIsUsable(item) != 0)
            if (auto* row = dynamic_cast<cHudItemRow*>(cHudList::AddItem(cHudItemRow::kHudId, GetPriority() + 1, item, 0, 0)))
                row->SetItem(item);
}

cHudItemRow* cHudItemList::FindItem(int item) const
{
    for (int i = 0; i < GetRowCount(); ++i)
        if (auto* row = dynamic_cast<cHudItemRow*>(GetRow(i)); row != nullptr && row->GetItem() == item)
            return row;
    return nullptr;
}

void cHudItemList::AddItem(int item)
{
    ItemAdd(item, 1);
    // An existing row picks up the new count in its own Update.
    if (FindItem(item) != nullptr)
        return;
    RemoveAll(1, 1);
    Build();
}
