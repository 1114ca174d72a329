/*
 * Keeps one static heap of 4 MiB, created with the global game heap as its parent; PrimitiveHeap
 * returns null while it is not created.
 */
#include "app/AppHeaps.h"

#include "hw/memory/HwHeapOs.h"

namespace {
constexpr std::size_t kPrimitiveHeapSize = 0x400000;
Hw::cHeapVirtual gPrimitiveHeap;
} // namespace

int CreatePrimitiveHeap()
{
    return gPrimitiveHeap.Create(kPrimitiveHeapSize, Hw::GetGameHeap(Hw::kHeapGlobal));
}

void DestroyPrimitiveHeap()
{
    gPrimitiveHeap.Destroy();
}

Hw::cHeap* PrimitiveHeap()
{
    return gPrimitiveHeap.IsCreated() ? &gPrimitiveHeap : nullptr;
}
