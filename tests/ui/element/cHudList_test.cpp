// The follow cursor, the list item and the scrolling list, driven by
// scripted menu directions and read back through the part interface.

#include "ListTestSupport.h"

#include "ui/layout/IdWorkManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace list_test;

// Slot parts 1..7: slot 0 above the view, 1..5 visible, 6 below.
constexpr std::int32_t kSlots[7] = {1, 2, 3, 4, 5, 6, 7};

// Shared fixture: tests build a list with MakeList, then drive it by hand, and the scroll and grid
// suites derive from it to add their parameters.
class cListTest : public cListElements {
protected:
    // The slot table, visible count, moving part, source and cursor are set up before the first
    // row is added. Each row gets its own number as data 0, so a test can tell which row it is
    // looking at after the list has changed.
    cTestList* MakeList(int rows, int visible = 5)
    {
        auto* list = dynamic_cast<cTestList*>(HudWorkManager::Create(kList, 10, -1));
        EXPECT_NE(list, nullptr);
        list->SetPartTable(kSlots, 7);
        list->SetVisibleRows(visible);
        list->SetArrowParts(kArrowUp, kArrowDown);
        list->SetRowMovingPart(1);
        list->CreateSource(kSource);
        list->SetRowPartA(1, 1);
        list->CreateCursor(kCursor, 1);
        for (int i = 0; i < rows; ++i)
            EXPECT_NE(list->AddItem(kRow, 20, i, 0, 0), nullptr);
        return list;
    }
    // One frame of the owner: the list step, then the elements' own.
    static void Frame(cHudList* list, std::uint32_t direction = 0)
    {
        // The direction is set for the list step alone and cleared before the manager's step, so
        // the elements' own update sees nothing pressed.
        Press(direction);
        list->Update(0);
        Press(0);
        HudWorkManager::Update();
    }
    // Frames with nothing pressed until the repeat delay lets a move in.
    static void Idle(cHudList* list, int frames = 7)
    {
        for (int i = 0; i < frames; ++i)
            Frame(list);
    }
};

// The parts stand at x = 100, 200 and 300, so a glide from index 0 to index 1 covers 100 units,
// and a duration of 4 makes that 25 units an update.
TEST_F(cListTest, CursorPlacesAtOnceThenGlidesOverItsDuration)
{
    cHudWork* frame = HudWorkManager::Create(kList, 10, -1);
    auto* cursor = dynamic_cast<cHudCursor*>(HudWorkManager::Create(kCursor, 12, -1));
    ASSERT_NE(cursor, nullptr);
    for (int part = 1; part <= 3; ++part)
        Place(frame, part, 100.0f * part, -10.0f * part);
    cursor->SetTarget(frame);
    cursor->SetDuration(4.0f);
    cursor->SetIndex(0, 0);
    EXPECT_FLOAT_EQ(cursor->GetPartBasePosition(1).x, 100.0f) << "the first SetIndex places without jump";
    // This test steps no layout frame itself, so the moving part's current position is written by
    // hand before the glide is asked for.
    cursor->GetPart(1)->centredPosition = D3DXVECTOR4(100.0f, -10.0f, 0, 1);
    cursor->SetIndex(1, 0);
    std::vector<float> xs;
    for (int i = 0; i < 6; ++i) {
        cursor->UpdateFollow();
        xs.push_back(cursor->GetPartBasePosition(1).x);
    }
    // The first update still reports the start, the fifth reaches 200, and the sixth shows that
    // the part stays there instead of running past the target.
    const std::vector<float> expected{100.0f, 125.0f, 150.0f, 175.0f, 200.0f, 200.0f};
    EXPECT_EQ(xs, expected);
    // Index 0 and -3 use part 1 (base part 1, no table); a missing part
    // leaves the moving part where it is.
    EXPECT_EQ(cursor->TargetPart(0), 1);
    EXPECT_EQ(cursor->TargetPart(-3), 1);
    // With base part 1, index 40 means part 41, which the target frame was not given. Jump is 1
    // here, so even an immediate placement has to leave x at 200.
    cursor->SetIndex(40, 1);
    cursor->UpdateFollow();
    EXPECT_FLOAT_EQ(cursor->GetPartBasePosition(1).x, 200.0f);
}

