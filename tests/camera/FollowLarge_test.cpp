// The large-enemy fights: the distance bands of 46 and their hysteresis,
// the flank factor of 49, the near rule of 38, the distances and pitch
// steps of 34, 37 and 38, and the fallbacks without the player.

#include "FollowRig.h"

#include "enemy/Em00b0Words.h"
#include "enemy/Em0300Words.h"

#include <string>
#include <vector>

using namespace follow_test;

namespace {

const D3DXVECTOR4 kOpen = P(25, 0, 4);

// One pitch step from 0 toward g degrees at the rate.
float OneStep(float g, float rate = 1.0f / 30.0f)
{
    return std::max(Deg(-1.0f), std::min(Deg(1.0f), Deg(g) * rate));
}

class LargeRig : public FollowRig {
protected:
    void SetUp() override
    {
        FollowRig::SetUp();
        Place(kOpen, 0.0f);
        Frame();
        camera.TargetPitch = 0.0f;
    }
    cGameObj* Foe(std::uint32_t kind, float apart, int phase = 0)
    {
        cGameObj* e = Enemy(kind, player->centre + D3DXVECTOR4(0, 0, apart, 0), phase);
        if (e != nullptr)
            camera.specialEnemy = e;
        return e;
    }
    void MoveTo(cGameObj* e, float apart)
    {
        e->Position() = player->centre + D3DXVECTOR4(0, 0, apart, 0);
        e->centre = e->Position();
    }
    void Run(int subMode) { cCamera::HandlerOf(subMode)(camera); }
};

TEST_F(LargeRig, SubMode46BandsHoldUntilTheirOuterEdges)
{
    cGameObj* e = Foe(0x200b0, 20.0f);
    ASSERT_NE(e, nullptr);
    struct Step {
        float apart;
        int band;
        float distance;
    };
    for (const Step& s : std::vector<Step>{{20, 0, 8},
                                           {13.5f, 0, 8},
                                           {12.9f, 1, 15},
                                           {9, 1, 15},
                                           {7.9f, 2, 15},
                                           {9.9f, 2, 15},
                                           {10.1f, 1, 15},
                                           {14.9f, 1, 15},
                                           {15.1f, 0, 8}}) {
        MoveTo(e, s.apart);
        Run(46);
        EXPECT_EQ(camera.SubModeStep, s.band) << s.apart;
        EXPECT_FLOAT_EQ(camera.TargetDistance, s.distance) << s.apart;
        EXPECT_FLOAT_EQ(camera.TargetFovy, Deg(40.0f));
    }
    Em00b0Words().special = 1;
    Run(46);
    EXPECT_EQ(camera.SubModeStep, 5);
    EXPECT_FLOAT_EQ(camera.TargetDistance, 10.0f);
    e->hp = 0;
    camera.overrides.ratesOn = 0;
    Run(46);
    EXPECT_FLOAT_EQ(camera.TargetDistance, 25.0f);
    EXPECT_EQ(camera.overrides.ratesOn, 1);
    EXPECT_FLOAT_EQ(camera.overrides.rateGrow, 5.0f);
}

struct FlankCase {
    const char* name;
    float apart;
    float turn;  // degrees of TargetYaw change, in size
    float pitch; // goal, degrees
};

class FlankTest : public LargeRig, public ::testing::WithParamInterface<FlankCase> {};

TEST_P(FlankTest, TheFlankOffsetGrowsFromFiveToTenUnits)
{
    const FlankCase& c = GetParam();
    Em0300Words().stage[5] = 1;
    cGameObj* e = Foe(0x20300, c.apart);
    ASSERT_NE(e, nullptr);
    D3DXVECTOR4 aim;
    e->GetSubTargetPos(&aim);
    LookAlong(std::atan2(aim.x - player->centre.x, aim.z - player->centre.z));
    const float yaw = camera.TargetYaw;
    Run(49);
    EXPECT_NEAR(std::fabs(std::remainder(camera.TargetYaw - yaw, 2 * kPi)), Deg(c.turn), 1e-4f);
    EXPECT_NEAR(camera.TargetPitch, OneStep(c.pitch), 1e-5f);
    EXPECT_FLOAT_EQ(camera.TargetDistance, 12.0f);
    EXPECT_FLOAT_EQ(camera.overrides.heightGoal, 1.2f);
}

INSTANTIATE_TEST_SUITE_P(Factors, FlankTest,
                         ::testing::Values(FlankCase{"four_units", 4.0f, 0.0f, -15.0f},
                                           FlankCase{"ten_units", 10.0f, 45.0f * 0.02f, -25.0f},
                                           FlankCase{"far", 20.0f, 45.0f * 0.02f, -25.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LargeRig, SubMode49OffTheGroundPitchesDown)
{
    ASSERT_NE(Foe(0x20300, 10.0f), nullptr);
    Em0300Words().stage[0] = 1;
    PlayerCore().grounded = 0;
    Run(49);
    EXPECT_NEAR(camera.TargetPitch, OneStep(-25.0f), 1e-5f);
    EXPECT_FLOAT_EQ(camera.TargetDistance, 15.0f);
}

// Sub-modes 34, 37 and 38: pitch step, distance and fovy.
struct PhaseCase {
    const char* name;
    int subMode;
    std::uint32_t kind;
    float apart;
    std::uint32_t word18;
    float pitch, rate, distance, fovy; // fovy 0: untouched
};

class PhaseTest : public LargeRig, public ::testing::WithParamInterface<PhaseCase> {};

TEST_P(PhaseTest, PitchDistanceAndFovy)
{
    const PhaseCase& c = GetParam();
    ASSERT_NE(Foe(c.kind, c.apart), nullptr);
    GameFlags::SetBits(18, c.word18);
    camera.TargetFovy = Deg(50.0f);
    const float z = camera.localEyeOffset.z;
    Run(c.subMode);
    EXPECT_NEAR(camera.TargetPitch, OneStep(c.pitch, c.rate), 1e-5f);
    EXPECT_FLOAT_EQ(camera.TargetDistance, c.distance);
    EXPECT_FLOAT_EQ(camera.TargetFovy, Deg(c.fovy > 0 ? c.fovy : 50.0f));
    EXPECT_FLOAT_EQ(camera.localEyeOffset.z, z);
}

INSTANTIATE_TEST_SUITE_P(
    Phases, PhaseTest,
    ::testing::Values(PhaseCase{"m38_near_beats_the_high_view", 38, 0x20070, 7, 0x4000000, -15, 1 / 30.0f, 10, 40},
                      PhaseCase{"m38_high_view", 38, 0x20070, 9, 0x4000000, 5, 1 / 30.0f, 7, 40},
                      PhaseCase{"m38_low_view", 38, 0x20070, 9, 0x6000000, -15, 1 / 30.0f, 7, 0},
                      PhaseCase{"m37", 37, 0x20070, 9, 0, -13, 1 / 30.0f, 8, 0},
                      PhaseCase{"m34_without_ride", 34, 0x50180, 9, 0, 5, 0.05f, 4, 0},
                      PhaseCase{"m34_near_bit", 34, 0x50180, 9, 0x8000000, 5, 0.05f, 7, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Every fight handler without the player.
TEST_F(LargeRig, WithoutAPlayerTheDefaultHandlerRuns)
{
    camera.TargetObject = nullptr;
    for (int subMode : {34, 36, 37, 38, 40, 46, 49, 52, 53, 54}) {
        Run(subMode);
        EXPECT_FALSE(std::isnan(camera.NewEye.x)) << subMode;
    }
}

} // namespace
