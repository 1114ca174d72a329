#pragma once
// Scripted attacks of the player (a key of the developer settings file that
// this project adds): "[DEV_ATTACK] frame type power x y z radius [filter]"
// sets up, once that many frames of play have run, a sphere attack of that
// attack type and power at the world point (x, y, z), owned by the player,
// for one frame: the damage volumes it reaches take it as they take the
// player's strikes. The optional last field is the sides it reaches (the
// volume's target filter, 0-4; 0 when left out: the props' and the
// player's sides; 1 reaches the enemies' hurt volumes as the player's
// strikes do). Several attacks are separated by commas, at most sixteen, each
// once; an entry that does not parse drops the key. Without the key, or
// without a player, nothing happens. Game task.

namespace DevAttack {

void Configure();
// Once a game frame, before the objects' hit checks: sets up the attacks due.
void Step();

} // namespace DevAttack
