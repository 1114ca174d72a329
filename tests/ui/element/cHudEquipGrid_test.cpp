// The equipment grid and the weapon pair list on fixture layouts of their
// files: row splits, icon and frame parts, the cursor across rows of
// different widths, and the pairs of the owned weapons.

#include "ListTestSupport.h"

#include "state/GameProgress.h"
#include "ui/element/cHudEquipGrid.h"
#include "ui/element/cHudWeaponIcon.h"
#include "ui/element/cHudWeaponPairList.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace {

using namespace list_test;

// Checks the equipment grid's placement rules, cursor and marks, and the list of weapon pairs, all
// from what the global progress record says is owned. A test fills the record first and creates
// the element afterwards, then moves the cursor by setting the global HudMenuDirection, calling
// Step and setting the direction back to 0. The weapons below stand in the order of the grid's
// icons, not by number: index 5 is weapon 8 and index 11 is weapon 10.
constexpr int kTwelveWeapons[12] = {0, 1, 2, 3, 6, 8, 7, 9, 17, 16, 18, 10};

class cEquipGridTest : public cListElements {
protected:
    void SetUp() override
    {
        cListElements::SetUp();
        HudWorkFactory::SetTestCreator(nullptr);
        cGameProgress::Clear();
        gGameProgress.difficulty = 4; // no extra accessory
        std::vector<int> gridParts = {200, 201, 202, 400, 401, 402};
        // Icon parts 101 to 127, each with a partner 200 higher, 301 to 327.
        for (int p = 101; p <= 127; ++p)
            gridParts.insert(gridParts.end(), {p, p + 200});
        const auto iconParts = {1, 2, 10, 11, 100, 200, 300, 301, 302, 400, 401, 901};
        ASSERT_EQ(RegisterFor(cHudEquipGrid::kHudId,
                              {Numbered(15, gridParts), Numbered(22, iconParts), Numbered(32, iconParts)}),
                  1);
        ASSERT_EQ(RegisterFor(cHudEquipGrid::kFrameId, {Numbered(102, {1}), Numbered(111, {110, 111, 112})}), 1);
        const auto slots = {1, 2, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
                            22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 100, 101};
        ASSERT_EQ(RegisterFor(cHudWeaponPairList::kHudId, {Numbered(21, slots), Numbered(22, {1, 2, 10, 20})}), 1);
    }
    void TearDown() override
    {
        cGameProgress::Clear();
        cListElements::TearDown();
    }
    // Adds to the record and takes nothing away. Weapons and accessories are numbered separately,
    // so 1 can mean either.
    static void Own(std::initializer_list<int> weapons, std::initializer_list<int> accessories)
    {
        for (int w : weapons)
            gGameProgress.weaponSets.SetWeaponOwned(w);
        for (int a : accessories)
            gGameProgress.weaponSets.SetAccessoryOwned(a);
    }
    // Create the grid after the last ownership change. A null grid is reported here but still
    // returned, so callers assert again.
    cHudEquipGrid* Grid()
    {
        auto* grid = dynamic_cast<cHudEquipGrid*>(HudWorkManager::Create(cHudEquipGrid::kHudId, 20, -1));
        EXPECT_NE(grid, nullptr);
        return grid;
    }
};

TEST_F(cEquipGridTest, RowSplitsIconPartsAndFrames)
{
    struct Case {
        int n, first, second, frame;
        std::vector<int> parts;
    };
    // Up to three icons share one row; beyond that the first row takes half, rounded up, so 9
    // splits into 5 and 4. A second row's parts lie 11 above the first row's: 107 to 111 is
    // followed by 118 to 121. Smaller rows are centred within wider ones: a row of two uses 103
    // and 104 out of 101 to 106, and a row of three uses 108 to 110 out of 107 to 111.
    const Case cases[] = {
        {1, 1, -1, 202, {126}},
        {3, 3, -1, 202, {125, 126, 127}},
        {4, 2, 2, 202, {103, 104, 114, 115}},
        {5, 3, 2, 202, {108, 109, 110, 119, 120}},
        {9, 5, 4, 201, {107, 108, 109, 110, 111, 118, 119, 120, 121}},
        {12, 6, 6, 200, {101, 102, 103, 104, 105, 106, 112, 113, 114, 115, 116, 117}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cHudEquipGrid::FirstRowSize(c.n), c.first) << c.n;
        EXPECT_EQ(cHudEquipGrid::FramePart(c.n), c.frame) << c.n;
        for (int i = 0; i < c.n; ++i)
            EXPECT_EQ(cHudEquipGrid::IconPart(c.n, i), c.parts[static_cast<std::size_t>(i)]) << c.n << " " << i;
        EXPECT_EQ(cHudEquipGrid::IconPart(c.n, c.n), -1);
    }
    EXPECT_EQ(cHudEquipGrid::IconPart(13, 0), -1) << "no part past twelve icons";
}

