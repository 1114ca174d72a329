#include "sound/Sound.h"

namespace {
bool gSoundStarted = false;
bool gMovieStarted = false;
} // namespace

int SoundStartup()
{
    gSoundStarted = true;
    return 1;
}

void SoundShutdown()
{
    gSoundStarted = false;
}

void SoundObjectsUpdate() {}
void SoundManagersUpdate() {}
void SoundKitStep() {}
void SoundServerStep() {}
void SoundPollStep() {}
void SoundCoreSteps() {}
void SoundReleaseCoreCueTables() {}

double SoundGetPlaybackTime(int)
{
    return -1.0;
}

double SoundFrameStartTime()
{
    return 0.0;
}

int MovieStartup()
{
    gMovieStarted = true;
    return 1;
}

void MovieShutdown()
{
    gMovieStarted = false;
}

void MovieListStart() {}
void MovieUpdate() {}
void MovieListStep() {}

bool MovieIsPlaying()
{
    return false;
}

void MovieCall(std::uint32_t, int) {}
