// The set select menu over fixture layouts: the controller's leave by
// depth, the tab wrap, the accessory toggle, the mixing panel's counts and
// recipes, the shortcut cursor and the picture viewer's range.

#include "../element/ListTestSupport.h"

#include "state/GameProgress.h"
#include "scene/ItemInventory.h"
#include "ui/element/HudId.h"
#include "ui/element/HudMenuInput.h"
#include "ui/hud/HudCueLog.h"
#include "ui/menu/cHudItemPageList.h"
#include "ui/menu/cHudCompoundPanel.h"
#include "ui/menu/cHudPictureViewer.h"
#include "ui/menu/cHudSetSelectMenu.h"
#include "ui/menu/cHudShortcutPanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using list_test::Numbered;

// Each test starts with cleared progress, empty weapon sets and an empty inventory, all of them
// global, and the tear-down clears them again. The layouts are registered under the back element's
// id and serve the menu and the panels alike.
class cSetSelectTest : public list_test::cListElements {
protected:
    void SetUp() override
    {
        cListElements::SetUp();
        HudWorkFactory::SetTestCreator(nullptr);
        cGameProgress::Clear();
        gGameProgress.weaponSets.Reset();
        ItemResetInventory();
        ASSERT_EQ(RegisterFor(cHudSetSelectMenu::kBackId,
                              {Numbered(1, {1}), Numbered(2, {1, 2, 3, 4, 5, 6}), Numbered(7, {1}),
                               Numbered(9, {1, 2}), Numbered(10, {1}), Numbered(16, {1, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 23, 24, 25, 26, 27, 28}),
                               Numbered(17, {1, 203, 303, 403}), Numbered(54, {1}),
                               Numbered(22, {1, 2, 3, 4, 5, 6, 7, 8, 10, 20}), Numbered(19, {1, 2, 3, 4, 5, 6, 8}),
                               Numbered(20, {1, 2}), Numbered(49, {1})}),
                  1);
        // The recipe lookup is static and outlives a panel. Null hands the decision to the item
        // mixing table, so a test's own lookup must not leak into the next test.
        cHudCompoundPanel::SetRecipeLookup(nullptr);
    }
    void TearDown() override
    {
        cHudCompoundPanel::SetRecipeLookup(nullptr);
        ItemResetInventory();
        cGameProgress::Clear();
        cListElements::TearDown();
    }
    static cHudSetSelectMenu* Running()
    {
        auto* m = dynamic_cast<cHudSetSelectMenu*>(HudWorkManager::Create(cHudSetSelectMenu::kId, 64, -1));
        if (m == nullptr)
            return nullptr;
        // Gives the menu up to three updates to start and returns it even if it is not running
        // yet, so callers check the state where it matters.
        for (int i = 0; i < 3 && m->GetState() != cHudSetSelectMenu::kRunning; ++i)
            m->Update();
        return m;
    }
};

TEST(SetSelectTables, PrioritiesCellsAndMessages)
{
    // The expected priorities are offsets from the back element's default, so the checks hold if
    // that default changes.
    const int base = HudId::GetDefaultPriority(cHudSetSelectMenu::kBackId);
    EXPECT_EQ(SetSelectPriority(1), base + 5);
    EXPECT_EQ(SetSelectPriority(11), base + 70);
    EXPECT_EQ(SetSelectPriority(12), base);
    // The second argument adds to the offset only while the sum stays below 256. Otherwise it is
    // dropped and base + 10 remains, just as the 300 in the next line leaves base + 70.
    EXPECT_EQ(SetSelectPriority(2, 2), base + 12 < 256 ? base + 12 : base + 10);
    EXPECT_EQ(SetSelectPriority(11, 300), base + 70);
    EXPECT_EQ(SetSelectWeaponCell(6), 7);
    EXPECT_EQ(SetSelectWeaponCell(8), 4);
    // 13 has no weapon cell and gives 0, as 9 does for accessories below.
    EXPECT_EQ(SetSelectWeaponCell(13), 0);
    EXPECT_EQ(SetSelectAccessoryCell(8), 7);
    EXPECT_EQ(SetSelectAccessoryCell(9), 0);
    EXPECT_EQ(SetSelectGridMessage(2, 1), 0x40000129u);
    EXPECT_EQ(SetSelectGridMessage(1, 0), 0x40000126u);
    EXPECT_EQ(cHudSetSelectMenu::PageId(5), 0x60099060u);
    EXPECT_EQ(cHudSetSelectMenu::StripPart(4), 6);
}

