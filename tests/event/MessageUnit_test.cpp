// The message and function units inside a Module: a held message keeps the
// playhead, a reposition closes it, the subtitles of a soft event bound and
// bound again on a rewind; every function record type on recording game
// services, the wait for decide and the choice a skip jump passes over.

#include "GameRecorder.h"

#include "event/units/FunctionUnit.h"
#include "event/EventHookTables.h"
#include "event/units/MessageUnit.h"

using namespace unittest;

namespace {

namespace ml = MessageLayout;
namespace fl = FunctionLayout;
// These are positions in the event's table of tracks, handed to PlayTrack to choose which unit
// receives the records.
constexpr int kMessageSlot = 14, kFunctionSlot = 17;

// The tests use bit 0 of options as the hold: 1 makes the event wait for the text, 0 lets it run
// on.
Body Message(std::int32_t command, std::int32_t index, std::int32_t options)
{
    Body b(ml::kRecordBytes);
    b.Put(ml::kCommand, command).Put(ml::kIndex, index).Put(ml::kOptions, options);
    return b;
}

// The parameters are 32-bit words laid one after another from kParams, so params[2] goes 8 bytes
// in. A shorter list leaves the later words as the new body has them.
Body Function(std::int32_t type, std::vector<std::int32_t> params = {})
{
    Body b(fl::kRecordBytes);
    b.Put(fl::kType, type);
    for (std::size_t k = 0; k < params.size(); ++k)
        b.Put(fl::kParams + 4 * k, params[k]);
    return b;
}

using MessageUnitTest = GameUnitTest;

// The clock's wait keeps the playhead in its cut while the held message
// shows; without the hold bit the event plays on under the text.
TEST_F(MessageUnitTest, AHeldMessageKeepsThePlayheadUntilItsTextEnds)
{
    // The option is also the expected answer of IsWaiting further down, which lets the two runs
    // share one body.
    for (const std::int32_t options : {1, 0}) {
        SCOPED_TRACE(options);
        // A new recorder for each pass, so that neither the log nor the finished text of the run
        // before can satisfy the checks.
        game = cRecordingGame{};
        PlayTrack({30, 30}, kMessageSlot, {CamRec(0, 25, Message(ml::kShow, 7, options))});
        PlayTo(0, 25);
        // The recorder's base is 1000 here, and index 7 gives 1007.
        EXPECT_EQ(game.log.Last("message"), "message 1007") << "the room's message base + the index";
        // The record is at frame 25 of a 30-frame cut. Twenty more frames would carry a free
        // playhead well into cut 1, so cut 0 at this point means that it is being held.
        for (int i = 0; i < 20; ++i)
            Frame();
        EXPECT_EQ(module.Message().IsWaiting(), options);
        EXPECT_EQ(module.Env().GetCut(), options != 0 ? 0 : 1);
        game.showing = -1; // the text player finished
        for (int i = 0; i < 4; ++i)
            Frame();
        EXPECT_EQ(module.Message().IsWaiting(), 0);
        EXPECT_EQ(module.Env().GetCut(), 1) << "moves on";
        module.Stop();
    }
}

TEST_F(MessageUnitTest, ASecondMessageTakesTheWaitAndARepositionClosesIt)
{
    // The first message has no hold and the second has one, so the wait seen at frame 4 belongs to
    // 1002.
    PlayTrack({60}, kMessageSlot,
              {CamRec(0, 2, Message(ml::kShow, 1, 0)), CamRec(0, 4, Message(ml::kShow, 2, 1))});
    PlayTo(0, 4);
    EXPECT_EQ(module.Message().GetCurrentMessage(), 1002);
    EXPECT_EQ(module.Message().IsWaiting(), 1);
    // The request takes effect in the next Frame. The unit then sends 2147483647, the no-message
    // id, which closes the text and ends the wait with it.
    module.Env().RequestSetPosition(0, 30.0f);
    Frame();
    EXPECT_EQ(game.log.Last("message"), "message 2147483647");
    EXPECT_EQ(module.Message().IsWaiting(), 0);
}

// Without a message file the room's base is the no-message id: a show
// record shows nothing and holds nothing; nor does an index past the int
// range of the base.
TEST_F(MessageUnitTest, AShowWithoutAMessageFileOrPastTheIntRangeShowsNothing)
{
    struct cCase {
        int base;
        std::int32_t index;
    };
    // The first base is itself the no-message id. In the second case 1000 + 2147483647 is above
    // the largest int, and in the third -1000 - 2147483647 is below the smallest. All three set
    // the hold bit, so a record that shows nothing must not start a wait either.
    for (const cCase c : {cCase{0x7fffffff, 7}, cCase{1000, 0x7fffffff}, cCase{-1000, -0x7fffffff}}) {
        SCOPED_TRACE(c.base);
        game = cRecordingGame{};
        game.messageBase = c.base;
        PlayTrack({30, 30}, kMessageSlot, {CamRec(0, 5, Message(ml::kShow, c.index, 1))});
        PlayTo(0, 10);
        EXPECT_EQ(game.log.Count("message"), 0) << game.log.Last("message");
        EXPECT_EQ(module.Message().IsWaiting(), 0);
        module.Stop();
    }
}

TEST_F(MessageUnitTest, SubtitlesOfASoftEventAreBoundAndBoundAgainOnARewind)
{
    fixtures::EventSpec spec = eventtest::CutsOfLength({60});
    spec.settings.roomSubtitles = 1;
    spec.settings.roomMessage = 0x21;
    Play(spec, 1, 3);
    EXPECT_EQ(game.log.Count("bind room text"), 1);
    EXPECT_EQ(module.Message().IsBound(), 1);
    PlayTo(0, 10);
    EXPECT_EQ(game.log.Last("clock"), "clock 0 10");
    // A jump back from frame 10 to frame 2 releases the subtitles and binds them afresh, so that
    // their clock can start over from an earlier time.
    module.Env().RequestSetPosition(0, 2.0f);
    Frame();
    EXPECT_EQ(game.log.Count("release text"), 1);
    EXPECT_EQ(game.log.Count("bind room text"), 2);
    module.Env().RequestSetPosition(0, 40.0f);
    Frame();
    EXPECT_EQ(game.log.Count("bind room text"), 2) << "a jump ahead keeps them";
    // The end of the event releases the second binding, so releases and binds come out even at
    // two.
    PlayToEnd();
    EXPECT_EQ(game.log.Count("release text"), 2);
}

TEST_F(MessageUnitTest, ANumberedEventWithoutSubtitlesNeverCallsTheSubtitlePlayer)
{
    PlayTrack({30}, kMessageSlot, {});
    PlayToEnd();
    EXPECT_EQ(game.log.Count("bind"), 0);
    EXPECT_EQ(game.log.Count("clock"), 0);
    EXPECT_EQ(game.log.Count("release text"), 0);
}

using FunctionUnitTest = GameUnitTest;

// One record of each type at frame 2; what the game saw by frame 3.
TEST_F(FunctionUnitTest, EveryTypeReachesItsService)
{
    struct Case {
        std::int32_t type;
        std::vector<std::int32_t> params;
        std::vector<std::string> calls;
    };
    // Several calls differ from their record. A barrier's mask gets its top four bits set, so both
    // 0x12c and 0x512c arrive as f12c, and the first parameter is turned round: 0 gives 1. The
    // collision value 0x1ff arrives as its low byte, 255, and enemy set 0x10007 as 7. A choice and
    // the unknown type 99 call nothing.
    const Case cases[] = {
        {fl::kBarrier, {0, 0x12c, 3, 4}, {"barrier 1 3 4 f12c"}},
        {fl::kBarrier, {1, 0x512c, 3, 4}, {"barrier 0 3 4 f12c"}},
        {fl::kCollision, {1, 5, 0x1ff}, {"collision 0 255 5"}},
        {fl::kEnemySet, {0, 0, 0x10007, 1}, {"battle begin", "enemy set 7 1"}},
        {fl::kEnemySet, {1, 0, 7}, {"enemy set 7 0"}},
        {fl::kDisplay, {0, 1, 9, 4}, {"display 1 4 9"}},
        {fl::kDisplay, {1, 0, 9, 4}, {"display 0 4 7f00"}},
        {fl::kEvent, {1, 1, 0, 0x21}, {"play 0 21 1"}},
        {fl::kPreload, {0, 0x22}, {"preload 0 22"}},
        {fl::kModule, {0, 0, 2}, {"hud 0"}},
        {fl::kEndRequests, {0x8 | 0x10}, {"result flag 4", "bgm 159"}},
        {fl::kCameraTracks, {1, 2, 0, 3, 10, 11, 12, 13}, {"track 10 1", "track 11 0"}},
        {fl::kChoice, {}, {}},
        {99, {1, 2, 3}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        game = cRecordingGame{};
        PlayTrack({30}, kFunctionSlot, {CamRec(0, 2, Function(c.type, c.params))});
        PlayTo(0, 3);
        // The log is compared as a whole, so an extra call or a different order fails as well as
        // an absent one.
        EXPECT_EQ(game.log.calls, c.calls);
        module.Stop();
    }
}

TEST_F(FunctionUnitTest, ClockTypesReachTheClockAndTheConfiguration)
{
    // One record a frame from 2 to 6. Stopping at frame 5 shows the first four at work while the
    // freeze at frame 6 has yet to come.
    PlayTrack({30, 30}, kFunctionSlot,
              {CamRec(0, 2, Function(fl::kSpeed, {2})), CamRec(0, 3, Function(fl::kModule, {1, 1, 1, 0})),
               CamRec(0, 4, Function(fl::kEndRequests, {0x20})), CamRec(0, 5, Function(fl::kPlayer, {2, 1})),
               CamRec(0, 6, Function(fl::kModule, {0, 0, 0, 1}))});
    // Read before the record at frame 4, so the 0 found later is the work of that record.
    EXPECT_EQ(module.CanSkip(), 1);
    PlayTo(0, 5);
    EXPECT_EQ(module.Env().speedMode, 2);
    EXPECT_EQ(module.Env().TestCutFlag(0, EnvCut::kLoop), 1);
    EXPECT_EQ(game.log.Last("hud"), "hud 1");
    EXPECT_NE(module.Config().GetOptions() & ConfigUnit::kNoSkip, 0u) << "option 0x200 from now on";
    EXPECT_EQ(module.CanSkip(), 0);
    EXPECT_EQ(game.words[3], 0);
    EXPECT_EQ(game.words[4], 1);
    EXPECT_EQ(module.Env().flags & EnvUnit::kFrozen, 0u);
    PlayTo(0, 6);
    EXPECT_NE(module.Env().flags & EnvUnit::kFrozen, 0u);
    // The freeze let the playhead arrive at frame 6; one frame more leaves it there.
    Frame();
    EXPECT_FLOAT_EQ(module.Env().GetFrame(), 6.0f) << "frozen";
}

TEST_F(FunctionUnitTest, AnEventRecordEndsTheEventAndChains)
{
    PlayTrack({30, 30}, kFunctionSlot, {CamRec(0, 2, Function(fl::kEvent, {0, 1, 0, 0x33}))});
    for (int i = 0; i < 5 && module.GetState() == Module::kPlay; ++i)
        Frame();
    EXPECT_NE(module.GetState(), Module::kPlay);
    ASSERT_EQ(eventPlayer.starts.size(), 1u);
    // The parameter 0x33 is logged in decimal as event 51.
    EXPECT_EQ(eventPlayer.starts[0], "play 0:51 1");
}

TEST_F(FunctionUnitTest, AWaitHoldsTheEventUntilDecideOrBack)
{
    // Frame 29 is the last of a 30-frame cut, so without the wait the next frame would already be
    // in cut 1.
    PlayTrack({30, 30}, kFunctionSlot, {CamRec(0, 29, Function(fl::kWait))});
    PlayTo(0, 29);
    EXPECT_EQ(module.Function().IsWaiting(), 1);
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_EQ(module.Env().GetCut(), 0) << "held on the last frames of cut 0";
    game.trigger = 0x40;
    Frame();
    EXPECT_EQ(module.Function().IsWaiting(), 1) << "another button does not release it";
    game.trigger = 0x10;
    Frame();
    // The button is let go again so that the frames after the release run without input.
    game.trigger = 0;
    EXPECT_EQ(module.Function().IsWaiting(), 0);
    for (int i = 0; i < 4; ++i)
        Frame();
    EXPECT_EQ(module.Env().GetCut(), 1);
}

// A skip jump passes over the choice (it does not fire on the frame the
// jump reaches) but fires the other types there.
TEST_F(FunctionUnitTest, ASkipJumpPassesOverTheChoice)
{
    PlayTrack({30, 30}, kFunctionSlot,
              {CamRec(1, 29, Function(fl::kChoice)), CamRec(1, 29, Function(fl::kPreload, {0, 5}))});
    // Both records lie on the last frame of cut 1, the frame the skip jump reaches, and differ in
    // type alone. Key 0 is the choice and key 1 the preload.
    const EventTrack* track = module.GetTrack(kTrackFunction);
    EXPECT_EQ(module.Function().FiresAfterSkip(track->GetKey(0)), 0);
    EXPECT_EQ(module.Function().FiresAfterSkip(track->GetKey(1)), 1);
    PlayTo(0, 2);
    SkipFrame();
    for (int i = 0; i < 4 && module.GetState() == Module::kPlay; ++i)
        Frame();
    // Exactly one: the preload fires on the frame the jump reaches and is not fired again in the
    // frames after it.
    EXPECT_EQ(game.log.Count("preload"), 1);
}

TEST_F(FunctionUnitTest, AHookRecordCallsTheEventsParameterHookWithItsTime)
{
    // Static so that the lambda, which captures nothing, can write to it. It outlives the test, so
    // it is cleared for a repeated run.
    static std::vector<std::string> calls;
    calls.clear();
    EventHooks hooks;
    hooks.param = [](int cut, float frame, int value) {
        calls.push_back(std::to_string(cut) + " " + std::to_string(static_cast<int>(frame)) + " " +
                        std::to_string(value));
    };
    EventHookEntry list[] = {{1, 0, EventHookEntry::kParam}, {-1, 0, 0}};
    EventHookEntry* const lists[] = {list, nullptr};
    SetEventHookTables(lists, nullptr);
    ASSERT_EQ(RegisterEventHooks(0, -1, 1, hooks), 1);
    PlayTrack({30, 30}, kFunctionSlot, {CamRec(1, 4, Function(fl::kHook, {77}))});
    PlayTo(1, 5);
    // The tables point at arrays local to this test, so they are taken out before it returns.
    SetEventHookTables(nullptr, nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"1 4 77"}));
}

TEST_F(FunctionUnitTest, EndRequestsAreSkipPoints)
{
    PlayTrack({30, 30}, kFunctionSlot, {CamRec(1, 10, Function(fl::kEndRequests, {0x2}))});
    // Nothing has played up to cut 1 yet, so the skip point comes from the track's records at the
    // start of the event and not from the record firing.
    EXPECT_EQ(module.Env().TestCutFlag(1, EnvCut::kSkipPoint), 1);
    EXPECT_FLOAT_EQ(module.Env().GetCutRow(1).skipFrame, 10.0f);
}

} // namespace
