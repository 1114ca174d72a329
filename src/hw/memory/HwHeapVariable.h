#pragma once
// General-purpose heap: one region from a parent heap, carved into blocks of
// any size and alignment. Blocks are kept in one address-ordered list and the
// free space is the gap that follows each block.

#include "hw/memory/HwHeap.h"

#include <atomic>

namespace Hw {

class cHeapVariable : public cHeap {
public:
    // Block header below every block's data; the owner word is last.
    struct Block {
        Block* prev;
        Block* next;
        std::size_t gap;
        std::size_t used;
        cHeap* owner;
    };
    static constexpr std::size_t kHeaderSize = sizeof(Block);
    // The anchor at the region start has no owner word.
    static constexpr std::size_t kAnchorSize = offsetof(Block, owner);

    cHeapVariable() = default;
    ~cHeapVariable() override;

    int Create(std::size_t size, cHeap* parent);
    void Destroy() override;
    void Deallocate(void* block) override;
    int IsCreated() const override { return memory_ != nullptr ? 1 : 0; }
    std::size_t GetSize() const override { return size_; }
    std::size_t GetUsedSize() const override { return size_ - GetFree(); }
    std::size_t GetMaxAllocSize() override;
    void* NextUsedBlock(void* block) const override;
    Platform::OsHeap* CreateSubHeap(std::size_t size) override;
    void DestroySubHeap(Platform::OsHeap* handle, std::size_t size) override;
    void* Allocate(std::size_t size, std::size_t alignment, int mode) override;

    // Read without the lock: a count that another thread's block may change
    // at once.
    std::size_t GetFree() const { return free_.load(std::memory_order_relaxed); }
    void* GetMemory() const { return memory_; }
    // Checks the block list: address order, spans that tile the region, the
    // free count equal to the sum of the gaps and every gap byte zero.
    bool CheckInvariants() const;

private:
    // Search index beside the region: the region is cut into cells, each
    // cell knows its lowest block and the largest gap of the blocks whose
    // headers lie in it, and a max tree over the cells finds the lowest or
    // highest cell that may host a request. The walk order and the chosen
    // block are those of the plain list walk.
    static constexpr unsigned kCellShift = 11;
    static constexpr std::size_t kNoCell = ~std::size_t{0};
    bool MapIndex();
    void UnmapIndex();
    std::size_t CellOf(const Block* b) const;
    void SetCellMax(std::size_t cell, std::size_t value);
    void RaiseCell(std::size_t cell, std::size_t gap);
    void RecomputeCell(std::size_t cell);
    std::size_t FirstCellFrom(std::size_t cell, std::size_t need) const;
    std::size_t LastCellUpTo(std::size_t cell, std::size_t need) const;

    unsigned char* memory_ = nullptr;
    Block* last_ = nullptr;
    std::size_t size_ = 0;
    std::atomic<std::size_t> free_{0};
    std::size_t leaves_ = 0;        // cells, rounded up to a power of two
    std::size_t* tree_ = nullptr;   // 2 x leaves_ maxima, leaves from leaves_ on
    Block** cellFirst_ = nullptr;   // leaves_ lowest blocks, null for none
    std::size_t indexBytes_ = 0;
    // Poisoning: nothing at or above this address of the region was ever
    // poisoned, so a block there needs no unpoisoning.
    void Poison(void* address, std::size_t size);
    void Unpoison(void* address, std::size_t size) const;
    unsigned char* poisonTop_ = nullptr;
};

} // namespace Hw
