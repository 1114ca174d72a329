/*
 * Keeps small per-thread-slot stacks of freed, zeroed blocks of one configured size in front of
 * the general heap. Allocate tries the calling thread's slot, then the heap, and on a shortage
 * empties the stacks into the heap and searches once more. Deallocate clears a matching block and
 * parks it in the least filled slot, or passes it on to the heap. The heap still lists parked
 * blocks as used, so the size report subtracts them and teardown returns them first.
 */
#include "hw/memory/HwHeapSlotCache.h"

#include "hw/memory/HwHeapPoison.h"

#include <cstdint>
#include <cstring>

namespace Hw {

cHeapSlotCache::~cHeapSlotCache()
{
    // Has to run here: once the base destructor starts, its Destroy call no longer reaches this
    // class's override.
    FlushCaches();
}

void cHeapSlotCache::SetCachedSize(std::size_t size, std::size_t alignment)
{
    // Blocks cached under the old size go first, since flushing and CachedBytes work with the
    // current cachedSize_.
    FlushCaches();
    cachedSize_ = size;
    cachedAlignment_ = alignment < kMinAlignment ? kMinAlignment : alignment;
}

bool cHeapSlotCache::Cached(std::size_t size, std::size_t alignment, int mode) const
{
    if (alignment < kMinAlignment)
        alignment = kMinAlignment;
    return cachedSize_ != 0 && size == cachedSize_ && alignment == cachedAlignment_ && mode != kAllocPageTop;
}

void* cHeapSlotCache::Take(cSlot& slot)
{
    void* block = nullptr;
    {
        const std::lock_guard<std::mutex> hold(slot.lock);
        // The mutex gives the ordering; count is atomic because Deallocate's search and
        // CachedBlocks read it unlocked.
        const int n = slot.count.load(std::memory_order_relaxed);
        if (n == 0)
            return nullptr;
        block = slot.blocks[n - 1];
        slot.blocks[n - 1] = nullptr;
        slot.count.store(n - 1, std::memory_order_relaxed);
    }
    HeapUnpoison(block, cachedSize_);
    return block;
}

void* cHeapSlotCache::Allocate(std::size_t size, std::size_t alignment, int mode)
{
    const bool cached = Cached(size, alignment, mode);
    if (cached) {
        if (void* block = Take(slots_[GetThreadSlot()]))
            return block;
    }
    if (void* block = cHeapVariable::Allocate(size, alignment, mode))
        return block;
    // Short of room: the cached blocks are the heap's again.
    if (CachedBlocks() == 0)
        return nullptr;
    FlushCaches();
    return cHeapVariable::Allocate(size, alignment, mode);
}

ZV_HEAP_METADATA void cHeapSlotCache::Deallocate(void* block)
{
    if (block == nullptr)
        return;
    const auto* header = reinterpret_cast<const Block*>(static_cast<unsigned char*>(block) - kHeaderSize);
    // Needs no heap lock, as used stays fixed while a block is out. With a 40-byte header
    // (64-bit), size 256 shows as 296.
    const bool cached = cachedSize_ != 0 && header->used == cachedSize_ + kHeaderSize &&
                        reinterpret_cast<std::uintptr_t>(block) % cachedAlignment_ == 0;
    if (cached) {
        std::memset(block, 0, cachedSize_);
        // The emptiest slot (from a turning start): the frees come from
        // whichever thread reclaims, the next blocks are made on the slots
        // that used theirs.
        const unsigned first = nextSlot_.fetch_add(1, std::memory_order_relaxed);
        cSlot* emptiest = nullptr;
        int fewest = kBlocksPerSlot;
        for (unsigned k = 0; k < static_cast<unsigned>(kThreadSlotCount) && fewest > 0; ++k) {
            cSlot& slot = slots_[(first + k) % static_cast<unsigned>(kThreadSlotCount)];
            const int n = slot.count.load(std::memory_order_relaxed);
            if (n < fewest) {
                fewest = n;
                emptiest = &slot;
            }
        }
        if (emptiest != nullptr) {
            const std::lock_guard<std::mutex> hold(emptiest->lock);
            const int n = emptiest->count.load(std::memory_order_relaxed);
            // Checked again under the lock, because another thread may have filled the slot since
            // the search.
            if (n < kBlocksPerSlot) {
                // Poisoned before it is stored and the lock released; later, it could undo the
                // unpoisoning of a thread that took the block.
                HeapPoison(block, cachedSize_);
                emptiest->blocks[n] = block;
                emptiest->count.store(n + 1, std::memory_order_relaxed);
                return;
            }
        }
    }
    cHeapVariable::Deallocate(block);
}

void cHeapSlotCache::Destroy()
{
    FlushCaches();
    cHeapVariable::Destroy();
}

std::size_t cHeapSlotCache::GetUsedSize() const
{
    return cHeapVariable::GetUsedSize() - CachedBytes();
}

int cHeapSlotCache::CachedBlocks() const
{
    int n = 0;
    for (const cSlot& slot : slots_)
        n += slot.count.load(std::memory_order_relaxed);
    return n;
}

std::size_t cHeapSlotCache::CachedBytes() const
{
    return static_cast<std::size_t>(CachedBlocks()) * (cachedSize_ + kHeaderSize);
}

void cHeapSlotCache::FlushCaches()
{
    for (cSlot& slot : slots_) {
        void* blocks[kBlocksPerSlot];
        int n = 0;
        {
            const std::lock_guard<std::mutex> hold(slot.lock);
            n = slot.count.load(std::memory_order_relaxed);
            for (int i = 0; i < n; ++i) {
                blocks[i] = slot.blocks[i];
                slot.blocks[i] = nullptr;
            }
            slot.count.store(0, std::memory_order_relaxed);
        }
        // The slot's lock is released before the heap's is taken. The base Deallocate is named
        // explicitly, as the override would cache the blocks again.
        for (int i = 0; i < n; ++i) {
            HeapUnpoison(blocks[i], cachedSize_);
            cHeapVariable::Deallocate(blocks[i]);
        }
    }
}

} // namespace Hw
