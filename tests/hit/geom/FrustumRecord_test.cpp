#include "hit/geom/FrustumRecord.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr float kHalfPi = 1.5707964f;

struct SphereCase {
    const char* name;
    D3DXVECTOR3 centre;
    float radius;
    int visible;
};

class FrustumSphereTest : public ::testing::TestWithParam<SphereCase> {
protected:
    void SetUp() override
    {
        frustum.SetProjection(kHalfPi, 1.0f, 100.0f, 720.0f, 720.0f);
        frustum.Build(D3DXVECTOR4(0, 0, 0, 1), D3DXVECTOR4(0, 0, -1, 1), D3DXVECTOR4(0, 1, 0, 0));
    }
    FrustumRecord frustum;
};

TEST_P(FrustumSphereTest, BoundsAreStrict)
{
    const SphereCase& c = GetParam();
    EXPECT_EQ(frustum.SphereTest(c.centre, c.radius), c.visible);
    EXPECT_EQ(frustum.SphereTestAlt(c.centre, c.radius), c.visible);
}

// With a 90 degree square lens the right plane's outward normal is
// (1, 0, 1) / sqrt 2: a sphere at (x, 0, -10) touches it when
// (x - 10) / sqrt 2 equals its radius.
const float kTouchX = 10.0f + 2.0f * std::sqrt(2.0f);

INSTANTIATE_TEST_SUITE_P(
    Spheres, FrustumSphereTest,
    ::testing::Values(SphereCase{"ahead", {0, 0, -50}, 1, 1}, SphereCase{"at_far_plus_radius", {0, 0, -102}, 2, 1},
                      SphereCase{"past_far_plus_radius", {0, 0, -102.01f}, 2, 0},
                      SphereCase{"at_near_minus_radius", {0, 0, 1}, 2, 1},
                      SphereCase{"before_near_minus_radius", {0, 0, 1.01f}, 2, 0},
                      SphereCase{"touching_the_right_side", {kTouchX, 0, -10}, 2, 1},
                      SphereCase{"outside_the_right_side", {kTouchX + 0.05f, 0, -10}, 2, 0},
                      SphereCase{"outside_the_top", {0, 14, -10}, 2, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FrustumRecord, BuildSetsApexAxisAndOutwardSides)
{
    FrustumRecord f;
    f.SetProjection(kHalfPi, 0.5f, 50.0f, 1280.0f, 720.0f);
    f.Build(D3DXVECTOR4(1, 2, 3, 1), D3DXVECTOR4(1, 2, -7, 1), D3DXVECTOR4(0, 1, 0, 0));
    EXPECT_EQ(f.Apex(), D3DXVECTOR4(1, 2, 3, 1));
    EXPECT_NEAR(f.Axis().z, -1.0f, 1e-6f);
    for (int i = 0; i < FrustumRecord::kSides; ++i) {
        const D3DXVECTOR3& n = f.SideNormal(i);
        EXPECT_NEAR(n.x * n.x + n.y * n.y + n.z * n.z, 1.0f, 1e-5f) << i;
        EXPECT_GT(n.z, 0.0f) << i; // leans back from the view: outward
    }
    EXPECT_FLOAT_EQ(f.GetNear(), 0.5f);
    EXPECT_FLOAT_EQ(f.GetFar(), 50.0f);
}

TEST(FrustumRecord, ADegeneratePlacementKeepsTheLastVolume)
{
    FrustumRecord f;
    f.SetProjection(kHalfPi, 1.0f, 100.0f, 720.0f, 720.0f);
    f.Build(D3DXVECTOR4(0, 0, 0, 1), D3DXVECTOR4(0, 0, -1, 1), D3DXVECTOR4(0, 1, 0, 0));
    f.Build(D3DXVECTOR4(5, 5, 5, 1), D3DXVECTOR4(5, 5, 5, 1), D3DXVECTOR4(0, 1, 0, 0));
    f.Build(D3DXVECTOR4(5, 5, 5, 1), D3DXVECTOR4(5, 9, 5, 1), D3DXVECTOR4(0, 1, 0, 0));
    f.BuildAlt(D3DXVECTOR4(9, 9, 9, 1), D3DXVECTOR4(0, 0, 0, 1), D3DXVECTOR4(0, 1, 0, 0), nullptr);
    EXPECT_EQ(f.Apex(), D3DXVECTOR4(0, 0, 0, 1));
    EXPECT_EQ(f.SphereTest(D3DXVECTOR3(0, 0, -50), 1), 1);
    EXPECT_EQ(f.SphereTest(D3DXVECTOR3(0, 0, 50), 1), 0);
}

} // namespace
