// The demo's screen pack holds the battle tally's timeline: the tally the
// battle's end asks for (UiOpenResultScreen) opens over it, reports itself
// shown and ends with its timeline, so the demo battle's result waits no
// longer than the timeline's frames.

#include "demodata/DemoShopScreens.h"
#include "hw/memory/HwHeapLayout.h"
#include "ui/screen/HudScreenFacade.h"
#include "ui/screen/HudScreenManager.h"
#include "ui/screen/ResultScreenFacade.h"
#include "ui/screen/ScreenTestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(DemoTallyScreen, TheBattlesTallyOpensOverTheDemoPackAndEndsWithItsTimeline)
{
    ASSERT_EQ(Hw::InitHeaps(), 1);
    screen_test::cTimelinePack pack;
    ASSERT_EQ(pack.RegisterMembers(demodata::DemoShopTimelines()), 1);
    HudScreenManager::Startup();
    cHudScreenResult300::cFigures figures{};
    figures.grades[0] = 5;
    figures.time = 3600;
    const cHudScreenResult300::cScore score{100, 0, 0};
    ASSERT_EQ(UiOpenResultScreen(figures, score, 0, 0), 1);
    EXPECT_NE(HudSystem::FindScreen(cHudScreenResult300::kScreenId), nullptr);
    int frames = 0;
    for (; frames < 2 * demodata::kDemoTallyFrames && HudSystem::FindScreen(cHudScreenResult300::kScreenId) != nullptr;
         ++frames)
        HudScreenManager::Update();
    EXPECT_GE(frames, demodata::kDemoTallyFrames / 2) << "the tally plays";
    EXPECT_LT(frames, 2 * demodata::kDemoTallyFrames) << "and ends with its timeline";
    EXPECT_EQ(UiGetResultScreenState(), 0);
    HudSystem::CloseAllScreens();
    HudScreenManager::Shutdown();
    pack.Unregister();
    Hw::ShutdownHeaps();
    Hw::DestroyRootHeaps();
}

} // namespace
