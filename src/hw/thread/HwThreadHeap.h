#pragma once
// Where the thread table, job queues and task lists get their arrays. The
// heap argument names the heap a block should come from; until heaps exist
// every block comes from the global allocator.

#include <cstddef>

namespace Hw {
class cHeap;
}

// Zero-filled block of `size` bytes aligned to `alignment` (a power of two),
// or null.
void* HwThreadAlloc(Hw::cHeap* heap, std::size_t size, std::size_t alignment);
void HwThreadFree(void* block, std::size_t alignment);
