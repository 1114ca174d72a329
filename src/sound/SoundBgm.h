#pragma once
// Music and the sound manager's mix switches game flow code calls: BGM
// requests with their handles and positions, the channel operation, the
// movie mode, the level ramp, per-sound volume ramps and the two global
// volume factors. Stand-in: nothing plays and no BGM is ever playing unless
// a test drives the clock; an observer (tests) sees every call.

#include <functional>

struct SoundBgmCall {
    enum eKind { kPlay, kStop, kStopTrack, kOption, kChannel, kMovieMode, kLevelRamp, kVolumeRamp, kStopCue };
    eKind kind = kPlay;
    int a = 0;       // group, selector, handle, operation, on, sound id
    int b = 0;       // track, frames, option
    int flags = 0;   // play flags, ramp frames, stop frames
    float value = 0.0f; // channel value, ramp target
    float start = 0.0f; // ramp start
};
using SoundBgmObserver = std::function<void(const SoundBgmCall&)>;
SoundBgmObserver SoundSetBgmObserver(SoundBgmObserver observer);

// A ramp's start at or below this value means "from the current level".
constexpr float kSoundRampFromCurrent = -655350.0f;

// A BGM handle (never 0).
int SoundBgmPlay(int group, int track, int flags);
void SoundBgmStop(int selector, int frames);
// The track of the group, over the frames.
void SoundBgmStopTrack(int group, int track, int frames);
void SoundBgmSetOption(int handle, int option);
int SoundBgmIsPlaying(int handle);
// Frames since the handle's track started; -1 when it is not playing.
int SoundBgmPosition(int handle);
void SoundBgmChannel(int operation, float value);
void SoundSetMovieMode(bool on);
void SoundLevelRamp(float target, int frames, float start);
void SoundVolumeRamp(int soundId, float target, int frames, float start);
// Every playing sound of that cue of the bank, over the frames.
void SoundStopCue(const char* bank, int cue, float frames);
// Factor 0 or 1 of the option volumes (1.0 until options exist).
float SoundGlobalVolume(int which);

// Test clock: while on, the latest requested track plays (the same track
// again keeps its position) and its position advances by
// SoundBgmTestAdvance until SoundBgmTestEnd. Off (the default) drops it.
void SoundBgmTestClock(bool on);
void SoundBgmTestAdvance(int frames);
void SoundBgmTestEnd();
void SoundSetGlobalVolumeForTest(int which, float value);
