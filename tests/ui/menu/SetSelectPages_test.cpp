// The set select menu's pages over fixture layouts, the whole menu stepped
// frame by frame: the weapon set page's grid, list and confirmation, the
// accessory row's refusal, the item page's sub-page cursor and row
// counts, the exit page, and what the menu holds while it runs.

#include "../element/ListTestSupport.h"

#include "hw/app/GameFlags.h"
#include "state/GameProgress.h"
#include "scene/ItemInventory.h"
#include "ui/element/HudFacade.h"
#include "ui/element/HudMenuInput.h"
#include "ui/element/HudWorkManager.h"
#include "ui/layout/IdWorkManager.h"
#include "ui/menu/cHudItemPage.h"
#include "ui/menu/cHudItemPageList.h"
#include "ui/menu/cHudSetSelectMenu.h"
#include "ui/menu/cHudSetSelectTailPages.h"
#include "ui/menu/cHudWeaponSetPage.h"
#include "ui/screen/HudMenuOpenFlag.h"

#include <gtest/gtest.h>

namespace {

using list_test::Numbered;

// Most tests build the real menu through HudWorkManager and step it: Open runs six frames, Press
// gives one frame of input and three without, and the test reads depth, place and tab back from
// the menu and its pages. The table tests call static page functions directly. Equipment,
// ownership and item counts live in globals, so the fixture resets them before and after each
// test. The counter here is raised by the preview service that SetUp installs.
int gPreviews = 0;
// A layer the HUD's menu mode hides.
constexpr int kGaugeLayer = 31;

class cSetSelectPageTest : public list_test::cListElements {
protected:
    // gtest makes a new fixture object per test, but the progress, inventory, pause bit and menu
    // word are globals that outlive it, so each is put back to a known state here.
    void SetUp() override
    {
        cListElements::SetUp();
        HudWorkFactory::SetTestCreator(nullptr);
        cGameProgress::Clear();
        gGameProgress.weaponSets.Reset();
        ItemResetInventory();
        GameFlags::ClearBits(2, HudPauseBit);
        HudClearMenuOpen();
        gPreviews = 0;
        cHudSetSelectMenu::cServices services;
        // Counts the call and returns null, so the menu also has to run with no preview object.
        services.makePreview = []() -> cObj* {
            ++gPreviews;
            return nullptr;
        };
        cHudSetSelectMenu::SetServices(services);
        std::vector<int> grid = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21};
        // A failed ASSERT in SetUp makes gtest skip the test body, so no test runs against a
        // missing layout; TearDown still runs.
        ASSERT_EQ(RegisterFor(cHudSetSelectMenu::kBackId,
                              {Numbered(1, {1}), Numbered(2, {1, 2, 3, 4, 5, 6}), Numbered(3, grid), Numbered(7, {1}),
                               Numbered(16, {1}), Numbered(37, {1, 2, 3}), Numbered(38, {1, 2, 3}), Numbered(39, {1})}),
                  1);
        ASSERT_EQ(RegisterFor(cHudSetSelectMenu::kId,
                              {Numbered(16, {1}), Numbered(32, {1}), Numbered(48, {1}), Numbered(64, {1}),
                               Numbered(80, {1}), Numbered(96, {1})}),
                  1);
    }
    // A failed ASSERT can end a test with the menu still open, so the pause bit and the menu word
    // are cleared here as well as in SetUp.
    void TearDown() override
    {
        cHudSetSelectMenu::SetServices({});
        GameFlags::ClearBits(2, HudPauseBit);
        HudClearMenuOpen();
        ItemResetInventory();
        cGameProgress::Clear();
        cListElements::TearDown();
    }
    static void Frame(std::uint32_t trigger = 0, std::uint32_t direction = 0)
    {
        // The input words are globals read during Update. They are zeroed afterwards so that a
        // press does not linger for code that runs outside Frame.
        HudMenuTrigger = trigger;
        HudMenuDirection = direction;
        HudWorkManager::Update();
        HudMenuTrigger = 0;
        HudMenuDirection = 0;
    }
    // A press, then frames for the page to leave its depth and build the next.
    static void Press(std::uint32_t trigger, std::uint32_t direction = 0)
    {
        // Input is present in the first of the four frames alone, so the decide that opens a list
        // cannot also choose from it.
        Frame(trigger, direction);
        for (int i = 0; i < 3; ++i)
            Frame();
    }
    cHudSetSelectMenu* Open()
    {
        // A failed or mistyped Create gives null, the loop condition then skips the frames, and
        // the caller's ASSERT reports it.
        auto* m = dynamic_cast<cHudSetSelectMenu*>(HudWorkManager::Create(cHudSetSelectMenu::kId, 64, -1));
        for (int i = 0; i < 6 && m != nullptr; ++i)
            Frame();
        return m;
    }
};

