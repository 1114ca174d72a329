// The menu after a chapter's result: the cursor over its three rows, going
// on without a save asks first, going on after a save does not, and the
// save row opens the save menu.

#include "ScreenTest.h"

#include "scene/SavedThisVisit.h"
#include "ui/HudMessageWindow.h"
#include "ui/menu/HudSaveSlotMenu.h"
#include "ui/screen/cHudScreenSave100.h"

namespace screen_test {
namespace {

// Decide goes in the pressed word and the cursor moves in the repeat word, which is why Frame
// takes the two separately.
constexpr std::uint32_t kSaveDecide = 0x10, kSaveDown = 0x4, kSaveUp = 0x8;

class cSave100Test : public cScreenTest {
protected:
    void SetUp() override
    {
        cScreenTest::SetUp();
        screen = dynamic_cast<cHudScreenSave100*>(Open(Plain(1000)));
        ASSERT_NE(screen, nullptr);
        Step(2);
        screen->EnableInput();
        // The recorded window calls and the canned answer outlive a test, so both are reset here;
        // -1 stands for a question still unanswered.
        HudClearMessageWindowCalls();
        HudSetMessageWindowAnswer(-1);
    }
    void TearDown() override
    {
        // A test may end with the save menu or the question open, so both are closed while the
        // screen manager still runs; the base TearDown shuts it down.
        HudSaveSlotMenu::End();
        HudSystem::CloseMessageWindow();
        HudSetMessageWindowAnswer(-1);
        SetSavedThisVisit(0);
        HudSystem::CloseButtonGuide(1);
        cScreenTest::TearDown();
    }
    // Runs the choice logic once without a manager step and clears the words afterwards, so a
    // press lasts one call. Returns 1 once the player has chosen to go on.
    int Frame(std::uint32_t pressed = 0, std::uint32_t repeat = 0)
    {
        MenuPress(pressed, repeat);
        const int done = screen->UpdateChoice();
        MenuPress(0);
        return done;
    }
    cHudScreenSave100* screen = nullptr;
};

TEST_F(cSave100Test, TheCursorStartsInTheMiddleAndStopsAtBothEnds)
{
    EXPECT_EQ(screen->GetCursor(), 1);
    EXPECT_EQ(IsSavedThisVisit(), 0) << "cleared on opening";
    const std::pair<std::uint32_t, int> moves[] = {{kSaveDown, 2}, {kSaveDown, 2}, {kSaveUp, 1}, {kSaveUp, 0}, {kSaveUp, 0}};
    for (const auto& m : moves) {
        Frame(0, m.first);
        EXPECT_EQ(screen->GetCursor(), m.second);
    }
    // Parts do not follow the row number: row 0 is part 10 but row 2 is part 13.
    EXPECT_EQ(cHudScreenSave100::CursorPart(0), 10);
    EXPECT_EQ(cHudScreenSave100::CursorPart(2), 13);
}

TEST_F(cSave100Test, GoingOnAsksOnlyWithoutASaveThisVisit)
{
    EXPECT_EQ(Frame(kSaveDecide), 0);
    EXPECT_EQ(screen->GetPhase(), 10);
    // The decide only switches to phase 10; the question is looked for after one more frame.
    Frame();
    ASSERT_FALSE(HudMessageWindowCalls().empty());
    EXPECT_EQ(HudMessageWindowCalls().back().messageId, cHudScreenSave100::kAskMessage);
    HudSetMessageWindowAnswer(2);
    EXPECT_EQ(Frame(), 0);
    EXPECT_EQ(screen->GetPhase(), 0) << "a no goes back to the rows";
    // Without this the old no would answer the second question as well.
    HudSetMessageWindowAnswer(-1);
    Frame(kSaveDecide);
    Frame();
    HudSetMessageWindowAnswer(1);
    EXPECT_EQ(Frame(), 1);
    EXPECT_EQ(screen->IsChosen(), 1);

    // The yes above left the screen chosen, so it is put back on its rows by hand.
    screen->SetPhase(0, 0);
    HudClearMessageWindowCalls();
    SetSavedThisVisit(1);
    EXPECT_EQ(Frame(kSaveDecide), 1) << "the middle entry after a save this visit";
    EXPECT_TRUE(HudMessageWindowCalls().empty());
}

TEST_F(cSave100Test, TheSaveRowRunsTheSaveMenuOverTheScreen)
{
    // One move up from the starting row 1 reaches row 0, the save row.
    Frame(0, kSaveUp);
    EXPECT_EQ(Frame(kSaveDecide), 0);
    EXPECT_EQ(screen->GetPhase(), 30);
    Frame();
    EXPECT_EQ(HudSaveSlotMenu::GetMode(), HudSaveSlotMenu::kModeSave);
    EXPECT_EQ(screen->GetPhase(), 30);
    EXPECT_EQ(screen->GetStep(), 1);
}

} // namespace
} // namespace screen_test
