#include "hit/geom/GeomTriangles.h"

#include "hit/geom/GeomPrimitives.h"
#include "hit/geom/GeomSegments.h"
#include "hit/geom/GeomVector.h"
#include "hw/math/HwFloat4.h"

#include <cmath>

namespace Geom {

using namespace detail;

int RaySphereIntersect(D3DXVECTOR3* out, PointArg o, PointArg d, PointArg c, float r, float* t)
{
    return RaySphereIntersectOf(out, o, d, c, r, t);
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

namespace detail {

int SegmentTriangleHit(D3DXVECTOR3* out, Hw::Float4 p, Hw::Float4 q, float t)
{
    const Hw::Float4 at = RoundDecimals4(p * (1.0f - t) + q * t, 4);
    *out = D3DXVECTOR3(at[0], at[1], at[2]);
    return 1;
}

} // namespace detail

namespace {

using Hw::Float4;

} // namespace

int SegmentTriangleIntersect(D3DXVECTOR4* out, PointArg p, PointArg q, PointArg a, PointArg b, PointArg c)
{
    return W1(out, [&](D3DXVECTOR3* o) { return SegmentTriangleIntersect(o, p, q, a, b, c); });
}

namespace {

// Normalize of four vectors at once, each as Normalize does it: one squared
// length a lane, a zero one leaving its vector as it is.
void Normalize4(Float4& v0, Float4& v1, Float4& v2, Float4& v3)
{
    const Float4 lengthSq = Hw::SumXyz4(v0 * v0, v1 * v1, v2 * v2, v3 * v3);
    const Float4 inv = 1.0f / Hw::Sqrt4(lengthSq);
    Float4* v[4] = {&v0, &v1, &v2, &v3};
    for (int i = 0; i < 4; ++i)
        if (lengthSq[i] != 0.0f)
            *v[i] = *v[i] * inv[i];
}

// The angle tests at a and b with the unit edges and cosines given: the
// direction w to p must lie within the angle at the corner, between the
// unit edges u and v: cos(u, v) - w.u and cos(u, v) - w.v at most epsilon,
// at a (u = ab, v = ac) and at b (u = -ab, v = bc; the edge from b to a is
// the negated unit edge from a to b). The directions are made together,
// the dot products four at a time.
int InsideCorners(const Float4& pv, const Float4& av, const Float4& bv, const Float4& ab, const Float4& ac,
                  const Float4& bc, float cosA, float cosB)
{
    Float4 wa = pv - av, wb = pv - bv, spare{};
    Normalize4(wa, wb, spare, spare);
    const Float4 ba = -ab;
    const Float4 d = Hw::SumXyz4(wa * ab, wa * ac, wb * ba, wb * bc);
    return !(cosA - d[0] > kEpsilon || cosA - d[1] > kEpsilon || cosB - d[2] > kEpsilon || cosB - d[3] > kEpsilon)
               ? 1
               : 0;
}

// The unit edges ab, ac, bc and the cosines at a and b.
void UnitEdges(const Float4& av, const Float4& bv, const Float4& cv, Float4* ab, Float4* ac, Float4* bc,
               float* cosA, float* cosB)
{
    Float4 spare{};
    *ab = bv - av;
    *ac = cv - av;
    *bc = cv - bv;
    Normalize4(*ab, *ac, *bc, spare);
    const Float4 cosines = Hw::SumXyz4(*ab * *ac, -*ab * *bc, spare, spare);
    *cosA = cosines[0];
    *cosB = cosines[1];
}

// The angle tests made in full, for the cases the filters below leave open.
[[gnu::noinline, gnu::cold]] int PointInTriangleInFull(PointArg p, PointArg a, PointArg b, PointArg c)
{
    if (a == b || b == c || a == c)
        return 0;
    const Float4 av = Lanes(a), bv = Lanes(b);
    Float4 ab, ac, bc;
    float cosA, cosB;
    UnitEdges(av, bv, Lanes(c), &ab, &ac, &bc, &cosA, &cosB);
    return InsideCorners(Lanes(p), av, bv, ab, ac, bc, cosA, cosB);
}

[[gnu::noinline, gnu::cold]] int PointInTriangleInFull(PointArg p, const TriangleRecord& t)
{
    return InsideCorners(Lanes(p), t.a, t.b, t.ab, t.ac, t.bc, t.cosA, t.cosB);
}

Float4 Abs4(Float4 v)
{
    using Bits = unsigned __attribute__((vector_size(16)));
    return reinterpret_cast<Float4>(reinterpret_cast<Bits>(v) & 0x7fffffffu);
}

// x |x|, increasing: it keeps the order of what it squares.
Float4 SignedSquare4(Float4 v) { return v * Abs4(v); }

// Squared lengths within which the filters' bounds hold: nothing made from
// them overflows, and what underflows is lost far below the margins.
constexpr float kLengthSqMin = 0x1p-40f, kLengthSqMax = 0x1p40f;

// The verdict of four filtered angle tests: a test clearly failed answers 0,
// all four clearly passed answer 1; -1 leaves it to the tests in full.
int FilterVerdict(Hw::Mask4 finite, Hw::Mask4 fails, Hw::Mask4 passes)
{
    const unsigned fine = Hw::LaneBits(finite), failed = Hw::LaneBits(fails), passed = Hw::LaneBits(passes);
    // One branch, taken rarely: which answer it is stays out of the flow.
    const bool open = (fine != 15u) | ((failed == 0u) & (passed != 15u));
    if (__builtin_expect(open, 0))
        return -1;
    return passed == 15u ? 1 : 0;
}

} // namespace

// The filter on the corners, without a square root or a division. With
// B = b - a, C = c - a, D = c - b, W = p - a, V = p - b as InsideCorners
// makes them, the test on ab asks cA - t > epsilon for the exact cosines
// cA = B.C / |B||C| and t = W.B / |W||B|, off from the rounded ones by at most
// 12u each (u = 2^-24; each unit vector is off by 4.5u, each dot product by
// 3u): a gap cA - t beyond +-64u decides it, as epsilon < 17u. With
// N = |B||C||W|, cA - t = (B.C |W| - W.B |C|) / N, and as x |x| is increasing
// the difference X = s(B.C) |W|^2 - s(W.B) |C|^2 (s(x) = x |x|) has the sign
// of cA - t; and |X| = N^2 |cA - t| (|cA| + |t|) for cosines of one sign, at
// least N^2 (cA^2 + t^2) >= N^2 (cA - t)^2 / 2 otherwise, so |X| >= 2^-17 N^2
// puts cA - t beyond 2^-18 = 64u. X and N^2 are made with errors under 25u N^2
// and 11u N^2, so |X| > 2^-15 N^2 computed is more than enough. The other
// three tests are the same with C, B for the edge, W or V, and B, D at b.
// Lengths in range also mean no two corners are equal.
int PointInTriangle(PointArg p, PointArg a, PointArg b, PointArg c)
{
    const Float4 av = Lanes(a), bv = Lanes(b), cv = Lanes(c), pv = Lanes(p);
    const Float4 ba = bv - av, ca = cv - av, cb = cv - bv, pa = pv - av, pb = pv - bv;
    // Lanes: the tests on ab, ac at a and on ba, bc at b.
    const Float4 towards = Hw::SumXyz4(pa * ba, pa * ca, -pb * ba, pb * cb);
    const Float4 edges = Hw::SumXyz4(ca * ca, ba * ba, cb * cb, ba * ba);
    const Float4 corners = Hw::SumXyz4(ba * ca, -ba * cb, pa * pa, pb * pb);
    const Float4 angles = __builtin_shufflevector(corners, corners, 0, 0, 1, 1);
    const Float4 lengths = __builtin_shufflevector(corners, corners, 2, 2, 3, 3);
    const Float4 x = SignedSquare4(angles) * lengths - SignedSquare4(towards) * edges;
    const Float4 reach = edges * __builtin_shufflevector(edges, edges, 1, 0, 3, 2) * lengths * 0x1p-15f;
    const Hw::Mask4 finite = (edges >= kLengthSqMin) & (edges <= kLengthSqMax) & (lengths >= kLengthSqMin) &
                             (lengths <= kLengthSqMax);
    const int verdict = FilterVerdict(finite, x > reach, x < -reach);
    return verdict >= 0 ? verdict : PointInTriangleInFull(p, a, b, c);
}

TriangleRecord MakeTriangleRecord(PointArg a, PointArg b, PointArg c)
{
    TriangleRecord t;
    t.a = Lanes(a);
    t.b = Lanes(b);
    t.ca = Lanes(c) - t.a;
    t.ba = t.b - t.a;
    t.n = Cross4(t.ca, t.ba);
    t.c = c;
    t.plane = PlaneFromPoints(a, b, c);
    t.degenerate = a == b || b == c || a == c ? 1 : 0;
    UnitEdges(t.a, t.b, Lanes(c), &t.ab, &t.ac, &t.bc, &t.cosA, &t.cosB);
    return t;
}

// The filter on a record, without a square root or a division. The test on
// the unit edge U asks fl(cosA - d) > epsilon, d the rounded dot product of
// U and the normalised W = p - a. A NaN cosine passes neither filter; a
// finite one means finite unit edges as UnitEdges makes them, of length at
// most 1.6 (squares lost to underflow shorten a squared length by at most 3
// half steps of the smallest float), and then d is off from t = W.U / |W| by
// at most 12u (u = 2^-24). The test is decided where t is clearly beyond
// cosA -+ (epsilon + 2^-16): s(W.U) < s(k) |W|^2 computed (s(x) = x |x|,
// increasing; k = cosA - epsilon - 2^-16 rounded) means t < k + 37u (W.U is
// off by 5u |W|, the products by 7u relative, and |k| < 2.7), so
// cosA - d > epsilon + 2^-16 - 52u; s(W.U) > s(k') |W|^2 with
// k' = cosA - epsilon + 2^-16 means cosA - d < epsilon - 2^-16 + 52u.
int PointInTriangle(PointArg p, const TriangleRecord& t)
{
    if (t.degenerate != 0)
        return 0;
    const Float4 pv = Lanes(p), pa = pv - t.a, pb = pv - t.b;
    const Float4 towards = Hw::SumXyz4(pa * t.ab, pa * t.ac, pb * -t.ab, pb * t.bc);
    const Float4 lengths = Hw::SumXyz4(pa * pa, pa * pa, pb * pb, pb * pb);
    const Float4 cosines{t.cosA, t.cosA, t.cosB, t.cosB};
    constexpr float kMargin = 0x1p-16f;
    const Float4 fail = SignedSquare4(cosines - (kEpsilon + kMargin)) * lengths;
    const Float4 pass = SignedSquare4(cosines - (kEpsilon - kMargin)) * lengths;
    const Float4 y = SignedSquare4(towards);
    const Hw::Mask4 finite = (lengths >= kLengthSqMin) & (lengths <= kLengthSqMax);
    const int verdict = FilterVerdict(finite, y < fail, y > pass);
    return verdict >= 0 ? verdict : PointInTriangleInFull(p, t);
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
    if (base.y > p.y || p.y > base.y + h || !(r > 0.0f))
        return 0;
    // Within the height the axis's nearest point is level with p: only the
    // ground distance is left, compared squared.
    const float dx = p.x - base.x, dz = p.z - base.z;
    return dx * dx + dz * dz < r * r ? 1 : 0;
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
