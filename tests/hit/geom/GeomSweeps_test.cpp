#include "hit/geom/GeomSweeps.h"

#include "hit/geom/GeomPrimitives.h"
#include "hit/geom/GeomVector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <random>

namespace {

using namespace Geom;

using V3 = D3DXVECTOR3;
using V4 = D3DXVECTOR4;

void ExpectNear(const V3& got, const V3& want, float tol = 1e-4f)
{
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

const V3 kA(0, 0, 0), kB(4, 0, 0), kC(0, 0, 4);

TEST(SpherePlane, StartingInContactMovingAndAway)
{
    const PlaneRecord floor = DefaultPlane();
    V3 out;
    float t = -1;
    EXPECT_EQ(MovingSpherePlane(&out, &t, V3(0, -1, 0), V3(1, 0.5f, 1), 1.0f, floor), 1);
    EXPECT_EQ(t, 0.0f);
    EXPECT_EQ(out, V3(1, 0, 1)); // the centre's projection
    EXPECT_EQ(MovingSpherePlane(&out, &t, V3(0, -4, 0), V3(0, 3, 0), 1.0f, floor), 1);
    EXPECT_EQ(t, 0.5f);
    EXPECT_EQ(out, V3(0, 0, 0));
    // From below, moving up: the sphere's top touches.
    EXPECT_EQ(MovingSpherePlane(&out, &t, V3(0, 4, 0), V3(0, -3, 0), 1.0f, floor), 1);
    EXPECT_EQ(t, 0.5f);
    EXPECT_EQ(out, V3(0, 0, 0));
    EXPECT_EQ(MovingSpherePlane(&out, &t, V3(0, 4, 0), V3(0, 3, 0), 1.0f, floor), 0);
    EXPECT_EQ(MovingSpherePlane(&out, &t, V3(4, 0, 0), V3(0, 3, 0), 1.0f, floor), 0);
    V4 o4;
    EXPECT_EQ(MovingSpherePlaneFromPoints(&o4, V3(1, 3, 1), V3(1, -1, 1), 1.0f, kA, kB, kC), 1);
    EXPECT_EQ(o4, V4(1, 0, 1, 1));
}

TEST(SphereTriangle, FaceEdgeAndParallelMotion)
{
    V3 contact, normal, centre;
    float t = -1;
    // Straight down onto the face.
    EXPECT_EQ(MovingSphereTriangle(&contact, &t, &normal, &centre, V3(1, 3, 1), V3(1, -1, 1), 1.0f, kA, kB, kC), 2);
    EXPECT_EQ(t, 0.5f);
    EXPECT_EQ(contact, V3(1, 0, 1));
    EXPECT_EQ(centre, V3(1, 1, 1));
    EXPECT_EQ(normal, V3(0, 1, 0));
    // Down past edge ab: the sphere meets the edge.
    EXPECT_EQ(MovingSphereTriangle(&contact, &t, &normal, &centre, V3(2, 3, -0.5f), V3(2, -1, -0.5f), 1.0f, kA, kB,
                                   kC),
              2);
    ExpectNear(contact, V3(2, 0, 0));
    ExpectNear(centre, V3(2, 0.866f, -0.5f));
    ExpectNear(normal, V3(0, 0.8660254f, -0.5f));
    EXPECT_NEAR(t, (3.0f - 0.866f) / 4.0f, 1e-4f);
    // Parallel to the plane, never within r.
    EXPECT_EQ(MovingSphereTriangle(&contact, &t, &normal, &centre, V3(1, 2, 1), V3(3, 2, 1), 1.0f, kA, kB, kC), 0);
    // Down far beside the triangle.
    EXPECT_EQ(MovingSphereTriangle(&contact, &t, &normal, &centre, V3(2, 3, -3), V3(2, -1, -3), 1.0f, kA, kB, kC),
              0);
    // Resting on the face: t = 0.
    V4 c4, n4, m4;
    EXPECT_EQ(MovingSphereTriangle(&c4, &t, &n4, &m4, V3(1, 0.5f, 1), V3(1, 0.5f, 1), 1.0f, kA, kB, kC), 2);
    EXPECT_EQ(t, 0.0f);
    EXPECT_EQ(c4, V4(1, 0, 1, 1));
    EXPECT_EQ(n4, V4(0, 1, 0, 1));
    EXPECT_EQ(m4, V4(1, 1, 1, 1));
}

// The triangle sweeps as they were before their faster forms, with every
// helper they called, step for step (rounding by the digit loop, which
// RoundDecimals equals bit for bit).
namespace reference {

float Dot(const V3& a, const V3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V3 Cross(const V3& a, const V3& b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float Length(const V3& v) { return std::sqrt(Dot(v, v)); }
float DistSq(const V3& a, const V3& b) { return Dot(a - b, a - b); }
float Round(float x, int n) { return RoundDecimalsByDigits(x, n); }
V3 RoundPoint(const V3& p, int n) { return {Round(p.x, n), Round(p.y, n), Round(p.z, n)}; }
V3 Normalize(const V3& v)
{
    const float lengthSq = v.x * v.x + v.y * v.y + v.z * v.z;
    if (lengthSq == 0.0f)
        return v;
    const float inv = 1.0f / std::sqrt(lengthSq);
    return V3(v.x * inv, v.y * inv, v.z * inv);
}
V3 PositiveZero(V3 v)
{
    if (v.x == 0.0f)
        v.x = 0.0f;
    if (v.y == 0.0f)
        v.y = 0.0f;
    if (v.z == 0.0f)
        v.z = 0.0f;
    return v;
}
PlaneRecord PlaneFromPoints(const V3& a, const V3& b, const V3& c)
{
    const V3 n = PositiveZero(Normalize(Cross(c - a, b - a)));
    return {n, Dot(n, a), Dot(n, n)};
}
int DistancesCrossPlane(float d0, float d1, float r, float* s0)
{
    const float least = r > 0.0f ? r : 0.0f;
    if ((d0 > 0.0f) == (d1 > 0.0f) && std::fabs(d0) > least + RoundingReach(d0) &&
        std::fabs(d1) > least + RoundingReach(d1))
        return 0;
    const float r0 = Round(d0, 4);
    const float r1 = Round(d1, 4);
    if (!(r0 * r1 < 0.0f || r >= std::fabs(r0) || r >= std::fabs(r1)))
        return 0;
    *s0 = r0;
    return 1;
}
int MovingSpherePlaneAt(V3* out, float* t, const V3& v, const V3& c0, float r, const PlaneRecord& plane, float s)
{
    if (r > std::fabs(s)) {
        *t = 0.0f;
        float k = (Dot(plane.n, c0) - plane.d) / plane.nn;
        if (k < 0.0f)
            k = 0.0f;
        *out = c0 - plane.n * k;
        return DistSq(*out, c0) > r * r ? 0 : 1;
    }
    const float dn = Round(Dot(plane.n, v), 4);
    if (dn * s >= 0.0f)
        return 0;
    const float rr = s > 0.0f ? r : -r;
    *t = (rr - s) / dn;
    *out = c0 + v * *t - plane.n * rr;
    return 1;
}
int SweepToPlane(V3* x, float* t, const PlaneRecord& plane, const V3& c0, const V3& c1, float r)
{
    float s0;
    if (!DistancesCrossPlane(Dot(plane.n, c0) - plane.d, Dot(plane.n, c1) - plane.d, r, &s0))
        return 0;
    return MovingSpherePlaneAt(x, t, c1 - c0, c0, r, plane, s0);
}
int PointInTriangle(const V3& p, const V3& a, const V3& b, const V3& c)
{
    if (a == b || b == c || a == c)
        return 0;
    const auto insideAngle = [&p](const V3& corner, const V3& u, const V3& v) {
        const V3 w = Normalize(p - corner);
        const float cosAngle = Dot(u, v);
        return !(cosAngle - Dot(w, u) > kEpsilon || cosAngle - Dot(w, v) > kEpsilon);
    };
    const V3 ab = Normalize(b - a);
    return insideAngle(a, ab, Normalize(c - a)) && insideAngle(b, -ab, Normalize(c - b)) ? 1 : 0;
}
void ClosestPointOnTriangle(V3* out, const V3& p, const V3& a, const V3& b, const V3& c)
{
    const V3 ab = b - a, ac = c - a;
    const V3 ap = p - a;
    const float d1 = Dot(ab, ap), d2 = Dot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f) {
        *out = a;
        return;
    }
    const V3 bp = p - b;
    const float d3 = Dot(ab, bp), d4 = Dot(ac, bp);
    if (d3 >= 0.0f && d3 >= d4) {
        *out = b;
        return;
    }
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) {
        const float den = d1 - d3;
        *out = den != 0.0f ? a + ab * (d1 / den) : V3(a);
        return;
    }
    const V3 cp = p - c;
    const float d5 = Dot(ab, cp), d6 = Dot(ac, cp);
    if (d6 >= 0.0f && d6 >= d5) {
        *out = c;
        return;
    }
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) {
        const float den = d2 - d6;
        *out = den != 0.0f ? a + ac * (d2 / den) : V3(a);
        return;
    }
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && d4 - d3 >= 0.0f && d5 - d6 >= 0.0f) {
        const float s = (d4 - d3) + (d5 - d6);
        *out = s == 0.0f ? V3(b) : b + (c - b) * ((d4 - d3) / s);
        return;
    }
    const float k = 1.0f / (va + vb + vc);
    *out = a + ab * (vb * k) + ac * (vc * k);
}
int RaySphereIntersect(V3* out, const V3& o, const V3& d, const V3& c, float r)
{
    const V3 m = o - c;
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
    return 1;
}

constexpr V3 kUp(0.0f, 1.0f, 0.0f);

int MovingSphereTriangle(V3* contact, float* t, V3* normal, V3* centre, const V3& c0, const V3& c1, float r,
                         const V3& a, const V3& b, const V3& c)
{
    const PlaneRecord plane = PlaneFromPoints(a, b, c);
    V3 x;
    float tt;
    if (!SweepToPlane(&x, &tt, plane, c0, c1, r))
        return 0;
    if (PointInTriangle(x, a, b, c)) {
        V3 n = plane.n;
        if (tt == 0.0f && Length(c0 - x) == 0.0f)
            n = kUp;
        *normal = n;
        *centre = RoundPoint(x + n * r, 3);
        *contact = RoundPoint(x, 4);
        *t = tt;
        return 2;
    }
    V3 k;
    ClosestPointOnTriangle(&k, x, a, b, c);
    const V3 v = c1 - c0;
    const float travel = Length(v);
    V3 dir;
    if (travel == 0.0f) {
        if (DistSq(k, x) > r * r)
            return 0;
        dir = Normalize(k - c0);
    } else {
        dir = Normalize(v);
    }
    V3 hit;
    if (!RaySphereIntersect(&hit, k, -dir, c0, r))
        return 0;
    if (Length(k - hit) > travel)
        return 0;
    const V3 at = c0 + (k - hit);
    *normal = Length(c0 - k) == 0.0f ? kUp : Normalize(at - k);
    *centre = RoundPoint(at, 4);
    *contact = RoundPoint(k, 4);
    const float moved = Length(*centre - c0);
    *t = travel >= kEpsilon && moved >= kEpsilon ? moved / travel : 1.0f;
    return 2;
}

int MovingSphereTriangleContact(V3* contact, V3* normal, const V3& c0, const V3& c1, float r, const V3& a, const V3& b,
                                const V3& c)
{
    const PlaneRecord plane = PlaneFromPoints(a, b, c);
    V3 x;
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
    V3 k, hit;
    ClosestPointOnTriangle(&k, x, a, b, c);
    if (!RaySphereIntersect(&hit, k, -Normalize(c1 - c0), c0, r))
        return 0;
    *normal = Normalize(c0 - hit);
    *contact = k;
    return 2;
}

// How far the reference sweep's sphere must move to touch the nearest
// point of the triangle, and how far it moves, for a sweep that gets as far
// as that test.
bool ReachAndTravel(const V3& c0, const V3& c1, float r, const V3& a, const V3& b, const V3& c, float* reach,
                    float* travel)
{
    const PlaneRecord plane = PlaneFromPoints(a, b, c);
    V3 x, k, hit;
    float t;
    if (!SweepToPlane(&x, &t, plane, c0, c1, r) || PointInTriangle(x, a, b, c))
        return false;
    ClosestPointOnTriangle(&k, x, a, b, c);
    *travel = Length(c1 - c0);
    if (*travel == 0.0f || !RaySphereIntersect(&hit, k, -Normalize(c1 - c0), c0, r))
        return false;
    *reach = Length(k - hit);
    return true;
}

} // namespace reference

