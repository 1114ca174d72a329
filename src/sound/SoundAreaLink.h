#pragma once
// The room sound areas joined to the music: their music link forwards to
// the music manager, the selector, the sound state and the sound log's area
// bytes, and the selector finds a room's music entry among the areas' rooms.

#include "sound/area/AreaMusicLink.h"
#include "sound/bgm/BgmSelector.h"

#include <cstdint>

namespace SoundAreaLink {

// The link the sound start-up installs.
AreaMusic::cLink& Music();
// The "rbm" room music entry of a room, read into the selector's form;
// false when the areas hold none for that room.
bool FindRoomMusic(std::int32_t room, BgmRoomMusic* out);
// Sound start-up: the link and the room music finder in place; shut-down:
// both back to their defaults.
void Install();
void Uninstall();

} // namespace SoundAreaLink
