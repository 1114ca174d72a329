/*
 * Checks slow motion and the room intro by calling their frame updates directly and counting how
 * many calls each step takes. Slow motion has a primary and a secondary part that act on time
 * scale channels 7 and 6 and share one record of the last effect, so the order of starts and stops
 * decides which effect is left. The intro runs an opening, an idle hold and a closing, timed by
 * its own frame counter or by a camera motion when a condition grants one. Both keep global state,
 * which the fixtures reset around each test.
 */
#include "RoomDataRig.h"

#include "obj/ObjFlags.h"
#include "camera/cCameraBase.h"
#include "obj/RoomContext.h"
#include "scene/RoomIntro.h"
#include "obj/SlowMotionManager.h"
#include "state/TimeScale.h"
#include "state/SoundMixModes.h"

namespace {

using SM = SlowMotionManager;

struct SlowMotion : RoomDataTest {
    void SetUp() override
    {
        RoomDataTest::SetUp();
        // The time scale has to be up before SM::Init, which binds a handle to one of its
        // channels. TearDown goes the other way round.
        TimeScaleManager::Init();
        SM::Init();
    }
    void TearDown() override
    {
        // Both parts are stopped whether or not a test left them running; stopping one that is not
        // running just returns 0.
        SM::Stop(0);
        SM::StopSecondary();
        SM::Init();
        TimeScaleManager::Shutdown();
        RoomDataTest::TearDown();
    }
    static float Channel(int c)
    {
        // The manager is updated before the read, so the value includes what the test has just
        // started or stopped.
        TimeScaleManager::Update();
        return TimeScaleManager::GetRawChannelValue(c);
    }
};

TEST_F(SlowMotion, ASecondPrimaryStartChangesNothingAndTheStopRestoresOnce)
{
    EXPECT_EQ(SM::Start(0), 1);
    EXPECT_EQ(SM::lastEffect, SM::kEffectPrimary);
    // The count is kept to show that the refused start plays no effect either; the type must stay
    // 0 and not become 1.
    const int effects = SM::effectsStarted;
    EXPECT_EQ(SM::Start(1), 0);
    EXPECT_EQ(SM::effectsStarted, effects);
    EXPECT_EQ(SM::primaryType, 0);
    EXPECT_FLOAT_EQ(Channel(7), 0.2f);
    EXPECT_EQ(SM::flags, 3u);
    EXPECT_EQ(SM::Stop(1), 1);
    EXPECT_EQ(SM::lastEffect, SM::kEffectPrimaryClose);
    EXPECT_FLOAT_EQ(Channel(7), 1.0f);
    EXPECT_EQ(SM::Stop(1), 0);
    EXPECT_EQ(SM::flags, 0u);
}

TEST_F(SlowMotion, EffectsByTypeAndOverTheSecondary)
{
    const struct {
        int type;
        int effect; // 0: none
    } cases[] = {{0, 112}, {1, 114}, {2, 0}, {3, 112}, {4, 114}};
    // Types 0 and 3 share effect 112, types 1 and 4 share 114, and type 2 has none. Init in each
    // round brings the effect count and the last effect back to 0, which is why 0 can stand for no
    // effect.
    for (const auto& c : cases) {
        SM::Init();
        ASSERT_EQ(SM::Start(c.type), 1);
        EXPECT_EQ(SM::effectsStarted, c.effect != 0 ? 1 : 0) << c.type;
        EXPECT_EQ(SM::lastEffect, c.effect) << c.type;
        EXPECT_FLOAT_EQ(Channel(7), 0.2f) << c.type << ": slow even without an effect";
        SM::Stop(0);
    }

    SM::Init();
    ASSERT_EQ(SM::StartSecondary(2), 1);
    EXPECT_EQ(SM::lastEffect, SM::kEffectSecondary);
    EXPECT_EQ(SoundMixModes::IsSlowed(), 1);
    EXPECT_EQ(SM::StartSecondary(2), 0) << "the same type again";
    // Started on its own, type 1 would play 114. Under the secondary it starts no effect and its
    // type is not stored, so StopSecondary falls back on type 0 and plays 112.
    ASSERT_EQ(SM::Start(1), 1);
    EXPECT_EQ(SM::lastEffect, SM::kEffectSecondary) << "the secondary's effect stays";
    EXPECT_FLOAT_EQ(Channel(7), 0.2f);
    ASSERT_EQ(SM::StopSecondary(), 1);
    EXPECT_EQ(SM::lastEffect, SM::kEffectPrimary) << "restarted by the primary's stored type (0)";
    EXPECT_FLOAT_EQ(Channel(6), 1.0f);
    EXPECT_EQ(SoundMixModes::IsSlowed(), 0);
    EXPECT_EQ(SM::soundPlaying, 0);
}

TEST_F(SlowMotion, InitBindsChannelSixAndClearsTheWords)
{
    SM::Start(0);
    // The window is filled and paused on purpose while the primary runs, so each value checked
    // below differs from what Init has to leave.
    SM::SetWindow(600, 3, 60);
    SM::windowPaused = 1;
    SM::Init();
    ASSERT_NE(SM::handle.GetNode(), nullptr);
    EXPECT_EQ(SM::handle.GetNode()->channel, SM::kSecondaryChannel);
    EXPECT_EQ(SM::primaryRunning.load(), 0);
    EXPECT_EQ(SM::windowPaused, 0);
    EXPECT_EQ(SM::windowTotal, -1);
    EXPECT_EQ(SM::windowRemaining, -1);
    EXPECT_EQ(SM::flags, 0u);
    SM::Shutdown();
}

TEST_F(SlowMotion, TheWindowCountsDownWhileThePrimaryRunsAndReadsMinusOneAfter)
{
    SM::Start(0);
    SM::SetWindow(600, 3, 60);
    // Starting at 3, the five frames give 2, 1, 0, 0, 0.
    for (int i = 0; i < 5; ++i)
        SM::UpdateFrame();
    EXPECT_EQ(SM::windowRemaining, 0) << "never below 0";
    SM::SetWindow(600, 10, 60);
    SM::windowPaused = 1;
    SM::UpdateFrame();
    EXPECT_EQ(SM::windowRemaining, 10);
    // The window is still paused here, so the -1 values come from the primary having stopped and
    // not from counting.
    SM::Stop(0);
    SM::UpdateFrame();
    EXPECT_EQ(SM::windowTotal, -1);
    EXPECT_EQ(SM::windowRemaining, -1);
    EXPECT_EQ(SM::windowThird, -1);
}

struct Intro : RoomDataTest {
    void SetUp() override
    {
        RoomDataTest::SetUp();
        RoomIntro::Reset();
    }
    void TearDown() override
    {
        RoomIntro::Reset();
        // The sound mode and the motion lookup are set back by hand next to Reset, so neither
        // reaches the following test.
        SoundMixModes::SetIntro(0);
        RoomIntro::SetMotionLookup(nullptr);
        RoomDataTest::TearDown();
    }
    static int FramesToIdle()
    {
        int n = 0;
        // The limit turns a sequence that does not end into a wrong count of 2000 instead of a
        // hang. The update that brings the state to idle is counted too.
        while (RoomIntro::Record().state != RoomIntro::kIdle && n < 2000) {
            RoomIntro::Update();
            ++n;
        }
        return n;
    }
};

TEST_F(Intro, WithoutConditionsTheSequencesRunTheirFramesAndTheHoldCloses)
{
    RoomIntro::Start(nullptr, nullptr);
    RoomIntro::Update();
    EXPECT_EQ(SoundMixModes::IsIntro(), 1);
    EXPECT_EQ(RoomIntro::Record().motionPlaying, 0);
    // Frame -59 after the first update; 180 is reached on the 240th; the
    // next update ends the sequence.
    EXPECT_EQ(FramesToIdle(), 240);
    // Idle does not mean over: between opening and closing the state is idle while the intro is
    // still active.
    EXPECT_EQ(RoomIntroActive(), 1);

    // The hold counts only without the hold flag and script control.
    RoomIntro::Hold();
    for (int i = 0; i < 1000; ++i)
        RoomIntro::Update();
    EXPECT_FLOAT_EQ(RoomIntro::GetHoldTime(), 900.0f);
    RoomIntro::Release();
    GameFlags::SetBits(2, 0x80000000);
    RoomIntro::Update();
    EXPECT_FLOAT_EQ(RoomIntro::GetHoldTime(), 900.0f);
    GameFlags::ClearBits(2, 0x80000000);
    int frames = 0;
    while (RoomIntro::Record().state == RoomIntro::kIdle && frames < 2000) {
        RoomIntro::Update();
        ++frames;
    }
    // The hold survived 1000 held updates and one under script control, so all 900 frames are
    // still to go. The extra update is the one that finds 0 and stops.
    EXPECT_EQ(frames, 901) << "900 frames down to 0, then the stop";
    EXPECT_EQ(RoomIntroActive(), 0);
    EXPECT_EQ(RoomIntro::Record().state, RoomIntro::kStopping);

    // Closing: 240 frames, the filter turning back at sequence frame 210.
    int filterAt = -1, n = 0;
    while (RoomIntro::Record().state != RoomIntro::kIdle && n < 2000) {
        RoomIntro::Update();
        ++n;
        // The closing counts down from 240, so the frame after n updates is 240 - n: 210 comes at
        // n = 30 and 0 at n = 240. The test for a negative filterAt keeps the first match.
        if (filterAt < 0 && RoomIntro::Record().frame == RoomIntro::kClosingFilterFrame)
            filterAt = n;
    }
    EXPECT_EQ(n, 241) << "frame 0 on the 240th update, the end on the next";
    EXPECT_EQ(filterAt, 30);
    EXPECT_EQ(SoundMixModes::IsIntro(), 0);
}

TEST_F(Intro, AConditionGivesTheRoomsMotionAndTheSequenceTakesAndGivesBackControl)
{
    static const std::uint8_t kNotAMotion[] = {'x', 'y', 'z', 0};
    // The lookup has data for the opening only and an empty motion for the closing, which sets up
    // the fallback checked further down.
    RoomIntro::SetMotionLookup(
        [](int, int closing) { return closing == 0 ? RoomIntro::cMotion{kNotAMotion, sizeof kNotAMotion} : RoomIntro::cMotion{}; });
    RoomIntro::Start([] { return 1; }, [] { return 1; });
    RoomIntro::Update();
    EXPECT_EQ(RoomIntro::Record().motionPlaying, 1);
    EXPECT_EQ(RoomIntro::Record().tookControl, 1);
    EXPECT_TRUE(ScriptControl());
    // A sequence timed by frames would be over after 241 updates, so 400 show that the motion
    // alone keeps this one going.
    for (int i = 0; i < 400; ++i)
        RoomIntro::Update();
    EXPECT_EQ(RoomIntro::Record().state, RoomIntro::kRunning) << "the motion, not the frame, ends it";
    CameraManager::GetCurrentCamera()->StopMotion();
    EXPECT_EQ(FramesToIdle(), 2);
    EXPECT_FALSE(ScriptControl()) << "given back at the end";

    RoomIntro::Stop();
    RoomIntro::Update();
    EXPECT_EQ(RoomIntro::Record().motionPlaying, 1) << "no closing name: the opening one";
    CameraManager::GetCurrentCamera()->StopMotion();
    FramesToIdle();

    // A condition that returns 0 acts like none at all: no motion plays and no control is taken.
    RoomIntro::Start([] { return 0; }, nullptr);
    RoomIntro::Update();
    EXPECT_EQ(RoomIntro::Record().motionPlaying, 0);
    EXPECT_FALSE(ScriptControl());
}

// A room released while its motion plays takes the data with it: the camera
// stops that motion, and a motion from other data plays on.
TEST_F(Intro, AReleasedRoomStopsTheMotionPlayingFromItsPack)
{
    static const std::uint8_t kPack[64] = {'x', 'y', 'z'};
    // These bytes begin like those of kPack, so telling them apart takes the address; comparing
    // contents would stop the wrong motion.
    static const std::uint8_t kElsewhere[16] = {'x', 'y', 'z'};
    cCameraBase* camera = CameraManager::GetCurrentCamera();
    cRoomContext room;
    room.roomId = 0x120;
    room.pack.Set(kPack, sizeof kPack);
    const struct {
        const std::uint8_t* data;
        bool stops;
        const char* what;
    } cases[] = {{kPack + 16, true, "inside"}, {kPack, true, "at the start"}, {kElsewhere, false, "elsewhere"}};
    for (const auto& c : cases) {
        camera->PlayMotionByName(c.data, 16, nullptr, 0.0f, 1.0f, 0.0f, 0);
        ASSERT_EQ(camera->motion.data, c.data);
        RoomIntro::ReleaseRoom(room);
        EXPECT_EQ(camera->motion.data == nullptr, c.stops) << c.what;
        // The motion from elsewhere is still playing after its case, and this stops it so that the
        // camera is left idle.
        camera->StopMotion();
    }
}

// A start asked for from an object's worker waits for the intro's own
// step; the last request of a frame stands, and a reset drops it.
TEST_F(Intro, AQueuedStartIsTakenByTheNextStepOnceAndAResetDropsIt)
{
    RoomIntro::QueueStart(nullptr, nullptr);
    // The first request has no opening condition and this one has, so a non-null opening after the
    // step shows which of them was kept.
    RoomIntro::QueueStart([] { return 0; }, nullptr);
    EXPECT_EQ(RoomIntro::Record().state, RoomIntro::kIdle) << "nothing starts before the step";
    EXPECT_EQ(RoomIntro::IsStartQueued(), 1);
    RoomIntro::Update();
    EXPECT_EQ(RoomIntro::IsPlaying(), 1);
    EXPECT_EQ(RoomIntro::IsStartQueued(), 0);
    EXPECT_NE(RoomIntro::Record().opening, nullptr) << "the second request stood";
    RoomIntro::Reset();
    RoomIntro::QueueStart(nullptr, nullptr);
    RoomIntro::Reset();
    // The update would take a queued start if one were left, so not playing afterwards shows that
    // Reset removed the request.
    RoomIntro::Update();
    EXPECT_EQ(RoomIntro::IsPlaying(), 0);
}

} // namespace
