/*
 * Owns the array of movie slots and gives each started movie an id, by which later calls find its
 * slot. A start takes the first inactive slot and assigns the id only once the slot has started.
 * Starts and the sound job's update hold the pool lock; lookups by id and the reaping do not take
 * it. MoviePoolStartup must come first, as it sets up both the lock and the array.
 */
#include "sound/MoviePool.h"

#include <new>

#include "hw/memory/HwHeap.h"

#include "hw/debug/HwDebug.h"
#include "hw/thread/HwCriticalSection.h"

namespace {

struct MoviePoolState {
    cMovieSlot* slots = nullptr;
    int count = 0;
    std::uint32_t nextId = 1;
    HwCriticalSection lock;
};

MoviePoolState gPool;

// The slot array comes from the heap given at start-up (the default heap
// when none is given).
cMovieSlot* MoviePoolAllocSlots(int count, Hw::cHeap* heap)
{
    const std::size_t bytes = sizeof(cMovieSlot) * static_cast<std::size_t>(count);
    void* block = heap ? heap->Alloc(bytes, Hw::kObjectAlignment, Hw::kAllocNormal)
                       : Hw::DefaultAlloc(bytes, Hw::kObjectAlignment);
    if (!block)
        return nullptr;
    auto* slots = static_cast<cMovieSlot*>(block);
    // The block is raw memory, so each slot is constructed in place; MoviePoolFreeSlots therefore
    // runs the destructors by hand before freeing it.
    for (int i = 0; i < count; ++i)
        ::new (&slots[i]) cMovieSlot;
    return slots;
}

// Destroys the slots last first and frees the array.
void MoviePoolFreeSlots(cMovieSlot* slots, int count)
{
    if (!slots)
        return;
    for (int i = count; i-- > 0;)
        slots[i].~cMovieSlot();
    Hw::Free(slots);
}

// Under the pool lock: a free slot, started by start(slot); the movie's id,
// 0 when no slot is free or the start failed (a failed start takes no id).
template <typename Start>
std::uint32_t MoviePoolStartIn(Start start)
{
    // Held from the search to the id, so two starts cannot take the same slot and the sound job
    // cannot update a half-started one.
    HwLockGuard guard(gPool.lock);
    cMovieSlot* slot = MoviePoolFindFree();
    if (!slot || !start(*slot))
        return 0;
    const std::uint32_t id = MoviePoolNextId();
    slot->SetId(id);
    return id;
}

} // namespace

int MoviePoolStartup(int count, Hw::cHeap* heap)
{
    gPool.nextId = 1;
    gPool.lock.Init();
    if (count <= 0 || !(gPool.slots = MoviePoolAllocSlots(count, heap))) {
        HwDebugPrint("[Movie] cannot allocate %d movie slots", count);
        gPool.count = 0;
        return 0;
    }
    gPool.count = count;
    return 1;
}

void MoviePoolShutdown()
{
    // The lock is not taken here and is deleted last, so the sound job must no longer be calling
    // MoviePoolUpdate.
    MoviePoolFreeSlots(gPool.slots, gPool.count);
    gPool.slots = nullptr;
    gPool.count = 0;
    gPool.lock.Delete();
}

void MoviePoolUpdate()
{
    HwLockGuard guard(gPool.lock);
    for (int i = 0; i < gPool.count; ++i)
        gPool.slots[i].Update();
}

void MoviePoolReap()
{
    // Runs without the pool lock, so it can overlap the sound job's MoviePoolUpdate.
    for (int i = 0; i < gPool.count; ++i)
        gPool.slots[i].Sync();
}

cMovieSlot* MoviePoolFind(std::uint32_t id)
{
    if (id == 0)
        return nullptr;
    // A slot must be active as well as hold the id, so an id left in an inactive slot finds
    // nothing.
    for (int i = 0; i < gPool.count; ++i)
        if (gPool.slots[i].IsActive() && gPool.slots[i].HasId(id))
            return &gPool.slots[i];
    return nullptr;
}

// Takes no lock itself; MoviePoolStartIn holds the pool lock around the search and the start.
cMovieSlot* MoviePoolFindFree()
{
    for (int i = 0; i < gPool.count; ++i)
        if (!gPool.slots[i].IsActive())
            return &gPool.slots[i];
    return nullptr;
}

std::uint32_t MoviePoolNextId()
{
    const std::uint32_t id = gPool.nextId;
    // Wraps past the top to 1, so 0 is never handed out: after 0x7FFFFE comes 0x7FFFFF, then 1.
    gPool.nextId = id >= kMovieIdMax ? 1 : id + 1;
    return id;
}

std::uint32_t MoviePoolPlay(std::uint32_t a, std::uint32_t b, const MovieSettings& settings, Hw::cHeap* heap,
                            int mode)
{
    return MoviePoolStartIn([&](cMovieSlot& slot) { return slot.StartFromParams(a, b, settings, heap, mode); });
}

std::uint32_t MoviePoolPlayFile(const char* fileName, const MovieSettings& settings, Hw::cHeap* heap, int mode)
{
    return MoviePoolStartIn([&](cMovieSlot& slot) { return slot.StartFromFile(fileName, settings, heap, mode); });
}

int MoviePoolTogglePause(std::uint32_t id)
{
    cMovieSlot* slot = MoviePoolFind(id);
    if (!slot)
        return 0;
    slot->SetPause(!slot->IsPaused());
    return 1;
}

int MoviePoolSetVolume(std::uint32_t id, float decibels)
{
    cMovieSlot* slot = MoviePoolFind(id);
    if (!slot)
        return 0;
    slot->SetVolume(decibels);
    return 1;
}

std::int32_t MoviePoolGetStatus(std::uint32_t id)
{
    cMovieSlot* slot = MoviePoolFind(id);
    return slot ? slot->GetState() : 0;
}

int MoviePoolUsesSource(const Hw::cHeap* heap)
{
    // Asks every slot, whether active or not.
    for (int i = 0; i < gPool.count; ++i)
        if (gPool.slots[i].UsesSource(heap))
            return 1;
    return 0;
}
