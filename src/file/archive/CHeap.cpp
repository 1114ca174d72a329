/*
 * Hands out blocks from one stretch of the caller's memory as a stack: each allocation moves the
 * top up and leaves a header behind its block, and freeing lowers the top again once nothing live
 * lies above. The CHeap object itself sits at the start of that memory, which must therefore
 * outlive it. Block positions are kept as offsets from base_.
 */
#include "file/archive/CHeap.h"

#include "file/archive/CriFsReport.h"

#include <new>

namespace {

// Written after each block: where the block began and the top before it.
struct cBlockHeader {
    std::size_t start;
    std::size_t previousTop;
    std::uint32_t live;
};
constexpr std::uint32_t kLiveMark = 0x4C495645u;
constexpr std::size_t kRecordAlign = alignof(std::max_align_t);

std::size_t AlignUp(std::size_t v, std::size_t a)
{
    return (v + a - 1) / a * a;
}

} // namespace

CHeap* CHeap::Create(void* memory, std::size_t size, int reportMode)
{
    if (memory == nullptr)
        return nullptr;
    const auto at = reinterpret_cast<std::uintptr_t>(memory);
    const std::size_t lead = AlignUp(at, kRecordAlign) - at;
    const std::size_t record = AlignUp(sizeof(CHeap), kRecordAlign);
    if (size < lead + record)
        return nullptr;
    auto* heap = new (static_cast<std::uint8_t*>(memory) + lead) CHeap();
    heap->base_ = reinterpret_cast<std::uint8_t*>(heap) + record;
    heap->size_ = size - lead - record;
    heap->reportMode_ = reportMode;
    return heap;
}

bool CHeap::Contains(const void* pointer) const
{
    const auto* p = static_cast<const std::uint8_t*>(pointer);
    return p >= base_ && p < base_ + size_;
}

void* CHeapAlloc(CHeap* heap, std::size_t size, std::size_t alignment)
{
    if (heap == nullptr)
        return nullptr;
    if (alignment == 0)
        alignment = 1;
    if ((alignment & (alignment - 1)) != 0)
        return nullptr;
    const auto base = reinterpret_cast<std::uintptr_t>(heap->base_);
    // Aligns the address, not the offset, as base_ itself is only sure to be aligned to
    // kRecordAlign: with base_ at 0x1010, top 40 and alignment 64, the start is 48.
    const std::size_t start = AlignUp(base + heap->top_, alignment) - base;
    const std::size_t header = AlignUp(start + size, alignof(cBlockHeader));
    // The first two tests catch sums that wrapped round; header is compared with size_ before the
    // subtraction, which could otherwise wrap too.
    if (start < heap->top_ || header < start || header > heap->size_ ||
        heap->size_ - header < sizeof(cBlockHeader)) {
        if (heap->reportMode_ == CHeap::kReportFull)
            CriFsReport("E2010011911:Cannot alloc memory.");
        return nullptr;
    }
    new (heap->base_ + header) cBlockHeader{start, heap->top_, kLiveMark};
    heap->top_ = header + sizeof(cBlockHeader);
    ++heap->live_;
    return heap->base_ + start;
}

int CHeapFree(CHeap* heap, void* pointer)
{
    if (heap == nullptr || pointer == nullptr || !heap->Contains(pointer))
        return 0;
    const std::size_t start = static_cast<std::size_t>(static_cast<std::uint8_t*>(pointer) - heap->base_);
    const auto headerAt = [heap](std::size_t top) {
        return reinterpret_cast<cBlockHeader*>(heap->base_ + top - sizeof(cBlockHeader));
    };
    // The blocks chain down from the top through their headers; an older
    // block is marked free and the top falls past every free block above.
    for (std::size_t top = heap->top_; top >= sizeof(cBlockHeader); top = headerAt(top)->previousTop) {
        cBlockHeader* h = headerAt(top);
        if (h->start != start)
            continue;
        // A block freed earlier can still be in the chain below a live one; freeing it again
        // changes nothing.
        if (h->live != kLiveMark)
            return 0;
        h->live = 0;
        --heap->live_;
        // With A, B and C allocated in turn, freeing B leaves the top alone; freeing C then drops
        // it past both, to the end of A's header.
        while (heap->top_ >= sizeof(cBlockHeader) && headerAt(heap->top_)->live != kLiveMark)
            heap->top_ = headerAt(heap->top_)->previousTop;
        return 1;
    }
    return 0;
}
