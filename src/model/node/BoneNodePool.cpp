/*
 * Hands out cModelNode objects built in place in the fixed-size blocks of one heap, so taking and
 * returning a node never resizes anything.
 */
#include "model/node/BoneNodePool.h"

#include <new>
#include <type_traits>

// Neither Free nor Destroy runs a node's destructor, so a node must have nothing to clean up.
static_assert(std::is_trivially_destructible_v<cModelNode>);

int BoneNodePool::Create(std::size_t count, Hw::cHeap* parent)
{
    return heap_.Create(sizeof(cModelNode), count, kAlignment, parent);
}

void BoneNodePool::Destroy()
{
    heap_.Destroy();
}

int BoneNodePool::Fits(std::size_t alignment) const
{
    return heap_.IsCreated() && alignment <= kAlignment && heap_.CanAlloc(sizeof(cModelNode), 1) ? 1 : 0;
}

cModelNode* BoneNodePool::Alloc()
{
    if (!heap_.IsCreated())
        return nullptr;
    void* block = heap_.AllocBlock();
    return block != nullptr ? ::new (block) cModelNode() : nullptr;
}

void BoneNodePool::Free(cModelNode* node)
{
    if (node != nullptr)
        Hw::Free(node);
}