TEST_F(cSetSelectTest, EquippingTheAccessoryAlreadyInTheColumnTakesItOff)
{
    gGameProgress.weaponSets.SetAccessoryOwned(3);
    EXPECT_EQ(SetSelectEquipAccessory(1, 3), 1);
    EXPECT_EQ(gGameProgress.weaponSets.GetEquippedAccessory(1), 3);
    // The same call again works as a toggle: it also answers 1, but the column is now empty, which
    // reads as 0.
    EXPECT_EQ(SetSelectEquipAccessory(1, 3), 1);
    EXPECT_EQ(gGameProgress.weaponSets.GetEquippedAccessory(1), 0);
    // Column 3, accessory 13 and column -1 are all refused with 0.
    EXPECT_EQ(SetSelectEquipAccessory(3, 3), 0);
    EXPECT_EQ(SetSelectEquipAccessory(0, 13), 0);
    EXPECT_EQ(SetSelectEquipAccessory(-1, 2), 0);
}

TEST_F(cSetSelectTest, CancelLeavesAtDepthZeroOnlyAndTheTabWraps)
{
    cHudSetSelectMenu* m = Running();
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->GetState(), cHudSetSelectMenu::kRunning);
    EXPECT_EQ(m->GetDepth(), 1);
    // The menu starts at depth 1, where cancel must not end it. Only after SetDepth(0) does the
    // same key leave.
    list_test::StepWith(m, HudMenuInput::kCancelA);
    EXPECT_EQ(m->GetState(), cHudSetSelectMenu::kRunning);
    m->SetDepth(0);
    // Left from tab 0 wraps to tab 5, so the next-page key then wraps forward from 5 to 0.
    list_test::StepWith(m, 0, HudMenuInput::kLeft);
    EXPECT_EQ(m->GetTab(), 5);
    list_test::StepWith(m, cHudSetSelectMenu::kNextPage);
    EXPECT_EQ(m->GetTab(), 0);
    list_test::StepWith(m, HudMenuInput::kCancelA);
    // Leaving takes one more frame: the cancel step itself does not finish the menu, the following
    // update does.
    EXPECT_EQ(m->IsDone(), 0);
    m->Update();
    EXPECT_EQ(m->IsDone(), 1);
}

TEST_F(cSetSelectTest, TheMixKeepsCountsWithinThirtyAndTheHeldAndNeedsARecipe)
{
    // The two amounts test different limits: with 40 held the cap of 30 applies, with 2 held the
    // stock itself does.
    ItemSetCount(0, 40);
    ItemSetCount(1, 2);
    auto* p = dynamic_cast<cHudCompoundPanel*>(HudWorkManager::Create(cHudCompoundPanel::kId, 64, -1));
    ASSERT_NE(p, nullptr);
    // Input is passed in globals, so it is set for exactly one Step and cleared again. Otherwise
    // the key would still be down in the next call.
    const auto step = [p](std::uint32_t trigger, std::uint32_t direction) {
        HudMenuTrigger = trigger;
        HudMenuDirection = direction;
        const int r = p->Step();
        HudMenuTrigger = 0;
        HudMenuDirection = 0;
        return r;
    };
    ASSERT_EQ(ItemGetCount(0), 40);
    // Five presses more than the cap, so the last ones must change nothing.
    for (int i = 0; i < 35; ++i)
        step(0, HudMenuInput::kRight);
    EXPECT_EQ(p->GetUsed(0), 30);
    step(0, HudMenuInput::kDown);
    ASSERT_EQ(p->GetPosition(), 1);
    for (int i = 0; i < 5; ++i)
        step(0, HudMenuInput::kRight);
    EXPECT_EQ(p->GetUsed(1), 2);
    // From ingredient 1 the first step reaches ingredient 2, which stays at 0, and the second
    // reaches the mix button.
    step(0, HudMenuInput::kDown);
    step(0, HudMenuInput::kDown);
    ASSERT_EQ(p->GetPosition(), cHudCompoundPanel::kMix);
    // No recipe fits (30, 2, 0), so the answer is 0, and both the chosen amounts and the stock
    // stay as they were.
    EXPECT_EQ(step(HudMenuInput::kDecide, 0), 0);
    EXPECT_EQ(p->GetUsed(0), 30);
    EXPECT_EQ(ItemGetCount(0), 40);
    // The test's lookup accepts exactly these amounts and makes item 7. The mix then takes 30 of
    // 40 and 2 of 2, leaving 10 and 0, and clears the chosen amounts.
    cHudCompoundPanel::SetRecipeLookup([](int a, int b, int c) { return a == 30 && b == 2 && c == 0 ? 7 : -1; });
    EXPECT_EQ(step(HudMenuInput::kDecide, 0), 7);
    EXPECT_EQ(ItemGetCount(0), 10);
    EXPECT_EQ(ItemGetCount(1), 0);
    EXPECT_EQ(p->GetUsed(0), 0);
    EXPECT_EQ(step(HudMenuInput::kCancelA, 0), -1);
}

