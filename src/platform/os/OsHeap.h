#pragma once
// Growable OS heap: a handle that owns every block allocated from it, so that
// destroying the heap frees them all. Not serialised: the caller locks.
// Blocks come back zero-filled; large ones are lazily committed mappings.

#include <cstddef>

namespace Platform {

struct OsHeap;

OsHeap* OsHeapCreate();
// Frees every block still in the heap, then the heap.
void OsHeapDestroy(OsHeap* heap);
// Zero-filled block of `size` bytes, 16-aligned; null on refusal.
void* OsHeapAlloc(OsHeap* heap, std::size_t size);
void OsHeapFree(OsHeap* heap, void* block);

} // namespace Platform