// Equal bits, or NaN in both (which NaN an operation on NaNs gives depends
// on the order the compiler picks for the operands).
bool SameBits(float a, float b)
{
    return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b));
}
bool SameBits(const V3& u, const V3& v)
{
    return SameBits(u.x, v.x) && SameBits(u.y, v.y) && SameBits(u.z, v.z);
}

// Bit for bit the reference over random triangles and sweeps near them (the
// benchmark's kind of case), with coordinates that are 0, -0, repeated,
// huge, tiny or not finite mixed in, resting and parallel sweeps and radii
// of every size; a miss leaves the outputs alone. The forms on a triangle
// record and the answer-only forms answer the same, and the nearest point
// of the triangle to the start is the reference's.
TEST(SphereTriangle, SweepsEqualTheReference)
{
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const float specials[] = {0.0f, -0.0f, 1.0f, -1.0f, 0.5f, 1e-30f, 1e30f, 3e38f, inf, -inf, nan};
    const float radii[] = {0.5f, 0.5f, 0.5f, 1.0f, 0.25f, 0.0f, -0.5f, 1e-4f, 3.0f, 1e6f, nan};
    std::mt19937 rng(91);
    std::uniform_real_distribution<float> pos(-10, 10), edge(-2, 2);
    std::uniform_int_distribution<int> pick(0, static_cast<int>(std::size(specials)) - 1), kind(0, 19),
        radius(0, static_cast<int>(std::size(radii)) - 1);
    const auto coordinate = [&](float base) { return kind(rng) == 0 ? specials[pick(rng)] : base + edge(rng); };
    const auto near = [&](const V3& base) { return V3(coordinate(base.x), coordinate(base.y), coordinate(base.z)); };
    int kinds[5] = {};
    for (int i = 0; i < 300000; ++i) {
        const V3 a(pos(rng), pos(rng), pos(rng));
        const V3 b = kind(rng) == 0 ? a : near(a);
        const V3 c = kind(rng) == 0 ? b : near(a);
        const V3 mid = (a + b + c) * (1.0f / 3.0f);
        const V3 c0 = near(mid);
        // Resting, moving along the plane, or anywhere.
        const int how = kind(rng);
        const V3 c1 = how == 0 ? c0 : how == 1 ? c0 + (b - a) * 0.5f : near(mid);
        const float r = radii[radius(rng)];
        const V3 untouched(7, 8, 9);
        V3 k = untouched, n = untouched, m = untouched, wk = untouched, wn = untouched, wm = untouched;
        float t = 5.0f, wt = 5.0f;
        const int want = reference::MovingSphereTriangle(&wk, &wt, &wn, &wm, c0, c1, r, a, b, c);
        ASSERT_EQ(MovingSphereTriangle(&k, &t, &n, &m, c0, c1, r, a, b, c), want) << i;
        ASSERT_TRUE(SameBits(k, wk) && SameBits(n, wn) && SameBits(m, wm) && SameBits(t, wt)) << i;
        k = n = m = untouched;
        t = 5.0f;
        ASSERT_EQ(MovingSphereTriangle(&k, &t, &n, &m, c0, c1, r, MakeTriangleRecord(a, b, c)), want) << i;
        ASSERT_TRUE(SameBits(k, wk) && SameBits(n, wn) && SameBits(m, wm) && SameBits(t, wt)) << i;
        ASSERT_EQ(MovingSphereMeetsTriangle(c0, c1, r, a, b, c), want) << i;
        ASSERT_EQ(MovingSphereMeetsTriangle(c0, c1, r, MakeTriangleRecord(a, b, c)), want) << i;
        ASSERT_EQ(PointInTriangle(c0, MakeTriangleRecord(a, b, c)), reference::PointInTriangle(c0, a, b, c)) << i;
        ASSERT_EQ(PointInTriangle(c0, a, b, c), reference::PointInTriangle(c0, a, b, c)) << i;
        V3 closest, wantClosest;
        ClosestPointOnTriangle(&closest, c0, a, b, c);
        reference::ClosestPointOnTriangle(&wantClosest, c0, a, b, c);
        ASSERT_TRUE(SameBits(closest, wantClosest)) << i;
        k = n = wk = wn = untouched;
        const int wantContact = reference::MovingSphereTriangleContact(&wk, &wn, c0, c1, r, a, b, c);
        ASSERT_EQ(MovingSphereTriangleContact(&k, &n, c0, c1, r, a, b, c), wantContact) << i;
        ASSERT_TRUE(SameBits(k, wk) && SameBits(n, wn)) << i;
        ++kinds[want != 0 ? 0 : 1];
        ++kinds[2 + wantContact];
    }
    // Hits and misses, face and edge contacts are all well represented.
    for (const int n : kinds)
        EXPECT_GT(n, 10000);
}

