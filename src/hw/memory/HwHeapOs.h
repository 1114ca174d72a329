#pragma once
// Heaps that sit directly on OS heaps: the root heap (cHeapSystem) owns an OS
// heap of its own; a virtual heap (cHeapVirtual) lives on an OS heap that its
// parent creates and counts against its budget. The budget is bookkeeping:
// only the OS refuses an allocation.

#include "hw/memory/HwHeap.h"

namespace Hw {

class cHeapOs : public cHeap {
public:
    // Block header below every block's data; the owner word is last.
    struct Block {
        Block* newer;
        Block* older;
        void* raw;
        std::size_t rawSize;
        std::intptr_t mode;
        cHeap* owner;
    };
    static constexpr std::size_t kHeaderSize = sizeof(Block);

    // Bytes asked of the OS for one block (header and alignment included).
    static std::size_t RawSize(std::size_t size, std::size_t alignment);

    void Deallocate(void* block) override;
    int IsCreated() const override { return handle_ != nullptr ? 1 : 0; }
    std::size_t GetSize() const override { return size_; }
    std::size_t GetUsedSize() const override;
    std::size_t GetMaxAllocSize() override;
    void* NextUsedBlock(void* block) const override;
    Platform::OsHeap* CreateSubHeap(std::size_t size) override;
    void DestroySubHeap(Platform::OsHeap* handle, std::size_t size) override;
    void* Allocate(std::size_t size, std::size_t alignment, int mode) override;

    // Budget left; negative once a heap has handed out more than its size.
    std::int64_t GetFree() const { return free_; }

protected:
    // Common part of the kinds' Create: 0 when created or locked already.
    int BeginCreate();
    void Clear();

    Platform::OsHeap* handle_ = nullptr;
    Block* newest_ = nullptr;
    std::size_t size_ = 0;
    std::int64_t free_ = 0;
};

class cHeapSystem : public cHeapOs {
public:
    cHeapSystem() = default;
    ~cHeapSystem() override;

    int Create(std::size_t size);
    // Budget exactly large enough for one block of this size and alignment.
    int CreateForBlock(std::size_t size, std::size_t alignment);
    void Destroy() override;
    std::size_t GetUsedSize() const override;
    std::size_t GetMaxAllocSize() override;
};

class cHeapVirtual : public cHeapOs {
public:
    cHeapVirtual() = default;
    ~cHeapVirtual() override;

    virtual int Create(std::size_t size, cHeap* parent);
    void Destroy() override;
    cHeap* GetParent() const { return parent_; }

private:
    cHeap* parent_ = nullptr;
};

// Byte count of the graphics device; the root heap's reports include it.
void AddGraphicsMemory(std::int64_t bytes);
std::int64_t GetGraphicsMemory();

} // namespace Hw
