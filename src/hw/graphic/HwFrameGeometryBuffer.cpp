/*
 * Provides per-frame geometry memory from two identical sides, so one can be refilled while the
 * other keeps what was built last. Create has to succeed before the current pointers are set; from
 * then on Flip switches sides and ResetCurrent empties the one in use. The free functions forward
 * to a single file-local context.
 */
#include "hw/graphic/HwFrameGeometryBuffer.h"

namespace Hw {
namespace {

constexpr UINT kIndexWidth = 2;

WorkerFrameContext gShared;

} // namespace

int WorkerFrameContext::Create(std::size_t heapBytes, UINT vertexBytes, UINT indexCount, cHeap* parentHeap)
{
    bool ok = true;
    // Stops at the first failure, so Destroy may meet a partly built pair.
    for (int i = 0; i < 2 && ok; ++i) {
        ok = heaps_[i].Create(heapBytes, parentHeap) != 0 && vertexPools_[i].Create(vertexBytes) != 0 &&
             indexPools_[i].Create(kIndexWidth, indexCount) != 0;
    }
    if (!ok) {
        Destroy();
        return 0;
    }
    // Flip moves to the other side, so side 0 is in use afterwards.
    side_ = 1;
    Flip();
    return 1;
}

// Inputs: none. State: the side in use. Outputs: the other side, its pools
// discarded and emptied and its heap reset, becomes current.
void WorkerFrameContext::Flip()
{
    // Heap 0 is the first thing Create makes, so it stands for the whole context.
    if (heaps_[0].IsCreated() == 0)
        return;
    side_ = 1 - side_;
    vertexPools_[side_].Discard();
    indexPools_[side_].Discard();
    heap_ = &heaps_[side_];
    vertexPool_ = &vertexPools_[side_];
    indexPool_ = &indexPools_[side_];
    heap_->Reset();
    vertexPool_->ResetFill();
    indexPool_->ResetFill();
}

void WorkerFrameContext::ResetCurrent()
{
    // Null before Create and after Destroy. Unlike Flip, this path discards neither pool.
    if (heap_ == nullptr)
        return;
    heap_->Reset();
    vertexPool_->ResetFill();
    indexPool_->ResetFill();
}

void WorkerFrameContext::Destroy()
{
    for (int i = 0; i < 2; ++i) {
        if (heaps_[i].IsCreated() != 0)
            heaps_[i].Destroy();
        vertexPools_[i].Release();
        indexPools_[i].Release();
    }
    // Cleared so that the getters answer null instead of a destroyed side.
    heap_ = nullptr;
    vertexPool_ = nullptr;
    indexPool_ = nullptr;
    side_ = 0;
}

namespace FrameGeometryBuffer {

WorkerFrameContext& Shared()
{
    return gShared;
}

int Create(std::size_t heapBytes, UINT vertexBytes, UINT indexCount, cHeap* parentHeap)
{
    return gShared.Create(heapBytes, vertexBytes, indexCount, parentHeap);
}

void Flip()
{
    gShared.Flip();
}

void Destroy()
{
    gShared.Destroy();
}

cHeapOneTime* GetHeap()
{
    return gShared.GetHeap();
}

cVertexPool* GetVertexPool()
{
    return gShared.GetVertexPool();
}

cIndexPool* GetIndexPool()
{
    return gShared.GetIndexPool();
}

int GetSide()
{
    return gShared.GetSide();
}

} // namespace FrameGeometryBuffer
} // namespace Hw
