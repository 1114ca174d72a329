// The event clock inside a Module: the playhead frame by frame at 60 and 30
// frames a second, skips, the holds of end sequences, the time-scale
// targets, the end element and the due test of records.

#include "EventFixture.h"
#include "event/Module.h"
#include "hw/app/GameFlags.h"
#include "obj/SlowMotionManager.h"
#include "state/TimeScale.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace eventtest;

namespace {

// Drives the event clock one Module update at a time and checks the playhead, the flags and the
// calls it makes to the game. The static counters here stand behind EnvUnit's plain function
// hooks: skip and idle are answers the tests set before an update, the others count calls. Word 1
// of GameFlags is the present phase, which matters in 30-frame mode. Start leaves the clock on
// frame 0 with one update done, so n further updates at normal speed reach frame n. Most tests go
// through requests, while the due test writes the clock's fields itself.
struct Calls {
    static inline int skip = 0, idle = 1, results = 0, chapterEnds = 0, gameOvers = 0, endElements = 0;
    static int Skip() { return skip; }
    static int Idle() { return idle; }
    static void Result() { ++results; }
    static void ChapterEnd() { ++chapterEnds; }
    static void GameOver() { ++gameOvers; }
    static void EndElement() { ++endElements; }
};

class ClockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        GameFlags::Store(1, 1);
        TimeScaleManager::Init();
        // The counters are static and outlive the fixture, so each test has to start them afresh;
        // idle begins at 1 so that no end sequence holds the clock.
        Calls::skip = Calls::results = Calls::chapterEnds = Calls::gameOvers = Calls::endElements = 0;
        Calls::idle = 1;
        EnvUnit::SetHooks({Calls::Skip, Calls::Idle, Calls::Result, Calls::ChapterEnd, Calls::GameOver,
                           Calls::EndElement});
        SetEventSource(&source);
        module.Attach(&player);
    }
    void TearDown() override
    {
        module.Stop();
        SetEventSource(nullptr);
        EnvUnit::ResetHooks();
        TimeScaleManager::Shutdown();
        GameFlags::ClearWords(0, GameFlags::kWordCount);
    }
    // Loads the event and runs the Module to its first played frame.
    void Start(const fixtures::EventSpec& spec)
    {
        bytes = fixtures::WriteEvent(spec).bytes;
        data.SetIdentity(0, 1);
        ASSERT_EQ(data.Read(bytes.data(), bytes.size()), 1);
        source.data = &data;
        ASSERT_EQ(module.PlayForeground(0, 1), 1);
        module.Update();
        ASSERT_EQ(module.GetState(), Module::kPlay);
    }
    EnvUnit& Env() { return module.Env(); }
    std::pair<int, float> Position() { return {Env().GetCut(), Env().GetFrame()}; }
    // The positions of every played frame until the end, the present phase
    // alternating when `alternate` (30-frame mode's word 1).
    std::vector<float> Frames(bool alternate)
    {
        // The first frame is already played when Start returns, so it is taken before the loop.
        // The limit of 1000 updates stops a clock that never reaches the end.
        std::vector<float> frames{Env().GetAbsoluteFrame()};
        for (int n = 0; n < 1000 && module.GetState() == Module::kPlay; ++n) {
            if (alternate)
                GameFlags::Store(1, GameFlags::Get(1) != 0 ? 0 : 1);
            // The update that ends the event leaves the playhead on the last frame, so the
            // position is stored only while the Module still plays; otherwise that frame would be
            // listed twice.
            module.Update();
            if (module.GetState() == Module::kPlay)
                frames.push_back(Env().GetAbsoluteFrame());
        }
        return frames;
    }

    ScriptedSource source;
    RecordingPlayer player;
    Module module;
    Bytes bytes;
    EventData data;
};

// Includes the last value. Whole-number steps are exact in float, so the lists can be compared
// with ==.
std::vector<float> Steps(float first, float last, float step)
{
    std::vector<float> out;
    for (float f = first; f <= last; f += step)
        out.push_back(f);
    return out;
}

TEST_F(ClockTest, ACutOfSixtyFramesPlaysFramesZeroToFiftyNineAndEnds)
{
    Start(CutsOfLength({60}));
    EXPECT_EQ(Frames(false), Steps(0, 59, 1));
    EXPECT_EQ(module.GetState(), Module::kReleaseWait);
    EXPECT_EQ(Env().GetFrame(), 59.0f) << "the end keeps the last frame";
    EXPECT_FALSE(GameFlags::Test(6, 0x1000000)) << "the clock no longer runs";
}

