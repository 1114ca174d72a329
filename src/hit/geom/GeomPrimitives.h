#pragma once
// Scalar helpers, point, sphere, box and plane tests, and closest points.
// Stateless: every function reads its inputs and writes only its outputs.
// Tests answer 1 or 0.

#include "hit/geom/GeomTypes.h"
#include "hw/math/HwFloat4.h"

namespace Geom {

// Rounds x half up on its magnitude to n - 1 decimals, deciding by the n-th
// decimal digit alone; digits are taken one at a time in single precision.
// n = 0 truncates. x comes back unchanged when it is not finite or when
// |x| >= 2^23 (it has no fraction left); n above 12 counts as 12.
float RoundDecimals(float x, int n);
// The same, one digit after the other as the rule states it: the reference
// the short form of RoundDecimals is checked against.
float RoundDecimalsByDigits(float x, int n);
// RoundDecimals of each of four values at once, bit for bit.
Hw::Float4 RoundDecimals4(Hw::Float4 x, int n);
// How far RoundDecimals(x, 4) may lie from x, with room to spare:
// 0.002 + |x| 2^-19 (the digits give at most 0.0006, the last sum half a
// unit of |x| + 1). Not finite for x not finite.
float RoundingReach(float x);
// first when bit 0 of flag is set, else second.
D3DXVECTOR3 SelectPoint(unsigned flag, PointArg first, PointArg second);
// Wrapped difference of the yaws atan2(x, z) of a and b.
float YawDifference(PointArg a, PointArg b);

// |c1 - c2|^2 <= (r1 + r2)^2. Inline: the collision sweeps run it per face.
inline int PointInSphereSum(PointArg c1, float r1, PointArg c2, float r2)
{
    const float sum = r1 + r2;
    const float x = c1.x - c2.x, y = c1.y - c2.y, z = c1.z - c2.z;
    return x * x + y * y + z * z <= sum * sum ? 1 : 0;
}
// r^2 >= |p - c|^2.
int PointInSphere(PointArg p, PointArg c, float r);
// Inline: the tree walks run it per node.
inline int PointInAabb(PointArg p, PointArg max, PointArg min)
{
    return min.x <= p.x && p.x <= max.x && min.y <= p.y && p.y <= max.y && min.z <= p.z && p.z <= max.z ? 1 : 0;
}
// Squared distance from p to the box (0 inside).
float PointAabbDistanceSq(PointArg p, PointArg max, PointArg min);
// PointAabbDistanceSq <= r^2.
int SphereAabbTest(PointArg c, float r, PointArg max, PointArg min);

// Corner of a quad in the XZ plane: x, then z in the second float.
using QuadCorner = D3DXVECTOR2;
// The edge test of an upright quad: (x, z) is outside when it lies on the
// outer side of edge c0c1, c0c3, c2c3 or c2c1; points on an edge are inside.
int QuadContains(const QuadCorner q[4], float x, float z);
// yMin <= p.y <= yMax and QuadContains.
int PointInQuadPrism(PointArg p, const QuadCorner q[4], float yMin, float yMax);

// (n.p - d) / nn.
float PlaneSignedDistance(PointArg p, const PlaneRecord& plane);
// p - n (n.p - d); exact for a unit normal.
void ProjectOntoPlane(D3DXVECTOR3* out, PointArg p, const PlaneRecord& plane);
// normalise((c - a) x (b - a)), zero components as +0.
void PlaneNormal(D3DXVECTOR3* out, PointArg a, PointArg b, PointArg c);
void PlaneNormal(D3DXVECTOR4* out, PointArg a, PointArg b, PointArg c);
// p minus its distance to the plane of a, b, c along the unit normal, the
// distance rounded to three decimals (points within about 0.0005 land on it).
void ProjectOntoTrianglePlane(D3DXVECTOR3* out, PointArg p, PointArg a, PointArg b, PointArg c);
void ProjectOntoTrianglePlane(D3DXVECTOR4* out, PointArg p, PointArg a, PointArg b, PointArg c);
// p lies within 0.001 of its projection onto the plane of a, b, c.
int PointOnTrianglePlane(PointArg p, PointArg a, PointArg b, PointArg c);
// r >= |n.p - n.a| with the unit normal of a, b, c.
int SphereTrianglePlaneTest(PointArg p, float r, PointArg a, PointArg b, PointArg c);
// With the signed distances s0, s1 of p0, p1 to the plane, rounded to three
// decimals: s0 s1 < 0, or r >= |s0|, or r >= |s1|.
int SegmentCrossesPlane(PointArg p0, PointArg p1, float r, const PlaneRecord& plane);
// The same from the unrounded distances d0 and d1; on 1, *s0 is d0 rounded.
// Ends clearly on one side beyond r answer 0 without rounding.
int DistancesCrossPlane(float d0, float d1, float r, float* s0);
// Its two steps: 0 when both ends lie clearly beyond r on one side (no
// rounding needed), and the answer from the rounded distances r0 and r1.
int DistancesMayCross(float d0, float d1, float r);
int RoundedDistancesCross(float r0, float r1, float r);
// SegmentCrossesPlane with the plane of a, b, c.
int SegmentCrossesTrianglePlane(PointArg p0, PointArg p1, float r, PointArg a, PointArg b, PointArg c);
// When SphereTrianglePlaneTest holds, out = ProjectOntoTrianglePlane(p).
int ProjectIfClose(D3DXVECTOR3* out, PointArg p, float r, PointArg a, PointArg b, PointArg c);
int ProjectIfClose(D3DXVECTOR4* out, PointArg p, float r, PointArg a, PointArg b, PointArg c);

// Push-out from a convex volume of outward-facing planes: 0 (out untouched)
// when p lies more than r outside any plane; when p is behind some plane,
// out = the midpoint of p and the volume's reference point c; otherwise out
// = p projected onto the plane it is least outside of. No planes: 0.
int ConvexPlanesPushOut(D3DXVECTOR3* out, PointArg p, float r, const PlaneRecord* planes, int count, PointArg c);
int ConvexPlanesPushOut(D3DXVECTOR4* out, PointArg p, float r, const PlaneRecord* planes, int count, PointArg c);
// The push-out of p1, else of p0. Without c a point behind a face comes out
// unchanged.
int SegmentPlanesPushOut(D3DXVECTOR3* out, PointArg p0, PointArg p1, float r, const PlaneRecord* planes, int count,
                         const D3DXVECTOR3* c = nullptr);
int SegmentPlanesPushOut(D3DXVECTOR4* out, PointArg p0, PointArg p1, float r, const PlaneRecord* planes, int count,
                         const D3DXVECTOR3* c = nullptr);

// The point of segment ab nearest p; a when |b - a| < 0.005.
void ClosestPointOnSegment(D3DXVECTOR3* out, PointArg p, PointArg a, PointArg b);
void ClosestPointOnSegment(D3DXVECTOR4* out, PointArg p, PointArg a, PointArg b);
float PointSegmentDistanceSq(PointArg p, PointArg a, PointArg b);
// PointSegmentDistanceSq < 1e-6.
int PointOnSegment(PointArg p, PointArg a, PointArg b);
// The point of triangle abc nearest p; vertex regions win ties with edges.
void ClosestPointOnTriangle(D3DXVECTOR3* out, PointArg p, PointArg a, PointArg b, PointArg c);
void ClosestPointOnTriangle(D3DXVECTOR4* out, PointArg p, PointArg a, PointArg b, PointArg c);
void ClampToAabb(D3DXVECTOR3* out, PointArg p, PointArg max, PointArg min);
void ClampToAabb(D3DXVECTOR4* out, PointArg p, PointArg max, PointArg min);
// out = ClosestPointOnTriangle(p); 1 when |out - p|^2 - r^2 <= 1e-6.
int SphereTriangleTest(D3DXVECTOR3* out, PointArg p, float r, PointArg a, PointArg b, PointArg c);
int SphereTriangleTest(D3DXVECTOR4* out, PointArg p, float r, PointArg a, PointArg b, PointArg c);
// Strict: the sphere must reach into the segment or capsule.
int SphereSegmentTest(PointArg p, float r, PointArg a, PointArg b);
int SphereCapsuleTest(PointArg p, float r1, PointArg a, PointArg b, float r2);

} // namespace Geom
