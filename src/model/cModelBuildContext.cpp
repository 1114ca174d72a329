/*
 * Takes meshes, bone nodes and pointer arrays from the pools and heap a model is built from, and
 * gives them back. The context only borrows its pools, so its take functions return null, and its
 * CanTake checks 0, while the pool behind them is unset. Giving back goes through static or free
 * functions that need no context, so a model can be released without the one it was built with.
 */
#include "model/cModelBuildContext.h"

#include "model/cModelMesh.h"
#include "model/node/BoneNodePool.h"

#include <cstring>
#include <new>

int cMeshPool::Create(std::size_t count, Hw::cHeap* parent)
{
    return heap_.Create(sizeof(cModelMesh), count, kAlignment, parent);
}

int cMeshPool::CanTake(std::size_t n) const
{
    return heap_.IsCreated() && heap_.CanAlloc(sizeof(cModelMesh), n) ? 1 : 0;
}

cModelMesh* cMeshPool::Take()
{
    if (!heap_.IsCreated())
        return nullptr;
    void* block = heap_.AllocBlock();
    if (block == nullptr)
        return nullptr;
    std::memset(block, 0, sizeof(cModelMesh));
    cModelMesh* mesh = ::new (block) cModelMesh();
    mesh->Init();
    return mesh;
}

void cMeshPool::Give(cModelMesh* mesh)
{
    if (mesh == nullptr)
        return;
    // Release runs first, while the block still holds a mesh; the free after it only takes the
    // memory back.
    mesh->Release();
    Hw::Free(mesh);
}

void cMeshPool::ReleaseAll()
{
    if (!heap_.IsCreated())
        return;
    void* block = heap_.NextUsedBlock(nullptr);
    while (block != nullptr) {
        // The successor is read before Give frees the block the walk stands on.
        void* next = heap_.NextUsedBlock(block);
        Give(static_cast<cModelMesh*>(block));
        block = next;
    }
}

void cMeshPool::Shutdown()
{
    if (!heap_.IsCreated())
        return;
    ReleaseAll();
    heap_.Destroy();
}

int cModelBuildContext::CanTakeMeshes(std::size_t n) const
{
    return meshPool_ != nullptr ? meshPool_->CanTake(n) : 0;
}

int cModelBuildContext::CanTakeNodes(std::size_t n) const
{
    return nodePool_ != nullptr ? nodePool_->CanTake(n) : 0;
}

cModelMesh* cModelBuildContext::TakeMesh() const
{
    return meshPool_ != nullptr ? meshPool_->Take() : nullptr;
}

cModelNode* cModelBuildContext::TakeNode() const
{
    return nodePool_ != nullptr ? nodePool_->Alloc() : nullptr;
}

void* cModelBuildContext::AllocArray(std::size_t n) const
{
    // The limit keeps n * sizeof(void*) from wrapping: 0x3FFFFFFF pointers of 4 bytes are
    // 0xFFFFFFFC bytes. A count of 0 still gets one slot, so null means failure alone.
    if (heap_ == nullptr || n >= kMaxArrayCount)
        return nullptr;
    return heap_->Alloc(n != 0 ? n * sizeof(void*) : sizeof(void*), Hw::kObjectAlignment, Hw::kAllocNormal);
}

cModelMesh** cModelBuildContext::AllocMeshArray(std::size_t n) const
{
    return static_cast<cModelMesh**>(AllocArray(n));
}

cModelNode** cModelBuildContext::AllocBoneArray(std::size_t n) const
{
    return static_cast<cModelNode**>(AllocArray(n));
}

void cModelBuildContext::FreeMeshArray(cModelMesh** array)
{
    Hw::Free(array);
}

void cModelBuildContext::FreeBoneArray(cModelNode** array)
{
    Hw::Free(array);
}

void FreeMeshList(cModelMesh* head)
{
    while (head != nullptr) {
        cModelMesh* next = head->GetNext();
        cMeshPool::Give(head);
        head = next;
    }
}

void FreeNodeList(cModelNode* head)
{
    while (head != nullptr) {
        cModelNode* next = head->next;
        Hw::Free(head);
        head = next;
    }
}