TEST_F(ClockTest, ThirtyFrameModeStepsTwoFramesOnBothPresentPhases)
{
    fixtures::EventSpec spec = CutsOfLength({60});
    spec.settings.frameRate = 30;
    Start(spec);
    EXPECT_TRUE(GameFlags::Test(2, 0x200000)) << "30-frame mode selected";
    // The phase flips before each update, and the playhead still moves two frames every time: 0,
    // 2, up to 58, which makes 30 updates for 60 frames.
    EXPECT_EQ(Frames(true), Steps(0, 58, 2));
    EXPECT_FALSE(GameFlags::Test(2, 0x200000)) << "the end leaves 30-frame mode";

    // Without a settings block a numbered event is a 30-frame event.
    module.Stop();
    fixtures::EventSpec bare = CutsOfLength({10});
    bare.hasSettings = false;
    Start(bare);
    EXPECT_TRUE(GameFlags::Test(2, 0x200000));
}

TEST_F(ClockTest, InThirtyFrameModeRequestsLatchOnPresentingFramesAndPausesBetween)
{
    fixtures::EventSpec spec = CutsOfLength({60, 60});
    spec.settings.frameRate = 30;
    Start(spec);
    // A zero in word 1 means an update between two presents. Jumps wait for a nonzero phase and
    // pauses for a zero one, so each request below is first tried in the wrong phase.
    GameFlags::Store(1, 0);
    Env().RequestJumpToCut(1);
    module.Update();
    EXPECT_EQ(Env().GetCut(), 0) << "not latched between presents";
    GameFlags::Store(1, 1);
    module.Update();
    EXPECT_EQ(Position(), std::make_pair(1, 0.0f));
    EXPECT_EQ(Env().WasJumped(), 1);

    Env().RequestPause(1);
    module.Update(); // presents: the pause does not latch
    const float frame = Env().GetFrame();
    EXPECT_EQ(frame, 2.0f);
    GameFlags::Store(1, 0);
    module.Update();
    EXPECT_EQ(Env().GetFrame(), frame) << "paused";
    EXPECT_EQ(Env().IsStill(), 1);
    // Traced: the playhead is held at 2, the update with phase 1 ignores the request, and the
    // update with phase 0 ends the pause and steps to 4.
    Env().RequestPause(0);
    GameFlags::Store(1, 1);
    module.Update();
    EXPECT_EQ(Env().GetFrame(), frame) << "the pause's end latches between presents too";
    GameFlags::Store(1, 0);
    module.Update();
    EXPECT_EQ(Env().GetFrame(), frame + 2.0f);
}

TEST_F(ClockTest, SkipGoesToTheNextSkipPointOrToTheEnd)
{
    Start(CutsOfLength({60, 60}));
    for (int i = 0; i < 10; ++i)
        module.Update();
    // Ten updates have brought the playhead to frame 10. The first skip lands on 30, five updates
    // later it is at 35, and the next skip must pass over the point at 30.
    Env().SetSkipPoint(0, 30.0f);
    Env().SetSkipPoint(1, 5.0f);
    Calls::skip = 1;
    module.Update();
    // The hook is a level, not a press, so it is taken back at once; left at 1, the following
    // updates would skip as well.
    Calls::skip = 0;
    EXPECT_EQ(Position(), std::make_pair(0, 30.0f));
    EXPECT_EQ(Env().WasSkipped(), 1);
    EXPECT_EQ(Env().GetSkippedToEnd(), 0);
    for (int i = 0; i < 5; ++i)
        module.Update();
    Calls::skip = 1;
    module.Update();
    Calls::skip = 0;
    EXPECT_EQ(Position(), std::make_pair(1, 5.0f)) << "the point of cut 0 lies behind";
    // With no skip point ahead the skip goes to the last frame of the last cut, 59, and reports
    // that it went to the end.
    Env().ClearCutFlag(1, EnvCut::kSkipPoint);
    Calls::skip = 1;
    module.Update();
    EXPECT_EQ(Position(), std::make_pair(1, 59.0f));
    EXPECT_EQ(Env().GetSkippedToEnd(), 1);
}

