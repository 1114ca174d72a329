#pragma once
// The platform client's game controller as a source for pad 0: its action
// set "game_control" activated each frame on the first connected
// controller, and its actions merged into physical pad 0's read while that
// pad shows no input of its own.

#include "platform/input/InputDevice.h"

#include <cstdint>

namespace Hw {

// Forgets the controller and looks the action set and actions up by name
// (all 0 while the platform client does not run).
void ControllerStartup();
// Takes the first connected controller (0 when none) and activates the
// action set on it.
void ControllerRefresh();
// Activates the action set on the current controller; 1 when it did.
int ControllerActivate();
// 1 when the pad is connected and any button, trigger or thumb is off rest.
int PadHasInput(const Platform::PadRawState& state, std::uint32_t connected);
// Writes the controller's actions into the read of physical pad p (only pad
// 0, only while it has no input of its own); 1 when it wrote. Without a
// controller, a state it had written is cleared.
int ControllerMerge(Platform::PadRawState& state, std::uint32_t connected, std::uint32_t& controllerActive, int p);
// Opens the platform's binding panel for the current controller; 1/0.
int ControllerShowBindings();

} // namespace Hw
