// The menu rooms' elements as the element factory makes them, on fixture
// layouts of file 0x900: the room menu, the view list with the view room's
// settings, the gallery panel, and the two-item row selector.

#include "ListTestSupport.h"

#include "ui/element/HudMenuInput.h"
#include "ui/element/ViewRoomPanel.h"
#include "ui/element/cHudRowSelector.h"
#include "ui/menu/MenuHitTable.h"
#include "ui/menu/cExtrasMenuPanel.h"
#include "ui/menu/cGalleryGridPanel.h"
#include "ui/menu/cTheatreList.h"
#include "ui/screen/MenuRoomSelector.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace list_test;

// Adds 10-15 and 20-25 to the 23 listed numbers, 35 parts in all. With 16-19 and 26-27 from the
// list, the runs 10-19 and 20-27 have no gaps.
std::vector<int> MenuRoomGalleryParts()
{
    std::vector<int> p = {1, 2, 3, 4, 5, 6, 7, 16, 17, 18, 19, 26, 27, 30, 40, 100, 101, 102, 104, 105, 300, 500, 501};
    for (int i = 10; i <= 15; ++i)
        p.push_back(i);
    for (int i = 20; i <= 25; ++i)
        p.push_back(i);
    return p;
}

// Registers the layouts under two ids, the room menu's and the row selector's, and keeps the
// shared pointer selection empty between tests.
class cRoomMenuTest : public cListElements {
protected:
    void SetUp() override
    {
        cListElements::SetUp();
        // With no test creator the factory itself picks the class, which the dynamic_casts in the
        // tests then check.
        HudWorkFactory::SetTestCreator(nullptr);
        // A fixed answer of 0 keeps the list contents independent of any saved progress.
        cTheatreList::SetUnlockTest([](int) { return 0; });
        const auto menuParts = {1, 3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15, 16, 17};
        ASSERT_EQ(RegisterFor(cExtrasMenuPanel::kId,
                              {Numbered(0, menuParts), Numbered(2, menuParts), Numbered(10, menuParts),
                               Numbered(30, menuParts), Numbered(15, MenuRoomGalleryParts()),
                               Numbered(31, {1, 2, 3, 4, 5, 6, 7, 8, 10, 20, 30, 31, 32, 33, 101}),
                               Numbered(32, {1, 100, 990}), Numbered(11, {1})}),
                  1);
        ASSERT_EQ(RegisterFor(0x421u, {Numbered(421, {100, 101, 900, 910})}), 1);
        // The selection is global: a hit map left from another test would pass for one published
        // here.
        HudPointerSelection = {};
    }
    void TearDown() override
    {
        cTheatreList::SetUnlockTest(nullptr);
        HudPointerSelection = {};
        cListElements::TearDown();
    }
};

TEST_F(cRoomMenuTest, TheRoomMenuIsTheExtrasPanel)
{
    auto* menu = dynamic_cast<cExtrasMenuPanel*>(HudWorkManager::Create(cExtrasMenuPanel::kId, 40, -1));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetEntryCount(), 4);
    // List C brings the count to 8. Showing list B hides C again and the count falls back to 4.
    menu->ShowC(1);
    EXPECT_EQ(menu->GetEntryCount(), 8);
    menu->ShowB(1);
    EXPECT_EQ(menu->IsListVisible(cExtrasMenuPanel::kListC), 0);
    EXPECT_EQ(menu->GetEntryCount(), 4);
    // List C is hidden by now, yet the selection is still stored.
    menu->SelectC(7);
    EXPECT_EQ(menu->GetSelected(cExtrasMenuPanel::kListC), 7);
    // Opening selects entry 0 of every list; an index past list B's four
    // entries keeps it.
    menu->SelectB(4);
    EXPECT_EQ(menu->GetSelected(cExtrasMenuPanel::kListB), 0) << "list B has 4 entries";
    menu->SelectTop(2);
    // Entry 2 plays part 12 and leaves entry 0's part 10 still, which fits part = 10 + entry.
    EXPECT_TRUE(Playing(menu->GetList(cExtrasMenuPanel::kTop), 12));
    EXPECT_FALSE(Playing(menu->GetList(cExtrasMenuPanel::kTop), 10));
    // Fetched before Close, to show that closing the panel also marks its child list dead.
    cHudWork* top = menu->GetList(cExtrasMenuPanel::kTop);
    menu->Close();
    EXPECT_EQ(top->IsDead(), 1);
}

