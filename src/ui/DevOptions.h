#pragma once
// "[DEV_OPTIONS] 1" opens the option menu (0x60300810) once play begins
// and drives it from pad 0: directions move, A decides, B goes back. The
// log shows "[DevOptions] option menu opened", "[DevOptions] option menu
// ready: 6 entries" once it is set up (an empty game folder has no option
// layouts: it stays in set-up and shows nothing), each page it previews
// ("[DevOptions] entry 2: page 0x60300812") and "[DevOptions] option menu
// closed" when it has left. A value above 1 is the menu context's open
// mode (3: the game page's language items can be changed); the camera
// word, the first volume and the subtitle language are logged as they
// change.

namespace DevOptions {

void Configure();
void Step();
void End();

} // namespace DevOptions
