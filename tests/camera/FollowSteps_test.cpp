// The follow handlers' common steps and the default handler: the follow
// target under a lock and under the pitch, the drift toward the facing, the
// pitch step, the goal distances and the automatic yaw.

#include "FollowRig.h"

#include "hw/math/HwGeometry.h"

#include <string>

using namespace follow_test;

namespace {

D3DXVECTOR4 SubAim(cGameObj& o)
{
    // GetSubTargetPos writes through its pointer, so this wrapper lets a test take the point as a
    // value and add offsets to it.
    D3DXVECTOR4 p;
    o.GetSubTargetPos(&p);
    return p;
}

// b - a wrapped into -pi .. pi.
float Turned(float a, float b) { return std::remainder(b - a, 2.0f * kPi); }

// Through the player's yaw (its rotation frame is the identity here).
D3DXVECTOR3 TurnedByYaw(float yaw, const D3DXVECTOR3& v)
{
    // D3DX multiplies row vectors, so a positive yaw carries +z toward +x. At 90 degrees the
    // offset (0.5, 2.3, 1) becomes (1, 2.3, -0.5).
    D3DXMATRIX m;
    D3DXMatrixRotationY(&m, yaw);
    D3DXVECTOR3 out;
    // A normal transform leaves out the matrix translation, so the result stays an offset and the
    // caller adds the player's centre.
    D3DXVec3TransformNormal(&out, &v, &m);
    return out;
}

// Through the player's rotation frame.
D3DXVECTOR3 InPlayerFrame(const cGameObj& player, const D3DXVECTOR3& v)
{
    D3DXVECTOR3 out;
    D3DXVec3TransformNormal(&out, &v, &player.RotationMatrix());
    return out;
}

// Lock-on: the lock point along +x from the aim point, the shown target
// along +x too.
struct LeanCase {
    const char* name;
    // The expected values fit a goal of three tenths of the lock distance, capped at 2.5, which
    // the shown target nears by at most 1 unit a call. A lock at 10 gives 3, capped to 2.5: from 0
    // the target reaches 1, from 5 it comes back to 4. A lock at 2 gives 0.6, within one step.
    float lockAt, shownAt; // units from the aim point
    float targetAt;        // where the follow target lands
};

class LockLeanTest : public FollowRig, public ::testing::WithParamInterface<LeanCase> {};

TEST_P(LockLeanTest, TheTargetLeansTowardTheLockPointWithinLimits)
{
    const LeanCase& c = GetParam();
    Frame();
    const D3DXVECTOR4 aim = SubAim(*player);
    camera.lockActive = 1;
    camera.lockSide = 0;
    camera.lockPoint = aim + D3DXVECTOR4(c.lockAt, 0, 0, 0);
    // The lean starts from the target now shown, so the view's target is moved while its eye and
    // up vector stay. This has to come before PlaceFollowTarget.
    camera.View().Set(camera.View().GetEye(), aim + D3DXVECTOR4(c.shownAt, 0, 0, 0), camera.View().GetUp());
    camera.PlaceFollowTarget();
    // Lock and shown target are both displaced along x alone, so y and z must stay on the aim
    // point.
    EXPECT_NEAR(camera.NewTarget.x - aim.x, c.targetAt, 1e-4f);
    EXPECT_NEAR(camera.NewTarget.y, aim.y, 1e-4f);
    EXPECT_NEAR(camera.NewTarget.z, aim.z, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Leans, LockLeanTest,
                         ::testing::Values(LeanCase{"far_lock_shown_at_limit", 10, 2.5f, 2.5f},
                                           LeanCase{"far_lock_one_unit_a_frame", 10, 0, 1.0f},
                                           LeanCase{"near_lock_three_tenths", 2, 0, 0.6f},
                                           LeanCase{"far_lock_from_beyond", 10, 5, 4.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Without a lock: the local offset (1, 1.3, 2) shaped by the pitch.
struct ShapeCase {
    const char* name;
    float pitch; // degrees
    int tight;
    float yaw; // the player's, degrees
    // The expected offset in the player's own axes, before the yaw turns it. At 40 degrees up, x
    // and z halve and y rises by 1. At 80 down in a tight space, z grows by 1.5. The 45 down and
    // open-space rows stay unshaped, so the shift needs both the steep pitch and the tight flag.
    D3DXVECTOR3 offset;
};

class PitchShapeTest : public FollowRig, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(PitchShapeTest, ThePitchShrinksRaisesOrShiftsTheOffset)
{
    const ShapeCase& c = GetParam();
    Place(P(0, 0, 10), Deg(c.yaw));
    Frame();
    camera.lockActive = 0;
    // The height override and its lift would also move the target, so both are off and the pitch
    // alone shapes the offset.
    camera.overrides.heightOn = 0;
    camera.overrides.heightLift = 0.0f;
    camera.localEyeOffset = D3DXVECTOR4(1.0f, 1.3f, 2.0f, 1.0f);
    // Written after Frame and followed by a direct call to PlaceFollowTarget, so the case's pitch
    // is what the step reads.
    camera.CurPitch = Deg(c.pitch);
    camera.tightSpace = c.tight;
    camera.PlaceFollowTarget();
    const D3DXVECTOR3 want = TurnedByYaw(Deg(c.yaw), c.offset) + Hw::Xyz(player->centre);
    EXPECT_NEAR(camera.NewTarget.x, want.x, 1e-4f);
    EXPECT_NEAR(camera.NewTarget.y, want.y, 1e-4f);
    EXPECT_NEAR(camera.NewTarget.z, want.z, 1e-4f);

    // Without special enemies the fight variants give the same target.
    for (bool far : {false, true}) {
        camera.specialEnemy = nullptr;
        // A far-off marker replaces the previous result. Without it, a variant that wrote nothing
        // would still pass on the target left by the call before.
        camera.NewTarget = P(99, 99, 99);
        if (far)
            camera.PlaceFollowTargetFarRaise();
        else
            camera.PlaceFollowTargetEnemyRaise();
        EXPECT_NEAR(camera.NewTarget.x, want.x, 1e-4f);
        EXPECT_NEAR(camera.NewTarget.y, want.y, 1e-4f);
        EXPECT_NEAR(camera.NewTarget.z, want.z, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pitches, PitchShapeTest,
    ::testing::Values(ShapeCase{"level", 0, 0, 0, {1, 1.3f, 2}}, ShapeCase{"up40_half", 40, 0, 0, {0.5f, 2.3f, 1}},
                      ShapeCase{"up40_turned", 40, 0, 90, {0.5f, 2.3f, 1}},
                      ShapeCase{"down80_tight", -80, 1, 0, {1, 1.3f, 3.5f}},
                      ShapeCase{"down80_tight_turned", -80, 1, -60, {1, 1.3f, 3.5f}},
                      ShapeCase{"down45_tight", -45, 1, 0, {1, 1.3f, 2}},
                      ShapeCase{"down80_open", -80, 0, 0, {1, 1.3f, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

struct DriftCase {
    const char* name;
    float off;     // the player's facing from the view direction, degrees
    float stickSq; // the movement stick's squared length
    // The rows fit a step of the angle divided by 50 degrees, capped at one: 30 gives 0.6 and 60
    // gives 1. Angles of 9.5 and 155 fall outside the working range and give 0. A squared stick
    // length of 80000 is below 300 squared, 90000, so that row does not turn either.
    float steps;   // the yaw change in units of the base step h
};

class DriftTest : public FollowRig, public ::testing::WithParamInterface<DriftCase> {};

TEST_P(DriftTest, TheYawDriftsTowardTheFacingBetweenTenAndOneHundredFiftyDegrees)
{
    const DriftCase& c = GetParam();
    Frame();
    const float view = camera.GetViewYaw();
    // The player is turned relative to the view yaw read just before, so the case's angle holds
    // whatever direction Frame left the camera facing.
    Place(P(0, 0, 10), view + Deg(c.off));
    PlayerCameraWords().stickLengthSq = c.stickSq;
    camera.rotated = 0;
    camera.Distance = 5.0f;
    const float yaw = camera.TargetYaw;
    camera.DriftYawToFacing();
    // The base step is the angle that 0.075 units span at the camera distance of 5 set above,
    // about 0.86 degrees. A nearer camera would turn by a larger angle.
    const float h = std::atan2(0.075f, 5.0f);
    EXPECT_NEAR(Turned(yaw, camera.TargetYaw), c.steps * h, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Angles, DriftTest,
                         ::testing::Values(DriftCase{"within_ten", 9.5f, 1e6f, 0}, DriftCase{"thirty", 30, 1e6f, 0.6f},
                                           DriftCase{"minus_thirty", -30, 1e6f, -0.6f},
                                           DriftCase{"sixty_full", 60, 1e6f, 1}, DriftCase{"beyond_150", 155, 1e6f, 0},
                                           DriftCase{"stick_under_300", 60, 80000, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FollowRig, ThePitchStepLeavesHalfADegreeAndClosesSixtyByOneDegreeAFrame)
{
    Frame();
    const struct {
        // Past the dead band the step is a thirtieth of the error, capped at 1 degree: 15 gives
        // 0.5, and 60 would give 2 but is held to 1. An error of -0.9 still counts as inside the
        // band.
        float error, step; // degrees
    } cases[] = {{0.5f, 0}, {-0.9f, 0}, {15, 0.5f}, {60, 1}, {-60, -1}};
    for (const auto& c : cases) {
        camera.TargetPitch = Deg(-10.0f);
        // The return value tells whether the pitch moved, so it must be false exactly where the
        // expected step is zero.
        EXPECT_EQ(camera.PitchStep(Deg(-10.0f + c.error)), c.step != 0.0f) << c.error;
        EXPECT_NEAR(camera.TargetPitch, Deg(-10.0f + c.step), 1e-6f) << c.error;
    }
}

// The goal distance, one set of camera words at a time.
struct GoalCase {
    const char* name;
    float curPitch, targetPitch, bias; // degrees
    int hold, nearby, distanceSwitch;
    // The level goal is 5.5. Looking 80 down multiplies it by 1.5 to 8.25 unless the limit hold is
    // set. Nearby targets add 0.5 apiece in these rows, so six give 8.5. Looking up halves it to
    // 2.75 unless the distance switch is set; there the current pitch is 0, and the 55 degrees
    // come from the target pitch 50 plus the bias 5.
    float goal;
};

class GoalDistanceTest : public FollowRig, public ::testing::WithParamInterface<GoalCase> {};

TEST_P(GoalDistanceTest, TheGoalDistanceFollowsThePitchAndTheTargetsAround)
{
    const GoalCase& c = GetParam();
    Frame();
    // Lock, special enemy, timed distance and the situation flags are cleared so that they cannot
    // change the goal and the row's own words decide it.
    camera.lockActive = 0;
    camera.specialEnemy = nullptr;
    camera.specialDistanceTime = 0.0f;
    camera.tightSpace = camera.secondSituation = 0;
    camera.CurPitch = Deg(c.curPitch);
    camera.TargetPitch = Deg(c.targetPitch);
    camera.pitchBiasSmoothed = Deg(c.bias);
    camera.pitchLimitHold = c.hold;
    camera.nearbyTargets = c.nearby;
    camera.distanceSwitch = c.distanceSwitch;
    camera.UpdateGoalDistance();
    EXPECT_NEAR(camera.TargetDistance, c.goal, 1e-4f);
    EXPECT_FLOAT_EQ(camera.FollowLag[cCamera::kLagDistance], 10.0f);
}

INSTANTIATE_TEST_SUITE_P(Words, GoalDistanceTest,
                         ::testing::Values(GoalCase{"level", 0, 0, 0, 0, 0, 0, 5.5f},
                                           GoalCase{"down80", -80, -80, 0, 0, 0, 0, 8.25f},
                                           GoalCase{"down80_held", -80, -80, 0, 1, 0, 0, 5.5f},
                                           GoalCase{"six_near", 0, 0, 0, 0, 6, 0, 8.5f},
                                           GoalCase{"one_near", 0, 0, 0, 0, 1, 0, 6.0f},
                                           GoalCase{"up55", 0, 50, 5, 0, 0, 0, 2.75f},
                                           GoalCase{"up55_switched", 0, 50, 5, 0, 0, 1, 5.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FollowRig, ALockOnALargeTargetKeepsTenUnitsAndTheFitDistance)
{
    cGameObj* big = Enemy(0x20010, P(0, 1, 18));
    ASSERT_NE(big, nullptr);
    big->Scale() = D3DXVECTOR4(2.5f, 2.5f, 2.5f, 1.0f);
    big->aimFloatA = 3.0f;
    Frame();
    camera.lockActive = 1;
    camera.lockTarget = big;
    camera.specialEnemy = nullptr;
    camera.specialDistanceTime = 0.0f;
    camera.nearbyTargets = 1;
    // The current distance is below the goal, which selects the lag of 5. Setting it to 30 further
    // down puts it above the goal and selects 10.
    camera.Distance = 4.0f;
    camera.UpdateGoalDistance();
    // Ten units and the fit distance are both lower bounds, so the checks use "at least" and leave
    // the exact goal open.
    EXPECT_GE(camera.TargetDistance, 10.0f);
    EXPECT_GE(camera.TargetDistance, camera.GetFitDistanceForObjects(big, nullptr, nullptr));
    EXPECT_FLOAT_EQ(camera.FollowLag[cCamera::kLagDistance], 5.0f) << "growing";
    camera.Distance = 30.0f;
    camera.UpdateGoalDistance();
    EXPECT_FLOAT_EQ(camera.FollowLag[cCamera::kLagDistance], 10.0f) << "coming closer";
    // The camera's pointer to the enemy is dropped before the test body ends.
    camera.lockTarget = nullptr;
    camera.lockActive = 0;
}

TEST_F(FollowRig, TheDefaultHandlerAloneUsesTheDistanceOverride)
{
    Frame();
    // 71 lies outside the table and resolves to the default handler, like 0. The remaining numbers
    // are a sample of rows with handlers of their own.
    for (int n : {0, 71, 1, 4, 8, 9}) {
        camera.TargetDistance = 5.5f;
        // The up blend makes the default handler leave the distance alone, which would hide the
        // override, so it is off. Distance and override are set again for every number, so no
        // handler inherits what the last one left.
        camera.upBlendActive = 0;
        camera.SetDistanceOverride(9.0f);
        cCamera::HandlerOf(n)(camera);
        if (n == 0 || n == 71)
            EXPECT_FLOAT_EQ(camera.TargetDistance, 9.0f) << n;
        else
            EXPECT_NE(camera.TargetDistance, 9.0f) << n;
    }
}

TEST_F(FollowRig, DuringTheUpBlendTheDefaultHandlerKeepsTheEyeAndDistance)
{
    Place(P(0, 0, 10), Deg(30.0f));
    Frame();
    camera.upBlendActive = 1;
    camera.upBlendLeft = 10.0f;
    // With a step of zero the blend cannot run down during the call, so it must still be active at
    // the end.
    camera.upBlendStep = 0.0f;
    // An unlikely distance and an arbitrary eye serve as markers: any write to them by the handler
    // shows up in the checks below.
    camera.TargetDistance = 123.0f;
    const D3DXVECTOR4 eye = P(0.5f, 2, 6);
    camera.NewEye = eye;
    camera.FollowDefault();
    EXPECT_FLOAT_EQ(camera.TargetDistance, 123.0f);
    EXPECT_LT(Distance(camera.NewEye, eye), 1e-6f);
    // The target is still placed during the blend, 1.2 units along the player's own up axis from
    // its centre.
    const D3DXVECTOR3 want = InPlayerFrame(*player, D3DXVECTOR3(0, 1.2f, 0)) + Hw::Xyz(player->centre);
    EXPECT_NEAR(camera.NewTarget.x, want.x, 1e-5f);
    EXPECT_NEAR(camera.NewTarget.y, want.y, 1e-5f);
    EXPECT_NEAR(camera.NewTarget.z, want.z, 1e-5f);
    EXPECT_EQ(camera.upBlendActive, 1);
}

// The automatic yaw toward a turn point or a special enemy at an angle from
// the view direction.
struct AutoYawCase {
    const char* name;
    bool enemy;  // a special enemy, else a turn point
    float off;   // degrees from the view direction
    // A turn point scales the step by angle over 25 degrees, so 5 gives 0.2 and 25 or more gives
    // the full 1 degree. A special enemy scales it over 50, so 15 gives 0.3 and -30 gives -0.6.
    // Angles of 1.5 for the point and 9 for the enemy fall in their dead zones.
    float step;  // degrees turned
};

class AutoYawTest : public FollowRig, public ::testing::WithParamInterface<AutoYawCase> {};

TEST_P(AutoYawTest, TheYawTurnsTowardWhatThePlayerShouldSee)
{
    const AutoYawCase& c = GetParam();
    Frame();
    const D3DXVECTOR4 eye = camera.View().GetEye();
    const float b = camera.GetViewYaw() + Deg(c.off);
    // Rotation flags and both kinds of goal are reset first, so that the branch below sets up one
    // goal alone.
    camera.rotated = camera.wasRotated = 0;
    camera.specialDistanceTime = 0.0f;
    camera.specialEnemy = nullptr;
    camera.turnToPoint = 0;
    if (c.enemy) {
        const D3DXVECTOR4 from = player->centre;
        camera.specialEnemy = Enemy(0x20070, from + D3DXVECTOR4(8 * std::sin(b), 0, 8 * std::cos(b), 0));
        ASSERT_NE(camera.specialEnemy, nullptr);
        // The bearing counts from the player's centre, the view's from the eye:
        // put the eye on the line through the centre.
        camera.View().Set(from - D3DXVECTOR4(std::sin(b - Deg(c.off)), 0, std::cos(b - Deg(c.off)), 0) * 4.0f,
                          from, camera.View().GetUp());
    } else {
        camera.turnToPoint = 1;
        camera.turnRate = Deg(1.0f);
        camera.turnDeadZone = Deg(2.0f);
        // This bearing counts from the eye, so the point is placed 10 units from the eye rather
        // than from the player.
        camera.turnPoint = eye + D3DXVECTOR4(10 * std::sin(b), 0, 10 * std::cos(b), 0);
    }
    const float yaw = camera.TargetYaw;
    camera.AutoYaw();
    EXPECT_NEAR(Turned(yaw, camera.TargetYaw), Deg(c.step), 1e-5f);
    camera.specialEnemy = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Goals, AutoYawTest,
                         ::testing::Values(AutoYawCase{"point_5", false, 5, 0.2f},
                                           AutoYawCase{"point_minus_5", false, -5, -0.2f},
                                           AutoYawCase{"point_25_full", false, 25, 1.0f},
                                           AutoYawCase{"point_70_full", false, 70, 1.0f},
                                           AutoYawCase{"point_dead_zone", false, 1.5f, 0.0f},
                                           AutoYawCase{"enemy_15", true, 15, 0.3f},
                                           AutoYawCase{"enemy_minus_30", true, -30, -0.6f},
                                           AutoYawCase{"enemy_9", true, 9, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
