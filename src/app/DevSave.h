#pragma once
// Developer save keys (this project's own): "[DEV_BRIGHTNESS] x" sets the
// brightness the system data keeps once the start-up load is done;
// "[DEV_SAVE] frame slot" captures a checkpoint at the player after that
// many frames of play (the continue save), then saves the system data and
// chapter slot `slot` (0-29); "[DEV_SLOTS] 1" reads the 30 chapter slots
// after the start-up load; "[DEV_SAVE_SPOT] area x z radius" (area in hex)
// is a save spot: a player who walks onto it in a play of that area has
// the checkpoint written there and the slot menu opens over the play, held
// until it closes (its save writes the slot and the continue data), once a
// play. The
// log names the brightness and the continue record the start-up load
// found, each slot that holds a file, each save as it ends, the spot's
// checkpoint, where the player and the soldier nearest it stand as the
// spot's menu opens and again 60 frames later (the held room: the same),
// and where the player stands as the menu closes. "[DEV_CHAPTER_CLEARED]
// chapter" records that chapter as cleared on every difficulty as each play
// begins (a player who has finished it before: the pause screen's quit
// entry opens in chapter 0 then).
// Without the keys only the start-up lines are logged.

namespace DevSave {

// Main thread, after the start-up load and before the first frame.
void AfterStartupLoad();
// Game task, once a frame.
void Step();

} // namespace DevSave
