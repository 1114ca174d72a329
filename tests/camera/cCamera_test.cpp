/*
 * Drives the manager's main camera through whole frames. A test puts in a wanted pose, a control
 * mode, one-frame overrides or requests queued in CameraObjectRequests, calls Update, and checks
 * the view and which words were cleared. Update takes the queued requests, runs the control mode,
 * moves the view and ends by dropping the one-frame words, so a setter has to be called again for
 * every frame it should act on. Several tests call TakeObjectRequests directly, to see the
 * overrides before a frame clears them.
 */
#include "camera/CameraManager.h"
#include "camera/CameraObjectRequests.h"

#include "fixtures/CamWriter.h"
#include "hw/app/GameFlags.h"
#include "model/cModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kDegree = 0.017453292f;

float Distance(const D3DXVECTOR4& a, const D3DXVECTOR4& b)
{
    const float x = a.x - b.x, y = a.y - b.y, z = a.z - b.z;
    return std::sqrt(x * x + y * y + z * z);
}

// The camera belongs to CameraManager and outlives a test, so SetUp initialises it again and
// TearDown lowers the debug freeze bit even when a test stops halfway.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(CameraManager::Init(), 1);
        camera.Init();
    }
    void TearDown() override { GameFlags::ClearBits(6, 0x80000000); }

    // A shot that has settled: eye, target and wanted pose at (eye, target).
    void Settle(const D3DXVECTOR4& eye, const D3DXVECTOR4& target)
    {
        // Takes one frame in script mode. Later blends and mode changes then start from a known
        // view and not from the start-up pose.
        camera.SetScriptView(eye, target, nullptr);
        camera.Update();
    }

    // The main camera and not a local one, because object requests are handed to the main camera
    // alone.
    cCamera& camera = CameraManager::MainCamera();
};

TEST_F(CameraTest, AScriptMotionTakesScriptControlOnlyFromAScriptModeMotion)
{
    const fixtures::Bytes cam = fixtures::BuildCam(fixtures::SampleCamKeys(4));
    struct Case {
        int runningFlags;
        int mode;
    };
    // The outcome hangs on the flags of the motion already running, not on those of the new one:
    // the new motion passes kFlagKeep in all three cases, yet the mode changes just where the
    // running one has kFlagScriptMode.
    for (const Case& c : {Case{0, cCamera::kModeFollow}, Case{CameraMotion::kFlagScriptMode, cCamera::kModeScript},
                          Case{CameraMotion::kFlagScriptMode | CameraMotion::kFlagKeep, cCamera::kModeScript}}) {
        // Put back for each case, since a case that succeeds leaves the camera in script mode.
        camera.SetControlMode(cCamera::kModeFollow);
        camera.PlayMotionByName(cam.data(), cam.size(), nullptr, 0.0f, 1.0f, 0.0f, c.runningFlags);
        camera.PlayMotionInScript(nullptr, 0, nullptr, 0.0f, 1.0f, 0.0f, 0);
        EXPECT_EQ(camera.controlMode, cCamera::kModeFollow) << "no data: nothing changes";
        camera.PlayMotionInScript(cam.data(), cam.size(), nullptr, 0.0f, 3.0f, 0.0f, CameraMotion::kFlagKeep);
        EXPECT_EQ(camera.controlMode, c.mode) << c.runningFlags;
        EXPECT_EQ(camera.motion.flags, CameraMotion::kFlagKeep);
        EXPECT_FLOAT_EQ(camera.motion.speed, 3.0f);
        camera.StopMotion();
    }
}

TEST_F(CameraTest, AFreshCameraLooksAtTheBaseTargetFromBehind)
{
    const Hw::cCameraView& v = camera.View();
    EXPECT_NEAR(Distance(v.GetTarget(), D3DXVECTOR4(0, 1.3f, 0, 1)), 0.0f, 1e-6f);
    EXPECT_NEAR(v.GetDistance(), 5.5f, 1e-5f);
    EXPECT_NEAR(Distance(v.GetEye(), v.GetTarget()), 5.5f, 1e-5f);
    const D3DXVECTOR4 d = v.GetTarget() - v.GetEye();
    // The view looks down by 8 degrees, so the eye is 5.5 * sin(8) = 0.77 above the target, at a
    // height of about 2.07.
    EXPECT_NEAR(std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)), -8.0f * kDegree, 1e-5f);
    // A bearing of half a turn puts the eye on the -z side. The absolute value is needed because
    // atan2 gives +pi or -pi depending on the sign of a tiny x.
    EXPECT_NEAR(std::fabs(std::atan2(-d.x, -d.z)), kPi, 1e-5f); // the eye's bearing from the target
    EXPECT_FLOAT_EQ(camera.TargetDistance, 5.5f);
    EXPECT_FLOAT_EQ(camera.CurYaw, kPi);
    EXPECT_EQ(camera.controlMode, cCamera::kModeNone);
    EXPECT_EQ(camera.TargetObject, nullptr);
}

