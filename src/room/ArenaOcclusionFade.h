#pragma once
// Room 0x010's see-through pillars and drums: a background piece between
// the player and the camera eye fades by how close the sight line passes
// its vertical axis.

#include "platform/math/D3DXMath.h"

#include <cstdint>

namespace ArenaOcclusionFade {

constexpr std::int32_t kSeeThroughSort = -99999;
constexpr std::uint32_t kSeeThroughFlag = 0x4;
constexpr float kPillarReach = 1.3f;
constexpr float kPillarSpan = 0.75f;
constexpr float kPillarAlpha = 0.5f;
constexpr float kDrumInset = 0.5f;
constexpr float kDrumReach = 2.0f;
constexpr float kDrumSpan = 2.0f;
constexpr float kDrumAlpha = 0.3f;

// One mesh in world space.
struct cMeshShape {
    D3DXVECTOR3 boxMin;
    D3DXVECTOR3 boxMax;
    D3DXVECTOR3 centre;
    float radius;
    float size;
};

enum class eFade : std::uint8_t {
    kNone,    // nothing to do
    kClear,   // the sight line misses the box: colour (1, 1, 1, 1)
    kCovered, // see-through with the alpha
    kNear,    // the sight line touches the box but passes too far off the axis
};
struct cFadeResult {
    eFade fade;
    float alpha;
};

// From the player's bone 0 to the camera eye.
cFadeResult Pillar(const cMeshShape& mesh, const D3DXVECTOR3& player, const D3DXVECTOR3& eye);
cFadeResult Drum(const cMeshShape& mesh, const D3DXVECTOR3& player, const D3DXVECTOR3& eye);

// The frame's pass over "hashira_1" to "hashira_6" and "drumcan_1" to
// "drumcan_4" (nothing without a player).
void UpdateRoom010();

} // namespace ArenaOcclusionFade
