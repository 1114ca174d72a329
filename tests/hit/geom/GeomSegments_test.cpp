/*
 * Checks closest points, capsule contacts and segment-against-box queries on small axis-aligned
 * cases whose answers can be worked out by hand. Queries return a squared distance or an int code
 * and write points through pointers. The tests reuse those output variables from call to call, so
 * a check on a point belongs to the latest query and must stay right after it. Vectors with four
 * components go through the same queries to show that w comes back as 1.
 */
#include "hit/geom/GeomSegments.h"

#include <gtest/gtest.h>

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

// The segment and box queries here take the maximum corner before the minimum; BoxCorners takes
// the minimum first.
const V3 kMax(1, 1, 1), kMin(-1, -1, -1);

TEST(SegSeg, ParallelTwoPointsAndCrossing)
{
    V3 c1, c2;
    // Parallel: s starts at 0 and t is clamped, then s follows.
    EXPECT_FLOAT_EQ(ClosestPointsSegSeg(&c1, &c2, V3(0, 0, 0), V3(4, 0, 0), V3(1, 1, 0), V3(3, 1, 0)), 1.0f);
    // The origin projects onto the second segment at t = -0.5, clamped to 0, which is (1, 1, 0);
    // projecting that back gives s = 1/4, so x = 1.
    ExpectNear(c1, V3(1, 0, 0));
    ExpectNear(c2, V3(1, 1, 0));
    // Both segments have no length, so this is point to point: 2 apart, returned squared as 4.
    EXPECT_FLOAT_EQ(ClosestPointsSegSeg(&c1, &c2, V3(1, 2, 3), V3(1, 2, 3), V3(1, 2, 5), V3(1, 2, 5)), 4.0f);
    EXPECT_EQ(c1, V3(1, 2, 3));
    EXPECT_EQ(c2, V3(1, 2, 5));
    // w starts at 0, so the 1 expected below can only come from the call.
    V4 w1(0, 0, 0, 0), w2(0, 0, 0, 0);
    EXPECT_FLOAT_EQ(ClosestPointsSegSeg(&w1, &w2, V3(-1, 0, 0), V3(1, 0, 0), V3(0, 2, -1), V3(0, 2, 1)), 4.0f);
    EXPECT_EQ(w1, V4(0, 0, 0, 1));
    EXPECT_EQ(w2, V4(0, 2, 0, 1));
}

TEST(Capsules, TouchingAndPushPoints)
{
    const V3 a(0, 0, 0), b(4, 0, 0);
    EXPECT_EQ(CapsuleCapsuleTest(a, b, 1.0f, V3(0, 2, 0), V3(4, 2, 0), 1.0f), 1); // touching overlaps
    EXPECT_EQ(CapsuleCapsuleTest(a, b, 1.0f, V3(0, 2.01f, 0), V3(4, 2.01f, 0), 1.0f), 0);
    V3 out;
    // The axes are 1.5 apart, less than the radii's sum of 2. The point lies one radius from
    // capsule 2's axis towards capsule 1: 1.5 - 1 = 0.5.
    EXPECT_EQ(CapsulePushPoint(&out, a, b, 1.0f, V3(0, 1.5f, 0), V3(4, 1.5f, 0), 1.0f), 1);
    ExpectNear(out, V3(0, 0.5f, 0)); // capsule 2's surface facing capsule 1
    EXPECT_EQ(CapsulePushPoint(&out, a, b, 1.0f, V3(0, 3, 0), V3(4, 3, 0), 1.0f), 0);
    // The centre is 1 from the axis and the radii add up to 1.1. The point is on the capsule's
    // surface, at 0.6, not on the sphere's, at 0.5.
    EXPECT_EQ(SphereCapsulePushPoint(&out, V3(2, 1, 0), 0.5f, a, b, 0.6f), 1);
    ExpectNear(out, V3(2, 0.6f, 0));
    EXPECT_EQ(SphereCapsulePushPoint(&out, V3(2, 0, 0), 0.5f, a, b, 0.6f), 1);
    EXPECT_EQ(out, V3(2, 0, 0)); // on the axis: the axis point
    V4 o4(0, 0, 0, 0);
    // A segment shorter than 0.001 is a point against the capsule.
    EXPECT_EQ(CapsuleSegmentContact(&o4, V3(2, 0.5f, 0), V3(2, 0.5f, 0), a, b, 0.7f), 1);
    EXPECT_EQ(o4, V4(2, 0.7f, 0, 1));
    EXPECT_EQ(CapsuleSegmentContact(&o4, V3(2, 0.5f, -3), V3(2, 0.5f, 3), a, b, 0.7f), 1);
    EXPECT_NEAR(o4.y, 0.7f, 1e-6f);
    EXPECT_EQ(CapsuleSegmentContact(&o4, V3(2, 0.8f, -3), V3(2, 0.8f, 3), a, b, 0.7f), 0);
}

