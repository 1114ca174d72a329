// The camera unit inside a Module on a scripted event source: the cameras it
// takes and gives back, the two-view flag, the cut-in blend, a loop cut's
// wrap, the time-scale values, the root transform and the options that
// keep, turn off or allow the unit.

#include "EventFixture.h"
#include "camera/CameraManager.h"
#include "event/Module.h"
#include "hw/app/GameFlags.h"

#include <gtest/gtest.h>

using namespace eventtest;

namespace {

constexpr float kFov = 0.8f;

// A still camera looking along +z from (x, 2, 3). Only x varies between calls, so the eye's x
// tells which entry is on screen.
fixtures::EventCameraEntry Fixed(float x, std::uint16_t length)
{
    fixtures::EventCameraEntry e;
    e.type = 2;
    e.length = length;
    e.points = {x, 2, 3, x, 2, 4, 0, kFov};
    return e;
}

// Keys whose eye x is 100 + the frame.
fixtures::EventCameraEntry Keys(int frames)
{
    fixtures::EventCameraEntry e;
    e.type = 0;
    // One key per frame, so the entry lasts as many frames as it has keys.
    for (int i = 0; i < frames; ++i)
        e.keys.push_back(Key(100.0f + static_cast<float>(i), 1, 0, 0, kFov));
    return e;
}

// Runs a real module on an event built in memory. The cameras, flags, hooks and event source are
// shared by the process, so each test sets them up itself and puts most of them back afterwards.
class CameraUnitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        GameFlags::Store(1, 1);
        // Fixed answers stand in for the game around the module, so its state depends on the event
        // alone.
        Module::SetHooks({[](int) { return 0u; }, [] { return 0u; }, [](std::uint32_t) {},
                          [](std::uint32_t) { return 1; }, [](std::uint32_t) {}, [] { return 0; }, [] { return 0; }});
        EnvUnit::SetHooks({[] { return 0; }, [] { return 1; }, [] {}, [] {}, [] {}, [] {}});
        SetEventSource(&source);
        module.Attach(&player);
        // Both cameras start in follow mode, so a camera found in free placement was taken by the
        // module, and one back in follow mode was released.
        for (cCamera* c : {&CameraManager::MainCamera(), &CameraManager::SecondCamera()})
            c->SetControlMode(cCamera::kModeFollow);
    }
    void TearDown() override
    {
        // The module stops first, while the source and hooks it was started with are still in
        // place.
        module.Stop();
        SetEventSource(nullptr);
        Module::ResetHooks();
        EnvUnit::ResetHooks();
        GameFlags::ClearWords(0, GameFlags::kWordCount);
    }
    // Writes the event, reads it and starts it. The bytes are a member because the data points
    // into them while the module plays. One update must bring the module to its play state, so
    // frame 0 has been shown when this returns.
    void Play(const fixtures::EventSpec& spec, bool background = false)
    {
        bytes = fixtures::WriteEvent(spec).bytes;
        // The identity has to match the (0, 1) that the play calls below ask for.
        data.SetIdentity(0, 1);
        ASSERT_EQ(data.Read(bytes.data(), bytes.size()), 1);
        source.data = &data;
        ASSERT_EQ(background ? module.PlayBackground(0, 1) : module.PlayForeground(0, 1), 1);
        module.Update();
        ASSERT_EQ(module.GetState(), Module::kPlay);
    }
    // Updates until the playhead stands at (cut, frame).
    void PlayTo(int cut, float frame)
    {
        // The frame is compared exactly, so the playhead must land on it. The limit of 1000
        // updates ends the loop if it passes the target, and the checks below then report where it
        // stands.
        for (int i = 0; i < 1000 && !(module.Env().GetCut() == cut && module.Env().GetFrame() == frame); ++i)
            module.Update();
        ASSERT_EQ(module.Env().GetCut(), cut);
        ASSERT_EQ(module.Env().GetFrame(), frame);
    }
    static float EyeX() { return CameraManager::MainCamera().View().GetEye().x; }
    static int Mode(const cCamera& c) { return c.controlMode; }

    ScriptedSource source;
    RecordingPlayer player;
    Module module;
    Bytes bytes;
    EventData data;
};

