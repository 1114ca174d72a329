// The orbit sub-modes: each row's target and distance with and without its
// partner, the aiming turn-in, the 60-frame set switch, the swings into
// place, the twin rows, the pause while the player turns the camera and the
// rules without their objects.

#include "FollowRig.h"

#include <string>
#include <vector>

using namespace follow_test;

namespace {

float Turned(float a, float b) { return std::remainder(b - a, 2.0f * kPi); }

// The player at (0, 0, 10) facing +z: a point in its space is that offset.
const D3DXVECTOR4 kAt = P(0, 0, 10);
// A spot on the open floor, no wall within reach of the eye.
const D3DXVECTOR4 kOpen = P(25, 0, 4);

struct RowCase {
    const char* name;
    int subMode;
    int phase;
    float partnerScale; // 0: no partner
    float distance;
    D3DXVECTOR3 local;  // the target in the player's space
};

class OrbitRowTest : public FollowRig, public ::testing::WithParamInterface<RowCase> {};

TEST_P(OrbitRowTest, TheRowPlacesTheTargetAndTheDistance)
{
    const RowCase& c = GetParam();
    cPlayerCameraWords& w = PlayerCameraWords();
    w.actionPhase = c.phase;
    if (c.partnerScale > 0.0f)
        w.partner = Thing(0x20001, P(0, 0, 14), c.partnerScale);
    Frame();
    camera.SubModeStep = 0;
    cCamera::HandlerOf(c.subMode)(camera);
    EXPECT_FLOAT_EQ(camera.TargetDistance, c.distance);
    EXPECT_NEAR(camera.NewTarget.x - kAt.x, c.local.x, 1e-4f);
    EXPECT_NEAR(camera.NewTarget.y - kAt.y, c.local.y, 1e-4f);
    EXPECT_NEAR(camera.NewTarget.z - kAt.z, c.local.z, 1e-4f);
    EXPECT_FALSE(std::isnan(camera.NewEye.x + camera.NewEye.y + camera.NewEye.z));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, OrbitRowTest,
    ::testing::Values(RowCase{"m14_in_front_low", 14, 0, 0, 2.5f, {0, 0.5f, 0}},
                      RowCase{"m17", 17, 0, 0, 3.2f, {0, 1.2f, 1}},
                      RowCase{"m20_no_partner", 20, 1, 0, 3.2f, {0, 1.2f, 1}},
                      RowCase{"m20_no_partner_phase2", 20, 2, 0, 5.4f, {0, 2.7f, 1}},
                      RowCase{"m20_small_partner", 20, 1, 0.9f, 3.2f, {0, 1.2f, 1}},
                      RowCase{"m20_partner_phase1", 20, 1, 1.0f, 4.5f, {0, 1.7f, 1}},
                      RowCase{"m20_partner_phase2", 20, 2, 1.0f, 5.4f, {0, 3.2f, 1}},
                      RowCase{"m21_phase0", 21, 0, 0, 3.2f, {0, 1.2f, 0}},
                      RowCase{"m21_phase_set", 21, 3, 0, 2.5f, {0, 1.0f, 0}},
                      RowCase{"m22_first_set", 22, 0, 0, 6.0f, {0, 2.5f, 1}},
                      RowCase{"m23_beside", 23, 0, 0, 5.0f, {1.2f, 2.2f, 1}},
                      RowCase{"m25_no_bone", 25, 0, 0, 3.2f, {0, 1.2f, 1}},
                      RowCase{"m26_no_partner", 26, 0, 0, 2.2f, {0, 0.6f, 0.5f}},
                      RowCase{"m26_partner", 26, 0, 1.2f, 3.5f, {0, 0.6f, 0.5f}},
                      RowCase{"m27_partner", 27, 0, 1.0f, 3.5f, {0, 0.9f, 1}},
                      RowCase{"m28_no_partner", 28, 0, 0, 2.5f, {0, 0.9f, 0}},
                      RowCase{"m57_far_behind_target", 57, 0, 0, 10.0f, {0, 1.2f, -2}},
                      RowCase{"m69_no_em0603", 69, 0, 0, 10.0f, {0, 1.2f, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FollowRig, OrbitExtrasSetTheirLagsAndFovy)
{
    Frame();
    cCamera::HandlerOf(57)(camera);
    EXPECT_FLOAT_EQ(camera.FollowLag[cCamera::kLagEyeY], 6.0f);
    EXPECT_FLOAT_EQ(camera.FollowLag[cCamera::kLagTargetY], 6.0f);
    cCamera::HandlerOf(69)(camera);
    for (int lag : {cCamera::kLagEyeXZ, cCamera::kLagEyeY, cCamera::kLagTargetXZ, cCamera::kLagTargetY,
                    cCamera::kLagUp, cCamera::kLagFovy})
        EXPECT_FLOAT_EQ(camera.FollowLag[lag], 15.0f) << lag;
    cCamera::HandlerOf(30)(camera);
    EXPECT_FLOAT_EQ(camera.TargetFovy, Deg(30.0f));
}

// Sub-mode 2 requested every frame with the movement stick held.
struct TurnInCase {
    const char* name;
    float stick;      // its length
    float pushYaw;    // degrees
    float frame1Turn; // degrees of TargetYaw change in the first frame
    float frame2Turn; // and in the second
};

class TurnInTest : public FollowRig, public ::testing::WithParamInterface<TurnInCase> {};

TEST_P(TurnInTest, TheStickBeyond800SkipsTheTurnIn)
{
    const TurnInCase& c = GetParam();
    cPlayerCameraWords& w = PlayerCameraWords();
    w.stickLengthSq = c.stick * c.stick;
    w.stickYaw = Deg(c.pushYaw);
    Place(kOpen, 0.0f);
    Frame();
    camera.TargetYaw = kPi;
    float yaw = camera.TargetYaw;
    for (float expected : {c.frame1Turn, c.frame2Turn}) {
        camera.RequestMode(2);
        Frame();
        EXPECT_NEAR(Turned(yaw, camera.TargetYaw), Deg(expected), 1e-4f);
        yaw = camera.TargetYaw;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sticks, TurnInTest,
    ::testing::Values(TurnInCase{"pushed_follows_push_from_frame2", 900, 90, 0, 3},
                      TurnInCase{"pushed_within_20_degrees_stays", 900, 10, 0, 0},
                      TurnInCase{"pushed_at_21_degrees_turns", 900, -21, 0, -3},
                      // Below 800 the turn-in swings toward 20 degrees beside behind.
                      TurnInCase{"released_turns_in", 700, 90, 3, 2.55f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FollowRig, TheTurnInEndsAfterThirtyFramesAndTheAimPitchFacesTheAimObject)
{
    Place(kOpen, 0.0f);
    Frame();
    for (int frame = 0; frame < 29; ++frame) {
        camera.RequestMode(2);
        Frame();
    }
    EXPECT_EQ(camera.SubModeStep, 1);
    EXPECT_NEAR(Turned(kPi, camera.TargetYaw), Deg(20.0f), Deg(1.0f));
    camera.RequestMode(2);
    Frame();
    EXPECT_EQ(camera.SubModeStep, 2);

    // An aim object above and ahead: the pitch settles on its bearing
    // from the aiming point, 2 degrees more, and the flag clears.
    cGameObj* aim = Thing(0x20001, kOpen + D3DXVECTOR4(0, 4, 10, 0));
    PlayerCameraWords().aimObject = aim;
    D3DXVECTOR4 sub;
    aim->GetSubTargetPos(&sub);
    const float a = std::atan2(sub.y - 1.5f, std::hypot(sub.x - kOpen.x, sub.z - kOpen.z));
    for (int frame = 0; frame < 150; ++frame) {
        camera.RequestMode(2);
        Frame();
    }
    EXPECT_NEAR(camera.TargetPitch, a + Deg(2.0f), Deg(1.0f));
    EXPECT_EQ(camera.pitchSettling, 0);
    // Without it the goal is 2 degrees.
    PlayerCameraWords().aimObject = nullptr;
    for (int frame = 0; frame < 150; ++frame) {
        camera.RequestMode(2);
        Frame();
    }
    EXPECT_NEAR(camera.TargetPitch, Deg(2.0f), Deg(1.0f));
}

TEST_F(FollowRig, SubMode22SwitchesSetsAfterSixtyFramesAndRestartsOnReentry)
{
    Frame();
    for (int pass = 0; pass < 2; ++pass) {
        for (int frame = 1; frame <= 61; ++frame) {
            camera.RequestMode(22);
            Frame();
            EXPECT_FLOAT_EQ(camera.TargetDistance, frame <= 60 ? 6.0f : 4.5f) << pass << " " << frame;
        }
        camera.RequestMode(3);
        Frame();
    }
}

// Requested until settled from the given side of straight behind.
struct SwingCase {
    const char* name;
    int subMode;
    float startYaw; // degrees
    float settled;  // degrees: where TargetYaw ends
};

class OrbitSwingTest : public FollowRig, public ::testing::WithParamInterface<SwingCase> {};

TEST_P(OrbitSwingTest, TheYawSettlesWhereTheRowSays)
{
    const SwingCase& c = GetParam();
    Place(kOpen, 0.0f);
    Frame();
    camera.TargetYaw = Deg(c.startYaw);
    for (int frame = 0; frame < 240; ++frame) {
        camera.RequestMode(c.subMode);
        Frame();
    }
    EXPECT_NEAR(Turned(Deg(c.settled), camera.TargetYaw), 0.0f, Deg(0.5f));
}

INSTANTIATE_TEST_SUITE_P(
    Swings, OrbitSwingTest,
    ::testing::Values(SwingCase{"m26_front_left", 26, 170, 10}, SwingCase{"m26_front_right", 26, -170, -10},
                      SwingCase{"m17_off_behind", 17, 170, 135}, SwingCase{"m14_in_front", 14, 180, 0},
                      SwingCase{"m16_front_side", 16, 180, -30}, SwingCase{"m23_behind", 23, 90, 180},
                      SwingCase{"m31_behind", 31, -90, 180}, SwingCase{"m22_settles_closer_in", 22, 170, 35}),
    [](const auto& info) { return std::string(info.param.name); });

// The twin rows give the same frames from the same start.
struct TwinCase {
    const char* name;
    int a, b;
};

class OrbitTwinTest : public FollowRig, public ::testing::WithParamInterface<TwinCase> {
protected:
    std::vector<float> Run(int n)
    {
        std::vector<float> out;
        Place(kOpen, 0.0f);
        Frame();
        camera.TargetYaw = Deg(150.0f);
        for (int frame = 0; frame < 70; ++frame) {
            camera.RequestMode(n);
            Frame();
            for (const D3DXVECTOR4& v : {camera.NewEye, camera.NewTarget})
                out.insert(out.end(), {v.x, v.y, v.z});
            out.insert(out.end(), {camera.TargetYaw, camera.TargetPitch, camera.TargetDistance});
        }
        return out;
    }
};

TEST_P(OrbitTwinTest, TheTwinsBehaveAlike)
{
    const TwinCase& c = GetParam();
    const std::vector<float> a = Run(c.a);
    TearDown();
    SetUp();
    const std::vector<float> b = Run(c.b);
    EXPECT_EQ(a, b);
}

INSTANTIATE_TEST_SUITE_P(Twins, OrbitTwinTest,
                         ::testing::Values(TwinCase{"m19_m66", 19, 66}, TwinCase{"m22_m24", 22, 24}),
                         [](const auto& info) { return std::string(info.param.name); });

// The player turns the camera by the pad's right stick.
struct HandCase {
    const char* name;
    int subMode;
    bool paused; // the yaw and pitch rules wait this frame
};

class OrbitHandTest : public FollowRig, public ::testing::WithParamInterface<HandCase> {};

TEST_P(OrbitHandTest, GuardedRowsPauseWhileThePlayerTurns)
{
    const HandCase& c = GetParam();
    gPadCombined.rightX = 1000.0f;
    SetControlFloat(6, 1000.0f);
    Frame();
    camera.TargetPitch = Deg(30.0f);
    camera.pitchSettling = 7;
    camera.RequestMode(c.subMode);
    cCamera::HandlerOf(c.subMode)(camera);
    EXPECT_EQ(camera.rotated, 1);
    EXPECT_EQ(camera.pitchSettling, c.paused ? 7 : 1);
    if (c.paused)
        EXPECT_FLOAT_EQ(camera.TargetPitch, Deg(30.0f));
    else
        EXPECT_LT(camera.TargetPitch, Deg(30.0f));
}

INSTANTIATE_TEST_SUITE_P(Hands, OrbitHandTest,
                         ::testing::Values(HandCase{"m18_guarded", 18, true}, HandCase{"m20_guarded", 20, true},
                                           HandCase{"m28_guarded", 28, true}, HandCase{"m13_hand_only", 13, false},
                                           HandCase{"m26_no_hand", 26, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The object-bound yaw rules, and their rest without the object.
struct BoundCase {
    const char* name;
    int subMode;
    bool object;     // the partner (21) or the em0603 (69) exists
    int phase;
    bool locked;     // a lock target and no lock drop
    float goal;      // degrees where TargetYaw settles (start 180)
};

class OrbitBoundTest : public FollowRig, public ::testing::WithParamInterface<BoundCase> {};

TEST_P(OrbitBoundTest, TheYawFollowsTheBoundObjectOrStays)
{
    const BoundCase& c = GetParam();
    cPlayerCameraWords& w = PlayerCameraWords();
    w.actionPhase = c.phase;
    Place(kOpen, 0.0f);
    // The bound object stands 4 units to the player's right (+x).
    if (c.object) {
        cGameObj* o = Thing(0x20603, kOpen + D3DXVECTOR4(4, 0, 0, 0));
        (c.subMode == 21 ? w.partner : w.linkedEm0603) = o;
    }
    cGameObj* lock = c.locked ? Thing(0x20001, kOpen + D3DXVECTOR4(0, 0, 10, 0)) : nullptr;
    Frame();
    camera.TargetYaw = Deg(170.0f);
    for (int frame = 0; frame < 240; ++frame) {
        camera.lockTarget = lock;
        cCamera::HandlerOf(c.subMode)(camera);
    }
    EXPECT_NEAR(Turned(Deg(c.goal), camera.TargetYaw), 0.0f, Deg(0.5f));
}

INSTANTIATE_TEST_SUITE_P(
    Bound, OrbitBoundTest,
    ::testing::Values(
        // The partner at bearing 90: 145 degrees round from it, on the camera's side.
        BoundCase{"m21_partner", 21, true, 0, false, 90.0f + 145.0f},
        // In a later phase the eye stands opposite the partner.
        BoundCase{"m21_partner_phase", 21, true, 1, false, -90.0f},
        BoundCase{"m21_no_partner_stays", 21, false, 0, false, 170.0f},
        // em0603 at bearing 90: the camera 15 degrees short of opposite it.
        BoundCase{"m69_em0603", 69, true, 0, false, 90.0f + 180.0f - 15.0f},
        BoundCase{"m69_em0603_locked", 69, true, 0, true, 90.0f + 180.0f - 45.0f},
        BoundCase{"m69_no_em0603_stays", 69, false, 0, false, 170.0f}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
