#include "sound/Sound.h"

#include "hw/memory/HwHeapLayout.h"
#include "hw/sound/SoundPlayerList.h"
#include "sound/MovieFront.h"
#include "sound/MoviePool.h"

namespace {
bool gSoundStarted = false;
bool gMovieStarted = false;
} // namespace

int SoundStartup()
{
    if (!SoundListStartup(kSoundListHeapSize, Hw::GetGameHeap(Hw::kHeapSound)))
        return 0;
    gSoundStarted = true;
    return 1;
}

void SoundShutdown()
{
    SoundListShutdown();
    gSoundStarted = false;
}

void SoundObjectsUpdate() {}
void SoundManagersUpdate() {}

void SoundKitStep()
{
    SoundListFrameEnd();
}
// The player list is walked once a frame, by the sound job.
void SoundServerStep()
{
    SoundListUpdate();
}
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
    if (!MovieFrontStartup(kMovieFrontSlots, Hw::GetGameHeap(Hw::kHeapGlobal)))
        return 0;
    gMovieStarted = true;
    return 1;
}

void MovieShutdown()
{
    MovieFrontShutdown();
    gMovieStarted = false;
}

void MovieListStart() {}
void MovieUpdate()
{
    MovieFrontReap();
}

void MovieServerStep()
{
    MoviePoolUpdate();
}
void MovieListStep() {}

bool MovieIsPlaying()
{
    return false;
}

void MovieCall(std::uint32_t, int) {}
