#include "hw/graphic/HwPrimitiveCmd.h"

#include "hw/graphic/HwFrameGeometryBuffer.h"

#include <cstring>
#include <new>

namespace Hw {
namespace {

constexpr std::size_t kCmdAlignment = 32;
constexpr UINT kPositionStride = 12;
constexpr UINT kCornerStride = 16;
constexpr UINT kTexcoordStride = 8;

// The record from the buffer's one-time heap, constructed with empty streams.
template <typename T>
T* NewCmd(cFrameGeometryBuffer& buffer)
{
    cHeapOneTime* heap = buffer.GetHeap();
    if (heap == nullptr || buffer.GetVertexPool() == nullptr || buffer.GetIndexPool() == nullptr)
        return nullptr;
    void* memory = heap->Alloc(sizeof(T), kCmdAlignment, kAllocNormal);
    return memory != nullptr ? ::new (memory) T() : nullptr;
}

bool FillVertices(cVertexStream& stream, cFrameGeometryBuffer& buffer, const float* data, UINT stride, UINT count)
{
    return stream.Alloc(stride, count, *buffer.GetVertexPool()) != 0 && stream.Write(data, stride, count) != 0;
}

bool FillIndices(cIndexStream& stream, cFrameGeometryBuffer& buffer, const std::uint16_t* data, UINT count)
{
    return stream.Alloc(count, *buffer.GetIndexPool()) != 0 && stream.Write(data, sizeof(std::uint16_t), count) != 0;
}

// x, y, z triples written as x, y, z, i mod 3.
bool FillCorners(cVertexStream& stream, cFrameGeometryBuffer& buffer, const float* positions, UINT count)
{
    if (stream.Alloc(kCornerStride, count, *buffer.GetVertexPool()) == 0)
        return false;
    auto* out = static_cast<unsigned char*>(stream.Lock());
    if (out == nullptr)
        return false;
    for (UINT i = 0; i < count; ++i) {
        const float vertex[4] = {positions[3 * i], positions[3 * i + 1], positions[3 * i + 2],
                                 static_cast<float>(i % 3)};
        std::memcpy(out + static_cast<std::size_t>(i) * kCornerStride, vertex, sizeof(vertex));
    }
    stream.Unlock();
    return true;
}

} // namespace

cPrimitiveCmd* CreatePrimitiveCmd(cFrameGeometryBuffer& buffer, const float* positions, UINT count)
{
    if (positions == nullptr || count == 0)
        return nullptr;
    cPrimitiveCmd* cmd = NewCmd<cPrimitiveCmd>(buffer);
    if (cmd == nullptr || !FillVertices(cmd->positions, buffer, positions, kPositionStride, count))
        return nullptr;
    cmd->flags = 0;
    return cmd;
}

cCornerPrimitiveCmd* CreateCornerPrimitiveCmd(cFrameGeometryBuffer& buffer, const float* positions, UINT count)
{
    if (positions == nullptr || count == 0)
        return nullptr;
    cCornerPrimitiveCmd* cmd = NewCmd<cCornerPrimitiveCmd>(buffer);
    if (cmd == nullptr || !FillCorners(cmd->positions, buffer, positions, count))
        return nullptr;
    return cmd;
}

cTexturedPrimitiveCmd* CreateTexturedPrimitiveCmd(cFrameGeometryBuffer& buffer, const float* positions,
                                                  const float* texcoords, UINT count)
{
    if (positions == nullptr || texcoords == nullptr || count == 0)
        return nullptr;
    cTexturedPrimitiveCmd* cmd = NewCmd<cTexturedPrimitiveCmd>(buffer);
    if (cmd == nullptr || !FillVertices(cmd->positions, buffer, positions, kPositionStride, count) ||
        !FillVertices(cmd->texcoords, buffer, texcoords, kTexcoordStride, count))
        return nullptr;
    cmd->textureView.Clear();
    return cmd;
}

cIndexedPrimitiveCmd* CreateIndexedPrimitiveCmd(cFrameGeometryBuffer& buffer, const float* positions,
                                                UINT vertexCount, const std::uint16_t* indices, UINT indexCount)
{
    if (positions == nullptr || indices == nullptr || vertexCount == 0 || indexCount == 0)
        return nullptr;
    cIndexedPrimitiveCmd* cmd = NewCmd<cIndexedPrimitiveCmd>(buffer);
    if (cmd == nullptr || !FillVertices(cmd->positions, buffer, positions, kPositionStride, vertexCount) ||
        !FillIndices(cmd->indices, buffer, indices, indexCount))
        return nullptr;
    cmd->flags = 0;
    return cmd;
}

cTexturedIndexedPrimitiveCmd* CreateTexturedIndexedPrimitiveCmd(cFrameGeometryBuffer& buffer,
                                                                const float* positions, const float* texcoords,
                                                                UINT vertexCount, const std::uint16_t* indices,
                                                                UINT indexCount)
{
    if (positions == nullptr || texcoords == nullptr || indices == nullptr || vertexCount == 0 || indexCount == 0)
        return nullptr;
    cTexturedIndexedPrimitiveCmd* cmd = NewCmd<cTexturedIndexedPrimitiveCmd>(buffer);
    if (cmd == nullptr || !FillVertices(cmd->positions, buffer, positions, kPositionStride, vertexCount) ||
        !FillVertices(cmd->texcoords, buffer, texcoords, kTexcoordStride, vertexCount) ||
        !FillIndices(cmd->indices, buffer, indices, indexCount))
        return nullptr;
    cmd->textureView.Clear();
    return cmd;
}

} // namespace Hw
