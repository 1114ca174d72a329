#pragma once
// Buffer and shader binding and the draws. A draw stores its parameters as
// the pending draw and hands over to the current shader's Submit, which binds
// its programs and issues the pending draw. Bindings reach the device only
// when they change; the frame's begin and end unbind everything.

#include "platform/gpu/GpuTypes.h"

namespace Hw {

class cShader;
class cVertexDeclaration;
class cVertexStream;
class cIndexStream;

constexpr UINT kStreamCount = 16;

// 0 without a device or when the device call fails (the cache then stays as
// it was, so the next call retries).
int SetVertexDeclaration(cVertexDeclaration* declaration);
int SetStreamSource(UINT stream, cVertexStream* record);
int SetIndices(cIndexStream* record);
// 1 when a device exists.
int SetCurrentShader(cShader* shader);
cShader* GetCurrentShader();

// Called by Submit with the shader's per-draw values.
int SetVertexRange(UINT end, UINT start);
int SetBaseVertex(std::int32_t baseVertex);
int IssuePendingDraw();
int IssueDrawPrimitive();
int IssueDrawIndexed();

// The draws answer the current shader's Submit result; 0 without a stream-0
// record (or index record) or without a current shader.
int DrawPrimitives(int type);
int DrawPrimitiveCount(int type, UINT count);
int DrawIndexedPrimitives(int type);
int DrawIndexed(int type, UINT count);
// Primitives in n vertices or indices; 0 for an unknown type.
UINT PrimitiveCountFor(int type, UINT n);

// The pending draw, for the shader code and tests.
struct cPendingDraw {
    int primitiveType;
    UINT primitiveCount;
    UINT streamVertexCount;
    UINT numVertices;
    UINT minVertexIndex;
    std::int32_t baseVertexIndex;
    UINT startIndex;
};
cPendingDraw GetPendingDraw();

int BeginFrame();
int EndFrame();
// Binds no declaration, no stream and no index buffer and clears the caches.
void UnbindAll();

} // namespace Hw
