/*
 * Polls the devices once a frame and turns them into the shared records for pads, keys and mouse.
 * InputStartup comes first; it sets the axis numbers and empties the records. InputUpdate then
 * reads the pads, merges the first two, fills the key and mouse records, and copies mouse buttons
 * and wheel into the key state so that bindings can treat them as keys. After that it chooses the
 * cursor mode from the overlay, the mapper's countdowns and the game hooks. The small tests at the
 * end read these records, so they answer for the latest poll.
 */
#include "hw/input/InputPoll.h"

#include "hw/input/HwKeyboard.h"
#include "hw/input/InputGameHooks.h"
#include "hw/input/KeyCode.h"
#include "hw/input/cInputMapper.h"

#include <cmath>

Hw::cPadState gPadState[Hw::kPadCount];
Hw::cPadState gPadCombined;
Hw::cKeyState gKeyState;
Hw::cMouseState gMouseState;

namespace {

constexpr float kStickScale = 1000.0f;
constexpr float kStickDeadZone = 400.0f;
constexpr float kStickThreshold = 600.0f;
constexpr float kTriggerDeadZone = 50.0f;
constexpr float kTriggerThreshold = 100.0f;
constexpr float kTriggerFlickMargin = 300.0f;

constexpr int kComboButton = 43, kComboFirst = 44, kComboSecond = 45;

// Rooms where the cursor is free.
constexpr std::uint32_t kFreeCursorRooms[] = {0, 0xA10, 0xA20, 0xA30, 0xA50, 0xA70, 0xA80};
constexpr int kFreeCursorStateFlags[] = {2, 3, 4, 5, 22, 28, 30, 31};

Hw::cPadState gLivePads[Hw::kPadCount];
std::int32_t gPreviousWheel = 0;

void MouseButtonsToKeys()
{
    // Bit i of the mouse record becomes code 183 + i, so bit 2 is kKeyMouse3 (185). The tests only
    // add to the key state, which is why InputUpdate clears the down bits of these codes
    // beforehand.
    for (int i = 0; i < Hw::kMouseButtons; ++i) {
        const int code = kKeyMouse1 + i;
        const std::uint32_t bit = 1u << i;
        if (gMouseState.down & bit)
            gKeyState.SetDown(code, true);
        if (gMouseState.pressed & bit)
            gKeyState.SetPressed(code);
        if (gMouseState.released & bit)
            gKeyState.SetReleased(code, true);
        if (gMouseState.repeat & bit)
            gKeyState.SetRepeat(code, true);
    }
}

void WheelToKeys()
{
    // The wheel counts as a held key while its value is nonzero. Going from 0 to 120 gives down,
    // repeat and pressed; staying at 120 gives no new press; 120 to -120 releases wheel-up and
    // presses wheel-down in the same frame.
    const std::int32_t w = gMouseState.wheel;
    const std::int32_t p = gPreviousWheel;
    auto wheelKey = [w, p](bool now, bool before, int code) {
        if (now) {
            gKeyState.SetDown(code, true);
            gKeyState.SetRepeat(code, true);
            if (p != w)
                gKeyState.SetPressed(code);
        } else if (before) {
            gKeyState.SetReleased(code, true);
        }
    };
    wheelKey(w > 0, p > 0, kKeyWheelUp);
    wheelKey(w < 0, p < 0, kKeyWheelDown);
    gPreviousWheel = w;
}

// Alt+Enter switches the display; its Enter never reaches game code.
void FilterDisplaySwitch()
{
    if (!gKeyState.IsDown(kKeyLeftAlt) && !gKeyState.IsDown(kKeyRightAlt))
        return;
    if (!gKeyState.IsDown(kKeyEnter) && !gKeyState.IsDown(kKeyPadEnter))
        return;
    gKeyState.Remove(kKeyEnter);
    gKeyState.Remove(kKeyPadEnter);
}

bool IsCursorFree()
{
    const cInputGameHooks& hooks = InputHooks();
    // The order decides: a running hide countdown beats everything below it, and a missing player
    // or a running free countdown wins before the room and the state flags are asked.
    if (gInputMapper.cursorHideCountdown != 0)
        return false;
    if (!hooks.playerExists() || gInputMapper.cursorFreeCountdown != 0)
        return true;
    const std::uint32_t room = hooks.roomId();
    for (std::uint32_t r : kFreeCursorRooms)
        if (room == r)
            return true;
    for (int flag : kFreeCursorStateFlags)
        if (hooks.isStateFlag(flag))
            return true;
    return false;
}

} // namespace

