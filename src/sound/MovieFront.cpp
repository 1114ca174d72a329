/*
 * Passes the game's movie calls on to the pool, and for calls by id looks the slot up afresh each
 * time. Start-up brings up the pool, then the movie runtime, then the word; the runtime is also
 * the last to go at shutdown. Apart from the word, no state is held here, so an id stops working
 * as soon as the pool no longer finds it.
 */
#include "sound/MovieFront.h"

#include "sound/MoviePool.h"

namespace {
std::uint32_t gMovieFrontWord = 0;
} // namespace

int MovieFrontStartupStep()
{
    gMovieFrontWord = 0;
    return 1;
}

void MovieFrontShutdownStep() {}

std::uint32_t GetMovieFrontWord() { return gMovieFrontWord; }

void SetMovieFrontWord(std::uint32_t value) { gMovieFrontWord = value; }

int MovieFrontStartup(int slotCount, Hw::cHeap* heap)
{
    if (!MoviePoolStartup(slotCount, heap))
        return 0;
    // The pool is already up at this point, so a failed runtime set-up takes it down again before
    // answering 0.
    if (!MovieRuntimeSetup(heap)) {
        MoviePoolShutdown();
        return 0;
    }
    return MovieFrontStartupStep();
}

void MovieFrontShutdown()
{
    // The slots are destroyed while the movie runtime is still up.
    MoviePoolShutdown();
    MovieFrontShutdownStep();
    MovieRuntimeShutdown();
}

void MovieFrontReap() { MoviePoolReap(); }

std::uint32_t MovieFrontPlayFile(const char* fileName, const MovieSettings& settings, Hw::cHeap* heap, int mode)
{
    return MoviePoolPlayFile(fileName, settings, heap, mode);
}

void MovieFrontSetPause(std::uint32_t id, int on)
{
    if (cMovieSlot* slot = MoviePoolFind(id))
        slot->SetPause(on);
}

int MovieFrontIsPaused(std::uint32_t id)
{
    const cMovieSlot* slot = MoviePoolFind(id);
    // An unknown id also reads as 0, so 0 does not prove that a movie is running.
    return slot ? slot->IsPaused() : 0;
}

void MovieFrontStop(std::uint32_t id)
{
    if (cMovieSlot* slot = MoviePoolFind(id))
        slot->RequestStop();
}

int MovieFrontGetTime(float& out, std::uint32_t id)
{
    const cMovieSlot* slot = MoviePoolFind(id);
    return slot ? slot->GetPosition(out) : 0;
}

int MovieFrontGetLength(float& out, std::uint32_t id)
{
    const cMovieSlot* slot = MoviePoolFind(id);
    return slot ? slot->GetLength(out) : 0;
}

int MovieFrontGetFrame(std::int32_t& out, std::uint32_t id)
{
    const cMovieSlot* slot = MoviePoolFind(id);
    if (!slot)
        return 0;
    // out is written only when the id is found; on a 0 answer the caller's value is unchanged.
    out = slot->GetFrame();
    return 1;
}

int MovieFrontUsesSource(const Hw::cHeap* heap, std::uint32_t id)
{
    const cMovieSlot* slot = MoviePoolFind(id);
    return slot ? slot->UsesSource(heap) : 0;
}

int MovieFrontAnyUsesSource(const Hw::cHeap* heap) { return MoviePoolUsesSource(heap); }

// The pool's answer, whether the id was found, is dropped here.
void MovieFrontSetVolume(std::uint32_t id, float decibels) { MoviePoolSetVolume(id, decibels); }

std::int32_t MovieFrontGetStatus(std::uint32_t id) { return MoviePoolGetStatus(id); }

const cTextureBank* MovieFrontGetPicture(std::uint32_t id, int plane)
{
    const cMovieSlot* slot = MoviePoolFind(id);
    return slot ? slot->GetPicturePlane(plane) : nullptr;
}

int MovieFrontQueryExtra(const void* object, std::uint32_t id)
{
    const cMovieSlot* slot = MoviePoolFind(id);
    return slot ? slot->QueryExtra(object) : 0;
}

void MovieFrontSetFlag(std::uint32_t id, int value)
{
    if (cMovieSlot* slot = MoviePoolFind(id))
        slot->SetPlayerFlag(value);
}