TEST_F(cListTest, CursorWithZeroDurationLandsAtOnce)
{
    cHudWork* frame = HudWorkManager::Create(kList, 10, -1);
    auto* cursor = dynamic_cast<cHudCursor*>(HudWorkManager::Create(kCursor, 12, -1));
    Place(frame, 1, 10.0f, 0.0f);
    Place(frame, 2, 50.0f, 0.0f);
    cursor->SetTarget(frame);
    cursor->SetDuration(0.0f);
    cursor->SetIndex(0, 0);
    // Jump 0 asks for a glide, as in the test above, but a duration of 0 leaves no steps to spread
    // it over: the single update below must already give 50.
    cursor->SetIndex(1, 0);
    cursor->UpdateFollow();
    EXPECT_FLOAT_EQ(cursor->GetPartBasePosition(1).x, 50.0f);
}

// A list item that counts its enter and leave plays.
class cCountingItem : public cHudListItem {
public:
    // Both overrides count first and then call the base, so the item still behaves as a plain list
    // item while it is being counted.
    void Enter(int jump) override
    {
        ++enters;
        cHudListItem::Enter(jump);
    }
    void Leave(int jump) override
    {
        ++leaves;
        cHudListItem::Leave(jump);
    }
    int enters = 0, leaves = 0;
};

// Slots 0 and 6 lie outside the view. Moving 1 to 0 is a leave, 6 to 5 an enter and 5 to 6 a
// second leave; the moves made with jump 1 only place the item.
TEST_F(cListTest, ListItemLeavesAndEntersOnceAcrossTheOffViewSlots)
{
    // Only the row id is replaced; other ids still go to the usual list classes. The creator has
    // to be in place before the row is created below.
    HudWorkFactory::SetTestCreator([](std::uint32_t id) -> cHudWork* {
        return id == kRow ? HudWorkFactory::Make<cCountingItem>() : MakeListClasses(id);
    });
    cHudWork* frame = HudWorkManager::Create(kList, 10, -1);
    auto* item = dynamic_cast<cCountingItem*>(HudWorkManager::Create(kRow, 12, -1));
    ASSERT_NE(item, nullptr);
    item->SetTarget(frame);
    item->SetPartTable(kSlots, 7);
    item->SetIndex(1, 1);
    item->SetIndex(0, 0);
    // Several updates run after one move, so a leave that played again on every update would show
    // up as a count above 1.
    for (int i = 0; i < 4; ++i)
        item->Update();
    EXPECT_EQ(item->leaves, 1);
    EXPECT_EQ(item->enters, 0);
    item->SetIndex(6, 1);
    item->SetIndex(5, 0);
    for (int i = 0; i < 4; ++i)
        item->Update();
    EXPECT_EQ(item->enters, 1);
    item->SetIndex(6, 0);
    item->Update();
    // The total of 2 also shows that the jump from slot 0 to slot 6, both out of view, added no
    // leave of its own.
    EXPECT_EQ(item->leaves, 2);
}

// Focus gives part C the source part's current colour (factors 0..1);
// losing it gives the node's own colour back.
TEST_F(cListTest, AFocusedItemTakesItsSourcesColourAndGivesItBack)
{
    auto* item = dynamic_cast<cHudListItem*>(HudWorkManager::Create(kRow, 12, -1));
    cHudWork* source = HudWorkManager::Create(kSource, 12, -1);
    ASSERT_NE(item, nullptr);
    ASSERT_NE(source, nullptr);
    item->SetSource(source);
    // The item's part 2 takes its colour from the source's part 3.
    item->SetPartC(2, 3);
    source->SetPartColor(3, D3DXVECTOR4(0.5f, 0.25f, 1.0f, 1.0f));
    // The item reads the source's current colour, so a layout frame has to run after the colour is
    // set and before the item updates.
    IdWorkManager::FrameUpdate();
    item->SetFocused(0);
    item->Update();
    const D3DXVECTOR4 focused = item->GetPartBaseColor(2);
    // The factors are scaled to the 0..255 range: 0.5 * 255 = 127.5 and 0.25 * 255 = 63.75.
    EXPECT_FLOAT_EQ(focused.x, 127.5f);
    EXPECT_FLOAT_EQ(focused.y, 63.75f);
    EXPECT_FLOAT_EQ(focused.z, 255.0f);
    item->ClearFocused(0);
    item->Update();
    // Green is the channel to check: it was 63.75 under focus, whereas blue is 255 with or without
    // focus and would prove nothing.
    EXPECT_FLOAT_EQ(item->GetPartBaseColor(2).y, 255.0f);
}

TEST_F(cListTest, ListItemLabelShowsDigitCells)
{
    auto* item = dynamic_cast<cHudListItem*>(HudWorkManager::Create(kRow, 12, -1));
    // The digit parts are given from the lowest digit up, so 47 puts cell 7 in part 10 and cell 4
    // in part 11.
    item->SetLabel(10, 11, -1);
    item->ShowLabel(47);
    EXPECT_EQ(item->GetLabelValue(), 47);
    EXPECT_EQ(item->GetPartCell(10), 7);
    EXPECT_EQ(item->GetPartCell(11), 4);
    EXPECT_EQ(item->GetPartCell(12), 0) << "a part of -1 is skipped";
}

