#pragma once
// Shape records of the collision geometry: a kind, a first point (segment
// start, sphere centre or the point), a second point (segment end) and a
// radius; only x, y and z of the points take part. cCapsuleShape tests its
// capsule against another record: sphere against capsule is strict
// (touching misses), capsule against capsule counts touching.

#include "hit/cHitShape.h"
#include "platform/math/D3DXMath.h"

#include <cstdint>

struct cShapeRecord {
    std::uint32_t kind = kHitShapePoint;
    D3DXVECTOR4 first = {};
    D3DXVECTOR4 second = {};
    float radius = 0.0f;
};

class cCapsuleShape : public cShapeRecord {
public:
    cCapsuleShape() { kind = kHitShapeCapsule; }

    // The other's first point, radius 0.
    int TestPointShape(const cShapeRecord& other) const;
    // The other's two points, radius 0.
    int TestSegmentShape(const cShapeRecord& other) const;
    // The other's first point and radius.
    int TestSphereShape(const cShapeRecord& other) const;
    int TestCapsuleShape(const cShapeRecord& other) const;
    // The second sphere test: the same answers.
    int TestSphereShapeB(const cShapeRecord& other) const;
};
