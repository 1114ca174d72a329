#include "hw/memory/HwHeap.h"

#include "hw/memory/HwHeapPoison.h"

#include <atomic>
#include <cstring>

namespace Hw {

namespace {
std::atomic<cHeap*> gDefaultHeap{nullptr};
}

cHeap::~cHeap()
{
    lock_.Delete();
}

// Chain allocation.
// In: size, alignment, mode. State: this heap and its `next` links.
// Out: the first block any heap of the chain hands out, or null. Each heap
// takes only its own lock, so no two heap locks are ever held together.
void* cHeap::Alloc(std::size_t size, std::size_t alignment, int mode)
{
    for (cHeap* h = this; h != nullptr; h = h->next_) {
        if (void* p = h->Allocate(size, alignment, mode)) {
            return p;
        }
    }
    return nullptr;
}

std::uint32_t cHeap::SetFlags(std::uint32_t bits, int on)
{
    if (on != 0) {
        flags_ |= bits;
        return bits;
    }
    flags_ &= ~bits;
    return 0;
}

ZV_HEAP_METADATA cHeap* OwnerOf(const void* block)
{
    if (block == nullptr) {
        return nullptr;
    }
    cHeap* owner;
    const unsigned char* word = static_cast<const unsigned char*>(block) - sizeof(cHeap*);
    // Plain loads: a memcpy would be checked against the poisoned header.
    owner = *reinterpret_cast<cHeap* const*>(word);
    return owner;
}

void Free(void* block)
{
    if (cHeap* owner = OwnerOf(block)) {
        owner->Deallocate(block);
    }
}

int SetDefaultHeap(cHeap* heap)
{
    gDefaultHeap.store(heap);
    return 1;
}

void ClearDefaultHeap()
{
    gDefaultHeap.store(nullptr);
}

cHeap* GetDefaultHeap()
{
    return gDefaultHeap.load();
}

void* DefaultAlloc(std::size_t size, std::size_t alignment)
{
    cHeap* heap = gDefaultHeap.load();
    return heap != nullptr ? heap->Alloc(size, alignment, kAllocNormal) : nullptr;
}

void DefaultFree(void* block)
{
    Free(block);
}

void ClearBlock(void* address, std::size_t size, int kind)
{
    if (address != nullptr && kind >= kAllocNormal && kind <= kAllocPageOs) {
        std::memset(address, 0, size);
    }
}

void* AllocZeroed(cHeap* heap, std::size_t size, std::size_t alignment, int mode)
{
    void* block = heap != nullptr ? heap->Alloc(size, alignment, mode) : nullptr;
    if (block != nullptr && !OwnerOf(block)->HandsOutZeroed()) {
        std::memset(block, 0, size);
    }
    return block;
}

} // namespace Hw

void* operator new(std::size_t size, Hw::cHeap* heap) noexcept
{
    return heap != nullptr ? heap->Alloc(size, Hw::kObjectAlignment, Hw::kAllocNormal) : nullptr;
}

void* operator new[](std::size_t size, Hw::cHeap* heap) noexcept
{
    return heap != nullptr ? heap->Alloc(size, Hw::kObjectAlignment, Hw::kAllocNormal) : nullptr;
}

void operator delete(void* block, Hw::cHeap*) noexcept
{
    Hw::Free(block);
}

void operator delete[](void* block, Hw::cHeap*) noexcept
{
    Hw::Free(block);
}
