// The large-enemy fights: the distance bands of 46 and their hysteresis,
// the flank factor of 49, the near rule of 38, the distances and pitch
// steps of 34, 37 and 38, and the fallbacks without the player.

#include "FollowRig.h"

#include "obj/ObjCameraRecord.h"

#include <string>
#include <vector>

using namespace follow_test;

namespace {

const D3DXVECTOR4 kOpen = P(25, 0, 4);

// One pitch step from 0 toward g degrees at the rate.
float OneStep(float g, float rate = 1.0f / 30.0f)
{
    // A goal of -25 degrees at 1/30 gives a step of about -0.83 degrees; one of 45 would give 1.5
    // and be cut to 1. The result holds for a pitch that starts at 0, so callers must reset
    // TargetPitch first.
    return std::max(Deg(-1.0f), std::min(Deg(1.0f), Deg(g) * rate));
}

// An enemy (em00b0, em0100) with its own camera record.
class cRecordedEnemy : public cGameObj {
public:
    const cObjCameraRecord* CameraRecord() const override { return &record; }
    cObjCameraRecord record;
};

class LargeRig : public FollowRig {
protected:
    void SetUp() override
    {
        FollowRig::SetUp();
        Place(kOpen, 0.0f);
        Frame();
        // OneStep reckons from a pitch of 0, so what the frame above left has to be removed.
        camera.TargetPitch = 0.0f;
    }
    // Sets the enemy straight ahead along +z and makes it the framed one, so that a handler can be
    // run without a frame choosing it. If no enemy could be made, specialEnemy is left alone and
    // the caller gets null to assert on.
    cGameObj* Foe(std::uint32_t kind, float apart, int phase = 0)
    {
        cGameObj* e = Enemy(kind, player->centre + D3DXVECTOR4(0, 0, apart, 0), phase);
        if (e != nullptr)
            camera.specialEnemy = e;
        return e;
    }
    // An enemy of the kind with its own camera record, framed.
    cRecordedEnemy* RecordedFoe(std::uint32_t kind, float apart)
    {
        // Works as Foe does but keeps the derived type, so that tests can write to the record.
        auto* e = Enemy<cRecordedEnemy>(kind, player->centre + D3DXVECTOR4(0, 0, apart, 0));
        if (e != nullptr)
            camera.specialEnemy = e;
        return e;
    }
    // Writes both the position and the centre, because the tests call a handler right after the
    // move with no frame between.
    void MoveTo(cGameObj* e, float apart)
    {
        e->Position() = player->centre + D3DXVECTOR4(0, 0, apart, 0);
        e->centre = e->Position();
    }
    // Runs one handler by itself. Nothing picks a sub-mode or an enemy first, so specialEnemy,
    // SubModeStep and the target values are just what the test left in them.
    void Run(int subMode) { cCamera::HandlerOf(subMode)(camera); }
};

// em0200 asks for sub-mode 48 through its record while it shakes the
// player off its arm; without the request its own 47 comes back.
TEST_F(LargeRig, TheFramedEnemysRecordedRequestTakesTheSubModeForItsFrames)
{
    // This test needs whole frames, since it is the frame that reads the request and picks the
    // sub-mode; Run would pass over that choice.
    auto* e = RecordedFoe(0x20200, 30.0f);
    ASSERT_NE(e, nullptr);
    Frame();
    EXPECT_EQ(camera.LastSubMode, 47);
    e->record.requestedMode = 48;
    Frame();
    EXPECT_EQ(camera.LastSubMode, 48);
    // 0 means that there is no request, so the next frame falls back to the sub-mode of the
    // enemy's kind.
    e->record.requestedMode = 0;
    Frame();
    EXPECT_EQ(camera.LastSubMode, 47);
}

TEST_F(LargeRig, SubMode46BandsHoldUntilTheirOuterEdges)
{
    auto* e = Enemy<cRecordedEnemy>(0x200b0, player->centre + D3DXVECTOR4(0, 0, 20.0f, 0));
    ASSERT_NE(e, nullptr);
    camera.specialEnemy = e;
    struct Step {
        float apart;
        int band;
        float distance;
    };
    // Coming in, band 1 starts between 13.5 and 12.9 and band 2 between 9 and 7.9. Going out, band
    // 2 holds at 9.9 and ends by 10.1, and band 1 holds at 14.9 and ends by 15.1. The order of the
    // steps matters, because each result depends on the band before. Bands 1 and 2 share the
    // distance 15, so SubModeStep is what tells them apart.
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
    // The enemy is still at 15.1 units, where the bands gave step 0 and distance 8, so the special
    // word goes before the bands.
    e->record.special = 1;
    Run(46);
    EXPECT_EQ(camera.SubModeStep, 5);
    EXPECT_FLOAT_EQ(camera.TargetDistance, 10.0f);
    // The special word stays set, so the 25 shows that a dead enemy goes before it as well.
    e->hp = 0;
    // Cleared so that the 1 checked below must come from this call.
    camera.overrides.ratesOn = 0;
    Run(46);
    EXPECT_FLOAT_EQ(camera.TargetDistance, 25.0f);
    EXPECT_EQ(camera.overrides.ratesOn, 1);
    EXPECT_FLOAT_EQ(camera.overrides.rateGrow, 5.0f);
}

struct FlankCase {
    const char* name;
    float apart;
    // Given without a sign because the test does not fix which side the camera goes to.
    float turn;  // degrees of TargetYaw change, in size
    float pitch; // goal, degrees
};

class FlankTest : public LargeRig, public ::testing::WithParamInterface<FlankCase> {};

TEST_P(FlankTest, TheFlankOffsetGrowsFromFiveToTenUnits)
{
    const FlankCase& c = GetParam();
    cRecordedEnemy* e = RecordedFoe(0x20300, c.apart);
    ASSERT_NE(e, nullptr);
    e->record.stage[5] = 1;
    D3DXVECTOR4 aim;
    e->GetSubTargetPos(&aim);
    // Points the view exactly at the enemy's aim point. The bearing error is then zero, and
    // whatever turn is left comes from the flank offset.
    LookAlong(std::atan2(aim.x - player->centre.x, aim.z - player->centre.z));
    const float yaw = camera.TargetYaw;
    Run(49);
    EXPECT_NEAR(std::fabs(std::remainder(camera.TargetYaw - yaw, 2 * kPi)), Deg(c.turn), 1e-4f);
    EXPECT_NEAR(camera.TargetPitch, OneStep(c.pitch), 1e-5f);
    EXPECT_FLOAT_EQ(camera.TargetDistance, 12.0f);
    EXPECT_FLOAT_EQ(camera.overrides.heightGoal, 1.2f);
}

// At four units the factor is 0, so there is no turn and the pitch goal is -15. At ten it is full:
// 45 degrees at a rate of 0.02 turn 0.9, with a goal of -25. Twenty units give the same values, so
// the factor does not grow past its upper end.
INSTANTIATE_TEST_SUITE_P(Factors, FlankTest,
                         ::testing::Values(FlankCase{"four_units", 4.0f, 0.0f, -15.0f},
                                           FlankCase{"ten_units", 10.0f, 45.0f * 0.02f, -25.0f},
                                           FlankCase{"far", 20.0f, 45.0f * 0.02f, -25.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LargeRig, SubMode49OffTheGroundPitchesDown)
{
    cRecordedEnemy* e = RecordedFoe(0x20300, 10.0f);
    ASSERT_NE(e, nullptr);
    e->record.stage[0] = 1;
    // The player has to be off the ground as well as the stage word set; the distance is then 15
    // instead of the 12 in the flank cases.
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
    // Bits that are set in flag word 18 before the handler runs; 0 sets none.
    std::uint32_t word18;
    float pitch, rate, distance, fovy; // fovy 0: untouched
};

class PhaseTest : public LargeRig, public ::testing::WithParamInterface<PhaseCase> {};

TEST_P(PhaseTest, PitchDistanceAndFovy)
{
    const PhaseCase& c = GetParam();
    ASSERT_NE(Foe(c.kind, c.apart), nullptr);
    GameFlags::SetBits(18, c.word18);
    // A known start value: rows with fovy 0 expect these 50 degrees back, which shows that the
    // handler did not write the field.
    camera.TargetFovy = Deg(50.0f);
    const float z = camera.localEyeOffset.z;
    Run(c.subMode);
    EXPECT_NEAR(camera.TargetPitch, OneStep(c.pitch, c.rate), 1e-5f);
    EXPECT_FLOAT_EQ(camera.TargetDistance, c.distance);
    EXPECT_FLOAT_EQ(camera.TargetFovy, Deg(c.fovy > 0 ? c.fovy : 50.0f));
    EXPECT_FLOAT_EQ(camera.localEyeOffset.z, z);
}

// In sub-mode 38 the same bit gives a goal of -15 and distance 10 at 7 units, but 5 and 7 at 9
// units, so nearness is decided first. Adding 0x2000000 at 9 units turns the goal to -15 and
// leaves the fovy alone. In 34, the bit 0x8000000 moves the distance from 4 to 7 and nothing else;
// its pitch step is 5 * 0.05 = 0.25 degrees.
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
    // The handlers take the player from this pointer, so clearing it is enough and the player
    // object itself stays.
    camera.TargetObject = nullptr;
    for (int subMode : {34, 36, 37, 38, 40, 46, 49, 52, 53, 54}) {
        Run(subMode);
        // Asks for a usable number and not for a certain pose. A NaN here would spread into every
        // value later worked out from the eye.
        EXPECT_FALSE(std::isnan(camera.NewEye.x)) << subMode;
    }
}

} // namespace

namespace {

// Sub-mode 45: the bands of the em0100 fight and their hysteresis.
TEST_F(LargeRig, SubMode45BandsHoldUntilTheirOuterEdges)
{
    cRecordedEnemy* e = RecordedFoe(0x20100, 35.0f);
    ASSERT_NE(e, nullptr);
    // Without the link word the handler goes to situation 11 and never reaches the distance bands.
    e->record.link = 1;
    struct Step {
        float apart;
        int band;
        float distance, pitch;
    };
    // Band 1 starts between 26 and 24 on the way in and holds out to 29.9. The step from 30.1 to
    // 14 goes from band 0 straight to band 2, without a call in band 1 between. Band 2 still holds
    // at 16 and gives way at 20.1, although 20 on the way in was band 1.
    for (const Step& s : std::vector<Step>{{35, 0, 6, 15},
                                           {26, 0, 6, 15},
                                           {24, 1, 16, 5},
                                           {20, 1, 16, 5},
                                           {26, 1, 16, 5},
                                           {29.9f, 1, 16, 5},
                                           {30.1f, 0, 6, 15},
                                           {14, 2, 20, 0},
                                           {16, 2, 20, 0},
                                           {20.1f, 1, 16, 5}}) {
        MoveTo(e, s.apart);
        // Each call moves the pitch by one step, so without this reset the steps would add up and
        // OneStep would no longer match.
        camera.TargetPitch = 0.0f;
        Run(45);
        EXPECT_EQ(camera.SubModeStep, s.band) << s.apart;
        EXPECT_FLOAT_EQ(camera.TargetDistance, s.distance) << s.apart;
        EXPECT_NEAR(camera.TargetPitch, OneStep(s.pitch), 1e-5f) << s.apart;
        EXPECT_FLOAT_EQ(camera.TargetFovy, Deg(40.0f));
    }
}

struct Em0100Case {
    const char* name;
    int word;   // the em0100 stage word set (-1: none)
    int link;   // its link word
    std::uint32_t word18;
    // The handler reads the step left by the call before, so a row can start it from any
    // situation.
    int stepBefore;
    bool enemy;
    int situation;
    float distance, fovy, height;
};

class Em0100SituationTest : public LargeRig, public ::testing::WithParamInterface<Em0100Case> {};

TEST_P(Em0100SituationTest, TheEnemysWordsPickTheView)
{
    const Em0100Case& c = GetParam();
    if (c.enemy) {
        cRecordedEnemy* e = RecordedFoe(0x20100, 35.0f);
        ASSERT_NE(e, nullptr);
        if (c.word >= 0)
            e->record.bossStage[c.word] = 1;
        e->record.link = c.link;
    } else {
        camera.specialEnemy = nullptr;
    }
    GameFlags::SetBits(18, c.word18);
    // Has to be set after the frame in SetUp and before Run, as it is both input and output of the
    // handler.
    camera.SubModeStep = c.stepBefore;
    Run(45);
    EXPECT_EQ(camera.SubModeStep, c.situation);
    EXPECT_FLOAT_EQ(camera.TargetDistance, c.distance);
    EXPECT_FLOAT_EQ(camera.TargetFovy, Deg(c.fovy));
    EXPECT_FLOAT_EQ(camera.overrides.heightGoal, c.height);
}

// The wide word, 6, goes before a missing link, which otherwise gives 11. Stage word 1 and the bit
// 0x80000 give 11 even when the link is set. Word 4 alone changes nothing here, so at 35 units the
// view is that of band 0. With no enemy the old step decides: 17 is kept, but 40 falls back to 0.
INSTANTIATE_TEST_SUITE_P(
    Situations, Em0100SituationTest,
    ::testing::Values(Em0100Case{"unlinked", -1, 0, 0, 0, true, 11, 20, 40, 0},
                      Em0100Case{"second_link_word", 1, 1, 0, 0, true, 11, 20, 40, 0},
                      Em0100Case{"word18_link_view", -1, 1, 0x80000, 0, true, 11, 20, 40, 0},
                      Em0100Case{"first_word", 0, 1, 0, 0, true, 5, 10, 40, 1.5f},
                      Em0100Case{"wide", 6, 1, 0, 0, true, 10, 8, 50, 0.5f},
                      Em0100Case{"wide_beats_unlinked", 6, 0, 0, 0, true, 10, 8, 50, 0.5f},
                      Em0100Case{"last_word", 11, 1, 0, 0, true, 17, 25, 40, 3.0f},
                      Em0100Case{"above_only_high_up", 4, 1, 0, 0, true, 0, 6, 40, 0.5f},
                      Em0100Case{"stale_step_without_enemy", -1, 1, 0, 40, false, 0, 6, 40, 0.5f},
                      Em0100Case{"kept_step_without_enemy", -1, 1, 0, 17, false, 17, 25, 40, 3.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// Sub-mode 45's turn: 0.1 of the error past 5 degrees, at most 1 degree
// (3 in situations 10 and 13, which aims 10 degrees aside in 10); none in
// situations 7 and 8 unless the aim override points 100 units ahead.
struct Em0100TurnCase {
    const char* name;
    int word; // -1: none
    int aimOverride;
    float look;  // the view bearing, degrees from the player's facing
    float turn;  // the TargetYaw change, degrees
};

class Em0100TurnTest : public LargeRig, public ::testing::WithParamInterface<Em0100TurnCase> {};

TEST_P(Em0100TurnTest, TheViewTurnsTowardTheAim)
{
    const Em0100TurnCase& c = GetParam();
    cRecordedEnemy* e = RecordedFoe(0x20100, 35.0f);
    ASSERT_NE(e, nullptr);
    e->record.link = 1;
    if (c.word >= 0)
        e->record.bossStage[c.word] = 1;
    PlayerCameraWords().aimOverride = c.aimOverride;
    LookAlong(Deg(c.look));
    // Zeroed after the view is set, so the yaw that the handler leaves is the turn itself.
    camera.TargetYaw = 0.0f;
    Run(45);
    EXPECT_NEAR(std::remainder(camera.TargetYaw, 2 * kPi), Deg(c.turn), 1e-4f);
}

// The enemy is straight ahead, so looking 8 degrees aside gives an error of -8 and a turn of -0.8,
// and 30 gives -3, cut to -1. In the wide case a look of -10 already matches the aim set 10
// degrees aside, so nothing turns; from 30 the error is -40, and its -4 is cut to -3. Word 2 turns
// only in the row with the override, at the usual limit of 1.
INSTANTIATE_TEST_SUITE_P(Turns, Em0100TurnTest,
                         ::testing::Values(Em0100TurnCase{"band_dead_zone", -1, 0, 4, 0},
                                           Em0100TurnCase{"band_small", -1, 0, 8, -0.8f},
                                           Em0100TurnCase{"band_limited", -1, 0, 30, -1},
                                           Em0100TurnCase{"wide_aside", 6, 0, -10, 0},
                                           Em0100TurnCase{"wide_limit_3", 6, 0, 30, -3},
                                           Em0100TurnCase{"near_limit_3", 8, 0, 30, -3},
                                           Em0100TurnCase{"low_no_turn", 2, 0, 30, 0},
                                           Em0100TurnCase{"low_override", 2, 1, 30, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
