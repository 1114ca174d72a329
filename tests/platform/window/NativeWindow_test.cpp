/*
 * Runs the window layer on SDL's offscreen driver, from startup through two windows to shutdown.
 * Close events are pushed into SDL's own queue and taken out by PumpEvents, which also calls the
 * observer. Only the window created with the last argument true turns a close into a quit.
 */
#include "platform/window/NativeWindow.h"
#include "platform/window/Video.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

// Reached through the observer's user pointer; reset before the observer is set.
int gSeen = 0;
void CountEvents(const void*, void* user)
{
    ++*static_cast<int*>(user);
}

// The window id decides which window the close belongs to.
void PushClose(std::uint32_t id)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    e.window.windowID = id;
    SDL_PushEvent(&e);
}

} // namespace

TEST(NativeWindow, DisplaysPicturesAndCloseReportsTheQuitOnlyForTheMainWindow)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ASSERT_TRUE(Platform::VideoStartup());
    EXPECT_TRUE(Platform::IsHeadless());
    ASSERT_GE(Platform::GetDisplayCount(), 1);
    const Platform::ScreenRect desk = Platform::GetDesktopBounds();
    EXPECT_GT(desk.width, 0);
    EXPECT_GT(desk.height, 0);

    Platform::cNativeWindow splash;
    ASSERT_TRUE(splash.Create("splash", 10, 20, 24, 8, Platform::eWindowStyle::Borderless, false));
    // Three bytes a pixel without row padding: 24 * 8 * 3 = 576.
    const std::vector<std::uint8_t> pixels(24 * 8 * 3, 0x40);
    EXPECT_TRUE(splash.ShowPixels(pixels.data(), 24, 8));
    EXPECT_FALSE(splash.ShowPixels(nullptr, 24, 8));

    Platform::cNativeWindow main;
    ASSERT_TRUE(main.Create("main", -1, -1, 320, 200, Platform::eWindowStyle::Decorated, true));
    const Platform::ScreenRect r = main.GetBounds();
    EXPECT_EQ(r.width, 320);
    EXPECT_EQ(r.height, 200);

    gSeen = 0;
    Platform::SetEventObserver(CountEvents, &gSeen);
    PushClose(splash.Id());
    // The splash's close is seen by the observer but neither quits nor closes that window.
    EXPECT_FALSE(Platform::PumpEvents().quit);
    EXPECT_TRUE(splash.IsOpen());
    EXPECT_GE(gSeen, 1);

    PushClose(main.Id());
    const Platform::PumpResult result = Platform::PumpEvents();
    EXPECT_TRUE(result.quit);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_FALSE(main.IsOpen());
    Platform::SetEventObserver(nullptr, nullptr);

    splash.Destroy();
    Platform::VideoShutdown();
    EXPECT_FALSE(Platform::IsVideoStarted());
    // Pumping after the shutdown must be harmless and report no quit.
    EXPECT_FALSE(Platform::PumpEvents().quit);
}
