/*
 * Keeps one file-local heap, created inside a caller's parent heap and reachable only through
 * ModelHeap() while it exists.
 */
#include "hw/memory/HwModelHeap.h"

#include "hw/memory/HwHeapOs.h"

namespace Hw {

namespace {
cHeapVirtual ModelMatrixHeap;
} // namespace

int CreateModelHeap(cHeap* parent, std::size_t size)
{
    return ModelMatrixHeap.Create(size, parent);
}

void DestroyModelHeap()
{
    ModelMatrixHeap.Destroy();
}

cHeap* ModelHeap()
{
    return ModelMatrixHeap.IsCreated() ? &ModelMatrixHeap : nullptr;
}

} // namespace Hw
