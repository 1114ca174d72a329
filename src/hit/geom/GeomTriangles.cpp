#include "hit/geom/GeomTriangles.h"

#include "hit/geom/GeomPrimitives.h"
#include "hit/geom/GeomSegments.h"
#include "hit/geom/GeomVector.h"
#include "hw/math/HwFloat4.h"

#include <cmath>
#include <cstring>

namespace Geom {

using namespace detail;

int RaySphereIntersect(D3DXVECTOR3* out, PointArg o, PointArg d, PointArg c, float r, float* t)
{
    const D3DXVECTOR3 m = o - c;
    const float b = Dot(m, d);
    const float k = Dot(m, m) - r * r;
    if (k > 0.0f && b > 0.0f)
        return 0;
    const float disc = b * b - k;
    if (disc < 0.0f)
        return 0;
    float along = -b - std::sqrt(disc);
    if (along < 0.0f)
        along = 0.0f;
    *out = o + d * along;
    if (t != nullptr)
        *t = along;
    return 1;
}

int SegmentSphereContact(D3DXVECTOR3* out, PointArg p, PointArg q, PointArg c, float r)
{
    if (r * r >= DistSq(p, c)) {
        *out = p;
        return 1;
    }
    D3DXVECTOR3 k;
    ClosestPointOnSegment(&k, c, p, q);
    if (!(DistSq(k, c) < r * r))
        return 0;
    return RaySphereIntersect(out, p, Normalize(q - p), c, r);
}

int SegmentSphereContact(D3DXVECTOR4* out, PointArg p, PointArg q, PointArg c, float r)
{
    return W1(out, [&](D3DXVECTOR3* o) { return SegmentSphereContact(o, p, q, c, r); });
}

int SegmentPlaneIntersect(D3DXVECTOR3* out, PointArg p, PointArg q, PointArg a, PointArg b, PointArg c)
{
    const D3DXVECTOR3 n = Cross(b - a, c - a);
    const D3DXVECTOR3 pq = q - p;
    const float den = Dot(n, pq);
    if (den == 0.0f)
        return 0;
    const float t = (Dot(n, a) - Dot(n, p)) / den;
    if (!(t >= 0.0f && t <= 1.0f))
        return 0;
    *out = p + pq * t;
    return 1;
}

int SegmentPlaneIntersect(D3DXVECTOR4* out, PointArg p, PointArg q, PointArg a, PointArg b, PointArg c)
{
    return W1(out, [&](D3DXVECTOR3* o) { return SegmentPlaneIntersect(o, p, q, a, b, c); });
}

int SegmentPlaneRecordIntersect(D3DXVECTOR3* out, PointArg p, PointArg q, const PlaneRecord& plane)
{
    const D3DXVECTOR3 pq = q - p;
    if (Length(pq) <= kEpsilon)
        return 0;
    if (Dot(plane.n, Normalize(pq)) > 0.0f)
        return 0;
    const float t = (plane.d - Dot(plane.n, p)) / Dot(plane.n, pq);
    if (!(t >= 0.0f && t <= 1.0f))
        return 0;
    *out = p + pq * t;
    return 1;
}

int SegmentPlaneRecordIntersect(D3DXVECTOR4* out, PointArg p, PointArg q, const PlaneRecord& plane)
{
    return W1(out, [&](D3DXVECTOR3* o) { return SegmentPlaneRecordIntersect(o, p, q, plane); });
}

namespace {

using Hw::Float4;

using Float2 = float __attribute__((vector_size(8)));

// x, y, z, 0; x and y taken as one pair, the way points arrive in registers.
Float4 Lanes(const D3DXVECTOR3& v)
{
    Float2 xy;
    std::memcpy(&xy, &v.x, sizeof xy);
    return __builtin_shufflevector(xy, Float2{v.z, 0.0f}, 0, 1, 2, 3);
}
Float4 Yzx(Float4 v) { return __builtin_shufflevector(v, v, 1, 2, 0, 3); }
Float4 Zxy(Float4 v) { return __builtin_shufflevector(v, v, 2, 0, 1, 3); }
// Cross with the scalar form's products and differences.
Float4 Cross4(Float4 a, Float4 b) { return Yzx(a) * Zxy(b) - Zxy(a) * Yzx(b); }

// The one-sided segment test. The four dot products are made side by side
// and every reject test is evaluated and combined without branching (random
// probes make each branch a coin toss); a NaN passes each test as the
// early-return form let it. Only a hit rounds.
[[gnu::always_inline]] inline int SegmentTriangle(D3DXVECTOR3* out, const D3DXVECTOR3& p, const D3DXVECTOR3& q,
                                                  const D3DXVECTOR3& a, Float4 ca, Float4 ba, Float4 n)
{
    const Float4 pv = Lanes(p), av = Lanes(a);
    const Float4 qp = pv - Lanes(q), ap = pv - av;
    const Float4 e = Cross4(ap, qp);
    const Float4 d = Hw::SumXyz4(n * qp, n * ap, ca * e, ba * e);
    const float dd = d[0], s = d[1], v = d[2], w = -d[3];
    const bool miss = (dd <= 0.0f) | (s < 0.0f) | (s > dd) | (v < 0.0f) | (v > dd) | (w < 0.0f) | (v + w > dd);
    if (miss)
        return 0;
    const float t = s / dd;
    *out = D3DXVECTOR3(RoundDecimals(p.x * (1.0f - t) + q.x * t, 4), RoundDecimals(p.y * (1.0f - t) + q.y * t, 4),
                       RoundDecimals(p.z * (1.0f - t) + q.z * t, 4));
    return 1;
}

} // namespace

int SegmentTriangleIntersect(D3DXVECTOR3* out, PointArg p, PointArg q, PointArg a, PointArg b, PointArg c,
                             PointArg n)
{
    const Float4 av = Lanes(a);
    return SegmentTriangle(out, p, q, a, Lanes(c) - av, Lanes(b) - av, Lanes(n));
}

int SegmentTriangleIntersect(D3DXVECTOR3* out, PointArg p, PointArg q, PointArg a, PointArg b, PointArg c)
{
    const Float4 av = Lanes(a), ca = Lanes(c) - av, ba = Lanes(b) - av;
    return SegmentTriangle(out, p, q, a, ca, ba, Cross4(ca, ba));
}

int SegmentTriangleIntersect(D3DXVECTOR4* out, PointArg p, PointArg q, PointArg a, PointArg b, PointArg c)
{
    return W1(out, [&](D3DXVECTOR3* o) { return SegmentTriangleIntersect(o, p, q, a, b, c); });
}

int PointInTriangle(PointArg p, PointArg a, PointArg b, PointArg c)
{
    if (a == b || b == c || a == c)
        return 0;
    // The direction to p must lie within the angle at the corner, between
    // the unit edges u and v. The edge from b to a is the negated edge from
    // a to b, unit length included (normalising keeps signs), so it is
    // normalised once.
    const auto insideAngle = [&p](const D3DXVECTOR3& corner, const D3DXVECTOR3& u, const D3DXVECTOR3& v) {
        const D3DXVECTOR3 w = Normalize(p - corner);
        const float cosAngle = Dot(u, v);
        return !(cosAngle - Dot(w, u) > kEpsilon || cosAngle - Dot(w, v) > kEpsilon);
    };
    const D3DXVECTOR3 ab = Normalize(b - a);
    return insideAngle(a, ab, Normalize(c - a)) && insideAngle(b, -ab, Normalize(c - b)) ? 1 : 0;
}

int TrianglePlaneStraddle(PointArg a, PointArg b, PointArg c, PointArg d, PointArg e, PointArg f)
{
    const D3DXVECTOR3 m = UnitNormal(d, e, f);
    const int behind = (Dot(m, a - d) < 0.0f) + (Dot(m, b - d) < 0.0f) + (Dot(m, c - d) < 0.0f);
    return behind == 2 ? 1 : 0;
}

int AabbPlaneTest(PointArg max, PointArg min, PointArg a, PointArg b, PointArg c)
{
    const D3DXVECTOR3 m = UnitNormal(a, b, c);
    const D3DXVECTOR3 k = (max + min) * 0.5f;
    const D3DXVECTOR3 e = max - k;
    const float reach = std::fabs(m.x) * e.x + std::fabs(m.y) * e.y + std::fabs(m.z) * e.z;
    return reach >= std::fabs(Dot(m, k) - Dot(m, a)) ? 1 : 0;
}

int PlanePlaneIntersect(D3DXVECTOR3* point, D3DXVECTOR3* dir, PointArg a1, PointArg b1, PointArg c1, PointArg a2,
                        PointArg b2, PointArg c2)
{
    const D3DXVECTOR3 nA = Cross(c1 - a1, b1 - a1), nB = Cross(c2 - a2, b2 - a2);
    const D3DXVECTOR3 d = Cross(nA, nB);
    const float dd = Dot(d, d);
    if (dd < kEpsilon)
        return 0;
    const float dA = Dot(nA, a1), dB = Dot(nB, a2);
    const D3DXVECTOR3 x = Cross(nB * dA - nA * dB, d);
    *point = D3DXVECTOR3(x.x / dd, x.y / dd, x.z / dd);
    *dir = Normalize(d);
    return 1;
}

int PlanePlaneIntersect(D3DXVECTOR4* point, D3DXVECTOR4* dir, PointArg a1, PointArg b1, PointArg c1, PointArg a2,
                        PointArg b2, PointArg c2)
{
    return W1(point, dir, [&](D3DXVECTOR3* p, D3DXVECTOR3* d) { return PlanePlaneIntersect(p, d, a1, b1, c1, a2, b2, c2); });
}

int TriangleTriangleIntersect(D3DXVECTOR3* out1, D3DXVECTOR3* out2, PointArg a1, PointArg b1, PointArg c1,
                              PointArg a2, PointArg b2, PointArg c2)
{
    const D3DXVECTOR3 m = UnitNormal(a2, b2, c2);
    const int behind = (Dot(m, a1 - a2) < 0.0f) + (Dot(m, b1 - a2) < 0.0f) + (Dot(m, c1 - a2) < 0.0f);
    if (behind == 0 || behind == 3)
        return 0;
    const D3DXVECTOR3 nB = Cross(c2 - a2, b2 - a2), nA = Cross(c1 - a1, b1 - a1);
    // Each edge in both directions, so the one-sided test catches either way.
    const D3DXVECTOR3* t1[3] = {&a1, &b1, &c1};
    const D3DXVECTOR3* t2[3] = {&a2, &b2, &c2};
    constexpr int kEdges[6][2] = {{0, 1}, {0, 2}, {1, 0}, {1, 2}, {2, 0}, {2, 1}};
    D3DXVECTOR3* outs[2] = {out1, out2};
    int found = 0;
    for (int side = 0; side < 2; ++side) {
        const D3DXVECTOR3* const* from = side == 0 ? t1 : t2;
        const D3DXVECTOR3* const* onto = side == 0 ? t2 : t1;
        const D3DXVECTOR3& n = side == 0 ? nB : nA;
        for (const auto& edge : kEdges) {
            D3DXVECTOR3 x;
            if (!SegmentTriangleIntersect(&x, *from[edge[0]], *from[edge[1]], *onto[0], *onto[1], *onto[2], n))
                continue;
            *outs[found++] = x;
            if (found == 2)
                return 1;
        }
    }
    return 0;
}

int TriangleTriangleIntersect(D3DXVECTOR4* out1, D3DXVECTOR4* out2, PointArg a1, PointArg b1, PointArg c1,
                              PointArg a2, PointArg b2, PointArg c2)
{
    return W1(out1, out2, [&](D3DXVECTOR3* o1, D3DXVECTOR3* o2) {
        return TriangleTriangleIntersect(o1, o2, a1, b1, c1, a2, b2, c2);
    });
}

float ClosestPointsSegTri(D3DXVECTOR3* cs, D3DXVECTOR3* ct, PointArg p, PointArg q, PointArg a, PointArg b,
                          PointArg c)
{
    D3DXVECTOR3 bestS, bestT;
    float best = ClosestPointsSegSeg(&bestS, &bestT, p, q, a, b);
    const D3DXVECTOR3* edges[2][2] = {{&b, &c}, {&c, &a}};
    for (const auto& edge : edges) {
        D3DXVECTOR3 s, t;
        const float d = ClosestPointsSegSeg(&s, &t, p, q, *edge[0], *edge[1]);
        if (d < best) {
            best = d;
            bestS = s;
            bestT = t;
        }
    }
    const D3DXVECTOR3 n = UnitNormal(a, b, c);
    const D3DXVECTOR3* ends[2] = {&p, &q};
    for (const D3DXVECTOR3* end : ends) {
        const D3DXVECTOR3 x = *end - n * RoundDecimals(Dot(*end - a, n) / Dot(n, n), 4);
        const float d = DistSq(x, *end);
        if (PointInTriangle(x, a, b, c) && d < best) {
            best = d;
            bestS = *end;
            bestT = x;
        }
    }
    *cs = bestS;
    *ct = bestT;
    return best;
}

float ClosestPointsSegTri(D3DXVECTOR4* cs, D3DXVECTOR4* ct, PointArg p, PointArg q, PointArg a, PointArg b,
                          PointArg c)
{
    return W1(cs, ct, [&](D3DXVECTOR3* s, D3DXVECTOR3* t) { return ClosestPointsSegTri(s, t, p, q, a, b, c); });
}

int PointInUprightCylinder(PointArg p, PointArg base, float r, float h)
{
    if (base.y > p.y || p.y > base.y + h)
        return 0;
    D3DXVECTOR3 k;
    ClosestPointOnSegment(&k, p, base, base + D3DXVECTOR3(0.0f, h, 0.0f));
    return Hw::DistanceXZ(p, k) < r ? 1 : 0;
}

int PointInCylinder(PointArg p, PointArg base, PointArg n, float r, float len)
{
    if (Dot(n, p) - Dot(n, base) < 0.0f)
        return 0;
    const D3DXVECTOR3 top = base + n * len;
    if (-Dot(n, p) + Dot(n, top) < 0.0f)
        return 0;
    D3DXVECTOR3 k;
    ClosestPointOnSegment(&k, p, base, top);
    return Hw::Distance(p, k) < r ? 1 : 0;
}

} // namespace Geom
