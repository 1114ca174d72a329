/*
 * Checks a view frustum that decides whether a sphere is visible from its distance to four side
 * planes and its depth against near and far. Setup gives the lens and viewport, then Build or
 * BuildWithMargin places the volume from an eye, a target and an up vector, and TestSphere asks
 * about it. Most tests put spheres just inside and just outside a boundary worked out by hand, so
 * a wrong sign, aspect or margin changes an answer.
 */
#include "hit/geom/FrustumRecord.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// 90 degrees as a full vertical angle. Its half has a tangent of 1, so at depth d the top and
// bottom lie d away from the axis.
constexpr float kHalfPi = 1.5707964f;

struct SphereCase {
    const char* name;
    D3DXVECTOR3 centre;
    float radius;
    bool visible;
};

// Gives each case a fresh frustum at the origin looking down -z, so the visible depths run from z
// = -1 to z = -100.
class FrustumSphereTest : public ::testing::TestWithParam<SphereCase> {
protected:
    void SetUp() override
    {
        frustum.Setup(kHalfPi, 1.0f, 100.0f, 720, 720);
        frustum.Build(D3DXVECTOR4(0, 0, 0, 1), D3DXVECTOR4(0, 0, -1, 1), D3DXVECTOR4(0, 1, 0, 0));
    }
    FrustumRecord frustum;
};

// Only a sphere wholly beyond a bound is hidden; touching still counts as visible. With radius 2,
// z = -102 reaches the far plane at 100 and passes, while -102.01 does not.
TEST_P(FrustumSphereTest, BoundsAreStrict)
{
    const SphereCase& c = GetParam();
    EXPECT_EQ(frustum.TestSphere(c.centre, c.radius), c.visible);
}

// With a 90 degree square lens the side planes' outward normals are
// (+-1, 0, 1) / sqrt 2: a sphere at (x, 0, -10) touches one when
// (|x| - 10) / sqrt 2 equals its radius.
const float kTouchX = 10.0f + 2.0f * std::sqrt(2.0f);

