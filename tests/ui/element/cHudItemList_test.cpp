// The item list of usable items: its order, and adding an item it already
// shows only raises the count.

#include "ListTestSupport.h"

#include "state/GameProgress.h"
#include "scene/ItemInventory.h"
#include "ui/element/cHudItemList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace list_test;

// Checks the item list against the real item counts in the game progress. The progress is cleared
// before and after each test, since it is global state. The test gives two items, creates the list
// from them, and then adds one through the list to see the count and the row change together.
class cItemListTest : public cListElements {
protected:
    void SetUp() override
    {
        cListElements::SetUp();
        HudWorkFactory::SetTestCreator(nullptr);
        cGameProgress::Clear();
        ASSERT_EQ(RegisterFor(cHudItemList::kHudId,
                              {Numbered(6, {1, 10, 11, 100, 101, 102, 103, 104, 200, 201}),
                               Numbered(7, {1, 2, 10, 20, 30, 31, 32, 40, 41}), Numbered(30, {1, 2, 3, 4})}),
                  1);
    }
    void TearDown() override
    {
        cGameProgress::Clear();
        cListElements::TearDown();
    }
    // Reads the item numbers from the first row to the last, so two results can be compared for
    // order as well as content.
    static std::vector<int> Items(const cHudItemList* list)
    {
        std::vector<int> out;
        for (int i = 0; i < list->GetRowCount(); ++i)
            out.push_back(dynamic_cast<const cHudItemRow*>(list->GetRow(i))->GetItem());
        return out;
    }
};

TEST_F(cItemListTest, UsableItemsInOrderAndAddingRaisesTheCount)
{
    // Item 5 is obtained first and has the lower number, yet 70 must come first, so the order is
    // neither of those.
    for (int item : {5, 70}) {
        ItemMarkObtained(item);
        ItemSetCount(item, item == 5 ? 2 : 1);
    }
    auto* list = dynamic_cast<cHudItemList*>(HudWorkManager::Create(cHudItemList::kHudId, 30, -1));
    ASSERT_NE(list, nullptr);
    const std::vector<int> before = Items(list);
    EXPECT_EQ(before, (std::vector<int>{70, 5})) << "the list order";
    cHudItemRow* row = list->FindItem(5);
    ASSERT_NE(row, nullptr);
    list->AddItem(5);
    EXPECT_EQ(ItemGetCount(5), 3);
    EXPECT_EQ(list->FindItem(5), row) << "the row stays: no rebuild";
    EXPECT_EQ(Items(list), before);
    // The row's count is read after its Update: 2 at the start and one added make 3.
    row->Update();
    EXPECT_EQ(row->GetShownCount(), 3);
    EXPECT_EQ(row->GetPartCell(30), 3);
}

} // namespace