TEST_F(CameraTest, ResetWithZeroFramesJumpsInOneFrame)
{
    const D3DXVECTOR4 eye(4, 6, 8, 1), target(1, 2, 3, 1);
    camera.NewEye = eye;
    camera.NewTarget = target;
    camera.Update();
    EXPECT_GT(Distance(camera.View().GetEye(), eye), 0.1f); // the start-up blend of 30 frames runs
    // Zero frames cancel the blend in progress, so the next Update lands on the wanted pose.
    camera.Reset(0.0f, 0);
    camera.Update();
    EXPECT_NEAR(Distance(camera.View().GetEye(), eye), 0.0f, 1e-5f);
    EXPECT_NEAR(Distance(camera.View().GetTarget(), target), 0.0f, 1e-5f);
}

TEST_F(CameraTest, ABlendFollowsTheCurveFromTheSnapshot)
{
    Settle(D3DXVECTOR4(0, 0, 10, 1), D3DXVECTOR4(0, 0, 0, 1));
    // The mode change records the present view as the start of the blend; the wanted eye is moved
    // afterwards, so x runs from 0 to 10.
    camera.SetControlModeBlend(cCamera::kModeScript, 10.0f);
    camera.NewEye = D3DXVECTOR4(10, 0, 10, 1);
    for (int frame = 1; frame <= 10; ++frame) {
        camera.Update();
        // The curve is quick at first: at frame 5 it is sin(45 degrees) to the power 0.9596 =
        // 0.717, so the eye is already at 7.17. The last frame has to land on the goal itself.
        const float t = frame < 10 ? EvalCurve(frame / 10.0f, 20.0f, 2) : 1.0f;
        EXPECT_NEAR(camera.View().GetEye().x, 10.0f * t, 1e-4f) << frame;
    }
}

// One rate-limited change of distance. The steps are measured from the starting distance and not
// from the frame before.
struct DistanceCase {
    const char* name;
    float change;
    float snap;
    float speed; // 0: no SetDistanceSpeed
    float steps[6];
};

class DistanceRateTest : public CameraTest, public ::testing::WithParamInterface<DistanceCase> {};

// The follow frame places the eye at Distance from the target; the rate
// limit reads that shown distance next frame.
TEST_P(DistanceRateTest, TheDistanceChangesAtMostItsRatePerFrame)
{
    const DistanceCase& c = GetParam();
    // Ends the start-up blend, which would otherwise mix its own change of distance with the one
    // being measured.
    camera.Reset(0.0f, 0);
    camera.Update();
    const float start = camera.Distance;
    camera.TargetDistance = start + c.change;
    camera.snapTime = c.snap;
    for (int frame = 0; frame < 6; ++frame) {
        if (c.speed != 0.0f)
            camera.SetDistanceSpeed(c.speed);
        camera.Update();
        EXPECT_NEAR(camera.Distance, start + c.steps[frame], 1e-4f) << frame;
        camera.View().SetDistanceKeepTarget(camera.Distance);
        camera.NewEye = camera.View().GetEye();
    }
}

// Growing is limited to 0.5 a frame and shrinking to 2, so +3 takes six frames and -3 two. A
// running snap time lifts the limit. A speed of -0.3 allows 3 a frame in both directions, whatever
// its sign: +7 goes 3, 6, 7 and -4 goes -3, -4.
INSTANTIATE_TEST_SUITE_P(
    Rates, DistanceRateTest,
    ::testing::Values(DistanceCase{"increase", 3.0f, 0.0f, 0.0f, {0.5f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f}},
                      DistanceCase{"decrease", -3.0f, 0.0f, 0.0f, {-2.0f, -3.0f, -3.0f, -3.0f, -3.0f, -3.0f}},
                      DistanceCase{"snap", 3.0f, 30.0f, 0.0f, {3.0f, 3.0f, 3.0f, 3.0f, 3.0f, 3.0f}},
                      DistanceCase{"speed up", 7.0f, 0.0f, -0.3f, {3.0f, 6.0f, 7.0f, 7.0f, 7.0f, 7.0f}},
                      DistanceCase{"speed down", -4.0f, 0.0f, -0.3f, {-3.0f, -4.0f, -4.0f, -4.0f, -4.0f, -4.0f}}),
    [](const auto& info) {
        // Test names may not contain spaces, so "speed up" becomes "speed_up".
        std::string n = info.param.name;
        for (char& ch : n)
            ch = ch == ' ' ? '_' : ch;
        return n;
    });

