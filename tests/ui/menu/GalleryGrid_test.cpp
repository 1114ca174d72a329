// The gallery grid panel over a fixture layout of file 0x900: entry
// counts and page totals, the page turn and when it starts, the detail
// text's fade, the arrows.

#include "../element/ListTestSupport.h"

#include "ui/element/HudTextPlayer.h"
#include "ui/menu/cGalleryGridPanel.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using list_test::Numbered;

// Checks the gallery's index arithmetic on its own, then the grid panel that draws from it. The
// fixture installs a creator for the panel and text hooks that count starts and kills in these
// globals, which SetUp resets because they outlive a test. A test sets the entry count or kind,
// then page and cell, and runs Update until a turn or fade is over before reading parts. The entry
// shown is page * 6 + cell throughout.
int gGalleryStarts = 0, gGalleryKills = 0;
// The message id of the latest text start. It is not reset between tests, so it means something
// only once gGalleryStarts has gone up.
std::uint32_t gGalleryText = 0;
// Only the address of this byte is used, as a non-null player handle. It is not a player object,
// so the hooks must not read through it.
char gGalleryPlayer;

// The two runs 10 to 15 and 20 to 25 hold one part for each of the page's six cells.
std::vector<int> GalleryParts()
{
    std::vector<int> p = {1, 2, 3, 4, 5, 6, 7, 16, 17, 18, 19, 26, 27, 30, 40, 100, 101, 102, 104, 105, 300, 500, 501};
    for (int i = 10; i <= 15; ++i)
        p.push_back(i);
    for (int i = 20; i <= 25; ++i)
        p.push_back(i);
    return p;
}

class cGalleryTest : public list_test::cListElements {
protected:
    void SetUp() override
    {
        cListElements::SetUp();
        gGalleryStarts = gGalleryKills = 0;
        HudTextPlayer::cHooks hooks;
        hooks.playAt = [](std::uint32_t id, int, int, int, int, int, int) {
            ++gGalleryStarts;
            gGalleryText = id;
            return reinterpret_cast<cMessPlayerHud*>(&gGalleryPlayer);
        };
        hooks.kill = [](cMessPlayerHud*) { ++gGalleryKills; };
        HudTextPlayer::Install(hooks);
        // Unlike the text counters, the creator stays installed for the whole test, and TearDown
        // takes it out.
        HudWorkFactory::SetTestCreator([](std::uint32_t id) -> cHudWork* {
            return id == cGalleryGridPanel::kId ? HudWorkFactory::Make<cGalleryGridPanel>() : nullptr;
        });
        ASSERT_EQ(RegisterFor(cGalleryGridPanel::kId, {Numbered(15, GalleryParts())}), 1);
        ASSERT_EQ(RegisterFor(0x300u, {Numbered(300, {1, 2})}), 1);
        ASSERT_EQ(RegisterFor(0x310u, {Numbered(310, {1, 10, 11, 21})}), 1);
    }
    // The creator and the hooks are set through static calls and would carry over into later
    // tests, so both are removed before the base fixture is torn down.
    void TearDown() override
    {
        HudWorkFactory::SetTestCreator(nullptr);
        HudTextPlayer::Install({});
        cListElements::TearDown();
    }
    static cGalleryGridPanel* Panel()
    {
        return dynamic_cast<cGalleryGridPanel*>(HudWorkManager::Create(cGalleryGridPanel::kId, 40, -1));
    }
    // Frames until the turn ends (at most n).
    static int RunTurn(cGalleryGridPanel* p, int n = 20)
    {
        int f = 0;
        for (; f < n && p->IsBusy() != 0; ++f)
            p->Update();
        return f;
    }
};

