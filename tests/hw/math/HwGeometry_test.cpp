#include "hw/math/HwGeometry.h"

#include "hw/math/HwAngle.h"
#include "platform/math/MathExpect.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(HwGeometry, Vec3NormalizeScalesAndLeavesZeroAlone)
{
    D3DXVECTOR3 v(0, 3, 4), out;
    ExpectNear(*Vec3Normalize(&out, &v), D3DXVECTOR3(0, 0.6f, 0.8f), 1e-7f);
    Vec3Normalize(&v, &v);
    EXPECT_EQ(v, out);
    const D3DXVECTOR3 zero(0, 0, 0);
    EXPECT_EQ(*Vec3Normalize(&out, &zero), zero);
    // A tiny vector whose squared length is not 0 still normalises.
    const D3DXVECTOR3 tiny(1e-19f, 0, 0);
    ExpectNear(*Vec3Normalize(&out, &tiny), D3DXVECTOR3(1, 0, 0), 1e-6f);
}

TEST(HwGeometry, Distances)
{
    const D3DXVECTOR3 a(1, 2, 3), b(4, 6, 3);
    EXPECT_EQ(Hw::DistanceSq(a, b), 25.0f);
    EXPECT_EQ(Hw::Distance(a, b), 5.0f);
    EXPECT_EQ(Hw::DistanceSqXZ(a, b), 9.0f);
    EXPECT_EQ(Hw::DistanceXZ(a, b), 3.0f);
    // Four-float records ignore w.
    EXPECT_EQ(Hw::Distance(D3DXVECTOR4(a, 100), D3DXVECTOR4(b, -7)), 5.0f);
}

TEST(HwGeometry, DirectionAnglesUseYawFromPlusZ)
{
    float pitch = 9, yaw = 9;
    Hw::DirectionAngles(&pitch, &yaw, D3DXVECTOR3(1, 0, 0), D3DXVECTOR3(0, 0, 0));
    EXPECT_FLOAT_EQ(yaw, Hw::kHalfPi);
    EXPECT_EQ(pitch, 0.0f);
    Hw::DirectionAngles(&pitch, &yaw, D3DXVECTOR3(0, 1, 2), D3DXVECTOR3(0, 0, 1));
    EXPECT_FLOAT_EQ(pitch, Hw::kPi / 4);
    EXPECT_EQ(yaw, 0.0f);
}

TEST(HwGeometry, IsYawWithinIsInclusiveAndWraps)
{
    const D3DXVECTOR3 origin(0, 0, 0), ahead(0, 0, 5);
    EXPECT_EQ(Hw::IsYawWithin(ahead, origin, 0.0f, 0.0f), 1);
    // Direction (1, 0, 1): yaw pi/4, tolerance exactly that difference.
    const D3DXVECTOR3 diagonal(1, 0, 1);
    const float diff = std::atan2(1.0f, 1.0f);
    EXPECT_EQ(Hw::IsYawWithin(diagonal, origin, 0.0f, diff), 1);
    EXPECT_EQ(Hw::IsYawWithin(diagonal, origin, 0.0f, std::nextafter(diff, 0.0f)), 0);
    // Behind: yaw pi against a facing of -3.0 is 0.14 away after wrapping.
    const D3DXVECTOR3 behind(0, 0, -1);
    EXPECT_EQ(Hw::IsYawWithin(behind, origin, -3.0f, 0.15f), 1);
    EXPECT_EQ(Hw::IsYawWithin(behind, origin, -3.0f, 0.1f), 0);
}

TEST(HwGeometry, YawOffsetClamped)
{
    const D3DXVECTOR3 b(1, 0, 1);
    EXPECT_EQ(Hw::YawOffsetClamped(D3DXVECTOR3(1, 5, 1), b, 0.7f, 1.0f), 0.0f);
    EXPECT_FLOAT_EQ(Hw::YawOffsetClamped(D3DXVECTOR3(2, 0, 1), b, 0.0f, 3.0f), Hw::kHalfPi);
    EXPECT_EQ(Hw::YawOffsetClamped(D3DXVECTOR3(2, 0, 1), b, 0.0f, 0.5f), 0.5f);
    EXPECT_EQ(Hw::YawOffsetClamped(D3DXVECTOR3(0, 0, 1), b, 0.0f, 0.5f), -0.5f);
}

TEST(HwGeometry, PointLineDistance)
{
    const D3DXVECTOR3 a(0, 0, 0), b(2, 0, 0);
    EXPECT_FLOAT_EQ(Hw::PointLineDistance(D3DXVECTOR3(5, 3, 4), a, b), 5.0f);
    // A point on the line is at distance 0, never NaN from rounding.
    const D3DXVECTOR3 a2(0.1f, 0.2f, 0.3f), b2(1.7f, -2.9f, 3.3f);
    const D3DXVECTOR3 on = a2 + (b2 - a2) * 0.37f;
    const float d = Hw::PointLineDistance(on, a2, b2);
    EXPECT_FALSE(std::isnan(d));
    EXPECT_NEAR(d, 0.0f, 1e-3f);
    // a = b: distance to the point.
    EXPECT_FLOAT_EQ(Hw::PointLineDistance(D3DXVECTOR3(3, 4, 0), a, a), 5.0f);
}