// Every form of the sweep against the reference, bit for bit: its answer,
// and its outputs on a hit (left alone on a miss).
::testing::AssertionResult SweepsMatch(const V3& c0, const V3& c1, float r, const V3& a, const V3& b, const V3& c)
{
    const V3 untouched(7, 8, 9);
    V3 wk = untouched, wn = untouched, wm = untouched;
    float wt = 5.0f;
    const int want = reference::MovingSphereTriangle(&wk, &wt, &wn, &wm, c0, c1, r, a, b, c);
    const TriangleRecord record = MakeTriangleRecord(a, b, c);
    for (int form = 0; form < 2; ++form) {
        V3 k = untouched, n = untouched, m = untouched;
        float t = 5.0f;
        const int got = form == 0 ? MovingSphereTriangle(&k, &t, &n, &m, c0, c1, r, a, b, c)
                                  : MovingSphereTriangle(&k, &t, &n, &m, c0, c1, r, record);
        if (got != want || !(SameBits(k, wk) && SameBits(n, wn) && SameBits(m, wm) && SameBits(t, wt)))
            return ::testing::AssertionFailure() << "form " << form << " answers " << got << ", want " << want;
    }
    if (MovingSphereMeetsTriangle(c0, c1, r, a, b, c) != want || MovingSphereMeetsTriangle(c0, c1, r, record) != want)
        return ::testing::AssertionFailure() << "the answer-only forms differ";
    return ::testing::AssertionSuccess();
}

