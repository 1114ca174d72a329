/*
 * Drives the window and the OS layer through whole runs on SDL's offscreen driver. A window test
 * builds cOffscreenEnv first, so that the driver and the private lock folder are in place, then
 * lets ApplyDisplaySettings open the window, steps frames with HwOsUpdate and ends with
 * HwOsShutdown. HwOsUpdate returns 1 while the run goes on and 0 once a close was asked for. Dev
 * settings, the client's language setting and the reset hook outlive a shutdown, so tests that
 * change them put them back.
 */
#include "OsTestEnv.h"

#include "hw/os/DevSettings.h"
#include "hw/os/DisplaySettings.h"
#include "hw/os/HwOs.h"
#include "hw/os/OsWindow.h"
#include "platform/os/Clock.h"
#include "platform/service/ServiceClient.h"
#include "platform/window/InstanceLock.h"
#include "platform/window/NativeWindow.h"
#include "platform/window/Video.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

namespace {

// Closes the window the way the user would: the close box.
bool PushCloseEvent(const char* title)
{
    // SDL numbers its windows from 1, and the test does not know the number, so it looks for the
    // title among the first 255.
    for (Uint32 id = 1; id < 256; ++id) {
        SDL_Window* w = SDL_GetWindowFromID(id);
        if (w == nullptr || std::strcmp(SDL_GetWindowTitle(w), title) != 0)
            continue;
        // Zeroed, so the fields not set below hold no stray values.
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_CLOSE;
        e.window.windowID = id;
        // SDL returns 1 for a queued event, 0 for a filtered one and a negative number on error,
        // so true means that the next update will find it.
        return SDL_PushEvent(&e) == 1;
    }
    return false;
}

} // namespace

TEST(HwOsWindow, OpensSwitchesModesZeroOneTwoAndReportsTheQuitOnClose)
{
    cOffscreenEnv env;
    HW::OsWindow::SetInstanceWait(0, 0);
    // Leftover dev settings could choose another size or mode than the 1280 x 720 window expected
    // below.
    DevSettings::Clear();
    ASSERT_EQ(ApplyDisplaySettings(), 1);
    EXPECT_STREQ(HW::OsWindow::GetWindowTitle(), "ZORVANELA");
    EXPECT_EQ(HW::OsWindow::GetClientWidth(), 1280);
    EXPECT_EQ(HW::OsWindow::GetClientHeight(), 720);
    EXPECT_EQ(HW::OsWindow::GetCurrentMode(), HW::OsWindow::kModeWindowed);
    ASSERT_EQ(HwOsUpdate(), 1);
    EXPECT_EQ(GetFrameCount(), 1u);

    // The display's size is up to the driver, so it is asked for and not written into the table.
    const Platform::ScreenRect display = Platform::GetDisplayBounds(0);
    struct Step {
        int mode;
        int clientWidth, clientHeight;
        int windowedPresent;
    };
    // A full window covers the display, while full screen takes the back buffer's size and is the
    // one mode without windowed presenting. The last step checks that the window gets its size
    // back after full screen.
    const Step steps[] = {
        {HW::OsWindow::kModeWindowed, 1280, 720, 1},
        {HW::OsWindow::kModeFullWindow, display.width, display.height, 1},
        {HW::OsWindow::kModeFullScreen, 1280, 720, 0},
        {HW::OsWindow::kModeWindowed, 1280, 720, 1},
    };
    for (const Step& s : steps) {
        // Mode and size are requests until ApplyMode carries them out, so both are set before it.
        HW::OsWindow::SetRequestedMode(s.mode);
        HW::OsWindow::SetBackBufferSize(1280, 720);
        HW::OsWindow::ApplyMode();
        EXPECT_EQ(HW::OsWindow::GetCurrentMode(), s.mode);
        EXPECT_EQ(HW::OsWindow::GetClientWidth(), s.clientWidth) << "mode " << s.mode;
        EXPECT_EQ(HW::OsWindow::GetClientHeight(), s.clientHeight) << "mode " << s.mode;
        EXPECT_EQ(HW::OsWindow::IsWindowedPresent(), s.windowedPresent);
        EXPECT_EQ(HW::OsWindow::GetCursorConfine(), s.mode != HW::OsWindow::kModeFullScreen ? 1 : 0);
        EXPECT_EQ(HwOsUpdate(), 1);
    }

    ASSERT_TRUE(PushCloseEvent("ZORVANELA"));
    // This update reads the close event, drops the window and reports the quit; the one after it
    // must cope with having no window and still return 0.
    EXPECT_EQ(HwOsUpdate(), 0);
    EXPECT_EQ(HW::OsWindow::HasWindow(), 0);
    EXPECT_EQ(HwOsUpdate(), 0);
    HwOsShutdown();
    EXPECT_FALSE(Platform::IsVideoStarted());
}

