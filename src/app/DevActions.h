#pragma once
// Player actions started at frames of play (a key of the developer
// settings file that this project adds): "[DEV_ACTIONS] frame action
// parameter, ..." starts each action (1-465, decimal) with its parameter
// on the player at its frame of play, counted from the first, so that
// actions no input of the game starts can be watched in the program; each
// start is logged with the action the player holds after it. An entry that
// does not parse, or an action outside 1-465, is logged and left out;
// without the key nothing changes. Game task: Configure at start-up, Step
// once a frame.

namespace DevActions {

void Configure();
void Step();

} // namespace DevActions
