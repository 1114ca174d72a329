// The save and load menus' controller over the slot list element: the
// catalogue listed into rows, decide by the slot's status, the load
// question, the cancel, and what ending the menu leaves behind; closing the
// rooms' save dialog (its runs are SaveDialogThreads_test's).

#include "SaveSlotMenuFixture.h"

#include "hw/app/GameFlags.h"
#include "hw/input/InputPoll.h"
#include "hw/input/KeyCode.h"
#include "hw/input/cInputMapper.h"
#include "ui/element/HudMenuInput.h"
#include "scene/SceneManager.h"
#include "scene/TitleSignIn.h"

#include <gtest/gtest.h>

namespace {

using savemenu_test::cSlotMenu;

// Runs the slot menu through the static HudSaveSlotMenu calls, frame by frame, with pressed
// buttons and message window answers supplied by the test. StartLoad or StartSave opens it, some
// frames bring it to the choose state, and a decide, cancel or delete request moves it on from
// there. Frames gives 1 once the menu has ended and 0 while it goes on. The result is read after
// that, and End then closes the menu and releases the chapter data. The last test covers
// SaveDialog::Close while a menu it did not open is running.
TEST_F(cSlotMenu, TheLoadMenuListsEverySlotAndEndsOnACancel)
{
    HudSaveSlotMenu::StartLoad();
    ASSERT_EQ(HudSaveSlotMenu::IsOpen(), 1);
    ASSERT_EQ(ChapterData::IsAllocated(), 1) << "the catalogue opens with the menu";
    Frames(8);
    ASSERT_EQ(HudSaveSlotMenu::GetState(), HudSaveSlotMenu::kChoose)
        << "state " << HudSaveSlotMenu::GetState() << " step " << HudSaveSlotMenu::GetStep();
    cSaveMenuPanel* panel = HudSaveSlotMenu::GetPanel();
    ASSERT_NE(panel->GetList(), nullptr);
    EXPECT_EQ(panel->GetList()->GetEntryCount(), 30);
    EXPECT_EQ(HudPointerSelection.hitMap, &SaveMenuMouseTarget()) << "the slot list is the mouse target";
    EXPECT_EQ(HudPointerSelection.owner, panel);
    EXPECT_EQ(HudPointerSelection.mode, 2);
    EXPECT_EQ(Frames(1, 0x20), 1) << "cancel";
    EXPECT_EQ(HudSaveSlotMenu::WasConfirmed(), 0);
    HudSaveSlotMenu::End();
    EXPECT_EQ(HudSaveSlotMenu::IsOpen(), 0);
    EXPECT_EQ(ChapterData::IsAllocated(), 0) << "and closes with it";
}

// The screen's layouts without the slot list's (a game folder without the
// screen's data): no row is made and both menus end at once as a cancel.
class cSlotMenuWithoutList : public cSlotMenu {
protected:
    // Overrides the scene list that the base fixture offers, so the menu itself runs unchanged and
    // only its data differs.
    std::vector<fixtures::IddScene> Scenes() const override
    {
        std::vector<fixtures::IddScene> scenes = cSlotMenu::Scenes();
        // Removal is by position, so this depends on the order of the base fixture's scenes.
        // Putting a scene in front of the slot list there would make this drop the wrong one.
        scenes.erase(scenes.begin() + 3); // scene 4, the slot list
        return scenes;
    }
};

TEST_F(cSlotMenuWithoutList, WithoutTheSlotListsLayoutTheMenuEndsAsACancel)
{
    // Both menus run in one test, so the End at the bottom of the loop is needed before the next
    // start can open a menu of its own.
    for (int load : {1, 0}) {
        SCOPED_TRACE(load);
        load != 0 ? HudSaveSlotMenu::StartLoad() : HudSaveSlotMenu::StartSave();
        ASSERT_EQ(HudSaveSlotMenu::IsOpen(), 1);
        EXPECT_EQ(Frames(8), 1) << "the menu ends without a key";
        // The panel can still be read after the menu has reported its end; the results are taken
        // before End.
        cSaveMenuPanel* panel = HudSaveSlotMenu::GetPanel();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->GetList(), nullptr) << "no list of rows drawing nothing";
        EXPECT_EQ(HudSaveSlotMenu::IsCancelled(), 1);
        EXPECT_EQ(HudSaveSlotMenu::WasConfirmed(), 0);
        HudSaveSlotMenu::End();
    }
}