TEST_F(cEquipGridTest, TwelveWeaponsFillTwoRowsOfSixAndTheLargeFrame)
{
    for (int w : kTwelveWeapons)
        gGameProgress.weaponSets.SetWeaponOwned(w);
    Own({11, 13}, {}); // a thirteenth weapon is left out; a second form is no icon
    cHudEquipGrid* grid = Grid();
    ASSERT_NE(grid, nullptr);
    // Fourteen weapons are owned at this point, yet twelve are counted.
    EXPECT_EQ(grid->GetWeaponCount(), 12);
    EXPECT_EQ(grid->GetRowSize(0), 6);
    EXPECT_EQ(grid->GetRowSize(1), 6);
    EXPECT_EQ(grid->GetRowSize(2), -1) << "no accessories";
    EXPECT_EQ(grid->IsPartVisible(200), 1);
    EXPECT_EQ(grid->IsPartVisible(202), 0);
    EXPECT_NE(grid->GetWeaponIcon(11), nullptr);
    // Down from the lower weapon row wraps to the upper one: the accessory
    // rows are absent.
    HudMenuDirection = HudMenuInput::kDown;
    // The direction stays set for both Steps and each one moves a row, so the grid does not wait
    // for a release in between.
    grid->Step();
    EXPECT_EQ(grid->GetRow(), 1);
    grid->Step();
    HudMenuDirection = 0;
    EXPECT_EQ(grid->GetRow(), 0);
    EXPECT_EQ(grid->IsOnAccessory(), 0);
    EXPECT_EQ(grid->GetSelected(), 0);
}

TEST_F(cEquipGridTest, MovingDownToANarrowerRowShiftsTheColumnBeforeClamping)
{
    for (int w : kTwelveWeapons)
        gGameProgress.weaponSets.SetWeaponOwned(w);
    // Five accessories split like five weapons, into rows of 3 and 2, and follow the twelve
    // weapons in the index: 12 to 16.
    Own({}, {1, 2, 3, 4, 6});
    cHudEquipGrid* grid = Grid();
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->GetRowSize(2), 3);
    ASSERT_EQ(grid->GetRowSize(3), 2);
    struct Move {
        std::uint32_t direction;
        int row, column, index, selected;
    };
    // The index is the sizes of the rows above plus the column. Row 3, column 1 is 6 + 6 + 3 + 1 =
    // 16, the fifth accessory, which is number 6. Each move starts where the one before it ended,
    // so their order matters.
    const Move moves[] = {
        {HudMenuInput::kLeft, 0, 5, 5, 8},   // wraps inside the row
        {HudMenuInput::kDown, 1, 5, 11, 10},
        {HudMenuInput::kDown, 2, 2, 14, 3},  // 6 wide to 3 wide: column - 1, then clamped to 2
        {HudMenuInput::kDown, 3, 1, 16, 6},  // clamped to the row of 2
        {HudMenuInput::kRight, 3, 0, 15, 4}, // wraps
        {HudMenuInput::kDown, 0, 1, 1, 1},   // wraps to the first row; 3 wide to 6 wide: column + 1
        {HudMenuInput::kUp, 3, 0, 15, 4},
    };
    for (const Move& m : moves) {
        HudMenuDirection = m.direction;
        grid->Step();
        HudMenuDirection = 0;
        SCOPED_TRACE(m.direction);
        EXPECT_EQ(grid->GetRow(), m.row);
        EXPECT_EQ(grid->GetColumn(), m.column);
        EXPECT_EQ(grid->GetIndex(), m.index);
        EXPECT_EQ(grid->GetSelected(), m.selected);
        EXPECT_EQ(grid->IsOnAccessory(), m.row >= 2 ? 1 : 0);
    }
    // Accessory icons count from 0 again: the last move ends on index 15, and 15 - 12 = 3.
    const int i = grid->GetIndex() - grid->GetWeaponCount();
    EXPECT_TRUE(Playing(grid->GetAccessoryIcon(i), 1)) << "the icon under the cursor plays";
    EXPECT_FALSE(Playing(grid->GetWeaponIcon(0), 1));
}