// The cursor and top vectors run in parallel. The loop takes its length from cursor, so top needs
// at least as many entries.
struct cScrollCase {
    const char* name;
    int start;               // cursor set with jump first
    std::uint32_t direction; // pressed once per move
    std::vector<int> cursor; // after each move
    std::vector<int> top;
};

class cListScroll : public cListTest, public ::testing::WithParamInterface<cScrollCase> {};

// The idle frames before the first press and after each move let the repeat delay run out, so one
// press gives one entry in the expected vectors.
TEST_P(cListScroll, TenRowsFiveVisible)
{
    const cScrollCase& c = GetParam();
    cTestList* list = MakeList(10);
    list->SetCursor(c.start, 1);
    Idle(list);
    for (std::size_t i = 0; i < c.cursor.size(); ++i) {
        Frame(list, c.direction);
        EXPECT_EQ(list->GetCursorIndex(), c.cursor[i]) << "move " << i;
        EXPECT_EQ(list->GetScrollTop(), c.top[i]) << "move " << i;
        Idle(list);
    }
}

// With ten rows and five visible the top can reach 10 - 5 = 5. In these runs it equals the cursor
// minus 2, held to 0..5: cursor 2 gives 0, cursor 6 gives 4, cursor 9 gives 5. The tenth press in
// the long runs shows that the cursor stops at the end and does not wrap.
INSTANTIATE_TEST_SUITE_P(
    Moves, cListScroll,
    ::testing::Values(
        cScrollCase{"down", 0, HudMenuInput::kDown, {1, 2, 3, 4, 5, 6, 7, 8, 9, 9}, {0, 0, 1, 2, 3, 4, 5, 5, 5, 5}},
        cScrollCase{"up", 9, HudMenuInput::kUp, {8, 7, 6, 5, 4, 3, 2, 1, 0, 0}, {5, 5, 4, 3, 2, 1, 0, 0, 0, 0}},
        cScrollCase{"downRepeat", 0, HudMenuInput::kDownRepeat, {1, 2, 3}, {0, 0, 1}}),
    [](const ::testing::TestParamInfo<cScrollCase>& info) { return std::string(info.param.name); });

TEST_F(cListTest, RowsSitOnTheirSlotsAndTheCurrentRowIsFocused)
{
    cTestList* list = MakeList(10);
    list->SetCursor(4, 1);
    EXPECT_EQ(list->GetScrollTop(), 2);
    for (int i = 0; i < 10; ++i) {
        // A row's slot is its index minus the scroll top plus 1. With top 2, row 2 is on slot 1
        // and row 6 on slot 5; row 0 works out at -1 and is held at slot 0, and row 9 works out at
        // 8 and is held at slot 6.
        const int slot = i - 2 + 1;
        EXPECT_EQ(list->GetRow(i)->GetIndex(), slot < 0 ? 0 : (slot > 6 ? 6 : slot)) << i;
        EXPECT_EQ(list->GetRow(i)->IsFocused(), i == 4 ? 1 : 0) << i;
    }
    EXPECT_EQ(list->GetCurrentRow(), list->GetRow(4));
    // The cursor uses the same slot numbers as the rows: 4 - 2 + 1 = 3, the middle of the five
    // visible ones.
    EXPECT_EQ(list->GetCursor()->GetIndex(), 3);
    EXPECT_EQ(list->GetRow(4)->GetData0(), 4);
}

TEST_F(cListTest, ALargePendingMoveJumpsThenStepsRowByRow)
{
    cTestList* list = MakeList(30);
    Idle(list);
    // With 0 as the second argument the move is left pending for the frames to work off, where 1
    // would apply it at once.
    list->SetCursor(20, 0);
    EXPECT_EQ(list->GetPending(), 20);
    Frame(list);
    EXPECT_EQ(list->GetCursorIndex(), 15);
    EXPECT_EQ(list->GetStepTimer(), -1);
    // The first frame takes 15 of the 20 rows in one jump and leaves 5 to be stepped.
    EXPECT_EQ(list->GetPending(), 5);
    Frame(list);
    EXPECT_EQ(list->GetCursorIndex(), 15) << "the jump is re-laid";
    EXPECT_EQ(list->GetStepTimer(), 5);
    int frames = 0;
    // The frame limit only keeps a stuck list from looping forever; in that case the check after
    // the loop fails.
    while (list->GetCursorIndex() != 20 && frames < 100) {
        Frame(list);
        ++frames;
    }
    EXPECT_EQ(list->GetCursorIndex(), 20);
    EXPECT_EQ(list->GetPending(), 0);
    // The top went 0 to 15 with the jump and then up by 1 for each of the 5 steps. Scrolling
    // depends on the path taken: a cursor stepped all the way would sit two rows below the top, at
    // top 18.
    EXPECT_EQ(list->GetScrollTop(), 20) << "the jump scrolled with the cursor, the steps after it too";
}

