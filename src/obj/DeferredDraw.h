#pragma once
// Draw items collected on the workers without a lock and entered into the
// ordering tables later from one thread. Each thread slot (HwThreadSlot.h)
// has its own pool of entries, so adding never takes a lock; an effect
// instance chains its entries and submits them after the workers are done.

#include <cstddef>
#include <cstdint>

class cDrawItem;

namespace Hw {
class cHeap;
}

struct DeferredDrawEntry {
    cDrawItem* item = nullptr; // null: skipped at submission
    int table = 0;
    std::uint32_t priority = 0;
    DeferredDrawEntry* next = nullptr;
};

namespace DeferredDrawPool {

constexpr int kEntriesPerPool = 512;

// One block per thread slot from heap; stops at the first block the heap
// cannot give (those slots then refuse every entry).
void Init(Hw::cHeap* heap);
// Every pool empty: at each flip of the ordering tables and mapping reset.
void Reset();
void Free();
// The next entry of the calling thread's pool, filled; null when that pool
// is full or has no block.
DeferredDrawEntry* Add(cDrawItem* item, int table, std::uint32_t priority);
// Entries used in a slot's pool (tests).
int Used(int slot);
// Installs Init, Reset and Free as the ordering-table manager's hooks.
void InstallHooks();

} // namespace DeferredDrawPool

struct DeferredDrawChain {
    DeferredDrawEntry* first = nullptr;
    DeferredDrawEntry* last = nullptr;
    // Set when the pool refused an entry: the chain takes no more until
    // cleared, so it never submits a partial tail after a gap.
    bool full = false;

    void Clear();
    void Append(cDrawItem* item, int table, std::uint32_t priority);
    // From one thread, after the workers have finished: every entry with an
    // item, in order, into its ordering table; then the chain is empty.
    void Submit();
};