TEST_F(CameraTest, OverridesLastOneFrame)
{
    // The limit asked for, 90 degrees, is cut to 1.4835298, which is 85 degrees; the 30 degrees
    // asked next pass unchanged.
    EXPECT_EQ(camera.SetPitch(0.2f, 90.0f * kDegree), 1);
    EXPECT_NEAR(camera.pitchLimitGoal, 1.4835298f, 1e-7f);
    EXPECT_EQ(camera.pitchLimitHold, 1);
    camera.SetPitch(0.2f, 30.0f * kDegree);
    EXPECT_NEAR(camera.pitchLimitGoal, 30.0f * kDegree, 1e-7f);
    // The sign of a rate is dropped: -4 is stored as 4.
    camera.SetDistanceRates(-4.0f, 1.5f);
    EXPECT_FLOAT_EQ(camera.overrides.rateGrow, 4.0f);
    EXPECT_FLOAT_EQ(camera.overrides.rateShrink, 1.5f);
    cModel lookAt;
    camera.SetLookAtObject(&lookAt, 0.3f, 2);
    camera.SetDistanceOverride(7.0f);
    camera.SetLagOverride(3.0f, 4.0f);
    camera.RequestMode(12);
    // From here on the checks are about the end of the frame: the override switches are off, the
    // look-at object is let go with its angle back at 40 degrees, and the requested sub-mode has
    // moved to LastSubMode.
    camera.Update();
    EXPECT_EQ(camera.overrides.pitchOn, 0);
    EXPECT_EQ(camera.overrides.ratesOn, 0);
    EXPECT_EQ(camera.overrides.distanceOn, 0);
    EXPECT_EQ(camera.overrides.lagOn, 0);
    EXPECT_EQ(camera.lookAtObject, nullptr);
    EXPECT_NEAR(camera.lookAtAngle, 0.6981317f, 1e-7f);
    EXPECT_EQ(camera.RequestedSubMode, 0);
    EXPECT_EQ(camera.LastSubMode, 12);
    EXPECT_EQ(camera.pitchLimitHold, 1); // persists
}

// A distance an object asked from its phase becomes the main camera's own
// one-frame override, taken once; another camera leaves it waiting; the
// main camera's update takes it.
TEST_F(CameraTest, AnObjectsDistanceRequestBecomesTheMainCamerasOverrideOnce)
{
    CameraObjectRequests::Reset();
    // GetCamera hands out a base pointer; the cast makes sure that camera 1 is a full cCamera,
    // since the request methods are called on it.
    auto* other = dynamic_cast<cCamera*>(CameraManager::GetCamera(1));
    ASSERT_NE(other, nullptr);
    ASSERT_NE(other, &camera);
    CameraObjectRequests::AskDistance(9.0f);
    CameraObjectRequests::AskDistance(12.0f);
    other->ClearOverrides();
    other->TakeObjectRequests();
    EXPECT_EQ(other->overrides.distanceOn, 0);
    // Clearing first means that distanceOn can only have come from the request taken in the next
    // line.
    camera.ClearOverrides();
    camera.TakeObjectRequests();
    EXPECT_EQ(camera.overrides.distanceOn, 1);
    EXPECT_FLOAT_EQ(camera.overrides.distance, 12.0f) << "the last request";
    camera.ClearOverrides();
    camera.TakeObjectRequests();
    EXPECT_EQ(camera.overrides.distanceOn, 0) << "taken once";
    // The override is gone again once Update returns, so the test looks at the queue: an empty one
    // shows that the request was taken during the frame.
    CameraObjectRequests::AskDistance(12.0f);
    camera.Update();
    EXPECT_FALSE(CameraObjectRequests::TakeDistance(nullptr)) << "the update took it";
}

// A height and a pitch an object asked become the main camera's one-frame
// overrides, taken once; the pitch limit is the camera's own at most.
TEST_F(CameraTest, AnObjectsHeightAndPitchBecomeTheMainCamerasOnce)
{
    CameraObjectRequests::Reset();
    CameraObjectRequests::AskHeight(1.0f, 0.2f, 0.02f);
    // A second ask replaces goal, rate and step together; values of the two asks are not mixed.
    CameraObjectRequests::AskHeight(1.5f, 0.1f, 0.05f);
    CameraObjectRequests::AskPitch(0.3490658f, 30.0f);
    camera.ClearOverrides();
    camera.TakeObjectRequests();
    EXPECT_EQ(camera.overrides.heightOn, 1);
    EXPECT_FLOAT_EQ(camera.overrides.heightGoal, 1.5f) << "the last request";
    EXPECT_FLOAT_EQ(camera.overrides.heightRate, 0.1f);
    EXPECT_FLOAT_EQ(camera.overrides.heightStep, 0.05f);
    EXPECT_EQ(camera.overrides.pitchOn, 1);
    EXPECT_FLOAT_EQ(camera.overrides.pitch, 0.3490658f);
    camera.ClearOverrides();
    camera.TakeObjectRequests();
    EXPECT_EQ(camera.overrides.heightOn, 0) << "taken once";
    EXPECT_EQ(camera.overrides.pitchOn, 0);
}

