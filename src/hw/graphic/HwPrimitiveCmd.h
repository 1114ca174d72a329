#pragma once
// Immediate primitive draw commands: a few primitives drawn this frame (a
// full-screen fade quad, lines, textured quads). A command is carved from the
// one-time heap of a frame geometry buffer, its streams from that buffer's
// pools; the caller fills the primitive type, colours and world matrix and
// enters it into an ordering table. Nothing is freed one by one: the
// buffer's flip of the same side discards the commands with their memory.

#include "hw/graphic/HwVertexStream.h"
#include "hw/graphic/cDrawItem.h"
#include "hw/graphic/cTextureBank.h"
#include "platform/math/D3DXMath.h"

#include <cstdint>

namespace Hw {
class WorkerFrameContext;
class cShaderPF;
class cShaderPFV;
class cShaderPFT;
} // namespace Hw

// Flag bits of cPrimitiveCmd and cIndexedPrimitiveCmd.
constexpr std::uint32_t kPrimitiveCmdHalfColourPass = 1; // a first pass with red, green and blue halved
constexpr std::uint32_t kPrimitiveCmdNoDepthWrite = 2;   // depth writes off, restored after

// What every command has: the primitive type, a colour, its positions and a
// world matrix.
class cPrimitiveCmdBase : public cDrawItem {
public:
    int primitive = 0; // D3DPRIMITIVETYPE, 1..6
    std::uint32_t colour = 0;
    Hw::cVertexStream positions;
    D3DXMATRIX world{};
};

// Texture coordinates of 8 bytes (u, v) beside the positions; texture
// `textureIndex` of `textureView`.
class cTexturedPrimitiveCmdBase : public cPrimitiveCmdBase {
public:
    Hw::cVertexStream texcoords;
    cTextureBank textureView;
    std::uint32_t textureIndex = 0;
};

// Positions of 12 bytes (x, y, z).
class cPrimitiveCmd : public cPrimitiveCmdBase {
public:
    void Draw() override;

    std::uint32_t flags = 0;
};

// Positions of 16 bytes (x, y, z, corner number i mod 3 as a float), drawn
// with a second colour by the corner shader.
class cCornerPrimitiveCmd : public cPrimitiveCmdBase {
public:
    void Draw() override;

    std::uint32_t colour2 = 0;
};

class cTexturedPrimitiveCmd : public cTexturedPrimitiveCmdBase {
public:
    void Draw() override;
};

// Positions and 16-bit indices.
class cIndexedPrimitiveCmd : public cPrimitiveCmdBase {
public:
    void Draw() override;

    Hw::cIndexStream indices;
    std::uint32_t flags = 0;
};

class cTexturedIndexedPrimitiveCmd : public cTexturedPrimitiveCmdBase {
public:
    void Draw() override;

    Hw::cIndexStream indices;
};

namespace Hw {

// The shared simple shaders the commands draw with: position, corner
// (outline colour) and textured. Without one (or before its programs are
// created), commands of its kinds draw nothing.
void SetPrimitiveCmdShaders(cShaderPF* position, cShaderPFV* corner, cShaderPFT* textured);

// Builders on the side of `buffer` in use. Positions are x, y, z float
// triples, texture coordinates u, v pairs. Each answers the command (flags
// and texture view cleared) or null when the heap or a pool is full, a write
// fails or there is nothing to draw; a failed build stays in the heap until
// the flip.
cPrimitiveCmd* CreatePrimitiveCmd(WorkerFrameContext& buffer, const float* positions, UINT count);
cCornerPrimitiveCmd* CreateCornerPrimitiveCmd(WorkerFrameContext& buffer, const float* positions, UINT count);
cTexturedPrimitiveCmd* CreateTexturedPrimitiveCmd(WorkerFrameContext& buffer, const float* positions,
                                                  const float* texcoords, UINT count);
cIndexedPrimitiveCmd* CreateIndexedPrimitiveCmd(WorkerFrameContext& buffer, const float* positions,
                                                UINT vertexCount, const std::uint16_t* indices, UINT indexCount);
cTexturedIndexedPrimitiveCmd* CreateTexturedIndexedPrimitiveCmd(WorkerFrameContext& buffer,
                                                                const float* positions, const float* texcoords,
                                                                UINT vertexCount, const std::uint16_t* indices,
                                                                UINT indexCount);

} // namespace Hw