TEST_F(ClockTest, SkipIsRefusedWithActionRecordsANoSkipOptionOrAnEndSequence)
{
    // spec changes the event before it is loaded and request acts on the running clock; a null
    // pointer leaves that step out.
    struct Case {
        const char* what;
        void (*spec)(fixtures::EventSpec&);
        void (*request)(EnvUnit&);
    };
    const Case cases[] = {
        {"button-mash records",
         [](fixtures::EventSpec& s) {
             fixtures::EventTrackSpec action;
             action.slot = 13;
             action.records = {Record(fixtures::kEventCameraActor, 0, 50)};
             s.tracks.push_back(action);
         },
         nullptr},
        {"option 0x200", [](fixtures::EventSpec& s) { s.settings.options = 0x200; }, nullptr},
        {"a chapter-end request", nullptr, [](EnvUnit& e) { e.RequestChapterEnd(); }},
        {"a result request", nullptr, [](EnvUnit& e) { e.RequestResultSequence(0); }},
    };
    for (const Case& c : cases) {
        fixtures::EventSpec spec = CutsOfLength({60});
        if (c.spec != nullptr)
            c.spec(spec);
        Start(spec);
        if (c.request != nullptr)
            c.request(Env());
        Calls::skip = 1;
        // Busy sequences keep the requested end sequence pending while the five updates run. With
        // skip held all along, frame 5 shows plain playback.
        Calls::idle = 0;
        for (int i = 0; i < 5; ++i)
            module.Update();
        EXPECT_EQ(Env().GetFrame(), 5.0f) << c.what;
        EXPECT_EQ(Env().CanSkip(), 0) << c.what;
        module.Stop();
        Calls::skip = 0;
        Calls::idle = 1;
    }
}

TEST_F(ClockTest, AResultRequestHoldsTheCutUntilTheSequenceIsIdle)
{
    // Two cuts show that the hold leads into the next cut, one cut that it leads to the end of the
    // event.
    for (int cuts : {2, 1}) {
        Start(CutsOfLength(cuts == 2 ? std::vector<std::uint16_t>{10, 10} : std::vector<std::uint16_t>{10}));
        for (int i = 0; i < 5; ++i)
            module.Update();
        Env().RequestResultSequence(0);
        Env().RequestResultSequence(0);
        Calls::idle = 0;
        // Thirty updates from frame 5 would run well past a ten-frame cut, so staying in cut 0
        // shows the hold at work.
        for (int i = 0; i < 30; ++i) {
            module.Update();
            ASSERT_EQ(module.GetState(), Module::kPlay) << cuts << " cuts, frame " << i;
            ASSERT_EQ(Env().GetCut(), 0);
        }
        EXPECT_EQ(Calls::results, 1) << "requested once";
        Calls::idle = 1;
        module.Update();
        if (cuts == 2) {
            EXPECT_EQ(Position(), std::make_pair(1, 0.0f)) << "on to the next cut";
            EXPECT_EQ(Env().resultState, EnvUnit::kSequenceNone) << "a new cut clears the request";
        } else {
            EXPECT_EQ(module.GetState(), Module::kReleaseWait) << "the last cut ends the event";
        }
        module.Stop();
        // Start does not clear the counters, so the second round would otherwise expect 1 and find
        // 2.
        Calls::results = 0;
    }
}

TEST_F(ClockTest, ChapterEndAndGameOverAreCalledOnceEachAndLeaveThirtyFrameMode)
{
    Start(CutsOfLength({100}));
    Env().RequestChapterEnd();
    Env().RequestGameOver();
    // The event itself runs at 60 frames, so the 30-frame bit is set by hand to see the sequence
    // clear it.
    GameFlags::SetBits(2, 0x200000);
    module.Update();
    EXPECT_EQ(Calls::chapterEnds, 1);
    EXPECT_EQ(Calls::gameOvers, 0) << "one sequence a frame";
    EXPECT_FALSE(GameFlags::Test(2, 0x200000));
    module.Update();
    EXPECT_EQ(Calls::chapterEnds, 1);
    EXPECT_EQ(Calls::gameOvers, 1) << "the next frame";
    module.Update();
    EXPECT_EQ(Calls::gameOvers, 1);
}