TEST(HwGeometry, PointSegmentDistanceTable)
{
    const D3DXVECTOR3 a(0, 0, 0), b(10, 0, 0);
    const struct {
        D3DXVECTOR3 p;
        float distance;
        D3DXVECTOR3 closest;
    } cases[] = {
        {{5, 3, 0}, 3.0f, {5, 0, 0}},     // beside the middle
        {{13, 4, 0}, 5.0f, {10, 0, 0}},   // beyond b: |p - b|, closest b
        {{-3, 0, 4}, 5.0f, {0, 0, 0}},    // before a
    };
    for (const auto& c : cases) {
        D3DXVECTOR3 closest;
        EXPECT_FLOAT_EQ(Hw::PointSegmentDistance(c.p, a, b, &closest), c.distance);
        EXPECT_EQ(closest, c.closest);
    }
    EXPECT_FLOAT_EQ(Hw::PointSegmentDistance(D3DXVECTOR3(5, 3, 0), a, b), 3.0f);
    // Zero-length segment: the distance to its point, no division by zero.
    D3DXVECTOR3 closest;
    EXPECT_FLOAT_EQ(Hw::PointSegmentDistance(D3DXVECTOR3(3, 4, 0), a, a, &closest), 5.0f);
    EXPECT_EQ(closest, a);
}

TEST(HwGeometry, SegmentSegmentDistance)
{
    // Crossing segments, one above the other.
    EXPECT_FLOAT_EQ(Hw::SegmentSegmentDistance(D3DXVECTOR3(-1, 0, 0), D3DXVECTOR3(1, 0, 0), D3DXVECTOR3(0, 2, -1),
                                               D3DXVECTOR3(0, 2, 1)),
                    2.0f);
    // Skew with both parameters clamped: end point to end point.
    EXPECT_FLOAT_EQ(Hw::SegmentSegmentDistance(D3DXVECTOR3(0, 0, 0), D3DXVECTOR3(1, 0, 0), D3DXVECTOR3(4, 4, 0),
                                               D3DXVECTOR3(4, 4, 3)),
                    5.0f);
    // s clamps from 1 and t from -0.5: end of A to start of B.
    EXPECT_FLOAT_EQ(Hw::SegmentSegmentDistance(D3DXVECTOR3(0, 0, 0), D3DXVECTOR3(2, 0, 0), D3DXVECTOR3(3, 1, 0),
                                               D3DXVECTOR3(5, 3, 0)),
                    std::sqrt(2.0f));
}

TEST(HwGeometry, SegmentSegmentDistanceOfParallelAndPointSegmentsIsFinite)
{
    const struct {
        D3DXVECTOR3 a0, a1, b0, b1;
        float distance;
    } cases[] = {
        {{0, 0, 0}, {4, 0, 0}, {1, 3, 0}, {2, 3, 0}, 3.0f},   // parallel, overlapping
        {{0, 0, 0}, {4, 0, 0}, {7, 4, 0}, {9, 4, 0}, 5.0f},   // parallel, apart along the line
        {{0, 0, 0}, {4, 0, 0}, {8, 4, 0}, {6, 4, 0}, 4.4721360f}, // anti-parallel
        {{0, 0, 0}, {0, 0, 0}, {3, 4, 0}, {3, 4, 0}, 5.0f},   // two points
        {{1, 3, 0}, {1, 3, 0}, {0, 0, 0}, {4, 0, 0}, 3.0f},   // point and segment
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Hw::SegmentSegmentDistance(c.a0, c.a1, c.b0, c.b1), c.distance, 1e-5f);
}

TEST(HwGeometry, ProjectToScreenUsesAnIdentityWorld)
{
    const D3DVIEWPORT9 viewport{0, 0, 1280, 720, 0.0f, 1.0f};
    D3DXMATRIX view, projection;
    const D3DXVECTOR3 eye(0, 0, 10), at(0, 0, 0), up(0, 1, 0);
    D3DXMatrixLookAtRH(&view, &eye, &at, &up);
    D3DXMatrixPerspectiveFovRH(&projection, 1.0f, 16.0f / 9.0f, 1.0f, 100.0f);
    D3DXVECTOR3 out, expected;
    Hw::ProjectToScreen(&out, D3DXVECTOR3(1, 2, 3), viewport, projection, view);
    const D3DXVECTOR3 p(1, 2, 3);
    D3DXVec3Project(&expected, &p, &viewport, &projection, &view, nullptr);
    EXPECT_EQ(out, expected);
    Hw::ProjectToScreen(&out, at, viewport, projection, view);
    EXPECT_NEAR(out.x, 640.0f, 1e-3f);
    EXPECT_NEAR(out.y, 360.0f, 1e-3f);
}
