#pragma once
// The double-buffered frame geometry: a one-time heap, a vertex pool and a
// 16-bit index pool per side. Flip, once per frame before drawing, moves to
// the other side and empties it; the side just left is not touched.

#include "hw/graphic/HwVertexPool.h"
#include "hw/memory/HwHeapOneTime.h"

#include <cstddef>

namespace Hw {

namespace FrameGeometryBuffer {
// Any failure destroys everything made so far and answers 0.
int Create(std::size_t heapBytes, UINT vertexBytes, UINT indexCount, cHeap* parentHeap);
void Flip();
void Destroy();
cHeapOneTime* GetHeap();
cVertexPool* GetVertexPool();
cIndexPool* GetIndexPool();
int GetSide();
} // namespace FrameGeometryBuffer

} // namespace Hw
