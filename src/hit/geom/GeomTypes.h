#pragma once
// Shared types of the geometry tests: points given as three or four floats,
// the five-float plane record and the tolerances every test uses.
//
// Conventions: a box is passed as its maximum corner, then its minimum corner,
// and its boundary counts as inside. A triangle's normal is (c - a) x (b - a).
// Functions with output points come in a 3-wide form and a 4-wide form that
// writes w = 1 into every output point; an input's w is never read.

#include "platform/math/D3DXMath.h"

namespace Geom {

// Squared lengths and distances below this are zero; a point closer than its
// square root to something lies on it.
constexpr float kEpsilon = 1e-6f;
// Squared distance up to which a point still counts as inside a box.
constexpr float kBoxEpsilon = 1e-4f;
// A segment shorter than this is its first point.
constexpr float kShortSegment = 0.005f;

// An input point: x, y, z of a three- or four-float vector.
struct PointArg : D3DXVECTOR3 {
    PointArg(const D3DXVECTOR3& v) : D3DXVECTOR3(v) {}
    PointArg(const D3DXVECTOR4& v) : D3DXVECTOR3(v.x, v.y, v.z) {}
};

// The plane n.p = d, with nn = n.n; five floats in this order.
struct PlaneRecord {
    D3DXVECTOR3 n;
    float d;
    float nn;
};
static_assert(sizeof(PlaneRecord) == 5 * sizeof(float));

// n = (0, 1, 0), d = 0.
PlaneRecord DefaultPlane();
// n as given (not normalised), d = n.p.
PlaneRecord PlaneFromPointNormal(PointArg p, PointArg n);
// The unit normal of a, b, c (PlaneNormal) through a.
PlaneRecord PlaneFromPoints(PointArg a, PointArg b, PointArg c);
PlaneRecord PlaneFromPoints(const D3DXVECTOR3 points[3]);

} // namespace Geom
