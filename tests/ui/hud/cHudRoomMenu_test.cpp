// The least forms of the menu room's menu, view list and gallery panel on
// fixture layouts of file 0x900.

#include "../element/ListTestSupport.h"

#include "ui/element/ViewRoomPanel.h"
#include "ui/element/cHudRowSelector.h"
#include "ui/hud/cHudGalleryPanel.h"
#include "ui/hud/cHudRoomMenu.h"
#include "ui/hud/cHudViewList.h"

#include <gtest/gtest.h>

namespace {

using namespace list_test;

// Gives each test one registration under the room menu's id with eight layouts, and a second one
// for id 0x421 that serves the row selector. The view list and the gallery panel get none of their
// own here.
class cRoomMenuTest : public cListElements {
protected:
    void SetUp() override
    {
        // The base set-up runs first and the test creator is cleared after it, so none set there
        // survives. The tests cast created works to their concrete classes, which a substitute
        // work would fail.
        cListElements::SetUp();
        HudWorkFactory::SetTestCreator(nullptr);
        const auto menuParts = {1, 10, 11, 12, 13, 14, 15, 16, 17};
        // A fatal assertion in SetUp makes gtest skip the test body, so a failed registration is
        // reported here and not as a null work later.
        ASSERT_EQ(RegisterFor(cHudRoomMenu::kHudId,
                              {Numbered(0, {1}), Numbered(2, menuParts), Numbered(10, menuParts),
                               Numbered(30, menuParts), Numbered(15, {1, 10, 11, 12, 13, 14, 15, 100, 101, 200}),
                               Numbered(31, {1, 2, 3, 4, 5, 6, 10, 20, 30, 32, 33}), Numbered(32, {1, 2}),
                               Numbered(11, {1})}),
                  1);
        ASSERT_EQ(RegisterFor(0x421u, {Numbered(421, {100, 101, 900, 910})}), 1);
    }
};

TEST_F(cRoomMenuTest, OneMenuShownAtATimeAndItsItemCount)
{
    auto* menu = dynamic_cast<cHudRoomMenu*>(HudWorkManager::Create(cHudRoomMenu::kHudId, 40, -1));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetItemCount(), 4);
    menu->ShowSecondMenu(1);
    EXPECT_EQ(menu->GetItemCount(), 8);
    menu->ShowFirstMenu(1);
    EXPECT_EQ(menu->IsMenuShown(cHudRoomMenu::kSecond), 0);
    EXPECT_EQ(menu->GetItemCount(), 4);
    // The second menu is hidden at this point, yet it still takes an index; 7 is the last of its 8
    // items.
    menu->SetSecondMenuIndex(7);
    EXPECT_EQ(menu->GetMenuIndex(cHudRoomMenu::kSecond), 7);
    // With 4 items the valid indices are 0 to 3, so 4 is refused and the index keeps its unset
    // value of -1.
    menu->SetFirstMenuIndex(4);
    EXPECT_EQ(menu->GetMenuIndex(cHudRoomMenu::kFirst), -1) << "the first sub-menu has 4 items";
    // Top index 2 plays part 12, that is 10 plus the index, and leaves part 10 idle.
    menu->SetTopIndex(2);
    EXPECT_TRUE(Playing(menu->GetMenu(cHudRoomMenu::kTop), 12));
    EXPECT_FALSE(Playing(menu->GetMenu(cHudRoomMenu::kTop), 10));
    // Taken before Close so the work can still be asked afterwards: closing marks it dead, and the
    // object is still readable here.
    cHudWork* top = menu->GetMenu(cHudRoomMenu::kTop);
    menu->Close();
    EXPECT_EQ(top->IsDead(), 1);
}

