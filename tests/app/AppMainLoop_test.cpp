#include "app/AppMainLoop.h"
#include "app/AppStartup.h"
#include "hw/app/FramePacer.h"
#include "hw/app/GameFlags.h"
#include "hw/graphic/HwGraphicDevice.h"
#include "hw/os/DisplaySettings.h"
#include "hw/os/HwOs.h"
#include "hw/thread/TaskManager.h"
#include "platform/gpu/ref/RefBackend.h"
#include "save/SaveData.h"
#include "state/GameProgress.h"

#include <algorithm>

#include <gtest/gtest.h>

#include <chrono>

namespace {

TEST(DisplaySwitch, TogglesBetweenTheWindowAndTheLastFullScreenMode)
{
    struct Case {
        int current, savedBefore, next, savedAfter;
    };
    const Case cases[] = {
        {0, 0, 2, 0}, // exclusive full screen -> window
        {2, 0, 0, 0}, // window, nothing saved yet -> mode 0
        {1, 0, 2, 1}, // full window -> window, remembering 1
        {2, 1, 1, 1}, // and back
        {3, 1, 2, 3},
    };
    for (const Case& c : cases) {
        int saved = c.savedBefore;
        EXPECT_EQ(NextDisplayMode(c.current, saved), c.next) << c.current;
        EXPECT_EQ(saved, c.savedAfter) << c.current;
    }
}

// Alt+Enter changes the current settings only: what the system save keeps
// is what the options screens stored.
TEST(DisplaySwitch, ChangesTheCurrentModeAndLeavesTheStoredSettingsAlone)
{
    const cGameProgress progressBefore = gGameProgress;
    std::int32_t stored[kDisplayWordCount] = {};
    stored[kDisplayModeIndex] = 1;
    StoreSystemSaveOptions(stored, 7);
    std::int32_t current[kDisplayWordCount] = {};
    current[kDisplayModeIndex] = 0;
    SetDisplaySettings(current);
    AppDisplaySwitch();
    cDisplaySettings now;
    GetDisplaySettings(now);
    EXPECT_EQ(now.words[kDisplayModeIndex], kWindowedDisplayMode);
    std::int32_t kept[kDisplayWordCount] = {};
    std::int32_t option = 0;
    ASSERT_TRUE(SystemSaveOptions(kept, option));
    EXPECT_EQ(kept[kDisplayModeIndex], 1);
    EXPECT_EQ(option, 7);
    AppDisplaySwitch();
    GetDisplaySettings(now);
    EXPECT_EQ(now.words[kDisplayModeIndex], 0);
    const std::int32_t none[kDisplayWordCount] = {};
    SetDisplaySettings(none);
    gGameProgress = progressBefore;
}

int gPass = 0;
constexpr int kSwitchPass = 20;
constexpr int kQuitPass = 40;

// A task on "MainTask": switches to 30-frame mode, later asks to quit.
void CountingTask(void*)
{
    for (;;) {
        ++gPass;
        if (gPass == kSwitchPass)
            RequestFrameRate30(true);
        if (gPass == kQuitPass)
            Hw::RequestQuit();
        TaskSleep(1);
    }
}

TEST(AppMainLoop, PresentsEveryPassAt60AndEverySecondPassAt30UntilTheQuit)
{
    ASSERT_EQ(AppInit(), 1) << AppFailedStep();
    ASSERT_NE(MainTask().CreateTask(CountingTask, nullptr, 0, -1), 0u);
    gPass = 0;
    ASSERT_NE(Hw::GetDevice(), nullptr);
    auto* device = dynamic_cast<cRefBackend*>(Hw::GetDevice()->Backend());
    ASSERT_NE(device, nullptr);
    const std::size_t devicePresents = device->Presents();
    const std::uint64_t before = AppFrameStats().presents;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(AppMainLoop(), 0);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();

    EXPECT_EQ(gPass, kQuitPass);
    // Passes 1-19 present at 60; the request applies at pass 20's frame end,
    // which presents at once; then every second pass presents. A window
    // without focus (the headless driver's) costs one more pass: the first
    // inactive pass only sets the overlay-pause bit.
    const std::uint64_t inactivePass = IsOsNotifySet(kOverlayPauseBit) ? 1 : 0;
    EXPECT_EQ(AppFrameStats().presents - before, 19u + 1u + 10u + inactivePass);
    EXPECT_TRUE(GameFlags::Test(2, GameFlags::kFrameRate30));
    EXPECT_TRUE(GameFlags::Test(2, GameFlags::kDrawSubmitted));
    EXPECT_EQ(Hw::AppFramePacer().SkipState().skipDraw, 0);
    // Every present reached the device, and every scene begun was ended.
    EXPECT_EQ(device->Presents() - devicePresents, AppFrameStats().presents - before);
    const std::vector<std::string> log = device->Log();
    const auto begins = std::count(log.begin(), log.end(), "scene begin");
    EXPECT_GE(begins, 30);
    EXPECT_EQ(begins, std::count(log.begin(), log.end(), "scene end"));
    // Paced: 30 presents take at least 20 periods of 16.68 ms (the clock may
    // start behind its target and catch up), and a bounded time.
    EXPECT_GT(ms, 20 * 16.68335);
    EXPECT_LT(ms, 30000.0);

    RequestFrameRate30(false);
    ApplyFrameRateRequest();
    AppExit();
}

} // namespace
