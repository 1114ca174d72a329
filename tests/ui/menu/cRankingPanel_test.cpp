// The ranking browser over the test generator: the kind cycle, the fetch
// into the row list, paging on the range list at its total and back to
// row 99 of the page before, and the filter page's exits.

#include "../screen/ScreenTest.h"

#include "hw/app/GameFlags.h"
#include "hw/memory/HwHeap.h"
#include "save/SaveData.h"
#include "save/RankingGenerator.h"
#include "save/Ranking.h"
#include "ui/element/HudFacade.h"
#include "ui/element/HudMenuInput.h"
#include "ui/element/cHudListEntry.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/ListTestSupport.h"
#include "ui/layout/IdDataManager.h"
#include "ui/menu/cRankingList.h"
#include "ui/menu/RankingBoard.h"
#include "ui/menu/cRankingPanel.h"

namespace screen_test {
namespace {

// Drives a ranking panel one frame at a time, feeding it triggers and checking the state it
// reaches, the rows it lists and the page it stands on. The fixture swaps in a heap, starts the
// ranking layer in test mode, registers the layouts and only then creates the panel; teardown
// undoes this with the panel first. Most tests wait for the filter page, decide, wait for the list
// and then press what they are about. Table tests need no fixture, and the last test reaches the
// panel through the pointer-based calls a room uses.
Hw::cHeap* RankingHeap()
{
    // One heap of 1 MiB serves every test in the process: it is created on the first call and
    // never destroyed between tests, so whatever a test leaves allocated stays for the next one.
    static Hw::cHeapSystem heap;
    if (!heap.IsCreated())
        heap.Create(1 << 20);
    return &heap;
}

class cRankingPanelTest : public cScreenTest {
protected:
    void SetUp() override
    {
        // The order matters: the default heap is swapped before RankingInit so that the ranking
        // layer starts on the test's heap, and the layouts are registered before the panel is
        // created.
        cScreenTest::SetUp();
        previousHeap = Hw::GetDefaultHeap();
        Hw::SetDefaultHeap(RankingHeap());
        RankingInit();
        Ranking::SetTestMode(1);
        for (int number : {0x500, 0x501, 0x502, 0x503, 0x800, 0x801}) {
            fixtures::IddSpec spec;
            spec.scenes = {list_test::Numbered(0, {1, 100, 101}), list_test::Numbered(10, {1, 2, 3, 200, 300}),
                           list_test::Numbered(5, {1, 2, 3}), list_test::Numbered(12, {1, 10, 30}),
                           list_test::Numbered(15, {1, 10, 30})};
            // The bytes go into files, which keeps them alive after the loop's locals are gone;
            // RegisterData is handed a bare pointer and a size.
            files.push_back(std::make_unique<fixtures::Bytes>(fixtures::WriteIdd(spec).bytes));
            ASSERT_EQ(IdDataManager::RegisterData(7, number, files.back()->data(), files.back()->size()), 1);
        }
        panel = dynamic_cast<cRankingPanel*>(HudWorkManager::Create(cRankingPanel::kId, 200, -1));
        ASSERT_NE(panel, nullptr);
    }
    void TearDown() override
    {
        // Null when an assertion ended SetUp early, since TearDown still runs then, or when a test
        // has closed the panel itself. The panel goes first, while the ranking layer and the
        // test's heap are still in place.
        if (panel != nullptr)
            panel->Close();
        HudSystem::CloseMessageWindow();
        HudMenuTrigger = 0;
        HudMenuDirection = 0;
        cRankingPanel::ResetInputScript();
        EndRankingRead();
        Ranking::SetTestMode(0);
        RankingGlueShutdown();
        Hw::SetDefaultHeap(previousHeap);
        GameFlags::ClearBits(2, cRankingPanel::kOpenFlag);
        cScreenTest::TearDown();
    }
    // One frame of the panel. The trigger lasts for a single Update, so a press never repeats by
    // itself, and dead works are swept afterwards as they would be between frames.
    void Frame(std::uint32_t trigger = 0)
    {
        HudMenuTrigger = trigger;
        panel->Update();
        HudMenuTrigger = 0;
        HudWorkManager::KillDead();
    }
    // Runs frames without input until the state is reached, at most 20 by default. A failed
    // assertion here leaves only this helper, so the calling test carries on after it.
    void Until(int state, int frames = 20)
    {
        for (int i = 0; i < frames && panel->GetPanelState() != state; ++i)
            Frame();
        ASSERT_EQ(panel->GetPanelState(), state);
    }

