// The close, overhead and prop-riding sub-modes: the idle times and pitch
// bias of 5 and its target over the ground, the turn of 55, the pitch,
// distance, fovy and lag schedules of 64 with its lean after death and its
// floor, the look-down of 65, and the missing-player and missing-prop
// fallbacks.

#include "FollowRig.h"

#include "hw/math/HwAngle.h"

#include <string>
#include <vector>

using namespace follow_test;

namespace {

// Drives the handlers of the close sub-modes with hand-set input, player state and flags, then
// checks the goals and lags they leave. The timing tests count handler calls, since a call stands
// for a frame here and the player stays put between calls. Setting SubModeStep to 0 gives a
// handler its entry frame, which sets up its starting values; a test that wants its own starting
// lags must write them after that frame. Helpers fill the pad slots and the player's riding state,
// so the tables need to list no more than the inputs and the expected numbers.
const D3DXVECTOR4 kOpen = P(25, 0, 4);

class CloseRig : public FollowRig {
protected:
    void SetUp() override
    {
        FollowRig::SetUp();
        Place(kOpen, 0.0f);
        Frame();
        // Both waits start run out, so a test meets a wait only as a result of its own stick
        // input.
        camera.pitchIdle = camera.yawIdle = 0.0f;
    }
    void SetStick(float x, float y)
    {
        // The copy keeps the float's bit pattern whatever the element type of the slot; a plain
        // assignment to an integer slot would convert the value instead.
        std::memcpy(&camera.padBlock[6], &x, sizeof x);
        std::memcpy(&camera.padBlock[7], &y, sizeof y);
    }
    // The player in its action step, riding a prop (with its flag word)
    // or none, under the room's overlook bit or not.
    void Ride(int step, bool prop, bool flag, bool overlook)
    {
        cGameObj* p = Thing(0xb016e, kOpen);
        ASSERT_NE(p, nullptr);
        player->step = step;
        PlayerCameraWords().riddenProp = prop ? p : nullptr;
        PlayerCameraWords().riddenPropFlag = flag ? 1 : 0;
        if (overlook)
            GameFlags::SetBits(18, 0x100);
        // Checks that the mask written above and bit 279 name the same flag, and also that the bit
        // is clear when no overlook is wanted. A failed ASSERT leaves just this helper, which is
        // why callers wrap it in ASSERT_NO_FATAL_FAILURE.
        ASSERT_EQ(GameFlags::TestBit(279), overlook);
    }
    // Runs n handler calls in a row with no camera frame between them, so counters and lags
    // advance while the shown view stays as it was.
    void Run(int subMode, int n = 1)
    {
        for (int i = 0; i < n; ++i)
            cCamera::HandlerOf(subMode)(camera);
    }
};

// Frames of stick input, then the frames until the swing back starts.
struct IdleCase {
    const char* name;
    int padMode;
    float stick;
    int held; // frames after the stick returns that leave TargetYaw alone
};

class NearIdleTest : public CloseRig, public ::testing::WithParamInterface<IdleCase> {};

TEST_P(NearIdleTest, TheSwingBehindThePlayerWaitsForTheIdleTime)
{
    const IdleCase& c = GetParam();
    gInputMapper.padMode = c.padMode;
    // The player faces +z, so the place behind it is pi, and the yaw starts 1 radian past that.
    // WrapAngle brings the start into the handler's range, so the comparisons below wrap it too.
    camera.TargetYaw = WrapAngle(kPi + 1.0f);
    SetStick(c.stick, 0.0f);
    Run(5);
    EXPECT_FLOAT_EQ(camera.TargetYaw, WrapAngle(kPi + 1.0f));
    SetStick(0.0f, 0.0f);
    // The call with the stick out and the held calls must leave the yaw alone; the next one moves
    // it. That is the second call after release for the pad row and the thirtieth for the mouse
    // row.
    for (int i = 0; i < c.held; ++i) {
        Run(5);
        ASSERT_FLOAT_EQ(camera.TargetYaw, WrapAngle(kPi + 1.0f)) << "frame " << i + 1;
    }
    Run(5);
    // A fifteenth of the error, at most 2 degrees.
    EXPECT_NEAR(std::remainder(camera.TargetYaw - (kPi + 1.0f), 2 * kPi), -Deg(2.0f), 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Sticks, NearIdleTest,
                         ::testing::Values(IdleCase{"pad_beyond_300", 1, 500.0f, 1},
                                           IdleCase{"mouse_small_move", 0, 100.0f, 29}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CloseRig, SubMode5PitchesDownOnceThePitchIdleTimeRunsOut)
{
    camera.TargetPitch = 0.0f;
    SetStick(0.0f, 500.0f);
    Run(5);
    EXPECT_FLOAT_EQ(camera.TargetPitch, 0.0f);
    SetStick(0.0f, 0.0f);
    // The first call after release still waits and the second moves the pitch, the same count as
    // in the pad row of the yaw test.
    Run(5);
    EXPECT_FLOAT_EQ(camera.TargetPitch, 0.0f);
    Run(5);
    EXPECT_LT(camera.TargetPitch, 0.0f);
    EXPECT_FLOAT_EQ(camera.autoPitchGoal.x, Deg(-15.0f));
}

// Angles are in radians. cls is the class the handler must report along with the goal; the two
// vertical lags are checked for class 0 alone.
struct BiasCase {
    const char* name;
    int grounded, contact;
    float aheadRise; // the ground 1 ahead above (+) or below (-) the centre
    float goal;
    int cls;
};

class NearBiasTest : public CloseRig, public ::testing::WithParamInterface<BiasCase> {};

TEST_P(NearBiasTest, TheClassAndTheSlopeGiveThePitchBiasGoal)
{
    const BiasCase& c = GetParam();
    PlayerCore().grounded = c.grounded;
    PlayerCameraWords().specialContact = c.contact;
    camera.wallFree = 2.0f;
    camera.aheadDepth1 = 4.0f;
    // One unit ahead and one up or down makes a slope of 45 degrees.
    camera.aheadPoint1 = player->centre + D3DXVECTOR4(0, c.aheadRise, 1, 0);
    Run(5);
    EXPECT_NEAR(camera.pitchBiasGoal, c.goal, 1e-5f);
    EXPECT_EQ(camera.pitchBiasClass, c.cls);
    if (c.cls == 0) {
        EXPECT_FLOAT_EQ(camera.FollowLag[cCamera::kLagTargetY], 5.0f);
        EXPECT_FLOAT_EQ(camera.FollowLag[cCamera::kLagEyeY], 8.0f);
    }
}

// The slope factor is 0.7 * 0.125 * 4 = 0.35. Upward the 45 degrees are limited to 35, giving
// about 12.25 degrees; downward they count in full, giving -15.75. With contact set, a player in
// the air gets the full upward goal even on level ground, instead of the 15 degrees of class 8.
INSTANTIATE_TEST_SUITE_P(
    Classes, NearBiasTest,
    ::testing::Values(BiasCase{"air_wins", 0, 0, 1.0f, Deg(15.0f), 8},
                      BiasCase{"slope_up", 1, 0, 1.0f, 0.7f * 0.125f * 4.0f * 0.61086524f, 0},
                      BiasCase{"slope_down", 1, 0, -1.0f, 0.7f * 0.125f * 4.0f * -0.7853982f, 0},
                      BiasCase{"contact_in_air", 0, 1, 0.0f, 0.7f * 0.125f * 4.0f * 0.61086524f, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CloseRig, SubMode5RidesTheTargetOverGroundWithinReach)
{
    struct Case {
        D3DXVECTOR4 at;
        bool overGround;
    };
    // The corridor floor under the player, the lower floor 4 down, nothing.
    for (const Case& c : std::vector<Case>{{P(0, 0, 10), true}, {P(25, -0.5f, 15), false}, {P(100, 0, 100), false}}) {
        Place(c.at, 0.0f);
        // Called directly, without handler 5 around it, so the target is compared before any other
        // step can change it.
        camera.PlaceTargetOverGround();
        const D3DXVECTOR4& t = camera.NewTarget;
        EXPECT_NEAR(t.x, c.at.x - 1.3f, 1e-4f);
        EXPECT_NEAR(t.z, c.at.z + 0.3f, 1e-4f);
        const float ground = c.at.x < 10 ? 0.0f : -4.0f;
        // Over ground within reach the target rides 2.45 above the floor; otherwise it takes the
        // player's own height. In the second row the floor lies 3.5 below the player, which is
        // already too far.
        EXPECT_NEAR(t.y, c.overGround ? ground + 2.45f : c.at.y, 1e-4f) << c.at.x;
    }
}

TEST_F(CloseRig, SubMode5SetsItsDistanceAndLags)
{
    Run(5);
    EXPECT_FLOAT_EQ(camera.TargetDistance, 3.9f);
    EXPECT_FLOAT_EQ(camera.FollowLag[cCamera::kLagEyeXZ], 10.0f);
    EXPECT_FLOAT_EQ(camera.FollowLag[cCamera::kLagTargetXZ], 10.0f);
    EXPECT_FLOAT_EQ(camera.FollowLag[cCamera::kLagUp], 18.0f);
}

TEST_F(CloseRig, SubMode55TurnsTowardWorldDownAnd56Holds)
{
    for (int subMode : {55, 56}) {
        // Reset on both passes, so 56 gets its own entry frame and not the step that 55 left
        // behind.
        camera.SubModeStep = 0;
        camera.TargetYaw = 1.0f;
        Run(subMode);
        // From a yaw of 1 radian, 55 turns 2 degrees toward 0 in one call, while 56 leaves the yaw
        // where it is.
        EXPECT_NEAR(camera.TargetYaw, subMode == 55 ? 1.0f - Deg(2.0f) : 1.0f, 1e-5f);
        EXPECT_FLOAT_EQ(camera.TargetPitch, Deg(-80.0f));
        EXPECT_FLOAT_EQ(camera.TargetDistance, 6.0f);
        EXPECT_FLOAT_EQ(camera.FollowLag[cCamera::kLagEyeY], 15.0f);
        EXPECT_FLOAT_EQ(camera.FollowLag[cCamera::kLagTargetY], 15.0f);
        EXPECT_NEAR(camera.NewTarget.y, player->Position().y + 1.0f, 1e-5f);
    }
}

struct PropCase {
    const char* name;
    int step;
    bool prop, flag, overlook;
    float pitch, distance, fovy;
};

class PropViewTest : public CloseRig, public ::testing::WithParamInterface<PropCase> {};

TEST_P(PropViewTest, PitchDistanceAndFovyFollowTheActionStepThePropAndTheRoom)
{
    const PropCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Ride(c.step, c.prop, c.flag, c.overlook));
    camera.SubModeStep = 0;
    // 400 calls give the pitch time to arrive. It may stop within a degree of its goal, hence the
    // wide tolerance, while distance and fovy must match as floats.
    Run(64, 400);
    EXPECT_NEAR(camera.TargetPitch, c.pitch, Deg(1.0f) + 1e-5f);
    EXPECT_FLOAT_EQ(camera.TargetDistance, c.distance);
    EXPECT_FLOAT_EQ(camera.TargetFovy, c.fovy);
    EXPECT_EQ(camera.overrides.eyeHeightClampOn, 1);
}

// flag_without_prop expects the same as rise: the flag counts only while a prop is ridden.
// overlook_wins uses the step of the far row, yet gets -30 degrees and 13 units in place of -20
// and 8.
INSTANTIATE_TEST_SUITE_P(
    Rules, PropViewTest,
    ::testing::Values(PropCase{"plain", 0, false, false, false, Deg(-10), 3, Deg(75)},
                      PropCase{"rise", 11, false, false, false, Deg(10), 3, Deg(75)},
                      PropCase{"far", 19, false, false, false, Deg(-20), 8, Deg(75)},
                      PropCase{"prop_flag", 11, true, true, false, Deg(-5), 3, Deg(90)},
                      PropCase{"flag_without_prop", 11, false, true, false, Deg(10), 3, Deg(75)},
                      PropCase{"overlook_wins", 19, true, true, true, Deg(-30), 13, Deg(90)}),
    [](const auto& info) { return std::string(info.param.name); });

// The four lags (eye x/z, eye y, target x/z, target y) over two frames.
struct LagCase {
    const char* name;
    int step;
    bool prop, overlook;
    float start[4];
    float first[4], second[4];
};

class PropLagTest : public CloseRig, public ::testing::WithParamInterface<LagCase> {};

TEST_P(PropLagTest, TheLagScheduleOfTheActionStep)
{
    const LagCase& c = GetParam();
    // c.prop is passed twice, so in these rows the flag word is set exactly when the prop is
    // ridden.
    ASSERT_NO_FATAL_FAILURE(Ride(c.step, c.prop, c.prop, c.overlook));
    const int lags[] = {cCamera::kLagEyeXZ, cCamera::kLagEyeY, cCamera::kLagTargetXZ, cCamera::kLagTargetY};
    // The sub-mode's entry frame first (its set-up), as a test run before
    // this one in the process gave it.
    camera.SubModeStep = 0;
    Run(64);
    // Set past the entry step so that the next call continues from the lags written below and does
    // not set them up again.
    camera.SubModeStep = 1;
    for (int i = 0; i < 4; ++i)
        camera.FollowLag[lags[i]] = c.start[i];
    // The lags are not rewritten between the two calls, so the second set of values continues from
    // the first.
    for (const float* want : {c.first, c.second}) {
        Run(64);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(camera.FollowLag[lags[i]], want[i], 1e-4f) << "lag " << i;
    }
}

// A 9 that stays 9 marks a lag the step leaves alone. Rise caps 7 at 5, then takes off 0.1 a
// frame, and lifts 2.45 to its floor of 2.5. Overlook draws the lags toward 2.8 by at most 0.1: 2
// becomes 2.1 and 2.2, while 2.75 and 2.85 land on 2.8 at once.
INSTANTIATE_TEST_SUITE_P(
    Steps, PropLagTest,
    ::testing::Values(LagCase{"rise_capped_at_5", 11, false, false, {7, 9, 9, 9}, {5, 9, 9, 9}, {4.9f, 9, 9, 9}},
                      LagCase{"rise_lands_on_2_5", 11, false, false, {2.45f, 9, 9, 9}, {2.5f, 9, 9, 9}, {2.5f, 9, 9, 9}},
                      LagCase{"look_eye_y_20", 3, false, false, {7, 9, 9, 9}, {7, 20, 9, 9}, {7, 20, 9, 9}},
                      LagCase{"coast", 9, false, false, {2.005f, 9, 2.4f, 9}, {2, 9, 2, 9}, {2, 9, 2, 9}},
                      LagCase{"coast_on_prop", 9, true, false, {1.15f, 9, 1.4f, 9}, {1.05f, 9, 1, 9}, {1, 9, 1, 9}},
                      LagCase{"other_step", 0, false, false, {3, 3, 3, 3}, {2.99f, 2.5f, 2.5f, 2}, {2.98f, 2, 2, 2}},
                      LagCase{"overlook", 0, false, true, {3, 2.75f, 2, 2.85f}, {2.9f, 2.8f, 2.1f, 2.8f},
                              {2.8f, 2.8f, 2.2f, 2.8f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CloseRig, SubMode64SlidesTheTarget120FramesAfterDeath)
{
    camera.SubModeStep = 0;
    Run(64);
    const D3DXVECTOR4 alive = camera.NewTarget;
    player->hp = 0;
    // The delay covers exactly these 120 calls; the 121st makes the first step of 0.05.
    Run(64, 120);
    EXPECT_FLOAT_EQ(camera.propView.lean, 0.0f);
    Run(64);
    EXPECT_FLOAT_EQ(camera.propView.lean, 0.05f);
    Run(64, 600);
    EXPECT_NEAR(camera.propView.lean, 3.0f, 1e-3f);
    // The player faces +z: the target is 3 units further ahead.
    EXPECT_NEAR(camera.NewTarget.z - alive.z, 3.0f, 0.05f);
    // Alive again: back at once.
    player->hp = 1;
    // A single call with hp above 0 both drops the lean and arms the full delay again, so a second
    // death would wait another 120 frames.
    Run(64);
    EXPECT_FLOAT_EQ(camera.propView.lean, 0.0f);
    EXPECT_FLOAT_EQ(camera.propView.leanDelay, 120.0f);
}

TEST_F(CloseRig, SubMode64KeepsTheEyeAUnitAboveTheFloorBelowIt)
{
    // On the lower floor facing +z, the eye falls behind over the upper one.
    Place(P(25, -4, 11.5f), 0.0f);
    // Both yaws start behind the player, so no swing is left to move the eye. About 3 units back
    // from z 11.5 it hangs over the upper floor at height 0, and must therefore be lifted to 1.
    camera.TargetYaw = camera.CurYaw = kPi;
    camera.SubModeStep = 0;
    Run(64);
    EXPECT_NEAR(camera.NewEye.y, 1.0f, 1e-4f);
    EXPECT_LE(camera.FollowLag[cCamera::kLagEyeY], 2.0f);
    EXPECT_GE(camera.FollowLag[cCamera::kLagEyeXZ], 2.0f);
}

TEST_F(CloseRig, SubMode65LooksAlongTheLocalDown)
{
    camera.SubModeStep = 0;
    // Half a degree short of the -5 degree goal, near enough to arrive in one call and end the
    // settling. The 20 degrees set further down are too far for that, so the flag stays on.
    camera.TargetPitch = Deg(-5.5f);
    Run(65);
    EXPECT_EQ(camera.pitchSettling, 0);
    EXPECT_FLOAT_EQ(camera.TargetPitch, Deg(-5.0f));
    EXPECT_FLOAT_EQ(camera.TargetYaw, 0.0f);
    EXPECT_FLOAT_EQ(camera.TargetDistance, 4.0f);
    EXPECT_FLOAT_EQ(camera.TargetFovy, Deg(50.0f));
    // The first frame starts from lags of 2, which then stay at their floor.
    for (int lag : {cCamera::kLagEyeXZ, cCamera::kLagEyeY, cCamera::kLagTargetXZ, cCamera::kLagTargetY})
        EXPECT_FLOAT_EQ(camera.FollowLag[lag], 2.0f);
    camera.TargetPitch = Deg(20.0f);
    Run(65);
    EXPECT_EQ(camera.pitchSettling, 1);
}

TEST_F(CloseRig, WithoutAPlayerEachHandlerRunsTheDefaultOne)
{
    // With no target object the handlers must not read the player. The checks are that the
    // target's x stays put and that the eye's x is still a number.
    camera.TargetObject = nullptr;
    for (int subMode : {5, 55, 56, 64, 65}) {
        const D3DXVECTOR4 target = camera.NewTarget;
        Run(subMode);
        EXPECT_FLOAT_EQ(camera.NewTarget.x, target.x) << subMode;
        EXPECT_FALSE(std::isnan(camera.NewEye.x)) << subMode;
    }
}

} // namespace
