/*
 * Hands out entries from fixed blocks, one per thread slot, and links them into chains that are
 * later walked into the ordering tables. A chain owns nothing: its pointers lead into the pools.
 * Submit or Clear must therefore come before the pools are reset or freed.
 */
#include "obj/DeferredDraw.h"

#include "hw/memory/HwHeap.h"
#include "hw/thread/HwThreadSlot.h"
#include "render/OTGManager.h"

namespace {

constexpr std::size_t kBlockAlignment = 16;

struct cPool {
    DeferredDrawEntry* block = nullptr;
    int used = 0;
};

cPool gPools[Hw::kThreadSlotCount];

} // namespace

namespace DeferredDrawPool {

void Init(Hw::cHeap* heap)
{
    // Returns the blocks of an earlier Init, and leaves null in the slots that the break below
    // never reaches.
    Free();
    for (cPool& pool : gPools) {
        void* block = heap != nullptr
                          ? heap->Alloc(sizeof(DeferredDrawEntry) * kEntriesPerPool, kBlockAlignment, 0)
                          : nullptr;
        if (block == nullptr)
            break;
        pool.block = static_cast<DeferredDrawEntry*>(block);
    }
    Reset();
}

void Reset()
{
    // Only the counters go back; the blocks stay, and the next Add overwrites old entries from
    // index 0.
    for (cPool& pool : gPools)
        pool.used = 0;
}

void Free()
{
    for (cPool& pool : gPools) {
        Hw::Free(pool.block);
        pool.block = nullptr;
        pool.used = 0;
    }
}

DeferredDrawEntry* Add(cDrawItem* item, int table, std::uint32_t priority)
{
    cPool& pool = gPools[Hw::GetThreadSlot()];
    if (pool.block == nullptr || pool.used >= kEntriesPerPool)
        return nullptr;
    DeferredDrawEntry* entry = &pool.block[pool.used++];
    *entry = DeferredDrawEntry{item, table, priority, nullptr};
    return entry;
}

int Used(int slot)
{
    return slot >= 0 && slot < Hw::kThreadSlotCount ? gPools[slot].used : 0;
}

void InstallHooks()
{
    OTGManager::cDeferredDrawHooks hooks;
    hooks.init = Init;
    hooks.reset = Reset;
    hooks.free = Free;
    OTGManager::SetDeferredDrawHooks(hooks);
}

} // namespace DeferredDrawPool

void DeferredDrawChain::Clear()
{
    first = last = nullptr;
    full = false;
}

void DeferredDrawChain::Append(cDrawItem* item, int table, std::uint32_t priority)
{
    // Once one entry is refused, later ones are dropped even if the pool has room again.
    if (full)
        return;
    DeferredDrawEntry* entry = DeferredDrawPool::Add(item, table, priority);
    if (entry == nullptr) {
        full = true;
        return;
    }
    if (last == nullptr)
        first = entry;
    else
        last->next = entry;
    last = entry;
}

void DeferredDrawChain::Submit()
{
    for (DeferredDrawEntry* e = first; e != nullptr; e = e->next)
        if (e->item != nullptr)
            OTGManager::Entry(e->item, e->table, e->priority);
    // Empties the chain so that a second Submit enters nothing twice.
    Clear();
}
