/*
 * Passes mix requests to an optional observer. Beyond that, the movie mode enters or leaves the
 * pause state, and the volume factors are two static floats that start at 1.0.
 */
#include "sound/SoundSwitches.h"

#include "sound/bgm/SoundState.h"

#include <utility>

namespace {

SoundSwitchObserver gObserver;
float gVolumes[2] = {1.0f, 1.0f};

void Report(const SoundSwitchCall& call)
{
    if (gObserver)
        gObserver(call);
}

} // namespace

SoundSwitchObserver SoundSetSwitchObserver(SoundSwitchObserver observer)
{
    // After the swap the parameter holds the previous observer, which the caller can install again
    // later.
    std::swap(gObserver, observer);
    return observer;
}

void SoundSetMovieMode(bool on)
{
    Report({SoundSwitchCall::kMovieMode, on ? 1 : 0, 0, 0.0f, 0.0f});
    // The movie mode pauses the music and sounds as the global pause does.
    if (on)
        SoundState::PauseEnter();
    else
        SoundState::PauseLeave();
}

void SoundLevelRamp(float target, int frames, float start)
{
    Report({SoundSwitchCall::kLevelRamp, 0, frames, target, start});
}

void SoundVolumeRamp(int soundId, float target, int frames, float start)
{
    Report({SoundSwitchCall::kVolumeRamp, soundId, frames, target, start});
}

void SoundStopCue(const char*, int cue, float frames)
{
    // The fraction is cut off: 7.9 frames are reported as 7.
    Report({SoundSwitchCall::kStopCue, cue, static_cast<int>(frames), 0.0f, 0.0f});
}

void SoundBgmChannel(int operation, float value)
{
    Report({SoundSwitchCall::kChannel, operation, 0, value, 0.0f});
}

// An index other than 0 or 1 reads as 1.0, which leaves a product unchanged.
float SoundGlobalVolume(int which) { return which == 0 || which == 1 ? gVolumes[which] : 1.0f; }

void SoundSetGlobalVolumeForTest(int which, float value)
{
    if (which == 0 || which == 1)
        gVolumes[which] = value;
}
