/*
 * Wraps one heap; Create returns 0 while it already exists.
 */
#include "obj/ObjHeap.h"

int cObjHeap::Create(std::size_t size, Hw::cHeap* parent)
{
    if (heap_.IsCreated())
        return 0;
    return heap_.Create(size, parent);
}

void cObjHeap::Destroy()
{
    heap_.Destroy();
}
