#pragma once
// Keyboard, mouse and pad devices as the input layer sees them. The SDL
// implementation reads captures that the main thread takes after its message
// pump; tests hand the input layer their own cInputDevice instead.

#include <cstddef>
#include <cstdint>

namespace Platform {

// Scan-code buffer of one keyboard read: byte i has bit 7 set while the key
// with (DirectInput) scan code i is held.
constexpr int kKeyBufferSize = 256;
constexpr int kMouseButtonCount = 8;
constexpr int kPadSlotCount = 4;
// Wheel delta of one notch.
constexpr int kWheelNotch = 120;

// One mouse read: motion since the last read, wheel in notches x 120 and the
// button bytes (bit 7 down) in the order left, right, middle, X1, X2.
struct MouseData {
    std::int32_t moveX;
    std::int32_t moveY;
    std::int32_t wheel;
    std::uint8_t buttons[kMouseButtonCount];
};

// Pad buttons, with the values of the usual pad state record.
enum ePadButton : std::uint16_t {
    kPadDpadUp = 0x0001,
    kPadDpadDown = 0x0002,
    kPadDpadLeft = 0x0004,
    kPadDpadRight = 0x0008,
    kPadStart = 0x0010,
    kPadBack = 0x0020,
    kPadLeftThumb = 0x0040,
    kPadRightThumb = 0x0080,
    kPadLeftShoulder = 0x0100,
    kPadRightShoulder = 0x0200,
    kPadA = 0x1000,
    kPadB = 0x2000,
    kPadX = 0x4000,
    kPadY = 0x8000,
};

// One pad read: triggers 0..255, thumbs signed 16-bit with Y up.
struct PadRawState {
    std::uint32_t packet;
    std::uint16_t buttons;
    std::uint8_t leftTrigger;
    std::uint8_t rightTrigger;
    std::int16_t thumbLX;
    std::int16_t thumbLY;
    std::int16_t thumbRX;
    std::int16_t thumbRY;
};

enum eDeviceResult {
    kDeviceOk = 0,
    kDeviceFailed = 1,
    // The device was taken away; it must be acquired again.
    kDeviceLost = 2,
};

class cInputDevice {
public:
    virtual ~cInputDevice() = default;

    virtual bool Startup() = 0;
    virtual void Shutdown() = 0;
    virtual bool OpenKeyboard() = 0;
    virtual bool OpenMouse() = 0;

    virtual bool IsWindowActive() = 0;
    virtual bool IsWindowMinimised() = 0;

    virtual bool AcquireKeyboard() = 0;
    virtual void UnacquireKeyboard() = 0;
    virtual eDeviceResult ReadKeyboard(std::uint8_t (&keys)[kKeyBufferSize]) = 0;

    virtual bool AcquireMouse() = 0;
    virtual eDeviceResult ReadMouse(MouseData& data) = 0;
    // Cursor in the window's 1280x720 screen space.
    virtual void GetCursorPosition(int& x, int& y) = 0;

    // false while no pad answers in the slot.
    virtual bool ReadPad(int slot, PadRawState& state) = 0;
    // Motor speeds 0..65535; they hold until changed. false when not sent.
    virtual bool SetPadMotors(int slot, std::uint16_t low, std::uint16_t high) = 0;

    // The layout's name of the key at a scan code, NUL-terminated in out;
    // returns its length (0 when the key has no name).
    virtual std::size_t KeyName(int scanCode, char* out, std::size_t size) = 0;
};

// The SDL devices.
cInputDevice& GetSdlInputDevice();

// The clock, in milliseconds, by which the SDL pads send held motor speeds
// again (SDL's ticks while none is set); tests set their own.
using PadClock = std::uint32_t (*)();
void SetSdlPadClock(PadClock clock);

// What the main thread knows about the window after its pump.
struct InputWindowState {
    bool active;
    bool minimised;
    // Cursor in the 1280x720 screen space.
    int cursorX;
    int cursorY;
};

// Main thread, after each pump: takes the keyboard and mouse-button state
// into the capture that the device reads copy.
void InputCaptureAfterPump(const InputWindowState& window);

enum eMouseEventKind { kMouseMotion, kMouseWheel };

struct InputMouseEvent {
    eMouseEventKind kind;
    int dx;
    int dy;
    // Wheel notches, positive away from the user.
    int wheel;
};

// Main thread, from the pump: relative motion and wheel notches, summed
// until the next mouse read.
void InputOnMouseEvent(const InputMouseEvent& event);

// Observer of the window pump's events (Platform::SetEventObserver): hands
// the mouse motion and wheel events among them to InputOnMouseEvent.
void InputObservePumpEvent(const void* event, void* user);

} // namespace Platform
