/*
 * Answers music and mix requests without playing sound: the request functions report a
 * SoundBgmCall to the observer, if one is set. With the test clock on, SoundBgmPlay also records
 * the handle, group and track as playing, and the handle and position queries answer from that
 * record. The state is shared and unlocked, and it holds one playing track at a time.
 */
#include "sound/SoundBgm.h"

#include "sound/bgm/SoundState.h"

#include <cstdint>
#include <utility>

namespace {

// The sound manager's movie-mode bit of its situation word.
constexpr std::uint32_t kMovieModeBit = 0x40000;

SoundBgmObserver gObserver;
bool gClock = false;
int gLastHandle = 0;
int gPlaying = 0;   // the handle the test clock plays, 0 none
int gTrack = -1;    // its group and track
int gGroup = -1;
int gPosition = 0;
float gVolumes[2] = {1.0f, 1.0f};

void Report(const SoundBgmCall& call)
{
    if (gObserver)
        gObserver(call);
}

} // namespace

SoundBgmObserver SoundSetBgmObserver(SoundBgmObserver observer)
{
    // After the swap the parameter holds the previous observer, which the caller can put back
    // later.
    std::swap(gObserver, observer);
    return observer;
}

int SoundBgmPlay(int group, int track, int flags)
{
    Report({SoundBgmCall::kPlay, group, track, flags, 0.0f, 0.0f});
    // Handles count up and go from 0x7FFFFFFF back to 1, which avoids signed overflow and keeps 0
    // free to mean no handle.
    gLastHandle = gLastHandle >= 0x7FFFFFFF ? 1 : gLastHandle + 1;
    if (gClock) {
        // The same track asked for again goes on where it is.
        if (gPlaying == 0 || group != gGroup || track != gTrack)
            gPosition = 0;
        // The newest handle takes over even when the track goes on, so the older handle then reads
        // as not playing, with position -1.
        gPlaying = gLastHandle;
        gGroup = group;
        gTrack = track;
    }
    return gLastHandle;
}

void SoundBgmStop(int selector, int frames)
{
    Report({SoundBgmCall::kStop, selector, frames, 0, 0.0f, 0.0f});
    // Group and track stay recorded, but with gPlaying at 0 the next play of the same track starts
    // from position 0.
    gPlaying = 0;
}

void SoundBgmStopTrack(int group, int track, int frames)
{
    Report({SoundBgmCall::kStopTrack, group, track, frames, 0.0f, 0.0f});
    if (group == gGroup && track == gTrack)
        gPlaying = 0;
}

void SoundBgmSetOption(int handle, int option)
{
    Report({SoundBgmCall::kOption, handle, option, 0, 0.0f, 0.0f});
}

int SoundBgmIsPlaying(int handle)
{
    return handle != 0 && handle == gPlaying ? 1 : 0;
}

int SoundBgmPosition(int handle)
{
    return SoundBgmIsPlaying(handle) ? gPosition : -1;
}

void SoundBgmChannel(int operation, float value)
{
    Report({SoundBgmCall::kChannel, operation, 0, 0, value, 0.0f});
}

void SoundSetMovieMode(bool on)
{
    Report({SoundBgmCall::kMovieMode, on ? 1 : 0, 0, 0, 0.0f, 0.0f});
    // Reads the word first so that only the movie-mode bit changes and the other situation bits
    // survive.
    const std::uint32_t bits = SoundState::GetBits();
    SoundState::SetBits(on ? bits | kMovieModeBit : bits & ~kMovieModeBit);
}

void SoundLevelRamp(float target, int frames, float start)
{
    Report({SoundBgmCall::kLevelRamp, 0, 0, frames, target, start});
}

void SoundVolumeRamp(int soundId, float target, int frames, float start)
{
    Report({SoundBgmCall::kVolumeRamp, soundId, 0, frames, target, start});
}

void SoundStopCue(const char*, int cue, float frames)
{
    Report({SoundBgmCall::kStopCue, cue, static_cast<int>(frames), 0, 0.0f, 0.0f});
}

float SoundGlobalVolume(int which)
{
    // Tests the index before the array is read; any other index gives the neutral factor 1.0.
    return which == 0 || which == 1 ? gVolumes[which] : 1.0f;
}

void SoundBgmTestClock(bool on)
{
    // Switching either way clears the playing record but not gLastHandle, so handles given out
    // earlier are not handed out again straight away.
    gClock = on;
    gPlaying = 0;
    gGroup = gTrack = -1;
    gPosition = 0;
}

void SoundBgmTestAdvance(int frames)
{
    if (gPlaying != 0)
        gPosition += frames;
}

void SoundBgmTestEnd()
{
    gPlaying = 0;
}

void SoundSetGlobalVolumeForTest(int which, float value)
{
    if (which == 0 || which == 1)
        gVolumes[which] = value;
}
