#pragma once
// The boss attack object on demand (a key of the developer settings file
// that this project adds): "[DEV_ET0003] variant [variant ...]" makes an
// et0003 of the variant 4 units in front of the player, 1 up, facing the
// player's heading, every 120 frames of play from the first; with several
// variants it takes them in turn. The variants' creators are not in the
// room: while a room plays, their effect banks stand in from the core pack
// ("core.dat\em0100.eff", "em0300.eff", "em0400.eff", "em0600.eff") under
// their ids when they have none, and go as the room is left. Without the
// key nothing happens. Game task.

namespace DevEt0003 {

void Configure();
// Once a game frame: counts the frames of play.
void Step();

} // namespace DevEt0003
