#pragma once
// Fixed-block heap: blocks of one size served from a free list, for pools of
// records of one size. Blocks never handed out since the last Reset are not
// on the list: they are taken in address order once it is empty, so making
// and resetting a large pool touches only the blocks that were used.

#include "hw/memory/HwHeap.h"

namespace Hw {

class cHeapFixed : public cHeap {
public:
    struct Node {
        Node* prev;
        Node* next;
        cHeap* owner;
    };
    static constexpr std::size_t kHeaderSize = sizeof(Node);

    cHeapFixed() = default;
    ~cHeapFixed() override;

    virtual int Create(std::size_t blockSize, std::size_t blockCount, std::size_t blockAlign, cHeap* parent);
    void Reset() override;
    void Destroy() override;
    void Deallocate(void* block) override;
    int IsCreated() const override { return memory_ != nullptr ? 1 : 0; }
    std::size_t GetSize() const override { return total_; }
    std::size_t GetUsedSize() const override { return Stride() * (blockCount_ - freeCount_); }
    std::size_t GetMaxAllocSize() override { return freeCount_ != 0 ? blockSize_ : 0; }
    void* NextUsedBlock(void* block) const override;
    Platform::OsHeap* CreateSubHeap(std::size_t size) override;
    void DestroySubHeap(Platform::OsHeap* handle, std::size_t size) override;
    void* Allocate(std::size_t size, std::size_t alignment, int mode) override;

    int CanAlloc(std::size_t size, std::size_t count) const;
    // Chain allocation of one block from this heap and its fall-backs.
    void* AllocBlock() { return Alloc(blockSize_, blockAlign_, kAllocNormal); }
    std::size_t GetUsedCount() const { return blockCount_ - freeCount_; }
    std::size_t GetBlockCount() const { return blockCount_; }
    std::size_t GetBlockSize() const { return blockSize_; }
    // Region size Create asks of its parent.
    static std::size_t RequiredBytes(std::size_t blockSize, std::size_t blockCount, std::size_t blockAlign);

private:
    static std::size_t StrideOf(std::size_t blockSize, std::size_t blockAlign);
    std::size_t Stride() const { return StrideOf(blockSize_, blockAlign_); }
    Node* FirstNode() const;

    unsigned char* memory_ = nullptr;
    std::size_t total_ = 0;
    std::size_t blockSize_ = 0;
    std::size_t blockCount_ = 0;
    std::size_t blockAlign_ = 0;
    std::size_t freeCount_ = 0;
    // Blocks [fresh_, blockCount_) have not been handed out since Reset.
    std::size_t fresh_ = 0;
    Node* freeHead = nullptr;
    Node* usedFirst = nullptr;
    Node* usedLast = nullptr;
};

} // namespace Hw
