// The sub-menu's preset list panels (grid sized by count, weapon rows,
// the scrolling numbered list) and the item shortcut page's steps, over a
// layout of the sub-menu file registered from memory.

#include "../element/ListTestSupport.h"

#include "state/GameProgress.h"
#include "scene/ItemInventory.h"
#include "ui/element/HudId.h"
#include "ui/element/HudMenuPriority.h"
#include "ui/element/cHudCursor.h"
#include "ui/element/cHudListItem.h"
#include "ui/element/cHudPageWidget.h"
#include "ui/hud/cItemShortcutPage.h"
#include "ui/hud/cSubMenuListPanel.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using list_test::Numbered;

// Builds sub-menu panels and the item shortcut page on layouts registered from memory, then drives
// them through the global menu direction and trigger words. The panel tests fill rows and check
// values, slots, cursor and arrows. The page tests call one step method repeatedly: it opens in
// state 0, reads input in state 1 and returns nonzero when it ends. Owned weapons and shortcuts
// live in global state, so the base fixture resets the game progress around each test.
std::vector<int> Parts(int last)
{
    std::vector<int> v;
    for (int i = 1; i <= last; ++i)
        v.push_back(i);
    return v;
}

class cSubMenuTest : public list_test::cListElements {
protected:
    void SetUp() override
    {
        cListElements::SetUp();
        HudWorkFactory::SetTestCreator(nullptr);
        gGameProgress = cGameProgress{};
        // Cleared on its own, so that a test owns just the weapons it sets, whatever a fresh
        // progress state holds.
        gGameProgress.weaponSets.ownedWeapons = 0;
        std::vector<fixtures::IddScene> scenes;
        for (std::uint32_t id : {0x60100027u, 0x60100031u, 0x60100035u})
            scenes.push_back(Numbered(HudId::DecodeScene(id), Parts(20)));
        for (std::uint32_t id : {0x60100000u, 0x60100008u, 0x60100036u, 0x60100037u, 0x60100045u})
            scenes.push_back(Numbered(HudId::DecodeScene(id), Parts(5)));
        for (std::uint32_t id : {0x60100010u, 0x60100049u, 0x60100009u, 0x60100018u, 0x60100023u})
            scenes.push_back(Numbered(HudId::DecodeScene(id), {1, 2, 3}));
        scenes.push_back(Numbered(HudId::DecodeScene(0x60100020u), {1, 2, 3}));
        scenes.push_back(Numbered(HudId::DecodeScene(0x60100017u), {1, 203, 303, 403}));
        // The ids above belong to one layout file, so their scenes are registered together in a
        // single call under one of them.
        ASSERT_EQ(RegisterFor(0x60100023u, scenes), 1);
    }
    void TearDown() override
    {
        gGameProgress = cGameProgress{};
        cListElements::TearDown();
    }
    static cSubMenuListPanel* Panel(std::uint32_t id)
    {
        // The cast gives null both when nothing was created and when another class was, so the
        // callers' null check covers the two cases.
        return dynamic_cast<cSubMenuListPanel*>(HudWorkManager::Create(id, 20, -1));
    }
    static std::vector<int> Values(const cHudListPanel* panel)
    {
        std::vector<int> v;
        for (int i = 0; i < panel->GetRowCount(); ++i)
            v.push_back(panel->GetRow(i)->GetData0());
        return v;
    }
};

TEST_F(cSubMenuTest, GridFollowsTheEntryCount)
{
    struct Case {
        int count, columns, shownPart;
        std::vector<int> parts;
    };
    // Up to 4 entries take 2 columns, up to 6 take 3 and more take 4, on two grid rows throughout.
    // The background part follows as 14 + columns: 5 entries give 3 columns, 6 slots and part 17.
    const Case cases[] = {{1, 2, 16, {4, 6, 11, 13}},           {4, 2, 16, {4, 6, 11, 13}},
                          {5, 3, 17, {3, 5, 7, 10, 12, 14}},    {6, 3, 17, {3, 5, 7, 10, 12, 14}},
                          {7, 4, 18, {2, 4, 6, 8, 9, 11, 13, 15}}, {12, 4, 18, {2, 4, 6, 8, 9, 11, 13, 15}}};
    for (const Case& c : cases) {
        cSubMenuListPanel* panel = Panel(cSubMenuListPanel::kWeaponsA);
        ASSERT_NE(panel, nullptr);
        panel->SetGridBySize(c.count);
        EXPECT_EQ(panel->GetColumns(), c.columns) << c.count;
        EXPECT_EQ(panel->GetGridRows(), 2) << c.count;
        std::vector<int> parts;
        for (int i = 0; i < panel->GetPartCount(); ++i)
            parts.push_back(panel->GetPartAt(i));
        EXPECT_EQ(parts, c.parts) << c.count;
        // Visible rows counts slots, not grid lines. It stops at 8, so 12 entries do not all fit
        // in view.
        EXPECT_EQ(panel->GetVisibleRows(), static_cast<int>(c.parts.size())) << c.count;
        EXPECT_EQ(panel->GetTopRow(), 1) << c.count;
        for (int part : {16, 17, 18})
            EXPECT_EQ(panel->IsPartVisible(part), part == c.shownPart ? 1 : 0) << c.count << " part " << part;
        ASSERT_NE(panel->GetCursor(), nullptr);
        EXPECT_EQ(panel->GetCursor()->GetHudId(), cSubMenuListPanel::kGridCursorId);
        panel->Close();
    }
}

