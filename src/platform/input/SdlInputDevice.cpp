// SDL2 devices behind cInputDevice. Keyboard and mouse come from captures the
// main thread takes after its pump; pads are read through SDL's game
// controllers, whose calls SDL locks itself.

#include "platform/input/InputDevice.h"
#include "platform/input/SdlVirtualPad.h"
#include "platform/os/DriverLibraries.h"
#include "platform/os/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <mutex>

namespace Platform {
namespace {

// Serves the input layer's keyboard and mouse reads from snapshots, and its pad reads from SDL
// directly. After each pump the main thread stores window, key and button state, and mouse events
// between reads add to running sums; reads on the other side copy these out under one mutex. Pads
// follow a separate path: a read of slot 0 first refreshes which controller sits in which slot,
// and a slot's read then also keeps its motors running. Pad calls return false until start-up has
// succeeded, while the captures work without it. The free functions at the end all reach the same
// single device object.
struct ScanPair {
    SDL_Scancode sdl;
    std::uint8_t scan;
};

// SDL scancode to keyboard scan code; both are positions on the keyboard.
constexpr ScanPair kScanTable[] = {
    {SDL_SCANCODE_ESCAPE, 0x01}, {SDL_SCANCODE_1, 0x02}, {SDL_SCANCODE_2, 0x03}, {SDL_SCANCODE_3, 0x04},
    {SDL_SCANCODE_4, 0x05}, {SDL_SCANCODE_5, 0x06}, {SDL_SCANCODE_6, 0x07}, {SDL_SCANCODE_7, 0x08},
    {SDL_SCANCODE_8, 0x09}, {SDL_SCANCODE_9, 0x0A}, {SDL_SCANCODE_0, 0x0B}, {SDL_SCANCODE_MINUS, 0x0C},
    {SDL_SCANCODE_EQUALS, 0x0D}, {SDL_SCANCODE_BACKSPACE, 0x0E}, {SDL_SCANCODE_TAB, 0x0F},
    {SDL_SCANCODE_Q, 0x10}, {SDL_SCANCODE_W, 0x11}, {SDL_SCANCODE_E, 0x12}, {SDL_SCANCODE_R, 0x13},
    {SDL_SCANCODE_T, 0x14}, {SDL_SCANCODE_Y, 0x15}, {SDL_SCANCODE_U, 0x16}, {SDL_SCANCODE_I, 0x17},
    {SDL_SCANCODE_O, 0x18}, {SDL_SCANCODE_P, 0x19}, {SDL_SCANCODE_LEFTBRACKET, 0x1A},
    {SDL_SCANCODE_RIGHTBRACKET, 0x1B}, {SDL_SCANCODE_RETURN, 0x1C}, {SDL_SCANCODE_LCTRL, 0x1D},
    {SDL_SCANCODE_A, 0x1E}, {SDL_SCANCODE_S, 0x1F}, {SDL_SCANCODE_D, 0x20}, {SDL_SCANCODE_F, 0x21},
    {SDL_SCANCODE_G, 0x22}, {SDL_SCANCODE_H, 0x23}, {SDL_SCANCODE_J, 0x24}, {SDL_SCANCODE_K, 0x25},
    {SDL_SCANCODE_L, 0x26}, {SDL_SCANCODE_SEMICOLON, 0x27}, {SDL_SCANCODE_APOSTROPHE, 0x28},
    {SDL_SCANCODE_GRAVE, 0x29}, {SDL_SCANCODE_LSHIFT, 0x2A}, {SDL_SCANCODE_BACKSLASH, 0x2B},
    {SDL_SCANCODE_NONUSHASH, 0x2B}, {SDL_SCANCODE_Z, 0x2C}, {SDL_SCANCODE_X, 0x2D}, {SDL_SCANCODE_C, 0x2E},
    {SDL_SCANCODE_V, 0x2F}, {SDL_SCANCODE_B, 0x30}, {SDL_SCANCODE_N, 0x31}, {SDL_SCANCODE_M, 0x32},
    {SDL_SCANCODE_COMMA, 0x33}, {SDL_SCANCODE_PERIOD, 0x34}, {SDL_SCANCODE_SLASH, 0x35},
    {SDL_SCANCODE_RSHIFT, 0x36}, {SDL_SCANCODE_KP_MULTIPLY, 0x37}, {SDL_SCANCODE_LALT, 0x38},
    {SDL_SCANCODE_SPACE, 0x39}, {SDL_SCANCODE_CAPSLOCK, 0x3A}, {SDL_SCANCODE_F1, 0x3B},
    {SDL_SCANCODE_F2, 0x3C}, {SDL_SCANCODE_F3, 0x3D}, {SDL_SCANCODE_F4, 0x3E}, {SDL_SCANCODE_F5, 0x3F},
    {SDL_SCANCODE_F6, 0x40}, {SDL_SCANCODE_F7, 0x41}, {SDL_SCANCODE_F8, 0x42}, {SDL_SCANCODE_F9, 0x43},
    {SDL_SCANCODE_F10, 0x44}, {SDL_SCANCODE_NUMLOCKCLEAR, 0x45}, {SDL_SCANCODE_SCROLLLOCK, 0x46},
    {SDL_SCANCODE_KP_7, 0x47}, {SDL_SCANCODE_KP_8, 0x48}, {SDL_SCANCODE_KP_9, 0x49},
    {SDL_SCANCODE_KP_MINUS, 0x4A}, {SDL_SCANCODE_KP_4, 0x4B}, {SDL_SCANCODE_KP_5, 0x4C},
    {SDL_SCANCODE_KP_6, 0x4D}, {SDL_SCANCODE_KP_PLUS, 0x4E}, {SDL_SCANCODE_KP_1, 0x4F},
    {SDL_SCANCODE_KP_2, 0x50}, {SDL_SCANCODE_KP_3, 0x51}, {SDL_SCANCODE_KP_0, 0x52},
    {SDL_SCANCODE_KP_PERIOD, 0x53}, {SDL_SCANCODE_NONUSBACKSLASH, 0x56}, {SDL_SCANCODE_F11, 0x57},
    {SDL_SCANCODE_F12, 0x58}, {SDL_SCANCODE_INTERNATIONAL3, 0x7D}, {SDL_SCANCODE_KP_EQUALS, 0x8D},
    {SDL_SCANCODE_KP_ENTER, 0x9C}, {SDL_SCANCODE_RCTRL, 0x9D}, {SDL_SCANCODE_KP_DIVIDE, 0xB5},
    {SDL_SCANCODE_PRINTSCREEN, 0xB7}, {SDL_SCANCODE_RALT, 0xB8}, {SDL_SCANCODE_PAUSE, 0xC5},
    {SDL_SCANCODE_HOME, 0xC7}, {SDL_SCANCODE_UP, 0xC8}, {SDL_SCANCODE_PAGEUP, 0xC9},
    {SDL_SCANCODE_LEFT, 0xCB}, {SDL_SCANCODE_RIGHT, 0xCD}, {SDL_SCANCODE_END, 0xCF},
    {SDL_SCANCODE_DOWN, 0xD0}, {SDL_SCANCODE_PAGEDOWN, 0xD1}, {SDL_SCANCODE_INSERT, 0xD2},
    {SDL_SCANCODE_DELETE, 0xD3}, {SDL_SCANCODE_LGUI, 0xDB}, {SDL_SCANCODE_RGUI, 0xDC},
    {SDL_SCANCODE_APPLICATION, 0xDD},
};

// SDL rumble needs a duration (and caps it): strengths that should hold are
// sent again before it runs out.
constexpr Uint32 kRumbleMs = 0xFFFF;
// Less than half of the 65535 ms a strength is sent for, so a send that falls due at 30000 ms
// still has about 35 s in which a read can repeat it before the motors stop.
constexpr Uint32 kRumbleResendMs = 30000;

// Null selects SDL's tick count.
PadClock gPadClock = nullptr;

Uint32 PadNow() { return gPadClock != nullptr ? gPadClock() : SDL_GetTicks(); }

// One pad position. A null controller means the slot is free, and assigning PadSlot{} frees it.
// The id is SDL's instance id, which stays with a device while it is connected, unlike its index
// in the joystick list. The strengths and sentAt describe the last rumble SDL accepted.
struct PadSlot {
    SDL_GameController* controller = nullptr;
    SDL_JoystickID id = -1;
    Uint16 low = 0;
    Uint16 high = 0;
    Uint32 sentAt = 0;
};

class cSdlInputDevice final : public cInputDevice {
public:
    bool Startup() override
    {
        // SDL counts the starts of a subsystem, so a start that succeeded needs its own quit;
        // started_ records that for Shutdown. On failure nothing else is set up and the pad calls
        // keep returning false.
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
            return false;
        // SDL's start-up may load the display's libraries (and, with a
        // display, connect through D-Bus): see DriverLibraries.h.
        PinDriverLibraries();
        started_ = true;
        VirtualPadStart();
        return true;
    }