// Sweeps that pass a corner or an edge point at about their radius, just
// inside and just outside, and along lines nearly through it: where the ray
// test decides by the least margin. Bit for bit the reference, on corners
// and records.
TEST(SphereTriangle, GrazingSweepsEqualTheReference)
{
    const float offsets[] = {-1e-3f, -1e-5f, -1e-6f, 0.0f, 1e-6f, 1e-5f, 1e-3f};
    std::mt19937 rng(17);
    std::uniform_real_distribution<float> pos(-10, 10), edge(-2, 2), unit(-1, 1), share(0, 1), length(0.01f, 6);
    int hits = 0, misses = 0;
    for (int i = 0; i < 40000; ++i) {
        const V3 a(pos(rng), pos(rng), pos(rng));
        const V3 b = a + V3(edge(rng), edge(rng), edge(rng)), c = a + V3(edge(rng), edge(rng), edge(rng));
        // A point of edge ab (a corner at 0 or 1), the motion, and a side
        // square to the motion at the radius, give or take an offset.
        const float at = i % 3 == 0 ? 0.0f : i % 3 == 1 ? 1.0f : share(rng);
        const V3 k = a + (b - a) * at;
        const V3 d = reference::Normalize(V3(unit(rng), unit(rng), unit(rng)));
        const V3 side = reference::Normalize(reference::Cross(d, V3(unit(rng), unit(rng), unit(rng))));
        const float r = i % 2 == 0 ? 0.5f : share(rng) * 2;
        const float reach = i % 5 == 0 ? r * share(rng) : r * (1 + offsets[i % std::size(offsets)]);
        const float before = length(rng);
        const V3 c0 = k + side * reach - d * before;
        const V3 c1 = c0 + d * (i % 4 == 0 ? before * share(rng) : before + length(rng));
        ASSERT_TRUE(SweepsMatch(c0, c1, r, a, b, c)) << i;
        ++(MovingSphereMeetsTriangle(c0, c1, r, a, b, c) != 0 ? hits : misses);
    }
    EXPECT_GT(hits, 4000);
    EXPECT_GT(misses, 4000);
}

