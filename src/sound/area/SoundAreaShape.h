#pragma once
// The shape of a room sound area, read from its record, and its evaluation
// against the listener: the nearest point of the shape and a level in 0..1.
//
//   kinds 0, 1 (points):  +4 s32 n, +8 f32 outer radius, +12 f32 inner
//                         radius, +16 n points (x, y, z, w)
//   kind 2 (prism pair):  +4 outer top y, +8 outer bottom y, +12 outer quad
//                         (four (x, z)), +44 inner top y, +48 inner bottom
//                         y, +52 inner quad
//   kind 3 (cylinder):    +8 outer radius, +12 inner radius, +16 height,
//                         +20 top band, +24 bottom band, +32 base centre
//   other kinds:          level 0 at the origin

#include "hit/geom/GeomPrimitives.h"
#include "platform/math/D3DXMath.h"

#include <cstddef>
#include <cstdint>

struct cSoundAreaShape {
    enum eKind : std::uint32_t { kPath = 0, kStrip = 1, kPrismPair = 2, kCylinder = 3 };
    static constexpr std::size_t kPointsAt = 16;
    static constexpr std::size_t kPointSize = 16;
    static constexpr std::size_t kPrismPairSize = 84;
    static constexpr std::size_t kCylinderSize = 48;
    // Radii closer than this switch at the outer radius.
    static constexpr float kHardEdge = 0.1f;

    std::uint32_t kind = 0xFFFFFFFFu;
    // Kinds 0, 1: the points stay in the record.
    int count = 0;
    const std::uint8_t* points = nullptr;
    float outer = 0.0f;
    float inner = 0.0f;
    // Kind 2.
    float outerTop = 0.0f, outerBottom = 0.0f, innerTop = 0.0f, innerBottom = 0.0f;
    Geom::QuadCorner outerQuad[4] = {};
    Geom::QuadCorner innerQuad[4] = {};
    // Kind 3.
    float height = 0.0f, topBand = 0.0f, bottomBand = 0.0f;
    D3DXVECTOR3 centre{0, 0, 0};

    // Reads the shape from the size bytes at p; false (the shape is left
    // out) when it, or its points, do not fit.
    bool Read(const std::uint8_t* p, std::size_t size);
    // Kinds 0, 1 and 3 have an outer radius.
    bool HasRadius() const { return kind == kPath || kind == kStrip || kind == kCylinder; }
    D3DXVECTOR3 Point(int i) const;
    // The level at the listener l; nearest gets the shape's nearest point.
    float Evaluate(const D3DXVECTOR3& l, D3DXVECTOR4* nearest) const;
};
