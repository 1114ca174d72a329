/*
 * Runs MenuFlow from the button press to the closed menu, with player, sound and element factory
 * replaced by hooks. PollOpen decides whether a menu may open, and Update closes it once the menu
 * reports that it is finished. The hooks read their answers from one rig and count their calls
 * into it, so a test sets the rig, steps the flow and checks the counts. Mode, pause bit and the
 * flow itself are global state, which the fixture resets before each test.
 */
#include "ui/element/MenuFlow.h"

#include "state/StateFlags.h"
#include "hw/app/GameFlags.h"
#include "hw/memory/HwHeapOs.h"
#include "render/FadeManager.h"
#include "render/OTGManager.h"
#include "ui/element/HudFacade.h"
#include "ui/element/MenuMode.h"
#include "ui/menu/cHudPauseMenu.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Gives tests a handle on the two results the flow reads from a menu: finished, and equipment
// changed.
class cScriptedMenu : public cHudPauseMenu {
public:
    void SetDone(int on) { SetFinished(on); }
    void SetChanged(int on) { SetEquipmentChanged(on); }
};

struct cMenuRig {
    // Owns each menu the hook creates until the test ends, so a menu the flow has dropped can
    // still be inspected.
    std::vector<std::unique_ptr<cScriptedMenu>> made;
    std::uint32_t buttons = 0;
    int allows = 1, entered = 0, left = 0, leftChanged = 0, resumed = 0;
};
// The hook lambdas capture nothing and reach the rig through this pointer. They don't test it for
// null, so it must stay set while they are installed.
cMenuRig* gMenuRig = nullptr;

struct MenuFlowTest : ::testing::Test {
    Hw::cHeapSystem heap;
    cMenuRig rig;

    void SetUp() override
    {
        // 16 << 20 is 16 MiB. The two managers started next are given this heap, so TearDown shuts
        // both down before destroying it.
        ASSERT_EQ(heap.Create(16 << 20), 1);
        ASSERT_EQ(OTGManager::Startup(nullptr, &heap), 1);
        ASSERT_EQ(cFadeManager::Init(&heap), 1);
        gMenuRig = &rig;
        MenuFlow::cHooks hooks;
        hooks.triggeredButtons = [] { return gMenuRig->buttons; };
        hooks.hasPlayer = [] { return 1; };
        hooks.playerAllowsMenu = [] { return gMenuRig->allows; };
        hooks.enterMenu = [] { ++gMenuRig->entered; };
        hooks.leaveMenu = [](int changed) {
            ++gMenuRig->left;
            gMenuRig->leftChanged += changed;
        };
        hooks.resumeSound = [] { ++gMenuRig->resumed; };
        hooks.createElement = [](std::uint32_t, int) -> cHudWork* {
            gMenuRig->made.push_back(std::make_unique<cScriptedMenu>());
            return gMenuRig->made.back().get();
        };
        MenuFlow::SetHooks(hooks);
        // Assigning a fresh object drops timers and requests left by an earlier test.
        MenuFlow::Get() = MenuFlow::cMenuFlow{};
        MenuFlow::Init();
        MenuMode::Set(0);
        GameFlags::ClearBits(2, HudPauseBit);
    }
    void TearDown() override
    {
        // The element is closed while the hooks and the rig are still in place; only then are they
        // removed.
        MenuFlow::CloseElement();
        MenuFlow::SetHooks({});
        MenuMode::Set(0);
        gMenuRig = nullptr;
        cFadeManager::Shutdown();
        OTGManager::Cleanup();
        heap.Destroy();
    }
    // The downcast holds because the createElement hook makes nothing but cScriptedMenu.
    cScriptedMenu* Menu() { return static_cast<cScriptedMenu*>(MenuFlow::Get().GetElement()); }
};

