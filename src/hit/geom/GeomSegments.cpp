/*
 * Finds nearest points, overlaps and contact points between segments, capsules, spheres and boxes,
 * working in squared distances where it can so that roots are needed only for directions and
 * lengths. The capsule tests reduce to ClosestPointsSegSeg on the two axes and then compare with
 * the summed radii. Box tests work in the box's own frame, so a placed box first has the segment
 * carried through the inverse of its matrix. Nothing is kept between calls.
 */
#include "hit/geom/GeomSegments.h"

#include "hit/geom/GeomPrimitives.h"
#include "hit/geom/GeomTriangles.h"
#include "hit/geom/GeomVector.h"
#include "hw/math/HwMatrix.h"

#include <cmath>

namespace Geom {

using namespace detail;

namespace {

// Inner-box margin of SegmentBoxFaces, in units of the box frame's scale.
constexpr float kInnerMargin = 0.6f;

// The faces y = min, y = max, z = max, z = min, x = max, x = min as corner
// indices of BoxCorners.
constexpr int kBoxFaces[6][3] = {{0, 4, 6}, {1, 5, 3}, {6, 5, 7}, {0, 3, 2}, {2, 5, 4}, {6, 1, 0}};

// The contact point of a pair whose nearest points are c1 (the other) and c2
// (on the shape of radius r).
D3DXVECTOR3 SurfacePoint(const D3DXVECTOR3& c1, const D3DXVECTOR3& c2, float distSq, float r)
{
    // Coincident nearest points give no direction to normalise, so c2 itself is the answer.
    // Otherwise the point lies r from c2 towards c1, even past c1: c2 at the origin, c1 at (0,
    // 0.5, 0) and r = 2 give (0, 2, 0).
    return distSq <= 0.0f ? c2 : c2 + Normalize(c1 - c2) * r;
}

} // namespace

// Minimises the distance between p1 + d1 s and p2 + d2 t with s and t held to 0..1, and returns it
// squared. Segments of almost no length are split off first because a and e serve as divisors
// below.
float ClosestPointsSegSeg(D3DXVECTOR3* c1, D3DXVECTOR3* c2, PointArg p1, PointArg q1, PointArg p2, PointArg q2)
{
    const D3DXVECTOR3 d1 = q1 - p1, d2 = q2 - p2, w = p1 - p2;
    const float a = Dot(d1, d1), e = Dot(d2, d2), f = Dot(d2, w);
    if (a <= kEpsilon && e <= kEpsilon) {
        *c1 = p1;
        *c2 = p2;
        return DistSq(p1, p2);
    }
    float s, t;
    if (a <= kEpsilon) {
        s = 0.0f;
        t = Clamp01(f / e);
    } else {
        const float cc = Dot(d1, w);
        if (e <= kEpsilon) {
            t = 0.0f;
            s = Clamp01(-cc / a);
        } else {
            const float b = Dot(d1, d2);
            const float den = a * e - b * b;
            // den is zero for parallel segments, where every s is equally good on the infinite
            // lines; s = 0 is taken and t follows from it.
            s = den != 0.0f ? Clamp01((b * f - cc * e) / den) : 0.0f;
            t = (b * s + f) / e;
            // When t leaves its range it is fixed at that end, and s must be solved again for that
            // end point. With p1 = (0,0,0), q1 = (4,0,0), p2 = (1,1,0), q2 = (3,3,0): den = 0, s =
            // 0, t = -8/8 = -1, so t becomes 0 and s = 4/16 = 0.25, giving (1,0,0) and (1,1,0).
            if (t < 0.0f) {
                t = 0.0f;
                s = Clamp01(-cc / a);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = Clamp01((b - cc) / a);
            }
        }
    }
    *c1 = p1 + d1 * s;
    *c2 = p2 + d2 * t;
    return DistSq(*c1, *c2);
}

float ClosestPointsSegSeg(D3DXVECTOR4* c1, D3DXVECTOR4* c2, PointArg p1, PointArg q1, PointArg p2, PointArg q2)
{
    return W1(c1, c2, [&](D3DXVECTOR3* o1, D3DXVECTOR3* o2) { return ClosestPointsSegSeg(o1, o2, p1, q1, p2, q2); });
}

int CapsuleCapsuleTest(PointArg p1, PointArg q1, float r1, PointArg p2, PointArg q2, float r2)
{
    D3DXVECTOR3 c1, c2;
    const float sum = r1 + r2;
    return sum * sum >= ClosestPointsSegSeg(&c1, &c2, p1, q1, p2, q2) ? 1 : 0;
}

// The point lies on the surface of the second capsule, facing the first. Touching counts as a hit,
// and a miss leaves out unwritten.
int CapsulePushPoint(D3DXVECTOR3* out, PointArg p1, PointArg q1, float r1, PointArg p2, PointArg q2, float r2)
{
    D3DXVECTOR3 c1, c2;
    const float d = ClosestPointsSegSeg(&c1, &c2, p1, q1, p2, q2);
    const float sum = r1 + r2;
    if (d > sum * sum)
        return 0;
    *out = SurfacePoint(c1, c2, d, r2);
    return 1;
}

int CapsulePushPoint(D3DXVECTOR4* out, PointArg p1, PointArg q1, float r1, PointArg p2, PointArg q2, float r2)
{
    return W1(out, [&](D3DXVECTOR3* o) { return CapsulePushPoint(o, p1, q1, r1, p2, q2, r2); });
}

int SphereCapsulePushPoint(D3DXVECTOR3* out, PointArg c, float r1, PointArg p, PointArg q, float r2)
{
    D3DXVECTOR3 k;
    ClosestPointOnSegment(&k, c, p, q);
    const float d = DistSq(c, k);
    const float sum = r1 + r2;
    if (d > sum * sum)
        return 0;
    *out = SurfacePoint(c, k, d, r2);
    return 1;
}

int SphereCapsulePushPoint(D3DXVECTOR4* out, PointArg c, float r1, PointArg p, PointArg q, float r2)
{
    return W1(out, [&](D3DXVECTOR3* o) { return SphereCapsulePushPoint(o, c, r1, p, q, r2); });
}

int CapsuleSegmentContact(D3DXVECTOR3* out, PointArg p1, PointArg q1, PointArg p2, PointArg q2, float r)
{
    // A first segment shrunk to a point is handled as a sphere of radius 0, which leaves r as the
    // whole reach.
    if (DistSq(q1, p1) < kEpsilon)
        return SphereCapsulePushPoint(out, p1, 0.0f, p2, q2, r);
    D3DXVECTOR3 c1, c2;
    const float d = ClosestPointsSegSeg(&c1, &c2, p1, q1, p2, q2);
    if (d > r * r)
        return 0;
    *out = SurfacePoint(c1, c2, d, r);
    return 1;
}

int CapsuleSegmentContact(D3DXVECTOR4* out, PointArg p1, PointArg q1, PointArg p2, PointArg q2, float r)
{
    return W1(out, [&](D3DXVECTOR3* o) { return CapsuleSegmentContact(o, p1, q1, p2, q2, r); });
}

// Separating axis test on the segment's midpoint offset m and half vector h against the box's half
// extents e: first the three box axes, then their cross products with the segment. One separating
// axis is enough to answer 0.
int SegmentAabbTest(PointArg p, PointArg q, PointArg max, PointArg min)
{
    const D3DXVECTOR3 k = (max + min) * 0.5f;
    const D3DXVECTOR3 e = max - k;
    const D3DXVECTOR3 mid = (p + q) * 0.5f;
    const D3DXVECTOR3 m = mid - k;
    const D3DXVECTOR3 h = q - mid;
    if (std::fabs(m.x) > e.x + std::fabs(h.x) || std::fabs(m.y) > e.y + std::fabs(h.y) ||
        std::fabs(m.z) > e.z + std::fabs(h.z))
        return 0;
    // The small addition keeps rounding from reporting a separation when the segment runs nearly
    // parallel to a box axis and both sides of a cross product comparison approach zero.
    const D3DXVECTOR3 a(std::fabs(h.x) + kEpsilon, std::fabs(h.y) + kEpsilon, std::fabs(h.z) + kEpsilon);
    if (std::fabs(m.y * h.z - m.z * h.y) > e.y * a.z + e.z * a.y)
        return 0;
    if (std::fabs(m.z * h.x - m.x * h.z) > e.x * a.z + e.z * a.x)
        return 0;
    // For a box of half extents 1 at the origin and a segment from (3,0,0) to (0,3,0), the box
    // axes all overlap, but here 4.5 exceeds about 3, so the segment passes the corner.
    if (std::fabs(m.x * h.y - m.y * h.x) > e.x * a.y + e.y * a.x)
        return 0;
    return 1;
}

// max and min are given in the box's frame, and m must be invertible.
int SegmentObbTest(PointArg p, PointArg q, PointArg max, PointArg min, const D3DXMATRIX& m)
{
    D3DXMATRIX inverse;
    MatrixInverse(&inverse, m);
    return SegmentAabbTest(TransformPoint(p, inverse), TransformPoint(q, inverse), max, min);
}

// Narrows the range tmin..tmax by one pair of box planes per axis. The result is the entry point,
// or p itself when p starts inside: from (-2,0,0) to (2,0,0) through a box of half extents 1, the
// x axis gives 0.25..0.75 and out = (-1,0,0).
int SegmentAabbClip(D3DXVECTOR3* out, PointArg p, PointArg q, PointArg max, PointArg min)
{
    const D3DXVECTOR3 d = q - p;
    const float pv[3] = {p.x, p.y, p.z}, dv[3] = {d.x, d.y, d.z};
    const float hi[3] = {max.x, max.y, max.z}, lo[3] = {min.x, min.y, min.z};
    float tmin = 0.0f, tmax = 1.0f;
    for (int i = 0; i < 3; ++i) {
        // With almost no movement along this axis the division is skipped; the segment is then
        // either between the two planes throughout or misses the box.
        if (std::fabs(dv[i]) < kEpsilon) {
            if (pv[i] < lo[i] || pv[i] > hi[i])
                return 0;
            continue;
        }
        float t1 = (lo[i] - pv[i]) / dv[i];
        float t2 = (hi[i] - pv[i]) / dv[i];
        if (t1 > t2) {
            const float swap = t1;
            t1 = t2;
            t2 = swap;
        }
        tmin = t1 > tmin ? t1 : tmin;
        tmax = t2 < tmax ? t2 : tmax;
        if (tmin > tmax)
            return 0;
    }
    *out = p + d * tmin;
    return 1;
}

int SegmentAabbClip(D3DXVECTOR4* out, PointArg p, PointArg q, PointArg max, PointArg min)
{
    return W1(out, [&](D3DXVECTOR3* o) { return SegmentAabbClip(o, p, q, max, min); });
}

int CapsuleAabbTest(PointArg p, PointArg q, float r, PointArg max, PointArg min)
{
    if (DistSq(q, p) < kEpsilon)
        return PointAabbDistanceSq(p, max, min) <= r * r ? 1 : 0;
    const D3DXVECTOR3 grow(r, r, r);
    return SegmentAabbTest(p, q, max + grow, min - grow);
}

// The order is fixed by kBoxFaces, which indexes these corners with a as min and b as max. Even
// indices take a.y, odd ones b.y.
void BoxCorners(D3DXVECTOR3 out[8], PointArg a, PointArg b)
{
    out[0] = D3DXVECTOR3(a.x, a.y, a.z);
    out[1] = D3DXVECTOR3(a.x, b.y, a.z);
    out[2] = D3DXVECTOR3(b.x, a.y, a.z);
    out[3] = D3DXVECTOR3(b.x, b.y, a.z);
    out[4] = D3DXVECTOR3(b.x, a.y, b.z);
    out[5] = D3DXVECTOR3(b.x, b.y, b.z);
    out[6] = D3DXVECTOR3(a.x, a.y, b.z);
    out[7] = D3DXVECTOR3(a.x, b.y, b.z);
}

void BoxCorners(D3DXVECTOR4 out[8], const D3DXVECTOR4& a, const D3DXVECTOR4& b)
{
    D3DXVECTOR3 corners[8];
    BoxCorners(corners, a, b);
    for (int i = 0; i < 8; ++i)
        out[i] = D3DXVECTOR4(corners[i], a.w);
}

int SegmentBoxFaces(unsigned* mask, PointArg p, PointArg q, PointArg max, PointArg min, const D3DXMATRIX* m)
{
    D3DXVECTOR3 corners[8];
    BoxCorners(corners, min, max);
    // Without a placement the box frame is the world.
    D3DXMATRIX inverse;
    D3DXMatrixIdentity(&inverse);
    D3DXVECTOR3 pl = p, ql = q;
    if (m != nullptr) {
        MatrixInverse(&inverse, *m);
        pl = TransformPoint(p, inverse);
        ql = TransformPoint(q, inverse);
    }
    // An end q in or on the box settles the answer before any face is tried, and mask is not
    // written on this path.
    if (PointAabbDistanceSq(ql, max, min) <= kBoxEpsilon)
        return 1;
    unsigned bits = 0;
    int hits = 0;
    for (const auto& face : kBoxFaces) {
        D3DXVECTOR3 x;
        // Three corners describe the face's whole plane, so the distance to the box is what
        // rejects crossings beyond the face's edges.
        if (!SegmentPlaneIntersect(&x, pl, ql, corners[face[0]], corners[face[1]], corners[face[2]]) ||
            PointAabbDistanceSq(x, max, min) > kBoxEpsilon)
            continue;
        bits |= 1u << hits;
        ++hits;
        if (hits == 2)
            break;
    }
    if (mask != nullptr)
        *mask = bits;
    if (hits == 2)
        return 2;
    if (hits == 0)
        return 0;
    const D3DXVECTOR3 centre = (max + min) * 0.5f;
    if (Length(ql - pl) > Length(ql - centre))
        return 2;
    const float scale[3] = {inverse._11, inverse._22, inverse._33};
    const float lo[3] = {min.x, min.y, min.z}, hi[3] = {max.x, max.y, max.z};
    float innerLo[3], innerHi[3];
    for (int i = 0; i < 3; ++i) {
        innerLo[i] = lo[i] + kInnerMargin * scale[i];
        innerHi[i] = hi[i] - kInnerMargin * scale[i];
        // A box too thin for the margin would turn inside out, so that axis keeps its full extent.
        // At scale 1, 0..2 shrinks to 0.6..1.4, while 0..1 would give 0.6..0.4 and stays 0..1.
        if (innerLo[i] >= innerHi[i]) {
            innerLo[i] = lo[i];
            innerHi[i] = hi[i];
        }
    }
    const D3DXVECTOR3 innerMax(innerHi[0], innerHi[1], innerHi[2]), innerMin(innerLo[0], innerLo[1], innerLo[2]);
    return PointAabbDistanceSq(pl, innerMax, innerMin) <= 0.0f ? 4 : 0;
}

} // namespace Geom
