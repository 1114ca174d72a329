#pragma once
// The object heap holder: every create function of the factory takes its
// object from here; the cloth loaders take their data from the same heap.

#include "hw/memory/HwHeapOs.h"

#include <cstddef>

class cObjHeap {
public:
    // 1/0: the heap of size bytes from parent.
    int Create(std::size_t size, Hw::cHeap* parent);
    // Destroys the heap. The objects are deleted by their lists first: the
    // heap also holds blocks that are not objects, so it is never swept.
    void Destroy();
    Hw::cHeap* GetHeap() { return heap_.IsCreated() ? &heap_ : nullptr; }

private:
    Hw::cHeapVirtual heap_;
};
