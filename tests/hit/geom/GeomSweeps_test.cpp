#include "hit/geom/GeomSweeps.h"

#include "hit/geom/GeomPrimitives.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