int InputStartup()
{
    if (!Hw::InputStartup())
        return 0;
    for (int g = 0; g < 2; ++g)
        Hw::SetPadAxisParams(kStickScale, kStickDeadZone, kStickThreshold, 0.0f, g);
    for (int g = 2; g < 4; ++g)
        Hw::SetPadAxisParams(kStickScale, kTriggerDeadZone, kTriggerThreshold, kTriggerFlickMargin, g);
    for (int i = 0; i < Hw::kPadCount; ++i) {
        Hw::cPadState::Clear(gLivePads[i]);
        Hw::cPadState::Clear(gPadState[i]);
    }
    Hw::cPadState::Clear(gPadCombined);
    gKeyState.Clear();
    gMouseState.Clear();
    gPreviousWheel = 0;
    return 1;
}

void InputShutdown() { Hw::InputShutdown(); }

// Once a frame on the update path. In: the devices (through Hw::InputUpdate),
// the overlay-pause bit, the mapper's cursor countdowns. State: the live pad
// records, the previous wheel value. Out: gPadState, gPadCombined, gKeyState,
// gMouseState, the cursor mode and the F8 debug toggle.
void InputUpdate()
{
    const cInputGameHooks& hooks = InputHooks();
    const bool overlayPaused = hooks.isOverlayPaused() != 0;
    Hw::InputUpdate(!overlayPaused);
    for (int i = 0; i < Hw::kPadCount; ++i)
        Hw::ReadPad(gLivePads[i], i);
    const std::uint32_t combined = gLivePads[0].down | gLivePads[1].down;
    for (int i = 0; i < Hw::kPadCount; ++i)
        gPadState[i] = gLivePads[i];
    Hw::UpdateButtonEdges(gPadCombined, combined);
    // Picks each axis on its own, so the merged stick can take X from one pad and Y from the
    // other. With -700 and 500 the result is -700, and a tie keeps pad 0.
    auto larger = [](float pad0, float pad1) { return std::fabs(pad1) > std::fabs(pad0) ? pad1 : pad0; };
    gPadCombined.leftX = larger(gLivePads[0].leftX, gLivePads[1].leftX);
    gPadCombined.leftY = larger(gLivePads[0].leftY, gLivePads[1].leftY);
    gPadCombined.rightX = larger(gLivePads[0].rightX, gLivePads[1].rightX);
    gPadCombined.rightY = larger(gLivePads[0].rightY, gLivePads[1].rightY);

    // Mouse and wheel codes get their edges from the mouse record; left in the
    // keyboard's previous set they would read as released on every held frame.
    for (int code = kKeyMouse1; code <= kKeyWheelDown; ++code)
        gKeyState.SetDown(code, false);
    Hw::KeyboardToKeyState(gKeyState);
    Hw::MouseToState(gMouseState);
    MouseButtonsToKeys();
    WheelToKeys();
    FilterDisplaySwitch();

    // The two requests are opposites: confine state 1 goes with a free cursor, and the mapper
    // reads it to choose between click areas and mouse camera.
    if (overlayPaused || IsCursorFree()) {
        hooks.setCursorClipRequest(0);
        hooks.setCursorConfine(1);
    } else {
        hooks.setCursorClipRequest(1);
        hooks.setCursorConfine(0);
    }
    if (!IsShiftCtrlAltDown() && gKeyState.IsPressed(kKeyF8))
        hooks.toggleDebugFlag();
}

int IsShiftCtrlAltDown()
{
    static constexpr int kModifiers[] = {kKeyLeftShift, kKeyRightShift, kKeyLeftCtrl,
                                         kKeyRightCtrl, kKeyLeftAlt,    kKeyRightAlt};
    for (int k : kModifiers)
        if (gKeyState.IsDown(k))
            return 1;
    return 0;
}

int IsModifierOrNPressed() { return IsShiftCtrlAltDown() || gKeyState.IsPressed(kKeyN); }

int IsBoundComboInput()
{
    if (AnyBinding(kComboButton, IsBindingDown))
        return 1;
    // The two buttons work in either order: one has to be down in the frame in which the other is
    // pressed.
    if (AnyBinding(kComboFirst, IsBindingDown) && AnyBinding(kComboSecond, IsBindingPressed))
        return 1;
    if (AnyBinding(kComboSecond, IsBindingDown) && AnyBinding(kComboFirst, IsBindingPressed))
        return 1;
    return (gPadState[0].down & Hw::kPadR2) && (gPadState[0].pressed & Hw::kPadBack);
}