TEST_F(cSlotMenu, DecideInTheLoadMenuGoesByTheSlotsStatus)
{
    HudSaveSlotMenu::StartLoad();
    ASSERT_EQ(HudSaveSlotMenu::IsOpen(), 1);
    // The slots are filled after StartLoad, which allocates the chapter data, and before the
    // frames that list them. Slot 1 becomes a usable save and slot 2 a corrupt one, while slot 0
    // stays empty.
    Fill(1, 3600 * 60 * 5);
    Fill(2, 0, kServiceCorrupt);
    Frames(8);
    ASSERT_EQ(HudSaveSlotMenu::GetState(), HudSaveSlotMenu::kChoose);
    cSaveMenuPanel* panel = HudSaveSlotMenu::GetPanel();
    ASSERT_NE(panel->GetList(), nullptr);
    // Listed without a folder; with one, decide goes on to the slot.
    ServiceSetSavePath("/nonexistent");

    struct Case {
        int slot;
        int state;
        // The corrupt slot's row reads as empty, the same as a slot with nothing in it, and decide
        // leaves the menu on the list for both. Slot 1 comes last because it moves the menu out of
        // the choose state that the other cases need.
        int rowState;
    } cases[] = {{0, HudSaveSlotMenu::kChoose, cSaveSlotRow::kEmpty},
                 {2, HudSaveSlotMenu::kChoose, cSaveSlotRow::kEmpty},
                 {1, HudSaveSlotMenu::kLoadConfirm, cSaveSlotRow::kUsed}};
    for (const Case& c : cases) {
        panel->GetList()->SetCursor(c.slot, 1);
        EXPECT_EQ(Frames(1, 0x10), 0) << c.slot;
        // The chosen slot is recorded even when decide is refused, so ChosenSlot alone does not
        // mean that a load will follow.
        EXPECT_EQ(HudSaveSlotMenu::ChosenSlot(), c.slot);
        EXPECT_EQ(panel->GetCurrentRowState(), c.rowState) << c.slot;
        EXPECT_EQ(HudSaveSlotMenu::GetState(), c.state) << "slot " << c.slot;
    }
    // Earlier window calls are cleared so that back() below can only be the load question. Answer
    // 2 is the no and 1 the yes.
    HudClearMessageWindowCalls();
    HudSetMessageWindowAnswer(2);
    Frames(2);
    ASSERT_FALSE(HudMessageWindowCalls().empty());
    // The question has two wordings, picked by the title's online state, so the expected id is
    // worked out the same way instead of being fixed.
    EXPECT_EQ(HudMessageWindowCalls().back().messageId, TitleOnlineState() == 1 ? 0x10000007u : 0x10000006u);
    EXPECT_EQ(HudSaveSlotMenu::GetState(), HudSaveSlotMenu::kChoose) << "a no goes back to the list";

    // The earlier no is replaced with -1 before deciding again, so that it is not in place when
    // the question is asked a second time.
    HudSetMessageWindowAnswer(-1);
    EXPECT_EQ(Frames(1, 0x10), 0);
    HudSetMessageWindowAnswer(1);
    EXPECT_EQ(Frames(3), 1) << "a yes ends the load menu";
    EXPECT_EQ(HudSaveSlotMenu::WasConfirmed(), 1);
    // The cursor has not moved since the no, so the second decide takes slot 1 again.
    EXPECT_EQ(HudSaveSlotMenu::ChosenSlot(), 1);
}