TEST_F(cSetSelectPageTest, TheMenuHoldsThePauseTheMenuWordAndThePreviewUntilItLeaves)
{
    cHudSetSelectMenu* m = Open();
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->GetState(), cHudSetSelectMenu::kRunning);
    EXPECT_TRUE(GameFlags::Test(2, HudPauseBit));
    EXPECT_EQ(HudMenuOpenFlag, 1);
    EXPECT_EQ(IdWorkManager::IsLayerHidden(kGaugeLayer), 1) << "the in-game HUD in its menu mode";
    EXPECT_EQ(gPreviews, 1) << "the preview is made once the layout is in";
    // The release is checked one frame after the request: done, unpaused, menu word 0. A second
    // frame then checks that nothing changes again.
    m->Leave();
    Frame();
    EXPECT_EQ(m->IsDone(), 1);
    EXPECT_FALSE(GameFlags::Test(2, HudPauseBit));
    EXPECT_EQ(HudMenuOpenFlag, 0);
    Frame();
    EXPECT_EQ(m->IsDone(), 1) << "the leave runs once";
    // Being done does not destroy the menu: it is still read after both frames, and its owner has
    // to close it.
    m->Close();
    EXPECT_EQ(IdWorkManager::IsLayerHidden(kGaugeLayer), 0) << "the HUD comes back as the owner closes the menu";
}

TEST_F(cSetSelectPageTest, TheWeaponPageEditsThePlaceTheGridCursorChose)
{
    WeaponSetState& sets = gGameProgress.weaponSets;
    // Three owned weapons give the three choices counted below.
    for (int w : {0, 2, 3})
        sets.SetWeaponOwned(w);
    cHudSetSelectMenu* m = Open();
    ASSERT_NE(m, nullptr);
    auto* page = dynamic_cast<cHudWeaponSetPage*>(m->GetPage(0));
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->IsActive(), 1);
    ASSERT_NE(page->GetDisplay(), nullptr) << "the set display opens with the page's layout";
    EXPECT_EQ(m->GetDepth(), 1);
    EXPECT_EQ(page->GetPushed(), 1) << "the grid message";

    // Places run two to a row, place = row * 2 + column. Two steps down from place 0 give 4, the
    // first place of the accessory row.
    Press(0, HudMenuInput::kDown);
    Press(0, HudMenuInput::kDown);
    ASSERT_EQ(page->GetPlace(), 4);
    Press(HudMenuInput::kDecide);
    EXPECT_EQ(m->GetDepth(), 1) << "no accessory owned: the grid stays";

    // Down from the last row wraps to place 0, then right gives 1, which is row 0, column 1, the
    // same pair GetWeapon(0, 1) reads.
    Press(0, HudMenuInput::kDown);
    Press(0, HudMenuInput::kRight);
    ASSERT_EQ(page->GetPlace(), 1) << "set 0's foot";
    Press(HudMenuInput::kDecide);
    ASSERT_EQ(m->GetDepth(), 2);
    EXPECT_EQ(page->GetChoiceCount(), 3);
    Press(0, HudMenuInput::kDown);
    // The choice is a weapon id, not a list position: one step down from weapon 0 in the list 0,
    // 2, 3 reads 2.
    EXPECT_EQ(page->GetChoice(), 2);
    Press(HudMenuInput::kDecide);
    ASSERT_EQ(m->GetDepth(), 3);
    Press(HudMenuInput::kCancelA);
    EXPECT_EQ(m->GetDepth(), 2) << "cancel goes back to the list";
    // Cancelling the confirmation must leave the equipped weapon as it was.
    EXPECT_EQ(sets.GetWeapon(0, 1), 0);
    // The first decide opens the confirmation again with weapon 2 still chosen; the second applies
    // it.
    Press(HudMenuInput::kDecide);
    Press(HudMenuInput::kDecide);
    EXPECT_EQ(m->GetDepth(), 1) << "applied, back on the grid";
    EXPECT_EQ(sets.GetWeapon(0, 1), 2);

    Press(HudMenuInput::kCancelA);
    EXPECT_EQ(m->GetDepth(), 0);
    EXPECT_EQ(m->IsDone(), 0) << "cancel at depth 1 only returns to the tabs";
    Press(HudMenuInput::kCancelA);
    EXPECT_EQ(m->IsDone(), 1);
}

