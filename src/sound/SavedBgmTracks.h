#pragma once
// The saved BGM track list of the progress record as the room scripts name
// it: the sound log's entries (track, request flags, level; bank 0 on the
// restore), its battle bit and the music areas' saved switch bytes.

#include "sound/SoundApi.h"

#include <cstdint>

// Adds a track record (nothing when eight are held). The group is the
// music bank, which the restore does not keep: it plays bank 0.
inline void SaveBgmTrack(std::int32_t track, float level, std::uint32_t flags)
{
    SoundSavedAdd(track, level, flags);
}
inline void DropSavedBgmTrack(std::int32_t track) { SoundSavedRemove(track); }
// The saved battle bit (0x10 of the bit word) set or cleared.
inline void SetSavedBgmBattle(int on) { SoundSavedSetPause(on); }
inline void SoundRequestClearFlag() { SoundSavedSetPause(0); }
// Slot n below 64: saved state 1 (on) or 2 (off).
inline void SoundRequestSlotSet(int slot, int on) { SoundSavedSetSlot(slot, on); }
