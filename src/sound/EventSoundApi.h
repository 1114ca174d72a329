#pragma once
// The cut-scene events' sound calls, over the game sound API: an event's
// sounds carry its event sound key as their tag, prepared ones start held;
// selectors are sound ids; music comes from 112-byte request blocks, whose
// parameter block places the track and whose control-fade block fades its
// band filter. Least forms where the sound layer has nothing finer yet: the
// cue fader fades the cue, a mix channel is a sound category.

#include "sound/SoundPlayParam.h"

#include <cstdint>

// kind x 256 + number.
constexpr std::int32_t MakeEventSoundKey(int kind, int number) { return kind * 256 + number; }

// "core" cues 185 to 188 and 190 over 10 frames, "pl0010" cue 21 over 30.
void SoundStopEventStartCues();
// Every sound tagged with the key; those without the keep flag.
void SoundStopEventSounds(std::int32_t key);
void SoundStopPreparedEventSounds(std::int32_t key);
// The bank has the cue.
int SoundBankHasCue(const char* bank, std::int32_t cue);
// The cue's first live sound is ready to be heard: 1 also without one, or
// when it is not held; a held one once its player runs.
int SoundIsCueSoundReady(const char* bank, std::int32_t cue);
// The cue's held (prepared) instance let go; its id, 0 when there is none.
std::uint32_t SoundReleaseHeld(const char* bank, std::int32_t cue);
void SoundSetCueFader(const char* bank, std::int32_t cue, float target, float frames);
void SoundFadeBySelector(std::uint32_t selector, float target, float frames, float start);
void SoundAreaSetLevelTo(int room, int area, float target, float frames, float start);
void SoundSetMixLevel(int channel, float target, float frames, float start, float extra);
// Switch bytes: A 1/2 the hard pause, B 1-8 the pause scenes, C 1/2 the
// slow motion; the mode value is the sound state mode.
void SoundSwitchA(int value);
void SoundSwitchB(int value);
void SoundSwitchC(int value);
void SoundSetMode(int value);

// ---- Music request blocks: kind (+0x00) 1 plays track (+0x08) of bank
// (+0x04), 2 plays it unless it plays already, 3 stops it over the frames
// of the fade block; 0 none. Parameter block at +0x0c: a switch word,
// then the track position. Fade block at +0x20: kind 1, flags bit 0 the
// start given, start, target, frames. Control-fade block at +0x34: kind 1,
// flags bit 0 the starts given, the low and the high cut's start and
// target, frames.
namespace EventBgmLayout {
constexpr std::size_t kBlockBytes = 112;
constexpr std::size_t kKind = 0x00, kBank = 0x04, kTrack = 0x08, kParams = 0x0c;
constexpr std::size_t kFadeKind = 0x20, kFadeFlags = 0x24, kFadeStart = 0x28, kFadeTarget = 0x2c, kFadeFrames = 0x30;
constexpr std::size_t kParamPosition = 0x10;
constexpr std::size_t kControlKind = 0x34, kControlFlags = 0x38, kControlLowStart = 0x3c, kControlLowTarget = 0x40,
                      kControlHighStart = 0x44, kControlHighTarget = 0x48, kControlFrames = 0x4c;
} // namespace EventBgmLayout
// The track the request plays (0 none); a request not played at once (a
// background event) plays nothing.
std::uint32_t SoundBgmRequest(const std::uint8_t* block, int playNow);
void SoundBgmApplyParams(std::uint32_t track, const std::uint8_t* block);
void SoundBgmApplyFade(std::uint32_t track, const std::uint8_t* block);
void SoundBgmApplyControlFades(std::uint32_t track, const std::uint8_t* block);
int SoundBgmRequestHasMusic(const std::uint8_t* block);
// The request's bank is loaded (or it plays nothing).
int SoundBgmRequestIsReady(const std::uint8_t* block);
void SoundBgmRequestPrepare(const std::uint8_t* block);
// The event's music requests let go: a request holds nothing once its
// track plays, so the tracks play on (our reading).
void SoundReleaseEventBgm(int mode);
