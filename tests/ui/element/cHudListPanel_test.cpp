// The list panel base: rows on the part grid up to the capacity, a row id
// that makes no list item refused, the cursor hidden while the panel is
// not shown, and Close taking rows, cursor and arrows with it.

#include "ListTestSupport.h"

#include "ui/element/cHudListPanel.h"

#include <gtest/gtest.h>

namespace {

using namespace list_test;

// Fills a list panel with rows, a cursor and arrows, and checks its limits and what it closes. The
// fixture's creator makes the panel for one id and leaves other ids to the shared list classes.
// The part table and the number of visible rows are set before any row is added, since rows are
// placed by them.
constexpr std::uint32_t kListPanelId = kList;
constexpr std::int32_t kPanelSlots[7] = {1, 2, 3, 4, 5, 6, 7};

class cListPanelTest : public cListElements {
protected:
    void SetUp() override
    {
        cListElements::SetUp();
        HudWorkFactory::SetTestCreator([](std::uint32_t id) -> cHudWork* {
            return id == kListPanelId ? HudWorkFactory::Make<cHudListPanel>() : MakeListClasses(id);
        });
        panel = dynamic_cast<cHudListPanel*>(HudWorkManager::Create(kListPanelId, 10, -1));
        ASSERT_NE(panel, nullptr);
        panel->SetPartTable(kPanelSlots, 7);
        panel->SetVisibleRows(5);
    }
    cHudListPanel* panel = nullptr;
};

TEST_F(cListPanelTest, RowsStopAtTheCapacityAndNeedAListItem)
{
    EXPECT_EQ(panel->AddRow(kCursor, 20, 2, 0), nullptr) << "a cursor is no list item";
    // A refused element is closed but still counted until the dead are removed; then the panel
    // alone is left.
    HudWorkManager::KillDead();
    EXPECT_EQ(HudWorkManager::GetCount(), 1) << "the refused element is closed";
    for (int i = 0; i < cHudListPanel::kMaxRows; ++i)
        ASSERT_NE(panel->AddRowKeyed(kRow, 20, 2, i, 100 + i), nullptr) << i;
    EXPECT_EQ(panel->AddRow(kRow, 20, 2, 99), nullptr);
    EXPECT_EQ(panel->GetRowCount(), cHudListPanel::kMaxRows);
    EXPECT_EQ(panel->GetRow(3)->GetData1(), 103);
    // With five visible rows, row 0 takes slot 1, and row 30 takes slot 6, the one just past the
    // view.
    EXPECT_EQ(panel->SlotOf(0), 1);
    EXPECT_EQ(panel->SlotOf(30), 6) << "rows below the view share the last slot";
    EXPECT_EQ(panel->GetRow(-1), nullptr);
    panel->ClearRows();
    EXPECT_EQ(panel->GetRowCount(), 0);
    EXPECT_EQ(panel->GetCurrentIndex(), 0);
    EXPECT_EQ(panel->GetPreviousIndex(), -1);
}

TEST_F(cListPanelTest, CursorFollowsTheShownWordAndCloseTakesEverything)
{
    // Hidden before the cursor exists, so CreateCursor itself has to take over the panel's state.
    panel->SetShown(0);
    cHudCursor* cursor = panel->CreateCursor(kCursor, 1);
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursor->GetPriority(), 12);
    EXPECT_EQ(cursor->IsPartVisible(1), 0);
    panel->SetShown(1);
    EXPECT_EQ(cursor->IsPartVisible(1), 1);
    cHudWork* arrows = panel->CreateArrows(kSource);
    ASSERT_NE(arrows, nullptr);
    cHudListItem* row = panel->AddRow(kRow, 20, 2, 0);
    ASSERT_NE(row, nullptr);
    // The dead marks are read straight after Close, before KillDead could remove the elements.
    panel->Close();
    EXPECT_EQ(cursor->IsDead(), 1);
    EXPECT_EQ(arrows->IsDead(), 1);
    EXPECT_EQ(row->IsDead(), 1);
}

} // namespace
