#pragma once
// What a variant reads of the mesh it draws: the per-draw copy of a mesh's
// draw state and the batch records it points to. The model code fills them;
// the shader library only reads them.

#include "platform/math/D3DXMath.h"

#include <cstddef>
#include <cstdint>

class cTextureBank;
namespace Hw {
class cIndexStream;
}

// Two lights of 16 floats each: vector A at 4..6, vector B at 8..10, a scalar at 12.
struct cLightEntry {
    float v[16];
};
struct LightPair {
    cLightEntry light[2];
};

// Geometry flags.
constexpr std::uint32_t kGeometrySharedPalette = 0x200;
constexpr std::uint32_t kGeometryPacked = 0x40000000;

struct cMeshBatch {
    std::int32_t rangeStart = 0; // draw range handed to the program: start, end, base vertex
    std::int32_t rangeEnd = 0;
    std::int32_t baseVertex = 0;
    Hw::cIndexStream* indices = nullptr;
    std::int32_t primitiveType = 0;
    const std::uint8_t* material = nullptr; // MaterialRecord
    std::size_t materialBytes = 0;          // its extent in the model file
    std::int32_t textured = 1;
    std::int32_t boneCount = 0;
    const D3DXMATRIX* bones = nullptr;
};

struct cMeshSnapshot {
    const cTextureBank* textures = nullptr;
    const cTextureBank* alternateTextures = nullptr;
    const cTextureBank* overrideTexture = nullptr;
    std::uint32_t overrideIndex = 0;
    std::uint32_t geometryFlags = 0;
    std::uint32_t flags = 0;
    const D3DXMATRIX* world = nullptr;
    float uv1[2] = {};
    float uv2[2] = {};
    float uv3[2] = {};
    float uv4[2] = {};
    float float40 = 10.0f;
    float colour2[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    std::int32_t fogIndex = 0;
    const LightPair* lights = nullptr;
    float floatPair[2] = {1.0f, 1.0f};
    float colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    std::uint32_t packedColour = 0xFFFFFFFF;
    std::int32_t environmentIndex = 0;
    float layerColourGate = 1.0f;
    const cTextureBank* palette = nullptr; // bone palette kept in a texture
    const cMeshBatch* batches = nullptr;
    std::int32_t batchCount = 0;
    // What the mesh passes read: the second flag word (bit 0 depth test),
    // the blend type, the effect material byte (255: none) and the group
    // the shadow passes select (-1: the mesh's level).
    std::uint32_t secondFlags = 1;
    std::int32_t blendType = 0;
    std::uint8_t materialByte = 0xFF;
    std::int32_t shadowGroup = -1;
};