    void Shutdown() override
    {
        // Controllers are closed while the subsystem still runs, since quitting it ends the
        // joystick layer their handles belong to. Resetting the slot also forgets its motor
        // strengths, so a later start doesn't send them again.
        for (PadSlot& pad : pads_) {
            if (pad.controller)
                SDL_GameControllerClose(pad.controller);
            pad = PadSlot{};
        }
        VirtualPadStop();
        // Instance ids noted in this session are forgotten, so an unmapped joystick is logged
        // again after a restart.
        std::fill(std::begin(unmapped_), std::end(unmapped_), -1);
        if (started_)
            SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        started_ = false;
    }

    // There is no keyboard or mouse handle to open or acquire here: the captures come from the
    // main thread. So these calls succeed at once, and the reads never report a lost device.
    bool OpenKeyboard() override { return true; }
    bool OpenMouse() override { return true; }

    bool IsWindowActive() override
    {
        std::lock_guard<std::mutex> hold(lock_);
        return window_.active;
    }

    bool IsWindowMinimised() override
    {
        std::lock_guard<std::mutex> hold(lock_);
        return window_.minimised;
    }

    bool AcquireKeyboard() override { return true; }
    void UnacquireKeyboard() override {}

    // Copies the last capture whole, so a key pressed and released between two captures isn't
    // seen. Before the first capture all keys read as up.
    eDeviceResult ReadKeyboard(std::uint8_t (&keys)[kKeyBufferSize]) override
    {
        std::lock_guard<std::mutex> hold(lock_);
        std::memcpy(keys, keys_, sizeof(keys));
        return kDeviceOk;
    }