TEST_F(ClockTest, TimeScaleTargetsStartAndStopTheEventsSlowMotion)
{
    Start(CutsOfLength({100}));
    Env().SetTimeScaleTarget(3, 0.5f);
    module.Update();
    EXPECT_EQ(SlowMotionManager::primaryRunning.load(), 1);
    EXPECT_EQ(Env().flags & EnvUnit::kSlowMotion, EnvUnit::kSlowMotion);
    // The clock only hands its targets over; the channel values change when the time-scale manager
    // is updated, so each check on them needs this call.
    TimeScaleManager::Update();
    EXPECT_FLOAT_EQ(TimeScaleManager::GetRawChannelValue(3), 0.5f);
    EXPECT_LE(TimeScaleManager::GetRawChannelValue(7), 0.5f) << "target 3 also sets channel 7";
    Env().SetTimeScaleTarget(3, 1.0f);
    module.Update();
    EXPECT_EQ(SlowMotionManager::primaryRunning.load(), 0) << "all targets 1.0";
    EXPECT_EQ(Env().flags & EnvUnit::kSlowMotion, 0u);
    TimeScaleManager::Update();
    EXPECT_FLOAT_EQ(TimeScaleManager::GetRawChannelValue(3), 1.0f);
    EXPECT_FLOAT_EQ(TimeScaleManager::GetRawChannelValue(7), 1.0f);
}

TEST_F(ClockTest, TheEndElementOpensOnceWithFifteenFramesLeft)
{
    fixtures::EventSpec spec = CutsOfLength({20, 20});
    spec.settings.endElement = 1;
    Start(spec);
    int openedAt = -1;
    for (int n = 0; n < 100 && module.GetState() == Module::kPlay; ++n) {
        // Compares the counter around each update to find the frame on which the element opened.
        // The loop runs on to the end to show that it opens once.
        const int before = Calls::endElements;
        module.Update();
        if (Calls::endElements != before)
            openedAt = static_cast<int>(Env().GetAbsoluteFrame());
    }
    EXPECT_EQ(Calls::endElements, 1);
    EXPECT_EQ(openedAt, 25) << "40 frames, 15 left";

    module.Stop();
    // endElement is still 1 in the settings, but without the marker it has no effect.
    spec.settings.marker = false; // the end byte reads 0
    Calls::endElements = 0;
    Start(spec);
    Frames(false);
    EXPECT_EQ(Calls::endElements, 0);
}

TEST_F(ClockTest, TheDueTestOfRecords)
{
    fixtures::EventSpec spec = CutsOfLength({10, 10, 10});
    fixtures::EventCameraEntry odd;
    odd.type = 9; // length 0
    // Adds a fourth cut whose camera entry has no length, for the repeat checks at the end, where
    // there is no cut length to repeat by.
    spec.cutSet.cells[0].push_back({odd});
    Start(spec);
    std::uint8_t bytes[32] = {};
    const EventRecord r(bytes);
    // Rewrites the shared buffer that r looks at, then asks the clock. Actor, cut and frame come
    // first, followed by repeat, time kind and mode, which default to 0.
    const auto due = [&](int cut, int frame, int repeat = 0, int kind = 0, int mode = 0) {
        EventLayout::StoreS32(bytes + EventLayout::kActorId, EventLayout::kCameraActor);
        EventLayout::StoreS32(bytes + EventLayout::kCut, cut);
        EventLayout::StoreS32(bytes + EventLayout::kFrame, frame);
        bytes[EventLayout::kRepeat] = static_cast<std::uint8_t>(repeat);
        bytes[EventLayout::kTimeKind] = static_cast<std::uint8_t>(kind);
        return Env().IsRecordDue(r, mode);
    };
    EnvUnit& e = Env();
    // Sets the previous and the current position directly, without an update, so each check names
    // its window exactly. The window leaves out the previous position and includes the current
    // one.
    const auto at = [&](int prevCut, float prevFrame, int cut, float frame, std::uint32_t flags = 0) {
        e.prevCut = prevCut;
        e.prevFrame = prevFrame;
        e.cut = cut;
        e.frame = frame;
        e.flags = flags;
    };
    at(1, 4, 1, 5);
    EXPECT_EQ(due(1, 5), 1);
    EXPECT_EQ(due(1, 4), 0) << "the previous position itself";
    EXPECT_EQ(due(1, 6), 0);
    EXPECT_EQ(due(0, 9), 0);
    for (int kind : {2, 3, 4})
        EXPECT_EQ(due(1, 5, 0, kind), 0) << "time kind " << kind;
    EXPECT_EQ(due(1, 5, 0, 1), 1);
    // The window crosses a cut change: frame 9 of cut 0 lies after 8.5 and frame 0 of cut 1 before
    // 0.5, so both are due, while frame 8 was passed earlier.
    at(0, 8.5f, 1, 0.5f);
    EXPECT_EQ(due(0, 9), 1) << "after the previous position in its cut";
    EXPECT_EQ(due(1, 0), 1) << "at or before the playhead in its cut";
    EXPECT_EQ(due(0, 8), 0);
    at(0, 1, 2, 3);
    EXPECT_EQ(due(1, 9), 1) << "a cut in between counts whole";
    // After a jump or a reposition the stretch from 10 to 30 was not played, so a record at 20
    // inside it does not fire unless the mode asks for it.
    at(0, 10, 0, 30, EnvUnit::kJumped);
    EXPECT_EQ(due(0, 20), 0) << "after a jump, only the playhead";
    EXPECT_EQ(due(0, 30), 1);
    EXPECT_EQ(due(0, 20, 0, 0, 1), 1) << "mode bit 0 takes the crossed window";
    at(0, 10, 0, 30, EnvUnit::kRepositioned);
    EXPECT_EQ(due(0, 20), 0);
    // Cut 0 is 10 frames long, so a repeating record at 5 comes up at 5, 15 and 25 and is due
    // here. One at 4 comes up at 24, which is the previous position and no longer counts.
    at(0, 24, 0, 25);
    EXPECT_EQ(due(0, 5, 1), 1) << "repeating every 10 frames";
    EXPECT_EQ(due(0, 5), 0);
    EXPECT_EQ(due(0, 4, 1), 0);
    at(3, 4, 3, 5);
    EXPECT_EQ(due(3, 5, 1), 1) << "a cut of length 0 keeps the record frame";
    EXPECT_EQ(due(3, 1, 1), 0);
}