TEST_F(cRoomMenuTest, ViewListByKind)
{
    auto* list = dynamic_cast<cHudViewList*>(HudWorkManager::Create(cHudViewList::kHudId, 40, -1));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetSelectedView(), -1);
    list->SetKind(2);
    EXPECT_EQ(list->GetItemCount(), cHudViewList::ViewCount(2));
    // A view number is the kind times 16 plus the place in the list, so the first view of kind 2
    // is 32.
    EXPECT_EQ(list->GetSelectedView(), 32);
    list->SetKind(9);
    EXPECT_EQ(list->GetKind(), 2) << "a kind outside 0..7 is refused";
    list->SetGuide(1);
    EXPECT_EQ(list->IsPartVisible(32), 1);
    list->SetGuide(0);
    EXPECT_EQ(list->IsPartVisible(30), 0);
}

TEST_F(cRoomMenuTest, GalleryPageChangeStartsATransition)
{
    auto* panel = dynamic_cast<cHudGalleryPanel*>(HudWorkManager::Create(cHudGalleryPanel::kHudId, 40, -1));
    ASSERT_NE(panel, nullptr);
    panel->SetPage(0);
    EXPECT_EQ(panel->IsBusy(), 0) << "the first page set";
    panel->SetPage(1);
    EXPECT_EQ(panel->IsBusy(), 1);
    // The transition must end after exactly this many updates, with no extra one.
    for (int i = 0; i < cHudGalleryPanel::kTransitionFrames; ++i)
        panel->Update();
    EXPECT_EQ(panel->IsBusy(), 0);
    panel->SetSlideshow(1);
    panel->SetPage(2);
    EXPECT_EQ(panel->IsBusy(), 0) << "no transition in the slideshow";
    panel->SetFirstPage(1);
    EXPECT_EQ(panel->IsPartVisible(100), 0);
    panel->SetIndex(6);
    EXPECT_EQ(panel->GetIndex(), 0) << "6 stands for one frame";
    panel->SetIndex(3);
    EXPECT_EQ(panel->GetIndex(), 3);
}

TEST_F(cRoomMenuTest, ViewRoomPanelPassesItsSettings)
{
    // ViewKind is static and outlives the test. It is set before Open, which hands it to the new
    // list, and put back to 0 at the end so that later tests don't inherit kind 5.
    ViewRoomPanel::ViewKind = 5;
    EXPECT_EQ(ViewRoomPanel::GetSelectedView(), 0) << "no list yet";
    ViewRoomPanel::Open();
    EXPECT_EQ(ViewRoomPanel::GetSelectedView(), 5 * 16);
    ViewRoomPanel::SetListGuide(1);
    // Close returns 1 when there was a list to close and 0 when there was none, so a second call
    // is harmless.
    EXPECT_EQ(ViewRoomPanel::Close(), 1);
    EXPECT_EQ(ViewRoomPanel::Close(), 0);
    ViewRoomPanel::ViewKind = 0;
}

TEST_F(cRoomMenuTest, RowSelectorFollowsTheHeldBits)
{
    auto* selector = dynamic_cast<cHudRowSelector*>(HudWorkManager::Create(0x421u, 40, -1));
    ASSERT_NE(selector, nullptr);
    // The test sets a 3 only on part 100, so finding it on part 910 after the move shows that the
    // cell was carried over.
    selector->SetPartCell(100, 3, 1, 0);
    EXPECT_EQ(selector->GetChoice(), 0);
    HudMenuTriggerAlt = HudMenuInput::kUp;
    selector->Update();
    EXPECT_EQ(selector->GetChoice(), 1);
    EXPECT_EQ(selector->GetPartCell(910), 3);
    // The trigger word is a global that Update reads, so it is written before each update and
    // cleared at the end of the test. With both bits held the choice goes from 1 back to 0.
    HudMenuTriggerAlt = HudMenuInput::kUp | HudMenuInput::kDown;
    selector->Update();
    EXPECT_EQ(selector->GetChoice(), 0) << "down wins";
    HudMenuTriggerAlt = 0;
}

} // namespace
