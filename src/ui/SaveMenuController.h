#pragma once
// The save and load screen's controller. Stand-in: there is no screen to
// show, so a started controller holds its element open until it is closed,
// a step finishes it at once and the chosen slot is whatever was chosen.

namespace SaveMenuController {

enum eMode : int { kModeNone = 0, kModeSave = 1, kModeLoad = 2 };

void Start(int mode);
void Step();
// Its element exists (between Start and Close).
int HasElement();
// The element is open and the screen has not finished.
int IsActive();
void ClearFinished();
// Closes the element and clears GameFlags word 2 bit 0.
void Close();
int Mode();
// The slot the screen's cursor stands on (0-29).
void Choose(int slot);
int ChosenSlot();

} // namespace SaveMenuController