TEST_F(CameraUnitTest, TwoLanesDriveBothCamerasAndRaiseTheTwoViewFlagUntilTheEnd)
{
    struct Case {
        int lanes;
        std::uint32_t options;
        std::uint32_t raised;
    };
    // One lane raises no bit, two lanes raise 0x1000000, and option 0x100 turns that into 0x20.
    // The mask below covers both bits, so each comparison also proves that the other one is clear.
    for (const Case& c : {Case{1, 0, 0}, Case{2, 0, 0x1000000}, Case{2, 0x100, 0x20}}) {
        SCOPED_TRACE(c.lanes);
        fixtures::EventSpec spec = CutsOfLength({3});
        spec.settings.options = c.options;
        if (c.lanes == 2)
            spec.cutSet.cells.push_back({{Fixed(7, 3)}});
        Play(spec);
        EXPECT_EQ(module.Camera().GetViewCount(), c.lanes);
        EXPECT_EQ(GameFlags::Get(14) & 0x1000020u, c.raised);
        EXPECT_EQ(Mode(CameraManager::MainCamera()), cCamera::kModeFreePlacement);
        EXPECT_EQ(Mode(CameraManager::SecondCamera()), c.lanes == 2 ? cCamera::kModeFreePlacement : cCamera::kModeFollow);
        EXPECT_EQ(CameraManager::MainCamera().modeWords[0], 1);
        EXPECT_EQ(CameraManager::MainCamera().modeWords[1], 1) << "held";
        // Runs the event to its own end, which must lower the flag and release the cameras without
        // a call to Stop.
        while (module.GetState() == Module::kPlay)
            module.Update();
        EXPECT_EQ(GameFlags::Get(14) & 0x1000020u, 0u);
        EXPECT_EQ(Mode(CameraManager::MainCamera()), cCamera::kModeFollow);
        EXPECT_EQ(Mode(CameraManager::SecondCamera()), cCamera::kModeFollow);
        module.Stop();
    }

    // Suspended (no views left), then stopped: the bit still goes.
    fixtures::EventSpec spec = CutsOfLength({50});
    spec.cutSet.cells.push_back({{Fixed(7, 50)}});
    Play(spec);
    ASSERT_NE(GameFlags::Get(14) & 0x1000000u, 0u);
    // The suspension takes the view count to 0, so a stop that looked only at that count would
    // leave the bit raised.
    module.Env().RequestSuspend();
    module.Update();
    EXPECT_EQ(module.Camera().GetViewCount(), 0);
    module.Stop();
    EXPECT_EQ(GameFlags::Get(14) & 0x1000000u, 0u);
}

TEST_F(CameraUnitTest, ABlendOfThirtyStartsFromThePreviousCutAndReachesItsPathAtFrame29)
{
    fixtures::EventSpec spec = CutsOfLength({});
    fixtures::EventCameraEntry keys = Keys(60);
    keys.blendType = 1;
    keys.blendLength = 30;
    spec.cutSet.cells = {{{Fixed(0, 10)}, {keys}}};
    Play(spec);
    PlayTo(0, 9.0f);
    EXPECT_FLOAT_EQ(EyeX(), 0.0f);
    PlayTo(1, 0.0f);
    // The weight is (frame + 1) / 30, so the cut's first frame has already moved: a thirtieth of
    // the way from 0 to 100, about 3.33.
    EXPECT_FLOAT_EQ(EyeX(), 0.0f + (100.0f - 0.0f) / 30.0f) << "a thirtieth of the way from the last frame";
    PlayTo(1, 28.0f);
    // The blend heads for the path's current key and not its first one: 29/30 of 128, about 123.7.
    // At frame 29 the weight is 1.
    EXPECT_FLOAT_EQ(EyeX(), 128.0f * 29.0f / 30.0f);
    PlayTo(1, 29.0f);
    EXPECT_FLOAT_EQ(EyeX(), 129.0f) << "its own path";
}

TEST_F(CameraUnitTest, ABlendLengthOfZeroBlendsTheWholeCut)
{
    fixtures::EventSpec spec = CutsOfLength({});
    fixtures::EventCameraEntry keys = Keys(20);
    // The blend length is left at zero, and the cut's 20 frames take its place: frame 18 gives
    // 19/20 of 118, or 112.1, and frame 19 the path itself.
    keys.blendType = 1;
    spec.cutSet.cells = {{{Fixed(0, 10)}, {keys}}};
    Play(spec);
    PlayTo(1, 18.0f);
    EXPECT_FLOAT_EQ(EyeX(), 118.0f * 19.0f / 20.0f);
    PlayTo(1, 19.0f);
    EXPECT_FLOAT_EQ(EyeX(), 119.0f);
}

TEST_F(CameraUnitTest, ALoopCutWrapsTheCameraWhileTheClocksFrameGrows)
{
    fixtures::EventSpec spec = CutsOfLength({});
    spec.cutSet.cells = {{{Keys(10)}}};
    Play(spec);
    module.Env().SetCutFlag(0, EnvCut::kLoop);
    // A running chapter end holds the playhead in the cut and lets it grow.
    module.Env().RequestChapterEnd();
    PlayTo(0, 25.0f);
    // Frame 25 of a 10-frame loop wraps to key 5, whose eye x is 105. The clock itself still reads
    // 25.
    EXPECT_FLOAT_EQ(EyeX(), 105.0f);
    module.Env().ClearCutFlag(0, EnvCut::kLoop);
    module.Update();
    // With the flag cleared the same growing frame is clamped instead, to key 9.
    EXPECT_FLOAT_EQ(EyeX(), 109.0f) << "without the loop: the last key";
}

