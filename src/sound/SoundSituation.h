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

// Entry n of the current music situation's set: no situation sets are
// loaded yet, so the request is logged; 0 (nothing) when no situation is
// current (number -1), else 1.
int SoundBgmPlayInSituation(std::int32_t n);

// The two BGM variant words: bits 0x400 and 0x800 pick other recordings of
// some tracks. 0 until something sets them; cleared by SoundResetSituation.
constexpr std::uint32_t kBgmVariantA = 0x400u, kBgmVariantB = 0x800u;
std::uint32_t SoundBgmVariantWord(int which);
void SoundSetBgmVariantWord(int which, std::uint32_t value);

// The music selector's situation and hold word, as the room scripts set
// them: Init sets the situation and lets go of the hold, Hold raises it.
namespace BgmSelector {
void Init(std::int32_t kind, std::int32_t number);
void Hold();
int IsHeld();
} // namespace BgmSelector
