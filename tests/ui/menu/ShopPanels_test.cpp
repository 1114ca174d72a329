// The shop panels over fixture layouts: the grid's cells with prices and
// owned marks, the wrapping cursor of each category, category 0's skip
// over hidden weapons, decide and leave, the detail's price panel, and
// the facade forgetting closed panels.

#include "../element/ListTestSupport.h"

#include "state/GameProgress.h"
#include "ui/element/HudMenuInput.h"
#include "ui/element/cHudCursor.h"
#include "ui/menu/ShopItemTable.h"
#include "ui/menu/ShopPanels.h"
#include "ui/menu/cShopItemGrid.h"

#include <gtest/gtest.h>

namespace {

using list_test::Numbered;

// Works the shop's grid, detail and tab panels through the ShopPanels facade: a test opens a
// panel, sets a direction or trigger word, calls GridInput, and reads the cursor and the visible
// parts. Cell contents follow the price table and the ownership in gGameProgress. The facade's
// panels are shared state, so TearDown closes them before the base fixture goes. Span builds the
// part lists for the layouts by appending a range to the extras: Span(100, 102, {1}) gives 1, 100,
// 101, 102.
std::vector<int> Span(int first, int last, std::vector<int> more = {})
{
    for (int p = first; p <= last; ++p)
        more.push_back(p);
    return more;
}

class cShopPanelsTest : public list_test::cListElements {
protected:
    void SetUp() override
    {
        cListElements::SetUp();
        HudWorkFactory::SetTestCreator(nullptr);
        cGameProgress::Clear();
        gGameProgress.weaponSets.Reset();
        const std::vector<int> grid = Span(100, 111, {1});
        ASSERT_EQ(RegisterFor(cShopItemGrid::kId,
                              {Numbered(1, {1, 2, 3}), Numbered(2, Span(10, 40, {1})), Numbered(3, {1, 900}),
                               Numbered(4, {1}), Numbered(5, {1, 50, 51, 52, 950, 960, 999}),
                               Numbered(6, {1, 100, 200, 300}), Numbered(8, {1}), Numbered(9, grid),
                               Numbered(10, grid), Numbered(11, grid), Numbered(12, grid),
                               Numbered(13, Span(100, 105, {1, 200, 300})), Numbered(15, {1, 900, 901, 902})}),
                  1);
        // The input words are global, so input from an earlier test must not reach the first
        // GridInput.
        HudMenuInputReset();
    }
    void TearDown() override
    {
        ShopPanels::CloseAll();
        cGameProgress::Clear();
        cListElements::TearDown();
    }
    // Needs an open grid, since it reads the cursor from GetGrid. The direction lasts for one
    // GridInput, so each call is one step.
    static int Move(std::uint32_t direction)
    {
        HudMenuDirection = direction;
        ShopPanels::GridInput();
        HudMenuDirection = 0;
        return ShopPanels::GetGrid()->GetCursorIndex();
    }
    // Presses right and nothing else, and right wraps within a row, so the index must lie on the
    // cursor's present row or the loop does not end. From row 0 of category 1 that means 0 to 5.
    static void Put(int index)
    {
        // Walk right along row 0 then down as needed.
        while (ShopPanels::GetGrid()->GetCursorIndex() != index)
            Move(HudMenuInput::kRight);
    }
};

TEST_F(cShopPanelsTest, CellsShowPricesOrTheOwnedMark)
{
    ShopPanels::OpenGrid(ShopItems::kItems);
    cShopItemGrid* g = ShopPanels::GetGrid();
    ASSERT_NE(g, nullptr);
    ASSERT_NE(g->GetGrid(), nullptr);
    ASSERT_NE(g->GetCursor(), nullptr);
    for (int i = 0; i < 11; ++i)
        EXPECT_NE(g->GetCell(i), nullptr) << i;
    EXPECT_EQ(g->GetCell(11), nullptr);
    // Entry 1: item 4 at 2000.
    cHudWork* c = g->GetCell(1);
    // Part 100 is the units digit and each higher part the next place, so 2000 puts 0 in part 100
    // and 2 in part 103.
    EXPECT_EQ(c->GetPartCell(100), 0);
    EXPECT_EQ(c->GetPartCell(103), 2);
    EXPECT_EQ(c->IsPartVisible(200), 0);
    EXPECT_EQ(c->IsPartVisible(300), 1);
    // Accessory 4 owned: the mark, no price.
    ShopPanels::CloseGrid();
    gGameProgress.weaponSets.SetAccessoryOwned(4);
    ShopPanels::OpenGrid(ShopItems::kAccessories);
    // Entry 3 of this category is accessory 4, the one just marked as owned.
    c = ShopPanels::GetGrid()->GetCell(3);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->IsPartVisible(200), 1);
    EXPECT_EQ(c->IsPartVisible(100), 0);
    EXPECT_EQ(c->IsPartVisible(105), 0);
}

