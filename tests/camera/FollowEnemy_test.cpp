// The enemy-fight orbits: the enemy-side yaw with its probes and its jump,
// the elevation rule's pitch goals and heights, the situations of 52 and 53
// with their distances and fovy, and the fallbacks without the enemy.

#include "FollowRig.h"

#include "camera/CameraObjectRequests.h"
#include "camera/PlayerCameraWords.h"

#include <string>
#include <vector>

using namespace follow_test;

namespace {

const D3DXVECTOR4 kOpen = P(25, 0, 4);

// One pitch step from 0 toward the goal g (degrees).
float OneStep(float g) { return std::max(Deg(-1.0f), std::min(Deg(1.0f), Deg(g) / 30.0f)); }

class EnemyRig : public FollowRig {
protected:
    void SetUp() override
    {
        FollowRig::SetUp();
        Place(kOpen, 0.0f);
        Frame();
    }
    // An enemy of the kind at the offset from the player, the camera's
    // special enemy.
    cRecordedFoe* Foe(std::uint32_t kind, const D3DXVECTOR4& offset)
    {
        cRecordedFoe* e = Enemy<cRecordedFoe>(kind, player->centre + offset);
        if (e != nullptr)
            camera.specialEnemy = e;
        return e;
    }
    void Run(int subMode) { cCamera::HandlerOf(subMode)(camera); }
};

// em0500's request to reset the player's reference (the end of its
// struggle) is taken at the next follow frame, once.
TEST_F(EnemyRig, Em0500sReferenceResetIsTakenAtTheNextFollowFrame)
{
    const int before = PlayerCameraWords().cameraReferenceResets;
    CameraObjectRequests::AskResetReference();
    Frame();
    EXPECT_EQ(PlayerCameraWords().cameraReferenceResets, before + 1);
    EXPECT_FALSE(CameraObjectRequests::TakeResetReference()) << "taken";
    Frame();
    EXPECT_EQ(PlayerCameraWords().cameraReferenceResets, before + 1);
}

TEST_F(EnemyRig, BelowTheMinimumDistanceTheStagedFightsKeepTheYaw)
{
    for (const auto& [subMode, kind] : std::vector<std::pair<int, std::uint32_t>>{
             {52, 0x20500}, {53, 0x20510}, {54, 0x21000}}) {
        cGameObj* e = Foe(kind, D3DXVECTOR4(1.5f, 0, 0, 0));
        ASSERT_NE(e, nullptr);
        camera.TargetYaw = 0.3f;
        Run(subMode);
        EXPECT_FLOAT_EQ(camera.TargetYaw, 0.3f) << subMode;
        // At 3 units they turn.
        e->Position() = e->centre = player->centre + D3DXVECTOR4(3, 0, 0, 0);
        Run(subMode);
        EXPECT_NE(camera.TargetYaw, 0.3f) << subMode;
    }
}

TEST_F(EnemyRig, AllThreeProbesBlockedTurnTheEyeInFrontOfThePlayer)
{
    // At the corridor's closed end, the enemy further along it: away from
    // the enemy and to both sides are walls.
    Place(P(0, 0, 1), 0.0f);
    ASSERT_NE(Foe(0x20020, D3DXVECTOR4(0, 0, 9, 0)), nullptr);
    camera.lockSide = 1; // the longer probes
    camera.TargetYaw = kPi * 0.5f;
    camera.ChooseEnemyYaw(0.1f, Deg(15.0f), nullptr, 1);
    // The bearing from the enemy is pi: the wanted yaw is 0, 1 degree a frame.
    EXPECT_NEAR(camera.TargetYaw, kPi * 0.5f - Deg(1.0f), 1e-5f);
    EXPECT_EQ(camera.lockSide, 1);
    // Without probes the wanted yaw is the bearing and the side flag drops.
    camera.TargetYaw = kPi * 0.5f;
    camera.ChooseEnemyYaw(0.1f, Deg(15.0f), nullptr, 0);
    EXPECT_EQ(camera.lockSide, 0);
    EXPECT_GT(camera.TargetYaw, kPi * 0.5f);
}

TEST_F(EnemyRig, TheLockSideComingOnBehindAWallCutsTheCamera)
{
    Place(P(0, 0, 1), 0.0f);
    ASSERT_NE(Foe(0x20020, D3DXVECTOR4(0, 0, 9, 0)), nullptr);
    camera.lockSide = 0;
    camera.obstructed = 1;
    camera.TargetYaw = kPi * 0.5f;
    camera.ChooseEnemyYaw(0.1f, Deg(15.0f), nullptr, 1);
    EXPECT_EQ(camera.lockSide, 1);
    // One jump onto the wanted yaw, far beyond a degree.
    EXPECT_GT(std::fabs(std::remainder(camera.TargetYaw - kPi * 0.5f, 2 * kPi)), Deg(30.0f));

    // Through the handler: lags 0 and the player keeps its heading.
    camera.lockSide = 0;
    camera.obstructed = 1;
    const int cuts = PlayerCameraWords().cameraCuts;
    Run(40);
    EXPECT_EQ(PlayerCameraWords().cameraCuts, cuts + 1);
    for (int lag : {cCamera::kLagEyeXZ, cCamera::kLagEyeY, cCamera::kLagTargetXZ, cCamera::kLagTargetY,
                    cCamera::kLagUp, cCamera::kLagDistance})
        EXPECT_FLOAT_EQ(camera.FollowLag[lag], 0.0f) << lag;
}

// The enemy at (dx, dy, dz) from the player: one pitch step toward the
// goal and the height value.
struct ElevationCase {
    const char* name;
    int subMode;
    std::uint32_t kind;
    float dx, dy;
    float goal, height; // degrees; units
    int counter = 0;
};

class ElevationTest : public EnemyRig, public ::testing::WithParamInterface<ElevationCase> {};

TEST_P(ElevationTest, PitchGoalAndHeightFollowTheHeightDifference)
{
    const ElevationCase& c = GetParam();
    if (c.kind != 0) {
        auto* e = Enemy<cRecordedFoe>(c.kind, player->centre + D3DXVECTOR4(c.dx, c.dy, 0, 0));
        ASSERT_NE(e, nullptr);
        e->record.counter = c.counter;
        camera.specialEnemy = e;
    } else
        camera.specialEnemy = nullptr;
    camera.TargetPitch = 0.0f;
    Run(c.subMode);
    EXPECT_NEAR(camera.TargetPitch, OneStep(c.goal), 1e-5f);
    EXPECT_NEAR(camera.overrides.heightGoal, c.height, 1e-4f);
    EXPECT_EQ(camera.overrides.heightOn, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Rule, ElevationTest,
    ::testing::Values(
        // 3 units above at 3 units: -56 degrees with the 1.5 offset, clamped.
        ElevationCase{"m40_high_clamps", 40, 0x20020, 3, -3, -30, 0.5f},
        ElevationCase{"m40_level_offset", 40, 0x20020, 10, 0, -8.530766f, 0.5f},
        ElevationCase{"m54_level", 54, 0x21000, 5, 0, -5, 1.0f / 3.0f},
        ElevationCase{"m54_enemy_above", 54, 0x21000, 5, 3, 10 - 5, 1.0f},
        ElevationCase{"m54_counter", 54, 0x21000, 5, -3, 15, 1.0f, 1},
        ElevationCase{"m53_level", 53, 0x20510, 5, 0, -10, 1.0f / 3.0f},
        ElevationCase{"m53_no_enemy", 53, 0, 0, 0, -15, 0.0f},
        ElevationCase{"m40_no_enemy", 40, 0, 0, 0, -15, 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

// Sub-modes 52 and 53: the situation, its distance and fovy.
struct SituationCase {
    const char* name;
    int subMode;
    std::uint32_t kind;
    int stage;      // the em0500 stage word set (-1: none); em0510's first for 53
    float apart;    // units to the enemy
    int situation;
    float distance; // 0: the default distance (+ 2 t)
    float fovy;     // degrees
};

class SituationTest : public EnemyRig, public ::testing::WithParamInterface<SituationCase> {};

TEST_P(SituationTest, TheStageWordsChooseTheSituationAndItsDistance)
{
    const SituationCase& c = GetParam();
    cGameObj* o3 = Thing(0x70001, kOpen + D3DXVECTOR4(0, 0, -6, 0));
    ASSERT_NE(o3, nullptr);
    cRecordedFoe* e = Foe(c.kind, D3DXVECTOR4(0, 0, c.apart, 0));
    ASSERT_NE(e, nullptr);
    if (c.kind == 0x20500 && c.stage >= 0) {
        e->record.stage[c.stage] = 1;
        e->record.stageObjects[0] = o3;
    }
    if (c.kind == 0x20510 && c.stage >= 0)
        e->record.stage[0] = 1;
    camera.overrides.ratesOn = 0;
    Run(c.subMode);
    EXPECT_EQ(camera.SubModeStep, c.situation);
    const float t = std::max(0.0f, std::min(1.0f, (c.apart - 3.0f) * 0.125f));
    EXPECT_NEAR(camera.TargetDistance, (c.distance > 0 ? c.distance : camera.DefaultDistance) + 2.0f * t, 1e-4f);
    EXPECT_NEAR(camera.TargetFovy, Deg(c.fovy), 1e-5f);
    EXPECT_EQ(camera.overrides.ratesOn, c.situation == 4 && c.subMode == 52 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Stages, SituationTest,
    ::testing::Values(SituationCase{"m52_plain", 52, 0x20500, -1, 7, 0, 0, 45},
                      SituationCase{"m52_first", 52, 0x20500, 0, 7, 1, 12, 45},
                      SituationCase{"m52_second", 52, 0x20500, 1, 7, 2, 5, 45},
                      SituationCase{"m52_off_the_stage_object", 52, 0x20500, 2, 7, 3, 5, 45},
                      SituationCase{"m52_fourth_near", 52, 0x20500, 3, 3, 4, 20, 40},
                      SituationCase{"m52_fourth_far", 52, 0x20500, 3, 11, 4, 20, 50},
                      SituationCase{"m53_plain", 53, 0x20510, -1, 5, 0, 8, 42.5f},
                      SituationCase{"m53_first", 53, 0x20510, 0, 5, 1, 12, 42.5f},
                      SituationCase{"m52_em0510_first", 52, 0x20510, 0, 5, 1, 12, 42.5f}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
