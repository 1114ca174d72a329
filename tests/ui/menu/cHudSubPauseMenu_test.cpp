// The pause menu of element 0x60000900 on fixture screens: the page keys
// walk its four tabs both ways, the tab bar enters the chosen tab, decide on
// the leave tab and the leave trigger after 30 frames end it done.

#include "../screen/ScreenTest.h"

#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "state/GameProgress.h"
#include "ui/element/HudFacade.h"
#include "ui/element/HudMenuInput.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/MenuMode.h"
#include "ui/menu/cHudPauseMenu.h"
#include "ui/menu/cHudSubPauseMenu.h"
#include "ui/screen/HudMenuOpenFlag.h"
#include "ui/screen/HudScreenFacade.h"

#include <memory>

namespace screen_test {
namespace {

// Drives the pause menu element one frame at a time with made-up key words and reads its state,
// tab and screens after each frame. SetUp registers four timelines, creates the menu and steps it
// until it stands on the weapons tab, so each test starts from there. Frame() is the path input
// takes: the two global menu words are set, the menu updates, the words are cleared and the
// screens step. The game progress, the pause bit and the menu mode are globals that outlive a
// test, so TearDown puts them back.
class cSubPauseMenuTest : public cScreenTest {
protected:
    void SetUp() override
    {
        // Copied before the base SetUp runs and written back after the base TearDown, so changes
        // made by either are undone too.
        saved = std::make_unique<cGameProgress>(gGameProgress);
        cScreenTest::SetUp();
        Timelines t;
        for (const char* name : {"subscr000", "subscr003", "subscr020", "subscr030"})
            t.push_back({name, Plain(100000)});
        ASSERT_EQ(pack.Register(t), 1);
        MenuMode::Set(0);
        menu = dynamic_cast<cHudSubPauseMenu*>(HudWorkManager::Create(cHudSubPauseMenu::kHudId, 255, -1));
        ASSERT_NE(menu, nullptr);
        // The cap of 50 frames turns a menu that fails to open into a failed assert below instead
        // of an endless loop.
        for (int i = 0; i < 50 && menu->GetState() != cHudSubPauseMenu::kWeapons; ++i)
            Frame();
        ASSERT_EQ(menu->GetState(), cHudSubPauseMenu::kWeapons);
    }
    void TearDown() override
    {
        // Still null when SetUp stopped at an earlier assert, since TearDown runs even then.
        if (menu != nullptr)
            menu->Close();
        HudMenuTrigger = HudMenuDirection = 0;
        MenuMode::Set(0);
        cScreenTest::TearDown();
        gGameProgress = *saved;
        GameFlags::ClearBits(2, HudPauseBit);
    }
    void Frame(std::uint32_t trigger = 0, std::uint32_t direction = 0)
    {
        HudMenuTrigger = trigger;
        HudMenuDirection = direction;
        menu->Update();
        // Cleared before Step(), so a key counts for this one update and is not seen again by what
        // Step() runs.
        HudMenuTrigger = HudMenuDirection = 0;
        Step();
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    cHudSubPauseMenu* menu = nullptr;
    std::unique_ptr<cGameProgress> saved;
};

// After each state handler the player's status is refreshed, once a frame.
TEST_F(cSubPauseMenuTest, ThePlayersStatusIsRefreshedOnceAFrame)
{
    static int refreshes;
    // A static keeps its value when the test is repeated in one process, so it is zeroed here.
    refreshes = 0;
    cHudPauseMenu::cServices services;
    services.playerStatusRefresh = [] { ++refreshes; };
    cHudPauseMenu::SetServices(services);
    Frames(5);
    // Taken out before the check, so the counting callback does not stay installed for later
    // tests.
    cHudPauseMenu::SetServices({});
    EXPECT_EQ(refreshes, 5);
}

TEST_F(cSubPauseMenuTest, PageKeysWalkTheFourTabsBothWays)
{
    EXPECT_TRUE(GameFlags::Test(2, HudPauseBit));
    EXPECT_EQ(MenuMode::Get(), 2);
    // From tab 0 the next keys give 1, 2, 3 and wrap to 0; the previous keys then wrap to 3 and
    // give 2. Both the A and B keys are used each way.
    const struct {
        std::uint32_t key;
        int tab, state;
    } steps[] = {{HudMenuInput::kNextPageA, 1, cHudSubPauseMenu::kItems},
                 {HudMenuInput::kNextPageB, 2, cHudSubPauseMenu::kFiles},
                 {HudMenuInput::kNextPageA, 3, cHudSubPauseMenu::kLeaveTab},
                 {HudMenuInput::kNextPageA, 0, cHudSubPauseMenu::kWeapons},
                 {HudMenuInput::kPrevPageA, 3, cHudSubPauseMenu::kLeaveTab},
                 {HudMenuInput::kPrevPageB, 2, cHudSubPauseMenu::kFiles}};
    for (const auto& s : steps) {
        Frames(cHudSubPauseMenu::kTabDelay + 1);
        Frame(s.key);
        EXPECT_EQ(menu->GetTab(), s.tab);
        EXPECT_EQ(menu->GetState(), s.state);
    }
    // Leaving the items tab ended its rows.
    EXPECT_EQ(menu->GetScreen(5), nullptr);
}

TEST_F(cSubPauseMenuTest, TheTabBarEntersTheChosenTab)
{
    Frames(10);
    // Proves the rows were open, so the null at the end means closed rather than not yet made.
    ASSERT_NE(menu->GetScreen(1), nullptr);
    Frame(HudMenuInput::kCancelA);
    ASSERT_EQ(menu->GetState(), cHudSubPauseMenu::kTabBar);
    // Moves travel in the direction word, not the trigger: 0 to 1 to 2, with the tab bar still the
    // state until decide.
    Frame(0, HudMenuInput::kRight);
    Frame(0, HudMenuInput::kRight);
    EXPECT_EQ(menu->GetTab(), 2);
    Frame(HudMenuInput::kDecide);
    EXPECT_EQ(menu->GetState(), cHudSubPauseMenu::kFiles);
    Frames(10);
    EXPECT_NE(menu->GetScreen(15), nullptr);
    EXPECT_EQ(menu->GetScreen(1), nullptr) << "the weapons tab's rows closed";
}

TEST_F(cSubPauseMenuTest, DecideOnTheLeaveTabEndsItDone)
{
    Frames(cHudSubPauseMenu::kTabDelay + 1);
    EXPECT_EQ(HudMenuOpenFlag, 1) << "set while the menu is open";
    Frame(HudMenuInput::kPrevPageA);
    ASSERT_EQ(menu->GetState(), cHudSubPauseMenu::kLeaveTab);
    Frames(cHudSubPauseMenu::kTabDelay + 1);
    Frame(HudMenuInput::kCancelA);
    EXPECT_EQ(menu->GetState(), cHudSubPauseMenu::kLeaveTab) << "cancel is not read on the leave tab";
    Frame(HudMenuInput::kDecide);
    EXPECT_EQ(menu->GetState(), cHudSubPauseMenu::kLeave);
    // Decide just changes the state; the ending itself happens in the next update.
    Frame();
    EXPECT_EQ(menu->IsDone(), 1);
    EXPECT_FALSE(GameFlags::Test(2, HudPauseBit));
    EXPECT_EQ(MenuMode::Get(), 0);
    EXPECT_EQ(HudMenuOpenFlag, 0);
}

TEST_F(cSubPauseMenuTest, TheLeaveTriggerActsOnlyAfterThirtyFrames)
{
    cHudSubPauseMenu* fresh = dynamic_cast<cHudSubPauseMenu*>(HudWorkManager::Create(cHudSubPauseMenu::kHudId, 255, -1));
    ASSERT_NE(fresh, nullptr);
    // From here menu is the new element, so Frame() drives it and TearDown closes it; fresh holds
    // the fixture's, which has already run for some frames.
    std::swap(fresh, menu);
    fresh->Close();
    Frame(cHudSubPauseMenu::kLeaveTrigger);
    EXPECT_NE(menu->GetState(), cHudSubPauseMenu::kLeave);
    Frames(cHudSubPauseMenu::kOpenedFrames);
    Frame(cHudSubPauseMenu::kLeaveTrigger);
    EXPECT_EQ(menu->GetState(), cHudSubPauseMenu::kLeave);
}

// Its tab bar ended under it: the menu drops it, takes no tab key and
// says once, after 600 frames, what it waits on.
TEST_F(cSubPauseMenuTest, AnEndedTabBarIsDroppedAndTheWaitLoggedOnce)
{
    Hw::cDebugCapture log;
    HudSystem::CloseScreen(menu->GetScreen(0));
    Step();
    EXPECT_EQ(menu->GetScreen(0), nullptr);
    // Three times the watch length, so a message repeated at each interval would be counted more
    // than once. Every second frame also presses a page key, which must not change the tab.
    for (int i = 0; i < 3 * cHudWaitWatch::kFrames; ++i)
        Frame(i % 2 == 0 ? HudMenuInput::kNextPageA : 0);
    EXPECT_EQ(CountOf(log.Text(), "[cHudSubPauseMenu] state 4 waits on its tab bar"), 1) << log.Text();
    EXPECT_EQ(menu->GetState(), cHudSubPauseMenu::kWeapons);
    EXPECT_EQ(menu->GetTab(), 0);
}

} // namespace
} // namespace screen_test
