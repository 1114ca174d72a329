#include "ui/element/HudWorkFactory.h"

#include "hw/memory/HwHeapOs.h"
#include "ui/element/cHudBasicWork.h"

#include <algorithm>
#include <cstring>

namespace HudWorkFactory {

namespace {

// The budget of 32-bit builds.
constexpr std::size_t kFixedBudget = 0xC0000;
Hw::cHeapVirtual gHeap;
cHudWork* (*gTestCreator)(std::uint32_t) = nullptr;

} // namespace

const cRow* FindRow(std::uint32_t hudId)
{
    const cRow* rows = Table();
    for (int i = 0; i < kRows; ++i)
        if (rows[i].hudId == hudId)
            return &rows[i];
    return &rows[kRows];
}

cHudWork* Create(std::uint32_t hudId)
{
    if (gTestCreator != nullptr)
        if (cHudWork* w = gTestCreator(hudId))
            return w;
    return FindRow(hudId)->create();
}

void SetTestCreator(cHudWork* (*create)(std::uint32_t hudId))
{
    gTestCreator = create;
}

void* AllocZeroed(std::size_t size)
{
    if (gHeap.IsCreated() == 0)
        return nullptr;
    void* p = gHeap.Alloc(size, Hw::kObjectAlignment, Hw::kAllocNormal);
    if (p != nullptr)
        std::memset(p, 0, size);
    return p;
}

void Free(cHudWork* work)
{
    if (work == nullptr)
        return;
    work->~cHudWork();
    Hw::Free(work);
}

// The fixed budget, raised so that it holds kHeapElements basic elements
// with their block costs whatever the pointer size.
std::size_t HeapSize()
{
    const std::size_t perElement = Hw::cHeapOs::RawSize(sizeof(cHudBasicWork), Hw::kObjectAlignment);
    const std::size_t bytes = std::max(kFixedBudget, static_cast<std::size_t>(kHeapElements) * perElement);
    return (bytes + Hw::kPageAlignment - 1) / Hw::kPageAlignment * Hw::kPageAlignment;
}

int CreateHeap(std::size_t size, Hw::cHeap* parent)
{
    if (gHeap.IsCreated() != 0)
        return 1;
    return gHeap.Create(size, parent);
}

void DestroyHeap()
{
    if (gHeap.IsCreated() != 0)
        gHeap.Destroy();
}

Hw::cHeap* GetHeap()
{
    return gHeap.IsCreated() != 0 ? &gHeap : nullptr;
}

} // namespace HudWorkFactory
