#pragma once
// The pools a model is built from: the fixed-block mesh pool, the bone node
// pool and the heap of the mesh and bone pointer arrays, handed to every
// model the object manager sets up.

#include "hw/memory/HwHeapFixed.h"

#include <cstddef>

class cModelMesh;
class cModelNode;
class BoneNodePool;

class cMeshPool {
public:
    static constexpr std::size_t kAlignment = 32;

    int Create(std::size_t count, Hw::cHeap* parent);
    int IsCreated() const { return heap_.IsCreated(); }
    int CanTake(std::size_t n) const;
    // A zero-filled, initialised mesh; null when the pool is full.
    cModelMesh* Take();
    // Releases a mesh of this pool and frees its block (null is ignored).
    static void Give(cModelMesh* mesh);
    // Releases and frees every used block in the heap's order.
    void ReleaseAll();
    // Releases all and destroys the heap.
    void Shutdown();
    int IsEmpty() const { return heap_.GetUsedCount() == 0 ? 1 : 0; }
    std::size_t GetUsedCount() const { return heap_.GetUsedCount(); }
    std::size_t GetBlockCount() const { return heap_.GetBlockCount(); }

private:
    Hw::cHeapFixed heap_;
};

class cModelBuildContext {
public:
    // The largest pointer-array count.
    static constexpr std::size_t kMaxArrayCount = 0x40000000;

    int Init()
    {
        Clear();
        return 1;
    }
    // The pool pointers become null; the heap stays.
    void Clear()
    {
        meshPool_ = nullptr;
        nodePool_ = nullptr;
    }
    void SetMeshPool(cMeshPool* pool) { meshPool_ = pool; }
    void SetNodePool(BoneNodePool* pool) { nodePool_ = pool; }
    void SetHeap(Hw::cHeap* heap) { heap_ = heap; }
    cMeshPool* GetMeshPool() const { return meshPool_; }
    BoneNodePool* GetNodePool() const { return nodePool_; }
    Hw::cHeap* GetHeap() const { return heap_; }

    int CanTakeMeshes(std::size_t n) const;
    int CanTakeNodes(std::size_t n) const;
    cModelMesh* TakeMesh() const;
    cModelNode* TakeNode() const;
    cModelMesh** AllocMeshArray(std::size_t n) const;
    cModelNode** AllocBoneArray(std::size_t n) const;
    static void FreeMeshArray(cModelMesh** array);
    static void FreeBoneArray(cModelNode** array);

private:
    void* AllocArray(std::size_t n) const;

    cMeshPool* meshPool_ = nullptr;
    BoneNodePool* nodePool_ = nullptr;
    Hw::cHeap* heap_ = nullptr;
};

// Releases every mesh of a chain (next links) and frees its block.
void FreeMeshList(cModelMesh* head);
// Frees every node of a chain (next links).
void FreeNodeList(cModelNode* head);
