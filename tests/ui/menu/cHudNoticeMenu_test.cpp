// The notice menu: cancel is ignored in the first 20 frames of its shown
// state, decide never closes it, cancel after that closes and finishes it,
// and closing undoes the hold.

#include "../screen/ScreenTest.h"

#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "state/GameProgress.h"
#include "ui/element/HudFacade.h"
#include "ui/element/HudMenuInput.h"
#include "ui/element/HudWorkManager.h"
#include "ui/menu/cHudNoticeMenu.h"
#include "ui/screen/HudScreenFacade.h"

#include <memory>

namespace screen_test {
namespace {

// Drives one notice menu, created through HudWorkManager, over a registered subscr890 timeline.
// Each Frame sets the global HudMenuTrigger, updates the menu and then steps the screens, so a
// test reads the state that exactly that input led to. SetUp registers the timeline before it
// creates the menu. A test that closes the menu itself sets the pointer to null, which TearDown
// takes as nothing left to close.
class cNoticeMenuTest : public cScreenTest {
protected:
    void SetUp() override
    {
        savedProgress = std::make_unique<cGameProgress>(gGameProgress);
        cScreenTest::SetUp();
        ASSERT_EQ(pack.Register({{"subscr890", Plain(100000)}}), 1);
        // The bit starts clear, so a test that finds it set knows that the menu set it.
        GameFlags::ClearBits(2, HudPauseBit);
        menu = dynamic_cast<cHudNoticeMenu*>(HudWorkManager::Create(cHudNoticeMenu::kHudId, 255, -1));
        ASSERT_NE(menu, nullptr);
    }
    void TearDown() override
    {
        if (menu != nullptr)
            menu->Close();
        HudMenuTrigger = 0;
        cScreenTest::TearDown();
        gGameProgress = *savedProgress;
        GameFlags::ClearBits(2, HudPauseBit);
    }
    void Frame(std::uint32_t trigger = 0)
    {
        HudMenuTrigger = trigger;
        menu->Update();
        // The press is cleared before the screens step, so it lasts for one menu update.
        HudMenuTrigger = 0;
        Step();
    }
    // Frames until the shown state has counted `frames` of its wait.
    void ToShown()
    {
        for (int i = 0; i < 100 && menu->GetState() != cHudNoticeMenu::kShown; ++i)
            Frame();
        ASSERT_EQ(menu->GetState(), cHudNoticeMenu::kShown);
    }

    cHudNoticeMenu* menu = nullptr;
    std::unique_ptr<cGameProgress> savedProgress;
};

TEST_F(cNoticeMenuTest, CancelInTheFirstTwentyFramesIsIgnored)
{
    // No frame has run yet: creating the menu is enough to set the pause bit.
    EXPECT_TRUE(GameFlags::Test(2, HudPauseBit));
    ToShown();
    for (int i = 0; i < cHudNoticeMenu::kShowFrames; ++i) {
        Frame(HudMenuInput::kCancelA);
        ASSERT_EQ(menu->GetState(), cHudNoticeMenu::kShown) << "frame " << i;
    }
    Frame(HudMenuInput::kCancelB);
    EXPECT_EQ(menu->GetState(), cHudNoticeMenu::kClosing);
    // Closing takes some frames; the bound makes a menu that never finishes fail the check below
    // instead of looping forever.
    for (int i = 0; i < 40 && menu->IsFinished() == 0; ++i)
        Frame();
    EXPECT_EQ(menu->IsFinished(), 1);
    EXPECT_FALSE(GameFlags::Test(2, HudPauseBit));
}

TEST_F(cNoticeMenuTest, DecideNeverCloses)
{
    ToShown();
    for (int i = 0; i < 100; ++i)
        Frame(HudMenuInput::kDecide);
    EXPECT_EQ(menu->GetState(), cHudNoticeMenu::kShown);
    EXPECT_EQ(menu->IsFinished(), 0);
}

TEST_F(cNoticeMenuTest, ThePauseTriggerClosesOnlyAfterThirtyFrames)
{
    ToShown();
    Frame(cHudNoticeMenu::kPauseTrigger);
    ASSERT_EQ(menu->GetState(), cHudNoticeMenu::kShown) << "fewer than 30 frames open";
    // These idle frames alone amount to the whole limit, whatever ToShown used before them.
    for (int i = 0; i < cHudNoticeMenu::kOpenedFrames; ++i)
        Frame();
    Frame(cHudNoticeMenu::kPauseTrigger);
    EXPECT_EQ(menu->GetState(), cHudNoticeMenu::kClosing);
}

TEST_F(cNoticeMenuTest, ClosingUndoesTheHoldAndEndsTheScreen)
{
    ToShown();
    EXPECT_EQ(menu->GetHold().IsSoundPaused(), 1);
    EXPECT_EQ(menu->GetHold().IsHudHidden(), 1);
    ASSERT_NE(menu->GetScreen(), nullptr);
    menu->Close();
    // The hold is now read from the global flags, as the closed menu is not touched again.
    menu = nullptr;
    EXPECT_FALSE(GameFlags::Test(2, 0x8u));
    EXPECT_FALSE(GameFlags::Test(14, 0x100u));
    Step();
    EXPECT_EQ(HudSystem::OpenScreenCount(), 0);
}

// Its screen ended under it (a room release): the menu drops it, waits
// without touching it and says so once after 600 frames.
TEST_F(cNoticeMenuTest, AnEndedScreenIsDroppedAndTheWaitLoggedOnce)
{
    ToShown();
    Hw::cDebugCapture log;
    HudSystem::CloseScreen(menu->GetScreen());
    Step();
    EXPECT_EQ(menu->GetScreen(), nullptr);
    // Three times the wait length, so a message repeated after each wait would be counted more
    // than once. The cancel on every other frame also shows that the waiting menu does not start
    // to close.
    for (int i = 0; i < 3 * cHudWaitWatch::kFrames; ++i)
        Frame(i % 2 == 0 ? HudMenuInput::kCancelA : 0);
    EXPECT_EQ(CountOf(log.Text(), "[cHudNoticeMenu] state 4 waits on its screen"), 1) << log.Text();
    EXPECT_EQ(menu->GetState(), cHudNoticeMenu::kShown);
    EXPECT_EQ(menu->GetWatch().IsLogged(), 1);
}

} // namespace
} // namespace screen_test
