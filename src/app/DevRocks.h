#pragma once
// Falling rocks over the player (a key of the developer settings file that
// this project adds): "[DEV_DROP_ROCKS] stride height [ahead]" creates a
// gm000b that many units above the player (and that far ahead of it) every
// stride frames of play (decimal), from the first; "stride height ahead at
// X Z" drops them over the room's point (X, Z), that high over the
// player's feet. Its pack must be loaded with the room ("[DEV_PRELOAD]").
// Without the key nothing happens. Game task.

namespace DevRocks {

void Configure();
// Once a game frame: counts the frames of play.
void Step();

} // namespace DevRocks
