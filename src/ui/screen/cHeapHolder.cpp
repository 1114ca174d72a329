#include "ui/screen/cHeapHolder.h"

int cHeapHolder::Create(std::size_t size, Hw::cHeap* parent)
{
    if (heap_.IsCreated() != 0)
        return 1;
    return heap_.Create(size, parent);
}

void cHeapHolder::Release()
{
    if (heap_.IsCreated() == 0)
        return;
    // NextUsedBlock walks from the block given; each freed block restarts
    // the walk from the front.
    while (void* block = heap_.NextUsedBlock(nullptr))
        heap_.Deallocate(block);
    heap_.Destroy();
}