TEST_F(cSubMenuTest, WeaponFillLeavesOutThirteenToFifteenAndMarksTheSet)
{
    WeaponSetState& w = gGameProgress.weaponSets;
    // Weapon 8 comes after the three left-out codes, so the fill has to skip them and go on, not
    // stop at 13.
    for (int code : {1, 2, 13, 14, 15, 8})
        w.SetWeaponOwned(code);
    w.SetWeapon(0, 0, 2);
    cSubMenuListPanel* panel = Panel(cSubMenuListPanel::kWeaponsA);
    ASSERT_NE(panel, nullptr);
    panel->FillWeapons(0, 3);
    EXPECT_EQ(Values(panel), (std::vector<int>{1, 2, 8}));
    EXPECT_EQ(panel->GetColumns(), 2) << "three rows take the 2 x 2 grid";
    // Row 0 on slot 0 (part 4), row 2 on slot 2 (part 11).
    EXPECT_EQ(panel->GetRow(0)->TargetPart(panel->GetRow(0)->GetIndex()), 4);
    // The 2 x 2 grid uses parts 4, 6, 11 and 13 in this order, so index 2 lands on 11.
    EXPECT_EQ(panel->GetRow(2)->TargetPart(panel->GetRow(2)->GetIndex()), 11);
    // This part 4 belongs to the row and marks a weapon in the set; the 4 above is a slot part of
    // the panel.
    EXPECT_EQ(panel->GetRow(1)->IsPartVisible(4), 1) << "weapon 2 is in the set";
    EXPECT_EQ(panel->GetRow(0)->IsPartVisible(4), 0);
    panel->FillWeapons(0, 3);
    EXPECT_EQ(panel->GetRowCount(), 3) << "a refill replaces the rows";
}

TEST_F(cSubMenuTest, NumberedPresetScrollsAndDecides)
{
    cSubMenuListPanel* panel = Panel(cSubMenuListPanel::kNumbered);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Values(panel), (std::vector<int>{0, 1, 2, 3, 8, 7, 0, 6}));
    EXPECT_EQ(panel->GetRowStyle(0), cSubMenuListPanel::kRowStyle);
    // The panel was created with priority 20; its rows take one more and the cursor two more, so
    // the cursor's number stays above both.
    EXPECT_EQ(panel->GetRow(0)->GetPriority(), 21);
    ASSERT_NE(panel->GetCursor(), nullptr);
    EXPECT_EQ(panel->GetCursor()->GetPriority(), 22);
    ASSERT_NE(panel->GetArrows(), nullptr);
    EXPECT_EQ(panel->GetArrows()->GetPriority(), cHudListPanel::kArrowPriority);
    EXPECT_EQ(panel->GetArrows()->IsPartVisible(3), 1) << "rows below the view";
    EXPECT_EQ(panel->GetArrows()->IsPartVisible(2), 0);
    // Down five times: the current row leaves the four visible rows.
    for (int i = 0; i < 5; ++i) {
        // The value 4 means down. It is cleared after each Update, so one pass of the loop is one
        // press and five passes move from row 0 to row 5.
        HudMenuDirection = 4;
        EXPECT_EQ(panel->Update(0), nullptr);
        HudMenuDirection = 0;
    }
    EXPECT_EQ(panel->GetCurrentIndex(), 5);
    EXPECT_EQ(panel->GetPreviousIndex(), 4);
    // With four visible rows and row 5 the last of them, the view holds rows 2 to 5 and row 5 has
    // slot 5 - 2 + 1 = 4. Rows 0 and 1 lie above and 6 and 7 below, so both arrows show.
    EXPECT_EQ(panel->GetTopRow(), 2);
    EXPECT_EQ(panel->SlotOf(5), 4) << "the last visible slot";
    EXPECT_EQ(panel->GetArrows()->IsPartVisible(2), 1);
    EXPECT_EQ(panel->GetArrows()->IsPartVisible(3), 1);
    EXPECT_EQ(panel->GetRow(5)->IsFocused(), 1);
    EXPECT_EQ(panel->GetRow(4)->IsFocused(), 0);
    HudMenuTrigger = 0x10;
    EXPECT_EQ(panel->Update(0), panel->GetRow(5));
    // The trigger is still set here, so the null result comes from the argument 1 and not from a
    // missing press.
    EXPECT_EQ(panel->Update(1), nullptr) << "no input read";
    HudMenuTrigger = 0;
    // Row and cursor are fetched before Close, since afterwards they are checked through these
    // pointers and not through the panel.
    cHudListItem* row = panel->GetRow(0);
    cHudCursor* cursor = panel->GetCursor();
    panel->Close();
    EXPECT_EQ(row->IsDead(), 1);
    EXPECT_EQ(cursor->IsDead(), 1);
}

