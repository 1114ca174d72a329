#pragma once
// The start-up screen the game task's boot drives: opened by the boot wait,
// asked whether the boot may continue, given steps 1, 3 and 5, closed at
// the end of the boot. Stand-in: there is no screen to show, so the boot
// may continue at once and every step is done as soon as it is given.

namespace StartupScreen {

constexpr unsigned kScreenId = 0xa0900000;

// Opens the screen when none is open.
void Open();
int IsOpen();
int MayContinue();
void Step(int n);
int IsStepDone();
// The steps given since the last open, in order (tests).
int StepCount();
int StepAt(int i);
void Close();

} // namespace StartupScreen
