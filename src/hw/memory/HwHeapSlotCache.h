#pragma once
// A variable heap that keeps freed blocks of one size in a small cache per
// thread slot, so that threads that make and free such blocks every frame
// (the workers' effect calls) take them without the heap's lock or a walk
// of its index. A cached block is zero, as a gap is; the heap counts it as
// used, and CachedBytes tells how much room the caches hold. A freed block
// of the size goes to the emptiest cache (the frees come from whichever
// thread reclaims, not from the threads that make the next blocks); with
// every cache full it goes back to the heap. When the heap itself has no room for a
// request, the caches give their blocks back first.

#include "hw/memory/HwHeapVariable.h"
#include "hw/thread/HwThreadSlot.h"

#include <atomic>
#include <cstddef>
#include <mutex>

namespace Hw {

class cHeapSlotCache : public cHeapVariable {
public:
    static constexpr int kBlocksPerSlot = 16;

    cHeapSlotCache() = default;
    ~cHeapSlotCache() override;

    // The cached requests: `size` bytes at `alignment` (0: none cached).
    // Set while no block of the heap is out.
    void SetCachedSize(std::size_t size, std::size_t alignment);
    void* Allocate(std::size_t size, std::size_t alignment, int mode) override;
    void Deallocate(void* block) override;
    void Destroy() override;
    std::size_t GetUsedSize() const override;

    // Room the caches hold (each block with its header).
    std::size_t CachedBytes() const;
    int CachedBlocks() const;
    // Gives every cached block back to the heap.
    void FlushCaches();

private:
    struct alignas(64) cSlot {
        std::mutex lock;
        std::atomic<int> count{0};
        void* blocks[kBlocksPerSlot] = {};
    };
    bool Cached(std::size_t size, std::size_t alignment, int mode) const;
    void* Take(cSlot& slot);

    std::size_t cachedSize_ = 0;
    std::size_t cachedAlignment_ = 0;
    std::atomic<unsigned> nextSlot_{0};
    cSlot slots_[kThreadSlotCount];
};

} // namespace Hw