TEST_F(cSetSelectPageTest, ThePlacesAndChoicesAreCheckedBeforeAnyWrite)
{
    WeaponSetState& sets = gGameProgress.weaponSets;
    sets.SetWeaponOwned(3);
    sets.SetAccessoryOwned(2);
    // Apply returns 1 when it writes and 0 when it refuses. Rows 0 and 1 take weapons and row 2
    // accessories, so choice 2 passes in row 2 through the owned accessory. Refused are column 2,
    // rows -1 and 3, the unowned weapon 4, and choices 19 and -1.
    const struct {
        int row, column, choice, applied;
    } cases[] = {
        {0, 0, 3, 1},  {1, 1, 3, 1}, {0, 2, 3, 0}, {-1, 0, 3, 0}, {3, 0, 3, 0},
        {0, 0, 4, 0},  {0, 0, 19, 0}, {0, 0, -1, 0}, {2, 0, 2, 1}, {2, 1, 13, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cHudWeaponSetPage::Apply(c.row, c.column, c.choice), c.applied)
            << c.row << " " << c.column << " " << c.choice;
    EXPECT_EQ(sets.GetWeapon(1, 1), 3);
    EXPECT_EQ(sets.GetEquippedAccessory(0), 2);
    int out[cHudWeaponSetPage::kMaxChoices];
    // The first argument is a row, not a place: row 2 lists the one owned accessory, and row 5
    // does not exist, so it gives 0.
    EXPECT_EQ(cHudWeaponSetPage::Choices(2, out, cHudWeaponSetPage::kMaxChoices), 1);
    EXPECT_EQ(cHudWeaponSetPage::Choices(5, out, cHudWeaponSetPage::kMaxChoices), 0);
}

TEST(SetSelectItemTables, TheSubPageCursorAndTheRowIcons)
{
    // Either sideways press from 0 reaches 1. Sub-pages 1 and 2 are joined by up and down, and
    // left from 2 goes straight to 0. A press with no neighbour, such as up from 0, keeps the
    // cursor.
    const struct {
        int from, left, right, up, down, to;
    } moves[] = {
        {0, 1, 0, 0, 0, 1}, {0, 0, 1, 0, 0, 1}, {1, 0, 1, 0, 0, 0}, {2, 1, 0, 0, 0, 0},
        {1, 0, 0, 0, 1, 2}, {2, 0, 0, 1, 0, 1}, {0, 0, 0, 1, 0, 0}, {2, 0, 0, 0, 0, 2},
    };
    for (const auto& m : moves)
        EXPECT_EQ(cHudItemPage::MoveSubPageCursor(m.from, m.left, m.right, m.up, m.down), m.to) << m.from;
    // -1 means no icon. Sharing a count does not by itself give a row one: 20 and 21 are counted
    // together in the next test, yet 21 has none.
    const struct {
        int item, icon;
    } icons[] = {{3, -1}, {17, -1}, {18, 27}, {19, 28}, {20, 28}, {21, -1}, {23, 29}, {26, 30},
                 {28, -1}, {30, 31}, {33, 32}, {37, 33}, {38, 34}, {39, 35}, {40, -1}};
    for (const auto& i : icons)
        EXPECT_EQ(cHudItemPageRow::GroupIcon(i.item), i.icon) << i.item;
}

TEST_F(cSetSelectPageTest, GroupedRowsCountTheirWholeGroup)
{
    ItemSetCount(20, 2);
    ItemSetCount(21, 3);
    ItemSetCount(22, 4);
    ItemSetCount(26, 1);
    ItemSetCount(28, 5);
    ItemSetCount(33, 6);
    ItemSetCount(34, 1);
    ItemSetCount(36, 1);
    // Each row of a group shows the sum: 20 and 21 both read 2 + 3 = 5. Item 27 was given no count
    // but reads 6, from 26's 1 plus 28's 5. Item 22 stands alone with 4.
    const struct {
        int item, count;
    } rows[] = {{20, 5}, {21, 5}, {22, 4}, {26, 6}, {27, 6}, {33, 6}, {34, 2}, {36, 2}, {5, 0}};
    for (const auto& r : rows)
        EXPECT_EQ(cHudItemPageRow::ShownCount(r.item), r.count) << r.item;
}

TEST_F(cSetSelectPageTest, TheExitPageLeavesOnDecide)
{
    cHudSetSelectMenu* m = Open();
    ASSERT_NE(m, nullptr);
    // Open ends at depth 1, where directions move the page's own cursor. At depth 0 they change
    // the tab, and left from tab 0 wraps to 5.
    m->SetDepth(0);
    Press(0, HudMenuInput::kLeft);
    ASSERT_EQ(m->GetTab(), 5);
    auto* exit = dynamic_cast<cHudExitPage*>(m->GetPage(5));
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->IsActive(), 1);
    EXPECT_EQ(dynamic_cast<cHudSetSelectPage*>(m->GetPage(0))->IsActive(), 0);
    EXPECT_EQ(exit->GetPushed(), 1) << "its help";
    Press(HudMenuInput::kDecide);
    EXPECT_EQ(m->IsDone(), 1);
}

} // namespace