TEST_F(ClockTest, PositionRequestsAndAZeroStep)
{
    Start(CutsOfLength({10, 10}));
    Env().RequestSetPosition(1, 4.0f);
    module.Update();
    EXPECT_EQ(Position(), std::make_pair(1, 4.0f));
    EXPECT_EQ(Env().WasRepositioned(), 1);
    // StepBack works from the current position by one step and takes effect on the next update,
    // which is why each move here is followed by one.
    Env().StepBack();
    module.Update();
    EXPECT_EQ(Position(), std::make_pair(1, 3.0f));
    Env().RequestSetPosition(1, 0.0f);
    module.Update();
    Env().StepBack();
    module.Update();
    EXPECT_EQ(Position(), std::make_pair(0, 9.0f)) << "back into the previous cut's end";
    Env().RequestSetPosition(0, 0.0f);
    module.Update();
    Env().StepBack();
    module.Update();
    EXPECT_EQ(Position(), std::make_pair(0, 0.0f)) << "the first cut's start stays";
    Env().JumpToNextCut();
    module.Update();
    // Cut 1 is the last one, so a second jump to the next cut has nowhere to go and ends on frame
    // 9.
    EXPECT_EQ(Position(), std::make_pair(1, 0.0f));
    Env().JumpToNextCut();
    module.Update();
    EXPECT_EQ(Position(), std::make_pair(1, 9.0f)) << "no next cut: the last frame";

    Env().RequestSetPosition(0, 2.0f);
    module.Update();
    Env().SetSpeed(0.0f);
    module.Update();
    EXPECT_EQ(Env().GetStep(), 0.0f);
    EXPECT_EQ(Env().GetFrame(), 2.0f) << "speed 0 holds the playhead";
    // Both calls move by the current step, which is 0 after the update at speed 0, so neither may
    // leave a hold or a position request behind.
    Env().AlignHold();
    Env().StepBack();
    EXPECT_EQ(Env().holdCount, 0);
    EXPECT_EQ(Env().flags & EnvUnit::kSetRequest, 0u) << "a zero step moves nothing";
    // Speed scales the step: from frame 2, one update at 0.5 gives 2.5, which also shows that the
    // calls at speed 0 left the position alone.
    Env().SetSpeed(0.5f);
    module.Update();
    EXPECT_EQ(Env().GetFrame(), 2.5f);
}

} // namespace
