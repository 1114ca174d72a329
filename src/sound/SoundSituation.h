#pragma once
// The room scripts' sound words that have no mixer behind them yet: the
// quiet state of the sound type record (with its hold) and the current
// music situation. Least form: the words are kept and logged. The state
// type (SoundSetStateType) is SoundSetBgmStateType's: a non-zero type is
// stored, 0 ignored. Game task.

#include <cstdint>

// Enters the quiet state; flag bit 2 also raises its hold.
void SoundEnterQuiet(std::uint32_t flags);
// Leaves it; flag bit 2 also lowers the hold.
void SoundLeaveQuiet(std::uint32_t flags);
int SoundIsQuiet();
int SoundIsQuietHeld();
// The current music situation; 1 when it changed.
int SoundSetBgmSituation(std::int32_t kind, std::int32_t number);
void SoundGetBgmSituation(std::int32_t* kind, std::int32_t* number);
void SoundResetSituation();
void SoundSetStateType(std::int32_t type);
// One sound area of a room switched on or off at a level (kSoundKeepLevel
// keeps the current one).
constexpr float kSoundKeepLevel = -655350.0f;
void SoundAreaSwitch(int room, int area, int on, float level = kSoundKeepLevel, float level2 = kSoundKeepLevel);