TEST_F(cSetSelectTest, ShortcutCursorAndPictureRange)
{
    auto* s = dynamic_cast<cHudShortcutPanel*>(HudWorkManager::Create(cHudShortcutPanel::kId, 64, -1));
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->GetCursor(), nullptr);
    s->Select(2);
    EXPECT_EQ(s->GetSelected(), 2);
    EXPECT_EQ(s->GetCursor()->GetIndex(), 2);
    // 3 is outside the panel's range, so the call is ignored and the cursor's 2 is kept instead of
    // being clamped or wrapped.
    s->Select(3);
    EXPECT_EQ(s->GetSelected(), 2);
    auto* v = dynamic_cast<cHudPictureViewer*>(HudWorkManager::Create(cHudPictureViewer::kId, 64, -1));
    ASSERT_NE(v, nullptr);
    // 4 and -1 lie just outside the pictures' range, and Show answers 0 for both.
    EXPECT_EQ(v->Show(4), 0);
    EXPECT_EQ(v->Show(-1), 0);
    EXPECT_EQ(cHudPictureViewer::PictureId(3), 0x60104000u);
}

// Without a test lookup the item mixing table decides: (10, 10, 10) makes
// item 11 and takes the ingredients.
TEST_F(cSetSelectTest, TheMixUsesTheItemMixingTable)
{
    // Twelve of each is two more than the recipe takes, so the remainder of 2 shows that exactly
    // ten were used.
    for (int i = 0; i < 3; ++i)
        ItemSetCount(i, 12);
    auto* p = dynamic_cast<cHudCompoundPanel*>(HudWorkManager::Create(cHudCompoundPanel::kId, 64, -1));
    ASSERT_NE(p, nullptr);
    const auto move = [p](std::uint32_t direction) {
        HudMenuDirection = direction;
        p->Step();
        HudMenuDirection = 0;
    };
    // Each round sets one ingredient to 10 and moves down, so the third move down ends on the mix
    // button.
    for (int i = 0; i < 3; ++i) {
        for (int k = 0; k < 10; ++k)
            move(HudMenuInput::kRight);
        move(HudMenuInput::kDown);
    }
    ASSERT_EQ(p->GetPosition(), cHudCompoundPanel::kMix);
    HudMenuTrigger = HudMenuInput::kDecide;
    EXPECT_EQ(p->Step(), 11);
    HudMenuTrigger = 0;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ItemGetCount(i), 2) << "ingredient " << i;
}

// The page keys move the tab with the cursor cue, as left and right do.
TEST_F(cSetSelectTest, PageKeysMoveTheTabWithTheCursorCue)
{
    cHudSetSelectMenu* m = Running();
    ASSERT_NE(m, nullptr);
    m->SetDepth(0);
    // Static so that the watcher lambda can reach it without a capture. It is cleared because it
    // would keep its contents if the test ran again in the same process.
    static std::vector<int> cues;
    cues.clear();
    SetHudCueWatcher([](int cue) { cues.push_back(cue); });
    list_test::StepWith(m, cHudSetSelectMenu::kNextPage);
    list_test::StepWith(m, cHudSetSelectMenu::kPrevPage);
    // Removed before the checks, so no later cue reaches this test's list.
    SetHudCueWatcher(nullptr);
    // One page forward and one back return to tab 0, so the two cues are what proves that both
    // keys moved it.
    EXPECT_EQ(m->GetTab(), 0);
    EXPECT_EQ(std::count(cues.begin(), cues.end(), cHudSetSelectMenu::kTabCue), 2);
}

// The item page lists every usable item of its order, a used-up one too,
// and no item never obtained.
TEST_F(cSetSelectTest, ItemListShowsUsableItemsEvenWhenUsedUp)
{
    // Three cases side by side: item 3 is obtained and in stock, item 4 is obtained with none
    // left, and item 5 has stock but was never obtained. Being obtained decides the row, not the
    // count.
    ItemMarkObtained(3);
    ItemSetCount(3, 2);
    ItemMarkObtained(4); // held once, none left
    ItemSetCount(5, 1);  // a count without ever being obtained
    // These two checks pin down the premise: item 4 really has none left and still counts as
    // usable, so its row below comes from that and not from stock.
    ASSERT_EQ(ItemGetCount(4), 0);
    ASSERT_EQ(ItemIsUsable(4), 1);
    auto* list = dynamic_cast<cHudItemPageList*>(HudWorkManager::Create(cHudItemPageList::kId, 64, -1));
    ASSERT_NE(list, nullptr);
    // The inventory is filled before this call, so the rows checked below reflect all three items.
    list->Build();
    EXPECT_EQ(list->HasRow(3), 1);
    EXPECT_EQ(list->HasRow(4), 1);
    EXPECT_EQ(list->HasRow(5), 0);
    list->Close();
}

} // namespace