TEST_F(cEquipGridTest, MarksFollowTheSetsAndTheSecondForm)
{
    // Weapon 13 is the second form of weapon 1. WeaponMark reads the record directly, so no grid
    // is created, and each change to a set shows at the next call.
    Own({0, 1, 2, 13}, {});
    gGameProgress.weaponSets.SetWeapon(0, 0, 2);
    gGameProgress.weaponSets.SetWeapon(0, 1, 8);
    gGameProgress.weaponSets.SetWeapon(1, 0, 3);
    gGameProgress.weaponSets.SetWeapon(1, 1, 8);
    EXPECT_EQ(cHudEquipGrid::WeaponMark(2), cHudEquipGrid::kMarkInUse);
    EXPECT_EQ(cHudEquipGrid::WeaponMark(0), cHudEquipGrid::kMarkFree);
    EXPECT_EQ(cHudEquipGrid::WeaponMark(1), cHudEquipGrid::kMarkFormsFree);
    gGameProgress.weaponSets.SetWeapon(1, 0, 1);
    EXPECT_EQ(cHudEquipGrid::WeaponMark(1), cHudEquipGrid::kMarkFirstFormInUse);
    // Weapon 1 is still in set 1 here, so both forms are in use and the second form decides the
    // mark.
    gGameProgress.weaponSets.SetWeapon(0, 0, 13);
    EXPECT_EQ(cHudEquipGrid::WeaponMark(1), cHudEquipGrid::kMarkSecondFormInUse);
}

TEST_F(cEquipGridTest, PairsOfTheOwnedWeaponsOnly)
{
    struct Case {
        std::vector<int> owned;
        std::vector<WeaponPairRow> rows;
    };
    // Rows are ordered by hand weapon, hand variant, foot weapon and foot variant. Weapon 6 has
    // two variants on either side and weapon 0 has one, so each of the three hand choices meets
    // three foot choices, nine rows. Weapon 18 pairs only with itself, and in the last case 2
    // appears only as hand and 8 only as foot, which leaves 2 x 2 rows.
    const Case cases[] = {
        {{0, 18}, {{0, 0, 0, 0}, {18, 18, 0, 0}}},
        {{0, 6}, {{0, 0, 0, 0}, {0, 6, 0, 0}, {0, 6, 0, 1}, {6, 0, 0, 0}, {6, 6, 0, 0}, {6, 6, 0, 1},
                  {6, 0, 1, 0}, {6, 6, 1, 0}, {6, 6, 1, 1}}},
        {{2, 8}, {{0, 0, 0, 0}, {0, 8, 0, 0}, {2, 0, 0, 0}, {2, 8, 0, 0}}}, // weapon 0 is always owned
    };
    for (const Case& c : cases) {
        // Ownership adds up, so without this a case would also list the pairs of the cases before
        // it.
        cGameProgress::Clear();
        for (int w : c.owned)
            gGameProgress.weaponSets.SetWeaponOwned(w);
        auto* list = dynamic_cast<cHudWeaponPairList*>(HudWorkManager::Create(cHudWeaponPairList::kHudId, 20, -1));
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->GetItemCount(), static_cast<int>(c.rows.size())) << c.owned[1];
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(list->GetHandWeapon(), c.rows[i].hand);
            EXPECT_EQ(list->GetFootWeapon(), c.rows[i].foot);
            EXPECT_EQ(list->GetHandVariant(), c.rows[i].handVariant);
            EXPECT_EQ(list->GetFootVariant(), c.rows[i].footVariant);
            // Presses and releases down until the cursor leaves row i. The limit of 30 tries ends
            // the loop if the cursor never moves, and the checks of the next row then fail instead
            // of the test hanging.
            for (int f = 0; f < 30 && list->GetCursorIndex() == static_cast<int>(i); ++f) {
                HudMenuDirection = HudMenuInput::kDown;
                list->Step();
                HudMenuDirection = 0;
                list->Step();
            }
        }
        EXPECT_EQ(list->HasMoved(), c.rows.size() > 1 ? 1 : 0);
        list->Close();
    }
}

TEST_F(cEquipGridTest, TheSplitWeaponShowsItsVariantsCell)
{
    Own({0, 6}, {});
    auto* list = dynamic_cast<cHudWeaponPairList*>(HudWorkManager::Create(cHudWeaponPairList::kHudId, 20, -1));
    ASSERT_NE(list, nullptr);
    ASSERT_GE(list->GetRowCount(), 3);
    // With weapons 0 and 6 owned, row 0 is 0/0, and rows 1 and 2 are hand 0 with foot 6 in
    // variants 0 and 1. The cells run against the variants: variant 0 shows cell 1 and variant 1
    // shows cell 0.
    cHudListItem* variant0 = list->GetRow(1);
    cHudListItem* variant1 = list->GetRow(2);
    EXPECT_EQ(variant0->GetPartPattern(20), 313);
    EXPECT_EQ(variant0->GetPartCell(20), 1);
    EXPECT_EQ(variant1->GetPartCell(20), 0);
    // The getter follows the cursor and not the rows read above, so it gives the foot weapon of
    // row 0.
    EXPECT_EQ(list->GetFootWeapon(), 0) << "the first row is selected";
}

} // namespace
