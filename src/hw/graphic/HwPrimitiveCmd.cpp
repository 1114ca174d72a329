/*
 * Builds small draw commands in a frame buffer's heap and pools, and later draws them with shared
 * shaders. A builder checks its input, constructs the record and fills its streams; the caller
 * then sets the primitive type, colour and world matrix before the command's Draw runs. Draw feeds
 * those values to the shader, sets blending, vertex layout and streams, and issues an indexed or
 * plain draw. While a shader is missing, the commands that need it leave the device untouched.
 */
#include "hw/graphic/HwPrimitiveCmd.h"

#include "hw/graphic/HwDraw.h"
#include "hw/graphic/HwFrameGeometryBuffer.h"
#include "hw/graphic/HwRenderState.h"
#include "hw/graphic/HwShaderSimple.h"
#include "hw/graphic/HwVertexDeclaration.h"

#include <cstring>
#include <new>

namespace Hw {
namespace {

constexpr std::size_t kCmdAlignment = 32;
// Bytes per vertex: three floats, four floats and two floats. They have to agree with DeclPos3,
// DeclPos4 and DeclPos3Tex, which the drawing code selects.
constexpr UINT kPositionStride = 12;
constexpr UINT kCornerStride = 16;
constexpr UINT kTexcoordStride = 8;

// The record from the buffer's one-time heap, constructed with empty streams.
template <typename T>
T* NewCmd(WorkerFrameContext& buffer)
{
    cHeapOneTime* heap = buffer.GetHeap();
    // Both pools are checked here, before anything is taken from the heap, because the fill
    // helpers dereference them unchecked.
    if (heap == nullptr || buffer.GetVertexPool() == nullptr || buffer.GetIndexPool() == nullptr)
        return nullptr;
    void* memory = heap->Alloc(sizeof(T), kCmdAlignment, kAllocNormal);
    // Placement new runs the constructor on heap memory; the record must not be deleted, since it
    // has no allocation of its own.
    return memory != nullptr ? ::new (memory) T() : nullptr;
}

bool FillVertices(cVertexStream& stream, WorkerFrameContext& buffer, const float* data, UINT stride, UINT count)
{
    // Write runs only if Alloc succeeded, since && stops at the first failure. Both get the same
    // stride, so the source must be tightly packed.
    return stream.Alloc(stride, count, *buffer.GetVertexPool()) != 0 && stream.Write(data, stride, count) != 0;
}

bool FillIndices(cIndexStream& stream, WorkerFrameContext& buffer, const std::uint16_t* data, UINT count)
{
    return stream.Alloc(count, *buffer.GetIndexPool()) != 0 && stream.Write(data, sizeof(std::uint16_t), count) != 0;
}

// The positions and texture coordinates of a textured command, its texture
// view cleared.
bool FillTextured(cTexturedPrimitiveCmdBase& cmd, WorkerFrameContext& buffer, const float* positions,
                  const float* texcoords, UINT count)
{
    if (!FillVertices(cmd.positions, buffer, positions, kPositionStride, count) ||
        !FillVertices(cmd.texcoords, buffer, texcoords, kTexcoordStride, count))
        return false;
    // No texture is attached yet: the caller does that before the command is drawn.
    cmd.textureView.Clear();
    return true;
}

// x, y, z triples written as x, y, z, i mod 3.
bool FillCorners(cVertexStream& stream, WorkerFrameContext& buffer, const float* positions, UINT count)
{
    if (stream.Alloc(kCornerStride, count, *buffer.GetVertexPool()) == 0)
        return false;
    auto* out = static_cast<unsigned char*>(stream.Lock());
    if (out == nullptr)
        return false;
    // The source steps by 3 floats and the target by 16 bytes. Vertex 4 reads positions[12] to
    // positions[14], gets corner 4 mod 3 = 1 and lands at byte 64.
    for (UINT i = 0; i < count; ++i) {
        const float vertex[4] = {positions[3 * i], positions[3 * i + 1], positions[3 * i + 2],
                                 static_cast<float>(i % 3)};
        std::memcpy(out + static_cast<std::size_t>(i) * kCornerStride, vertex, sizeof(vertex));
    }
    stream.Unlock();
    return true;
}

} // namespace

cPrimitiveCmd* CreatePrimitiveCmd(WorkerFrameContext& buffer, const float* positions, UINT count)
{
    // Empty or null input is refused before the heap is touched, so it uses up no heap space.
    if (positions == nullptr || count == 0)
        return nullptr;
    cPrimitiveCmd* cmd = NewCmd<cPrimitiveCmd>(buffer);
    if (cmd == nullptr || !FillVertices(cmd->positions, buffer, positions, kPositionStride, count))
        return nullptr;
    cmd->flags = 0;
    return cmd;
}

cCornerPrimitiveCmd* CreateCornerPrimitiveCmd(WorkerFrameContext& buffer, const float* positions, UINT count)
{
    if (positions == nullptr || count == 0)
        return nullptr;
    cCornerPrimitiveCmd* cmd = NewCmd<cCornerPrimitiveCmd>(buffer);
    if (cmd == nullptr || !FillCorners(cmd->positions, buffer, positions, count))
        return nullptr;
    return cmd;
}

cTexturedPrimitiveCmd* CreateTexturedPrimitiveCmd(WorkerFrameContext& buffer, const float* positions,
                                                  const float* texcoords, UINT count)
{
    if (positions == nullptr || texcoords == nullptr || count == 0)
        return nullptr;
    cTexturedPrimitiveCmd* cmd = NewCmd<cTexturedPrimitiveCmd>(buffer);
    if (cmd == nullptr || !FillTextured(*cmd, buffer, positions, texcoords, count))
        return nullptr;
    return cmd;
}

cIndexedPrimitiveCmd* CreateIndexedPrimitiveCmd(WorkerFrameContext& buffer, const float* positions,
                                                UINT vertexCount, const std::uint16_t* indices, UINT indexCount)
{
    // Index values are not compared with vertexCount here; the caller keeps them below it.
    if (positions == nullptr || indices == nullptr || vertexCount == 0 || indexCount == 0)
        return nullptr;
    cIndexedPrimitiveCmd* cmd = NewCmd<cIndexedPrimitiveCmd>(buffer);
    if (cmd == nullptr || !FillVertices(cmd->positions, buffer, positions, kPositionStride, vertexCount) ||
        !FillIndices(cmd->indices, buffer, indices, indexCount))
        return nullptr;
    cmd->flags = 0;
    return cmd;
}

cTexturedIndexedPrimitiveCmd* CreateTexturedIndexedPrimitiveCmd(WorkerFrameContext& buffer,
                                                                const float* positions, const float* texcoords,
                                                                UINT vertexCount, const std::uint16_t* indices,
                                                                UINT indexCount)
{
    if (positions == nullptr || texcoords == nullptr || indices == nullptr || vertexCount == 0 || indexCount == 0)
        return nullptr;
    cTexturedIndexedPrimitiveCmd* cmd = NewCmd<cTexturedIndexedPrimitiveCmd>(buffer);
    if (cmd == nullptr || !FillTextured(*cmd, buffer, positions, texcoords, vertexCount) ||
        !FillIndices(cmd->indices, buffer, indices, indexCount))
        return nullptr;
    return cmd;
}

} // namespace Hw

