/*
 * Feeds mouse events and window state into the SDL input device and checks what its readers give
 * back. Motion and wheel turns add up until ReadMouse takes them, while each capture replaces the
 * window state and cursor of the one before. The device is shared by the tests, so those that
 * count mouse movement first read once to empty the sums. The disabled manual check runs the whole
 * loop instead: SDL events, capture, InputUpdate, then printing from the global key, mouse and pad
 * states.
 */
#include "hw/input/HwKeyboard.h"
#include "hw/input/InputPoll.h"
#include "hw/input/KeyCode.h"
#include "platform/input/InputDevice.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

TEST(SdlInputDevice, MouseEventsSumUntilTheNextRead)
{
    Platform::cInputDevice& device = Platform::GetSdlInputDevice();
    Platform::MouseData data;
    device.ReadMouse(data); // drop what earlier tests left
    Platform::InputOnMouseEvent({Platform::kMouseMotion, 3, 4, 0});
    Platform::InputOnMouseEvent({Platform::kMouseMotion, 1, -1, 0});
    Platform::InputOnMouseEvent({Platform::kMouseWheel, 0, 0, 2});
    Platform::InputOnMouseEvent({Platform::kMouseWheel, 0, 0, -3});
    ASSERT_EQ(device.ReadMouse(data), Platform::kDeviceOk);
    // The moves sum per axis: 3 + 1 = 4 across and 4 - 1 = 3 down. The wheel steps 2 and -3 leave
    // -1, reported as one negative notch.
    EXPECT_EQ(data.moveX, 4);
    EXPECT_EQ(data.moveY, 3);
    EXPECT_EQ(data.wheel, -Platform::kWheelNotch);
    // Reading takes the sums away, so a second read with no new events still succeeds but gives
    // zeros.
    ASSERT_EQ(device.ReadMouse(data), Platform::kDeviceOk);
    EXPECT_EQ(data.moveX, 0);
    EXPECT_EQ(data.wheel, 0);
}