// Motions whose squared length is subnormal, or underflows to 0 while the
// motion is not 0 (the sweep then aims at the nearest point instead), from
// starts near the origin beside triangles around it; and worlds scaled
// from 1e-21 to 1e21, where the triangles' own squares underflow or
// overflow too; some motions with an infinite or NaN end. The plane the
// corner form makes beside the motion's length is PlaneFromPoints'.
TEST(SphereTriangle, MotionsOfEveryLengthEqualTheReference)
{
    const float scales[] = {1.0f, 1e-18f, 1e-21f, 1e18f, 1e20f, 1e21f};
    const float steps[] = {1e-20f, 1e-22f, 1e-23f, 1e-25f, 1e-30f, 1e-40f, 1e-45f};
    const float ends[] = {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::quiet_NaN()};
    std::mt19937 rng(53);
    std::uniform_real_distribution<float> pos(-10, 10), edge(-2, 2), unit(-1, 1), radius(0.25f, 3);
    std::uniform_int_distribution<int> kind(0, 19), end(0, static_cast<int>(std::size(ends)) - 1);
    int vanishing = 0, hits = 0;
    for (int i = 0; i < 60000; ++i) {
        V3 a, b, c, c0, c1;
        float r;
        if (i % 2 == 0) {
            const float w = scales[i / 2 % std::size(scales)];
            a = V3(pos(rng), pos(rng), pos(rng));
            b = a + V3(edge(rng), edge(rng), edge(rng));
            c = a + V3(edge(rng), edge(rng), edge(rng));
            const V3 mid = (a + b + c) * (1.0f / 3.0f);
            c0 = (mid + V3(edge(rng), edge(rng), edge(rng))) * w;
            c1 = (mid + V3(edge(rng), edge(rng), edge(rng))) * w;
            a = a * w;
            b = b * w;
            c = c * w;
            r = 0.5f * w;
        } else {
            const float step = steps[i / 2 % std::size(steps)];
            a = V3(edge(rng), edge(rng), edge(rng));
            b = V3(edge(rng), edge(rng), edge(rng));
            c = V3(edge(rng), edge(rng), edge(rng));
            c0 = V3(unit(rng), unit(rng), unit(rng)) * (step * 100.0f);
            c1 = c0 + V3(unit(rng), unit(rng), unit(rng)) * step;
            r = radius(rng);
        }
        if (kind(rng) == 0)
            c1.y = ends[end(rng)];
        ASSERT_TRUE(SweepsMatch(c0, c1, r, a, b, c)) << i;
        // The corner form's plane, made beside the motion's length.
        const PlaneRecord plane = detail::PlaneOfCorners(a, b, c).plane, want = PlaneFromPoints(a, b, c);
        ASSERT_TRUE(SameBits(plane.n, want.n) && SameBits(plane.d, want.d) && SameBits(plane.nn, want.nn)) << i;
        V3 k, n, m;
        float t;
        const int hit = reference::MovingSphereTriangle(&k, &t, &n, &m, c0, c1, r, a, b, c);
        hits += hit != 0;
        vanishing += hit != 0 && reference::Length(c1 - c0) == 0.0f && !(c1 == c0);
    }
    EXPECT_GT(vanishing, 10000);
    EXPECT_GT(hits, 30000);
}

