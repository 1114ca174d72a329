#include "hw/memory/HwModelHeap.h"

#include "hw/memory/HwHeapOs.h"

namespace Hw {

namespace {
cHeapVirtual gModelHeap;
} // namespace

int CreateModelHeap(cHeap* parent, std::size_t size)
{
    return gModelHeap.Create(size, parent);
}

void DestroyModelHeap()
{
    gModelHeap.Destroy();
}

cHeap* ModelHeap()
{
    return gModelHeap.IsCreated() ? &gModelHeap : nullptr;
}

} // namespace Hw
