#pragma once
// Queries of the saved sound state: the sound log that the progress record
// keeps (the situation bits, then up to 8 music entries {track, request
// flags, level}), read back after a restart from a checkpoint.

#include <cstdint>

// 0 unless the saved bits hold a battle; then 1 when an entry without the
// 0x10 flag, above level 0.001, plays a battle track of bank 0.
std::int32_t SavedSoundStateHasMusic(std::uint32_t savedBits);
// Clears the battle bit of the saved bits.
void SavedSoundStateClearBattle();

// The saved bits (the log's first word).
std::uint32_t SavedSoundStateBits();
