// The stage-driven bosses: 47's script-step table (yaw offsets, pitch,
// height and halved distance, the em020b raise, the flag rule of step 33,
// the aim override, steps outside the table), 50's situations, its aim
// aside by distance and the arena circle, 51's situations with the
// special-state rule.

#include "FollowRig.h"


#include <string>
#include <vector>

using namespace follow_test;

namespace {

const D3DXVECTOR4 kOpen = P(25, 0, 4);

float OneStep(float g) { return std::max(Deg(-1.0f), std::min(Deg(1.0f), Deg(g) / 30.0f)); }

float Wrap(float a) { return std::remainder(a, 2 * kPi); }

class StagedRig : public FollowRig {
protected:
    void SetUp() override
    {
        FollowRig::SetUp();
        Place(kOpen, 0.0f);
        Frame();
        camera.TargetPitch = 0.0f;
    }
    // The enemy apart units ahead of the player (+z), facing it.
    // An enemy of the kind with its own camera record (em0200's words).
    cRecordedFoe* Foe(std::uint32_t kind, float apart)
    {
        cRecordedFoe* e = Enemy<cRecordedFoe>(kind, player->centre + D3DXVECTOR4(0, 0, apart, 0));
        if (e == nullptr)
            return nullptr;
        e->Angles().y = kPi;
        e->UpdateMatrices();
        camera.specialEnemy = e;
        return e;
    }
    float BearingTo(cGameObj* e)
    {
        D3DXVECTOR4 aim;
        e->GetSubTargetPos(&aim);
        return std::atan2(aim.x - player->centre.x, aim.z - player->centre.z);
    }
    // The TargetYaw change of one run of the handler with the view along
    // the bearing.
    float TurnLookingAlong(int subMode, float bearing)
    {
        LookAlong(bearing);
        camera.TargetYaw = 0.0f;
        Run(subMode);
        return Wrap(camera.TargetYaw);
    }
    void Run(int subMode) { cCamera::HandlerOf(subMode)(camera); }
};

struct Em0200Case {
    const char* name;
    int step;
    int flags; // bit 0: F1, bit 1: F2
    bool em020b;
    bool aimed;     // the turn is toward an aim (else the drift)
    float offset;   // yaw offset, degrees
    float pitch, height, distance, fovy;
};

class Em0200ScriptTest : public StagedRig, public ::testing::WithParamInterface<Em0200Case> {};

TEST_P(Em0200ScriptTest, TheStepsRowGivesTheView)
{
    const Em0200Case& c = GetParam();
    cRecordedFoe* e = Foe(0x20200, 10.0f);
    ASSERT_NE(e, nullptr);
    cGameObj* second = Thing(0x20201, kOpen + D3DXVECTOR4(5, 0, 0, 0));
    e->record.special = c.step;
    e->record.links[1] = second;
    e->record.secondLinkFlags[0] = c.flags & 1;
    e->record.secondLinkFlags[1] = (c.flags >> 1) & 1;
    if (c.em020b) {
        ASSERT_NE(Enemy(0x2020b, kOpen + D3DXVECTOR4(40, 0, 0, 0)), nullptr);
    }
    const float y = BearingTo(e);
    if (c.aimed) {
        // 20 degrees past the wanted bearing: a 0.02 step back.
        EXPECT_NEAR(TurnLookingAlong(47, y + Deg(c.offset) + Deg(20.0f)), Deg(-20.0f) * 0.02f, 1e-4f);
        EXPECT_NEAR(TurnLookingAlong(47, y + Deg(c.offset) + Deg(5.0f)), 0.0f, 1e-6f) << "inside the dead band";
    }
    camera.TargetPitch = 0.0f;
    Run(47);
    EXPECT_NEAR(camera.TargetPitch, OneStep(c.pitch), 1e-5f);
    EXPECT_FLOAT_EQ(camera.overrides.heightGoal, c.height);
    EXPECT_FLOAT_EQ(camera.TargetDistance, c.distance);
    EXPECT_FLOAT_EQ(camera.TargetFovy, Deg(c.fovy));
    EXPECT_EQ(camera.overrides.ratesOn, 1);
    EXPECT_FLOAT_EQ(camera.overrides.rateGrow, 2.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, Em0200ScriptTest,
    ::testing::Values(Em0200Case{"step1", 1, 0, false, true, 20, 0, 1.0f, 15, 70},
                      Em0200Case{"step7", 7, 0, false, true, -30, -10, 2.0f, 7.5f, 70},
                      Em0200Case{"step7_em020b", 7, 0, true, true, -30, -10, 2.0f, 7.5f, 70},
                      Em0200Case{"step11_no_piece", 11, 0, false, false, 0, -15, 2.0f, 7.5f, 70},
                      Em0200Case{"step12_no_piece", 12, 0, false, false, 0, -15, 2.0f, 7.5f, 70},
                      Em0200Case{"step21", 21, 0, false, true, -60, -30, 1.0f, 7.5f, 70},
                      Em0200Case{"step27", 27, 0, false, true, 0, -20, 4.0f, 17.5f, 70},
                      Em0200Case{"step32_em020b_raise", 32, 0, true, false, 0, -20, 1.2f, 7.5f, 70},
                      Em0200Case{"step32", 32, 0, false, false, 0, -20, 1.2f, 6, 70},
                      Em0200Case{"step33", 33, 0, false, true, 0, 0, 1.2f, 8, 50},
                      Em0200Case{"step33_f1", 33, 1, false, true, 0, 30, 2.0f, 8, 50},
                      Em0200Case{"step33_f2_keeps_12", 33, 2, false, true, 0, -10, 1.2f, 12, 50},
                      Em0200Case{"step33_f2_em020b", 33, 3, true, true, 0, -10, 2.0f, 15, 50}),
    [](const auto& info) { return std::string(info.param.name); });

// Two live em0200s: the framed one's own record gives the step (each boss
// writes its own, nothing shared between them).
TEST_F(StagedRig, SubMode47ReadsTheStepOfTheFramedBossOfTwo)
{
    cRecordedFoe* first = Foe(0x20200, 10.0f);
    ASSERT_NE(first, nullptr);
    cRecordedFoe* second = Foe(0x20200, 12.0f);
    ASSERT_NE(second, nullptr);
    first->record.special = 7;
    second->record.special = 33;
    struct Case {
        cRecordedFoe* framed;
        float fovy;
    };
    for (const Case c : {Case{first, 70.0f}, Case{second, 50.0f}, Case{first, 70.0f}}) {
        camera.specialEnemy = c.framed;
        Run(47);
        EXPECT_FLOAT_EQ(camera.TargetFovy, Deg(c.fovy)) << c.fovy;
    }
}

// Steps 11 and 12 under the aim override: 100 units ahead of the player,
// rate 0.1 up to 10 degrees, all five lags 10.
TEST_F(StagedRig, SubMode47PieceStepsFollowTheAimOverride)
{
    cRecordedFoe* e = Foe(0x20200, 10.0f);
    ASSERT_NE(e, nullptr);
    PlayerCameraWords().aimOverride = 1;
    for (int step : {11, 12}) {
        e->record.special = step;
        camera.FollowLag[cCamera::kLagFovy] = 30.0f;
        EXPECT_NEAR(TurnLookingAlong(47, Deg(-60.0f)), Deg(6.0f), 1e-4f) << step;
        EXPECT_NEAR(TurnLookingAlong(47, Deg(-150.0f)), Deg(10.0f), 1e-4f) << step;
        EXPECT_FLOAT_EQ(camera.FollowLag[cCamera::kLagFovy], 10.0f) << step;
        EXPECT_FLOAT_EQ(camera.FollowLag[cCamera::kLagEyeXZ], 10.0f) << step;
    }
}

// A script step outside the table takes the row of every other step: the
// second aim point, pitch 0, height 2 and distance 15 halved, fovy 70.
TEST_F(StagedRig, SubMode47StepsOutsideTheTableTakeTheRowOfEveryOtherStep)
{
    cRecordedFoe* e = Foe(0x20200, 10.0f);
    ASSERT_NE(e, nullptr);
    for (int step : {-1, 0, 34, 1000, 0x7fffffff}) {
        e->record.special = step;
        camera.TargetFovy = 1.0f;
        camera.TargetPitch = 0.0f;
        Run(47);
        EXPECT_FLOAT_EQ(camera.TargetFovy, Deg(70.0f)) << step;
        EXPECT_FLOAT_EQ(camera.TargetDistance, 7.5f) << step;
        EXPECT_FLOAT_EQ(camera.overrides.heightGoal, 2.0f) << step;
        EXPECT_FALSE(std::isnan(camera.NewEye.x)) << step;
    }
    e->record.special = 33;
    Run(47);
    EXPECT_FLOAT_EQ(camera.TargetFovy, Deg(50.0f));
}

// Sub-mode 50, situation 0: the view aims up to 45 degrees aside within
// 15 units of the aim point.
struct AsideCase {
    const char* name;
    float apart, aside; // degrees
};

class Em0400AsideTest : public StagedRig, public ::testing::WithParamInterface<AsideCase> {};

TEST_P(Em0400AsideTest, TheAimSwingsAsideCloseIn)
{
    const AsideCase& c = GetParam();
    ASSERT_NE(Foe(0x20400, c.apart), nullptr);
    EXPECT_NEAR(TurnLookingAlong(50, Deg(-c.aside)), 0.0f, 1e-6f);
    EXPECT_NEAR(TurnLookingAlong(50, Deg(-c.aside + 3.0f)), Deg(-3.0f) * 0.25f, 1e-4f);
    EXPECT_NEAR(TurnLookingAlong(50, Deg(-c.aside + 10.0f)), Deg(-1.0f), 1e-4f);
    EXPECT_FLOAT_EQ(camera.TargetDistance, 18.0f);
}

INSTANTIATE_TEST_SUITE_P(Distances, Em0400AsideTest,
                         ::testing::Values(AsideCase{"five", 5, 45}, AsideCase{"ten", 10, 22.5f},
                                           AsideCase{"fifteen", 15, 0}, AsideCase{"twenty", 20, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Em0400Case {
    const char* name;
    int word; // the em0400 stage word set (-1: none)
    bool flag;
    float apart, enemyYaw;
    float pitch, height, distance, fovy;
};

class Em0400ArenaTest : public StagedRig, public ::testing::WithParamInterface<Em0400Case> {};

TEST_P(Em0400ArenaTest, TheSituationGivesTheView)
{
    const Em0400Case& c = GetParam();
    cRecordedFoe* e = Foe(0x20400, c.apart);
    ASSERT_NE(e, nullptr);
    e->Angles().y = c.enemyYaw;
    e->UpdateMatrices();
    if (c.word >= 0)
        e->record.stage[c.word] = 1;
    e->record.stage[6] = c.flag ? 1 : 0;
    camera.TargetPitch = 0.0f;
    Run(50);
    EXPECT_NEAR(camera.TargetPitch, OneStep(c.pitch), 1e-5f);
    EXPECT_NEAR(camera.overrides.heightGoal, c.height, 1e-5f);
    EXPECT_FLOAT_EQ(camera.TargetDistance, c.distance);
    EXPECT_FLOAT_EQ(camera.TargetFovy, Deg(c.fovy));
    EXPECT_FLOAT_EQ(camera.FollowLag[cCamera::kLagFovy], 60.0f);
    const bool top = c.word == 1;
    EXPECT_FLOAT_EQ(camera.overrides.rateShrink, top ? 10.0f : 2.0f);
    EXPECT_FLOAT_EQ(camera.overrides.rateGrow, top ? 10.0f : 4.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Situations, Em0400ArenaTest,
    ::testing::Values(Em0400Case{"facing", -1, false, 10, kPi, 0, 1.2f, 18, 50},
                      Em0400Case{"flank", -1, false, 10, 0, 10, 1.2f, 8, 50},
                      Em0400Case{"far", -1, false, 90, kPi, 10, 0.5f, 8, 50},
                      Em0400Case{"top", 1, false, 10, kPi, -80, 1.2f, 60, 50},
                      Em0400Case{"run_far_from_front", 2, false, 10, kPi, -10, 2.0f, 15, 50},
                      Em0400Case{"run_flagged", 2, true, 10, kPi, -10, 2.0f, 20, 50},
                      Em0400Case{"high", 3, false, 10, kPi, 20, 2.0f, 20, 50},
                      Em0400Case{"wide", 4, false, 10, kPi, 20, 3.0f, 25, 60},
                      Em0400Case{"first_word", 0, false, 10, kPi, 0, 2.0f, 18, 50},
                      Em0400Case{"last_word_wins", 5, false, 90, kPi, -15, 1.2f, 15, 50}),
    [](const auto& info) { return std::string(info.param.name); });

// Situation 2 holds the eye on the 30.5-unit circle around the arena
// centre (0, -5000); the other situations lift it 1.5 without a height field.
TEST_F(StagedRig, SubMode50HoldsTheEyeInsideTheArena)
{
    Place(P(0, 0, -5000 + 40), kPi);
    cRecordedFoe* e = Foe(0x20400, -10.0f);
    ASSERT_NE(e, nullptr);
    e->record.stage[2] = 1;
    LookAlong(kPi);
    camera.TargetYaw = camera.CurYaw = kPi;
    Run(50);
    EXPECT_NEAR(std::hypot(camera.NewEye.x, camera.NewEye.z + 5000.0f), 30.5f, 1e-3f);
    const D3DXVECTOR4 held = camera.NewEye;
    camera.PlaceFollowEyeFromAngles(0);
    EXPECT_GT(std::hypot(camera.NewEye.x, camera.NewEye.z + 5000.0f), 31.0f) << "the eye was outside";
    EXPECT_FLOAT_EQ(held.y, camera.NewEye.y) << "at the same height";

    e->record.stage[2] = 0;
    Run(50);
    const D3DXVECTOR4 lifted = camera.NewEye;
    camera.PlaceFollowEyeFromAngles(0);
    EXPECT_NEAR(lifted.y - camera.NewEye.y, 1.5f, 1e-4f);
    EXPECT_NEAR(lifted.x, camera.NewEye.x, 1e-4f);
}

struct Em0600Case {
    const char* name;
    int word;       // the em0600 stage word set (-1: none)
    int engaged, counter;
    bool platform;  // its first platform object (no bones)
    int special;    // the player's special-state word
    bool em020b;
    float pitch, height, distance, fovy;
    int hold;       // the pitch lower limit's hold flag after the frame
};

class Em0600StageTest : public StagedRig, public ::testing::WithParamInterface<Em0600Case> {};

TEST_P(Em0600StageTest, TheSituationGivesTheView)
{
    const Em0600Case& c = GetParam();
    cRecordedFoe* e = Foe(0x20600, 12.0f);
    ASSERT_NE(e, nullptr);
    cObjCameraRecord& w = e->record;
    if (c.word >= 0)
        w.stage[c.word] = 1;
    w.engaged = c.engaged;
    w.secondQuery = c.counter;
    if (c.platform)
        w.platforms[0] = Thing(0x20601, kOpen + D3DXVECTOR4(0, 0, 3, 0));
    PlayerCameraWords().specialState = c.special;
    if (c.em020b) {
        ASSERT_NE(Enemy(0x2020b, kOpen + D3DXVECTOR4(40, 0, 0, 0)), nullptr);
    }
    camera.pitchLimitHold = 0;
    camera.TargetPitch = 0.0f;
    Run(51);
    EXPECT_NEAR(camera.TargetPitch, OneStep(c.pitch), 1e-5f);
    EXPECT_FLOAT_EQ(camera.overrides.heightGoal, c.height);
    EXPECT_FLOAT_EQ(camera.TargetDistance, c.distance);
    EXPECT_FLOAT_EQ(camera.TargetFovy, Deg(c.fovy));
    EXPECT_EQ(camera.pitchLimitHold, c.hold);
    EXPECT_FLOAT_EQ(camera.overrides.rateGrow, 4.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Situations, Em0600StageTest,
    ::testing::Values(Em0600Case{"none", -1, 0, 0, false, 0, false, 50, 0.5f, 15, 70, 0},
                      Em0600Case{"first_word", 0, 0, 0, false, 0, false, 0, 0.5f, 6, 70, 0},
                      Em0600Case{"first_word_low", 0, 0, 0, false, 4, false, 0, -0.5f, 1.7f, 70, 0},
                      Em0600Case{"first_word_em020b", 0, 0, 0, false, 0, true, 0, 0.5f, 15, 70, 0},
                      Em0600Case{"top", 6, 0, 0, false, 0, false, 85, 0.5f, 15, 30, 1},
                      Em0600Case{"top_keeps_its_view_low", 6, 0, 0, false, 4, false, 85, 0.5f, 15, 30, 1},
                      Em0600Case{"wide_word", 5, 0, 0, false, 0, false, -5, 1.5f, 15, 40, 0},
                      Em0600Case{"engaged", -1, 1, 0, false, 0, false, -10, 1.0f, 8, 70, 0},
                      Em0600Case{"counter", -1, 1, 1, false, 0, false, -30, 1.0f, 20, 70, 0},
                      Em0600Case{"late_word_beats_counter", 9, 0, 1, false, 0, false, -5, 1.0f, 6, 70, 0},
                      Em0600Case{"platform", 9, 0, 0, true, 0, false, -10, 0.5f, 8, 70, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Situation 5 with the platform close (it has no bone to aim at either):
// no aim, so the yaw drifts toward the player's facing, as the default
// handler's drift does from the same view.
TEST_F(StagedRig, SubMode51WithoutAnAimDrifts)
{
    cRecordedFoe* e = Foe(0x20600, 12.0f);
    ASSERT_NE(e, nullptr);
    e->record.platforms[0] = Thing(0x20601, kOpen + D3DXVECTOR4(0, 0, 3, 0));
    PlayerCameraWords().stickLengthSq = 1.0e6f;
    LookAlong(Deg(90.0f));
    camera.TargetYaw = 0.0f;
    camera.DriftYawToFacing();
    const float drift = camera.TargetYaw;
    EXPECT_NE(drift, 0.0f);
    EXPECT_NEAR(TurnLookingAlong(51, Deg(90.0f)), drift, 1e-6f);
}

// The aim override: 100 units ahead with rate 0.1 up to 10 degrees, and
// all five lags 10.
TEST_F(StagedRig, SubMode51FollowsTheAimOverride)
{
    ASSERT_NE(Foe(0x20600, 12.0f), nullptr);
    PlayerCameraWords().aimOverride = 1;
    EXPECT_NEAR(TurnLookingAlong(51, Deg(-60.0f)), Deg(6.0f), 1e-4f);
    EXPECT_NEAR(TurnLookingAlong(51, Deg(-150.0f)), Deg(10.0f), 1e-4f);
    for (int lag : {cCamera::kLagEyeXZ, cCamera::kLagEyeY, cCamera::kLagTargetXZ, cCamera::kLagTargetY,
                    cCamera::kLagFovy})
        EXPECT_FLOAT_EQ(camera.FollowLag[lag], 10.0f) << lag;
}

// Every new handler without the player, and without its enemy.
TEST_F(StagedRig, WithoutThePlayerOrTheEnemyNothingBreaks)
{
    for (int subMode : {45, 47, 50, 51}) {
        camera.specialEnemy = nullptr;
        Run(subMode);
        EXPECT_FALSE(std::isnan(camera.NewEye.x)) << subMode;
        camera.TargetObject = nullptr;
        Run(subMode);
        EXPECT_FALSE(std::isnan(camera.NewEye.x)) << subMode;
        camera.TargetObject = player;
    }
}

} // namespace

namespace {

// Every sub-mode 1-70 has a row of its own; outside them the default runs.
TEST(SubModeTable, EveryRowHasItsOwnHandler)
{
    for (int n = 1; n < cCamera::kSubModes; ++n) {
        EXPECT_NE(cCamera::SubModeTable[n], nullptr) << n;
        EXPECT_NE(cCamera::HandlerOf(n), cCamera::SubModeTable[0]) << n;
    }
    for (int n : {0, -1, cCamera::kSubModes, cCamera::kSubModeCutFrame, 1000})
        EXPECT_EQ(cCamera::HandlerOf(n), cCamera::SubModeTable[0]) << n;
}

} // namespace