TEST_F(cShopPanelsTest, CategoryOneHasElevenEntriesInSixColumns)
{
    ShopPanels::OpenGrid(ShopItems::kItems);
    Put(5);
    // Right from 5 wraps within row 0.
    EXPECT_EQ(Move(HudMenuInput::kRight), 0);
    Put(5);
    // Down from 5 finds no entry 11 and wraps to the column's top.
    EXPECT_EQ(Move(HudMenuInput::kDown), 5);
    Put(4);
    // Six columns, so down adds 6: 4 becomes 10, the last entry.
    EXPECT_EQ(Move(HudMenuInput::kDown), 10);
    // There is no entry 11 to the right of 10, so the cursor wraps to 6, the start of the short
    // second row.
    EXPECT_EQ(Move(HudMenuInput::kRight), 6);
    EXPECT_EQ(ShopPanels::GetGrid()->GetCursor()->GetIndex(), 6);
}

TEST_F(cShopPanelsTest, CategoryZeroJumpsOverHiddenWeaponsAndStaysWhenAllAreHidden)
{
    ShopPanels::OpenGrid(ShopItems::kWeapons);
    cShopItemGrid* g = ShopPanels::GetGrid();
    // A hidden entry disappears twice: its part in the grid layout, 100 plus the index, and part 1
    // of its own cell.
    EXPECT_EQ(g->GetGrid()->IsPartVisible(101), 0);
    EXPECT_EQ(g->GetCell(1)->IsPartVisible(1), 0);
    EXPECT_EQ(Move(HudMenuInput::kRight), 0);
    EXPECT_EQ(Move(HudMenuInput::kDown), 0);
    gGameProgress.weaponSets.SetWeaponOwned(3);
    gGameProgress.weaponSets.SetWeaponOwned(9);
    // Ownership changed while the grid was open; the update brings the cells in line with it.
    g->Update();
    EXPECT_EQ(g->GetCell(3)->IsPartVisible(1), 1);
    EXPECT_EQ(Move(HudMenuInput::kRight), 3);
    // With four columns, down from 3 aims at 7, which is hidden, and the skip wraps to 0. Left
    // from 0 then wraps along row 0 to 3, which is listed.
    EXPECT_EQ(Move(HudMenuInput::kDown), 0);
    EXPECT_EQ(Move(HudMenuInput::kLeft), 3);
}

TEST_F(cShopPanelsTest, DecideChoosesAndLeavingClosesTheParts)
{
    ShopPanels::OpenGrid(ShopItems::kUnlocks);
    cShopItemGrid* g = ShopPanels::GetGrid();
    HudMenuTrigger = cShopItemGrid::kDecide;
    EXPECT_EQ(ShopPanels::GridInput(), 1);
    // Choosing leaves the grid open, so the next trigger can still make it leave.
    EXPECT_EQ(g->GetResult(), cShopItemGrid::kChosen);
    HudMenuTrigger = 0x40;
    EXPECT_EQ(ShopPanels::GridInput(), 1);
    HudMenuTrigger = 0;
    EXPECT_EQ(g->GetResult(), cShopItemGrid::kLeft);
    // Leaving closes the child parts but not the grid element, whose result can still be read
    // until CloseGrid. With no grid, GridInput returns 0.
    EXPECT_EQ(g->GetGrid(), nullptr);
    EXPECT_EQ(g->GetCell(0), nullptr);
    ShopPanels::CloseGrid();
    EXPECT_EQ(ShopPanels::GridInput(), 0);
}

TEST_F(cShopPanelsTest, TheDetailShowsThePriceOrTheOwnedMarkAndThePanelsAreForgotten)
{
    ShopPanels::OpenTabPanel(2);
    ASSERT_NE(ShopPanels::GetTabPanel(), nullptr);
    EXPECT_EQ(ShopPanels::GetTabPanel()->GetTab(), 2);
    EXPECT_NE(ShopPanels::GetTabPanel()->GetChild(1), nullptr);
    ShopPanels::OpenDetail(ShopItems::kUnlocks, 11);
    cShopItemDetail* d = ShopPanels::GetDetail();
    ASSERT_NE(d, nullptr);
    ASSERT_NE(d->GetPrice(), nullptr);
    // Entry 11 costs 15000: 5 in the thousands part 103 and 1 in the ten-thousands part 104.
    EXPECT_EQ(d->GetPrice()->GetPartCell(103), 5);
    EXPECT_EQ(d->GetPrice()->GetPartCell(104), 1);
    EXPECT_EQ(d->GetFrame()->IsPartVisible(100), 1);
    EXPECT_EQ(d->GetFrame()->IsPartVisible(300), 0);
    EXPECT_EQ(d->GetPicture()->IsPartVisible(960), 1);
    EXPECT_EQ(d->GetPicture()->IsPartVisible(999), 0);
    ShopPanels::CloseDetail();
    // Weapon 13 is entry 1 of the weapon category, so the detail opened next shows the owned mark
    // in place of the price.
    gGameProgress.weaponSets.SetWeaponOwned(13);
    ShopPanels::OpenDetail(ShopItems::kWeapons, 1);
    d = ShopPanels::GetDetail();
    EXPECT_EQ(d->GetPrice()->IsPartVisible(200), 1);
    EXPECT_EQ(d->GetPrice()->IsPartVisible(100), 0);
    EXPECT_EQ(d->GetPicture()->GetPartCell(999), 1);
    // Closed by the element manager, not the facade: forgotten all the same.
    d->Close();
    EXPECT_EQ(ShopPanels::GetDetail(), nullptr);
    ShopPanels::CloseAll();
    EXPECT_EQ(ShopPanels::GetTabPanel(), nullptr);
}

} // namespace