// Sweeps that end where they reach an edge or corner, to a few units in the
// last place either way: the reach test decides by nothing.
TEST(SphereTriangle, SweepsEndingAtTheirReachEqualTheReference)
{
    std::mt19937 rng(29);
    std::uniform_real_distribution<float> pos(-10, 10), edge(-2, 2), unit(-1, 1), share(0, 1), length(0.01f, 6);
    int exact = 0, shorter = 0, longer = 0;
    for (int i = 0; i < 20000; ++i) {
        const V3 a(pos(rng), pos(rng), pos(rng));
        const V3 b = a + V3(edge(rng), edge(rng), edge(rng)), c = a + V3(edge(rng), edge(rng), edge(rng));
        const V3 k = a + (b - a) * (i % 3 == 0 ? 0.0f : share(rng));
        const V3 d = reference::Normalize(V3(unit(rng), unit(rng), unit(rng)));
        const V3 side = reference::Normalize(reference::Cross(d, V3(unit(rng), unit(rng), unit(rng))));
        const float r = 0.25f + share(rng);
        const V3 c0 = k + side * (r * share(rng)) - d * length(rng);
        float reach, travel;
        if (!reference::ReachAndTravel(c0, c0 + d * 12.0f, r, a, b, c, &reach, &travel))
            continue;
        float end = reach;
        for (int step = 0; step < 3; ++step)
            end = std::nextafter(end, 0.0f);
        for (int step = 0; step < 7; ++step, end = std::nextafter(end, 100.0f)) {
            const V3 c1 = c0 + d * end;
            ASSERT_TRUE(SweepsMatch(c0, c1, r, a, b, c)) << i << " step " << step;
            if (reference::ReachAndTravel(c0, c1, r, a, b, c, &reach, &travel))
                ++(reach == travel ? exact : reach > travel ? shorter : longer);
        }
    }
    EXPECT_GT(exact, 8000);
    EXPECT_GT(shorter, 20000);
    EXPECT_GT(longer, 20000);
}

