#pragma once
// The scripted catch and finisher (a key of the developer settings file
// that this project adds): "[DEV_PAIRED] frame" waits from that frame of
// play (decimal) for a living soldier within reach of the player, catches
// it (89), swings it at the player's hand (90) and lets it go (63 or 65);
// two seconds later the nearest living soldier, its hit points cut to 100,
// is finished by the player's disarm finisher (80) and dies (99). Each step
// is logged. Without the key nothing happens. Game task.

namespace DevPaired {

void Configure();
// Once a game frame: runs the sequence.
void Step();
// Lets go of the soldier it follows.
void End();

} // namespace DevPaired