TEST_F(cListTest, SetCursorKeepScrollHoldsTheViewWhileTheRowIsInIt)
{
    cTestList* list = MakeList(10);
    // A plain SetCursor to row 3 would scroll the top to 1, as the "down" case shows, so a top of
    // 0 is what sets this call apart.
    list->SetCursorKeepScroll(3, 1);
    EXPECT_EQ(list->GetCursorIndex(), 3);
    EXPECT_EQ(list->GetScrollTop(), 0) << "row 3 is in the old view";
    list->SetCursorKeepScroll(8, 1);
    EXPECT_EQ(list->GetScrollTop(), 5) << "row 8 is not: the steps scrolled";
    list->SetCursor(2, 1);
    EXPECT_EQ(list->GetScrollTop(), 0) << "every step up from row 6 scrolled";
    EXPECT_EQ(list->GetRow(2)->IsFocused(), 1);
}

TEST_F(cListTest, ArrowsShowWhereMoreRowsWait)
{
    cTestList* list = MakeList(10);
    EXPECT_EQ(list->IsPartVisible(kArrowUp), 0);
    EXPECT_EQ(list->IsPartVisible(kArrowDown), 1);
    list->SetCursor(9, 1);
    EXPECT_EQ(list->IsPartVisible(kArrowUp), 1);
    EXPECT_EQ(list->IsPartVisible(kArrowDown), 0);
    // Stepping up from row 9 brings the top from 5 to 3, which leaves rows hidden on both sides.
    list->SetCursor(5, 1);
    EXPECT_EQ(list->IsPartVisible(kArrowUp), 1);
    EXPECT_EQ(list->IsPartVisible(kArrowDown), 1);
}

TEST_F(cListTest, AnEmptyListOnlyRefreshesArrowsAndBar)
{
    cTestList* list = MakeList(0);
    list->SetScrollBar(kBar, 159.0f, -180.0f);
    EXPECT_EQ(list->IsPartVisible(kArrowUp), 0);
    EXPECT_EQ(list->IsPartVisible(kArrowDown), 0);
    // The comma operator sets the press first and then compares what Update returns. Thirty
    // presses in a row outlast the repeat delay, so an empty list is really asked to move.
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ((Press(HudMenuInput::kDown), list->Update(0)), nullptr);
    EXPECT_EQ(list->GetCursorIndex(), 0);
    EXPECT_EQ(list->GetCursor()->IsPartVisible(1), 0) << "no rows: the cursor's part is hidden";
    for (int i = 0; i < 170; ++i)
        list->Update(0);
    EXPECT_NEAR(list->GetPartBasePosition(kBar).y, 159.0f, 0.5f) << "nothing to scroll: the bar stays on top";
}

TEST_F(cListTest, ScrollBarEasesTowardsTheScrollShare)
{
    cTestList* list = MakeList(10);
    list->SetScrollBar(kBar, 100.0f, -100.0f);
    // On the last row the top is 5 of a possible 5, a full share, so the bar's goal is its lower
    // end, -100. The 200 updates give the easing time to settle.
    list->SetCursor(9, 1);
    for (int i = 0; i < 200; ++i)
        list->Update(1);
    EXPECT_NEAR(list->GetPartBasePosition(kBar).y, -100.0f, 0.01f);
}

TEST_F(cListTest, TheHundredTwentyNinthRowIsRefused)
{
    cTestList* list = MakeList(cHudList::kMaxRows);
    EXPECT_EQ(list->GetRowCount(), 128);
    // The element count is compared as well as the row count, which would catch a row that was
    // created first and refused afterwards.
    const int elements = HudWorkManager::GetCount();
    EXPECT_EQ(list->AddItem(kRow, 20, 128, 0, 0), nullptr);
    EXPECT_EQ(list->GetRowCount(), 128);
    EXPECT_EQ(HudWorkManager::GetCount(), elements) << "no row element made";
    list->RemoveItem(list->GetRow(0), 1);
    EXPECT_EQ(list->GetItemCount(), 127);
    EXPECT_NE(list->AddItem(kRow, 20, 0, 0, 1), nullptr);
    // The removed row held data 0, so the old row with data 1 would now be first had the new one
    // been appended. Reading 0 here proves the insertion at the front.
    EXPECT_EQ(list->GetRow(0)->GetData0(), 0) << "where 1 inserts at the front";
}