TEST_F(CameraUnitTest, TheKeysTimeScaleValuesBecomeTheClocksTargets)
{
    fixtures::EventSpec spec = CutsOfLength({});
    fixtures::EventCameraEntry keys = Keys(10);
    // Array index 1 feeds scaleTarget2. The entry has no values for the first scale, so its target
    // stays at 1.
    keys.scales[1] = std::vector<float>(10, 0.25f);
    spec.cutSet.cells = {{{keys}}};
    Play(spec);
    EXPECT_EQ(module.Env().scaleTarget2, 0.25f);
    EXPECT_EQ(module.Env().scaleTarget1, 1.0f) << "absent values leave their targets";
}

TEST_F(CameraUnitTest, TheRootTransformIsTheCamerasEventSpaceAndTurnsItsUp)
{
    fixtures::EventSpec spec = CutsOfLength({});
    spec.cutSet.cells = {{{Fixed(0, 10)}}};
    spec.settings.root = true;
    // A quarter turn about z: up (0, 1, 0) becomes (-1, 0, 0).
    const float m[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::copy(std::begin(m), std::end(m), spec.settings.rootMatrix);
    Play(spec);
    const cCamera& camera = CameraManager::MainCamera();
    // Vectors are rows here, so up is multiplied into the second row of the matrix, (-1, 0, 0).
    // The inverse of a pure rotation is its transpose, which moves that -1 from _21 to _12.
    EXPECT_EQ(camera.eventSpace._21, -1.0f);
    EXPECT_NEAR(camera.eventSpaceInv._12, -1.0f, 1e-6f);
    EXPECT_NEAR(camera.View().GetUp().x, -1.0f, 1e-5f) << "the view looks along z; its up turned";
    EXPECT_NEAR(camera.View().GetUp().y, 0.0f, 1e-5f);
    EXPECT_EQ(camera.storedFovy, kFov);
    EXPECT_EQ(camera.fovy, kFov);
}

TEST_F(CameraUnitTest, OptionFourKeepsTheLastShotAndTheCameraInFreePlacement)
{
    fixtures::EventSpec spec = CutsOfLength({3});
    spec.settings.options = 0x4;
    Play(spec);
    while (module.GetState() == Module::kPlay)
        module.Update();
    EXPECT_EQ(Mode(CameraManager::MainCamera()), cCamera::kModeFreePlacement);
    // Both the mode and the view outlast the event: the main camera still stands at the last shot.
    EXPECT_FLOAT_EQ(EyeX(), 1.0f) << "the fixed points' eye";
}

TEST_F(CameraUnitTest, ABackgroundModuleTakesTheCamerasOnlyWithOptionSixteenAndOptionEightTurnsThemOff)
{
    struct Case {
        bool background;
        std::uint32_t options;
        bool taken;
    };
    // The option that allows a background module and the one that turns the unit off are tried on
    // opposite kinds of module, next to a background module with no options.
    for (const Case& c : {Case{true, 0, false}, Case{true, 0x10, true}, Case{false, 0x8, false}}) {
        SCOPED_TRACE(c.options);
        fixtures::EventSpec spec = CutsOfLength({5});
        spec.settings.options = c.options;
        Play(spec, c.background);
        EXPECT_EQ(module.Camera().GetViewCount(), c.taken ? 1 : 0);
        EXPECT_EQ(Mode(CameraManager::MainCamera()), c.taken ? cCamera::kModeFreePlacement : cCamera::kModeFollow);
        module.Stop();
        // Puts the camera back in follow mode by hand, so the next case starts from the same state
        // whatever the stop left behind.
        CameraManager::MainCamera().SetControlMode(cCamera::kModeFollow);
    }
}

TEST_F(CameraUnitTest, SuspendGivesTheCamerasBackAndResumeTakesThemAgain)
{
    Play(CutsOfLength({100}));
    // The request is only noted here; the update after it carries it out.
    module.Env().RequestSuspend();
    module.Update();
    EXPECT_EQ(Mode(CameraManager::MainCamera()), cCamera::kModeFollow);
    EXPECT_EQ(module.Camera().GetViewCount(), 0);
    module.Env().RequestResume();
    module.Update();
    EXPECT_EQ(Mode(CameraManager::MainCamera()), cCamera::kModeFreePlacement);
    EXPECT_EQ(module.Camera().GetViewCount(), 1);
    // Taking the cameras again after a pause does not count as the start of the event.
    EXPECT_EQ(module.Camera().IsAtVeryStart(), 0);
}

} // namespace