TEST(SphereTriangle, ContactKinds)
{
    V3 contact, normal;
    EXPECT_EQ(MovingSphereTriangleContact(&contact, &normal, V3(1, 3, 1), V3(1, -1, 1), 1.0f, kA, kB, kC), 1);
    EXPECT_EQ(contact, V3(1, 0, 1));
    EXPECT_EQ(normal, V3(0, 1, 0));
    EXPECT_EQ(MovingSphereTriangleContact(&contact, &normal, V3(2, 3, -0.5f), V3(2, -1, -0.5f), 1.0f, kA, kB, kC), 2);
    ExpectNear(contact, V3(2, 0, 0));
    ExpectNear(normal, V3(0, 0.8660254f, -0.5f));
    // Already touching an edge: the nearest point of the triangle, and the
    // normal from it to the centre.
    EXPECT_EQ(MovingSphereTriangleContact(&contact, &normal, V3(2, 0.5f, -0.5f), V3(2, 0.5f, -0.5f), 1.0f, kA, kB, kC),
              1);
    ExpectNear(contact, V3(2, 0, 0));
    ExpectNear(normal, V3(0, 0.70710677f, -0.70710677f));
    EXPECT_EQ(MovingSphereTriangleContact(&contact, &normal, V3(1, 2, 1), V3(3, 2, 1), 1.0f, kA, kB, kC), 0);
}