TEST_F(cListTest, CloseClosesRowsCursorAndSource)
{
    cTestList* list = MakeList(3);
    cHudListItem* row = list->GetRow(1);
    cHudCursor* cursor = list->GetCursor();
    // Close only marks the row and cursor dead, so the pointers taken above can still be read.
    // After KillDead they must not be used; the final count of 0 covers the source too.
    list->Close();
    EXPECT_EQ(row->IsDead(), 1);
    EXPECT_EQ(cursor->IsDead(), 1);
    HudWorkManager::KillDead();
    EXPECT_EQ(HudWorkManager::GetCount(), 0);
}

// The first four numbers are arguments of MoveCursor; expected is the index afterwards and moved
// is its return value.
struct cGridCase {
    const char* name;
    int index, count, columns, rows;
    std::uint32_t direction;
    int expected, moved;
};

class cListGrid : public cListTest, public ::testing::WithParamInterface<cGridCase> {};

TEST_P(cListGrid, MoveCursor)
{
    const cGridCase& c = GetParam();
    // An empty list is enough, because MoveCursor takes the index, item count and grid size from
    // its arguments and not from the list's rows.
    cTestList* list = MakeList(0);
    int index = c.index;
    Press(c.direction);
    EXPECT_EQ(list->MoveCursor(&index, c.count, c.columns, c.rows, -1), c.moved);
    EXPECT_EQ(index, c.expected);
}

// In a single column neither end wraps: the index stays and the result is 0. Zero columns and an
// empty list must also come back unmoved. The last case passes direction 0, so nothing is pressed;
// the mask is exercised in the next test.
INSTANTIATE_TEST_SUITE_P(
    Cases, cListGrid,
    ::testing::Values(cGridCase{"down", 0, 10, 1, 10, HudMenuInput::kDown, 1, 1},
                      cGridCase{"downAtEnd", 9, 10, 1, 10, HudMenuInput::kDown, 9, 0},
                      cGridCase{"upAtTop", 0, 10, 1, 10, HudMenuInput::kUp, 0, 0},
                      cGridCase{"rightOnPartialRow", 9, 10, 4, 3, HudMenuInput::kRight, 11, 1},
                      cGridCase{"leftFromClamped", 11, 10, 4, 3, HudMenuInput::kLeft, 8, 1},
                      cGridCase{"zeroColumns", 3, 10, 0, 3, HudMenuInput::kDown, 3, 0},
                      cGridCase{"emptyList", 0, 0, 1, 0, HudMenuInput::kUp, 0, 0},
                      cGridCase{"pressIgnoredByMask", 0, 10, 1, 10, 0, 0, 0}),
    [](const ::testing::TestParamInfo<cGridCase>& info) { return std::string(info.param.name); });

TEST_F(cListTest, DirectionMaskDropsSinglePressesOrRepeats)
{
    cTestList* list = MakeList(0);
    int index = 0;
    list->SetDirectionMask(cHudListScroll::kIgnorePress);
    Press(HudMenuInput::kDown);
    EXPECT_EQ(list->MoveCursor(&index, 10, 1, 10, -1), 0);
    Press(HudMenuInput::kDownRepeat);
    EXPECT_EQ(list->MoveCursor(&index, 10, 1, 10, -1), 1);
    list->SetDirectionMask(cHudListScroll::kIgnoreRepeat);
    // The repeat is still pressed and the index is 1 of 10, so there is room to move: only the new
    // mask can account for the 0.
    EXPECT_EQ(list->MoveCursor(&index, 10, 1, 10, -1), 0);
}

TEST_F(cListTest, FactoryRowsMakeCursorsAndItems)
{
    // Without the test creator the ids are resolved by the factory itself, which is what this test
    // is about.
    HudWorkFactory::SetTestCreator(nullptr);
    EXPECT_NE(dynamic_cast<cHudCursor*>(HudWorkManager::Create(0x70000014u, 10, -1)), nullptr);
    EXPECT_NE(dynamic_cast<cHudListItem*>(HudWorkManager::Create(0x80100006u, 10, -1)), nullptr);
    EXPECT_EQ(dynamic_cast<cHudListItem*>(HudWorkManager::Create(0x60500101u, 10, -1)), nullptr);
}

} // namespace
