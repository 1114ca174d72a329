#include "hit/geom/GeomTriangles.h"

#include "hit/geom/GeomPrimitives.h"
#include "hw/math/HwFloat4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <random>

namespace {

using namespace Geom;

using V3 = D3DXVECTOR3;
using V4 = D3DXVECTOR4;

void ExpectNear(const V3& got, const V3& want, float tol = 1e-5f)
{
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

// A floor triangle whose normal (c - a) x (b - a) points up.
const V3 kA(0, 0, 0), kB(4, 0, 0), kC(0, 0, 4);

TEST(Rays, SphereEntry)
{
    V3 out;
    float t = -1;
    EXPECT_EQ(RaySphereIntersect(&out, V3(0, 0, -5), V3(0, 0, 1), V3(0, 0, 0), 1.0f, &t), 1);
    EXPECT_EQ(out, V3(0, 0, -1));
    EXPECT_EQ(t, 4.0f);
    // From inside: at once.
    EXPECT_EQ(RaySphereIntersect(&out, V3(0, 0.5f, 0), V3(0, 0, 1), V3(0, 0, 0), 1.0f, &t), 1);
    EXPECT_EQ(out, V3(0, 0.5f, 0));
    EXPECT_EQ(t, 0.0f);
    EXPECT_EQ(RaySphereIntersect(&out, V3(0, 0, -5), V3(0, 0, -1), V3(0, 0, 0), 1.0f), 0);
    EXPECT_EQ(RaySphereIntersect(&out, V3(0, 2, -5), V3(0, 0, 1), V3(0, 0, 0), 1.0f), 0);

    V4 o4;
    EXPECT_EQ(SegmentSphereContact(&o4, V3(0, 0.2f, 0), V3(9, 9, 9), V3(0, 0, 0), 1.0f), 1);
    EXPECT_EQ(o4, V4(0, 0.2f, 0, 1));
    EXPECT_EQ(SegmentSphereContact(&o4, V3(-5, 0.6f, 0), V3(5, 0.6f, 0), V3(0, 0, 0), 1.0f), 1);
    EXPECT_NEAR(o4.x, -0.8f, 1e-5f);
    EXPECT_EQ(SegmentSphereContact(&o4, V3(-5, 0.6f, 0), V3(-2, 0.6f, 0), V3(0, 0, 0), 1.0f), 0);
}

TEST(Planes, SegmentCrossings)
{
    V4 o4(5, 5, 5, 0);
    EXPECT_EQ(SegmentPlaneIntersect(&o4, V3(1, 2, 1), V3(1, -2, 1), kA, kB, kC), 1);
    EXPECT_EQ(o4, V4(1, 0, 1, 1));
    EXPECT_EQ(SegmentPlaneIntersect(&o4, V3(1, -2, 1), V3(1, 2, 1), kA, kB, kC), 1); // either side
    o4 = V4(5, 5, 5, 0);
    EXPECT_EQ(SegmentPlaneIntersect(&o4, V3(1, 2, 1), V3(1, 1, 1), kA, kB, kC), 0);
    EXPECT_EQ(o4, V4(5, 5, 5, 1)); // w = 1 also on a miss
    EXPECT_EQ(SegmentPlaneIntersect(&o4, V3(1, 2, 1), V3(3, 2, 1), kA, kB, kC), 0); // parallel

    const PlaneRecord floor = PlaneFromPointNormal(V3(0, 0, 0), V3(0, 1, 0));
    V3 out;
    EXPECT_EQ(SegmentPlaneRecordIntersect(&out, V3(0, 1, 0), V3(0, -1, 0), floor), 1);
    EXPECT_EQ(out, V3(0, 0, 0));
    EXPECT_EQ(SegmentPlaneRecordIntersect(&out, V3(0, -1, 0), V3(0, 1, 0), floor), 0); // one-sided
    EXPECT_EQ(SegmentPlaneRecordIntersect(&out, V3(0, 1, 0), V3(0, 1, 0), floor), 0);
}

TEST(Triangles, SegmentIntersectIsOneSided)
{
    V3 out;
    // From the front (the side the normal points to) to the back: a hit.
    EXPECT_EQ(SegmentTriangleIntersect(&out, V3(1, 1, 1), V3(1, -1, 1), kA, kB, kC), 1);
    EXPECT_EQ(out, V3(1, 0, 1));
    // Reversed, running along the normal: no hit.
    EXPECT_EQ(SegmentTriangleIntersect(&out, V3(1, -1, 1), V3(1, 1, 1), kA, kB, kC), 0);
    // Beside the triangle, and stopping short of it.
    EXPECT_EQ(SegmentTriangleIntersect(&out, V3(3, 1, 3), V3(3, -1, 3), kA, kB, kC), 0);
    EXPECT_EQ(SegmentTriangleIntersect(&out, V3(1, 2, 1), V3(1, 0.5f, 1), kA, kB, kC), 0);
    // The point is rounded to three decimals; the normal given is the
    // unnormalised (c - a) x (b - a).
    EXPECT_EQ(SegmentTriangleIntersect(&out, V3(1.23456f, 1, 1), V3(1.23456f, -1, 1), kA, kB, kC, V3(0, 16, 0)), 1);
    EXPECT_FLOAT_EQ(out.x, 1.235f);
    V4 o4;
    EXPECT_EQ(SegmentTriangleIntersect(&o4, V3(1, 1, 2), V3(1, -3, 2), kA, kB, kC), 1);
    EXPECT_EQ(o4, V4(1, 0, 2, 1));
}

V3 Cross3(const V3& u, const V3& v) { return V3(u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x); }

// Equal bits, or NaN in both (which NaN an operation on NaNs gives depends
// on the order the compiler picks for the operands of + and *).
bool SameBits(const V3& u, const V3& v)
{
    const float a[3] = {u.x, u.y, u.z}, b[3] = {v.x, v.y, v.z};
    for (int i = 0; i < 3; ++i) {
        if (!(std::isnan(a[i]) && std::isnan(b[i])) && std::memcmp(&a[i], &b[i], sizeof a[i]) != 0)
            return false;
    }
    return true;
}

// The segment test as first written: each reject test returns at once.
int SegmentTriangleReference(V3* out, const V3& p, const V3& q, const V3& a, const V3& b, const V3& c, const V3& n)
{
    const auto dot = [](const V3& u, const V3& v) { return u.x * v.x + u.y * v.y + u.z * v.z; };
    const auto cross = Cross3;
    const V3 qp = p - q;
    const float dd = dot(n, qp);
    if (dd <= 0.0f)
        return 0;
    const V3 ap = p - a;
    const float s = dot(n, ap);
    if (s < 0.0f || s > dd)
        return 0;
    const V3 e = cross(ap, qp);
    const float v = dot(c - a, e);
    if (v < 0.0f || v > dd)
        return 0;
    const float w = -dot(b - a, e);
    if (w < 0.0f || v + w > dd)
        return 0;
    const float t = s / dd;
    *out = V3(RoundDecimals(p.x * (1.0f - t) + q.x * t, 4), RoundDecimals(p.y * (1.0f - t) + q.y * t, 4),
              RoundDecimals(p.z * (1.0f - t) + q.z * t, 4));
    return 1;
}

// Bit for bit the reference over random triangles and probes near them, with
// coordinates that are 0, -0, repeated, huge, tiny or not finite mixed in, for
// the computed normal and for given ones; a miss leaves the output alone.
TEST(Triangles, SegmentIntersectEqualsTheReference)
{
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const float specials[] = {0.0f, -0.0f, 1.0f, -1.0f, 0.5f, 1e-30f, 1e30f, 3e38f, inf, -inf, nan};
    std::mt19937 rng(36);
    std::uniform_real_distribution<float> pos(-10, 10), edge(-2, 2);
    std::uniform_int_distribution<int> pick(0, static_cast<int>(std::size(specials)) - 1), kind(0, 19);
    const auto coordinate = [&](float base) { return kind(rng) == 0 ? specials[pick(rng)] : base + edge(rng); };
    const auto near = [&](const V3& base) { return V3(coordinate(base.x), coordinate(base.y), coordinate(base.z)); };
    int hits = 0;
    for (int i = 0; i < 200000; ++i) {
        const V3 a(pos(rng), pos(rng), pos(rng));
        const V3 b = kind(rng) == 0 ? a : near(a);
        const V3 c = kind(rng) == 0 ? b : near(a);
        const V3 mid = (a + b + c) * (1.0f / 3.0f);
        const V3 p = near(mid), q = kind(rng) == 0 ? p : near(mid);
        const V3 n = kind(rng) < 4 ? near(V3(0, 0, 0)) : Cross3(c - a, b - a);
        const V3 untouched(7, 8, 9);
        V3 got = untouched, want = untouched;
        const int hit = SegmentTriangleReference(&want, p, q, a, b, c, n);
        ASSERT_EQ(SegmentTriangleIntersect(&got, p, q, a, b, c, n), hit) << i;
        ASSERT_TRUE(SameBits(got, want)) << i;
        if (n == (Cross3(c - a, b - a))) {
            got = untouched;
            ASSERT_EQ(SegmentTriangleIntersect(&got, p, q, a, b, c), hit) << i;
            ASSERT_TRUE(SameBits(got, want)) << i;
            got = untouched;
            ASSERT_EQ(SegmentTriangleIntersect(&got, p, q, MakeTriangleRecord(a, b, c)), hit) << i;
            ASSERT_TRUE(SameBits(got, want)) << i;
        }
        hits += hit;
    }
    EXPECT_GT(hits, 1000);
}

TEST(Triangles, PointInTriangle)
{
    struct Case {
        const char* what;
        V3 p;
        int want;
    };
    const Case cases[] = {
        {"inside", {1, 0, 1}, 1},
        {"outside beyond bc", {3, 0, 3}, 0},
        {"outside behind a", {-1, 0, 1}, 0},
        {"on the right-angled corner", {0, 0, 0}, 1},
        {"on an acute corner", {4, 0, 0}, 0}, // the zero direction fails the angle test
        {"on edge ab", {2, 0, 0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PointInTriangle(c.p, kA, kB, kC), c.want);
    }
    EXPECT_EQ(PointInTriangle(V3(0, 0, 0), kA, kA, kC), 0);
}

// PointInTriangle as first written: every direction normalised, the angle
// tests made on the rounded dot products.
namespace reference {

using Hw::Float4;

void Normalize4(Float4& v0, Float4& v1, Float4& v2, Float4& v3)
{
    const Float4 lengthSq = Hw::SumXyz4(v0 * v0, v1 * v1, v2 * v2, v3 * v3);
    const Float4 inv = 1.0f / Hw::Sqrt4(lengthSq);
    Float4* v[4] = {&v0, &v1, &v2, &v3};
    for (int i = 0; i < 4; ++i)
        if (lengthSq[i] != 0.0f)
            *v[i] = *v[i] * inv[i];
}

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

int PointInTriangle(const V3& p, const V3& a, const V3& b, const V3& c)
{
    if (a == b || b == c || a == c)
        return 0;
    const Float4 av = detail::Lanes(a), bv = detail::Lanes(b), cv = detail::Lanes(c);
    Float4 ab = bv - av, ac = cv - av, bc = cv - bv, spare{};
    Normalize4(ab, ac, bc, spare);
    const Float4 cosines = Hw::SumXyz4(ab * ac, -ab * bc, spare, spare);
    return InsideCorners(detail::Lanes(p), av, bv, ab, ac, bc, cosines[0], cosines[1]);
}

int PointInTriangle(const V3& p, const TriangleRecord& t)
{
    if (t.degenerate != 0)
        return 0;
    return InsideCorners(detail::Lanes(p), t.a, t.b, t.ab, t.ac, t.bc, t.cosA, t.cosB);
}

} // namespace reference

// The same answer as the reference, on the corners and on a record, over
// random triangles (right-angled, thin, flat, with a tiny edge) at scales
// from 1e-30 to 1e30 and probes inside, outside, on and beside the edge
// lines at every distance, on and a few steps from the corners, off the
// plane, and with coordinates that are 0, huge, tiny or not finite.
TEST(Triangles, PointInTriangleEqualsTheReference)
{
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const float specials[] = {0.0f, -0.0f, 1e-30f, -1e-40f, 1e30f, 3e38f, -3e38f, inf, -inf, nan};
    // 0 and -1 stand for scales drawn at random about 2^-23 and 2^21, where
    // the products of three squared lengths underflow or overflow.
    const float scales[] = {1.0f,   1.0f,  1.0f,   1e-3f, 1e3f,   1e-6f, 1e6f, 1e-15f,
                            1e15f, 1e-20f, 1e20f, 1e-30f, 1e30f, 0.0f, 0.0f, -1.0f};
    std::mt19937 rng(77);
    std::uniform_real_distribution<float> pos(-10, 10), edge(-2, 2), unit(0, 1), wide(-1, 2), exponent(-9, -1),
        band(-3, 3);
    std::uniform_int_distribution<int> pick(0, static_cast<int>(std::size(specials)) - 1), kind(0, 5),
        which(0, 2), steps(-4, 4), percent(0, 99), scale(0, static_cast<int>(std::size(scales)) - 1);
    const auto nudge = [&](float v) {
        const int n = steps(rng);
        for (int i = 0; i < n; ++i)
            v = std::nextafter(v, inf);
        for (int i = 0; i > n; --i)
            v = std::nextafter(v, -inf);
        return v;
    };
    const auto nudged = [&](const V3& v) { return V3(nudge(v.x), nudge(v.y), nudge(v.z)); };
    const auto special = [&](V3 v) {
        float* lanes[3] = {&v.x, &v.y, &v.z};
        *lanes[which(rng)] = specials[pick(rng)];
        return v;
    };
    const auto random = [&] { return V3(edge(rng), edge(rng), edge(rng)); };
    int answers[2] = {0, 0};
    for (int i = 0; i < 300000; ++i) {
        float s = scales[scale(rng)];
        if (s <= 0)
            s = std::exp2((s == 0 ? -23.0f : 21.0f) + band(rng));
        const V3 a = V3(pos(rng), pos(rng), pos(rng)) * s;
        V3 b = a + random() * s, c = a + random() * s;
        switch (kind(rng)) {
        case 0: // right-angled along two axes, as a grid's halves are
            b = a + V3(edge(rng), 0, 0) * s;
            c = a + V3(0, 0, edge(rng)) * s;
            break;
        case 1: // thin: c just off the line ab, at or beyond its ends
            c = a + (b - a) * wide(rng) + random() * (s * std::pow(10.0f, exponent(rng)));
            break;
        case 2: // flat
            c = a + (b - a) * wide(rng);
            break;
        case 3: // a tiny edge
            b = a + random() * (s * std::pow(10.0f, 4 * exponent(rng)));
            break;
        default:
            break;
        }
        const V3* corners[3] = {&a, &b, &c};
        const V3& from = *corners[which(rng)];
        const V3& to = *corners[which(rng)];
        const V3 n = Cross3(c - a, b - a);
        const float nl = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
        V3 p;
        switch (kind(rng)) {
        case 0: { // inside
            const float u = unit(rng), v = unit(rng) * (1 - u);
            p = a + (b - a) * u + (c - a) * v;
            break;
        }
        case 1: // around
            p = a + (b - a) * wide(rng) + (c - a) * wide(rng);
            break;
        case 2: // on an edge, or beyond its ends
            p = from + (to - from) * wide(rng);
            break;
        case 3: // beside an edge line, at any distance
            p = from + (to - from) * wide(rng) + random() * (s * std::pow(10.0f, exponent(rng)));
            break;
        case 4: // a corner
            p = from;
            break;
        default: // off the plane
            p = a + (b - a) * unit(rng) + (c - a) * unit(rng) * 0.5f + n * (edge(rng) * s / (nl > 0 ? nl : 1));
            break;
        }
        if (percent(rng) < 30)
            p = nudged(p);
        V3 ta = a, tb = b, tc = c;
        V3* targets[4] = {&p, &ta, &tb, &tc};
        for (V3* target : targets)
            if (percent(rng) < 2)
                *target = special(*target);
        const int want = reference::PointInTriangle(p, ta, tb, tc);
        ASSERT_EQ(PointInTriangle(p, ta, tb, tc), want) << i;
        const TriangleRecord record = MakeTriangleRecord(ta, tb, tc);
        ASSERT_EQ(PointInTriangle(p, record), reference::PointInTriangle(p, record)) << i;
        ASSERT_EQ(reference::PointInTriangle(p, record), want) << i;
        ++answers[want];
    }
    EXPECT_GT(answers[0], 50000);
    EXPECT_GT(answers[1], 50000);
}

TEST(Triangles, StraddleAndBoxAgainstPlane)
{
    // Plane of the floor triangle; its normal points up.
    EXPECT_EQ(TrianglePlaneStraddle(V3(0, 1, 0), V3(1, 1, 0), V3(0, -1, 1), kA, kB, kC), 0); // one behind
    EXPECT_EQ(TrianglePlaneStraddle(V3(0, -1, 0), V3(1, -1, 0), V3(0, 1, 1), kA, kB, kC), 1); // two behind
    EXPECT_EQ(TrianglePlaneStraddle(V3(0, 1, 0), V3(1, 1, 0), V3(0, 1, 1), kA, kB, kC), 0);   // none
    const V3 max(1, 1, 1), min(-1, -1, -1);
    EXPECT_EQ(AabbPlaneTest(max, min, V3(0, 1, 0), V3(1, 1, 0), V3(0, 1, 1)), 1);
    EXPECT_EQ(AabbPlaneTest(max, min, V3(0, 1.01f, 0), V3(1, 1.01f, 0), V3(0, 1.01f, 1)), 0);
}

TEST(Triangles, PlanePlaneAndTriangleTriangle)
{
    V4 point, dir;
    EXPECT_EQ(PlanePlaneIntersect(&point, &dir, kA, kB, kC, V3(2, 0, 0), V3(2, 1, 0), V3(2, 0, 1)), 1);
    EXPECT_EQ(point, V4(2, 0, 0, 1));
    EXPECT_EQ(dir, V4(0, 0, 1, 1));
    EXPECT_EQ(PlanePlaneIntersect(&point, &dir, kA, kB, kC, V3(0, 3, 0), V3(4, 3, 0), V3(0, 3, 4)), 0);

    // A wall z = 1 crossing the floor triangle.
    const V3 a2(-1, -1, 1), b2(3, -1, 1), c2(1, 3, 1);
    V3 p1, p2;
    ASSERT_EQ(TriangleTriangleIntersect(&p1, &p2, kA, kB, kC, a2, b2, c2), 1);
    const auto is = [](const V3& v, const V3& w) { return std::fabs(v.x - w.x) + std::fabs(v.y - w.y) + std::fabs(v.z - w.z) < 1e-4f; };
    EXPECT_TRUE((is(p1, V3(0, 0, 1)) && is(p2, V3(2.5f, 0, 1))) || (is(p2, V3(0, 0, 1)) && is(p1, V3(2.5f, 0, 1))))
        << p1.x << "," << p1.y << "," << p1.z << " " << p2.x << "," << p2.y << "," << p2.z;
    // The wall moved away: every vertex on one side.
    EXPECT_EQ(TriangleTriangleIntersect(&p1, &p2, kA, kB, kC, V3(-1, -1, 9), V3(3, -1, 9), V3(1, 3, 9)), 0);
}

TEST(Triangles, SegmentTrianglePiercingKeepsTheEndDistance)
{
    V3 cs, ct;
    // Both ends project inside; the segment pierces the face.
    EXPECT_FLOAT_EQ(ClosestPointsSegTri(&cs, &ct, V3(1, 0.5f, 1), V3(1, -2, 1), kA, kB, kC), 0.25f);
    EXPECT_EQ(cs, V3(1, 0.5f, 1));
    ExpectNear(ct, V3(1, 0, 1));
    // Beside the triangle an edge is nearest.
    EXPECT_FLOAT_EQ(ClosestPointsSegTri(&cs, &ct, V3(2, 1, -1), V3(2, -1, -1), kA, kB, kC), 1.0f);
    ExpectNear(ct, V3(2, 0, 0));
}

TEST(Cylinders, UprightAndAlongAnAxis)
{
    const V3 base(0, 0, 0);
    EXPECT_EQ(PointInUprightCylinder(V3(0.5f, 1, 0), base, 1.0f, 2.0f), 1);
    EXPECT_EQ(PointInUprightCylinder(V3(0.5f, 0, 0), base, 1.0f, 2.0f), 1);
    EXPECT_EQ(PointInUprightCylinder(V3(0.5f, 2.1f, 0), base, 1.0f, 2.0f), 0);
    EXPECT_EQ(PointInUprightCylinder(V3(1, 1, 0), base, 1.0f, 2.0f), 0); // strict
    const V3 axis(1, 0, 0);
    EXPECT_EQ(PointInCylinder(V3(1.5f, 0.5f, 0), base, axis, 1.0f, 3.0f), 1);
    EXPECT_EQ(PointInCylinder(V3(-0.1f, 0, 0), base, axis, 1.0f, 3.0f), 0);
    EXPECT_EQ(PointInCylinder(V3(3.1f, 0, 0), base, axis, 1.0f, 3.0f), 0);
    EXPECT_EQ(PointInCylinder(V3(1, 1, 0), base, axis, 1.0f, 3.0f), 0);
}

} // namespace
