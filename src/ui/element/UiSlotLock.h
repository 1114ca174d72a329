#pragma once
// What the object manager needs of the UI: the lock of the UI element
// manager (re-entrant, alive from program start), and the full-screen 3D
// state word that sends draw preparation to the event list alone.
// Stand-in: nothing sets the word.

#include <cstdint>

class HwCriticalSection;

namespace UiElementSlots {
// 1 when it initialised the lock, 0 when it already was.
int LockInit();
void LockDelete();
HwCriticalSection& Lock();
} // namespace UiElementSlots

// The UI's plain call for the object manager's start: UiElementSlots::LockInit.
int UiSlotForward();

std::uint32_t UiFullScreen3DWord();
void SetUiFullScreen3DWord(std::uint32_t value);
