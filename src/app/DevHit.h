#pragma once
// One scripted hit on the player (a key of the developer settings file
// that this project adds): "[DEV_HIT] frame amount" hands the player that
// much damage through its damage entry once that many frames of play
// (decimal, counted from the first) have run. A third field, an object id
// in hex ("[DEV_HIT] 300 1000 21001"), hits the first object of that id
// instead (the first of them with hit points left), on the first frame
// from then on that one exists. Several hits are separated by commas
// ("[DEV_HIT] 900 300 20010, 910 300 20011"), at most eight, each once.
// Without the key nothing happens. Game task.

namespace DevHit {

void Configure();
// Once a game frame: counts the frames of play.
void Step();

} // namespace DevHit
