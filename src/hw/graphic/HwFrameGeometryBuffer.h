#pragma once
// The double-buffered frame geometry: a one-time heap, a vertex pool and a
// 16-bit index pool per side. Flip, once per frame before drawing, moves to
// the other side and empties it; the side just left is not touched.
//
// The application keeps one buffer per geometry-building worker; the
// FrameGeometryBuffer functions work on one shared buffer of their own.

#include "hw/graphic/HwVertexPool.h"
#include "hw/memory/HwHeapOneTime.h"

#include <cstddef>

namespace Hw {

// The one-time heap of each geometry-building worker: room for about a
// thousand effect draw records (352 bytes and a 32-byte block header each
// on 64 bits) beside the model draw items, so that 4,096 billboards dealt
// over five workers fit.
constexpr std::size_t kFrameGeometryHeapBytes = 0x5F000;

class WorkerFrameContext {
public:
    // Any failure destroys everything made so far and answers 0.
    int Create(std::size_t heapBytes, UINT vertexBytes, UINT indexCount, cHeap* parentHeap);
    void Flip();
    // Empties the side in use without flipping (a pass that draws nothing).
    void ResetCurrent();
    void Destroy();
    cHeapOneTime* GetHeap() { return heap_; }
    cVertexPool* GetVertexPool() { return vertexPool_; }
    cIndexPool* GetIndexPool() { return indexPool_; }
    int GetSide() const { return side_; }

private:
    cHeapOneTime* heap_ = nullptr;
    cVertexPool* vertexPool_ = nullptr;
    cIndexPool* indexPool_ = nullptr;
    int side_ = 0;
    cHeapOneTime heaps_[2];
    cVertexPool vertexPools_[2];
    cIndexPool indexPools_[2];
};

namespace FrameGeometryBuffer {
WorkerFrameContext& Shared();
int Create(std::size_t heapBytes, UINT vertexBytes, UINT indexCount, cHeap* parentHeap);
void Flip();
void Destroy();
cHeapOneTime* GetHeap();
cVertexPool* GetVertexPool();
cIndexPool* GetIndexPool();
int GetSide();
} // namespace FrameGeometryBuffer

} // namespace Hw