// Drawing.

namespace Hw {
namespace {

// Read at draw time, not when a command is built, so a change also affects commands already
// queued.
cShaderPF* gPositionShader = nullptr;
cShaderPFV* gCornerShader = nullptr;
cShaderPFT* gTexturedShader = nullptr;

// Null until a shader is installed and its programs exist.
template <typename T>
T* Usable(T* shader)
{
    // Only the vertex shader is tested; it stands for the whole pair of programs.
    return shader != nullptr && shader->GetVertexShader() != nullptr ? shader : nullptr;
}

std::uint32_t HalvedColour(std::uint32_t argb)
{
    // The mask drops the bit each channel shifts into its lower neighbour, and alpha is kept
    // whole: 0xFF804020 becomes 0xFF402010.
    return (argb & 0xFF000000u) | ((argb >> 1) & 0x007F7F7Fu);
}

void SetAlphaBlending()
{
    // Both calls skip the device when the cache already holds these values, so repeating them for
    // each command costs little.
    SetAlphaBlendEnable(1);
    SetBlendFunc(D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD);
}

// Indexed when there is an index stream.
void Issue(cShader* shader, int primitive, cIndexStream* indices)
{
    // The caller has already set the vertex streams and declaration; only the index stream is left
    // to bind.
    SetCurrentShader(shader);
    if (indices != nullptr) {
        SetIndices(indices);
        DrawIndexedPrimitives(primitive);
    } else {
        DrawPrimitives(primitive);
    }
}

// One pass of the flat-colour kinds; `indices` null for a plain draw.
void DrawFlatPass(cPrimitiveCmdBase& cmd, std::uint32_t colour, cIndexStream* indices)
{
    // Needs no null check, because DrawFlat has already tested the shader.
    cShaderPF* shader = gPositionShader;
    shader->SetColorArgb(colour);
    shader->SetWorld(&cmd.world._11);
    SetAlphaBlending();
    SetVertexDeclaration(&DeclPos3);
    SetStreamSource(0, &cmd.positions);
    Issue(shader, cmd.primitive, indices);
}

// Flag bit 1 turns depth writes off around both passes; bit 0 adds a first
// pass with the colour halved. The depth test is the pass's own.
void DrawFlat(cPrimitiveCmdBase& cmd, std::uint32_t flags, cIndexStream* indices)
{
    if (Usable(gPositionShader) == nullptr)
        return;
    const bool depthOff = (flags & kPrimitiveCmdNoDepthWrite) != 0;
    // The old setting is read before it is overwritten, so a scene already drawing without depth
    // writes stays that way afterwards. With flags 3 the order is: writes off, half-colour pass,
    // full-colour pass, old setting back.
    const int depthWrite = depthOff ? GetZWriteEnable() : 0;
    if (depthOff)
        SetZWriteEnable(0);
    if ((flags & kPrimitiveCmdHalfColourPass) != 0)
        DrawFlatPass(cmd, HalvedColour(cmd.colour), indices);
    DrawFlatPass(cmd, cmd.colour, indices);
    if (depthOff)
        SetZWriteEnable(depthWrite);
}

void DrawTextured(cTexturedPrimitiveCmdBase& cmd, cIndexStream* indices)
{
    cShaderPFT* shader = Usable(gTexturedShader);
    if (shader == nullptr)
        return;
    shader->SetColorArgb(cmd.colour);
    shader->SetWorld(&cmd.world._11);
    shader->BindTexture(&cmd.textureView, cmd.textureIndex);
    SetAlphaBlending();
    SetVertexDeclaration(&DeclPos3Tex);
    // The stream numbers must match those in DeclPos3Tex.
    SetStreamSource(0, &cmd.positions);
    SetStreamSource(1, &cmd.texcoords);
    Issue(shader, cmd.primitive, indices);
}

} // namespace

void SetPrimitiveCmdShaders(cShaderPF* position, cShaderPFV* corner, cShaderPFT* textured)
{
    // The pointers are kept as given, so a shader must outlive its use here or be replaced first;
    // null is allowed.
    gPositionShader = position;
    gCornerShader = corner;
    gTexturedShader = textured;
}

} // namespace Hw

