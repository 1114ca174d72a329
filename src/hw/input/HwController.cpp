/*
 * Supplies pad input from the platform client's controller. ControllerStartup resolves the action
 * handles by name, ControllerRefresh picks a controller and activates the action set, and
 * ControllerMerge then writes the actions into a pad state that the caller has already read. These
 * steps share gController, where a handle of 0 means none. The interface is fetched again on each
 * call and may be null. Nothing here locks, so callers must not run these functions concurrently.
 */
#include "hw/input/HwController.h"

#include "platform/service/ServiceClient.h"

#include <algorithm>
#include <cmath>

namespace Hw {
namespace {

constexpr const char* kActionSetName = "game_control";
constexpr int kDigitalActions = 12;
constexpr int kAnalogActions = 3;
constexpr int kControllerRoom = 16;
constexpr float kThumbFull = 32767.0f;
constexpr std::uint8_t kTriggerFull = 255;

constexpr const char* kDigitalNames[kDigitalActions] = {
    "button_a", "button_b",    "button_x", "button_y",  "button_next",    "button_back",
    "button_l", "button_r",    "button_lt", "button_rt", "joystick_click", "r_stick_click",
};
// The pad button of each digital action; the triggers (8, 9) are set apart.
constexpr std::uint16_t kDigitalButtons[kDigitalActions] = {
    Platform::kPadA,         Platform::kPadB,         Platform::kPadX, Platform::kPadY,
    Platform::kPadStart,     Platform::kPadBack,      Platform::kPadLeftShoulder,
    Platform::kPadRightShoulder, 0, 0,               Platform::kPadLeftThumb, Platform::kPadRightThumb,
};
// These two indices have 0 in kDigitalButtons, so merging them sets no button bit and drives the
// trigger value instead.
constexpr int kLeftTriggerAction = 8;
constexpr int kRightTriggerAction = 9;

enum eAnalog { kJoystick = 0, kDpadLeft = 1, kDpadRight = 2 };
constexpr const char* kAnalogNames[kAnalogActions] = {"joystick", "dpad_l", "dpad_r"};

// The digital and analog arrays follow the order of the name tables, and digital also that of
// kDigitalButtons; all must be changed together.
struct cControllerState {
    std::uint64_t controller = 0;
    std::uint64_t actionSet = 0;
    std::uint64_t digital[kDigitalActions] = {};
    std::uint64_t analog[kAnalogActions] = {};
    bool activated = false;
};

cControllerState gController;

Platform::ServiceController* Interface()
{
    return Platform::GetServiceContext().controller;
}

// The platform's value may stray past full scale; the cast must not.
std::int16_t Thumb(float value)
{
    // Clamping would let NaN through, and casting that to an integer is undefined. Infinities
    // become 0 too, not full scale.
    const float v = std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
    // Rounds toward zero: 0.5 gives 16383, and -1 gives -32767, so both directions have the same
    // reach.
    return static_cast<std::int16_t>(std::trunc(v * kThumbFull));
}

} // namespace

void ControllerStartup()
{
    // Cleared before the interface is tested, so without a client no old handle survives. If the
    // client appears later, the handles stay 0 until this runs again.
    gController = cControllerState{};
    Platform::ServiceController* c = Interface();
    if (c == nullptr)
        return;
    for (int i = 0; i < kDigitalActions; ++i)
        gController.digital[i] = c->GetDigitalActionHandle(kDigitalNames[i]);
    for (int i = 0; i < kAnalogActions; ++i)
        gController.analog[i] = c->GetAnalogActionHandle(kAnalogNames[i]);
    gController.actionSet = c->GetActionSetHandle(kActionSetName);
}

void ControllerRefresh()
{
    Platform::ServiceController* c = Interface();
    std::uint64_t handles[kControllerRoom] = {};
    const int count = c != nullptr ? c->GetConnectedControllers(handles, kControllerRoom) : 0;
    // Chosen anew on each call, so unplugging the first controller moves on to the next one
    // listed, or to 0.
    gController.controller = count > 0 ? handles[0] : 0;
    if (gController.controller != 0 && gController.actionSet != 0)
        ControllerActivate();
}

int ControllerActivate()
{
    Platform::ServiceController* c = Interface();
    if (c == nullptr || gController.controller == 0 || gController.actionSet == 0)
        return 0;
    c->ActivateActionSet(gController.controller, gController.actionSet);
    gController.activated = true;
    return 1;
}

// Compares with exact zero and has no dead zone: a thumb value of 1 already counts as input and
// keeps ControllerMerge from writing.
int PadHasInput(const Platform::PadRawState& state, std::uint32_t connected)
{
    return connected != 0 && (state.buttons != 0 || state.leftTrigger != 0 || state.rightTrigger != 0 ||
                              state.thumbLX != 0 || state.thumbLY != 0 || state.thumbRX != 0 || state.thumbRY != 0)
               ? 1
               : 0;
}

int ControllerMerge(Platform::PadRawState& state, std::uint32_t connected, std::uint32_t& controllerActive, int p)
{
    Platform::ServiceController* c = Interface();
    if (gController.controller == 0 || c == nullptr) {
        // The caller keeps this flag between calls. It drops together with the state, so the
        // controller's last input is wiped once and later reads of the physical pad are left
        // alone.
        if (controllerActive != 0) {
            controllerActive = 0;
            state.buttons = 0;
            state.leftTrigger = state.rightTrigger = 0;
            state.thumbLX = state.thumbLY = state.thumbRX = state.thumbRY = 0;
        }
        return 0;
    }
    // A connected pad takes the flag back first; if it turns out to be idle, the flag is set again
    // below.
    if (connected != 0)
        controllerActive = 0;
    if (p != 0 || PadHasInput(state, connected))
        return 0;
    controllerActive = 1;
    for (int i = 0; i < kDigitalActions; ++i) {
        const Platform::ServiceDigitalAction d = c->GetDigitalActionData(gController.controller, gController.digital[i]);
        if (!d.active || !d.state)
            continue;
        state.buttons |= kDigitalButtons[i];
        if (i == kLeftTriggerAction)
            state.leftTrigger = kTriggerFull;
        if (i == kRightTriggerAction)
            state.rightTrigger = kTriggerFull;
    }
    const Platform::ServiceAnalogAction stick = c->GetAnalogActionData(gController.controller,
                                                                       gController.analog[kJoystick]);
    // An inactive action leaves the thumb values as they were read.
    if (stick.active) {
        state.thumbLX = Thumb(stick.x);
        state.thumbLY = Thumb(stick.y);
    }
    const Platform::ServiceAnalogAction right = c->GetAnalogActionData(gController.controller,
                                                                       gController.analog[kDpadRight]);
    if (right.active) {
        // Only x is mirrored: 0.25 arrives as -8191, while y keeps its sign.
        state.thumbRX = Thumb(-right.x);
        state.thumbRY = Thumb(right.y);
    }
    return 1;
}

int ControllerShowBindings()
{
    Platform::ServiceController* c = Interface();
    return c != nullptr && gController.controller != 0 && c->ShowBindingPanel(gController.controller) ? 1 : 0;
}

} // namespace Hw
