#pragma once
// What the game over's continue screens answer the scene
// (scene/SceneHudCalls.h's continue words): the continue screen is a tally
// prompt (decided once done, its choice the item, 0 the first), the item
// screen a choice prompt (its result the choice, 2 the first item), the
// quit screen a timed notice (its finish value below 0 once its timer has
// run out). Any other element answers 0.

class cHudWork;

namespace HudContinueScreens {
int Word(cHudWork* work, int word);
// The item screen's argument: nonzero, it owns the pause.
void Argument(cHudWork* work, int argument);
} // namespace HudContinueScreens