const V3 kMax(1, 1, 1), kMin(-1, -1, -1);

TEST(SphereBox, FaceEdgeAndVertexRegions)
{
    struct Case {
        const char* what;
        V3 c0, c1;
        int want;
    };
    const Case cases[] = {
        {"face", {0, 3, 0}, {0, -3, 0}, 1},
        {"standing still, touching", {1.5f, 0, 0}, {1.5f, 0, 0}, 1},
        {"standing still, apart", {1.6f, 0, 0}, {1.6f, 0, 0}, 0},
        {"edge", {1.3f, 3, 0}, {1.3f, -3, 0}, 1},
        {"edge region, past the rounded edge", {-0.1f, 3, 0}, {3, -0.1f, 0}, 0},
        {"vertex", {1.3f, 3, 1.3f}, {1.3f, -3, 1.3f}, 1},
        {"vertex region, past the rounded corner", {1.4f, 3, 1.4f}, {1.4f, -3, 1.4f}, 0},
        {"beside the grown box", {1.6f, 3, 0}, {1.6f, -3, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        V3 out(9, 9, 9);
        EXPECT_EQ(MovingSphereAabb(&out, c.c0, c.c1, 0.5f, kMax, kMin), c.want);
        if (c.want)
            EXPECT_EQ(PointInAabb(out, kMax + V3(0.5f, 0.5f, 0.5f), kMin - V3(0.5f, 0.5f, 0.5f)), 1);
        else
            EXPECT_EQ(out, V3(9, 9, 9));
    }
    V4 o4(0, 0, 0, 0);
    EXPECT_EQ(MovingSphereAabb(&o4, V3(0, 3, 0), V3(0, -3, 0), 0.5f, kMax, kMin), 1);
    EXPECT_EQ(o4, V4(0, 1.5f, 0, 1));
}

// Squared distance from the segment to the box: convex along the segment,
// so a ternary search finds its minimum.
float SegmentBoxDistance(const V3& c0, const V3& c1, const V3& max, const V3& min)
{
    float lo = 0, hi = 1;
    const auto at = [&](float t) { return PointAabbDistanceSq(c0 + (c1 - c0) * t, max, min); };
    for (int i = 0; i < 100; ++i) {
        const float m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
        (at(m1) < at(m2) ? hi : lo) = at(m1) < at(m2) ? m2 : m1;
    }
    return std::sqrt(std::min({at(lo), at(0), at(1)}));
}

// The answer is 1 exactly when the moving sphere comes within r of the box.
TEST(SphereBox, AnswersExactlyWhenTheSphereTouches)
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(-3, 3), size(0.1f, 1.5f), radius(0.05f, 1.0f);
    int checked = 0, hits = 0;
    for (int i = 0; i < 20000; ++i) {
        const V3 centre(pos(rng) * 0.3f, pos(rng) * 0.3f, pos(rng) * 0.3f);
        const V3 half(size(rng), size(rng), size(rng));
        const V3 max = centre + half, min = centre - half;
        const V3 c0(pos(rng), pos(rng), pos(rng)), c1(pos(rng), pos(rng), pos(rng));
        const float r = radius(rng);
        const float d = SegmentBoxDistance(c0, c1, max, min);
        if (std::fabs(d - r) < 1e-3f)
            continue; // too close to call in single precision
        V3 out;
        const int got = MovingSphereAabb(&out, c0, c1, r, max, min);
        ASSERT_EQ(got, d < r ? 1 : 0) << "case " << i << " distance " << d << " radius " << r;
        if (got) {
            const V3 grow(r + 1e-4f, r + 1e-4f, r + 1e-4f);
            ASSERT_EQ(PointInAabb(out, max + grow, min - grow), 1) << "case " << i;
        }
        ++checked;
        hits += got;
    }
    EXPECT_GT(checked, 19000);
    EXPECT_GT(hits, 2000);
}

} // namespace
