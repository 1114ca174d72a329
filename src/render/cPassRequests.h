#pragma once
// What other subsystems ask of the render pass list for a frame: the mirror
// and the dynamic cube maps. The owners write them during the update; the
// pass list reads them (and acknowledges the cube requests) while drawing.

#include "hw/color/cColor.h"
#include "platform/math/D3DXMath.h"

#include <cstdint>

class cTextureBank;

struct cMirrorRequest {
    enum eMode : std::int32_t { kClipPlane = 0, kRenderTarget = 1 };
    static constexpr int kSizes = 3; // full, half and quarter frame size

    D3DXVECTOR4 point{0.0f, 0.0f, 0.0f, 0.0f};  // on the plane; w unused
    D3DXVECTOR4 normal{0.0f, 0.0f, 0.0f, 0.0f}; // w unused
    std::int32_t enabled = 0;
    std::int32_t sizeIndex = 0;
    std::int32_t extra = 0;
    std::int32_t mode = kClipPlane;
};

// One group of four cubes.
struct cCubeMapRequest {
    static constexpr std::uint32_t kRenderRequest = 0x80000000u;
    static constexpr int kCubes = 4;

    struct cCube {
        cTextureBank* sourceA = nullptr;
        cTextureBank* sourceB = nullptr;
        std::int32_t faceSetA = 0;
        std::int32_t faceSetB = 0;
        float weight = 0.0f; // blend rate from A towards B
    };

    std::uint32_t flags = 0;
    Hw::cColor colour{1.0f, 1.0f, 1.0f, 1.0f};
    cCube cubes[kCubes];
};

constexpr int kCubeMapGroups = 4;