void cPrimitiveCmd::Draw()
{
    Hw::DrawFlat(*this, flags, nullptr);
}

void cIndexedPrimitiveCmd::Draw()
{
    // A non-null index stream is what turns the shared flat path into an indexed draw.
    Hw::DrawFlat(*this, flags, &indices);
}

void cCornerPrimitiveCmd::Draw()
{
    Hw::cShaderPFV* shader = Hw::Usable(Hw::gCornerShader);
    if (shader == nullptr)
        return;
    shader->SetColorArgb(colour);
    shader->SetOutlineColorArgb(colour2);
    Hw::SetCullMode(D3DCULL_NONE);
    shader->SetWorld(&world._11);
    Hw::SetAlphaBlending();
    Hw::SetVertexDeclaration(&Hw::DeclPos4);
    Hw::SetStreamSource(0, &positions);
    Hw::Issue(shader, primitive, nullptr);
    // Culling goes to CCW, the start-up mode, not to the mode found on entry; code that needs
    // another mode sets it again after this command.
    Hw::SetCullMode(D3DCULL_CCW);
}

void cTexturedPrimitiveCmd::Draw()
{
    Hw::DrawTextured(*this, nullptr);
}

void cTexturedIndexedPrimitiveCmd::Draw()
{
    Hw::DrawTextured(*this, &indices);
}
