#include "hw/graphic/HwFrameGeometryBuffer.h"

namespace Hw {
namespace FrameGeometryBuffer {
namespace {

constexpr UINT kIndexWidth = 2;

struct cSides {
    cHeapOneTime* heap = nullptr;
    cVertexPool* vertexPool = nullptr;
    cIndexPool* indexPool = nullptr;
    int side = 0;
    cHeapOneTime heaps[2];
    cVertexPool vertexPools[2];
    cIndexPool indexPools[2];
};

cSides gSides;

} // namespace

int Create(std::size_t heapBytes, UINT vertexBytes, UINT indexCount, cHeap* parentHeap)
{
    bool ok = true;
    for (int i = 0; i < 2 && ok; ++i) {
        ok = gSides.heaps[i].Create(heapBytes, parentHeap) != 0 && gSides.vertexPools[i].Create(vertexBytes) != 0 &&
             gSides.indexPools[i].Create(kIndexWidth, indexCount) != 0;
    }
    if (!ok) {
        Destroy();
        return 0;
    }
    // Flip moves to the other side, so side 0 is in use afterwards.
    gSides.side = 1;
    Flip();
    return 1;
}

// Inputs: none. State: the side in use. Outputs: the other side, its pools
// discarded and emptied and its heap reset, becomes current.
void Flip()
{
    gSides.side = 1 - gSides.side;
    const int s = gSides.side;
    gSides.vertexPools[s].Discard();
    gSides.indexPools[s].Discard();
    gSides.heap = &gSides.heaps[s];
    gSides.vertexPool = &gSides.vertexPools[s];
    gSides.indexPool = &gSides.indexPools[s];
    gSides.heap->Reset();
    gSides.vertexPool->ResetFill();
    gSides.indexPool->ResetFill();
}

void Destroy()
{
    for (int i = 0; i < 2; ++i) {
        if (gSides.heaps[i].IsCreated() != 0)
            gSides.heaps[i].Destroy();
        gSides.vertexPools[i].Release();
        gSides.indexPools[i].Release();
    }
    gSides.heap = nullptr;
    gSides.vertexPool = nullptr;
    gSides.indexPool = nullptr;
    gSides.side = 0;
}

cHeapOneTime* GetHeap()
{
    return gSides.heap;
}

cVertexPool* GetVertexPool()
{
    return gSides.vertexPool;
}

cIndexPool* GetIndexPool()
{
    return gSides.indexPool;
}

int GetSide()
{
    return gSides.side;
}

} // namespace FrameGeometryBuffer
} // namespace Hw
