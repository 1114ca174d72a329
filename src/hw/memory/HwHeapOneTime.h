/*
 * Keeps a doubly linked list of headers inside the region beside the cursor, so that blocks can be
 * walked and unlinked although their memory is reused only after Reset.
 */
#pragma once
// Bump heap: hands out memory by advancing a cursor and forgets everything at
// once with Reset. Its blocks are not cleared.

#include "hw/memory/HwHeap.h"

namespace Hw {

class cHeapOneTime : public cHeap {
public:
    // owner has to stay the last member: OwnerOf reads the word directly below the block.
    struct Block {
        Block* prev;
        Block* next;
        // Header plus requested size, without the alignment gap before the header.
        std::size_t span;
        cHeap* owner;
    };
    static constexpr std::size_t kHeaderSize = sizeof(Block);

    cHeapOneTime() = default;
    ~cHeapOneTime() override;

    int Create(std::size_t size, cHeap* parent);
    void Reset() override;
    void Destroy() override;
    void Deallocate(void* block) override;
    int IsCreated() const override { return memory_ != nullptr ? 1 : 0; }
    std::size_t GetSize() const override { return size_; }
    std::size_t GetUsedSize() const override { return size_ - free_; }
    std::size_t GetMaxAllocSize() override { return free_ >= kHeaderSize ? free_ : 0; }
    void* NextUsedBlock(void* block) const override;
    Platform::OsHeap* CreateSubHeap(std::size_t size) override;
    void DestroySubHeap(Platform::OsHeap* handle, std::size_t size) override;
    void* Allocate(std::size_t size, std::size_t alignment, int mode) override;
    // Memory reused after Reset still holds old bytes, so AllocZeroed and cHeapFixed::Create clear
    // what they get from here.
    bool HandsOutZeroed() const override { return false; }

    std::size_t GetFree() const { return free_; }
    void* GetMemory() const { return memory_; }

private:
    unsigned char* memory_ = nullptr;
    unsigned char* end_ = nullptr;
    std::size_t size_ = 0;
    unsigned char* cursor_ = nullptr;
    Block* first_ = nullptr;
    Block* last_ = nullptr;
    std::size_t free_ = 0;
};

} // namespace Hw
