#pragma once
// The sound manager's mix switches game flow code calls: the movie mode,
// the level ramp, per-sound volume ramps, stopping a cue, the music channel
// operation and the two global volume factors. Stand-in until the sound
// manager exists: nothing changes but the movie-mode bit; an observer
// (tests) sees every call.

#include <functional>

struct SoundSwitchCall {
    enum eKind { kMovieMode, kLevelRamp, kVolumeRamp, kStopCue, kChannel };
    eKind kind = kMovieMode;
    int a = 0;          // on, sound id, cue, operation
    int frames = 0;     // ramp or stop frames
    float value = 0.0f; // ramp target, channel value
    float start = 0.0f; // ramp start
};
using SoundSwitchObserver = std::function<void(const SoundSwitchCall&)>;
SoundSwitchObserver SoundSetSwitchObserver(SoundSwitchObserver observer);

// A ramp's start at or below this value means "from the current level".
constexpr float kSoundRampFromCurrent = -655350.0f;

void SoundSetMovieMode(bool on);
void SoundLevelRamp(float target, int frames, float start);
void SoundVolumeRamp(int soundId, float target, int frames, float start);
// Every playing sound of that cue of the bank, over the frames.
void SoundStopCue(const char* bank, int cue, float frames);
void SoundBgmChannel(int operation, float value);
// Factor 0 or 1 of the option volumes (1.0 until options exist).
float SoundGlobalVolume(int which);
void SoundSetGlobalVolumeForTest(int which, float value);
