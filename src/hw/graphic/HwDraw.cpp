/*
 * Keeps the geometry and shader bindings in one file-local state block and turns a draw call into
 * stored parameters plus a function pointer. The draw entry points go through Draw, which derives
 * the counts from the bound records, picks the issue function and calls Submit on the current
 * shader; IssuePendingDraw then runs the picked function. The binding setters remember both the
 * record, which Draw reads, and the raw device object last accepted, which decides whether a
 * device call is needed. Streams, indices and shader have to be bound before the draw.
 */
#include "hw/graphic/HwDraw.h"

#include "hw/graphic/HwGraphicDevice.h"
#include "hw/graphic/HwRenderState.h"
#include "hw/graphic/HwShader.h"
#include "hw/graphic/HwVertexDeclaration.h"
#include "hw/graphic/HwVertexStream.h"

namespace Hw {
namespace {

// Compared as a unit: a new offset within the same buffer still needs a device call.
struct cStreamBinding {
    IDirect3DVertexBuffer9* buffer;
    UINT offset;
    UINT stride;
};

// After a failed device call the two halves differ: the record is already the new one while the
// cache member still names what the device last accepted.
struct cDrawState {
    cVertexStream* streams[kStreamCount];
    cStreamBinding streamCache[kStreamCount];
    cVertexDeclaration* vertexDecl;
    IDirect3DVertexDeclaration9* vertexDeclCache;
    cIndexStream* indexRecord;
    IDirect3DIndexBuffer9* indexBufferCache;
    cShader* currentShader;
    // Draw overwrites every field, so a vertex range or base vertex set before a draw does not
    // survive into it.
    cPendingDraw pending;
    // Null until the first accepted draw and not cleared afterwards.
    int (*pendingDraw)();
};

cDrawState gDraw{};

// Fills the pending draw and hands it to the current shader. Without a
// stream-0 record, an index record for the indexed forms, or a shader the
// draw is refused instead of reaching the device.
int Draw(int type, bool counted, UINT count, bool indexed)
{
    cVertexStream* stream = gDraw.streams[0];
    if (stream == nullptr || gDraw.currentShader == nullptr || (indexed && gDraw.indexRecord == nullptr))
        return 0;
    const UINT n = stream->GetCount();
    gDraw.pending.primitiveType = type;
    // An uncounted indexed draw counts indices, not vertices: a triangle list over 36 indices
    // gives 36 / 3 = 12 primitives however many vertices stream 0 holds.
    if (counted)
        gDraw.pending.primitiveCount = count;
    else
        gDraw.pending.primitiveCount = PrimitiveCountFor(type, indexed ? gDraw.indexRecord->GetCount() : n);
    gDraw.pending.streamVertexCount = n;
    // Defaults that cover the whole stream. They are set before Submit so that the shader can
    // narrow them through SetVertexRange and SetBaseVertex.
    gDraw.pending.numVertices = n;
    gDraw.pending.minVertexIndex = 0;
    gDraw.pending.baseVertexIndex = 0;
    gDraw.pending.startIndex = indexed ? gDraw.indexRecord->GetStart() : 0;
    gDraw.pendingDraw = indexed ? IssueDrawIndexed : IssueDrawPrimitive;
    return gDraw.currentShader->Submit();
}

} // namespace

int SetVertexDeclaration(cVertexDeclaration* declaration)
{
    IDirect3DDevice9Ex* device = GetDevice();
    if (device == nullptr)
        return 0;
    // Recorded before the cache check, so it follows the caller even when no device call is made
    // or the call fails.
    gDraw.vertexDecl = declaration;
    IDirect3DVertexDeclaration9* d3d = declaration != nullptr ? declaration->Get() : nullptr;
    if (d3d == gDraw.vertexDeclCache)
        return 1;
    if (FAILED(device->SetVertexDeclaration(d3d)))
        return 0;
    gDraw.vertexDeclCache = d3d;
    return 1;
}

int SetStreamSource(UINT stream, cVertexStream* record)
{
    if (stream >= kStreamCount)
        return 0;
    IDirect3DDevice9Ex* device = GetDevice();
    if (device == nullptr)
        return 0;
    // The pointer is kept, so the record must stay alive until it is replaced or unbound: Draw
    // calls GetCount on it.
    gDraw.streams[stream] = record;
    // Buffer, offset and stride are copied here; a later change to the record's fields reaches the
    // device only through another call.
    const cStreamBinding wanted = record != nullptr ? cStreamBinding{record->buffer, record->offset, record->stride}
                                                    : cStreamBinding{nullptr, 0, 0};
    cStreamBinding& cached = gDraw.streamCache[stream];
    if (wanted.buffer == cached.buffer && wanted.offset == cached.offset && wanted.stride == cached.stride)
        return 1;
    if (FAILED(device->SetStreamSource(stream, wanted.buffer, wanted.offset, wanted.stride)))
        return 0;
    cached = wanted;
    return 1;
}

int SetIndices(cIndexStream* record)
{
    IDirect3DDevice9Ex* device = GetDevice();
    if (device == nullptr)
        return 0;
    // Two records may share a buffer and differ in start position. Storing the record before the
    // cache check lets the next draw use the new start without a device call.
    gDraw.indexRecord = record;
    IDirect3DIndexBuffer9* buffer = record != nullptr ? record->buffer : nullptr;
    if (buffer == gDraw.indexBufferCache)
        return 1;
    if (FAILED(device->SetIndices(buffer)))
        return 0;
    gDraw.indexBufferCache = buffer;
    return 1;
}

int SetCurrentShader(cShader* shader)
{
    // Stored even without a device; only the answer depends on one.
    gDraw.currentShader = shader;
    return GetDevice() != nullptr ? 1 : 0;
}

cShader* GetCurrentShader()
{
    return gDraw.currentShader;
}

// The end is exclusive. With 100 vertices in the stream, end 30 and start 10 give numVertices 20
// and minVertexIndex 10; end 101 or an empty range is refused and changes nothing.
int SetVertexRange(UINT end, UINT start)
{
    if (end <= start || end > gDraw.pending.streamVertexCount)
        return 0;
    gDraw.pending.numVertices = end - start;
    gDraw.pending.minVertexIndex = start;
    return 1;
}

// Only the indexed form reads this value.
int SetBaseVertex(std::int32_t baseVertex)
{
    gDraw.pending.baseVertexIndex = baseVertex;
    return 1;
}

int IssuePendingDraw()
{
    return gDraw.pendingDraw != nullptr ? gDraw.pendingDraw() : 0;
}

int IssueDrawPrimitive()
{
    IDirect3DDevice9Ex* device = GetDevice();
    if (device == nullptr)
        return 0;
    const cPendingDraw& p = gDraw.pending;
    const auto type = static_cast<D3DPRIMITIVETYPE>(p.primitiveType);
    // The start vertex is 0 because the position inside the buffer is already given by the
    // stream's bound offset.
    return SUCCEEDED(device->DrawPrimitive(type, 0, p.primitiveCount)) ? 1 : 0;
}

int IssueDrawIndexed()
{
    IDirect3DDevice9Ex* device = GetDevice();
    if (device == nullptr)
        return 0;
    const cPendingDraw& p = gDraw.pending;
    const auto type = static_cast<D3DPRIMITIVETYPE>(p.primitiveType);
    // The minimum index and vertex count describe the range the indices refer to before the base
    // vertex is added.
    return SUCCEEDED(device->DrawIndexedPrimitive(type, p.baseVertexIndex, p.minVertexIndex, p.numVertices,
                                                  p.startIndex, p.primitiveCount))
               ? 1
               : 0;
}

int DrawPrimitives(int type)
{
    return Draw(type, false, 0, false);
}

int DrawPrimitiveCount(int type, UINT count)
{
    return Draw(type, true, count, false);
}

int DrawIndexedPrimitives(int type)
{
    return Draw(type, false, 0, true);
}

int DrawIndexed(int type, UINT count)
{
    return Draw(type, true, count, true);
}

// Lists drop an incomplete last primitive, while strips and fans reuse vertices: 8 vertices make 2
// triangles as a list, 6 as a strip or fan, and 7 lines as a line strip.
UINT PrimitiveCountFor(int type, UINT n)
{
    switch (type) {
    case D3DPT_POINTLIST:
        return n;
    case D3DPT_LINELIST:
        return n / 2;
    case D3DPT_LINESTRIP:
        return n - 1;
    case D3DPT_TRIANGLELIST:
        return n / 3;
    case D3DPT_TRIANGLESTRIP:
    case D3DPT_TRIANGLEFAN:
        return n - 2;
    default:
        return 0;
    }
}

cPendingDraw GetPendingDraw()
{
    return gDraw.pending;
}

int BeginFrame()
{
    InvalidateRenderStateCache();
    InvalidateShaderCache();
    UnbindAll();
    IDirect3DDevice9Ex* device = GetDevice();
    return device != nullptr && SUCCEEDED(device->BeginScene()) ? 1 : 0;
}

int EndFrame()
{
    // This drops the stream-0 record, so draws are refused until a stream is bound again.
    UnbindAll();
    IDirect3DDevice9Ex* device = GetDevice();
    return device != nullptr && SUCCEEDED(device->EndScene()) ? 1 : 0;
}

// Sends the null bindings without consulting the caches, which after a device reset may not match
// the device. Without a device only the stored state is cleared. The current shader and the
// pending draw are left alone.
void UnbindAll()
{
    IDirect3DDevice9Ex* device = GetDevice();
    gDraw.vertexDecl = nullptr;
    if (device != nullptr)
        device->SetVertexDeclaration(nullptr);
    for (UINT i = 0; i < kStreamCount; ++i) {
        if (device != nullptr)
            device->SetStreamSource(i, nullptr, 0, 0);
        gDraw.streams[i] = nullptr;
        gDraw.streamCache[i] = cStreamBinding{nullptr, 0, 0};
    }
    gDraw.indexRecord = nullptr;
    if (device != nullptr)
        device->SetIndices(nullptr);
    gDraw.vertexDeclCache = nullptr;
    gDraw.indexBufferCache = nullptr;
}

} // namespace Hw
