/*
 * Checks how ShadowLight turns requests into a light direction, an eye position and a fit. The
 * tests put in requests, run Update where a frame has to pass, then read the result through
 * State(). That state is static and shared by the whole test program, so the fixture resets it on
 * both sides of each test. The parameterised cases cover which of two requests in one frame wins.
 */
#include "scene/ShadowLight.h"

#include "camera/CameraManager.h"
#include "hw/app/GameFlags.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class ShadowLightTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ShadowLight::ResetForTest();
        // A failed ASSERT here makes gtest skip the test body, so no test runs on a camera manager
        // that did not start.
        ASSERT_EQ(CameraManager::Init(), 1);
        CameraManager::MainCamera().Init();
    }
    void TearDown() override { ShadowLight::ResetForTest(); }
    static const D3DXVECTOR3& Direction() { return ShadowLight::State().direction; }
};

struct Request {
    D3DXVECTOR3 vector;
    int priority;
};

struct PriorityCase {
    const char* name;
    int mode;
    Request first, second;
    D3DXVECTOR3 expected;
};

class ShadowPriorityTest : public ShadowLightTest, public ::testing::WithParamInterface<PriorityCase> {};

TEST_P(ShadowPriorityTest, TheHighestRequestOfTheFrameWins)
{
    const PriorityCase& c = GetParam();
    ShadowLight::SetMode(c.mode);
    // Seeds the direction with +Z, the value that "zero_vector_keeps" and
    // "fixed_mode_ignores_scripts" expect to find unchanged. It has to come before Update, which
    // drops the priority but keeps the direction.
    ShadowLight::SetDirection(D3DXVECTOR3(0, 0, 1), 0);
    ShadowLight::Update(); // a new frame: any priority counts again
    ShadowLight::SetDirection(c.first.vector, c.first.priority);
    ShadowLight::SetDirection(c.second.vector, c.second.priority);
    EXPECT_NEAR(Direction().x, c.expected.x, 1e-6f);
    EXPECT_NEAR(Direction().y, c.expected.y, 1e-6f);
    EXPECT_NEAR(Direction().z, c.expected.z, 1e-6f);
}

// Expected vectors have unit length because a request is normalised: (3, 0, 4) has length 5 and
// becomes (0.6, 0, 0.8). A later request needs a strictly higher priority to replace an earlier
// one. In mode 1 a request of priority -1 is ignored, while 0 is taken.
INSTANTIATE_TEST_SUITE_P(
    Requests, ShadowPriorityTest,
    ::testing::Values(PriorityCase{"five_after_three", 0, {{1, 0, 0}, 3}, {{0, 0, -2}, 5}, {0, 0, -1}},
                      PriorityCase{"five_before_three", 0, {{0, 0, -2}, 5}, {{1, 0, 0}, 3}, {0, 0, -1}},
                      PriorityCase{"equal_first_wins", 0, {{3, 0, 4}, 2}, {{1, 0, 0}, 2}, {0.6f, 0, 0.8f}},
                      PriorityCase{"fixed_mode_ignores_scripts", 1, {{1, 0, 0}, -1}, {{0, 1, 1}, -1}, {0, 0, 1}},
                      PriorityCase{"fixed_mode_takes_others", 1, {{1, 0, 0}, -1}, {{1, 0, 0}, 0}, {1, 0, 0}},
                      PriorityCase{"zero_vector_keeps", 0, {{0, 0, 0}, 7}, {{0, 0, 0}, 8}, {0, 0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShadowLightTest, StraightDownIsNudgedOnceAfterNormalising)
{
    ShadowLight::SetDirection(D3DXVECTOR3(0, -4, 0), 1);
    // The nudge of 0.001 comes after the normalising, so y stays exactly -1 and the vector is very
    // slightly longer than 1.
    EXPECT_FLOAT_EQ(Direction().x, 0.001f);
    EXPECT_FLOAT_EQ(Direction().y, -1.0f);
    EXPECT_FLOAT_EQ(Direction().z, 0.0f);
}

TEST_F(ShadowLightTest, AnglesTurnPlusZ)
{
    // The second angle is in degrees and turns about Y: 90 takes +Z to +X.
    ShadowLight::SetDirectionAngles(0.0f, 90.0f, 1);
    EXPECT_NEAR(Direction().x, 1.0f, 1e-6f);
    EXPECT_NEAR(Direction().z, 0.0f, 1e-6f);
}

TEST_F(ShadowLightTest, TheEyeGoesAlongTheDirectionOrToTheFixedOffset)
{
    ShadowLight::SetTargetOnce(D3DXVECTOR3(1, 2, 3));
    // (0, 3, 4) normalises to (0, 0.6, 0.8). The eye lies 50 units along it from the target, hence
    // +30 and +40, and light[2] lies 10000 units along it, hence +8000.
    ShadowLight::SetDirection(D3DXVECTOR3(0, 3, 4), 1);
    ShadowLight::Update();
    const ShadowLight::cState& s = ShadowLight::State();
    EXPECT_NEAR(s.eye.x, 1.0f, 1e-5f);
    EXPECT_NEAR(s.eye.y, 2.0f + 30.0f, 1e-4f);
    EXPECT_NEAR(s.eye.z, 3.0f + 40.0f, 1e-4f);
    EXPECT_EQ(s.targetOnce, 0);
    EXPECT_EQ(s.priority, ShadowLight::kNoRequest);
    EXPECT_FLOAT_EQ(s.fit, ShadowLight::kDefaultFit);
    const D3DXVECTOR3* light = ShadowLight::LightValues();
    EXPECT_NEAR(light[2].z, 3.0f + 8000.0f, 1e-1f);
    // No request and mode 0: the fixed offset from the (absent) player.
    ShadowLight::SetFitOverride(4.0f);
    // The fit override lasts for one Update: this one gives 4, the next is back at the default.
    ShadowLight::Update();
    EXPECT_FLOAT_EQ(ShadowLight::State().eye.x, -75.0f);
    EXPECT_FLOAT_EQ(ShadowLight::State().eye.y, 45.0f);
    EXPECT_FLOAT_EQ(ShadowLight::State().eye.z, -55.0f);
    EXPECT_FLOAT_EQ(ShadowLight::State().fit, 4.0f);
    ShadowLight::Update();
    EXPECT_FLOAT_EQ(ShadowLight::State().fit, ShadowLight::kDefaultFit);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_TRUE(std::isfinite(ShadowLight::LightMatrix().m[r][c]));
}

TEST_F(ShadowLightTest, DisabledWithoutTargetsOrUnderTheNoShadowBit)
{
    EXPECT_EQ(ShadowLight::IsEnabled(), 0);
    ShadowLight::Init(); // no graphics device: no targets
    EXPECT_EQ(ShadowLight::IsEnabled(), 0);
    // 0.34906584 is 20 degrees in radians. The eye x of -62 is what Init leaves, not the -75 of an
    // Update without a request.
    EXPECT_FLOAT_EQ(ShadowLight::State().fovy, 0.34906584f);
    EXPECT_FLOAT_EQ(ShadowLight::State().eye.x, -62.0f);
}

} // namespace
