/*
 * Wraps the aligned global operator new and delete; a block must be freed with the alignment it
 * was allocated with.
 */
#include "hw/thread/HwThreadHeap.h"

#include <cstring>
#include <new>

void* HwThreadAlloc(Hw::cHeap* /*heap*/, std::size_t size, std::size_t alignment)
{
    void* block = ::operator new(size, std::align_val_t(alignment), std::nothrow);
    if (block)
        std::memset(block, 0, size);
    return block;
}

void HwThreadFree(void* block, std::size_t alignment)
{
    if (block)
        ::operator delete(block, std::align_val_t(alignment));
}