    cRankingPanel* panel = nullptr;
    Hw::cHeap* previousHeap = nullptr;
};

TEST(RankingPanelTables, KindsCycleAndMarkTheHeader)
{
    // Each kind steps to the one below and 0 wraps to 2, so the cycle runs 0, 2, 1, 0. The
    // header's kind follows the same table.
    const int next[] = {2, 0, 1};
    const int header[] = {2, 0, 1};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(cRankingPanel::NextKind(k), next[k]) << k;
        EXPECT_EQ(cRankingPanel::HeaderKind(k), header[k]) << k;
    }
}

TEST(RankingPanelTables, ScrollBarDragsClampToTheRows)
{
    // The rows fit a track from 212 to 526, cut to whole rows: 520 with 100 rows is 308 / 314 *
    // 100 = 98.09, so row 98, and 369 is halfway, row 11 of 22. Positions outside the track clamp
    // to the first or last row, and an empty list gives 0, not -1.
    const struct {
        float y;
        int rows, row;
    } cases[] = {{180.0f, 100, 0}, {520.0f, 100, 98}, {212.0f, 100, 0}, {526.0f, 100, 99},
                 {900.0f, 100, 99}, {369.0f, 22, 11}, {520.0f, 0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(cRankingPanel::DragIndex(c.y, c.rows), c.row) << c.y << " " << c.rows;
}

TEST_F(cRankingPanelTest, TheFilterPageFetchesTheUsersPageAndBackGoesBack)
{
    EXPECT_TRUE(GameFlags::Test(2, cRankingPanel::kOpenFlag));
    EXPECT_EQ(panel->IsReady(), 0);
    Until(cRankingPanel::kFilter);
    EXPECT_EQ(panel->IsReady(), 1);
    Frame();
    // 0x80004 steps the focus down to row 1; the two 0x40008 presses after it step up to 0 and
    // then wrap to 3, the last row.
    Frame(0x80004u);
    EXPECT_EQ(panel->GetFocusedRow(), 1);
    Frame(0x40008u);
    Frame(0x40008u);
    EXPECT_EQ(panel->GetFocusedRow(), 3) << "wraps up";
    Frame(0x10u);
    Until(cRankingPanel::kBrowse);
    ASSERT_NE(panel->GetList(), nullptr);
    EXPECT_GT(panel->GetList()->GetEntryCount(), 0);
    Frame();
    // 0x20 goes back one level per press: from the list to the filter page, and from there out of
    // the panel.
    Frame(0x20u);
    EXPECT_EQ(panel->GetPanelState(), cRankingPanel::kFilter);
    Frame();
    Frame(0x20u);
    EXPECT_EQ(panel->IsFinished(), 1);
}

TEST_F(cRankingPanelTest, DecideOpensTheChapterDetailOfTheRowAndBackClosesIt)
{
    Until(cRankingPanel::kFilter);
    Frame();
    Frame(0x10u);
    Until(cRankingPanel::kBrowse);
    Frame();
    Frame(0x10u);
    // The press first leads to kOpenDetail; kDetail follows some frames later, so the test waits
    // instead of checking at once.
    Until(cRankingPanel::kDetail);
    ASSERT_NE(panel->GetChapterDetail(), nullptr);
    EXPECT_EQ(panel->GetTotalDetail(), nullptr);
    Frame(0x20u);
    EXPECT_EQ(panel->GetPanelState(), cRankingPanel::kBrowse);
    EXPECT_EQ(panel->GetChapterDetail(), nullptr);
}

// A profile request stands the browser still for 10 frames, then a frame
// clears the flag; only then does decide open the detail.
TEST_F(cRankingPanelTest, AfterAProfileRequestTheBrowserWaitsTenFramesBeforeItTakesAPress)
{
    Until(cRankingPanel::kFilter);
    Frame();
    Frame(0x10u);
    Until(cRankingPanel::kBrowse);
    Frame();
    Frame(0x80u);
    EXPECT_EQ(panel->IsProfileAsked(), 1);
    // Eleven presses are swallowed: ten frames of waiting and the one that clears the flag. A
    // press during the wait isn't stored, so a new one is needed afterwards.
    for (int f = 0; f < 11; ++f) {
        Frame(0x10u);
        ASSERT_EQ(panel->GetPanelState(), cRankingPanel::kBrowse) << "frame " << f;
    }
    EXPECT_EQ(panel->IsProfileAsked(), 0);
    Frame(0x10u);
    EXPECT_EQ(panel->GetPanelState(), cRankingPanel::kOpenDetail);
}

TEST_F(cRankingPanelTest, WhileBrowsingTheListTakesTheDirectionsAndKeepsItsRowsOnTheirSlots)
{
    Until(cRankingPanel::kFilter);
    Frame();
    Frame(0x10u);
    Until(cRankingPanel::kBrowse);
    // The range from the top: its first row selected.
    Frame();
    // 0x40 switches to the next kind, here the range list, which is fetched anew.
    Frame(0x40u);
    Until(cRankingPanel::kBrowse);
    Frame();
    cRankingList* list = panel->GetList();
    ASSERT_NE(list, nullptr);
    const int before = list->GetCursorIndex();
    ASSERT_EQ(before, 0);
    // The direction is held for one frame and then released, so the cursor moves one row only; the
    // 20 frames after it give the scroll time to settle before slots are checked.
    HudMenuDirection = 4;
    Frame();
    HudMenuDirection = 0;
    for (int i = 0; i < 20; ++i)
        Frame();
    EXPECT_EQ(list->GetCursorIndex(), before + 1);
    EXPECT_EQ(panel->GetPanelState(), cRankingPanel::kBrowse) << "a moved row stays on the page";
    int shown = 0;
    for (int i = 0; i < list->GetEntryCount(); ++i) {
        const cHudListEntry* e = list->GetEntry(i);
        if (e->IsShown() == 0)
            continue;
        ++shown;
        // Slots 1 to 7 are the visible ones; 0 and 8 hold the neighbours just outside, which a
        // shown row may occupy but the current row may not.
        EXPECT_GE(e->GetSlot(), 0) << "row " << i;
        EXPECT_LE(e->GetSlot(), 8) << "row " << i;
    }
    EXPECT_GE(shown, 7) << "the visible rows and their neighbours";
    const cHudListEntry* current = list->GetCurrentEntry();
    ASSERT_NE(current, nullptr);
    EXPECT_GE(current->GetSlot(), 1);
    EXPECT_LE(current->GetSlot(), 7) << "the current row on a visible slot";
}

TEST_F(cRankingPanelTest, TheRangeListPagesToItsTotalAndBackToRow99)
{
    Until(cRankingPanel::kFilter);
    Frame();
    Frame(0x10u);
    Until(cRankingPanel::kBrowse);
    Frame();
    Frame(0x40u);
    EXPECT_EQ(panel->GetKind(), cRankingPanel::kRange);
    Until(cRankingPanel::kBrowse);
    EXPECT_EQ(panel->GetTotal(), static_cast<int>(RankingGenerator::kBoardEntries));
    Frame();
    Frame();
    int pages = 0;
    // Stops at the last page that still has rows: 1400 + 100 is below the total and 1500 + 100
    // isn't. The bound of 20 pages ends the loop should the first row stop advancing.
    while (panel->GetFirstRow() + 100 < panel->GetTotal() && pages < 20) {
        Frame(0x80004u);
        ASSERT_EQ(panel->GetPanelState(), cRankingPanel::kFetch);
        Until(cRankingPanel::kBrowse);
        Frame();
        Frame();
        ++pages;
    }
    EXPECT_EQ(panel->GetFirstRow(), 1500);
    Frame(0x80004u);
    EXPECT_EQ(panel->GetPanelState(), cRankingPanel::kBrowse) << "no page past the total";
    Frame(0x40008u);
    Until(cRankingPanel::kBrowse);
    EXPECT_EQ(panel->GetFirstRow(), 1400);
    ASSERT_NE(panel->GetList(), nullptr);
    // Paging back lands on the last row of the page, 1400 + 99 = 1499, the direct neighbour of row
    // 1500, and not on the page's top.
    EXPECT_EQ(panel->GetList()->GetCursorIndex(), 99);
}

TEST_F(cRankingPanelTest, TheInputScriptBrowsesTheUsersPageAndBacksOutLeavingNoBitsBehind)
{
    // Decide on the filter page, back from the list, back from the filter
    // page: each step is one frame's trigger, counted in the browser's polls.
    ASSERT_EQ(cRankingPanel::ScriptInputText("3 10 0, 20 20 0, 24 20 0"), 1);
    // The refused text must leave the accepted script in force, as the run below still depends on
    // its three steps.
    EXPECT_EQ(cRankingPanel::ScriptInputText("5 10"), 0) << "a step needs its direction";
    int browsed = 0;
    for (int i = 0; i < 40 && panel->IsFinished() == 0; ++i) {
        // Update is called directly because Frame would overwrite HudMenuTrigger before the poll
        // and clear it afterwards, which would hide any bit the script left behind.
        panel->Update();
        browsed |= panel->GetPanelState() == cRankingPanel::kBrowse ? 1 : 0;
        HudWorkManager::KillDead();
    }
    EXPECT_EQ(browsed, 1);
    ASSERT_EQ(panel->IsFinished(), 1);
    EXPECT_EQ(HudMenuTrigger & 0x30u, 0u) << "the finishing back is taken out again";
}

TEST_F(cRankingPanelTest, TheBoardOfARoomAnswersItsStatesAndAGoneOneAsFinishedWithoutTouchingIt)
{
    // Held as the base pointer, the way a room keeps its board; the calls below take it without
    // knowing the panel's type.
    cHudWork* held = panel;
    EXPECT_EQ(RankingBoard::IsOpen(held), 0);
    EXPECT_EQ(PanelWork::IsStarted(held), 0);
    Until(cRankingPanel::kFilter);
    EXPECT_EQ(RankingBoard::IsOpen(held), 1);
    EXPECT_EQ(RankingBoard::IsFinished(held), 0);
    EXPECT_EQ(PanelWork::IsFinished(held), 0);
    Frame();
    Frame(0x20u);
    EXPECT_EQ(RankingBoard::IsFinished(held), 1);

    // Closed behind the room's back and swept: the stale pointer is never
    // followed (ASan would see it), it reads as gone.
    panel->Close();
    // Cleared so that TearDown doesn't close the panel a second time.
    panel = nullptr;
    HudWorkManager::KillDead();
    cHudWork* stale = held;
    // A board that is gone reads as both open and finished, so a wait on either state ends. Close
    // then only clears the caller's pointer.
    EXPECT_EQ(RankingBoard::IsOpen(stale), 1);
    EXPECT_EQ(RankingBoard::IsFinished(stale), 1);
    RankingBoard::Close(stale);
    EXPECT_EQ(stale, nullptr);

    cHudWork* fresh = RankingBoard::Open(200);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->GetHudId(), cRankingPanel::kId);
    EXPECT_EQ(RankingBoard::IsFinished(fresh), 0);
    RankingBoard::Close(fresh);
    EXPECT_EQ(fresh, nullptr);
    EXPECT_EQ(GameFlags::Test(2, cRankingPanel::kOpenFlag), 0) << "closed: the open flag is down";
}

} // namespace
} // namespace screen_test