// The case names become test names, so they must be unique and free of spaces and punctuation
// other than the underscore.
INSTANTIATE_TEST_SUITE_P(
    Spheres, FrustumSphereTest,
    ::testing::Values(SphereCase{"ahead", {0, 0, -50}, 1, true}, SphereCase{"behind", {0, 0, 50}, 1, false},
                      SphereCase{"at_far_plus_radius", {0, 0, -102}, 2, true},
                      SphereCase{"past_far_plus_radius", {0, 0, -102.01f}, 2, false},
                      SphereCase{"at_near_minus_radius", {0, 0, 1}, 2, true},
                      SphereCase{"before_near_minus_radius", {0, 0, 1.01f}, 2, false},
                      SphereCase{"just_inside_the_right_side", {kTouchX - 0.01f, 0, -10}, 2, true},
                      SphereCase{"outside_the_right_side", {kTouchX + 0.05f, 0, -10}, 2, false},
                      SphereCase{"just_inside_the_left_side", {-kTouchX + 0.01f, 0, -10}, 2, true},
                      SphereCase{"outside_the_left_side", {-kTouchX - 0.05f, 0, -10}, 2, false},
                      SphereCase{"outside_the_top", {0, 14, -10}, 2, false},
                      SphereCase{"outside_the_bottom", {0, -14, -10}, 2, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A sphere whose distance outside a side plane is its radius, as the record
// measures it, is visible; one a float step smaller is not.
TEST(FrustumRecord, ASphereTouchingASidePlaneFromOutsideIsVisible)
{
    FrustumRecord f;
    f.Setup(1.2f, 1.0f, 100.0f, 1280, 720);
    f.BuildWithMargin(D3DXVECTOR4(1, 2, 3, 1), D3DXVECTOR4(4, 1, -7, 1), D3DXVECTOR4(0, 1, 0, 0), 3.0f);
    for (int i = 0; i < FrustumRecord::kSides; ++i) {
        const D3DXVECTOR4& n = f.SideNormal(i);
        const D3DXVECTOR4& o = f.SideOffset(i);
        // Moves 40 out along the normal from a point on the view axis, ending about 23 to 27
        // outside side i. With a radius that large the near plane still passes the sphere, so side
        // i decides the answer.
        const D3DXVECTOR4 at = f.Eye() + f.Forward() * 20.0f + n * 40.0f;
        const D3DXVECTOR3 centre(at.x, at.y, at.z);
        // The order of these subtractions matters: regrouping them may change the last bit of the
        // distance, and the checks below turn on a single float step.
        const D3DXVECTOR3 d(centre.x - f.Eye().x - o.x, centre.y - f.Eye().y - o.y, centre.z - f.Eye().z - o.z);
        const float distance = d.x * n.x + d.y * n.y + d.z * n.z;
        ASSERT_GT(distance, 1.0f) << i;
        EXPECT_TRUE(f.TestSphere(centre, distance)) << i;
        EXPECT_FALSE(f.TestSphere(centre, std::nextafter(distance, 0.0f))) << i;
    }
}

TEST(FrustumRecord, BuildSetsEyeForwardAndOutwardSidesRightFirst)
{
    FrustumRecord f;
    f.Setup(kHalfPi, 0.5f, 50.0f, 1280, 720);
    f.Build(D3DXVECTOR4(1, 2, 3, 1), D3DXVECTOR4(1, 2, -7, 1), D3DXVECTOR4(0, 1, 0, 0));
    EXPECT_EQ(f.Eye(), D3DXVECTOR4(1, 2, 3, 1));
    EXPECT_NEAR(f.Forward().z, -1.0f, 1e-6f);
    for (int i = 0; i < FrustumRecord::kSides; ++i) {
        const D3DXVECTOR4& n = f.SideNormal(i);
        // Unit normals let a plane distance be compared with a radius directly.
        EXPECT_NEAR(n.x * n.x + n.y * n.y + n.z * n.z, 1.0f, 1e-5f) << i;
        EXPECT_GT(n.z, 0.0f) << i; // leans back from the view: outward
    }
    // right = up x forward: looking down -z, right is -x.
    EXPECT_LT(f.SideNormal(0).x, 0.0f);
    // The sides come in the order right, left, top, bottom.
    EXPECT_GT(f.SideNormal(1).x, 0.0f);
    EXPECT_GT(f.SideNormal(2).y, 0.0f);
    EXPECT_LT(f.SideNormal(3).y, 0.0f);
    EXPECT_FLOAT_EQ(f.GetNear(), 0.5f);
    EXPECT_FLOAT_EQ(f.GetFar(), 50.0f);
    EXPECT_FLOAT_EQ(f.GetAspect(), 1280.0f / 720.0f);
}

TEST(FrustumRecord, TheAspectWidensTheSidesOnly)
{
    FrustumRecord f;
    f.Setup(kHalfPi, 1.0f, 100.0f, 1440, 720);
    f.Build(D3DXVECTOR4(0, 0, 0, 1), D3DXVECTOR4(0, 0, -1, 1), D3DXVECTOR4(0, 1, 0, 0));
    // Half-width at depth 10 is 20 (tan 45 x 2), half-height 10.
    EXPECT_TRUE(f.TestSphere(D3DXVECTOR3(19.5f, 0, -10), 0.1f));
    // The right normal is (1, 0, 2) / sqrt 5 up to sign, so 0.5 past the edge is about 0.22
    // outside, more than the radius of 0.1.
    EXPECT_FALSE(f.TestSphere(D3DXVECTOR3(20.5f, 0, -10), 0.1f));
    EXPECT_FALSE(f.TestSphere(D3DXVECTOR3(0, 10.5f, -10), 0.1f));
    // SetFov keeps the aspect: a 60 degree lens narrows both.
    f.SetFov(kHalfPi * 2.0f / 3.0f);
    f.Build(D3DXVECTOR4(0, 0, 0, 1), D3DXVECTOR4(0, 0, -1, 1), D3DXVECTOR4(0, 1, 0, 0));
    // Half of 60 degrees is kHalfPi / 3, which gives a half-height of about 5.77 and, at aspect 2,
    // a half-width of about 11.55.
    const float halfHeight = 10.0f * std::tan(kHalfPi / 3.0f);
    EXPECT_TRUE(f.TestSphere(D3DXVECTOR3(2.0f * halfHeight - 0.5f, 0, -10), 0.1f));
    EXPECT_FALSE(f.TestSphere(D3DXVECTOR3(2.0f * halfHeight + 0.5f, 0, -10), 0.1f));
    EXPECT_FALSE(f.TestSphere(D3DXVECTOR3(0, halfHeight + 0.5f, -10), 0.1f));
}

TEST(FrustumRecord, AMarginPushesTheSidesOutByHalfAndLeavesNearAndFar)
{
    FrustumRecord f;
    f.Setup(kHalfPi, 1.0f, 100.0f, 720, 720);
    f.BuildWithMargin(D3DXVECTOR4(0, 0, 0, 1), D3DXVECTOR4(0, 0, -1, 1), D3DXVECTOR4(0, 1, 0, 0), 25.0f);
    // The right plane moved 12.5 along its normal: a point sphere at
    // (x, 0, -10) is on it at (x - 10) / sqrt 2 = 12.5.
    const float onPlane = 10.0f + 12.5f * std::sqrt(2.0f);
    // A zero radius reduces the sphere to its centre, so the answer flips at the plane itself,
    // near x = 27.68.
    EXPECT_TRUE(f.TestSphere(D3DXVECTOR3(onPlane - 0.01f, 0, -10), 0.0f));
    EXPECT_FALSE(f.TestSphere(D3DXVECTOR3(onPlane + 0.01f, 0, -10), 0.0f));
    EXPECT_TRUE(f.TestSphere(D3DXVECTOR3(0, onPlane - 0.01f, -10), 0.0f));
    EXPECT_FALSE(f.TestSphere(D3DXVECTOR3(0, -onPlane - 0.01f, -10), 0.0f));
    for (int i = 0; i < FrustumRecord::kSides; ++i) {
        const D3DXVECTOR4& o = f.SideOffset(i);
        EXPECT_NEAR(std::sqrt(o.x * o.x + o.y * o.y + o.z * o.z), 12.5f, 1e-4f) << i;
    }
    EXPECT_FALSE(f.TestSphere(D3DXVECTOR3(0, 0, -0.9f), 0.0f)) << "near is not widened";
    EXPECT_FALSE(f.TestSphere(D3DXVECTOR3(0, 0, -100.1f), 0.0f)) << "far is not widened";
}

TEST(FrustumRecord, ADegeneratePlacementOrAZeroHeightKeepsTheLastVolume)
{
    FrustumRecord f;
    f.Setup(kHalfPi, 1.0f, 100.0f, 720, 720);
    f.Build(D3DXVECTOR4(0, 0, 0, 1), D3DXVECTOR4(0, 0, -1, 1), D3DXVECTOR4(0, 1, 0, 0));
    // The eye equals the target, so there is no view direction.
    f.Build(D3DXVECTOR4(5, 5, 5, 1), D3DXVECTOR4(5, 5, 5, 1), D3DXVECTOR4(0, 1, 0, 0));
    // The view runs parallel to up, so their cross product is zero and gives no right vector.
    f.Build(D3DXVECTOR4(5, 5, 5, 1), D3DXVECTOR4(5, 9, 5, 1), D3DXVECTOR4(0, 1, 0, 0));
    // A zero height has no aspect ratio, and the whole call is dropped: near stays 1 instead of
    // becoming 3.
    f.Setup(kHalfPi, 3.0f, 7.0f, 720, 0);
    EXPECT_EQ(f.Eye(), D3DXVECTOR4(0, 0, 0, 1));
    EXPECT_FLOAT_EQ(f.GetAspect(), 1.0f);
    EXPECT_FLOAT_EQ(f.GetNear(), 1.0f);
    // Depth 50 would be hidden if the far distance of 7 had been taken.
    EXPECT_TRUE(f.TestSphere(D3DXVECTOR3(0, 0, -50), 1));
    EXPECT_FALSE(f.TestSphere(D3DXVECTOR3(0, 0, 50), 1));
    // At depth 50 the side is at 50, so x = 60 is about 7.07 outside it.
    EXPECT_FALSE(f.TestSphere(D3DXVECTOR3(60, 0, -50), 1));
}

} // namespace
