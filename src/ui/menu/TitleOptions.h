#pragma once
// The options entry: the option menu (0x60300810) opened over the title,
// taking pad 0's first presses as its menu words while it runs. Open is 1
// when the menu was made; Step activates it once it is set up (without
// option layouts, as on an empty game folder, it never is: a cancel
// after its first 60 frames then closes it) and answers 1 once it has left and closed (or was never
// open); Close ends it at once. State: 0 none, 1 setting up, 2 running.
// The log shows "[TitleOptions] option menu opened", "... ready" and
// "... closed".
int TitleOptionsOpen();
int TitleOptionsStep();
void TitleOptionsClose();
int TitleOptionsState();
