/*
 * Builds HUD elements from a table of creators, in one heap of its own. CreateHeap has to come
 * first, since AllocZeroed gives null without it; Create then picks a creator, and Make constructs
 * the element in the zeroed block. Free ends one element, while DestroyHeap drops the heap as a
 * whole.
 */
#include "ui/element/HudWorkFactory.h"

#include "hw/memory/HwHeapOs.h"
#include "ui/element/cHudBasicWork.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace HudWorkFactory {

namespace {

// The budget of 32-bit builds.
constexpr std::size_t kFixedBudget = 0xC0000;
Hw::cHeapVirtual gHeap;
cHudWork* (*gTestCreator)(std::uint32_t) = nullptr;
cHudWork* (*gDevCreator)(std::uint32_t) = nullptr;

} // namespace

// The rows' ids in order, each with the first row that holds it: the
// table's first-row-wins look-up by halving.
struct cRowIndex {
    struct cEntry {
        std::uint32_t hudId;
        int row;
    };
    std::array<cEntry, kRows> entries;
    cRowIndex()
    {
        const cRow* rows = Table();
        for (int i = 0; i < kRows; ++i)
            entries[static_cast<std::size_t>(i)] = {rows[i].hudId, i};
        // Stable, so equal ids stay in table order: of the two 0x401 rows the earlier one comes
        // first, and lower_bound lands on it.
        std::stable_sort(entries.begin(), entries.end(),
                         [](const cEntry& a, const cEntry& b) { return a.hudId < b.hudId; });
    }
};

const cRow* FindRow(std::uint32_t hudId)
{
    static const cRowIndex index;
    const cRow* rows = Table();
    const auto at = std::lower_bound(index.entries.begin(), index.entries.end(), hudId,
                                     [](const cRowIndex::cEntry& e, std::uint32_t id) { return e.hudId < id; });
    // A miss gives the terminator row, which the index leaves out, so the result is never null and
    // Create can call through it unchecked.
    return at != index.entries.end() && at->hudId == hudId ? &rows[at->row] : &rows[kRows];
}

cHudWork* Create(std::uint32_t hudId)
{
    if (gTestCreator != nullptr)
        if (cHudWork* w = gTestCreator(hudId))
            return w;
    if (gDevCreator != nullptr)
        if (cHudWork* w = gDevCreator(hudId))
            return w;
    return FindRow(hudId)->create();
}

void SetDevCreator(cHudWork* (*create)(std::uint32_t hudId))
{
    gDevCreator = create;
}

DevCreator GetDevCreator()
{
    return gDevCreator;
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
    // Placement new built the object, so its destructor is run by hand, before the block goes
    // back.
    work->~cHudWork();
    Hw::Free(work);
}

// The fixed budget, raised so that it holds kHeapElements basic elements
// with their block costs whatever the pointer size.
std::size_t HeapSize()
{
    const std::size_t perElement = Hw::cHeapOs::RawSize(sizeof(cHudWorkSimple), Hw::kObjectAlignment);
    // 0xC0000 shared among 1024 elements is 768 bytes each, so the second term wins once an
    // element costs more than that.
    const std::size_t bytes = std::max(kFixedBudget, static_cast<std::size_t>(kHeapElements) * perElement);
    return (bytes + Hw::kPageAlignment - 1) / Hw::kPageAlignment * Hw::kPageAlignment;
}

int CreateHeap(std::size_t size, Hw::cHeap* parent)
{
    // A second call succeeds without looking at size or parent; the existing heap stays.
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