    bool AcquireMouse() override { return true; }

    // Motion and wheel are handed out once: the sums go back to zero under the same lock that adds
    // to them, so no event is lost or counted twice. Buttons are a state and stay until the next
    // capture. Two notches give a wheel value of 240; a second read with no event between gives 0.
    eDeviceResult ReadMouse(MouseData& data) override
    {
        std::lock_guard<std::mutex> hold(lock_);
        data = MouseData{};
        data.moveX = moveX_;
        data.moveY = moveY_;
        data.wheel = wheel_ * kWheelNotch;
        std::memcpy(data.buttons, buttons_, sizeof(buttons_));
        moveX_ = moveY_ = wheel_ = 0;
        return kDeviceOk;
    }

    void GetCursorPosition(int& x, int& y) override
    {
        std::lock_guard<std::mutex> hold(lock_);
        x = window_.cursorX;
        y = window_.cursorY;
    }

    // Returns false and leaves state as it was for a slot out of range, an empty slot or a device
    // not started.
    bool ReadPad(int slot, PadRawState& state) override
    {
        if (!started_ || slot < 0 || slot >= kPadSlotCount)
            return false;
        // Pads are found and dropped only here, before the test for an empty slot, so a caller
        // must keep reading slot 0 even while no pad is in it. Reading slots 0 to 3 in order lets
        // the later ones use the same refresh.
        if (slot == 0) {
            VirtualPadStep();
            RefreshPads();
        }
        PadSlot& pad = pads_[slot];
        if (!pad.controller)
            return false;
        SDL_GameController* c = pad.controller;
        static constexpr struct {
            SDL_GameControllerButton button;
            std::uint16_t bit;
        } kButtons[] = {
            {SDL_CONTROLLER_BUTTON_DPAD_UP, kPadDpadUp}, {SDL_CONTROLLER_BUTTON_DPAD_DOWN, kPadDpadDown},
            {SDL_CONTROLLER_BUTTON_DPAD_LEFT, kPadDpadLeft}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, kPadDpadRight},
            {SDL_CONTROLLER_BUTTON_START, kPadStart}, {SDL_CONTROLLER_BUTTON_BACK, kPadBack},
            {SDL_CONTROLLER_BUTTON_LEFTSTICK, kPadLeftThumb}, {SDL_CONTROLLER_BUTTON_RIGHTSTICK, kPadRightThumb},
            {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, kPadLeftShoulder},
            {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, kPadRightShoulder}, {SDL_CONTROLLER_BUTTON_A, kPadA},
            {SDL_CONTROLLER_BUTTON_B, kPadB}, {SDL_CONTROLLER_BUTTON_X, kPadX}, {SDL_CONTROLLER_BUTTON_Y, kPadY},
        };
        state = PadRawState{};
        // One counter serves all slots and grows on each successful read, so a changed packet
        // number doesn't mean that the pad's state changed.
        state.packet = ++packet_;
        for (const auto& b : kButtons)
            if (SDL_GameControllerGetButton(c, b.button))
                state.buttons |= b.bit;
        state.leftTrigger = TriggerByte(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
        state.rightTrigger = TriggerByte(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
        state.thumbLX = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX);
        state.thumbLY = FlipY(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY));
        state.thumbRX = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_RIGHTX);
        state.thumbRY = FlipY(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_RIGHTY));
        // Held strengths are renewed only by reading their slot. The unsigned difference stays
        // right when the clock wraps: sent at 0xFFFFFF00 and read at 0x7500 gives 0x7600, or 30208
        // ms, which is due. Motors at zero are never sent again.
        if ((pad.low || pad.high) && PadNow() - pad.sentAt >= kRumbleResendMs && Rumble(pad, pad.low, pad.high))
            LogPrint("[SdlPad] slot %d: motors %u %u sent again", slot, unsigned{pad.low}, unsigned{pad.high});
        return true;
    }

    bool SetPadMotors(int slot, std::uint16_t low, std::uint16_t high) override
    {
        if (!started_ || slot < 0 || slot >= kPadSlotCount || !pads_[slot].controller)
            return false;
        return Rumble(pads_[slot], low, high);
    }

    // Looks the scan code up backwards in the table and asks SDL for the name under the current
    // layout. Where two entries share a code, as with 0x2B, the first one gives the name. A name
    // longer than size - 1 bytes is cut: "Space" in a buffer of 4 becomes "Spa". An unknown code
    // leaves an empty string.
    std::size_t KeyName(int scanCode, char* out, std::size_t size) override
    {
        if (!out || size == 0)
            return 0;
        out[0] = 0;
        for (const ScanPair& p : kScanTable) {
            if (p.scan != scanCode)
                continue;
            const char* name = SDL_GetKeyName(SDL_GetKeyFromScancode(p.sdl));
            const std::size_t length = std::min(std::strlen(name), size - 1);
            std::memcpy(out, name, length);
            out[length] = 0;
            return length;
        }
        return 0;
    }

    // SDL is queried before the lock is taken, so readers wait only for the copying.
    void Capture(const InputWindowState& window)
    {
        int count = 0;
        const Uint8* sdlKeys = SDL_GetKeyboardState(&count);
        const Uint32 mouse = SDL_GetMouseState(nullptr, nullptr);
        std::lock_guard<std::mutex> hold(lock_);
        window_ = window;
        // All keys are cleared first and then only set. Two SDL keys share code 0x2B, and writing
        // "up" inside the loop would let the released one erase the held one.
        std::memset(keys_, 0, sizeof(keys_));
        for (const ScanPair& p : kScanTable)
            if (p.sdl < count && sdlKeys[p.sdl])
                keys_[p.scan] = 0x80;
        // SDL numbers the middle button 2 and the right one 3.
        static constexpr Uint32 kButtonMasks[] = {SDL_BUTTON_LMASK, SDL_BUTTON_RMASK, SDL_BUTTON_MMASK,
                                                  SDL_BUTTON_X1MASK, SDL_BUTTON_X2MASK};
        // SDL reports five buttons here, so bytes 5 to 7 stay zero.
        std::memset(buttons_, 0, sizeof(buttons_));
        for (std::size_t i = 0; i < std::size(kButtonMasks); ++i)
            if (mouse & kButtonMasks[i])
                buttons_[i] = 0x80;
    }

    // Adds up instead of storing, because several events can arrive between two reads. Any kind
    // other than motion counts as wheel.
    void OnMouseEvent(const InputMouseEvent& event)
    {
        std::lock_guard<std::mutex> hold(lock_);
        if (event.kind == kMouseMotion) {
            moveX_ += event.dx;
            moveY_ += event.dy;
        } else {
            wheel_ += event.wheel;
        }
    }