TEST(HwOsWindow, DisplaySettingsDriveTheWindowModes)
{
    cOffscreenEnv env;
    HW::OsWindow::SetInstanceWait(0, 0);
    DevSettings::Clear();
    ASSERT_EQ(ApplyDisplaySettings(), 1);
    BuildModeLists();
    ASSERT_GE(GetAdapterCount(), 1);
    // The graphics device restyles the window after each reset; here the
    // hook stands in for it.
    Hw::SetDisplayResetHook([] { HW::OsWindow::ApplyMode(); });
    // Indexed by display mode, whose numbers differ from the window modes' order: 0 is full screen
    // and 2 is windowed.
    const int expected[] = {HW::OsWindow::kModeFullScreen, HW::OsWindow::kModeFullWindow, HW::OsWindow::kModeWindowed};
    for (int displayMode : {2, 1, 0, 2}) {
        SetDisplayMode(displayMode);
        ApplyDisplay(0, 0);
        EXPECT_EQ(HW::OsWindow::GetCurrentMode(), expected[displayMode]) << "display mode " << displayMode;
        EXPECT_EQ(HwOsUpdate(), 1);
    }
    // Removed before the shutdown, so that no later reset calls ApplyMode without a window.
    Hw::SetDisplayResetHook(nullptr);
    HwOsShutdown();
}

TEST(HwOsWindow, DevSettingsChooseTheEarlyWindow)
{
    cOffscreenEnv env;
    HW::OsWindow::SetInstanceWait(0, 0);
    const std::string text = "[WINDOW_SIZE] 1600 [DISPLAY_MODE] FULL_WINDOW";
    // SetText and Parse both come before ApplyDisplaySettings, which picks the window's mode from
    // the parsed values.
    DevSettings::SetText(text.data(), text.size());
    ASSERT_EQ(DevSettings::Parse(), 1);
    ASSERT_EQ(ApplyDisplaySettings(), 1);
    EXPECT_EQ(HW::OsWindow::GetCurrentMode(), HW::OsWindow::kModeFullWindow);
    HwOsShutdown();
    // Both the parsed text and the mode it chose would otherwise carry over into the next test.
    DevSettings::Clear();
    HW::OsWindow::SetWindowed(1);
}

TEST(HwOsWindow, ASecondCopyAsksTheRunningOneToClose)
{
    cOffscreenEnv env;
    HW::OsWindow::SetInstanceWait(0, 0);
    DevSettings::Clear();
    ASSERT_EQ(ApplyDisplaySettings(), 1);
    ASSERT_EQ(HwOsUpdate(), 1);
    Platform::cInstanceLock second;
    // The window holds the lock under this name, so the call fails, but it leaves a close request
    // that the next update answers with 0.
    EXPECT_FALSE(second.Acquire("ZORVANELA", 1, 10));
    EXPECT_EQ(HwOsUpdate(), 0);
    HwOsShutdown();
    // The shutdown has given up the lock, so it is free at once, without waiting. The new owner
    // must not take its own earlier request as one meant for itself.
    EXPECT_TRUE(second.Acquire("ZORVANELA", 0, 0));
    EXPECT_FALSE(second.IsCloseRequested());
}

TEST(HwOs, LanguageTableThroughTheLocalClient)
{
    cOffscreenEnv env;
    HW::OsWindow::SetInstanceWait(0, 0);
    struct Case {
        const char* client;
        int index, language, region;
    };
    // The three numbers are separate codes: "german" is index 2 but language 3. Names are matched
    // by case, so "German" is as unknown as "korean"; both get index 6 with the language and
    // region of English.
    const Case cases[] = {
        {"japanese", 0, 0, 0}, {"english", 1, 1, 1}, {"german", 2, 3, 3}, {"french", 3, 4, 3},
        {"italian", 4, 6, 3},  {"spanish", 5, 5, 3}, {"German", 6, 1, 1}, {"korean", 6, 1, 1},
    };
    for (const Case& c : cases) {
        // Must be set before the start-up, which is when the client is asked.
        Platform::SetServiceLanguageSetting(c.client);
        ASSERT_EQ(HwOsStartup(), 1);
        EXPECT_EQ(GetClientLanguageIndex(), c.index) << c.client;
        EXPECT_EQ(GetLanguage(), c.language) << c.client;
        EXPECT_EQ(GetRegion(), c.region) << c.client;
        HwOsShutdown();
    }
    Platform::SetServiceLanguageSetting("");
    EXPECT_EQ(Hw::LanguageIndexFromName(nullptr), Hw::kLanguageIndexUnknown);
}

// A code set in the run holds until the next start-up asks the client.
TEST(HwOs, SetLanguageReplacesTheCodeUntilTheNextStartup)
{
    cOffscreenEnv env;
    HW::OsWindow::SetInstanceWait(0, 0);
    Platform::SetServiceLanguageSetting("german");
    ASSERT_EQ(HwOsStartup(), 1);
    SetLanguage(4);
    EXPECT_EQ(GetLanguage(), 4);
    // The table above gives region 3 for language 3 as well as 4, so the region does not move.
    EXPECT_EQ(GetRegion(), 3);
    HwOsShutdown();
    // The client still says "german", so the code goes back from 4 to 3.
    ASSERT_EQ(HwOsStartup(), 1);
    EXPECT_EQ(GetLanguage(), 3);
    HwOsShutdown();
    Platform::SetServiceLanguageSetting("");
}