TEST(SegmentBox, SeparatingAxesAndSlabs)
{
    const V3 unitMax(1, 1, 1), unitMin(0, 0, 0);
    struct Case {
        const char* what;
        V3 p, q, max, min;
        int overlap;
    };
    // In the last case x + y stays 2.2 along the segment while the box reaches only 2. Its x, y
    // and z ranges all overlap the box's, so only an axis crossed with the segment's direction
    // separates them.
    const Case cases[] = {
        {"point inside", {0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, kMax, kMin, 1},
        {"point outside", {1.5f, 0, 0}, {1.5f, 0, 0}, kMax, kMin, 0},
        {"along a face", {1, -2, 0}, {1, 2, 0}, kMax, kMin, 1},
        {"through", {-3, 0.2f, 0.1f}, {3, -0.2f, 0}, kMax, kMin, 1},
        {"beside the corner, diagonally", {0.6f, 1.6f, 0.5f}, {1.6f, 0.6f, 0.5f}, unitMax, unitMin, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SegmentAabbTest(c.p, c.q, c.max, c.min), c.overlap);
    }
    // The sentinel shows that a miss leaves the output alone.
    V3 out(7, 7, 7);
    EXPECT_EQ(SegmentAabbClip(&out, V3(0.6f, 1.6f, 0.5f), V3(1.6f, 0.6f, 0.5f), unitMax, unitMin), 0);
    EXPECT_EQ(out, V3(7, 7, 7));
    EXPECT_EQ(SegmentAabbClip(&out, V3(-3, 0, 0), V3(3, 0, 0), kMax, kMin), 1);
    EXPECT_EQ(out, V3(-1, 0, 0));
    EXPECT_EQ(SegmentAabbClip(&out, V3(0.5f, 0.5f, 0.5f), V3(0.5f, 0.5f, 9), kMax, kMin), 1);
    EXPECT_EQ(out, V3(0.5f, 0.5f, 0.5f)); // starts inside
    EXPECT_EQ(SegmentAabbClip(&out, V3(2, 0, -3), V3(2, 0, 3), kMax, kMin), 0); // parallel outside

    D3DXMATRIX placed;
    D3DXMatrixTranslation(&placed, 10, 0, 0);
    EXPECT_EQ(SegmentObbTest(V3(10, -5, 0), V3(10, 5, 0), kMax, kMin, placed), 1);
    // This segment would hit the box if the matrix were ignored.
    EXPECT_EQ(SegmentObbTest(V3(0, -5, 0), V3(0, 5, 0), kMax, kMin, placed), 0);
}

TEST(SegmentBox, CapsuleAgainstGrownBox)
{
    EXPECT_EQ(CapsuleAabbTest(V3(1.4f, -5, 0), V3(1.4f, 5, 0), 0.5f, kMax, kMin), 1);
    EXPECT_EQ(CapsuleAabbTest(V3(1.4f, -5, 0), V3(1.4f, 5, 0), 0.3f, kMax, kMin), 0);
    // Corners of the grown box are square.
    EXPECT_EQ(CapsuleAabbTest(V3(1.45f, -5, 1.45f), V3(1.45f, 5, 1.45f), 0.5f, kMax, kMin), 1);
    // A point capsule is a sphere.
    EXPECT_EQ(CapsuleAabbTest(V3(1.4f, 1.4f, 0), V3(1.4f, 1.4f, 0), 0.5f, kMax, kMin), 0);
    // The centre is 0.4 outside in both x and y, about 0.566 from the box's edge, so the radii 0.5
    // and 0.6 fall either side of touching.
    EXPECT_EQ(CapsuleAabbTest(V3(1.4f, 1.4f, 0), V3(1.4f, 1.4f, 0), 0.6f, kMax, kMin), 1);
}

TEST(SegmentBox, CornersInOrder)
{
    V4 corners[8];
    BoxCorners(corners, V4(0, 0, 0, 5), V4(1, 2, 3, 9));
    // Corners come in pairs, low y then high y, going round the box in x and z. Each takes w from
    // the first argument, 5, and the 9 is dropped.
    const V4 want[8] = {{0, 0, 0, 5}, {0, 2, 0, 5}, {1, 0, 0, 5}, {1, 2, 0, 5},
                        {1, 0, 3, 5}, {1, 2, 3, 5}, {0, 0, 3, 5}, {0, 2, 3, 5}};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(corners[i], want[i]) << i;
}

TEST(SegmentBox, FacesBetweenObjectAndViewer)
{
    struct Case {
        const char* what;
        V3 p, q;
        int result;
        unsigned mask;
    };
    // Here p is the object and q the viewer. A result of 0 covers both an object near the skin and
    // no face crossed; only the mask tells them apart.
    const Case cases[] = {
        {"viewer inside", {0, -5, 0}, {0, 0.5f, 0}, 1, 99},
        {"through two faces", {0, -3, 0}, {0, 5, 0}, 2, 3},
        {"one face, object in the inner box", {0, 0, 0}, {0, 5, 0}, 4, 1},
        {"one face, object near the skin", {0, 0.8f, 0}, {0, 5, 0}, 0, 1},
        {"one face, object beyond the centre", {0, -0.5f, 0}, {0, 5, 0}, 2, 1},
        {"no face", {3, 0, 0}, {3, 5, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting at 99 shows that the viewer-inside case leaves the mask unwritten, while a miss
        // sets it to 0.
        unsigned mask = 99;
        EXPECT_EQ(SegmentBoxFaces(&mask, c.p, c.q, kMax, kMin, nullptr), c.result);
        EXPECT_EQ(mask, c.mask);
    }
    D3DXMATRIX placed;
    D3DXMatrixTranslation(&placed, 10, 0, 0);
    unsigned mask = 0;
    EXPECT_EQ(SegmentBoxFaces(&mask, V3(10, 0, 0), V3(10, 5, 0), kMax, kMin, &placed), 4);
    // A box scaled by 4 keeps an inner margin of 0.6 / 4 in its own frame.
    D3DXMATRIX scaled;
    D3DXMatrixScaling(&scaled, 4, 4, 4);
    // In the box's frame the object is at 3.2 / 4 = 0.8, within the inner limit of 1 - 0.15 =
    // 0.85. With no matrix, y = 3.2 is already outside the box and the segment leads away.
    EXPECT_EQ(SegmentBoxFaces(&mask, V3(0, 3.2f, 0), V3(0, 20, 0), kMax, kMin, &scaled), 4);
    EXPECT_EQ(SegmentBoxFaces(&mask, V3(0, 3.2f, 0), V3(0, 20, 0), kMax, kMin, nullptr), 0);
}

} // namespace
