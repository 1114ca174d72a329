#pragma once
// The pause menu's list of usable items (0x60020006) in its fixed order,
// and its rows (0x60020007) with icon and count. The row of item -2 is the
// "none" row.

#include "ui/element/cHudList.h"
#include "ui/element/cHudListItem.h"

class cHudItemRow : public cHudListItem {
public:
    static constexpr std::uint32_t kHudId = 0x60020007u;
    static constexpr int kNoneItem = -2;

    void Update() override;
    void SetItem(int item);
    int GetItem() const { return item; }
    int GetShownCount() const { return shownCount; }
    // Tests: whether a player object exists, for the none row's look.
    static void SetPlayerTest(int (*test)());

private:
    std::int32_t item = 0;
    std::int32_t shownCount = -1;
};

class cHudItemList : public cHudList {
public:
    static constexpr std::uint32_t kHudId = 0x60020006u, kSourceId = 0x60020030u, kCursorId = 0x60020030u;
    static constexpr int kListItems = 14;
    static constexpr int kOrder[kListItems] = {69, 70, 71, 72, 73, 3, 4, 5, 6, 7, 8, 9, 10, 11};

    int Start() override;
    void OnOpen() override;
    using cHudList::AddItem;
    // One more of the item; the list is rebuilt when no row holds it yet.
    void AddItem(int item);
    void Build();
    // The row holding the item, or null.
    cHudItemRow* FindItem(int item) const;
};