TEST(HwOs, NotifyWordTimersAndQuitFlag)
{
    ClearOsNotify(0);
    EXPECT_EQ(IsOsNotifySet(1), 0);
    SetOsNotify(123);
    EXPECT_EQ(IsOsNotifySet(1), 1);
    EXPECT_EQ(IsOsNotifySet(2), 0);
    ClearOsNotify(0);
    EXPECT_EQ(IsOsNotifySet(1), 0);

    // An earlier test may have left the timer running, and TimerStartup returns 1 only if it was
    // stopped.
    Hw::TimerShutdown();
    EXPECT_EQ(Hw::TimerStartup(), 1);
    EXPECT_EQ(Hw::TimerStartup(), 0);
    const double a = Hw::GetTimeMs();
    EXPECT_GE(a, 0.0);
    // Equal values are allowed, as two readings can fall on the same tick.
    EXPECT_GE(Hw::GetTimeMs(), a);
    Hw::TimerShutdown();

    EXPECT_EQ(Hw::OsLaunch::Startup(), 1);
    EXPECT_EQ(Hw::IsQuitRequested(), 0);
    Hw::RequestQuit();
    EXPECT_EQ(Hw::IsQuitRequested(), 1);
    // Starting again without a shutdown in between also clears the quit flag.
    EXPECT_EQ(Hw::OsLaunch::Startup(), 1);
    EXPECT_EQ(Hw::IsQuitRequested(), 0);
    Hw::OsLaunch::Shutdown();
}

// The tick clock counts from the system's start, not from the timer's.
TEST(HwOs, TickMillisecondsAreTheSystemsUpTime)
{
    Hw::TimerShutdown();
    ASSERT_EQ(Hw::TimerStartup(), 1);
    const std::uint32_t before = Platform::GetMilliseconds();
    const std::uint32_t tick = GetTickMs();
    const std::uint32_t after = Platform::GetMilliseconds();
    // Unsigned differences keep this right when the counter wraps: before 0xFFFFFFFE, tick 1 and
    // after 4 give 3 <= 6. A tick counted from the timer's start would lie before the first
    // reading and wrap to a huge difference.
    EXPECT_LE(tick - before, after - before);
    Hw::TimerShutdown();
}

TEST(HwOs, ModulePath)
{
    char buffer[4096];
    // A drive letter or a leading slash marks a full path, which is copied unchanged, backslashes
    // included.
    EXPECT_EQ(BuildModulePath(buffer, sizeof buffer, "C:\\log"), 1);
    EXPECT_STREQ(buffer, "C:\\log");
    EXPECT_EQ(BuildModulePath(buffer, sizeof buffer, "/abs/x"), 1);
    EXPECT_STREQ(buffer, "/abs/x");
    ASSERT_EQ(BuildModulePath(buffer, sizeof buffer, ".\\."), 1);
    const std::string path = buffer;
    // Guards the substr below, where size() - 4 would wrap round for a shorter path.
    ASSERT_GT(path.size(), 3u);
    EXPECT_EQ(path.front(), '/');
    EXPECT_EQ(path.substr(path.size() - 4), "/.\\.");
    char tiny[4];
    // Six characters and the terminator do not fit into four bytes; the result is an empty string,
    // not a cut path.
    EXPECT_EQ(BuildModulePath(tiny, sizeof tiny, "abcdef"), 0);
    EXPECT_STREQ(tiny, "");
}

// The mouse is mapped over the client area the window has now, also when
// something other than the game resized it.
TEST(HwOsWindow, TheMouseIsMappedOverTheClientAreaAsItIsNow)
{
    cOffscreenEnv env;
    HW::OsWindow::SetInstanceWait(0, 0);
    DevSettings::Clear();
    ASSERT_EQ(ApplyDisplaySettings(), 1);
    ASSERT_EQ(HW::OsWindow::GetClientWidth(), 1280);
    Platform::cNativeWindow* window = HW::OsWindow::NativeWindow();
    // At the display's corner: the headless driver's cursor is window-relative.
    window->SetBounds(Platform::ScreenRect{0, 0, 640, 360});
    // Half of 640 and a quarter of 360 give 1280 / 2 = 640 and 720 / 4 = 180. Mapped over the old
    // 1280 x 720 area, they would stay 320 and 90.
    window->WarpMouse(320, 90);
    ASSERT_EQ(HwOsUpdate(), 1);
    EXPECT_FLOAT_EQ(HW::OsWindow::GetMouseX(), 640.0f);
    EXPECT_FLOAT_EQ(HW::OsWindow::GetMouseY(), 180.0f);
    HwOsShutdown();
}