TEST_F(cSubMenuTest, IndexedFillsShowTheirOwnIndex)
{
    cSubMenuListPanel* panel = Panel(cSubMenuListPanel::kList6A);
    ASSERT_NE(panel, nullptr);
    panel->FillNumbered15();
    ASSERT_EQ(panel->GetRowCount(), 15);
    EXPECT_EQ(panel->GetRowStyle(14), cSubMenuListPanel::kStyle15);
    EXPECT_EQ(panel->GetRow(14)->GetLabelValue(), 14);
    panel->FillNumbered11();
    ASSERT_EQ(panel->GetRowCount(), 11);
    EXPECT_EQ(panel->GetRow(10)->GetData0(), 10);
    panel->FillNumbered8(42);
    EXPECT_EQ(Values(panel), (std::vector<int>{0, 1, 2, 3, 8, 7, 0, 6}));
    // The argument goes only into the last row's label; its data value stays 6, as the list above
    // shows.
    EXPECT_EQ(panel->GetRow(7)->GetLabelValue(), 42);
}

class cShortcutPageTest : public cSubMenuTest {
protected:
    static constexpr std::uint32_t kTabId = 0x903u;
    void SetUp() override
    {
        cSubMenuTest::SetUp();
        // The base SetUp clears the creator, so this one has to be installed after it and before
        // the page and the tab are created. Just kTabId gets a page widget; other ids go to the
        // list classes.
        HudWorkFactory::SetTestCreator([](std::uint32_t id) -> cHudWork* {
            return id == kTabId ? HudWorkFactory::Make<cHudPageWidget>() : list_test::MakeListClasses(id);
        });
        page = dynamic_cast<cItemShortcutPage*>(HudWorkManager::Create(cItemShortcutPage::kHudId, 30, -1));
        ASSERT_NE(page, nullptr);
        tab = dynamic_cast<cHudPageWidget*>(HudWorkManager::Create(kTabId, 30, -1));
        ASSERT_NE(tab, nullptr);
        page->SetListWidget(tab);
    }
    void TearDown() override
    {
        page->Close();
        HudWorkFactory::SetTestCreator(nullptr);
        cSubMenuTest::TearDown();
    }
    // The step until it ends (at most 8 calls), the trigger pressed once it runs.
    static int Run(cItemShortcutPage* p, int (cItemShortcutPage::*step)(), std::uint32_t trigger)
    {
        // The trigger is held back until state 1, so the opening call sees no press. A result of 0
        // after eight calls means that the step never ended, which the tests do not accept.
        for (int i = 0; i < 8; ++i) {
            HudMenuTrigger = p->GetState() == 1 ? trigger : 0;
            const int result = (p->*step)();
            HudMenuTrigger = 0;
            if (result != 0)
                return result;
        }
        return 0;
    }
    cItemShortcutPage* page = nullptr;
    cHudPageWidget* tab = nullptr;
};

