#pragma once
// Where the thread table, job queues and task lists get their arrays: from
// the heap they were given, or from the global allocator when none was.

#include <cstddef>

namespace Hw {
class cHeap;
}

// Zero-filled block of `size` bytes aligned to `alignment` (a power of two),
// or null.
void* HwThreadAlloc(Hw::cHeap* heap, std::size_t size, std::size_t alignment);
void HwThreadFree(void* block, std::size_t alignment);
