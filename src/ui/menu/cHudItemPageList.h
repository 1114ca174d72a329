#pragma once
// The set select menu's item list (element 0x60100022): a scrolling list
// of the held items among the menu's item order, one row (0x60100019) per
// item with its icon, its count and the shortcut mark.

#include "ui/element/cHudList.h"
#include "ui/element/cHudListItem.h"

class cHudItemPageRow : public cHudListItem {
public:
    static constexpr std::uint32_t kId = 0x60100019u;
    static constexpr int kIconPart = 2, kGroupPart = 3, kShortcutPart = 8;
    static constexpr int kCountParts[3] = {4, 5, 6};

    // The group icon cell of an item shown by its group (part 3), or -1
    // for an item shown by its own catalogue cell.
    static int GroupIcon(int item);
    // The count a row shows: the item's own, or its group's for the
    // grouped items.
    static int ShownCount(int item);

    int Start() override;
    void Update() override;
    void SetItem(int item);
    int GetItem() const { return item; }
    int GetShownCount() const { return shownCount; }

private:
    void Render();

    std::int32_t item = -1;
    std::int32_t shownCount = -1;
};

class cHudItemPageList : public cHudList {
public:
    static constexpr std::uint32_t kId = 0x60100022u, kSourceId = 0x60100020u, kCursorId = 0x60100049u;
    static constexpr int kSlots = 7, kVisible = 5, kOrderCount = 27;
    static const int kItemOrder[kOrderCount];

    int Start() override;
    using cHudList::Update;
    // The rows of every held item of the order.
    void Build();
    // An item added to the inventory: its row when it has none.
    void AddItemRow(int item);
    int HasRow(int item) const;
    // The item of the current row, or -1.
    int GetSelectedItem() const;
};
