/*
 * Fills a scrolling list with one row per usable item and keeps each row's icon, count and
 * shortcut mark current. Build walks the fixed order and hands each usable item to AddItemRow,
 * which also takes single items later. The item number is stored as the row's first data word, and
 * HasRow and GetSelectedItem read it back from there. Rows draw themselves again on every Update,
 * so nobody has to report a changed count.
 */
#include "ui/menu/cHudItemPageList.h"

#include "state/GameProgress.h"
#include "scene/ItemInventory.h"
#include "ui/element/MenuCatalogue.h"

namespace {
constexpr std::int32_t kItemListSlots[cHudItemPageList::kSlots] = {10, 4, 5, 6, 7, 8, 20};

struct cItemGroup {
    int first, last;
};
// The grouped items whose row counts the whole group.
constexpr cItemGroup kItemCountGroups[] = {{20, 21}, {23, 24}, {26, 28}, {30, 32}, {34, 36}};
constexpr int kItemCountHeads[] = {22, 25, 29, 33};
} // namespace

// Each group of kItemCountGroups stands here by its first member only (20, 23, 26, 30, 34), which
// gives it a single row.
const int cHudItemPageList::kItemOrder[kOrderCount] = {3,  4,  5,  6,  11, 13, 12, 7,  8,  9,  10, 15, 17, 18,
                                                       19, 20, 22, 23, 25, 26, 29, 30, 33, 34, 37, 38, 39};

int cHudItemPageRow::GroupIcon(int i)
{
    if (i < 18 || i > 39)
        return -1;
    // Within the range only 18 reaches the default cell; the -1 items fall back to their own
    // catalogue cell in Render.
    switch (i) {
    case 21: case 24: case 27: case 28: case 31: case 32: case 35: case 36: return -1;
    case 19: case 20: return 28;
    case 22: case 23: return 29;
    case 25: case 26: return 30;
    case 29: case 30: return 31;
    case 33: case 34: return 32;
    case 37: return 33;
    case 38: return 34;
    case 39: return 35;
    default: return 27;
    }
}

int cHudItemPageRow::ShownCount(int i)
{
    if (i >= 20 && i <= 36) {
        bool head = false;
        for (int h : kItemCountHeads)
            head = head || h == i;
        if (!head)
            for (const cItemGroup& g : kItemCountGroups)
                if (i >= g.first && i <= g.last) {
                    // Item 26 shows the sum of 26, 27 and 28, while 22 lies in no group and shows
                    // its own count.
                    int n = 0;
                    for (int k = g.first; k <= g.last; ++k)
                        n += ItemGetCount(k);
                    return n;
                }
    }
    return ItemGetCount(i);
}

int cHudItemPageRow::Start()
{
    const int r = cHudListItem::Start();
    item = shownCount = -1;
    return r;
}

void cHudItemPageRow::SetItem(int i)
{
    item = i;
    // Forgetting the old count makes Render write the digits again for the new item.
    shownCount = -1;
    Render();
}

void cHudItemPageRow::Render()
{
    if (item < 0)
        return;
    const int group = GroupIcon(item);
    if (group >= 0) {
        SetPartCell(kGroupPart, group, 1, 0);
    } else {
        const int cell = MenuCatalogue::GetItemCell(item);
        SetPartCell(kIconPart, cell, 1, 0);
        SetPartCell(kGroupPart, cell, 1, 0);
    }
    const int count = ShownCount(item);
    // The raw count is compared, but the three digits hold 0 to 999, so 1200 is shown as 999.
    if (count != shownCount) {
        shownCount = count;
        ShowNumber(static_cast<std::uint32_t>(count < 0 ? 0 : count > 999 ? 999 : count), 0, kCountParts, 3);
    }
    bool shortcut = false;
    for (std::int32_t s : gGameProgress.shortcuts)
        shortcut = shortcut || s == item;
    SetPartVisible(kShortcutPart, shortcut ? 1 : 0, 1);
}

void cHudItemPageRow::Update()
{
    cHudListItem::Update();
    Render();
}

int cHudItemPageList::Start()
{
    if (Init() == 0)
        return 0;
    SetPartTable(kItemListSlots, kSlots);
    SetVisibleRows(kVisible);
    SetArrowParts(2, 3);
    SetRowMovingPart(1);
    CreateSource(kSourceId);
    SetRowPartA(1, 2);
    SetRowPartB(1, 1);
    CreateCursor(kCursorId, 1);
    return 1;
}

int cHudItemPageList::HasRow(int i) const
{
    for (int r = 0; r < GetRowCount(); ++r)
        if (const cHudListItem* row = GetRow(r); row != nullptr && row->GetData0() == i)
            return 1;
    return 0;
}

void cHudItemPageList::AddItemRow(int i)
{
    // An item that has its row already is skipped, so Build can run again without doubling rows.
    if (HasRow(i) != 0 || GetRowCount() >= kMaxRows)
        return;
    cHudListItem* made = AddItem(cHudItemPageRow::kId, GetPriority() + 1, i, 0, 0);
    if (auto* row = dynamic_cast<cHudItemPageRow*>(made))
        row->SetItem(i);
}

void cHudItemPageList::Build()
{
    for (int i : kItemOrder)
        if (ItemIsUsable(i) != 0)
            AddItemRow(i);
}

int cHudItemPageList::GetSelectedItem() const
{
    const cHudListItem* row = GetCurrentRow();
    return row != nullptr ? row->GetData0() : -1;
}
