// The follow camera's solvers: turning speeds and pitch limits, the up
// blend, the air lags, the wall nudge and pull-in, the drop ahead, the
// automatic pitch.

#include "FollowRig.h"

#include "camera/CameraObjectRequests.h"
#include "camera/cCameraBase.h"
#include "hw/input/KeyCode.h"
#include "hw/math/HwAngle.h"

#include <string>

using namespace follow_test;

namespace {

// One row of the turn-speed table. The steps are exact per-frame changes: a full stick is 1000 and
// the step scales with it, so -500 at option 0 gives half of 0.5 degrees, negated.
struct TurnCase {
    const char* name;
    float option;    // the pad camera-speed option
    bool invert;     // invert pitch and yaw
    float stickX, stickY;
    float pitchStep, yawStep; // degrees per frame
    // A ratio below 1 speeds the turn by dividing the step: the 1 degree yaw at 0.5 becomes 2. The
    // rise is capped, since 0.5 degrees of pitch at 0.1 would give 5 but the row expects 2.
    float obstructionRatio = 0.0f; // 0: the view is clear
};

class TurnSpeedTest : public FollowRig, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TurnSpeedTest, FullStickTurnsByTheOptionsSpeed)
{
    const TurnCase& c = GetParam();
    Frame();
    gGameProgress.padCameraSpeed = c.option;
    gGameProgress.optionsA = c.invert ? 0xC0000000u : 0;
    gPadCombined.rightX = c.stickX;
    gPadCombined.rightY = c.stickY;
    // The stick is written both to the pad state and to words 6 and 7 of the player's control
    // block, so the two sources agree.
    SetControlFloat(6, c.stickX);
    SetControlFloat(7, c.stickY);
    for (int frame = 0; frame < 3; ++frame) {
        camera.Update(); // refreshes the inversion options
        // Written after the frame and again in each pass, so the measured call sees these values
        // whatever the frame left in them.
        camera.obstructed = c.obstructionRatio > 0.0f ? 1 : 0;
        camera.obstructionRatio = c.obstructionRatio;
        // Read after Update, so that only the direct ApplyManualRotation call is measured. The
        // same step is expected in all three passes, which rules out a turn that ramps up.
        const float pitch = camera.TargetPitch, yaw = camera.TargetYaw;
        camera.ApplyManualRotation();
        EXPECT_NEAR(camera.TargetPitch - pitch, Deg(c.pitchStep), 1e-5f) << frame;
        EXPECT_NEAR(camera.TargetYaw - yaw, Deg(c.yawStep), 1e-5f) << frame;
    }
    // The flag reports a turn that happened, not a stick that was touched: in the dead-zone row
    // the stick is off centre and the flag must still be 0.
    EXPECT_EQ(camera.rotated, c.pitchStep != 0.0f || c.yawStep != 0.0f ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Speeds, TurnSpeedTest,
                         ::testing::Values(TurnCase{"option0_pitch", 0.0f, false, 0, 1000, 0.5f, 0.0f},
                                           TurnCase{"option1_pitch", 1.0f, false, 0, 1000, 1.5f, 0.0f},
                                           TurnCase{"inverted_pitch", 0.0f, true, 0, 1000, -0.5f, 0.0f},
                                           TurnCase{"half_stick", 0.0f, false, 0, -500, -0.25f, 0.0f},
                                           TurnCase{"dead_zone", 1.0f, false, 250, -300, 0.0f, 0.0f},
                                           TurnCase{"option0_yaw", 0.0f, false, 1000, 0, 0.0f, 1.0f},
                                           TurnCase{"option1_yaw_inverted", 1.0f, true, 1000, 0, 0.0f, -5.0f},
                                           TurnCase{"obstructed_half", 0.0f, false, 1000, 0, 0.0f, 2.0f, 0.5f},
                                           TurnCase{"obstructed_capped", 0.0f, false, 0, 1000, 2.0f, 0.0f, 0.1f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The sticks are centred here, so only the clamp can move the pitch. 1.5 radians is about 86
// degrees, beyond both upper limits, and any non-null lock target will do, hence the player
// itself.
TEST_F(FollowRig, APlayerHoldingALockMayLookUpTwentyDegreesOtherwiseEighty)
{
    Frame();
    for (bool locked : {false, true}) {
        camera.lockTarget = locked ? player : nullptr;
        camera.TargetPitch = 1.5f;
        camera.ApplyManualRotation();
        EXPECT_NEAR(camera.TargetPitch, locked ? Deg(20.0f) : Deg(80.0f), 1e-6f) << locked;
    }
    camera.lockTarget = nullptr;
    camera.TargetPitch = -1.5f;
    camera.ApplyManualRotation();
    EXPECT_NEAR(camera.TargetPitch, -Deg(45.0f), 1e-5f) << "the resting lower limit";
}

// The parameter is the game speed scale. Both values must give the same counts, because the blend
// is measured in camera frames and not in scaled time.
class UpBlendTest : public FollowRig, public ::testing::WithParamInterface<float> {};

TEST_P(UpBlendTest, TurnedGravityBlendsTheUpForFortyFramesThenResetsOverTwenty)
{
    cCameraBase::SetGameSpeedScale(GetParam());
    Frames(3);
    cPlayerCameraWords& w = PlayerCameraWords();
    // Half a turn about z takes the up vector from +y to -y. The frame and its inverse are set as
    // a pair so that they stay consistent.
    D3DXMatrixRotationZ(&w.gravityFrame, kPi);
    D3DXMatrixRotationZ(&w.gravityFrameInverse, -kPi);
    Frame();
    EXPECT_EQ(camera.upBlendActive, 1);
    for (int frame = 0; frame < 40; ++frame) {
        Frame();
        ASSERT_EQ(camera.upBlendActive, 1) << frame;
    }
    // The frame that sees the new gravity starts the blend, 40 more keep it active, and this one,
    // the 42nd, ends it and sets BlendFrames to 20.
    Frame();
    EXPECT_EQ(camera.upBlendActive, 0);
    EXPECT_FLOAT_EQ(camera.BlendFrames, 20.0f);
    EXPECT_NEAR(camera.NewUp.y, -1.0f, 1e-5f);
    EXPECT_NEAR(camera.View().GetUp().y, -1.0f, 1e-5f);
    // The scale belongs to the class and ResetGlobals does not touch it, so it is put back for the
    // tests that follow.
    cCameraBase::SetGameSpeedScale(1.0f);
}

INSTANTIATE_TEST_SUITE_P(FrameSteps, UpBlendTest, ::testing::Values(1.0f, 2.0f));

struct LagCase {
    float speed;
    float eyeY;
};

class AirLagTest : public FollowRig, public ::testing::WithParamInterface<LagCase> {};

TEST_P(AirLagTest, TheEyeHeightLagFollowsTheVerticalSpeed)
{
    Frame();
    PlayerCore().grounded = 0;
    PlayerCameraWords().verticalSpeed = GetParam().speed;
    // No moving row expects 7, so the row with speed 0 can show that the lag is left as it was.
    camera.FollowLag[cCamera::kLagEyeY] = 7.0f;
    camera.UpdateFollowLag();
    EXPECT_NEAR(camera.FollowLag[cCamera::kLagEyeY], GetParam().eyeY, 1e-4f);
}

// The lag does not rise steadily with the speed: -0.3 gives 32.5 but -0.1 gives 30. A change to
// one speed range should therefore be checked against the rows on either side of it.
INSTANTIATE_TEST_SUITE_P(Speeds, AirLagTest,
                         ::testing::Values(LagCase{-0.7f, 15.0f}, LagCase{-0.5f, 20.0f}, LagCase{-0.3f, 32.5f},
                                           LagCase{-0.1f, 30.0f}, LagCase{0.3f, 40.0f}, LagCase{0.0f, 7.0f}));

TEST_F(FollowRig, OnTheGroundTheLagsTendToTwentyAndUnderALockToTen)
{
    Frame();
    for (bool locked : {false, true}) {
        camera.lockActive = locked ? 1 : 0;
        camera.landingTime = 0.0f;
        // The lag approaches its goal a little per call, so many calls are made before it is
        // compared. The locked pass goes last, which leaves the lock on for the release below.
        for (int i = 0; i < 400; ++i)
            camera.UpdateFollowLag();
        EXPECT_NEAR(camera.FollowLag[cCamera::kLagEyeXZ], locked ? 10.0f : 20.0f, 1e-3f);
    }
    camera.lockActive = 0;
    camera.UpdateFollowLag();
    EXPECT_FLOAT_EQ(camera.FollowLag[cCamera::kLagTargetY], 30.0f) << "the landing after the lock";
}

// A wall straight behind the eye (the drop's riser, facing +z) and the eye
// turned by the angle from its normal.
struct NudgeCase {
    // The factor is 0 up to 10 degrees and full from 40. The 25 degree row fits a straight ramp
    // between them: (25 - 10) / (40 - 10) = 0.5. The yaw change has the opposite sign to the
    // angle.
    float angle;  // degrees
    float factor; // of the nudge limit; the sign is the yaw's change
};

class WallNudgeTest : public FollowRig, public ::testing::WithParamInterface<NudgeCase> {};

TEST_P(WallNudgeTest, TheYawTurnsAwayFromAWallBehindTheEye)
{
    // On the lower floor, 3 units in front of the riser at z = 10. At angle 0 the eye 2.5 behind
    // is at z = 10.5, half a unit short of the wall.
    Place(P(25, -4, 13), 0.0f);
    Frame();
    const float a = Deg(GetParam().angle);
    camera.NewTarget = P(25, -2, 13);
    // The eye moves on a circle of radius 2.5 about the target, so the Distance set below holds
    // for every angle.
    camera.NewEye = P(25 + 2.5f * std::sin(a), -2, 13 - 2.5f * std::cos(a));
    camera.NewUp = P(0, 1, 0);
    camera.Distance = 2.5f;
    camera.TargetPitch = -0.1f;
    camera.rotated = 0;
    const float yaw = camera.TargetYaw;
    const D3DXVECTOR4 eye = camera.NewEye;
    EXPECT_EQ(camera.ResolveObstruction(0), 0);
    EXPECT_EQ(camera.obstructed, 1);
    // The limit is the angle that 0.1 units spans at the eye's distance, here about 0.04 radians,
    // so the 25 degree row turns by about 0.02.
    EXPECT_NEAR(camera.TargetYaw - yaw, GetParam().factor * std::atan2(0.1f, 2.5f), 1e-5f);
    // A nudge changes only the yaw goal. The eye stays put and the ratio stays 1, although the
    // view counts as obstructed.
    EXPECT_NEAR(Distance(camera.NewEye, eye), 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(camera.obstructionRatio, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Angles, WallNudgeTest,
                         ::testing::Values(NudgeCase{0.0f, 0.0f}, NudgeCase{10.0f, 0.0f}, NudgeCase{25.0f, -0.5f},
                                           NudgeCase{-25.0f, 0.5f}, NudgeCase{40.0f, -1.0f},
                                           NudgeCase{45.0f, -1.0f}));

TEST_F(FollowRig, ASideWallTurnsTheYawByTheNudgeTimesTheLimit)
{
    // Near the corridor's x = 2 wall, the eye 5 behind: only the side
    // probe toward that wall meets it (its normal square to the view).
    Place(P(1.5f, 0, 20), 0.0f);
    Frame();
    const D3DXVECTOR4 head = player->centre + D3DXVECTOR4(0, 1.3f, 0, 0);
    camera.NewTarget = head;
    camera.NewEye = head - D3DXVECTOR4(0, 0, 5, 0);
    camera.NewUp = P(0, 1, 0);
    camera.Distance = 5.0f;
    camera.TargetPitch = -0.1f;
    camera.rotated = 0;
    const float yaw = camera.TargetYaw;
    EXPECT_EQ(camera.ResolveObstruction(0), 0);
    EXPECT_EQ(camera.obstructed, 0);
    // Nudge and limit are the same angle here, about 0.02 radians, so the turn is only about
    // 0.0004, which is why the tolerance is tight. Only the size is checked, not the direction.
    const float n = std::atan2(0.1f, 5.0f);
    EXPECT_NEAR(std::fabs(camera.TargetYaw - yaw), n * n, 1e-6f);
}

// The player at z = 4 in the corridor, the eye outside its end wall (z 0).
void EyeBehindTheCorridorsEnd(cCamera& camera)
{
    camera.NewTarget = P(0, 1.3f, 4);
    // The line from the target crosses the end wall at about x = 1.2, y = 1.86, inside the
    // corridor's section, so the wall does block it. The sideways offset keeps the view from
    // meeting the wall square on.
    camera.NewEye = P(1.5f, 2, -1);
    camera.NewUp = P(0, 1, 0);
    camera.Distance = 5.3f;
    camera.TargetPitch = -0.1f;
    camera.rotated = 0;
    camera.TargetYaw = 0.3f;
}

TEST_F(FollowRig, AnEyeBehindAWallIsPulledInFrontOfItAndFlagsBitOneKeepsTheYaw)
{
    Place(P(0, 0, 4), 0.0f);
    Frame();
    for (int flags : {0, 2}) {
        // Set up anew in each pass, because the call before has moved the eye and may have turned
        // the yaw.
        EyeBehindTheCorridorsEnd(camera);
        camera.ResolveObstruction(flags);
        EXPECT_GT(camera.NewEye.z, 0.0f) << flags;
        EXPECT_LT(camera.NewEye.z, 0.5f) << flags;
        EXPECT_EQ(camera.obstructed, 1);
        EXPECT_LT(camera.obstructionRatio, 1.0f);
        EXPECT_GE(camera.obstructionRatio, 0.1f);
        if (flags == 0)
            EXPECT_NE(camera.TargetYaw, 0.3f);
        else
            EXPECT_EQ(camera.TargetYaw, 0.3f);
    }
}

// An object's hold for the frame: the eye behind the wall stays where the
// object put it.
TEST_F(FollowRig, UnderAnObjectsHoldTheEyeBehindAWallStays)
{
    Place(P(0, 0, 4), 0.0f);
    Frame();
    CameraObjectRequests::Reset();
    CameraObjectRequests::AskWords(CameraObjectRequests::kHold);
    // The request must be asked first and then taken before ResolveObstruction, which works from
    // what the camera has taken. The scene is the one from the pull-in test, so the hold is the
    // only difference.
    camera.TakeObjectRequests();
    EyeBehindTheCorridorsEnd(camera);
    EXPECT_EQ(camera.ResolveObstruction(0), 0);
    EXPECT_FLOAT_EQ(camera.NewEye.z, -1.0f);
    EXPECT_FLOAT_EQ(camera.NewTarget.z, 4.0f);
    EXPECT_EQ(camera.obstructed, 0);
    EXPECT_FLOAT_EQ(camera.TargetYaw, 0.3f);
}

TEST_F(FollowRig, AnEyeOnTheTargetDividesByNoZeroLength)
{
    Frame();
    // With eye and target in one point the view has no direction to normalise. The results must be
    // finite, and the ratio must read as a clear view.
    camera.NewTarget = camera.NewEye = P(0, 1.3f, 10);
    camera.NewUp = P(0, 1, 0);
    camera.ResolveObstruction(0);
    for (float v : {camera.NewEye.x, camera.NewEye.y, camera.NewEye.z, camera.NewTarget.x, camera.NewTarget.y,
                    camera.NewTarget.z, camera.TargetYaw, camera.obstructionRatio})
        EXPECT_TRUE(std::isfinite(v));
    EXPECT_FLOAT_EQ(camera.obstructionRatio, 1.0f);
}

TEST_F(FollowRig, StandingAtTheDropSetsTightSpaceAndAllowsLookingDownEightyFiveDegrees)
{
    // Five units short of the edge the probe ahead still meets level floor. At z = 9.5 it finds
    // the lower floor, 4 units down.
    Place(P(25, 0, 5), 0.0f);
    Frames(2);
    EXPECT_EQ(camera.tightSpace, 0);
    EXPECT_NEAR(camera.aheadDepth1, 0.0f, 1e-4f);
    Place(P(25, 0, 9.5f), 0.0f);
    // The pitch limit eases toward its goal, so it gets many frames, and the clamp below is
    // compared within 0.1 degrees. The -1.6 radians asked for is about -92 degrees, past the
    // limit.
    Frames(120);
    EXPECT_EQ(camera.tightSpace, 1);
    EXPECT_NEAR(camera.aheadDepth1, 4.0f, 1e-4f);
    EXPECT_NEAR(camera.pitchLimitGoal, Deg(85.0f), 1e-6f);
    camera.TargetPitch = -1.6f;
    camera.ApplyManualRotation();
    EXPECT_NEAR(camera.TargetPitch, -Deg(85.0f), Deg(0.1f));

    // In the air the ledge test clears it.
    PlayerCore().grounded = 0;
    Frame();
    EXPECT_EQ(camera.tightSpace, 0);
}

TEST_F(FollowRig, TheAutomaticPitchTurnsAtMostOneDegreeAFrameAndSettlesWithinOne)
{
    Frame();
    camera.TargetPitch = Deg(30.0f);
    camera.pitchSettling = 1;
    float last = camera.TargetPitch;
    int frames = 0;
    // The count bounds the loop if the pitch never settles; the check on pitchSettling then fails
    // instead of the test hanging.
    while (camera.pitchSettling == 1 && frames < 200) {
        camera.UpdateAutoPitch();
        EXPECT_LE(std::fabs(camera.TargetPitch - last), Deg(1.0f) + 1e-6f);
        last = camera.TargetPitch;
        ++frames;
    }
    EXPECT_EQ(camera.pitchSettling, 0);
    EXPECT_LE(std::fabs(camera.TargetPitch - Deg(-8.0f)), Deg(1.0f));
    // From 30 to -8 is 38 degrees. At a constant degree a frame it would come within one degree
    // after 37 frames, so a higher count shows that the turn slows down.
    EXPECT_GT(frames, 38);
}

struct AutoPitchGoalCase {
    int nearby;
    bool grounded;
    float goal; // degrees
};

class AutoPitchGoalTest : public FollowRig, public ::testing::WithParamInterface<AutoPitchGoalCase> {};

TEST_P(AutoPitchGoalTest, TheGoalLowersWithTheTargetsAround)
{
    Frame();
    const AutoPitchGoalCase& c = GetParam();
    PlayerCore().grounded = c.grounded ? 1 : 0;
    camera.nearbyTargets = c.nearby;
    // A start value that no grounded row expects. In the air the goal must keep it, whatever the
    // count would give.
    camera.autoPitchGoal.x = Deg(-3.0f);
    camera.pitchSettling = 1;
    camera.UpdateAutoPitch();
    EXPECT_NEAR(camera.autoPitchGoal.x, Deg(c.goal), 1e-6f);
}

// On the ground with targets near, the goal is 14 degrees down plus one per target, held at 20:
// four give -18, and nine would give -23 but stop at -20. With none it is -8.
INSTANTIATE_TEST_SUITE_P(Counts, AutoPitchGoalTest,
                         ::testing::Values(AutoPitchGoalCase{0, true, -8.0f}, AutoPitchGoalCase{1, true, -15.0f},
                                           AutoPitchGoalCase{2, true, -16.0f}, AutoPitchGoalCase{4, true, -18.0f},
                                           AutoPitchGoalCase{9, true, -20.0f},
                                           AutoPitchGoalCase{0, false, -3.0f}));

// Sub-modes 8 and 9 turn by the camera stick of the player's pad block, 2
// degrees a frame at full push, when no manual rotation ran (the keyboard
// and mouse in use, the mouse still).
TEST_F(FollowRig, TheStickTurnSubModesTurnByTheCameraStick)
{
    Frame();
    gInputMapper.padMode = 0;
    struct Case {
        int subMode;
        float stickX;
        float turn; // degrees
    } cases[] = {{8, -1000.0f, 2.0f}, {9, 1000.0f, -2.0f}, {8, 250.0f, 0.0f}, {0, -1000.0f, 0.0f}};
    // Every run starts from this copy, so no case inherits the yaw or state of the one before.
    const cCamera start = camera;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subMode * 10000 + static_cast<int>(c.stickX));
        float yaw[2];
        // Each case runs with the stick centred and then pushed. The difference is the stick's
        // share alone, without whatever else the handler does to the yaw.
        for (int pushed = 0; pushed < 2; ++pushed) {
            camera = start;
            SetControlFloat(6, pushed != 0 ? c.stickX : 0.0f);
            // No frame runs between the push and the handler, so the camera's own copy of the
            // control block is refreshed by hand.
            std::memcpy(camera.padBlock, PlayerCameraWords().controlBlock, sizeof camera.padBlock);
            camera.RequestedSubMode = c.subMode;
            cCamera::HandlerOf(c.subMode)(camera);
            yaw[pushed] = camera.TargetYaw;
        }
        // The camera behind a player facing 0 has a yaw near pi, where a small turn can cross the
        // wrap, so the difference is wrapped before it is compared.
        EXPECT_NEAR(WrapAngle(yaw[1] - yaw[0]), Deg(c.turn), 1e-5f);
    }
}

// With the keyboard and mouse, the camera keys are the bound ones: a key
// rebound to yaw plus turns the camera, the key it replaced no longer does.
TEST_F(FollowRig, TheKeyboardCameraTurnsByTheReboundKey)
{
    Frame();
    gInputMapper.padMode = 0;
    gGameProgress.keyCameraSpeed = 0.0f;
    constexpr int kYawPlus = 24;
    constexpr int kKeyJ = 'J';
    // Read before the slots are cleared, since the second case needs the replaced key to show that
    // it no longer turns the camera.
    const int old = gInputMapper.GetBinding(kYawPlus, 0);
    for (int slot = 0; slot < kBindingSlots; ++slot)
        gInputMapper.SetBinding(kYawPlus, slot, kKeyNone);
    gInputMapper.SetBinding(kYawPlus, 0, kKeyJ);
    struct Case {
        int key;
        float yawStep; // degrees
    } cases[] = {{kKeyJ, 1.0f}, {old, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Releases the key of the previous case; otherwise the new key would still be down while
        // the old one is tried.
        gKeyState.Clear();
        gKeyState.SetDown(c.key, true);
        camera.Update();
        const float yaw = camera.TargetYaw;
        camera.ApplyManualRotation();
        EXPECT_NEAR(camera.TargetYaw - yaw, Deg(c.yawStep), 1e-5f);
    }
    gKeyState.Clear();
    // ResetGlobals covers neither the key state nor the bindings, so both are restored here.
    gInputMapper.ResetBindings();
}

} // namespace
