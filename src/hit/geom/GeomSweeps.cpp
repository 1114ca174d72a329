#include "hit/geom/GeomSweeps.h"

#include "hit/geom/GeomPrimitives.h"
#include "hit/geom/GeomSegments.h"
#include "hit/geom/GeomTriangles.h"
#include "hit/geom/GeomVector.h"

#include <bit>
#include <cmath>

namespace Geom {

using namespace detail;

namespace {

constexpr D3DXVECTOR3 kUp(0.0f, 1.0f, 0.0f);

// The three coordinates rounded at once.
D3DXVECTOR3 RoundPoint(const D3DXVECTOR3& p, int n)
{
    const Hw::Float4 r = RoundDecimals4(Hw::Float4{p.x, p.y, p.z, 0.0f}, n);
    return {r[0], r[1], r[2]};
}

// MovingSpherePlane with s, the rounded distance of c0, and dn, the rounded
// motion along the normal, given.
// The sphere touches the plane at the start: t = 0 and the centre's
// projection (from its front side).
int RestingOnPlane(D3DXVECTOR3* out, float* t, const D3DXVECTOR3& c0, float r, const PlaneRecord& plane)
{
    *t = 0.0f;
    float k = (Dot(plane.n, c0) - plane.d) / plane.nn;
    if (k < 0.0f)
        k = 0.0f;
    *out = c0 - plane.n * k;
    return DistSq(*out, c0) > r * r ? 0 : 1;
}

int MovingSpherePlaneAt(D3DXVECTOR3* out, float* t, const D3DXVECTOR3& v, const D3DXVECTOR3& c0, float r,
                        const PlaneRecord& plane, float s, float dn)
{
    if (r > std::fabs(s))
        return RestingOnPlane(out, t, c0, r, plane);
    if (dn * s >= 0.0f)
        return 0;
    const float rr = s > 0.0f ? r : -r;
    *t = (rr - s) / dn;
    *out = c0 + v * *t - plane.n * rr;
    return 1;
}

// The sweep's first step, shared by both triangle sweeps: the motion must
// reach the triangle's plane; x and t are where and when it touches. The
// two end distances and the motion along the normal are rounded together.
int SweepToPlane(D3DXVECTOR3* x, float* t, const PlaneRecord& plane, const D3DXVECTOR3& c0, const D3DXVECTOR3& c1,
                 float r)
{
    const float d0 = Dot(plane.n, c0) - plane.d, d1 = Dot(plane.n, c1) - plane.d;
    if (!DistancesMayCross(d0, d1, r))
        return 0;
    // Clearly within r at the start: so is the rounded distance, which then
    // passes the crossing test, and the sphere rests on the plane.
    if (std::fabs(d0) + RoundingReach(d0) < r)
        return RestingOnPlane(x, t, c0, r, plane);
    const D3DXVECTOR3 v = c1 - c0;
    const Hw::Float4 rounded = RoundDecimals4(Hw::Float4{d0, d1, Dot(plane.n, v), 0.0f}, 4);
    if (!RoundedDistancesCross(rounded[0], rounded[1], r))
        return 0;
    return MovingSpherePlaneAt(x, t, v, c0, r, plane, rounded[0], rounded[2]);
}

} // namespace

int MovingSpherePlane(D3DXVECTOR3* out, float* t, PointArg v, PointArg c0, float r, const PlaneRecord& plane)
{
    const Hw::Float4 rounded = RoundDecimals4(Hw::Float4{Dot(plane.n, c0) - plane.d, Dot(plane.n, v), 0.0f, 0.0f}, 4);
    return MovingSpherePlaneAt(out, t, v, c0, r, plane, rounded[0], rounded[1]);
}

int MovingSpherePlaneFromPoints(D3DXVECTOR3* out, PointArg c0, PointArg c1, float r, PointArg a, PointArg b,
                                PointArg c)
{
    float t;
    return MovingSpherePlane(out, &t, c1 - c0, c0, r, PlaneFromPoints(a, b, c));
}

int MovingSpherePlaneFromPoints(D3DXVECTOR4* out, PointArg c0, PointArg c1, float r, PointArg a, PointArg b,
                                PointArg c)
{
    return W1(out, [&](D3DXVECTOR3* o) { return MovingSpherePlaneFromPoints(o, c0, c1, r, a, b, c); });
}

namespace {

// The motion v = c1 - c0, its length and 1 / length. For a length not 0,
// v times the inverse is Normalize(v), which takes the same squared length
// through the same square root and division: the sweep makes them once,
// before it needs them.
struct SweepMotion {
    D3DXVECTOR3 v;
    float travel, inverse;
};

SweepMotion MotionOf(const D3DXVECTOR3& c0, const D3DXVECTOR3& c1)
{
    const D3DXVECTOR3 v = c1 - c0;
    const float travel = std::sqrt(Dot(v, v));
    return {v, travel, 1.0f / travel};
}

// The same with the plane of the corners: the motion's square root and
// division share the lanes of the normal's.
SweepMotion MotionAndPlane(PlaneRecord* plane, const D3DXVECTOR3& c0, const D3DXVECTOR3& c1, const D3DXVECTOR3& a,
                           const D3DXVECTOR3& b, const D3DXVECTOR3& c)
{
    const D3DXVECTOR3 v = c1 - c0;
    const CornerPlane corners = PlaneOfCorners(a, b, c, Hw::Float4{1.0f, Dot(v, v), 1.0f, 1.0f});
    *plane = corners.plane;
    return {v, corners.roots[1], corners.inverses[1]};
}

// The sweep against the triangle abc of this plane; inside(x) is
// PointInTriangle of its corners or of its record. Without Result only the
// answer is made (the outputs are left alone).
template <bool Result, typename Inside>
int SweepTriangle(D3DXVECTOR3* contact, float* t, D3DXVECTOR3* normal, D3DXVECTOR3* centre, const D3DXVECTOR3& c0,
                  const D3DXVECTOR3& c1, float r, const PlaneRecord& plane, const SweepMotion& motion,
                  const D3DXVECTOR3& a, const D3DXVECTOR3& b, const D3DXVECTOR3& c, Inside inside)
{
    D3DXVECTOR3 x;
    float tt;
    if (!SweepToPlane(&x, &tt, plane, c0, c1, r))
        return 0;
    if (inside(x)) {
        if constexpr (!Result)
            return 2;
        D3DXVECTOR3 n = plane.n;
        if (tt == 0.0f && LengthSq(c0 - x) == 0.0f)
            n = kUp;
        *normal = n;
        *centre = RoundPoint(x + n * r, 3);
        *contact = RoundPoint(x, 4);
        *t = tt;
        return 2;
    }
    // The sphere meets the plane outside the triangle: it can only reach the
    // nearest edge or corner.
    D3DXVECTOR3 k;
    ClosestPointOnTriangleOf(&k, x, a, b, c);
    const float travel = motion.travel;
    D3DXVECTOR3 dir;
    if (travel == 0.0f) {
        if (DistSq(k, x) > r * r)
            return 0;
        dir = Normalize(k - c0);
    } else {
        dir = motion.v * motion.inverse;
    }
    D3DXVECTOR3 hit;
    if (!RaySphereIntersectOf(&hit, k, -dir, c0, r, nullptr))
        return 0;
    if (Length(k - hit) > travel)
        return 0;
    if constexpr (!Result)
        return 2;
    const D3DXVECTOR3 at = c0 + (k - hit);
    *normal = LengthSq(c0 - k) == 0.0f ? kUp : Normalize(at - k);
    *centre = RoundPoint(at, 4);
    *contact = RoundPoint(k, 4);
    const float moved = Length(*centre - c0);
    *t = travel >= kEpsilon && moved >= kEpsilon ? moved / travel : 1.0f;
    return 2;
}

// The sweep on the corners, and on a record (one path: the record brings
// the plane made beforehand).
template <bool Result>
int SweepCorners(D3DXVECTOR3* contact, float* t, D3DXVECTOR3* normal, D3DXVECTOR3* centre, const D3DXVECTOR3& c0,
                 const D3DXVECTOR3& c1, float r, const D3DXVECTOR3& a, const D3DXVECTOR3& b, const D3DXVECTOR3& c)
{
    PlaneRecord plane;
    const SweepMotion motion = MotionAndPlane(&plane, c0, c1, a, b, c);
    return SweepTriangle<Result>(contact, t, normal, centre, c0, c1, r, plane, motion, a, b, c,
                                 [&](const D3DXVECTOR3& x) { return PointInTriangle(x, a, b, c); });
}

template <bool Result>
int SweepRecord(D3DXVECTOR3* contact, float* t, D3DXVECTOR3* normal, D3DXVECTOR3* centre, const D3DXVECTOR3& c0,
                const D3DXVECTOR3& c1, float r, const TriangleRecord& tri)
{
    const D3DXVECTOR3 a(tri.a[0], tri.a[1], tri.a[2]), b(tri.b[0], tri.b[1], tri.b[2]);
    return SweepTriangle<Result>(contact, t, normal, centre, c0, c1, r, tri.plane, MotionOf(c0, c1), a, b, tri.c,
                                 [&](const D3DXVECTOR3& x) { return PointInTriangle(x, tri); });
}

} // namespace

int MovingSphereTriangle(D3DXVECTOR3* contact, float* t, D3DXVECTOR3* normal, D3DXVECTOR3* centre, PointArg c0,
                         PointArg c1, float r, PointArg a, PointArg b, PointArg c)
{
    return SweepCorners<true>(contact, t, normal, centre, c0, c1, r, a, b, c);
}

int MovingSphereTriangle(D3DXVECTOR3* contact, float* t, D3DXVECTOR3* normal, D3DXVECTOR3* centre, PointArg c0,
                         PointArg c1, float r, const TriangleRecord& tri)
{
    return SweepRecord<true>(contact, t, normal, centre, c0, c1, r, tri);
}

int MovingSphereMeetsTriangle(PointArg c0, PointArg c1, float r, PointArg a, PointArg b, PointArg c)
{
    D3DXVECTOR3 unused;
    float t;
    return SweepCorners<false>(&unused, &t, &unused, &unused, c0, c1, r, a, b, c);
}

int MovingSphereMeetsTriangle(PointArg c0, PointArg c1, float r, const TriangleRecord& tri)
{
    D3DXVECTOR3 unused;
    float t;
    return SweepRecord<false>(&unused, &t, &unused, &unused, c0, c1, r, tri);
}

int MovingSphereTriangle(D3DXVECTOR4* contact, float* t, D3DXVECTOR4* normal, D3DXVECTOR4* centre, PointArg c0,
                         PointArg c1, float r, PointArg a, PointArg b, PointArg c)
{
    return W1(contact, normal, centre, [&](D3DXVECTOR3* k, D3DXVECTOR3* n, D3DXVECTOR3* m) {
        return MovingSphereTriangle(k, t, n, m, c0, c1, r, a, b, c);
    });
}

int MovingSphereTriangleContact(D3DXVECTOR3* contact, D3DXVECTOR3* normal, PointArg c0, PointArg c1, float r,
                                PointArg a, PointArg b, PointArg c)
{
    const PlaneRecord plane = PlaneFromPoints(a, b, c);
    D3DXVECTOR3 x;
    float t;
    if (!SweepToPlane(&x, &t, plane, c0, c1, r))
        return 0;
    if (t == 0.0f) {
        ClosestPointOnTriangle(&x, c0, a, b, c);
        if (!(DistSq(x, c0) - r * r <= kEpsilon))
            return 0;
    }
    if (PointInTriangle(x, a, b, c)) {
        *normal = t != 0.0f ? plane.n : Normalize(c0 - x);
        *contact = x;
        return 1;
    }
    D3DXVECTOR3 k, hit;
    ClosestPointOnTriangle(&k, x, a, b, c);
    if (!RaySphereIntersect(&hit, k, -Normalize(c1 - c0), c0, r))
        return 0;
    *normal = Normalize(c0 - hit);
    *contact = k;
    return 2;
}

int MovingSphereTriangleContact(D3DXVECTOR4* contact, D3DXVECTOR4* normal, PointArg c0, PointArg c1, float r,
                                PointArg a, PointArg b, PointArg c)
{
    return W1(contact, normal, [&](D3DXVECTOR3* k, D3DXVECTOR3* n) {
        return MovingSphereTriangleContact(k, n, c0, c1, r, a, b, c);
    });
}

int MovingSphereAabb(D3DXVECTOR3* out, PointArg c0, PointArg c1, float r, PointArg max, PointArg min)
{
    if (DistSq(c1, c0) < kEpsilon) {
        if (PointAabbDistanceSq(c0, max, min) > r * r)
            return 0;
        *out = c0;
        return 1;
    }
    const D3DXVECTOR3 grow(r, r, r);
    D3DXVECTOR3 x;
    if (!SegmentAabbClip(&x, c0, c1, max + grow, min - grow))
        return 0;
    const float xv[3] = {x.x, x.y, x.z}, lo[3] = {min.x, min.y, min.z}, hi[3] = {max.x, max.y, max.z};
    unsigned below = 0, above = 0;
    for (int i = 0; i < 3; ++i) {
        below |= xv[i] < lo[i] ? 1u << i : 0u;
        above |= xv[i] > hi[i] ? 1u << i : 0u;
    }
    const unsigned region = below | above;
    const int outside = std::popcount(region);
    // In a face region (or inside) the grown box is the swept sphere's reach.
    if (outside <= 1) {
        *out = x;
        return 1;
    }
    // Edge and vertex regions: the corner of the region, chosen per axis, and
    // the box edges through it that border the region (the one edge along the
    // inside axis, or the three edges from a vertex).
    float corner[3];
    for (int i = 0; i < 3; ++i)
        corner[i] = (below & (1u << i)) != 0 ? lo[i] : hi[i];
    for (int axis = 0; axis < 3; ++axis) {
        const bool along = (region & (1u << axis)) == 0;
        if (outside == 2 && !along)
            continue;
        float from[3] = {corner[0], corner[1], corner[2]}, to[3] = {corner[0], corner[1], corner[2]};
        if (along) {
            from[axis] = lo[axis];
            to[axis] = hi[axis];
        } else {
            to[axis] = (below & (1u << axis)) != 0 ? hi[axis] : lo[axis];
        }
        if (CapsuleSegmentContact(out, c0, c1, D3DXVECTOR3(from[0], from[1], from[2]),
                                  D3DXVECTOR3(to[0], to[1], to[2]), r))
            return 1;
    }
    return 0;
}

int MovingSphereAabb(D3DXVECTOR4* out, PointArg c0, PointArg c1, float r, PointArg max, PointArg min)
{
    return W1(out, [&](D3DXVECTOR3* o) { return MovingSphereAabb(o, c0, c1, r, max, min); });
}

} // namespace Geom
