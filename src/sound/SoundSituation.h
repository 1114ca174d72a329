#pragma once
// The room scripts' sound words over the music selector: the quiet state of
// the sound type record (with its hold), the current music situation (the
// selector's Battle pair), the sound areas by number and the BGM variant
// words. The state type (SoundSetStateType) is SoundSetBgmStateType's: a
// non-zero type is stored, 0 ignored. Game task.

#include <cstdint>

class cObj;

// Enters the quiet state; flag bit 2 also raises its hold.
void SoundEnterQuiet(std::uint32_t flags);
// Leaves it; flag bit 2 also lowers the hold.
void SoundLeaveQuiet(std::uint32_t flags);
int SoundIsQuiet();
int SoundIsQuietHeld();
// The current music situation: the selector's Battle pair (kind = bank,
// number = track); 1 when it changed.
int SoundSetBgmSituation(std::int32_t kind, std::int32_t number);
void SoundGetBgmSituation(std::int32_t* kind, std::int32_t* number);
// The room's own situation again (its Battle track, 2 without one); 1 when
// it changed.
int SoundBgmRefreshSituation();
// The play mode of the current situation's track: the flag pair of its
// loop play (mode 1 as the sound gallery's continuous play, 0 the reverse).
// Our reading: the mode is the only per-track play setting the music keeps.
void SoundBgmSetCurrentMode(std::int32_t mode);
// The quiet state and the selector's situation and hold back to their
// start.
void SoundResetSituation();
void SoundSetStateType(std::int32_t type);
// One sound area of a room switched on or off at a level (kSoundKeepLevel
// keeps the current one).
constexpr float kSoundKeepLevel = -655350.0f;
void SoundAreaSwitch(int room, int area, int on, float level = kSoundKeepLevel, float level2 = kSoundKeepLevel);
// The room's BGM/SE area call: with an object the area is switched on,
// without one off (our reading: the object stands for what keeps the area
// sounding).
void RoomSoundAreaSwitch(int room, int area, const cObj* object);
// The state of one area number in every sound-area block of the room: the
// state is a music area command (1 on, 2 off, 3 restore, 4 erase for the
// number; 5-8 for every other number; 9-12 for every number); 0 does
// nothing.
void SoundAreaSetState(int room, int area, int state);

// Entry n of the current music situation's set: entry 0 is the situation's
// own track (the Battle pair), which plays; another entry, or no situation
// track, plays nothing. The track id, 0 when nothing plays.
std::uint32_t SoundBgmPlayInSituation(std::int32_t n);

// The two BGM variant words: bits 0x400 and 0x800 pick other recordings of
// some tracks. Our reading: both are the held-button word of the first pad
// record (0x400 the left shoulder, 0x800 the left trigger), read when the
// room chooses its track, as room 0x500's music choice reads bit 0x800.
constexpr std::uint32_t kBgmVariantA = 0x400u, kBgmVariantB = 0x800u;
std::uint32_t SoundBgmVariantWord(int which);
