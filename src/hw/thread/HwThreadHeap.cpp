#include "hw/thread/HwThreadHeap.h"

#include "hw/memory/HwHeap.h"

#include <cstring>
#include <mutex>
#include <new>
#include <unordered_set>

namespace {

// Blocks that came from the global allocator; everything else has an owner word.
std::mutex gGlobalLock;
std::unordered_set<void*>& GlobalBlocks()
{
    static std::unordered_set<void*> blocks;
    return blocks;
}

} // namespace

void* HwThreadAlloc(Hw::cHeap* heap, std::size_t size, std::size_t alignment)
{
    void* block = nullptr;
    if (heap) {
        block = heap->Alloc(size, alignment, Hw::kAllocNormal);
    } else {
        block = ::operator new(size, std::align_val_t(alignment), std::nothrow);
        if (block) {
            std::lock_guard<std::mutex> guard(gGlobalLock);
            GlobalBlocks().insert(block);
        }
    }
    if (block)
        std::memset(block, 0, size);
    return block;
}

void HwThreadFree(void* block, std::size_t alignment)
{
    if (!block)
        return;
    {
        std::lock_guard<std::mutex> guard(gGlobalLock);
        if (GlobalBlocks().erase(block) != 0) {
            ::operator delete(block, std::align_val_t(alignment));
            return;
        }
    }
    Hw::Free(block);
}
