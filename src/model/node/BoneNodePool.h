#pragma once
// The pool of bone nodes: a fixed-block heap of cModelNode-sized blocks,
// 32-byte aligned, owned by the object manager.

#include "hw/memory/HwHeapFixed.h"
#include "model/node/cModelNode.h"

#include <cstddef>

class BoneNodePool {
public:
    static constexpr std::size_t kAlignment = 32;

    int Create(std::size_t count, Hw::cHeap* parent);
    // Frees every node still in use, then the heap.
    void Destroy();
    int IsCreated() const { return heap_.IsCreated(); }
    // 1 when a node-sized request of this alignment fits the blocks.
    int Fits(std::size_t alignment) const;
    // 1 when n nodes are free.
    int CanTake(std::size_t n) const { return heap_.CanAlloc(sizeof(cModelNode), n); }
    // A constructed node, or null when the pool is full.
    cModelNode* Alloc();
    // A node of this pool back to it (null is ignored).
    void Free(cModelNode* node);
    std::size_t GetUsedCount() const { return heap_.GetUsedCount(); }
    std::size_t GetBlockCount() const { return heap_.GetBlockCount(); }

private:
    Hw::cHeapFixed heap_;
};