// These are plain functions of their arguments, so the test needs no fixture or layout.
TEST(GalleryGrid, EntryCountsPatternsAndMessages)
{
    // Kind 3 joins the other three: 76 + 46 + 22 = 144 with both flags, 75 + 46 + 20 = 141 with
    // neither. Flag 21 adds one entry to kind 0, and each flag adds one to kind 2. An unknown kind
    // such as 7 counts as kind 0.
    struct Case {
        int kind, flag21, flag22, count;
    } cases[] = {{0, 1, 1, 76}, {0, 0, 1, 75}, {0, 0, 0, 75}, {1, 0, 0, 46}, {2, 1, 1, 22}, {2, 0, 1, 21},
                 {2, 1, 0, 21}, {2, 0, 0, 20}, {3, 1, 1, 144}, {3, 0, 1, 142}, {3, 0, 0, 141}, {7, 1, 1, 76}};
    for (const Case& c : cases) {
        EXPECT_EQ(GalleryGrid::EntryCount(c.kind, c.flag21, c.flag22), c.count) << c.kind << c.flag21 << c.flag22;
    }
    EXPECT_EQ(GalleryGrid::EntryPattern(1, 5), 1501);
    // In the joined gallery the second part starts at 76 and the third at 76 + 46 = 122. Entry 75
    // is thus the last of the first pattern, and entry 123 is cell 123 - 122 = 1 of the third.
    EXPECT_EQ(GalleryGrid::EntryPattern(3, 75), 1500);
    EXPECT_EQ(GalleryGrid::EntryPattern(3, 76), 1501);
    EXPECT_EQ(GalleryGrid::EntryPattern(3, 122), 1502);
    EXPECT_EQ(GalleryGrid::EntryCell(0, 5), 5);
    EXPECT_EQ(GalleryGrid::EntryCell(3, 75), 75);
    EXPECT_EQ(GalleryGrid::EntryCell(3, 78), 2);
    EXPECT_EQ(GalleryGrid::EntryCell(3, 123), 1);
    // Message ids run on through the galleries from 0x2a500001: kind 2, entry 1 gives 1 + 122 + 1
    // = 124, or 0x7c. Kind 3 uses its joined index directly, so entry 77 gives 78, or 0x4e.
    EXPECT_EQ(GalleryGrid::EntryMessage(0, 3), 0x2a500004u);
    EXPECT_EQ(GalleryGrid::EntryMessage(1, 0), 0x2a50004du);
    EXPECT_EQ(GalleryGrid::EntryMessage(2, 1), 0x2a50007cu);
    EXPECT_EQ(GalleryGrid::EntryMessage(3, 77), 0x2a50004eu);
    // The total is n / 6 + 1 in whole numbers: 53 / 6 = 8 gives 9, and 54 / 6 = 9 gives 10.
    EXPECT_EQ(GalleryGrid::PageTotal(53), 9);
    EXPECT_EQ(GalleryGrid::PageTotal(54), 10);
    EXPECT_EQ(GalleryGrid::PageTotal(6), 2) << "a multiple of 6 still adds one";
}

TEST_F(cGalleryTest, PageTotalsInTheirParts)
{
    cGalleryGridPanel* p = Panel();
    ASSERT_NE(p, nullptr);
    // Part 104 holds the units and 105 the tens. The tens part is hidden below ten, so 9 pages
    // show one digit and 10 pages show 0 and 1.
    p->SetEntryCount(53);
    EXPECT_EQ(p->GetPartCell(104), 9);
    EXPECT_EQ(p->IsPartVisible(105), 0);
    p->SetEntryCount(54);
    EXPECT_EQ(p->GetPartCell(104), 0);
    EXPECT_EQ(p->GetPartCell(105), 1);
    EXPECT_EQ(p->IsPartVisible(105), 1);
    EXPECT_EQ(p->GetPartCell(3), 9);
}

// The slideshow's pictures take their own gallery's pattern and cell.
TEST_F(cGalleryTest, TheSlideshowShowsEachPictureFromItsOwnGallery)
{
    cGalleryGridPanel* p = Panel();
    ASSERT_NE(p, nullptr);
    p->SetKind(3, 1, 1);
    // Page 13, cell 0 is entry 13 * 6 = 78, and 78 - 76 = 2 is its cell in the second gallery.
    p->SetPage(13);
    p->SetCell(0);
    p->Update();
    EXPECT_EQ(p->GetPartPattern(10), 1501);
    EXPECT_EQ(p->GetPartCell(10), 2) << "entry 78 is the third of the second gallery";
    EXPECT_EQ(p->GetPartCell(40), 2);
}