private:
    // Scales 0..32767 to 0..255, rounding down: 16384 gives 127 and 32767 gives 255. Negative
    // values become 0.
    static std::uint8_t TriggerByte(Sint16 axis)
    {
        return static_cast<std::uint8_t>(std::clamp<int>(axis, 0, 32767) * 255 / 32767);
    }

    // SDL's Y axis grows downwards, the pad record's upwards. Negating -32768 gives 32768, which
    // doesn't fit 16 bits, so it is held at 32767.
    static std::int16_t FlipY(Sint16 axis) { return static_cast<std::int16_t>(std::min(32767, -int{axis})); }

    // Stores strengths and time only once SDL has accepted them. After a failed resend sentAt is
    // still the old time, so the next read of the slot tries again. Both strengths at zero go out
    // with duration 0, which stops the motors.
    static bool Rumble(PadSlot& pad, Uint16 low, Uint16 high)
    {
        const Uint32 duration = (low || high) ? kRumbleMs : 0;
        if (SDL_GameControllerRumble(pad.controller, low, high, duration) != 0)
            return false;
        pad.low = low;
        pad.high = high;
        pad.sentAt = PadNow();
        return true;
    }

    // Drops pads that went away and gives new ones the first free slot. The
    // joystick list is held still while its indices are used.
    void RefreshPads()
    {
        // SDL may change its joystick list from another thread, which would shift the indices
        // between the count and the open.
        SDL_LockJoysticks();
        DropAndOpenPads();
        SDL_UnlockJoysticks();
    }

    void DropAndOpenPads()
    {
        // Pads that went away are dropped first, so their slots can be filled in the same pass.
        // The others keep their slots: with pads in 0 and 1, losing the first leaves the second in
        // 1, and the next new pad takes 0.
        for (int slot = 0; slot < kPadSlotCount; ++slot) {
            PadSlot& pad = pads_[slot];
            if (pad.controller && !SDL_GameControllerGetAttached(pad.controller)) {
                SDL_GameControllerClose(pad.controller);
                pad = PadSlot{};
                LogPrint("[SdlPad] slot %d: pad gone", slot);
            }
        }
        const int count = SDL_NumJoysticks();
        for (int i = 0; i < count; ++i) {
            if (!SDL_IsGameController(i)) {
                NoteUnmapped(i);
                continue;
            }
            // The index i may name another device on the next pass, so open pads are recognised by
            // instance id. Without this test each refresh would open the same pad into another
            // slot.
            const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
            const bool open = std::any_of(std::begin(pads_), std::end(pads_),
                                          [id](const PadSlot& p) { return p.controller && p.id == id; });
            if (open)
                continue;
            PadSlot* freeSlot = std::find_if(std::begin(pads_), std::end(pads_),
                                             [](const PadSlot& p) { return !p.controller; });
            if (freeSlot == std::end(pads_))
                return;
            // If the open fails the slot stays free, and the next refresh tries the device again.
            if (SDL_GameController* c = SDL_GameControllerOpen(i)) {
                freeSlot->controller = c;
                freeSlot->id = id;
                const char* name = SDL_GameControllerName(c);
                LogPrint("[SdlPad] slot %d: %s", static_cast<int>(freeSlot - pads_), name ? name : "a pad");
            }
        }
    }

    // A joystick SDL has no game controller mapping for is not read: says
    // so once, with the GUID a mapping line starts with.
    void NoteUnmapped(int index)
    {
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
        if (std::find(std::begin(unmapped_), std::end(unmapped_), id) != std::end(unmapped_))
            return;
        // The ring holds the last eight ids, and a further one replaces the oldest. The entries
        // start at -1, SDL's invalid id, so a failed id lookup matches a free entry and logs
        // nothing.
        unmapped_[unmappedNext_] = id;
        unmappedNext_ = (unmappedNext_ + 1) % kUnmappedNoted;
        // 32 hex digits and the closing NUL.
        char guid[33];
        SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(index), guid, sizeof guid);
        const char* name = SDL_JoystickNameForIndex(index);
        LogPrint("[SdlPad] joystick \"%s\" (GUID %s) is no game controller SDL knows: not read",
                 name ? name : "", guid);
    }

    // Guards the window state, keys, buttons and motion sums, which the main thread writes and the
    // reads copy. The pad slots, packet counter and noted ids are not under it.
    std::mutex lock_;
    InputWindowState window_{};
    std::uint8_t keys_[kKeyBufferSize]{};
    std::uint8_t buttons_[kMouseButtonCount]{};
    int moveX_ = 0;
    int moveY_ = 0;
    int wheel_ = 0;
    bool started_ = false;
    std::uint32_t packet_ = 0;
    PadSlot pads_[kPadSlotCount];
    static constexpr int kUnmappedNoted = 8;
    SDL_JoystickID unmapped_[kUnmappedNoted] = {-1, -1, -1, -1, -1, -1, -1, -1};
    int unmappedNext_ = 0;
};

