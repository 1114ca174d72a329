#pragma once
// The per-frame draw record of a particle: filled on a draw-list worker,
// entered into an ordering list and rendered later on the draw thread,
// where it sets the blend and depth states of its flags, sets up the effect
// shader of its draw kind and draws its primitive from the effect
// renderer's static streams.
//
// A record carries everything its render reads: the draw job renders it
// beside the next frame's update, which may already have reclaimed the
// particle that filled it. While the frame's effect draw work is void (a
// bank it may name was released) or a depth pass draws the ordering
// tables, Render changes nothing.
//
// Records come from the draw-list worker's one-time heap, 32-byte aligned,
// and are never destroyed: the heap is reset whole.

#include "hw/graphic/cDrawItem.h"
#include "hw/graphic/cTextureBank.h"
#include "platform/math/D3DXMath.h"

#include <cstdint>

namespace Hw {
class cVertexStream;
}

// What the draw thread reads from the effect manager and the camera; the
// effect manager installs it at start (without it Render does nothing).
struct cEspRecordServices {
    int (*drawWorkVoid)() = nullptr;
    // Position stream n and texture-coordinate stream n of mirror set s.
    const Hw::cVertexStream* (*positions)(int stream) = nullptr;
    const Hw::cVertexStream* (*uv)(int set, int stream) = nullptr;
    // The current camera's view x projection, view and eye.
    void (*viewProjection)(D3DXMATRIX* out) = nullptr;
    void (*view)(D3DXMATRIX* out) = nullptr;
    void (*eye)(float* xyz) = nullptr;
    // Blend types 11 and 12.
    int blendTriple[3] = {5, 6, 1};
    // The preset bank "pre_texture.wtb" (texture 9 is the normal noise),
    // null until loaded.
    const cTextureBank* (*presetTextures)() = nullptr;
};
void EspSetRecordServices(const cEspRecordServices& services);
const cEspRecordServices& EspRecordServices();
// The orthographic projection of the 1280 x 720 screen (top left 0, 0).
void MakeScreenOrtho(D3DXMATRIX* out, float zn, float zf);

class alignas(32) EspParticleDrawRecord : public cDrawItem {
public:
    // Record flags.
    static constexpr std::uint32_t kRefreshScreen = 1u << 31;
    static constexpr std::uint32_t kPassSceneCopy = 1u << 30;
    static constexpr std::uint32_t kOneSided = 1u << 29;
    static constexpr std::uint32_t kZWrite = 1u << 28;
    static constexpr std::uint32_t kAlphaWrite = 1u << 27;
    static constexpr std::uint32_t kScreenSpace = 1u << 26;
    static constexpr std::uint32_t kMirrorU = 1u << 25;
    static constexpr std::uint32_t kMirrorV = 1u << 24;
    static constexpr std::uint32_t kRawColour = 1u << 22;
    static constexpr std::uint32_t kLayerScene = 1u << 21;
    static constexpr std::uint32_t kClamp = 1u << 20;
    static constexpr std::uint32_t kQuality = 1u << 19;

    static constexpr int kKinds = 41;
    static constexpr int kBlendTypes = 13;
    static constexpr int kMaxFieldCount = 1023;

    // The entry values a particle field's kinds (32-40) draw with, copied
    // at fill.
    struct cFieldValues {
        std::int32_t count = 0; // WK0, the points less one
        float velocity[3] = {};
        float velocityRange[3] = {};
        float velocityDamping = 0.0f;
        float worldAccelY = 0.0f;
        float vectors[3][3] = {}; // Vec0-Vec2 x, y, z
        bool hasVectors = false;
        bool hasWords = false;
        std::int32_t words[3] = {}; // WK3-WK5
        std::uint32_t entryFlagsA = 0;
        float shaderParams[4] = {}; // entry 0x218-0x224
    };

    void Draw() override { Render(); }
    // The render callback.
    void Render();
    // False while the frame's effect draw work is void or a depth pass
    // draws the ordering tables: records then change nothing.
    static bool DrawWorkOn();
    // The shader of the draw kind set up and made current; 0 for a kind
    // above 40 (reported) or without a shader.
    int ApplyShader();
    // Blending, culling, Z writes and colour writes; a blend type above 12
    // is reported and leaves the blend function.
    void ApplyBlend();

    std::int32_t drawKind = 0;
    std::int32_t blendType = 0;
    std::uint32_t flags = 0;
    std::uint32_t textureIndex = 0;
    std::uint32_t maskIndex = 0;
    std::uint16_t typeId = 0;
    std::uint8_t fogIndex = 0;
    D3DXMATRIX world{};
    D3DXVECTOR4 colour{0, 0, 0, 0};
    D3DXVECTOR4 paramB{0, 0, 0, 0};
    D3DXVECTOR4 paramA{0, 0, 0, 0};
    std::int16_t primitiveType = 0;
    cTextureBank textures;
    cTextureBank maskTextures;
    cFieldValues field;

private:
    int DrawGeometry();
};

// Blend type t's source, destination and operation (t 0-12; 9 is off).
struct cEspBlend {
    int enable;
    int source;
    int destination;
    int operation;
};
// 0 for a type above 12.
int EspBlendOf(int type, cEspBlend* out);
