// The list page services: widget index moves, the decide and cancel step,
// the child table and the sub-page with its extra layout.

#include "ElementTestSupport.h"

#include "ui/element/HudWorkFactory.h"
#include "ui/element/cHudMenuWork.h"
#include "ui/element/cHudPageWidget.h"

#include <gtest/gtest.h>

namespace {

// Runs the services of a list page through a page that does nothing of its own except count the
// sub-page callbacks. The fixture creates this page and a list widget and links them, after which
// the page's index and counter calls work on that widget. Input arrives through the global trigger
// word, while children sit in a table of columns and rows. Sub-page requests take effect in
// SyncSubPage, so tests call it after opening or closing.
class cTestPage : public cHudListPageWork {
public:
    void BuildPage() override {}
    void UpdatePage() override {}
    void OnSubPageReady() override { ++ready; }
    void OnSubPageClosed() override { ++closed; }
    int ready = 0, closed = 0;
};

constexpr std::uint32_t kPage = 0x902u, kWidget = 0x903u, kChild = 0x906u;

class cListPageTest : public element_test::cElements {
protected:
    void SetUp() override
    {
        cElements::SetUp();
        // The creator knows the page and the widget. For kChild it returns nullptr, and the
        // element is still created, so nullptr hands the id on and does not refuse it.
        HudWorkFactory::SetTestCreator([](std::uint32_t id) -> cHudWork* {
            if (id == kPage)
                return HudWorkFactory::Make<cTestPage>();
            if (id == kWidget)
                return HudWorkFactory::Make<cHudPageWidget>();
            return nullptr;
        });
        page = dynamic_cast<cTestPage*>(HudWorkManager::Create(kPage, 10, -1));
        widget = dynamic_cast<cHudPageWidget*>(HudWorkManager::Create(kWidget, 10, -1));
        ASSERT_NE(page, nullptr);
        ASSERT_NE(widget, nullptr);
        page->SetListWidget(widget);
    }
    void TearDown() override
    {
        // The creator is global, so it is removed here to keep these ids from reaching other
        // tests.
        HudWorkFactory::SetTestCreator(nullptr);
        cElements::TearDown();
    }
    cTestPage* page = nullptr;
    cHudPageWidget* widget = nullptr;
};

TEST_F(cListPageTest, IndexMovesNeverGoBelowZero)
{
    page->SetListIndex(2);
    // 2 - 5 would be -3 and is held at 0.
    page->MoveListIndex(-5);
    EXPECT_EQ(page->GetListIndex(), 0);
    page->MoveListIndex(3);
    EXPECT_EQ(page->GetListIndex(), 3);
    // The index is kept in the widget. Without one, setting it does nothing, reading gives 0 and
    // input is not taken.
    page->SetListWidget(nullptr);
    page->SetListIndex(7);
    EXPECT_EQ(page->GetListIndex(), 0) << "no widget: nothing";
    EXPECT_EQ(page->StepListInput(1, 1, -1, -1), 0);
}

// An index of -1 means one step from the current row; 0 or more is the row to go to. The test
// starts at row 4, so a plain decide gives 5 and a plain cancel 3.
struct cStepCase {
    const char* name;
    std::uint32_t trigger;
    int decideIndex, cancelIndex;
    int taken, index, state;
};

class cListPageStep : public cListPageTest, public ::testing::WithParamInterface<cStepCase> {};

TEST_P(cListPageStep, StepListInput)
{
    const cStepCase& c = GetParam();
    page->SetListIndex(4);
    HudMenuTrigger = c.trigger;
    EXPECT_EQ(page->StepListInput(1, 0, c.decideIndex, c.cancelIndex), c.taken);
    EXPECT_EQ(page->GetListIndex(), c.index);
    EXPECT_EQ(page->GetState(), c.state);
    // Both option flags are set from the first two arguments even when no key is pressed, as the
    // case without a trigger shows.
    EXPECT_EQ(page->IsListOptionA(), 1);
    EXPECT_EQ(page->IsListOptionB(), 0);
}

// State 100 follows a decide and 200 a cancel. With both keys down the decide is taken, so the
// index goes up to 5 and not down to 3.
INSTANTIATE_TEST_SUITE_P(
    Triggers, cListPageStep,
    ::testing::Values(cStepCase{"decideNext", HudMenuInput::kDecide, -1, -1, 1, 5, 100},
                      cStepCase{"decideTo", HudMenuInput::kDecide, 9, -1, 1, 9, 100},
                      cStepCase{"cancelBack", HudMenuInput::kCancelA, -1, -1, 1, 3, 200},
                      cStepCase{"cancelTo", HudMenuInput::kCancelB, -1, 0, 1, 0, 200},
                      cStepCase{"bothTakesDecide", HudMenuInput::kDecide | HudMenuInput::kCancelA, -1, -1, 1, 5, 100},
                      cStepCase{"nothing", 0, -1, -1, 0, 4, 0}),
    [](const ::testing::TestParamInfo<cStepCase>& info) { return std::string(info.param.name); });

// The answer carries the direction: -1 for cancel, 1 for decide and 0 for neither.
TEST_F(cListPageTest, StepDecideCancelAnswersByTrigger)
{
    HudMenuTrigger = HudMenuInput::kCancelA;
    EXPECT_EQ(page->StepDecideCancel(0, 1), -1);
    EXPECT_EQ(page->GetState(), 200);
    HudMenuTrigger = HudMenuInput::kDecide;
    EXPECT_EQ(page->StepDecideCancel(0, 1), 1);
    HudMenuTrigger = 0;
    EXPECT_EQ(page->StepDecideCancel(0, 1), 0);
}

TEST_F(cListPageTest, ChildTableCellsByColumnAndRow)
{
    // GetChild without a row uses the widget's index, so the index is set to 2 to match the row
    // the child is put in.
    widget->SetIndex(2);
    cHudWork* child = page->CreateChildAt(kChild, 10, 3, 2);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(page->GetChild(3), child) << "the current row is the widget's index";
    EXPECT_EQ(page->CreateChildAt(kChild, 10, 3, 2), nullptr) << "an occupied cell";
    EXPECT_EQ(page->GetChild(3, 2), child);
    // Columns run from 0 to 15 and rows from 0 to 6, so 16 and 7 are the first values refused. The
    // last cell, 15 and 6, is used further down.
    EXPECT_EQ(page->CreateChildAt(kChild, 10, 16, 0), nullptr) << "outside the table";
    EXPECT_EQ(page->CreateChildAt(kChild, 10, 0, 7), nullptr);
    // Clearing a row forgets its elements without closing them, so the child lives on and can be
    // put back in another cell. CloseChildren both closes the element and empties its cell.
    page->ClearChildren(2);
    EXPECT_EQ(page->GetChild(3, 2), nullptr);
    EXPECT_EQ(child->IsDead(), 0) << "cleared, not closed";
    page->SetChild(child, 15, 6);
    page->CloseChildren();
    EXPECT_EQ(child->IsDead(), 1);
    EXPECT_EQ(page->GetChild(15, 6), nullptr);
}

// With no layout id there is nothing to wait for, so the layout counts as ready, but the sub-page
// callback is still not called.
TEST_F(cListPageTest, SubPageWithoutExtraLayoutDoesNothing)
{
    page->OpenSubPage();
    page->SyncSubPage();
    EXPECT_EQ(page->ready, 0);
    EXPECT_EQ(page->IsExtraLayoutReady(), 1);
}

TEST_F(cListPageTest, SubPageOpensOnceReadyAndClosesWithItsLayout)
{
    page->SetExtraLayoutId(0x906u);
    // Closing before anything was opened must neither request the layout nor leave a close pending
    // that would undo the later open.
    page->CloseSubPage();
    page->SyncSubPage();
    EXPECT_EQ(page->IsExtraLayoutRequested(), 0);
    page->OpenSubPage();
    page->SyncSubPage();
    // Two syncs after one open still give a single ready callback.
    page->SyncSubPage();
    EXPECT_EQ(page->IsExtraLayoutRequested(), 1);
    EXPECT_EQ(page->ready, 1);
    EXPECT_EQ(page->IsSubPageActive(), 1);
    page->CloseSubPage();
    page->SyncSubPage();
    EXPECT_EQ(page->closed, 1);
    EXPECT_EQ(page->IsExtraLayoutRequested(), 0) << "released in the same frame";
}

TEST_F(cListPageTest, WidgetCounterCountsDownToZero)
{
    // The counter is set through the page and counted down on the widget: 2, 1, 0, and it stays at
    // 0 on further calls.
    page->SetListCounter(2);
    EXPECT_EQ(page->IsListCounterRunning(), 1);
    EXPECT_EQ(widget->CountDown(), 1);
    EXPECT_EQ(widget->CountDown(), 0);
    EXPECT_EQ(widget->CountDown(), 0);
    EXPECT_EQ(widget->GetCounter(), 0);
}

} // namespace
