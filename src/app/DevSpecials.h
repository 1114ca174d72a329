#pragma once
// The player's special props on demand (a key of the developer settings
// file that this project adds): "[DEV_SPECIALS] kind [kind ...]" fires the
// player's special-prop attack of each kind in turn (pl0000::
// TrySpecialPropAttack: kinds 1-5 start an et0062, 6-12 an et0063, 20-25 an
// et0064 of the player's pools) every 120 frames of play from the 60th, at
// the nearest soldier within 40 units when there is one (it becomes the
// player's attack target). The props' progress bit is raised on the first
// frame of play, and the player's pools are made once the props' packs are
// loaded (the room's preloads, "[DEV_PRELOAD]", load them after the player
// is made). At most eight kinds (1-68); without the key nothing
// happens. Game task.

namespace DevSpecials {

void Configure();
// Once a game frame: counts the frames of play.
void Step();

} // namespace DevSpecials