// The words, shift and reset objects ask from their phases (the vehicle
// forms of room 0x1a0): the main camera takes them once; from several reset
// asks the longest.
TEST_F(CameraTest, AnObjectsWordsShiftAndResetBecomeTheMainCamerasOnce)
{
    CameraObjectRequests::Reset();
    CameraManager::SetRequestFlagA();
    CameraManager::SetRequestFlagB();
    CameraObjectRequests::AskShift(D3DXVECTOR4(0.5f, 0.0f, -0.25f, 1.0f));
    CameraObjectRequests::AskReset(10.0f, 1);
    CameraObjectRequests::AskReset(30.0f, 1);
    CameraObjectRequests::AskReset(20.0f, 0);
    float frames = 0.0f;
    int flag = 0;
    // The reset is taken here by hand, so the camera call below finds just the words and the shift
    // and is not reset itself. The result, 30 with flag 1, is neither the first ask nor the last.
    ASSERT_TRUE(CameraObjectRequests::TakeReset(&frames, &flag));
    EXPECT_FLOAT_EQ(frames, 30.0f);
    EXPECT_EQ(flag, 1);
    camera.TakeObjectRequests();
    EXPECT_EQ(camera.scriptWords.requestA, 1);
    EXPECT_EQ(camera.scriptWords.requestB, 1);
    EXPECT_FLOAT_EQ(camera.pendingOffset.x, 0.5f);
    EXPECT_FLOAT_EQ(camera.pendingOffset.z, -0.25f);
    EXPECT_EQ(CameraObjectRequests::TakeWords(), 0u) << "taken once";
    EXPECT_FALSE(CameraObjectRequests::TakeShift(nullptr));
}

// An object's hold (a boss placing the view through its own motion) keeps
// the main camera from the camera-area offset, the pending shift and the
// collision corrections for the one frame it was asked.
TEST_F(CameraTest, AnObjectsHoldLocksTheMainCamerasOwnCorrectionsForOneFrame)
{
    CameraObjectRequests::Reset();
    CameraObjectRequests::AskWords(CameraObjectRequests::kHold);
    auto* other = dynamic_cast<cCamera*>(CameraManager::GetCamera(1));
    ASSERT_NE(other, nullptr);
    other->TakeObjectRequests();
    EXPECT_EQ(other->cameraAreaLock, 0) << "only the main camera takes it";
    EXPECT_EQ(other->skipObstruction, 0);
    // Called outside Update, so both locks stay up and can be read; within a frame they are gone
    // by the time Update returns.
    camera.TakeObjectRequests();
    EXPECT_EQ(camera.cameraAreaLock, 1);
    EXPECT_EQ(camera.skipObstruction, 1);

    // An update takes it and the locks end with its frame.
    CameraObjectRequests::AskWords(CameraObjectRequests::kHold);
    camera.Update();
    EXPECT_EQ(CameraObjectRequests::TakeWords(), 0u) << "the update took it";
    EXPECT_EQ(camera.cameraAreaLock, 0);
    EXPECT_EQ(camera.skipObstruction, 0);
}

// A boss's summon or phase drop raises the main camera's boss-view word,
// which stays raised past the frame.
TEST_F(CameraTest, ABossViewRequestRaisesTheMainCamerasBossViewWord)
{
    // Empties the queue, which is static and could still hold asks from an earlier test.
    CameraObjectRequests::Reset();
    EXPECT_EQ(camera.bossView, 0);
    camera.TakeObjectRequests();
    EXPECT_EQ(camera.bossView, 0) << "nothing asked";
    CameraObjectRequests::AskWords(CameraObjectRequests::kBossView);
    auto* other = dynamic_cast<cCamera*>(CameraManager::GetCamera(1));
    ASSERT_NE(other, nullptr);
    other->TakeObjectRequests();
    EXPECT_EQ(other->bossView, 0) << "only the main camera takes it";
    camera.Update();
    EXPECT_EQ(camera.bossView, 1);
    // The second frame has no new request, so a word that was cleared with the one-frame overrides
    // would read 0 here.
    camera.Update();
    EXPECT_EQ(camera.bossView, 1) << "kept";
}

