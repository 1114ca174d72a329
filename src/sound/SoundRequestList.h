#pragma once
// The saved BGM track list: at most eight tracks a room keeps for the
// continue (track, level, flags), the slot table of the last saved record
// and the list's flag word. Least form until the sound requests replay it:
// the records are kept and logged. Game task only.

#include <cstdint>

struct SoundRequestRecord {
    std::int32_t track;
    float level;
    std::uint32_t flags;
    std::uint32_t slots;
};

// 0 when the list is full (eight records).
int SaveBgmTrack(std::int32_t track, float level, std::uint32_t flags);
// Slot n of the last saved record on or off.
void SoundRequestSlotSet(int slot, int on);
// Bit 0x10 of the list's flag word cleared.
void SoundRequestClearFlag();
std::uint32_t SoundRequestFlags();
void SoundRequestSetFlags(std::uint32_t flags);
int SoundRequestCount();
const SoundRequestRecord* SoundRequestAt(int i);
void SoundRequestReset();