TEST_F(cRoomMenuTest, TheViewListIsTheTheatreListOfTheKindsGroup)
{
    auto* list = dynamic_cast<cTheatreList*>(HudWorkManager::Create(cTheatreList::kId, 40, -1));
    ASSERT_NE(list, nullptr);
    // No list has been built yet, so there is no value to report.
    EXPECT_EQ(list->GetSelectedValue(), -1);
    list->BuildList(2);
    list->Update();
    EXPECT_EQ(list->GetItemCount(), 5);
    // 512 is 2 * 256, the first value of group 2.
    EXPECT_EQ(list->GetSelectedValue(), 512);
    EXPECT_EQ(HudPointerSelection.hitMap, cTheatreList::HitTable());
    // Emptied so that the next check sees only what the following Update publishes.
    HudPointerSelection = {};
    list->SetInputOff(1);
    list->Update();
    EXPECT_EQ(HudPointerSelection.hitMap, nullptr) << "input off publishes no hit table";
    list->SetInputOff(0);
    list->Update();
    EXPECT_EQ(HudPointerSelection.hitMap, cTheatreList::HitTable());
}

TEST_F(cRoomMenuTest, TheGalleryPanelTurnsOnAPageChangeAfterTheFirst)
{
    auto* panel = dynamic_cast<cGalleryGridPanel*>(HudWorkManager::Create(cGalleryGridPanel::kId, 40, -1));
    ASSERT_NE(panel, nullptr);
    panel->SetPage(0);
    EXPECT_EQ(panel->IsBusy(), 0) << "the first page set";
    // The first SetPage had no earlier page to turn from. This one goes from 0 to 1 and keeps the
    // panel busy until its updates finish the turn.
    panel->SetPage(1);
    EXPECT_EQ(panel->IsBusy(), 1);
    // The limit of 20 makes a turn that never ends fail the check below instead of hanging the
    // test.
    for (int i = 0; i < 20 && panel->IsBusy() != 0; ++i)
        panel->Update();
    EXPECT_EQ(panel->IsBusy(), 0);
    panel->SetKind(3, 1, 1);
    // A real change from page 1 to 2, which would turn in the other kind.
    panel->SetPage(2);
    EXPECT_EQ(panel->IsBusy(), 0) << "no turn in the slideshow";
}

TEST_F(cRoomMenuTest, ViewRoomPanelPassesItsSettings)
{
    // The kind is set before Open, and the list built afterwards reports it as its group.
    ViewRoomPanel::ViewKind = 5;
    EXPECT_EQ(ViewRoomPanel::GetSelectedView(), 0) << "no list yet";
    ViewRoomPanel::Open();
    // The element manager has to run once before the list's selection can be read through the
    // panel.
    HudWorkManager::Update();
    // 5 * 256 = 1280, the same rule that gives 512 for group 2.
    EXPECT_EQ(ViewRoomPanel::GetSelectedView(), 1280) << "the first scene of group 5";
    auto* list = dynamic_cast<cTheatreList*>(HudWorkManager::Find(cTheatreList::kId));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetGroup(), 5);

    // The setters are followed by a manager update each time, and the list is checked only after
    // it.
    ViewRoomPanel::SetListGuide(1);
    HudWorkManager::Update();
    for (int part : {30, 32, 33})
        EXPECT_EQ(list->IsPartVisible(part), 1) << part;
    ViewRoomPanel::SetListHidden(1);
    HudWorkManager::Update();
    // Slide 0 is fully out and 1 fully in; a list that is out also counts as busy.
    EXPECT_EQ(list->GetSlide(), 0.0f) << "hidden slides the list out";
    EXPECT_EQ(list->IsBusy(), 1);
    ViewRoomPanel::SetListHidden(0);
    ViewRoomPanel::SetListMarker(1);
    // Cleared because earlier updates may have published a table; after input off it must stay
    // null.
    HudPointerSelection = {};
    ViewRoomPanel::SetListInputOff(1);
    HudWorkManager::Update();
    EXPECT_EQ(list->GetSlide(), 1.0f);
    EXPECT_EQ(HudPointerSelection.hitMap, nullptr);

    // Close answers 1 when it had something to close and 0 when nothing was left.
    EXPECT_EQ(ViewRoomPanel::Close(), 1);
    EXPECT_EQ(ViewRoomPanel::Close(), 0);
    // A static setting, put back so that later tests start from kind 0.
    ViewRoomPanel::ViewKind = 0;
}

TEST_F(cRoomMenuTest, RowSelectorFollowsTheHeldBits)
{
    auto* selector = dynamic_cast<cHudRowSelector*>(HudWorkManager::Create(0x421u, 40, -1));
    ASSERT_NE(selector, nullptr);
    // Cell 3 is given to part 100. Once the choice has moved to 1, it is read back from part 910.
    selector->SetPartCell(100, 3, 1, 0);
    EXPECT_EQ(selector->GetChoice(), 0);
    HudMenuTriggerAlt = HudMenuInput::kUp;
    selector->Update();
    EXPECT_EQ(selector->GetChoice(), 1);
    EXPECT_EQ(selector->GetPartCell(910), 3);
    // The choice is 1 at this point and up alone gave 1, so a result of 0 can only come from down.
    HudMenuTriggerAlt = HudMenuInput::kUp | HudMenuInput::kDown;
    selector->Update();
    EXPECT_EQ(selector->GetChoice(), 0) << "down wins";
    HudMenuTriggerAlt = 0;
}

} // namespace