TEST_F(cSlotMenu, ADeleteRequestAsksOnlyForAUsedOrBrokenSlot)
{
    HudSaveSlotMenu::StartLoad();
    Fill(4, 100);
    Frames(8);
    cSaveMenuPanel* panel = HudSaveSlotMenu::GetPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->GetList(), nullptr);
    ASSERT_EQ(HudSaveSlotMenu::GetState(), HudSaveSlotMenu::kChoose);
    // The same request is made on an empty slot first and then on a filled one, so the slot's
    // status is all that differs.
    panel->GetList()->SetCursor(3, 1);
    Frames(1, 0x20000000u);
    EXPECT_EQ(HudSaveSlotMenu::GetState(), HudSaveSlotMenu::kChoose) << "an empty slot";
    panel->GetList()->SetCursor(4, 1);
    Frames(1, 0x20000000u);
    EXPECT_EQ(HudSaveSlotMenu::GetState(), HudSaveSlotMenu::kDelete);
    HudClearMessageWindowCalls();
    // Answer 3 takes the menu back to the list from the delete question.
    HudSetMessageWindowAnswer(3);
    Frames(2);
    ASSERT_FALSE(HudMessageWindowCalls().empty());
    EXPECT_EQ(HudMessageWindowCalls().back().messageId, 0x10000005u);
    EXPECT_EQ(HudSaveSlotMenu::GetState(), HudSaveSlotMenu::kChoose);
}

// The delete flag of the platform and a key bound to button 5 ask as the
// trigger does.
TEST_F(cSlotMenu, ADeleteIsAskedByTheKeyFlagAndByAKeyBoundToButton5)
{
    HudSaveSlotMenu::StartLoad();
    Fill(4, 100);
    Frames(8);
    cSaveMenuPanel* panel = HudSaveSlotMenu::GetPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->GetList(), nullptr);
    panel->GetList()->SetCursor(4, 1);
    // The input mapper is global, so the binding is saved here and put back at the end for the
    // tests that follow.
    const int saved = gInputMapper.GetBinding(5, 0);
    gInputMapper.SetBinding(5, 0, kKeyR);
    // Frames is given no buttons below, so the request can come only from the source of that
    // round. The second round needs slot 4 to be still in use, which holds because answer 3 goes
    // back to the list without deleting it.
    for (int source = 0; source < 2; ++source) {
        ASSERT_EQ(HudSaveSlotMenu::GetState(), HudSaveSlotMenu::kChoose) << source;
        if (source == 0) {
            HudKeyFlags = 0x80;
        } else {
            gKeyState.SetPressed(kKeyR);
        }
        Frames(1);
        // Both sources are cleared after a single frame. A flag left set would carry over into
        // round two and hide whether the bound key works.
        HudKeyFlags = 0;
        gKeyState.Clear();
        EXPECT_EQ(HudSaveSlotMenu::GetState(), HudSaveSlotMenu::kDelete) << source;
        HudSetMessageWindowAnswer(3);
        Frames(2);
    }
    gInputMapper.SetBinding(5, 0, saved);
}

TEST_F(cSlotMenu, TheSaveMenuSetsTheMenuBitAndEndClearsIt)
{
    HudSaveSlotMenu::StartSave();
    EXPECT_TRUE(GameFlags::Test(2, 0x2));
    // Starting alone sets the flag and leaves the menu in setup; no frame has run yet.
    EXPECT_EQ(HudSaveSlotMenu::GetState(), HudSaveSlotMenu::kSetup) << "no save folder here";
    HudSaveSlotMenu::End();
    EXPECT_FALSE(GameFlags::Test(2, 0x2));
    // An update after End must be harmless and report 0, not 1, since 1 would read as a menu that
    // has just ended.
    EXPECT_EQ(HudSaveSlotMenu::UpdateSave(), 0) << "nothing to update";
}

TEST_F(cSlotMenu, ClosingADialogNeverOpenedLeavesAnotherOwnersMenuOpen)
{
    // The rooms close their dialog on release whether or not they opened it.
    HudSaveSlotMenu::StartLoad();
    // Close acts only on a dialog that SaveDialog opened itself. If it ended any open menu, a room
    // being released would take away this load menu and its chapter data.
    SaveDialog::Close();
    EXPECT_EQ(HudSaveSlotMenu::IsOpen(), 1);
    EXPECT_EQ(ChapterData::IsAllocated(), 1);
}

} // namespace
