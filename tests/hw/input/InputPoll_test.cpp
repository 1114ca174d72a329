/*
 * Drives keyboard and mouse polling through the fake device, and checks the per-frame state in
 * gKeyState and gMouseState. Mouse buttons and wheel movement also appear as key codes in
 * gKeyState, so several tests compare the two views after the same Frame(). Pressed and released
 * are edges between consecutive frames, which makes the number of Frame() calls between device
 * changes part of each test. Other tests replace the game hooks or change the global gInputMapper,
 * and some of those put the mapper back at the end.
 */
#include "FakeInputDevice.h"

#include "hw/input/cInputMapper.h"

namespace {

using PollTest = InputTest;

// The wheel acts as two virtual keys that are down while the delta has their sign. A press comes
// from a delta that differs from the last frame's: 120 after 0 presses, 120 after 120 does not,
// and 240 after 120 presses again.
TEST_F(PollTest, WheelCodesFollowTheWheelDelta)
{
    struct Step {
        int wheel;
        bool upDown, upPressed, upReleased, downDown, downPressed, downReleased;
    };
    // The rows are consecutive frames, and each one's edges depend on the delta before it, so
    // adding or moving a row changes what its neighbours must expect.
    const Step steps[] = {
        {120, true, true, false, false, false, false},
        {0, false, false, true, false, false, false},
        {120, true, true, false, false, false, false},
        {120, true, false, false, false, false, false}, // same amount again: no new press
        {240, true, true, false, false, false, false},
        {-120, false, false, true, true, true, false},
        {0, false, false, false, false, false, true},
    };
    int frame = 0;
    for (const Step& s : steps) {
        ++frame;
        device.mouse.wheel = s.wheel;
        Frame();
        EXPECT_EQ(gKeyState.IsDown(kKeyWheelUp), s.upDown) << frame;
        // The repeat flag follows the down state on every frame here, unlike held keys, which wait
        // for the repeat schedule.
        EXPECT_EQ(gKeyState.IsRepeat(kKeyWheelUp), s.upDown) << frame;
        EXPECT_EQ(gKeyState.IsPressed(kKeyWheelUp), s.upPressed) << frame;
        EXPECT_EQ(gKeyState.IsReleased(kKeyWheelUp), s.upReleased) << frame;
        EXPECT_EQ(gKeyState.IsDown(kKeyWheelDown), s.downDown) << frame;
        EXPECT_EQ(gKeyState.IsPressed(kKeyWheelDown), s.downPressed) << frame;
        EXPECT_EQ(gKeyState.IsReleased(kKeyWheelDown), s.downReleased) << frame;
        EXPECT_EQ(gMouseState.wheel, s.wheel) << frame;
    }
}

TEST_F(PollTest, MouseButtonsReachTheKeyStateInTheSameFrame)
{
    device.mouse.buttons[0] = 0x80;
    device.mouse.buttons[4] = 0x80;
    Frame();
    // Device buttons 0 and 4 become bits 0 and 4 of the word: 0x01 | 0x10 = 0x11. The matching key
    // codes must be set by the same Frame(), without lagging one behind.
    EXPECT_EQ(gMouseState.down, 0x11u);
    EXPECT_EQ(gMouseState.pressed, 0x11u);
    EXPECT_TRUE(gKeyState.IsDown(kKeyMouse1));
    EXPECT_TRUE(gKeyState.IsPressed(kKeyMouse1));
    EXPECT_TRUE(gKeyState.IsRepeat(kKeyMouse5));
    EXPECT_FALSE(gKeyState.IsDown(kKeyMouse2));
    // Only the first button is let go, so its release must not disturb the fifth, which stays down
    // without a release edge.
    device.mouse.buttons[0] = 0;
    Frame();
    EXPECT_EQ(gMouseState.released, 0x1u);
    EXPECT_TRUE(gKeyState.IsReleased(kKeyMouse1));
    EXPECT_FALSE(gKeyState.IsDown(kKeyMouse1));
    EXPECT_TRUE(gKeyState.IsDown(kKeyMouse5));
    EXPECT_FALSE(gKeyState.IsReleased(kKeyMouse5));
}

// After a failed or inactive read, movement and cursor position keep their last good values, while
// the wheel and buttons drop to zero. Keeping the buttons instead would leave them stuck down for
// as long as the window is inactive.
TEST_F(PollTest, MouseKeepsTheLastGoodReadWhileInactive)
{
    device.mouse = {5, -3, 0, {0x80}};
    device.cursorX = 640;
    device.cursorY = 360;
    Frame();
    EXPECT_EQ(Hw::IsMouseValid(), 1);
    EXPECT_EQ(gMouseState.moveX, 5.0f);
    EXPECT_EQ(gMouseState.moveY, -3.0f);
    EXPECT_EQ(gMouseState.cursorX, 640.0f);
    const struct {
        const char* name;
        bool active;
        bool acquireOk;
        Platform::eDeviceResult result;
    } cases[] = {
        {"inactive", false, true, Platform::kDeviceOk},
        {"read fails", true, true, Platform::kDeviceFailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        device.active = c.active;
        device.mouseResult = c.result;
        // Everything the device offers now differs from the good read, so any value that slips
        // through shows up in the checks below.
        device.mouse = {40, 40, 120, {0x80, 0x80}};
        device.cursorX = 1;
        Frame();
        EXPECT_EQ(Hw::IsMouseValid(), 0);
        EXPECT_EQ(gMouseState.moveX, 5.0f);
        EXPECT_EQ(gMouseState.moveY, -3.0f);
        EXPECT_EQ(gMouseState.wheel, 0);
        EXPECT_EQ(gMouseState.cursorX, 640.0f);
        EXPECT_EQ(gMouseState.down, 0u);
        EXPECT_FALSE(gKeyState.IsDown(kKeyMouse1));
    }
}

// Mouse buttons repeat on the keys' schedule, and a held button neither
// restarts the keys' count nor reads as released.
TEST_F(PollTest, HeldMouseButtonsRepeatLikeKeys)
{
    // Button and key go down together in the last two rows. If a held button counted as a new
    // press on each frame, the count would keep restarting and D would miss its repeat on frame
    // 21, which is why 22 frames are enough.
    ExpectSchedules({
        {"button 2 repeats", [](FakeInputDevice& d, int) { d.mouse.buttons[1] = 0x80; },
         [] { return (gMouseState.repeat & 0x2) != 0; }, 30, {1, 21, 27}},
        {"button 2 presses once", [](FakeInputDevice& d, int) { d.mouse.buttons[1] = 0x80; },
         [] { return (gMouseState.pressed & 0x2) != 0; }, 30, {1}},
        {"key D beside button 1 keeps its repeat",
         [](FakeInputDevice& d, int) {
             d.mouse.buttons[0] = 0x80;
             d.Key(kKeyD, true);
         },
         [] { return gKeyState.IsRepeat(kKeyD); }, 22, {1, 21}},
        {"button 1 held beside key D never reads released",
         [](FakeInputDevice& d, int) {
             d.mouse.buttons[0] = 0x80;
             d.Key(kKeyD, true);
         },
         [] { return gKeyState.IsReleased(kKeyMouse1); }, 22, {}},
    });
}

// Enter is hidden from the down, pressed and repeat states while Alt is held, but Alt itself still
// reads as down. Thirty frames go past the repeats due on 21 and 27, so a delayed repeat would be
// caught as well.
TEST_F(PollTest, AltEnterNeverReachesGameCode)
{
    device.Key(kKeyLeftAlt, true);
    device.Key(kKeyEnter, true);
    for (int frame = 1; frame <= 30; ++frame) {
        Frame();
        EXPECT_FALSE(gKeyState.IsDown(kKeyEnter)) << frame;
        EXPECT_FALSE(gKeyState.IsPressed(kKeyEnter)) << frame;
        EXPECT_FALSE(gKeyState.IsRepeat(kKeyEnter)) << frame;
        EXPECT_TRUE(gKeyState.IsDown(kKeyLeftAlt)) << frame;
    }
    device.Key(kKeyLeftAlt, false);
    device.Key(kKeyEnter, false);
    // The right Alt and the keypad Enter must be filtered in the same way as the left Alt and the
    // main Enter.
    device.Key(kKeyRightAlt, true);
    device.Key(kKeyPadEnter, true);
    Frame();
    EXPECT_FALSE(gKeyState.IsPressed(kKeyPadEnter));
    device.ReleaseAll();
    // Once Alt is up, Enter has to work again. The main Enter was already up during the previous
    // frame, so this is a new press.
    device.Key(kKeyEnter, true);
    Frame();
    EXPECT_TRUE(gKeyState.IsPressed(kKeyEnter));
}

// Static storage lets hook lambdas without captures record their calls and read the test's inputs.
// The cursor fields start at -1, which is neither of the expected values 0 and 1, so a hook that
// was not called is noticed. The values outlive a test, so a counter has to be reset before use.
struct CursorLog {
    static inline int clip = -1;
    static inline int confine = -1;
    static inline int toggles = 0;
    static inline int player = 0;
    static inline std::uint32_t room = 0;
};

TEST_F(PollTest, CursorIsFreeOutsideGameplayAndCapturedWhileHidden)
{
    cInputGameHooks hooks{};
    hooks.setCursorClipRequest = [](int on) { CursorLog::clip = on; };
    hooks.setCursorConfine = [](int on) { CursorLog::confine = on; };
    hooks.playerExists = [] { return CursorLog::player; };
    hooks.roomId = [] { return CursorLog::room; };
    SetInputGameHooks(hooks);
    // With no hide countdown the cursor is free when there is no player, or when the room is 0 or
    // 0xA10. A running countdown captures it regardless: room 0xA10 is free at 0 but captured at
    // 5, and so is the case without a player at 3.
    const struct {
        int player;
        std::uint32_t room;
        std::uint32_t hideCountdown;
        bool free;
    } cases[] = {
        {0, 0x100, 0, true}, {1, 0x100, 0, false}, {1, 0xA10, 0, true},
        {1, 0xA10, 5, false}, {1, 0, 0, true},     {0, 0x100, 3, false},
    };
    for (const auto& c : cases) {
        CursorLog::player = c.player;
        CursorLog::room = c.room;
        gInputMapper.cursorHideCountdown = c.hideCountdown;
        Frame();
        EXPECT_EQ(CursorLog::confine, c.free ? 1 : 0) << std::hex << c.room;
        EXPECT_EQ(CursorLog::clip, c.free ? 0 : 1) << std::hex << c.room;
    }
    // The mapper is global, so a countdown left running would keep the cursor captured in later
    // tests.
    gInputMapper.cursorHideCountdown = 0;
}

TEST_F(PollTest, F8TogglesTheDebugFlagUnlessAModifierIsHeld)
{
    cInputGameHooks hooks{};
    hooks.toggleDebugFlag = [] { ++CursorLog::toggles; };
    SetInputGameHooks(hooks);
    CursorLog::toggles = 0;
    device.Key(kKeyF8, true);
    Frame();
    // The second frame still holds F8 and must not toggle again, since the toggle follows the
    // press and not the held state.
    Frame();
    EXPECT_EQ(CursorLog::toggles, 1);
    device.ReleaseAll();
    // A frame with F8 up is needed here. Without it the next F8 would count as still held, and the
    // unchanged count would say nothing about the modifier.
    Frame();
    device.Key(kKeyLeftShift, true);
    device.Key(kKeyF8, true);
    Frame();
    EXPECT_EQ(CursorLog::toggles, 1);
    EXPECT_EQ(IsShiftCtrlAltDown(), 1);
    EXPECT_EQ(IsModifierOrNPressed(), 1);
}

TEST_F(PollTest, BoundComboInput)
{
    // The combo needs button 44 held and button 45 newly pressed. Shift alone gives 0, Enter
    // joining gives 1, and the next frame gives 0 although both are still down.
    gInputMapper.SetDefaults(); // button 44 left Shift, 45 Enter, 43 none
    device.Key(kKeyLeftShift, true);
    Frame();
    EXPECT_EQ(IsBoundComboInput(), 0);
    device.Key(kKeyEnter, true);
    Frame();
    EXPECT_EQ(IsBoundComboInput(), 1);
    Frame();
    EXPECT_EQ(IsBoundComboInput(), 0);
    // Button 43 triggers the input through its own press. Enter is still held from before and has
    // no new press edge, so the result of 1 must come from the mouse button.
    gInputMapper.SetBinding(43, 0, kKeyMouse3);
    device.mouse.buttons[2] = 0x80;
    Frame();
    EXPECT_EQ(IsBoundComboInput(), 1);
    gInputMapper.SetDefaults();
}

} // namespace
