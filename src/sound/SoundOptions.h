#pragma once
// The sound options the option pages edit: volume A (sounds of cue
// category flag 2, the music), volume B (all other sounds) and the output
// switch word (set: the headphone output modes), kept in the progress
// record and applied to the mix at once; and the option preview, a loop
// of "core" cue 396 (1396 with Japanese voices) over music track 2 of
// group 0, played only in room 0.

#include <cstdint>

float SoundGetVolumeA();
void SoundSetVolumeA(float level);
float SoundGetVolumeB();
void SoundSetVolumeB(float level);
int SoundGetOutputSwitch();
void SoundSetOutputSwitch(int word);
int SoundHasOutputSwitch();
// The record's three words to the mix (after the system data was loaded;
// the record is left as loaded).
void SoundApplyOptions();

constexpr std::int32_t kSoundPreviewCue = 396, kSoundPreviewCueJapanese = 1396;
constexpr std::uint32_t kSoundPreviewBit = 0x200000u;
// 1 when the preview started (in a room, room 0, not already on).
int SoundPreviewStart();
// Stops the preview over 60 frames when it plays.
void SoundPreviewStop();
int SoundIsPreviewOn();