TEST_F(cGalleryTest, PageTurnsOutsideDetailOnly)
{
    cGalleryGridPanel* p = Panel();
    ASSERT_NE(p, nullptr);
    p->SetEntryCount(40);
    p->SetPage(0);
    p->SetCell(0);
    EXPECT_EQ(p->IsBusy(), 0) << "the first page set turns nothing";
    p->SetPage(1);
    // The turn counts as busy from the SetPage call itself, before any Update has run.
    EXPECT_EQ(p->IsBusy(), 1);
    p->Update();
    EXPECT_EQ(p->GetTurnPhase(), 1);
    EXPECT_LT(RunTurn(p), 20);
    EXPECT_EQ(p->IsBusy(), 0);
    p->SetDetail(1);
    EXPECT_EQ(p->IsBusy(), 1) << "entering the detail turns";
    RunTurn(p);
    EXPECT_EQ(p->IsBusy(), 0);
    p->SetPage(2);
    EXPECT_EQ(p->IsBusy(), 0) << "a page change in detail mode makes no turn";
    p->Update();
    // The entry still follows the page without a turn: 2 * 6 + 0 = 12.
    EXPECT_EQ(p->GetEntry(), 12);
    p->SetDetail(0);
    EXPECT_EQ(p->IsBusy(), 0) << "leaving the detail turns nothing";
}

TEST_F(cGalleryTest, ArrowsByPageAndDetail)
{
    cGalleryGridPanel* p = Panel();
    ASSERT_NE(p, nullptr);
    p->SetEntryCount(20);
    p->SetPage(0);
    p->SetCell(0);
    // The ends of the page range are passed in by the caller, which must keep these flags in step
    // with SetPage.
    p->SetAtFirstPage(1);
    p->Update();
    EXPECT_EQ(p->IsPartVisible(cGalleryGridPanel::kPrevArrow), 0);
    EXPECT_EQ(p->IsPartVisible(cGalleryGridPanel::kNextArrow), 1);
    EXPECT_EQ(p->GetPartCell(101), 1) << "page number 1";
    p->SetPage(3);
    p->SetCell(1);
    p->SetAtFirstPage(0);
    p->SetAtLastPage(1);
    RunTurn(p);
    p->Update();
    // Page 3 starts at entry 18, and with 20 entries only its first two cells are filled.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(p->IsPartVisible(20 + i), i < 2 ? 1 : 0) << "entries 18 and 19 exist";
    }
    EXPECT_EQ(p->IsPartVisible(cGalleryGridPanel::kPrevArrow), 1);
    EXPECT_EQ(p->IsPartVisible(cGalleryGridPanel::kNextArrow), 0);
    p->SetDetail(1);
    RunTurn(p);
    p->SetTextShown(0);
    p->Update();
    EXPECT_EQ(p->IsPartVisible(cGalleryGridPanel::kPrevArrow), 0) << "detail without text hides both";
    p->SetTextShown(1);
    p->Update();
    EXPECT_EQ(p->IsPartVisible(cGalleryGridPanel::kPrevArrow), 1);
    // With the text shown the arrows step by entry: page 3, cell 1 is 3 * 6 + 1 = 19, the last of
    // 20.
    EXPECT_EQ(p->IsPartVisible(cGalleryGridPanel::kNextArrow), 0) << "entry 19 is the last";
}

TEST_F(cGalleryTest, HidingTheTextFadesItOutOverTwentyFrames)
{
    cGalleryGridPanel* p = Panel();
    ASSERT_NE(p, nullptr);
    p->SetEntryCount(76);
    p->SetPage(0);
    p->SetCell(3);
    p->SetDetail(1);
    p->SetTextShown(1);
    RunTurn(p);
    // Twenty-five frames are enough for the text to fade in fully, and the fade then rests at
    // exactly 1. The single start shows that the text is not started again on each frame.
    for (int f = 0; f < 25; ++f)
        p->Update();
    EXPECT_EQ(p->GetFade(), 1.0f);
    EXPECT_EQ(gGalleryStarts, 1);
    EXPECT_EQ(gGalleryText, 0x2a500004u);
    ASSERT_NE(p->GetHelpWindow(), nullptr);
    // Kept now because GetHelpWindow returns null once the fade is over, and the window's death
    // still has to be checked.
    cHudWork* window = p->GetHelpWindow();
    p->SetTextShown(0);
    for (int f = 0; f < 19; ++f)
        p->Update();
    EXPECT_NE(p->GetTextPlayer(), nullptr) << "still fading after 19 frames";
    // Each frame takes off 1/20, so 19 frames leave 0.05. The twentieth ends the fade and drops
    // player and window together.
    EXPECT_NEAR(p->GetFade(), 0.05f, 1e-4f);
    p->Update();
    EXPECT_EQ(p->GetTextPlayer(), nullptr);
    EXPECT_EQ(p->GetHelpWindow(), nullptr);
    EXPECT_EQ(window->IsDead(), 1);
    EXPECT_EQ(gGalleryKills, 1);
}

} // namespace
