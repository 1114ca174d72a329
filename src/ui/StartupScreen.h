#pragma once
// The boot's start-up screen: the title900 logo screen the title holders
// keep (TitleHolders::OpenTitleScreen), opened by the boot wait, asked
// whether the boot may continue, given steps 1, 3 and 5 (logo types),
// closed at the end of the boot. Without a screen (no timeline yet, no
// screen manager) the boot may continue at once and every step is done as
// soon as it is given. The steps given are kept for tests.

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