TEST(SdlInputDevice, PumpObserverTakesMotionAndWheelOnly)
{
    Platform::cInputDevice& device = Platform::GetSdlInputDevice();
    Platform::MouseData data;
    device.ReadMouse(data);
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.xrel = 5;
    e.motion.yrel = -2;
    Platform::InputObservePumpEvent(&e, nullptr);
    e = SDL_Event{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = 2;
    Platform::InputObservePumpEvent(&e, nullptr);
    // A flipped wheel reports the turn the other way round.
    e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    // The event is still a wheel event, now flipped, so 3 counts as -3. With the 2 from before the
    // total is -1, the single negative notch expected below.
    e.wheel.y = 3;
    Platform::InputObservePumpEvent(&e, nullptr);
    // Neither a key event nor a null event may change the mouse sums.
    e = SDL_Event{};
    e.type = SDL_KEYDOWN;
    Platform::InputObservePumpEvent(&e, nullptr);
    Platform::InputObservePumpEvent(nullptr, nullptr);
    ASSERT_EQ(device.ReadMouse(data), Platform::kDeviceOk);
    EXPECT_EQ(data.moveX, 5);
    EXPECT_EQ(data.moveY, -2);
    EXPECT_EQ(data.wheel, -Platform::kWheelNotch);
}

TEST(SdlInputDevice, CaptureCarriesTheWindowState)
{
    Platform::cInputDevice& device = Platform::GetSdlInputDevice();
    // In order: active, minimised, cursor x and cursor y.
    Platform::InputCaptureAfterPump({true, false, 12, 34});
    EXPECT_TRUE(device.IsWindowActive());
    EXPECT_FALSE(device.IsWindowMinimised());
    int x = 0, y = 0;
    device.GetCursorPosition(x, y);
    EXPECT_EQ(x, 12);
    EXPECT_EQ(y, 34);
    // The array starts uninitialised, so the zeros checked below must have been written by
    // ReadKeyboard over its whole length.
    std::uint8_t keys[Platform::kKeyBufferSize];
    ASSERT_EQ(device.ReadKeyboard(keys), Platform::kDeviceOk);
    for (std::uint8_t k : keys)
        EXPECT_EQ(k, 0); // no keyboard events without a window
    // Both flags swap, which shows that a capture replaces the earlier state and does not merge
    // with it.
    Platform::InputCaptureAfterPump({false, true, 0, 0});
    EXPECT_FALSE(device.IsWindowActive());
    EXPECT_TRUE(device.IsWindowMinimised());
}

TEST(SdlInputDevice, PadsAreAbsentUntilStarted)
{
    Platform::cInputDevice& device = Platform::GetSdlInputDevice();
    Platform::PadRawState state;
    // A pad that is not there is an ordinary false result, for slot 0 and for slot 7 alike.
    EXPECT_FALSE(device.ReadPad(0, state));
    EXPECT_FALSE(device.ReadPad(7, state));
    EXPECT_FALSE(device.SetPadMotors(0, 100, 100));
}

TEST(SdlInputDevice, KeyNamesComeFromSdl)
{
    // Key names follow the keymap, which SDL builds with its video layer.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    Platform::cInputDevice& device = Platform::GetSdlInputDevice();
    char name[8];
    // The codes are not SDL scancodes, where A would be 4. The result is the name's length without
    // the terminator.
    EXPECT_EQ(device.KeyName(0x1E, name, sizeof(name)), 1u);
    EXPECT_STREQ(name, "A");
    // Four bytes hold three characters and the terminator, and the result is the stored length 3,
    // not the full 5.
    EXPECT_EQ(device.KeyName(0x39, name, 4), 3u); // "Space", cut to the buffer
    EXPECT_STREQ(name, "Spa");
    // A code without a name gives length 0.
    EXPECT_EQ(device.KeyName(0xFF, name, sizeof(name)), 0u);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Manual check with a real keyboard, mouse and pad (needs a display):
//   build/test/tests/platform/input/test_platform_input
//     --gtest_also_run_disabled_tests --gtest_filter='*ManualInputCheck*'
// (one command line).
// Prints key codes, mouse and pad records as they change; pad A rumbles the
// low motor, B the high one. Runs ZORVANE_INPUT_CHECK_SECONDS (default 20).
TEST(SdlInputDevice, DISABLED_ManualInputCheck)
{
    const char* env = std::getenv("ZORVANE_INPUT_CHECK_SECONDS");
    // Text that is not a number becomes 0, and the loop below then does not run at all.
    const Uint32 seconds = env ? static_cast<Uint32>(std::atoi(env)) : 20;
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("input check", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 360, 0);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    ASSERT_EQ(InputStartup(), 1);
    const Uint32 start = SDL_GetTicks();
    Hw::cPadState lastPad[Hw::kPadCount] = {};
    // The unsigned difference stays right even if the tick counter wraps.
    while (SDL_GetTicks() - start < seconds * 1000) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            Platform::InputObservePumpEvent(&e, nullptr);
        int mx = 0, my = 0;
        SDL_GetMouseState(&mx, &my);
        const Uint32 flags = SDL_GetWindowFlags(window);
        // Doubling spreads the 640x360 window over 1280x720: the middle, 320,180, is captured as
        // 640,360.
        Platform::InputCaptureAfterPump({(flags & SDL_WINDOW_INPUT_FOCUS) != 0, (flags & SDL_WINDOW_MINIMIZED) != 0,
                                         mx * 2, my * 2});
        // Runs after the events and the capture, so the states printed below include this frame's
        // input.
        InputUpdate();
        for (int k = 0; k < Hw::kKeyCodeCount; ++k) {
            if (gKeyState.IsPressed(k)) {
                char name[Hw::kKeyNameSize] = {};
                Hw::GetKeyDisplayName(k, name);
                std::printf("key %3d pressed  name \"%s\" glyph %d\n", k, name, Hw::KeyGlyphCode(k));
            }
            if (gKeyState.IsReleased(k))
                std::printf("key %3d released\n", k);
        }
        if (gMouseState.moveX != 0 || gMouseState.moveY != 0 || gMouseState.wheel != 0 || gMouseState.pressed)
            std::printf("mouse move %g,%g wheel %d at %g,%g buttons %02x\n", gMouseState.moveX, gMouseState.moveY,
                        gMouseState.wheel, gMouseState.cursorX, gMouseState.cursorY, gMouseState.down);
        for (int p = 0; p < Hw::kPadCount; ++p) {
            const Hw::cPadState& s = gPadState[p];
            // Compares the bytes before repeatCounter, so a change in that counter or in what
            // follows it prints nothing.
            if (std::memcmp(&s, &lastPad[p], offsetof(Hw::cPadState, repeatCounter)) != 0)
                std::printf("pad %d down %07x pressed %07x L %7.1f,%7.1f R %7.1f,%7.1f T %6.1f %6.1f\n", p, s.down,
                            s.pressed, s.leftX, s.leftY, s.rightX, s.rightY, s.leftTrigger, s.rightTrigger);
            lastPad[p] = s;
            if (s.pressed & Hw::kPadA)
                SetPadVibration(p, 0.6f, 0.0f, 30, 0);
            if (s.pressed & Hw::kPadB)
                SetPadVibration(p, 0.0f, 1.0f, 30, 0);
        }
        std::fflush(stdout);
        SDL_Delay(16);
    }
    // Input goes down while the window and SDL still exist, the reverse of the order they were
    // started in.
    InputShutdown();
    SDL_DestroyWindow(window);
    SDL_Quit();
}

} // namespace
