#pragma once
// The scripted catch and finisher (a key of the developer settings file
// that this project adds): "[DEV_PAIRED] frame" waits from that frame of
// play (decimal) for a living soldier within reach of the player, catches
// it (89), swings it at the player's hand (90) and lets it go (63 or 65);
// two seconds later the nearest living soldier, its hit points cut to 100,
// is finished by the player's disarm finisher (80) and dies (99). Each step
// is logged. "[DEV_OFFERED_HOLD] frame": from that frame, once the hand
// button is down and a living soldier is within reach, the soldier offers
// the player its hold (the player's finisher entry with the hand window
// raised); the player's hold and the soldier's end are logged. Without the
// keys nothing happens. Game task.

class cGameObj;
class em0000;

namespace DevPaired {

// The living soldier nearest the player on the ground and its squared
// ground distance (null and 1e9 without one).
em0000* NearestSoldier(cGameObj& player, float* distanceSq);

void Configure();
// Once a game frame: runs the sequence.
void Step();
// Lets go of the soldier it follows.
void End();

} // namespace DevPaired