TEST_F(MenuFlowTest, MenuButtonOpensAndDoneCloses)
{
    MenuFlow::PollOpen();
    EXPECT_EQ(MenuFlow::Get().GetElement(), nullptr); // no press
    rig.buttons = MenuFlow::kMenuButton;
    MenuFlow::PollOpen();
    ASSERT_NE(Menu(), nullptr);
    EXPECT_EQ(rig.entered, 1);
    EXPECT_EQ(MenuFlow::IsElementRunning(), 1);
    MenuFlow::Update();
    EXPECT_NE(Menu(), nullptr);
    Menu()->SetDone(1);
    Menu()->SetChanged(1);
    // Kept because the flow's own pointer is null after the next Update, while the rig still owns
    // the object.
    cScriptedMenu* menu = Menu();
    MenuFlow::Update();
    EXPECT_EQ(MenuFlow::Get().GetElement(), nullptr);
    EXPECT_EQ(menu->IsDead(), 1);
    EXPECT_EQ(rig.left, 1);
    EXPECT_EQ(rig.leftChanged, 1);
    EXPECT_EQ(rig.resumed, 1);
    EXPECT_NE(cFadeManager::GetIdAt(0), 0); // the fade to black runs
}

TEST_F(MenuFlowTest, PressWhileBusyIsHeldForSixtyFrames)
{
    struct cCase {
        int allowAfter; // frames after the press
        bool opens;
    };
    // The polls are counted from the press. With 59, 58 polls are refused and the 59th, now
    // allowed, opens the menu; with 62, 61 are refused and the request has lapsed by the time the
    // player allows it.
    for (const cCase& c : {cCase{1, true}, cCase{59, true}, cCase{62, false}}) {
        SCOPED_TRACE(c.allowAfter);
        MenuFlow::CloseElement();
        rig.allows = 0;
        rig.buttons = MenuFlow::kMenuButton;
        MenuFlow::PollOpen();
        rig.buttons = 0;
        EXPECT_EQ(MenuFlow::Get().HasHeldRequest(), 1);
        for (int i = 1; i < c.allowAfter; ++i)
            MenuFlow::PollOpen();
        rig.allows = 1;
        MenuFlow::PollOpen();
        EXPECT_EQ(MenuFlow::Get().GetElement() != nullptr, c.opens);
        // A pause bit left set would make the next case's open fail for the wrong reason.
        GameFlags::ClearBits(2, HudPauseBit);
    }
}

TEST_F(MenuFlowTest, ModeTwoRefusesOpenAndPendingPageOpensWithoutAButton)
{
    MenuMode::Set(2);
    MenuFlow::Open();
    EXPECT_EQ(MenuFlow::Get().GetElement(), nullptr);
    MenuMode::Set(0);
    // With mode back at 0, the pause bit alone is enough to refuse.
    GameFlags::SetBits(2, HudPauseBit);
    MenuFlow::Open();
    EXPECT_EQ(MenuFlow::Get().GetElement(), nullptr);
    GameFlags::ClearBits(2, HudPauseBit);

    // No button is set in the rig, so only the pending page can open the menu. Its number arrives
    // as the open type, and opening uses the request up.
    MenuFlow::SetPendingPage(4);
    MenuFlow::PollOpen();
    ASSERT_NE(Menu(), nullptr);
    EXPECT_EQ(Menu()->GetOpenType(), 4);
    EXPECT_EQ(MenuFlow::Get().HasPendingPage(), 0);
}

TEST_F(MenuFlowTest, StateFlagsAndNoticesPostponeTheMenu)
{
    rig.buttons = MenuFlow::kMenuButton;
    SetStateFlagWord(0, 0x40000000u); // flag 1: busy, button timer 60
    MenuFlow::PollOpen();
    EXPECT_EQ(MenuFlow::Get().GetButtonTimer(), 60);
    SetStateFlagWord(0, 0);
    // The button stays down all along, so the timer alone holds the menu back: 59 polls are
    // refused and the 60th opens.
    for (int i = 0; i < 59; ++i)
        MenuFlow::PollOpen();
    EXPECT_EQ(MenuFlow::Get().GetElement(), nullptr);
    MenuFlow::PollOpen();
    EXPECT_NE(MenuFlow::Get().GetElement(), nullptr);
    MenuFlow::CloseElement();

    MenuMode::Set(1);
    MenuFlow::PollOpen();
    EXPECT_EQ(MenuFlow::Get().GetButtonTimer(), 20);
    EXPECT_EQ(MenuFlow::Get().GetElement(), nullptr);
    MenuMode::Set(0);
    MenuFlow::SetCooldown(2);
    MenuFlow::PollOpen();
    EXPECT_EQ(MenuFlow::Get().GetElement(), nullptr);
}

} // namespace