// An object's take-over becomes the main camera's aim, distance, pitch and
// height overrides, once; a distance asked on its own holds over its own.
TEST_F(CameraTest, AnObjectsTakeoverBecomesTheMainCamerasOverridesOnce)
{
    CameraObjectRequests::Reset();
    CameraObjectRequests::cTakeover t;
    // The serial decides between several take-overs: the lowest one wins, whatever the order of
    // asking, and the others are dropped.
    t.serial = 5;
    t.target = D3DXVECTOR4(1.0f, 2.0f, 3.0f, 1.0f);
    t.distance = 8.0f;
    CameraObjectRequests::cTakeover younger = t;
    younger.serial = 9;
    younger.distance = 20.0f;
    CameraObjectRequests::AskTakeover(t);
    CameraObjectRequests::AskTakeover(younger);
    auto* other = dynamic_cast<cCamera*>(CameraManager::GetCamera(1));
    ASSERT_NE(other, nullptr);
    other->ClearOverrides();
    other->TakeObjectRequests();
    EXPECT_EQ(other->overrides.distanceOn, 0) << "only the main camera takes it";
    camera.ClearOverrides();
    // The aim override is not part of cOverrides, so it is switched off separately before the
    // request is taken.
    camera.aimOverride.on = 0;
    camera.TakeObjectRequests();
    const cCamera::cOverrides& o = camera.overrides;
    EXPECT_EQ(o.distanceOn, 1);
    EXPECT_FLOAT_EQ(o.distance, 8.0f) << "the older object's";
    EXPECT_EQ(o.ratesOn, 1);
    EXPECT_FLOAT_EQ(o.rateGrow, 2.5f);
    EXPECT_EQ(o.pitchOn, 1);
    // Pitch, rates, height steps and aim speed are not in the request as filled in here; the
    // camera adds them, the pitch being 12 degrees down and the aim turning at one degree a frame.
    EXPECT_NEAR(o.pitch, -12.0f * kDegree, 1e-6f);
    EXPECT_EQ(o.heightOn, 1);
    EXPECT_FLOAT_EQ(o.heightGoal, 2.0f);
    EXPECT_FLOAT_EQ(o.heightRate, 0.05f);
    EXPECT_FLOAT_EQ(o.heightStep, 0.01f);
    EXPECT_EQ(camera.aimOverride.on, 1);
    EXPECT_FLOAT_EQ(camera.aimOverride.point.z, 3.0f);
    EXPECT_NEAR(camera.aimOverride.speed, kDegree, 1e-6f);
    camera.ClearOverrides();
    camera.TakeObjectRequests();
    EXPECT_EQ(camera.overrides.distanceOn, 0) << "taken once";

    // With both queued, the separate distance of 14 replaces the 8 of the take-over, while the
    // take-over's pitch still counts.
    CameraObjectRequests::AskTakeover(t);
    CameraObjectRequests::AskDistance(14.0f);
    camera.ClearOverrides();
    camera.TakeObjectRequests();
    EXPECT_FLOAT_EQ(camera.overrides.distance, 14.0f);
    EXPECT_EQ(camera.overrides.pitchOn, 1);

    // A scene start forgets what the last scene's objects asked.
    CameraObjectRequests::AskTakeover(t);
    CameraObjectRequests::AskDistance(14.0f);
    camera.Init();
    EXPECT_FALSE(CameraObjectRequests::TakeTakeover(nullptr));
    EXPECT_FALSE(CameraObjectRequests::TakeDistance(nullptr));
}

// Objects on four workers ask at once: the lowest serial is kept.
TEST(CameraObjectRequestsThreads, TheLowestSerialAskedFromWorkersIsKept)
{
    CameraObjectRequests::Reset();
    std::vector<std::thread> workers;
    // The worker number is captured by value, since the loop variable moves on while the threads
    // run.
    for (std::uint32_t w = 0; w < 4; ++w)
        workers.emplace_back([w] {
            for (std::uint32_t i = 0; i < 200; ++i) {
                CameraObjectRequests::cTakeover t;
                t.serial = 1000 - i * 4 - w;
                // The distance repeats the serial, so a take-over put together from two threads'
                // writes would show as a mismatch.
                t.distance = static_cast<float>(t.serial);
                CameraObjectRequests::AskTakeover(t);
            }
        });
    // All workers have to finish before the take, or a lower serial could still arrive after it.
    for (std::thread& t : workers)
        t.join();
    CameraObjectRequests::cTakeover t;
    ASSERT_TRUE(CameraObjectRequests::TakeTakeover(&t));
    EXPECT_EQ(t.serial, 1000u - 199u * 4u - 3u);
    EXPECT_FLOAT_EQ(t.distance, static_cast<float>(t.serial)) << "one request whole";
}

TEST_F(CameraTest, ClearingTheOverridesDropsThemAtOnceAndLaterSettersCountAgain)
{
    cModel lookAt;
    camera.SetLookAtObject(&lookAt, 0.3f, 2);
    camera.SetDistanceOverride(7.0f);
    camera.SetDistanceRates(-4.0f, 1.5f);
    camera.SetHeightParams(1.0f, 0.2f, 0.5f);
    camera.SetPitch(0.2f, 30.0f * kDegree);
    camera.SetLagOverride(3.0f, 4.0f);
    camera.SetPitchUpOffset(0.1f);
    camera.SetPitchDownFixed(0.1f);
    camera.SetPitchCeiling(0.5f);
    camera.ClearOverrides();
    // A reference, so the checks after the later setter read the camera's present state and not a
    // copy.
    const cCamera::cOverrides& o = camera.overrides;
    for (std::int32_t on : {o.distanceOn, o.ratesOn, o.heightOn, o.pitchOn, o.lagOn, o.pitchUpOffsetOn,
                            o.pitchDownOffsetOn, o.pitchUpFixedOn, o.pitchDownFixedOn, o.pitchCeilingOn})
        EXPECT_EQ(on, 0);
    // The other one-frame words are the frame's own.
    EXPECT_EQ(camera.lookAtObject, &lookAt);
    camera.SetDistanceOverride(5.0f);
    EXPECT_EQ(o.distanceOn, 1);
    EXPECT_FLOAT_EQ(o.distance, 5.0f);
    // lookAt is a local of this test while the camera lives on, so the pointer is dropped before
    // it would dangle.
    camera.lookAtObject = nullptr;
}