namespace {

// The room menu's mouse map: the four-item map over the top menu, the
// eight-item map over the second sub-menu; deciding or cancelling takes it
// down, and a click reaches the selector through the map's callback.
TEST_F(cRoomMenuTest, RoomMenuPublishesItsPointerMaps)
{
    auto* menu = dynamic_cast<cExtrasMenuPanel*>(HudWorkManager::Create(cExtrasMenuPanel::kId, 40, -1));
    ASSERT_NE(menu, nullptr);
    // Static as well; zeroed before Open so that no earlier test's value is picked up.
    MenuRoomSavedCode = 0;
    MenuRoomSelector::Open();
    MenuRoomSelector::SetTestMenu(menu);
    struct cCase {
        std::uint32_t count;
        int rect;
        MenuHitRect want;
    };
    // Two samples from the same ten-rectangle map: a hover area and a choice area.
    const cCase cases[] = {
        {10, 2, {MenuHitRect::kHover, 665, 75, 1100, 310}},
        {10, 9, {MenuHitRect::kChoice, 880, 615, 1180, 655}},
    };
    for (const cCase& c : cases) {
        // Emptied on each pass, so the map must come from this pass's Update and not from the one
        // before.
        HudPointerSelection = {};
        EXPECT_EQ(MenuRoomSelector::Update(1), 0);
        const auto* map = static_cast<const MenuHitTable*>(HudPointerSelection.hitMap);
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(HudPointerSelection.owner, menu);
        ASSERT_EQ(map->count, c.count);
        const MenuHitRect& r = map->rects[c.rect];
        EXPECT_EQ(r.kind, c.want.kind);
        EXPECT_EQ(r.left, c.want.left);
        EXPECT_EQ(r.top, c.want.top);
        EXPECT_EQ(r.right, c.want.right);
        EXPECT_EQ(r.bottom, c.want.bottom);
    }
    // A click on item 1 through the map, then decide opens the second
    // sub-menu and takes the map down.
    const auto* map = static_cast<const MenuHitTable*>(HudPointerSelection.hitMap);
    // The callback takes 2 and the selector ends on index 1. A null owner is answered with 0 and
    // leaves the index alone.
    EXPECT_EQ(map->callback(menu, 2), 1);
    EXPECT_EQ(map->callback(nullptr, 2), 0);
    EXPECT_EQ(MenuRoomSelector::GetIndex(), 1);
    // Deciding takes one Update, which changes the mode and leaves no map. The sub-menu's map
    // appears on the next Update, and the trigger is cleared first so that it isn't taken as a
    // second decide.
    HudMenuTrigger = HudMenuInput::kDecide;
    EXPECT_EQ(MenuRoomSelector::Update(1), 0);
    EXPECT_EQ(MenuRoomSelector::GetMode(), MenuRoomSelector::kSecondMenu);
    EXPECT_EQ(HudPointerSelection.hitMap, nullptr);
    HudMenuTrigger = 0;
    EXPECT_EQ(MenuRoomSelector::Update(1), 0);
    map = static_cast<const MenuHitTable*>(HudPointerSelection.hitMap);
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->count, 17u);
    const MenuHitRect& r = map->rects[14];
    EXPECT_EQ(r.kind, MenuHitRect::kHover);
    EXPECT_EQ(r.left, 755);
    // Rows are 130 apart and 90 high, so row 3, counted from 0, spans 485 to 575.
    EXPECT_EQ(r.top, 95 + 130 * 3);
    EXPECT_EQ(r.right, 1135);
    EXPECT_EQ(r.bottom, 185 + 130 * 3);
    EXPECT_EQ(map->rects[16].kind, MenuHitRect::kChoice);
    EXPECT_EQ(map->rects[16].right, 1160);
    HudMenuTrigger = HudMenuInput::kCancelA;
    EXPECT_EQ(MenuRoomSelector::Update(1), 0);
    EXPECT_EQ(MenuRoomSelector::GetMode(), MenuRoomSelector::kTop);
    EXPECT_EQ(HudPointerSelection.hitMap, nullptr);
    HudMenuTrigger = 0;
    // The selector gives up its pointer to the menu before the menu itself is closed.
    MenuRoomSelector::SetTestMenu(nullptr);
    MenuRoomSelector::Close();
    menu->Close();
}

} // namespace
