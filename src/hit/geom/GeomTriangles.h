#pragma once
// Rays, segments, spheres, planes, triangles and cylinders. A triangle's
// normal is (c - a) x (b - a); one-sided tests take only segments that run
// from the side the normal points to toward the other.

#include "hit/geom/GeomTypes.h"
#include "hw/math/HwFloat4.h"

#include <cstring>

namespace Geom {

// Ray from o along the unit direction d into the sphere (c, r): out = the
// entry point (o itself when o is inside), t its parameter.
int RaySphereIntersect(D3DXVECTOR3* out, PointArg o, PointArg d, PointArg c, float r, float* t = nullptr);
// Where pq enters the sphere (c, r); p itself when p is inside.
int SegmentSphereContact(D3DXVECTOR3* out, PointArg p, PointArg q, PointArg c, float r);
int SegmentSphereContact(D3DXVECTOR4* out, PointArg p, PointArg q, PointArg c, float r);
// pq against the plane through a, b, c, from either side.
int SegmentPlaneIntersect(D3DXVECTOR3* out, PointArg p, PointArg q, PointArg a, PointArg b, PointArg c);
int SegmentPlaneIntersect(D3DXVECTOR4* out, PointArg p, PointArg q, PointArg a, PointArg b, PointArg c);
// pq against a plane record, one-sided: pq must not run along n.
int SegmentPlaneRecordIntersect(D3DXVECTOR3* out, PointArg p, PointArg q, const PlaneRecord& plane);
int SegmentPlaneRecordIntersect(D3DXVECTOR4* out, PointArg p, PointArg q, const PlaneRecord& plane);
// pq against triangle abc with normal n, one-sided; out rounded to three
// decimals. Inline: collision queries run it per face.
inline int SegmentTriangleIntersect(D3DXVECTOR3* out, PointArg p, PointArg q, PointArg a, PointArg b, PointArg c,
                                    PointArg n);
inline int SegmentTriangleIntersect(D3DXVECTOR3* out, PointArg p, PointArg q, PointArg a, PointArg b, PointArg c);
int SegmentTriangleIntersect(D3DXVECTOR4* out, PointArg p, PointArg q, PointArg a, PointArg b, PointArg c);
// p, taken to lie in the triangle's plane, is inside the angles at a and b.
// A triangle with two equal corners contains nothing.
int PointInTriangle(PointArg p, PointArg a, PointArg b, PointArg c);

// What the triangle tests take of a triangle alone, made once where the
// triangle is kept (a collision mesh's face): as four-float lanes (w 0) the
// segment test's corner a, edges c - a and b - a and normal (c - a) x
// (b - a) (one cache line), then corner b, PointInTriangle's unit edges ab,
// ac, bc, corner c, the plane of PlaneFromPoints and the cosines of the
// angles at a and b. The tests on a record answer as the tests on its
// corners, bit for bit.
struct alignas(16) TriangleRecord {
    Hw::Float4 a, ca, ba, n;
    Hw::Float4 b, ab, ac, bc;
    D3DXVECTOR3 c;
    PlaneRecord plane;
    float cosA, cosB;
    int degenerate; // two corners equal
};
TriangleRecord MakeTriangleRecord(PointArg a, PointArg b, PointArg c);
inline int SegmentTriangleIntersect(D3DXVECTOR3* out, PointArg p, PointArg q, const TriangleRecord& t);
int PointInTriangle(PointArg p, const TriangleRecord& t);
// Exactly two of a, b, c lie behind the plane of d, e, f.
int TrianglePlaneStraddle(PointArg a, PointArg b, PointArg c, PointArg d, PointArg e, PointArg f);
// The box reaches the plane of a, b, c.
int AabbPlaneTest(PointArg max, PointArg min, PointArg a, PointArg b, PointArg c);
// The line where two triangles' planes meet: a point of it and its unit
// direction; 0 for parallel planes.
int PlanePlaneIntersect(D3DXVECTOR3* point, D3DXVECTOR3* dir, PointArg a1, PointArg b1, PointArg c1, PointArg a2,
                        PointArg b2, PointArg c2);
int PlanePlaneIntersect(D3DXVECTOR4* point, D3DXVECTOR4* dir, PointArg a1, PointArg b1, PointArg c1, PointArg a2,
                        PointArg b2, PointArg c2);
// Two points where the edges of each triangle cross the other.
int TriangleTriangleIntersect(D3DXVECTOR3* out1, D3DXVECTOR3* out2, PointArg a1, PointArg b1, PointArg c1,
                              PointArg a2, PointArg b2, PointArg c2);
int TriangleTriangleIntersect(D3DXVECTOR4* out1, D3DXVECTOR4* out2, PointArg a1, PointArg b1, PointArg c1,
                              PointArg a2, PointArg b2, PointArg c2);
// Closest points cs on pq and ct on triangle abc from the three edges and the
// two ends' projections; returns the squared distance (not 0 for a segment
// piercing the face).
float ClosestPointsSegTri(D3DXVECTOR3* cs, D3DXVECTOR3* ct, PointArg p, PointArg q, PointArg a, PointArg b,
                          PointArg c);
float ClosestPointsSegTri(D3DXVECTOR4* cs, D3DXVECTOR4* ct, PointArg p, PointArg q, PointArg a, PointArg b,
                          PointArg c);
// Upright cylinder standing on base, height h.
int PointInUprightCylinder(PointArg p, PointArg base, float r, float h);
// Cylinder from base along the unit axis n, length len.
int PointInCylinder(PointArg p, PointArg base, PointArg n, float r, float len);

namespace detail {

// x, y, z, 0; x and y taken as one pair, the way points arrive in registers.
inline Hw::Float4 Lanes(const D3DXVECTOR3& v)
{
    using Float2 = float __attribute__((vector_size(8)));
    Float2 xy;
    std::memcpy(&xy, &v.x, sizeof xy);
    return __builtin_shufflevector(xy, Float2{v.z, 0.0f}, 0, 1, 2, 3);
}
inline Hw::Float4 Yzx(Hw::Float4 v) { return __builtin_shufflevector(v, v, 1, 2, 0, 3); }
inline Hw::Float4 Zxy(Hw::Float4 v) { return __builtin_shufflevector(v, v, 2, 0, 1, 3); }
// Cross with the scalar form's products and differences.
inline Hw::Float4 Cross4(Hw::Float4 a, Hw::Float4 b) { return Yzx(a) * Zxy(b) - Zxy(a) * Yzx(b); }

// The segment test's hit: out = (1 - t) p + t q rounded to four decimals, 1.
int SegmentTriangleHit(D3DXVECTOR3* out, Hw::Float4 p, Hw::Float4 q, float t);

// The one-sided segment test. The four dot products are made side by side
// and every reject test is evaluated and combined without branching (random
// probes make each branch a coin toss); a NaN passes each test as the
// early-return form let it. Only a hit rounds, the three coordinates at once.
[[gnu::always_inline]] inline int SegmentTriangle(D3DXVECTOR3* out, const D3DXVECTOR3& p, const D3DXVECTOR3& q,
                                                  Hw::Float4 av, Hw::Float4 ca, Hw::Float4 ba, Hw::Float4 n)
{
    using Hw::Float4;
    const Float4 pv = Lanes(p);
    const Float4 qp = pv - Lanes(q), ap = pv - av;
    const Float4 e = Cross4(ap, qp);
    const Float4 d = Hw::SumXyz4(n * qp, n * ap, ca * e, ba * e);
    const float dd = d[0], s = d[1], v = d[2], w = -d[3];
    const bool miss = (dd <= 0.0f) | (s < 0.0f) | (s > dd) | (v < 0.0f) | (v > dd) | (w < 0.0f) | (v + w > dd);
    if (miss)
        return 0;
    return SegmentTriangleHit(out, pv, Lanes(q), s / dd);
}

} // namespace detail

inline int SegmentTriangleIntersect(D3DXVECTOR3* out, PointArg p, PointArg q, PointArg a, PointArg b, PointArg c,
                                    PointArg n)
{
    const Hw::Float4 av = detail::Lanes(a);
    return detail::SegmentTriangle(out, p, q, av, detail::Lanes(c) - av, detail::Lanes(b) - av, detail::Lanes(n));
}

inline int SegmentTriangleIntersect(D3DXVECTOR3* out, PointArg p, PointArg q, PointArg a, PointArg b, PointArg c)
{
    const Hw::Float4 av = detail::Lanes(a), ca = detail::Lanes(c) - av, ba = detail::Lanes(b) - av;
    return detail::SegmentTriangle(out, p, q, av, ca, ba, detail::Cross4(ca, ba));
}

inline int SegmentTriangleIntersect(D3DXVECTOR3* out, PointArg p, PointArg q, const TriangleRecord& t)
{
    return detail::SegmentTriangle(out, p, q, t.a, t.ca, t.ba, t.n);
}

} // namespace Geom