TEST_F(cShortcutPageTest, ConfirmSetsTheSlotAndTheSameItemEmptiesIt)
{
    // The slot starts with another item, so the first confirmation has to replace 5 with 7;
    // finding 7 there, the second one empties the slot.
    ItemSetShortcut(2, 5);
    page->SetChosenItem(7);
    // Right chooses slot 2.
    EXPECT_EQ(page->StepChooseSlot(), 0);
    HudMenuDirection = 2;
    EXPECT_EQ(page->StepChooseSlot(), 0);
    HudMenuDirection = 0;
    EXPECT_EQ(page->GetChosenSlot(), 2);
    EXPECT_EQ(Run(page, &cItemShortcutPage::StepChooseSlot, 0x10), 1);
    EXPECT_EQ(Run(page, &cItemShortcutPage::StepConfirm, 0x10), cItemShortcutPage::kAssigned);
    EXPECT_EQ(ItemGetShortcut(2), 7);
    EXPECT_EQ(Run(page, &cItemShortcutPage::StepConfirm, 0x10), cItemShortcutPage::kAssigned);
    EXPECT_EQ(ItemGetShortcut(2), -1) << "the same item empties the slot";
    // Item 7 is still chosen and the slot is empty, so a cancel that wrote anything would show up
    // as 7 in the slot. The step's -1 means cancelled, the slot's -1 means empty.
    EXPECT_EQ(Run(page, &cItemShortcutPage::StepConfirm, 0x20), -1);
    EXPECT_EQ(ItemGetShortcut(2), -1) << "cancel changes nothing";
    EXPECT_EQ(page->GetChild(1, 3), nullptr) << "the confirmation panel is closed";
}

TEST_F(cShortcutPageTest, FrameShowsOnTheItemTabsWhileActiveAndATabChangeRestarts)
{
    cHudWork* frame = page->GetChild(0, 0);
    ASSERT_NE(frame, nullptr) << "the frame is made on open";
    EXPECT_EQ(frame->GetHudId(), cItemShortcutPage::kFrameId);
    struct Case {
        int wanted, tab, shown;
    };
    // The frame needs both an open sub-page and an item tab: tabs 2 and 4 show it, tab 0 does not,
    // and closing hides it even on tab 2.
    for (const Case c : {Case{1, 2, 1}, Case{1, 0, 0}, Case{0, 2, 0}, Case{1, 4, 1}}) {
        if (c.wanted != 0)
            page->OpenSubPage();
        else
            page->CloseSubPage();
        tab->SetIndex(c.tab);
        // KeepIndex makes the new tab count as unchanged, so Update does not take it for a tab
        // change. It is left out before the last Update on purpose, and the state falls back to 0.
        tab->KeepIndex();
        page->Update();
        EXPECT_EQ(frame->IsPartVisible(1), c.shown) << c.wanted << " tab " << c.tab;
    }
    // Tab 0 runs the idle machine: state 1; a tab change puts it back to 0.
    tab->SetIndex(0);
    tab->KeepIndex();
    page->Update();
    EXPECT_EQ(page->GetState(), 1);
    tab->SetIndex(3);
    page->Update();
    EXPECT_EQ(page->GetState(), 0);
}

TEST_F(cShortcutPageTest, ItemStepRaisesTheListAndKeepsItsCurrentItem)
{
    auto* list = dynamic_cast<cHudList*>(HudWorkManager::Create(list_test::kList, 40, -1));
    ASSERT_NE(list, nullptr);
    static constexpr std::int32_t kListSlots[7] = {1, 2, 3, 4, 5, 6, 7};
    list->SetPartTable(kListSlots, 7);
    list->SetVisibleRows(5);
    for (int item : {4, 9})
        ASSERT_NE(list->AddItem(list_test::kRow, 41, item, 0, 0), nullptr);
    list->SetCursor(1, 1);
    page->SetItemList(list);
    // Both ways out are run on the same list: confirming returns 1 and cancelling -1. Each must
    // restore priority 40 and state 0, or the second pass would not start from the opening call.
    for (std::uint32_t trigger : {0x10u, 0x20u}) {
        EXPECT_EQ(page->StepChooseItem(), 0);
        EXPECT_EQ(list->GetPriority(), HudMenuPriority(10, 0));
        EXPECT_EQ(Run(page, &cItemShortcutPage::StepChooseItem, trigger), trigger == 0x10u ? 1 : -1);
        EXPECT_EQ(page->GetChosenItem(), 9);
        EXPECT_EQ(list->GetPriority(), 40) << "restored on " << trigger;
        EXPECT_EQ(page->GetState(), 0);
    }
    // The page is detached before the list closes, because the fixture closes the page later and
    // it should not hold a closed list by then.
    page->SetItemList(nullptr);
    list->Close();
}

} // namespace