TEST_F(CameraTest, TheDebugFreezeStopsTheControlModeButNotSwayOrView)
{
    Settle(D3DXVECTOR4(0, 2, 10, 1), D3DXVECTOR4(0, 1, 0, 1));
    const D3DXVECTOR4 shown = camera.View().GetEye();
    // With this bit set Update skips the control mode and the direct view, but still clears the
    // request for a direct view at the end of the frame.
    GameFlags::SetBits(6, 0x80000000);
    camera.SetDirectView(D3DXVECTOR4(5, 5, 5, 1), D3DXVECTOR4(0, 1, 0, 1), D3DXVECTOR4(0, 1, 0, 1), 0.0f, 0.5f,
                         nullptr, 240);
    camera.StartSway(5.0f, 0.3f);
    const D3DXMATRIX before = camera.View().GetViewMatrix();
    camera.Update();
    EXPECT_NEAR(Distance(camera.View().GetEye(), shown), 0.0f, 1e-5f); // no direct view
    EXPECT_EQ(camera.direct.active, 0);
    // The eye has not moved, so the changed matrix comes from the sway turning the target.
    EXPECT_NE(camera.View().GetViewMatrix(), before); // swayed and rebuilt
    GameFlags::ClearBits(6, 0x80000000);
    camera.StopSway();
    // Asked for again, because the frozen frame has already used up the first request.
    camera.SetDirectView(D3DXVECTOR4(5, 5, 5, 1), D3DXVECTOR4(0, 1, 0, 1), D3DXVECTOR4(0, 1, 0, 1), 0.0f, 0.5f,
                         nullptr, 240);
    camera.Update();
    EXPECT_NEAR(Distance(camera.View().GetEye(), D3DXVECTOR4(5, 5, 5, 1)), 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(camera.GetFovy(), 0.5f);
    EXPECT_EQ(camera.direct.activeLastFrame, 0); // cleared after the frame
}

TEST_F(CameraTest, AFirstTrailFillsItsEightSlotsWithTheTarget)
{
    Settle(D3DXVECTOR4(0, 2, 10, 1), D3DXVECTOR4(0, 1, 0, 1));
    // Marks the trail as unused, so the next frame fills the whole ring and does not mix in
    // targets of an earlier shot.
    camera.ResetTrail();
    const D3DXVECTOR4 target(1, 1, 1, 1);
    camera.SetDirectView(D3DXVECTOR4(0, 2, 10, 1), target, D3DXVECTOR4(0, 1, 0, 1), 0.0f, 0.8f, nullptr, 240);
    camera.EnableTrail();
    camera.Update();
    EXPECT_EQ(camera.direct.trailIndex, 0);
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(Distance(camera.direct.trailRing[i], target), 0.0f, 1e-6f) << i;
    // The next frame stores the new target and shows the oldest slot.
    camera.SetDirectView(D3DXVECTOR4(0, 2, 10, 1), D3DXVECTOR4(3, 1, 1, 1), D3DXVECTOR4(0, 1, 0, 1), 0.0f, 0.8f,
                         nullptr, 240);
    // The trail is a one-frame request as well and has to be enabled along with each direct view.
    camera.EnableTrail();
    camera.Update();
    // Writing starts at slot 0 and then moves on, so the index names the slot to be written next,
    // which is also the oldest.
    EXPECT_EQ(camera.direct.trailIndex, 1);
    EXPECT_NEAR(Distance(camera.direct.trailRing[0], D3DXVECTOR4(3, 1, 1, 1)), 0.0f, 1e-6f);
}

TEST_F(CameraTest, KeepDistancePutsTheEyeAtTheSmoothedDistanceMixedWithTheLastEye)
{
    Settle(D3DXVECTOR4(0, 1, 10, 1), D3DXVECTOR4(0, 1, 0, 1));
    const D3DXVECTOR4 last = camera.View().GetEye();
    const D3DXVECTOR4 target(0, 1, 0, 1);
    // The eye handed in is 1 away from the target, but with keep-distance it gives the direction
    // and not the distance.
    camera.SetDirectView(D3DXVECTOR4(0, 1, 1, 1), target, D3DXVECTOR4(0, 1, 0, 1), 0.0f, 0.8f, nullptr, 240);
    camera.EnableKeepDistance();
    camera.Update();
    // 4.5 (the smoothed keep distance) along +z, a tenth of the way from the last eye.
    const float z = 0.1f * 4.5f + 0.9f * last.z;
    EXPECT_NEAR(camera.View().GetEye().z, z, 1e-4f);
    EXPECT_NEAR(camera.View().GetEye().y, 1.0f, 1e-5f);
    EXPECT_EQ(camera.directViewRan, 0); // cleared with the frame's words
    EXPECT_EQ(camera.direct.keepDistance, 0);
}

TEST_F(CameraTest, FollowingResumesFromAScriptShotWithoutAJump)
{
    const D3DXVECTOR4 eye(3, 4, 12, 1), target(0, 1, 0, 1);
    Settle(eye, target);
    camera.Update();
    camera.SetControlMode(cCamera::kModeFollow);
    EXPECT_EQ(camera.modeWords[0], 1);
    EXPECT_EQ(camera.modeWords[1], 0);
    // There is no player to follow, so the mode has to hold the script's pose; forty frames also
    // show a slow drift that a single frame would hide.
    for (int frame = 0; frame < 40; ++frame) {
        camera.Update();
        EXPECT_NEAR(Distance(camera.View().GetEye(), eye), 0.0f, 1e-4f) << frame;
        EXPECT_NEAR(Distance(camera.View().GetTarget(), target), 0.0f, 1e-4f) << frame;
    }
    // The angles are taken over from the shown view: the eye is 3 across and 12 back, a yaw of
    // about 14 degrees, and it stands above the target, which makes the pitch negative.
    EXPECT_NEAR(camera.TargetYaw, std::atan2(3.0f, 12.0f), 1e-5f);
    EXPECT_LT(camera.TargetPitch, 0.0f);
}

TEST_F(CameraTest, SavedViewComesBackAtOnce)
{
    Settle(D3DXVECTOR4(3, 4, 12, 1), D3DXVECTOR4(0, 1, 0, 1));
    camera.SaveView();
    // A second shot far from the first, so the old pose can only come from what SaveView kept.
    Settle(D3DXVECTOR4(-5, 2, 1, 1), D3DXVECTOR4(1, 1, 1, 1));
    camera.RestoreView();
    EXPECT_NEAR(Distance(camera.View().GetEye(), D3DXVECTOR4(3, 4, 12, 1)), 0.0f, 1e-5f);
    EXPECT_NEAR(Distance(camera.NewEye, D3DXVECTOR4(3, 4, 12, 1)), 0.0f, 1e-5f);
    // Without lag on the eye the view does not trail behind the restored pose; the fovy keeps its
    // lag of 30.
    EXPECT_FLOAT_EQ(camera.FollowLag[cCamera::kLagEyeXZ], 0.0f);
    EXPECT_FLOAT_EQ(camera.FollowLag[cCamera::kLagFovy], 30.0f);
}

TEST_F(CameraTest, WithoutAPlayerTheResetBehindThePlayerDoesNothing)
{
    const D3DXVECTOR4 eye = camera.View().GetEye();
    // All three reset types are expected to return without touching the view or starting a snap.
    for (int type : {0, 1, 2}) {
        camera.ResetBehindPlayer(type);
        EXPECT_EQ(camera.View().GetEye(), eye);
        EXPECT_FLOAT_EQ(camera.snapTime, 0.0f);
    }
}

TEST_F(CameraTest, AModeOutsideTheTableRunsNothing)
{
    cCamera& other = CameraManager::SecondCamera();
    // SetUp initialises the main camera alone, so the second one needs its own Init to start from
    // the same state.
    other.Init();
    for (cCamera* c : {&camera, &other}) {
        c->SetScriptView(D3DXVECTOR4(3, 4, 12, 1), D3DXVECTOR4(0, 1, 0, 1), nullptr);
        c->Update();
    }
    // Mode 9 has no handler. The camera in kModeNone is the yardstick: equal eyes in every frame
    // mean that the unknown mode added nothing.
    camera.SetControlMode(9);
    other.SetControlMode(cCamera::kModeNone);
    for (int frame = 0; frame < 3; ++frame) {
        camera.Update();
        other.Update();
        EXPECT_EQ(camera.View().GetEye(), other.View().GetEye()) << frame;
    }
}

// The up follows the reference frame's up; when that turns over (more than
// 120 degrees in a frame) the view's up rolls about the view axis for 40
// frames, then takes the frame's up, and the main camera is reset.
TEST_F(CameraTest, TheUpFollowsTheFrameAndRollsOverFortyFramesWhenItTurnsOver)
{
    auto near3 = [](const D3DXVECTOR4& a, float x, float y, float z) {
        return std::fabs(a.x - x) < 1e-4f && std::fabs(a.y - y) < 1e-4f && std::fabs(a.z - z) < 1e-4f;
    };
    // Vectors are rows here, so a quarter turn about z takes the up (0, 1, 0) to (-1, 0, 0). That
    // is 90 degrees, below the limit of 120, and needs no roll.
    D3DXMatrixRotationZ(&camera.FrameMatrix, 90.0f * kDegree);
    camera.UpdateUpVector();
    EXPECT_TRUE(near3(camera.NewUp, -1.0f, 0.0f, 0.0f)) << "a quarter turn is taken at once";
    EXPECT_TRUE(near3(camera.previousUp, -1.0f, 0.0f, 0.0f));
    EXPECT_EQ(camera.upBlendActive, 0);

    // Set by hand so that the frame's new up, (0, -1, 0), is half a turn away from it and starts
    // the roll.
    camera.previousUp = D3DXVECTOR4(0, 1, 0, 1);
    D3DXMatrixRotationZ(&camera.FrameMatrix, kPi);
    // The inverse is kept in its own field and has to be renewed whenever FrameMatrix is changed.
    D3DXMatrixInverse(&camera.FrameMatrixInv, nullptr, &camera.FrameMatrix);
    const D3DXVECTOR4 up0 = camera.View().GetUp();
    camera.UpdateUpVector();
    ASSERT_EQ(camera.upBlendActive, 1);
    EXPECT_FLOAT_EQ(camera.upBlendLeft, 40.0f);
    // Half a turn over 40 frames is 4.5 degrees a frame.
    EXPECT_NEAR(camera.upBlendStep, kPi / 40.0f, 1e-5f);
    EXPECT_EQ(camera.NewUp, up0);
    EXPECT_EQ(camera.previousUp, up0);
    D3DXVECTOR3 turned;
    const D3DXVECTOR3 oldUp(0, 1, 0);
    D3DXVec3TransformNormal(&turned, &oldUp, &camera.upBlendMatrix);
    EXPECT_NEAR(turned.y, -1.0f, 1e-4f) << "the blend matrix turns the old up onto the new";
    D3DXMATRIX product;
    D3DXMatrixMultiply(&product, &camera.upBlendMatrix, &camera.upBlendMatrixInv);
    // The trace of a rotation is 1 + 2 cos(angle), so a sum of 3 means no turn at all: the two
    // matrices undo each other.
    EXPECT_NEAR(product._11 + product._22 + product._33, 3.0f, 1e-4f);

    // The roll about the view axis: the up's part square to the axis turns by
    // one step a frame.
    const D3DXVECTOR4 eye = camera.View().GetEye(), target = camera.View().GetTarget();
    D3DXVECTOR3 axis(eye.x - target.x, eye.y - target.y, eye.z - target.z);
    D3DXVec3Normalize(&axis, &axis);
    // Removes the part of the up that lies along the view axis. A roll about that axis leaves this
    // part unchanged, so with it left in, the angle measured would be too small.
    auto square = [&](const D3DXVECTOR4& u) {
        const D3DXVECTOR3 v(u.x, u.y, u.z);
        return v - axis * D3DXVec3Dot(&v, &axis);
    };
    int frames = 0;
    // Twenty steps of 4.5 degrees make the 90 degrees expected below.
    for (; frames < 20; ++frames)
        camera.UpdateUpVector();
    const D3DXVECTOR3 a = square(up0), b = square(camera.View().GetUp());
    EXPECT_NEAR(std::acos(D3DXVec3Dot(&a, &b) / (D3DXVec3Length(&a) * D3DXVec3Length(&b))), kPi / 2.0f, 1e-3f);
    EXPECT_EQ(camera.View().GetEye(), eye);

    // The bound of 100 keeps a roll that does not finish from hanging the test.
    while (camera.upBlendActive != 0 && frames < 100) {
        camera.UpdateUpVector();
        ++frames;
    }
    // The count falls by one a call and is exactly 0 after the fortieth, which is not yet below 0;
    // the next call ends the roll.
    EXPECT_EQ(frames, 41) << "40 frames left, ended when they fall below 0";
    EXPECT_TRUE(near3(camera.NewUp, 0.0f, -1.0f, 0.0f));
    EXPECT_TRUE(near3(camera.View().GetUp(), 0.0f, -1.0f, 0.0f));
    EXPECT_TRUE(near3(camera.previousUp, 0.0f, -1.0f, 0.0f));
    D3DXMATRIX inverse;
    D3DXMatrixInverse(&inverse, nullptr, &camera.FrameMatrix);
    D3DXVECTOR3 e(eye.x, eye.y, eye.z), t(target.x, target.y, target.z), fe, ft;
    // Yaw is measured within the reference frame, so eye and target are taken into it before the
    // angle is formed; the world positions would give the yaw of the frame before it turned over.
    D3DXVec3TransformCoord(&fe, &e, &inverse);
    D3DXVec3TransformCoord(&ft, &t, &inverse);
    EXPECT_NEAR(camera.TargetYaw, std::atan2(fe.x - ft.x, fe.z - ft.z), 1e-5f);
    EXPECT_FLOAT_EQ(camera.CurYaw, camera.TargetYaw);
    EXPECT_FLOAT_EQ(camera.BlendFrames, 20.0f) << "the main camera is reset over 20 frames";
}

} // namespace
