// The weapon set panel on fixture layouts of its file: weapon classes and
// the cursor's moves, commit and unequip.

#include "ListTestSupport.h"

#include "state/GameProgress.h"
#include "ui/element/cHudWeaponIcon.h"
#include "ui/element/cHudWeaponSetPanel.h"

#include <gtest/gtest.h>

namespace {

using namespace list_test;

// Fixture for the real panel: SetUp registers the panel's layout and its frame layout, and each
// test fills the global progress first, then calls Panel(), since the panel shows what the
// progress holds.
class cWeaponSetPanelTest : public cListElements {
protected:
    void SetUp() override
    {
        cListElements::SetUp();
        HudWorkFactory::SetTestCreator(nullptr);
        // The progress is global, so it is cleared here and in TearDown; otherwise weapons set by
        // one test would show in the next.
        cGameProgress::Clear();
        const auto iconParts = {1, 2, 10, 11, 100, 200, 300, 301, 302, 400, 401, 901};
        ASSERT_EQ(RegisterFor(cHudWeaponSetPanel::kHudId,
                              {Numbered(3, {10, 11, 12, 100, 101, 102, 103, 104, 105, 106}), Numbered(22, iconParts),
                               Numbered(32, iconParts)}),
                  1);
        ASSERT_EQ(RegisterFor(cHudWeaponSetPanel::kFrameId, {Numbered(102, {1}), Numbered(111, {110, 111, 112})}), 1);
    }
    void TearDown() override
    {
        cGameProgress::Clear();
        cListElements::TearDown();
    }
    cHudWeaponSetPanel* Panel()
    {
        auto* panel = dynamic_cast<cHudWeaponSetPanel*>(HudWorkManager::Create(cHudWeaponSetPanel::kHudId, 20, -1));
        EXPECT_NE(panel, nullptr);
        return panel;
    }
    // Sets the global direction for one step and zeroes it afterwards, so the next call starts
    // with no key held. A nonzero accessory picks the accessory step.
    static void Press(cHudWeaponSetPanel* panel, std::uint32_t direction, int accessory = 0)
    {
        HudMenuDirection = direction;
        if (accessory != 0)
            panel->StepAccessory();
        else
            panel->StepWeapon();
        HudMenuDirection = 0;
    }
};

// weapon, set and slot go into BeginWeapon; cursor and weaponClass are expected right after it,
// and after is the cursor once press has been stepped.
struct cPlaceCase {
    int weapon, set, slot;
    int cursor, weaponClass;
    std::uint32_t press;
    int after;
};

TEST_F(cWeaponSetPanelTest, WeaponClassesMoveTheCursor)
{
    // Slots count as set * 2 + slot. Class 0 walks all four and wraps: set 1, slot 1 is 3, and
    // down gives 0. Class 1 moves between 0 and 2, class 2 between 1 and 3, so weapon 8 begun at
    // set 1, slot 0 lands on 3 instead of 2.
    for (const cPlaceCase& c : {cPlaceCase{4, 0, 0, 0, 0, HudMenuInput::kDown, 1}, {4, 1, 1, 3, 0, HudMenuInput::kDown, 0},
                                {8, 1, 0, 3, 2, HudMenuInput::kUp, 1}, {8, 0, 0, 1, 2, HudMenuInput::kDown, 3},
                                {2, 0, 0, 0, 1, HudMenuInput::kDown, 2}, {2, 1, 0, 2, 1, HudMenuInput::kUp, 0},
                                {0, 0, 1, 1, 0, HudMenuInput::kUp, 0}}) {
        SCOPED_TRACE(c.weapon * 100 + c.set * 10 + c.slot);
        gGameProgress.weaponSets.SetWeapon(0, 0, 17);
        gGameProgress.weaponSets.SetWeapon(0, 1, 17);
        gGameProgress.weaponSets.SetWeapon(1, 0, 17);
        gGameProgress.weaponSets.SetWeapon(1, 1, 17);
        cHudWeaponSetPanel* panel = Panel();
        panel->BeginWeapon(c.weapon, c.set, c.slot);
        EXPECT_EQ(panel->GetCursor(), c.cursor);
        EXPECT_EQ(panel->GetWeaponClass(), c.weaponClass);
        Press(panel, c.press);
        EXPECT_EQ(panel->GetCursor(), c.after);
        // Nothing was committed here, so ending the move must leave no moving icon behind.
        panel->EndWeapon();
        EXPECT_EQ(panel->GetMovingIcon(), nullptr);
        panel->Close();
    }
}

TEST_F(cWeaponSetPanelTest, CommitPutsTheMovingIconInTheSlot)
{
    gGameProgress.weaponSets.SetWeapon(1, 1, 3);
    cHudWeaponSetPanel* panel = Panel();
    ASSERT_NE(panel->GetWeaponIcon(3), nullptr);
    EXPECT_EQ(panel->GetWeaponIcon(3)->GetWeaponCode(), 3);
    // Kept because the commit replaces the icon in slot 3; the old one is then read through this
    // pointer to see it marked dead.
    cHudWeaponIcon* old = panel->GetWeaponIcon(3);
    panel->BeginWeapon(8, 1, 0);
    cHudWeaponIcon* moving = panel->GetMovingIcon();
    ASSERT_NE(moving, nullptr);
    panel->CommitWeapon();
    EXPECT_EQ(panel->GetWeaponIcon(3), moving);
    EXPECT_EQ(panel->GetWeaponIcon(3)->GetWeaponCode(), 8);
    EXPECT_EQ(old->IsDead(), 1);
    panel->EndWeapon();
    EXPECT_EQ(moving->IsDead(), 0) << "the committed icon stays";
}

TEST_F(cWeaponSetPanelTest, EquippedAccessoryKeepsItsSlotAndUnequips)
{
    gGameProgress.weaponSets.EquipAccessory(1, 5);
    cHudWeaponSetPanel* panel = Panel();
    EXPECT_EQ(panel->GetAccessoryIcon(1)->GetAccessoryCode(), 5);
    // Slot 0 is asked for, but accessory 5 is already equipped in slot 1, and that slot wins.
    panel->BeginAccessory(5, 0);
    EXPECT_EQ(panel->GetCursor(), 1) << "its own slot";
    Press(panel, HudMenuInput::kDown, 1);
    EXPECT_EQ(panel->GetCursor(), 1) << "an equipped accessory does not move";
    panel->CommitUnequip();
    EXPECT_EQ(panel->GetAccessoryIcon(1)->GetAccessoryCode(), 0);
    panel->EndAccessory();

    // Accessory 3 is not equipped, so it starts at the slot asked for and can move.
    panel->BeginAccessory(3, 0);
    EXPECT_EQ(panel->GetCursor(), 0);
    Press(panel, HudMenuInput::kDown, 1);
    EXPECT_EQ(panel->GetCursor(), 1);
    Press(panel, HudMenuInput::kDown, 1);
    EXPECT_EQ(panel->GetCursor(), 0) << "wraps over the two slots";
    panel->CommitAccessory();
    EXPECT_EQ(panel->GetAccessoryIcon(0)->GetAccessoryCode(), 3);
    panel->EndAccessory();

    // This accessory sits at index 2, past the two slots that the others wrap over, even though
    // slot 0 is asked for and up is pressed.
    panel->BeginAccessory(cHudWeaponSetPanel::kAlwaysLastAccessory, 0);
    Press(panel, HudMenuInput::kUp, 1);
    EXPECT_EQ(panel->GetCursor(), 2);
}

} // namespace
