// The paged list: entries make their visual only on the slot range;
// scrolling closes and creates visuals; arrows at both ends.

#include "ListTestSupport.h"

#include "ui/element/cHudListEntry.h"

#include <gtest/gtest.h>

namespace {

using namespace list_test;

// The position in the table is the slot and the value is the part: slot 0 lies above the view, 1
// to 5 are visible and 6 lies below.
constexpr std::int32_t kSevenSlots[7] = {1, 2, 3, 4, 5, 6, 7};

class cPagedListTest : public cListElements {
protected:
    // An entry and its visual are created from separate ids, so a caller can pass a different
    // visual id. The entry's data is its own index, which its visual is expected to carry too.
    cTestPagedList* MakeList(int entries, std::uint32_t visual = kRow)
    {
        auto* list = dynamic_cast<cTestPagedList*>(HudWorkManager::Create(kPagedList, 10, -1));
        EXPECT_NE(list, nullptr);
        list->SetPartTable(kSevenSlots, 7);
        list->SetVisibleRows(5);
        list->SetArrowParts(kArrowUp, kArrowDown);
        list->CreateSource(kSource);
        list->SetEntryPartA(1, 1);
        list->SetEntryMovingPart(1);
        list->CreateCursor(kCursor, 1);
        for (int i = 0; i < entries; ++i)
            EXPECT_NE(list->AddEntry(kEntry, visual, 20, i, 0, 0), nullptr);
        return list;
    }
    // Indices of the entries that have a visual.
    static std::vector<int> WithVisual(const cTestPagedList* list)
    {
        std::vector<int> out;
        for (int i = 0; i < list->GetEntryCount(); ++i)
            if (list->GetEntry(i)->GetVisual() != nullptr)
                out.push_back(i);
        return out;
    }
    // Dead elements are removed at the end of the frame, so visuals closed by scrolling are gone
    // before a test looks. Pointers to visuals taken before a frame may be stale after it.
    static void Frame(cTestPagedList* list, std::uint32_t direction = 0)
    {
        Press(direction);
        list->Update(0);
        Press(0);
        HudWorkManager::Update();
        HudWorkManager::KillDead();
    }
};

// An entry's slot is its index minus the scroll top plus 1, held to 0..6. At top 0 nothing lies
// above the view, so only entries 0 to 5 have visuals; at top 10 entries 9 to 15 fill all seven
// slots.
TEST_F(cPagedListTest, FortyEntriesOverSevenSlotsHaveVisualsOnTheSlotRangeOnly)
{
    cTestPagedList* list = MakeList(40);
    EXPECT_EQ(WithVisual(list), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    list->SetCursor(12, 1);
    EXPECT_EQ(list->GetScrollTop(), 10);
    Frame(list);
    EXPECT_EQ(WithVisual(list), (std::vector<int>{9, 10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(list->GetEntry(9)->GetSlot(), 0);
    EXPECT_EQ(list->GetEntry(15)->GetSlot(), 6);
    EXPECT_EQ(list->GetEntry(12)->GetVisual()->IsFocused(), 1);
    EXPECT_EQ(list->GetCurrentEntry(), list->GetEntry(12));
    // Entries outside the range still have a slot, held at the nearer end, so a slot of 0 or 6
    // alone does not mean that the entry has a visual.
    EXPECT_EQ(list->GetEntry(30)->GetSlot(), 6) << "below the range: the last slot";
    EXPECT_EQ(list->GetEntry(2)->GetSlot(), 0) << "above the range: slot 0";
}

TEST_F(cPagedListTest, ScrollingOneRowClosesOneVisualAndMakesOne)
{
    cTestPagedList* list = MakeList(40);
    list->SetCursor(12, 1);
    Frame(list);
    // This pointer is only tested for null before the scroll. Entry 9 loses its visual in the next
    // frame, which also removes dead elements, so it must not be followed after that.
    cHudListItem* leaving = list->GetEntry(9)->GetVisual();
    ASSERT_NE(leaving, nullptr);
    Frame(list, HudMenuInput::kDown);
    EXPECT_EQ(list->GetCursorIndex(), 13);
    EXPECT_EQ(list->GetScrollTop(), 11);
    EXPECT_EQ(WithVisual(list), (std::vector<int>{10, 11, 12, 13, 14, 15, 16}));
    EXPECT_EQ(list->GetEntry(16)->GetVisual()->GetData0(), 16) << "the new visual has the entry's data";
}

TEST_F(cPagedListTest, PageArrowsAtBothEnds)
{
    cTestPagedList* list = MakeList(40);
    Frame(list);
    EXPECT_EQ(list->IsPartVisible(kArrowUp), 0);
    EXPECT_EQ(list->IsPartVisible(kArrowDown), 1);
    list->SetCursor(39, 1);
    Frame(list);
    // Forty entries with five visible give a last top of 40 - 5 = 35, where the down arrow goes
    // out.
    EXPECT_EQ(list->GetScrollTop(), 35);
    EXPECT_EQ(list->IsPartVisible(kArrowUp), 1);
    EXPECT_EQ(list->IsPartVisible(kArrowDown), 0);
    Frame(list, HudMenuInput::kDown);
    EXPECT_EQ(list->GetCursorIndex(), 39) << "the last entry stays";
}

TEST_F(cPagedListTest, AnEntryWithoutVisualIdNeverGetsOne)
{
    // The id 0xFFFFFFFF stands for no visual. The three entries are on visible slots and count as
    // shown, so being shown does not depend on having a visual.
    cTestPagedList* list = MakeList(3, 0xFFFFFFFFu);
    Frame(list);
    EXPECT_TRUE(WithVisual(list).empty());
    EXPECT_EQ(list->GetEntry(0)->IsShown(), 1);
}

TEST_F(cPagedListTest, ScrollBarStaysWithinItsRange)
{
    cTestPagedList* list = MakeList(40);
    list->SetScrollBar(kBar, 100.0f, -100.0f);
    list->SetCursor(39, 1);
    // Every step is checked, not just the end. While easing, the bar may pass its lower end of
    // -100 by up to 100, but it may not rise above its upper end.
    for (int i = 0; i < 300; ++i) {
        list->Update(1);
        const float y = list->GetPartBasePosition(kBar).y;
        ASSERT_GE(y, -200.0f);
        ASSERT_LE(y, 100.0f);
    }
    EXPECT_NEAR(list->GetPartBasePosition(kBar).y, -100.0f, 0.01f);
}

TEST_F(cPagedListTest, ShowEntriesAndCloseDropEveryVisual)
{
    cTestPagedList* list = MakeList(10);
    // Hiding drops the visuals but keeps the entries: showing them again brings back six, for
    // entries 0 to 5 on slots 1 to 6.
    list->ShowEntries(0);
    EXPECT_TRUE(WithVisual(list).empty());
    list->ShowEntries(1);
    EXPECT_EQ(WithVisual(list).size(), 6u);
    list->Close();
    HudWorkManager::KillDead();
    EXPECT_EQ(HudWorkManager::GetCount(), 0);
}

TEST_F(cPagedListTest, TheHundredTwentyNinthEntryIsRefused)
{
    cTestPagedList* list = MakeList(cHudPagedList::kMaxEntries);
    EXPECT_EQ(list->AddEntry(kEntry, kRow, 20, 0, 0, 0), nullptr);
    EXPECT_EQ(list->GetEntryCount(), 128);
    // Emptying the list has to give the room back, so the entry refused at 128 is accepted once
    // the count is 0.
    list->RemoveAll(1, 1);
    EXPECT_EQ(list->GetEntryCount(), 0);
    EXPECT_NE(list->AddEntry(kEntry, kRow, 20, 0, 0, 0), nullptr);
}

} // namespace
