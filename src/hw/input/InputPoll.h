#pragma once
// The game's side of input: start-up, shut-down and the per-frame poll that
// fills the records all game code reads, the cursor mode and small key tests.

#include "hw/input/HwKeyState.h"
#include "hw/input/HwPad.h"

extern Hw::cPadState gPadState[Hw::kPadCount];
// Merged first two pads: edges, repeat and the four stick values only.
extern Hw::cPadState gPadCombined;
extern Hw::cKeyState gKeyState;
extern Hw::cMouseState gMouseState;

int InputStartup();
// Once a frame, on the update path before game code.
void InputUpdate();
void InputShutdown();

int IsShiftCtrlAltDown();
int IsModifierOrNPressed();
int IsBoundComboInput();
