#pragma once
// A heap of its own for a manager's objects: created as a child of a heap
// set's heap; Release frees every block still allocated from it, then
// destroys it.

#include "hw/memory/HwHeapVariable.h"

#include <cstddef>

class cHeapHolder {
public:
    // 1 when the heap exists (made now or before).
    int Create(std::size_t size, Hw::cHeap* parent);
    void Release();
    Hw::cHeap* Heap() { return &heap_; }
    int IsCreated() const { return heap_.IsCreated(); }

private:
    Hw::cHeapVariable heap_;
};
