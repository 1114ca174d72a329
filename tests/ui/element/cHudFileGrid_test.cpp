// The file grid's pages on a fixture layout of the kind-0 grid: the page
// count, the page keys and the cursor's landing on a page's first cell.

#include "ListTestSupport.h"

#include "state/GameProgress.h"
#include "ui/element/MenuCatalogue.h"
#include "ui/element/cHudFileGrid.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace list_test;

// Drives file grids of chosen sizes with faked input to check paging, cursor moves and the new
// mark. SetUp registers a small layout, Grid makes a grid, fills it and then shows page 0, and
// Step passes one step's keys through the global input words. The last test also changes the
// progress word and the seen test, and puts both back.
constexpr std::uint32_t kGridId = 0x60035001u;

class cFileGridTest : public cListElements {
protected:
    void SetUp() override
    {
        cListElements::SetUp();
        HudWorkFactory::SetTestCreator(nullptr);
        std::vector<int> parts;
        // Eighteen parts, 100 to 117, one for each cell of a page: 18 files fill one page and a
        // 19th needs a second.
        for (int p = 100; p <= 117; ++p)
            parts.push_back(p);
        ASSERT_EQ(RegisterFor(kGridId, {Numbered(1, parts), Numbered(2, {1, 2, 10, 100})}), 1);
    }
    cHudFileGrid* Grid(int count)
    {
        auto* grid = dynamic_cast<cHudFileGrid*>(HudWorkManager::Create(kGridId, 30, -1));
        EXPECT_NE(grid, nullptr);
        grid->Build(0, count);
        grid->ShowPage(0);
        return grid;
    }
    // The input words are globals that outlive the call, so they are zeroed after the step;
    // otherwise the key would still count in the next one.
    static int Step(cHudFileGrid* grid, std::uint32_t trigger, std::uint32_t direction = 0)
    {
        HudMenuTrigger = trigger;
        HudMenuDirection = direction;
        const int index = grid->Step();
        HudMenuTrigger = 0;
        HudMenuDirection = 0;
        return index;
    }
};

TEST_F(cFileGridTest, PageCountByEntries)
{
    // The count is rounded up to whole pages: 28 files are 18 and 10 more, hence 2 pages, while 0
    // files give none.
    for (const auto& [count, pages] : std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {18, 1}, {19, 2}, {28, 2}}) {
        SCOPED_TRACE(count);
        cHudFileGrid* grid = Grid(count);
        EXPECT_EQ(grid->GetPageCount(), pages);
        grid->Close();
    }
}

TEST_F(cFileGridTest, NextPageLandsOnTheFirstCellWhenTheTargetIsMissing)
{
    cHudFileGrid* grid = Grid(19);
    // A row has two cells, so three moves down go 0, 2, 4, 6. With 19 files, page 1 holds cell 18
    // alone.
    for (int i = 0; i < 3; ++i)
        Step(grid, 0, HudMenuInput::kDown);
    EXPECT_EQ(grid->GetFlatIndex(), 6);
    EXPECT_EQ(Step(grid, 0x2000u), 18) << "row 3 of page 1 is missing: its first cell";
    EXPECT_EQ(grid->GetPage(), 1);
    EXPECT_EQ(grid->GetPageChanged(), 1);
    EXPECT_EQ(grid->GetCell(18)->IsHidden(), 0);
    EXPECT_EQ(grid->GetCell(0)->IsHidden(), 1);
    EXPECT_EQ(grid->GetCell(18)->IsHighlighted(), 1);
    EXPECT_EQ(grid->GetCell(6)->IsHighlighted(), 0);
    EXPECT_EQ(Step(grid, 0, HudMenuInput::kRight), 18) << "no cell 19: the move is undone";
    EXPECT_EQ(Step(grid, 0, HudMenuInput::kDown), 18);
    EXPECT_EQ(Step(grid, 0x400u), 1) << "back to page 0, column 1";
    EXPECT_EQ(grid->GetPage(), 0);
}

TEST_F(cFileGridTest, OnePageIgnoresTheNextPageKey)
{
    cHudFileGrid* grid = Grid(10);
    Step(grid, 0, HudMenuInput::kRight);
    EXPECT_EQ(Step(grid, 0x2000u), 1);
    EXPECT_EQ(grid->GetPage(), 0);
    EXPECT_EQ(grid->GetPageChanged(), 0);
    // Twenty moves are more than there are rows: from cell 1 the cursor goes 3, 5, 7, 9 and stays
    // there without wrapping.
    for (int i = 0; i < 20; ++i)
        Step(grid, 0, HudMenuInput::kDown);
    EXPECT_EQ(grid->GetFlatIndex(), 9) << "the last row that has a cell";
}

// A cell's "new" mark follows its file's seen bit: unlocked and unseen
// only; without a seen test every file counts as seen.
TEST_F(cFileGridTest, NewMarkFollowsTheFilesSeenBit)
{
    const std::uint32_t saved = gGameProgress.unlock3;
    gGameProgress.unlock3 = 0xFFFFFFFFu;
    cHudFileGrid* grid = Grid(4);
    for (cHudFileCell* cell : {grid->GetCell(0), grid->GetCell(1)}) {
        ASSERT_NE(cell, nullptr);
        ASSERT_EQ(cell->IsUnlocked(), 1);
        EXPECT_EQ(cell->IsNew(), 0) << "no seen test: seen";
    }
    // Set 3, bit 0 belongs to cell 0, which now reads as seen; cell 1 gets the answer 0 and so
    // counts as new.
    MenuCatalogue::SetSeenTest([](int set, int bit) { return set == 3 && bit == 0 ? 1 : 0; });
    EXPECT_EQ(grid->GetCell(0)->IsNew(), 0);
    EXPECT_EQ(grid->GetCell(1)->IsNew(), 1);
    grid->ShowPage(0);
    grid->GetCell(1)->Update();
    EXPECT_EQ(grid->GetCell(1)->IsPartVisible(100), 1);
    grid->GetCell(0)->Update();
    EXPECT_EQ(grid->GetCell(0)->IsPartVisible(100), 0);
    EXPECT_EQ(MenuCatalogue::HasUnseenFile(0), 1);
    EXPECT_EQ(MenuCatalogue::HasUnseenFile(1), 0) << "nothing of kind 1 unlocked";
    MenuCatalogue::SetSeenTest(nullptr);
    gGameProgress.unlock3 = saved;
    grid->Close();
}

} // namespace