// Built on the first call, whichever of the functions below makes it, so captures and events may
// arrive before Startup.
cSdlInputDevice& Device()
{
    static cSdlInputDevice device;
    return device;
}

} // namespace

cInputDevice& GetSdlInputDevice() { return Device(); }

// Send times are stored in the clock's own count and compared with its later values, so the clock
// should be in place before any motor is set.
void SetSdlPadClock(PadClock clock) { gPadClock = clock; }

void InputCaptureAfterPump(const InputWindowState& window) { Device().Capture(window); }

void InputOnMouseEvent(const InputMouseEvent& event) { Device().OnMouseEvent(event); }

// The event pointer must be an SDL_Event; null and all other event types are ignored. With a
// flipped wheel SDL reports the opposite sign, so y = -1 is passed on as 1, keeping positive as
// away from the user.
void InputObservePumpEvent(const void* event, void*)
{
    const auto* e = static_cast<const SDL_Event*>(event);
    if (e == nullptr)
        return;
    if (e->type == SDL_MOUSEMOTION)
        InputOnMouseEvent({kMouseMotion, e->motion.xrel, e->motion.yrel, 0});
    else if (e->type == SDL_MOUSEWHEEL)
        InputOnMouseEvent({kMouseWheel, 0, 0, e->wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e->wheel.y : e->wheel.y});
}

} // namespace Platform
