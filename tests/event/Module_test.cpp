// The Module on a scripted event source: the probe's file modes, the state
// machine frame by frame, the skip chain, a dead player, stops in every
// state, suspension, chained events and the binding of tracks at Start.

#include "EventFixture.h"
#include "event/Module.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "ui/LoadingIndicator.h"

#include <gtest/gtest.h>

using namespace eventtest;

namespace {

// The hooks are called without an object, so their state is static and shared by all tests; SetUp
// sets it back to 0. The numbers count calls or, for done, skip and dead, hold the answer a test
// wants the player to give. The two start functions return different handles.
struct Movies {
    static inline int started = 0, stopped = 0, done = 0, skip = 0, dead = 0, placeholder = 0;
    static std::uint32_t Start(int) { return ++started, 0x51; }
    static std::uint32_t StartPlaceholder() { return ++placeholder, 0x52; }
    static void Stop(std::uint32_t) { ++stopped; }
    static int IsDone(std::uint32_t) { return done; }
    static void Step(std::uint32_t) {}
    static int Skip() { return skip; }
    static int Dead() { return dead; }
};

class ModuleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The flag words are global too, and EventBit and CanSkip depend on them. A bit left by an
        // earlier test would change what the Module answers.
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        GameFlags::Store(1, 1);
        LoadingIndicator::Reset();
        Movies::started = Movies::stopped = Movies::done = Movies::skip = Movies::dead = Movies::placeholder = 0;
        Module::SetHooks({Movies::Start, Movies::StartPlaceholder, Movies::Stop, Movies::IsDone, Movies::Step,
                          Movies::Skip, Movies::Dead});
        // The clock gets the same skip function as the Module, so setting Movies::skip is one
        // input seen by both.
        EnvUnit::SetHooks({Movies::Skip, [] { return 1; }, [] {}, [] {}, [] {}, [] {}});
        SetEventSource(&source);
        module.Attach(&player);
    }
    void TearDown() override
    {
        // The Module stops first, while the source and the hooks are still in place, because a
        // stop gives its slot back to the source and may stop a movie through the hooks.
        module.Stop();
        SetEventSource(nullptr);
        Module::ResetHooks();
        EnvUnit::ResetHooks();
        GameFlags::ClearWords(0, GameFlags::kWordCount);
    }
    // The written event is kept in a member because EventData works on that buffer and does not
    // take a copy: what a start writes into the records can be read back from bytes. Loading again
    // would replace the buffer, so it is done while the Module is idle.
    void Load(const fixtures::EventSpec& spec)
    {
        bytes = fixtures::WriteEvent(spec).bytes;
        data.SetIdentity(0, 1);
        ASSERT_EQ(data.Read(bytes.data(), bytes.size()), 1);
        source.data = &data;
    }
    bool EventBit() const { return GameFlags::Test(2, Module::kNumberedEventBit); }
    // Updates until the Module is idle; the number of updates.
    int PlayOut(int limit = 10000)
    {
        // The limit ends the loop for a Module that never goes idle, and the number returned is
        // then the limit itself.
        int n = 0;
        while (module.IsAlive() && n < limit) {
            module.Update();
            ++n;
        }
        return n;
    }

    ScriptedSource source;
    RecordingPlayer player;
    Module module;
    Bytes bytes;
    EventData data;
};

TEST_F(ModuleTest, TheProbeChoosesDataMovieOrPlaceholderAndNothingIsRefused)
{
    Load(CutsOfLength({10}));
    // With no file the call answers 0 and leaves neither the Module alive nor the event bit set.
    source.probe = EventSource::kFileNone;
    EXPECT_EQ(module.PlayForeground(0, 1), 0);
    EXPECT_FALSE(module.IsAlive());
    EXPECT_FALSE(EventBit());

    source.probe = EventSource::kFilePlaceholder;
    ASSERT_EQ(module.PlayForeground(0, 1), 1);
    EXPECT_EQ(Movies::placeholder, 1);
    EXPECT_EQ(module.GetState(), Module::kMovie);
    EXPECT_TRUE(EventBit());
    EXPECT_EQ(module.CanSkip(), 1) << "a placeholder may always be skipped";
    module.Update();
    EXPECT_TRUE(module.IsAlive());
    // A finished movie ends in the update that notices it, and its slot is released there and
    // then, without the two frames an event with data holds on for.
    Movies::done = 1;
    module.Update();
    EXPECT_FALSE(module.IsAlive());
    EXPECT_FALSE(EventBit());
    EXPECT_EQ(source.releases, 1);

    source.probe = EventSource::kFileMovie;
    Movies::done = 0;
    ASSERT_EQ(module.PlayForeground(0, 2), 1);
    // The bit in word 6 changes what CanSkip answers but does not gate the skip input, which the
    // next update obeys all the same.
    GameFlags::SetBits(6, 0x8000);
    EXPECT_EQ(module.CanSkip(), 0) << "movies cannot be skipped now";
    Movies::skip = 1;
    module.Update();
    EXPECT_EQ(Movies::stopped, 1) << "the skip input stops it whatever word 6 says";
    EXPECT_EQ(player.GetLastSkipped(), 1);

    source.probe = EventSource::kFileData;
    // The file is there, but the source gives no slot, so the start fails with 0.
    source.requestAnswer = 0;
    module.Stop();
    EXPECT_EQ(module.PlayForeground(0, 3), 0) << "no slot";
}

TEST_F(ModuleTest, WithTheSkipChainSkippedAMovieDoesNotPlayAndDataSkipsItself)
{
    Load(CutsOfLength({100, 100}));
    // A running counter together with a last result of 1 puts the player inside a chain that is
    // being skipped. The movie and the placeholder are then not started at all, and PlayForeground
    // answers 0 for them.
    player.StartCounter();
    player.SetLastSkipped(1);
    source.probe = EventSource::kFileMovie;
    EXPECT_EQ(module.PlayForeground(0, 1), 0);
    EXPECT_EQ(Movies::started, 0);
    EXPECT_EQ(source.releases, 1) << "the slot's prepared movie goes";
    EXPECT_EQ(player.GetLastSkipped(), 1);
    source.probe = EventSource::kFilePlaceholder;
    EXPECT_EQ(module.PlayForeground(0, 1), 0);
    EXPECT_EQ(source.releases, 1) << "the placeholder tells the source nothing";

    source.probe = EventSource::kFileData;
    ASSERT_EQ(module.PlayForeground(0, 1), 1);
    // This update carries the event from set-up to its first frame and only notes the skip in the
    // options; the jump comes in the next one. From there it goes to the last frame of the last
    // cut, 99 of cut 1, and ends.
    module.Update();
    EXPECT_EQ(module.Env().options, 2u) << "skip once by itself";
    module.Update();
    EXPECT_EQ(module.Env().GetCut(), 1);
    EXPECT_EQ(module.Env().GetFrame(), 99.0f) << "the one skip went to the end";
    EXPECT_EQ(module.GetState(), Module::kReleaseWait) << "it ended on its last frame";
    // These are the two updates for which an ended event still holds its slot.
    EXPECT_EQ(PlayOut(), 2);
    EXPECT_EQ(player.GetLastSkipped(), 1);
}

TEST_F(ModuleTest, TheFirstUpdateRunsStatesOneToFourAndTheEndHoldsTheSlotTwoFrames)
{
    Load(CutsOfLength({3}));
    ASSERT_EQ(module.PlayForeground(0, 1), 1);
    EXPECT_EQ(module.GetState(), Module::kSetup);
    EXPECT_TRUE(EventBit());
    // A single call passes through set-up, the wait for data and the start, and stops at frame 0
    // of play, provided the data is loaded and the player is alive.
    module.UpdateNow();
    EXPECT_EQ(module.GetState(), Module::kPlay);
    EXPECT_EQ(module.GetChannel(), 0);
    EXPECT_TRUE(player.IsChannelUsed(0));
    EXPECT_EQ(module.Env().GetCut(), 0);
    EXPECT_EQ(module.Env().GetFrame(), 0.0f);
    EXPECT_STREQ(module.GetUnitName(), "External");
    // The whole word is compared, so a stray flag such as kBackground would fail here too.
    EXPECT_EQ(module.GetFlags(), Module::kActive | Module::kSlotHeld | Module::kDataBound | Module::kUnitsStarted);
    EXPECT_TRUE(module.IsPlaying());
    EXPECT_EQ(module.WantsForeground(), 1);
    EXPECT_EQ(module.IsYielding(), 0);

    module.Update(); // frame 1
    module.Update(); // frame 2
    // A cut of 3 frames has the frames 0, 1 and 2. The first update showed frame 0, so this fourth
    // one finds no frame left and ends the event. The event bit and the channel go at once, while
    // the slot stays held.
    module.Update(); // ends: state 5 then 6
    EXPECT_EQ(module.GetState(), Module::kReleaseWait);
    EXPECT_FALSE(EventBit());
    EXPECT_FALSE(player.IsChannelUsed(0));
    EXPECT_EQ(module.IsYielding(), 1);
    EXPECT_EQ(module.WantsForeground(), 0);
    module.Update();
    EXPECT_EQ(source.releases, 0) << "the frame after the end: still held";
    EXPECT_TRUE(module.IsAlive());
    // The second update after the end releases the slot, unbinds the tracks and makes the Module
    // idle.
    module.Update();
    EXPECT_EQ(source.releases, 1);
    EXPECT_FALSE(module.IsAlive());
    EXPECT_EQ(module.GetTrack(kTrackFade), nullptr) << "unbound";
}

TEST_F(ModuleTest, ItWaitsForDataAndForALivingPlayerWithTheLoadingIndicatorAndALateLine)
{
    Load(CutsOfLength({10}));
    source.loaded = 0;
    ASSERT_EQ(module.PlayForeground(0, 1), 1);
    module.Update();
    EXPECT_EQ(module.GetState(), Module::kWaitData);
    EXPECT_EQ(module.IsWaitingForData(), 1);
    EXPECT_EQ(LoadingIndicator::GetBits(), Module::kLoadingBit);
    Hw::cDebugCapture capture;
    // The loop starts at 1 because one update has already waited, which brings the total to
    // kWaitLogFrames when the late line is due. The loading indicator is asked for in each of
    // those updates, so its count comes to the same number.
    for (int i = 1; i < Module::kWaitLogFrames; ++i)
        module.Update();
    EXPECT_TRUE(capture.Contains("still waits for its data after 600 frames")) << capture.Text();
    EXPECT_EQ(LoadingIndicator::GetRequestCount(), Module::kWaitLogFrames);

    source.loaded = 1;
    // Loaded data is not enough: as long as the player reports itself dead the Module stays in
    // kWaitData, and the first update after it recovers goes straight to play.
    Movies::dead = 1;
    for (int i = 0; i < 5; ++i)
        module.Update();
    EXPECT_EQ(module.GetState(), Module::kWaitData) << "data loaded, the player dead";
    Movies::dead = 0;
    module.Update();
    EXPECT_EQ(module.GetState(), Module::kPlay);
    EXPECT_EQ(module.IsWaitingForData(), 0);
}

TEST_F(ModuleTest, StoppingInSetUpOrWaitGivesBackWhatItTookAndRunsNoEnd)
{
    Load(CutsOfLength({10}));
    // The slot is asked for by PlayForeground itself, so even a stop in kSetup, before any update,
    // has one release to make. The units have not started in either state, so their End must not
    // run.
    for (int state : {Module::kSetup, Module::kWaitData}) {
        source.loaded = 0;
        source.releases = 0;
        ASSERT_EQ(module.PlayForeground(0, 1), 1);
        if (state == Module::kWaitData)
            module.Update();
        ASSERT_EQ(module.GetState(), state);
        GameFlags::SetBits(6, 0x1000000); // the clock's End would clear it
        module.Stop();
        EXPECT_TRUE(GameFlags::Test(6, 0x1000000)) << "no unit End in state " << state;
        EXPECT_FALSE(EventBit()) << state;
        EXPECT_EQ(source.releases, 1) << state;
        EXPECT_FALSE(player.IsChannelUsed(0)) << state;
        EXPECT_FALSE(module.IsAlive());
        EXPECT_EQ(module.GetFlags(), 0u);
    }
    // The counterpart: the same bit, left up by the loop, is down after a stop in play, where the
    // units had started.
    source.loaded = 1;
    ASSERT_EQ(module.PlayForeground(0, 1), 1);
    module.Update();
    module.Stop();
    EXPECT_FALSE(GameFlags::Test(6, 0x1000000)) << "stopped in play: the clock's End ran";
    EXPECT_EQ(player.starts.size(), 0u) << "no chained event on a stop";
}

TEST_F(ModuleTest, ABackgroundModuleLeavesTheGameFlagsAndSkipResultAlone)
{
    Load(CutsOfLength({2}));
    // Set to 1 beforehand because this event plays to its end without a skip: a background Module
    // that stored its own result would change it.
    player.SetLastSkipped(1);
    ASSERT_EQ(module.PlayBackground(0, 1), 1);
    module.Update();
    EXPECT_EQ(module.Env().IsBackground(), 1);
    EXPECT_FALSE(EventBit());
    EXPECT_EQ(module.IsYielding(), 1);
    EXPECT_EQ(module.WantsForeground(), 0);
    PlayOut();
    EXPECT_EQ(player.GetLastSkipped(), 1);
    EXPECT_FALSE(EventBit());
}

TEST_F(ModuleTest, SuspendAndResumeMoveTheModuleToTheBackgroundAndBack)
{
    Load(CutsOfLength({100}));
    ASSERT_EQ(module.PlayForeground(0, 1), 1);
    module.Update();
    // A request is only noted here; the move to the background, and the event bit going down with
    // it, happens in the next update.
    module.Env().RequestSuspend();
    module.Update();
    EXPECT_EQ(module.GetFlags() & Module::kBackground, Module::kBackground);
    EXPECT_FALSE(EventBit());
    EXPECT_EQ(module.Env().IsBackground(), 1);
    // Asked for a second time in the background, the request leaves no flag behind. Otherwise it
    // would still be waiting after the resume and send the event back again.
    module.Env().RequestSuspend();
    EXPECT_EQ(module.Env().flags & EnvUnit::kSuspendRequest, 0u) << "already in the background";
    module.Env().RequestResume();
    module.Update();
    EXPECT_EQ(module.GetFlags() & Module::kBackground, 0u);
    EXPECT_TRUE(EventBit());
    EXPECT_EQ(module.Env().IsBackground(), 0);
}

TEST_F(ModuleTest, AStopRequestEndsTheEventAndChainsTheNamedOne)
{
    Load(CutsOfLength({100}));
    // Modes 0 and 1 both start the named event through play, and mode 2 starts it as the second
    // one.
    const struct {
        int mode;
        const char* start;
    } cases[] = {{0, "play 0:5 1"}, {1, "play 0:5 1"}, {2, "second 0:5 1"}};
    for (const auto& c : cases) {
        player.starts.clear();
        ASSERT_EQ(module.PlayForeground(0, 1), 1);
        module.Update();
        module.Env().RequestStop(0, 5, c.mode);
        // One update both ends the running event and starts the chained one, so the start is
        // logged while the old slot is still held.
        module.Update();
        EXPECT_EQ(module.GetState(), Module::kReleaseWait) << c.mode;
        ASSERT_EQ(player.starts.size(), 1u) << c.mode;
        EXPECT_EQ(player.starts[0], c.start) << c.mode;
        // Lets the held slot go, so that the next pass starts from an idle Module.
        PlayOut();
    }
}

TEST_F(ModuleTest, SkipAndCanSkipFollowTheFileMode)
{
    Load(CutsOfLength({50, 50}));
    ASSERT_EQ(module.PlayForeground(0, 1), 1);
    EXPECT_EQ(module.CanSkip(), 0) << "not yet playing";
    module.Update();
    EXPECT_EQ(module.CanSkip(), 1);
    // The skip waits for the next update. Two cuts of 50 frames put its target at frame 49 of cut
    // 1.
    module.Skip();
    module.Update();
    EXPECT_EQ(module.Env().GetCut(), 1);
    EXPECT_EQ(module.Env().GetFrame(), 49.0f);
    PlayOut();
    EXPECT_EQ(player.GetLastSkipped(), 1) << "skipped to the end";
}

TEST_F(ModuleTest, BindTrackResolvesActorsAndDisablesFailingRecordsTheSameAtEveryStart)
{
    fixtures::EventSpec spec = SampleSpec();
    fixtures::EventTrackSpec move;
    move.slot = 0;
    // The six records cover a case each: camera records at frames inside and past the cut, an
    // actor at 29 and at 30, a second actor type that resolves to number 1, and a type that
    // resolves to none.
    move.records = {Record(fixtures::kEventCameraActor, 1, 20), Record(fixtures::kEventCameraActor, 1, 35),
                    Record(0x10000, 1, 29), Record(0x10000, 1, 30), Record(0x90360, 1, 3), Record(0x20000, 0, 0)};
    move.records[0].actorIndex = 1;
    move.records[1].actorIndex = 1;
    // Moves the second camera record from 35 to 45, past the end of its cut. This is the time that
    // gets it disabled.
    move.records[1].frame = 45;
    spec.tracks.push_back(move);
    Load(spec);
    const EventTrack* track = data.GetMoveTrack();
    // The records are written to at a start, so a second start on the same bytes shows that a
    // record disabled before is judged again with the same result.
    for (int start = 0; start < 2; ++start) {
        ASSERT_EQ(module.PlayForeground(0, 1), 1);
        // Set up before the first update, so that the lines written during the start are caught.
        Hw::cDebugCapture capture;
        module.Update();
        module.Update();
        // Start has bound the track: Start binds each unit's own track; the
        // base's BindTrack is what they call.
        module.Camera().BindTrack(track);
        const int numbers[] = {1, 1, 0, 0, 1, -1};
        // Frame 29 is accepted and frame 30 is not, so a record must lie before the cut's length.
        // Record 5 is disabled for want of an actor, which is also why its number is -1.
        const bool disabled[] = {false, true, false, true, false, true};
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(track->GetKey(i).ActorNumber(), numbers[i]) << i;
            EXPECT_EQ(track->GetKey(i).IsDisabled(), disabled[i]) << i << " start " << start;
        }
        EXPECT_TRUE(capture.Contains("em0000")) << capture.Text();
        EXPECT_FALSE(capture.Contains("record 1 ")) << "camera records are not named";
        module.Stop();
    }
}

// A block made so that a track's records lie over the cut set's cells and
// the actor table's cut entries: the writes of Start change those bytes,
// and what was checked at Read stays what the readers use.
TEST_F(ModuleTest, RecordsWrittenAtStartOverTheTablesMoveNothingTheReadersUse)
{
    const fixtures::EventImage image = fixtures::WriteEvent(SampleSpec());
    bytes = image.bytes;
    // Both tables are found through an offset word in their own header, relative to that header.
    const std::size_t cells = image.cutSet + fixtures::GetLE32(bytes, image.cutSet + 0x14);
    const std::size_t cutEntries = image.actors + fixtures::GetLE32(bytes, image.actors + 0x10);
    // Track "fade" (two 40-byte records from 4 bytes before the cells, its
    // count on a lane's spare word): the records' +0x08 and +0x18 fall on
    // the first-entry words of cells 0 and 1. Track "looks" (one record
    // from 4 bytes before the cut entries, its count on an actor's owner
    // word) over the first-take words of cut entries 0 and 1.
    fixtures::SetLE32(bytes, 0x34, static_cast<std::uint32_t>(cells - 20));
    // The track begins at cells - 20, which puts its count word, 4 bytes in, at cells - 16 and its
    // first record, 16 bytes in, at cells - 4. The record's word at +0x08 is then cells + 4, the
    // one read back after the start.
    fixtures::SetLE32(bytes, cells - 16, 2);
    fixtures::SetLE32(bytes, 0x70, static_cast<std::uint32_t>(cutEntries - 20));
    // The same layout as for the fade track: a header 20 bytes before the cut entries, the count 4
    // bytes into it and the first record 4 bytes before the table.
    fixtures::SetLE32(bytes, cutEntries - 16, 1);
    data.SetIdentity(0, 1);
    // Read accepts the overlap, so the test is about what happens after a successful Read. Load is
    // not used because it would write the event anew over the altered bytes.
    ASSERT_EQ(data.Read(bytes.data(), bytes.size()), 1);
    source.data = &data;
    const CameraCutSet& cuts = *data.GetCutSet();
    // The lengths and the take count are noted before the start, as the values that must still be
    // answered once the records have been written to.
    std::vector<float> lengths;
    for (int lane = 0; lane < 2; ++lane)
        for (int cut = 0; cut < 3; ++cut)
            lengths.push_back(cuts.GetLength(lane, cut));
    const int takes = data.GetActorTable()->GetTakeCount(0, 1);
    ASSERT_EQ(data.GetFadeTrack()->Count(), 2);
    ASSERT_EQ(data.GetLooksTrack()->Count(), 1);
    ASSERT_EQ(module.PlayForeground(0, 1), 1);
    module.Update();
    Hw::cDebugCapture quiet;
    // The two tracks are bound by hand so that their records are written whichever unit they
    // belong to.
    module.Camera().BindTrack(data.GetFadeTrack());
    module.Camera().BindTrack(data.GetLooksTrack());
    std::vector<float> after;
    for (int lane = 0; lane < 2; ++lane)
        for (int cut = 0; cut < 3; ++cut)
            after.push_back(cuts.GetLength(lane, cut));
    // Without this check the comparisons below could pass simply because nothing had been written
    // to the table.
    EXPECT_NE(fixtures::GetLE32(bytes, cells + 4), 0u) << "the write landed on the cell";
    EXPECT_EQ(after, lengths);
    EXPECT_EQ(data.GetActorTable()->GetTakeCount(0, 1), takes);
    EventCameraState s;
    // Nothing is compared here. The calls pass by returning, although the table under them has
    // been written over, and PlayOut then runs the event to its end on the same bytes.
    for (int cut = 0; cut < 3; ++cut)
        cuts.Sample(&s, 1, cut, 1, 0.0f);
    PlayOut();
}

TEST_F(ModuleTest, RecordTestsOfTheUnitsAgainstThePlayhead)
{
    fixtures::EventSpec spec = CutsOfLength({10, 10, 10});
    fixtures::EventTrackSpec fade;
    fade.slot = 5;
    for (int i = 0; i < 3; ++i)
        fade.records.push_back(Record(fixtures::kEventCameraActor, i, 5));
    spec.tracks.push_back(fade);
    Load(spec);
    ASSERT_EQ(module.PlayForeground(0, 1), 1);
    // The first update shows frame 0 of cut 0, so update 10 shows its frame 9, update 11 starts
    // cut 1 and update 16 is at frame 5.
    for (int i = 0; i < 16; ++i) // cut 1, frame 5
        module.Update();
    ASSERT_EQ(module.Env().GetCut(), 1);
    ASSERT_EQ(module.Env().GetFrame(), 5.0f);
    const EventUnitBase& unit = module.Camera();
    const EventTrack* track = module.GetTrack(kTrackFade);
    EXPECT_EQ(unit.IsRecordTime(track->GetKey(1), 0), 1);
    EXPECT_EQ(unit.IsRecordTime(track->GetKey(0), 0), 0);
    EXPECT_EQ(unit.IsRecordReached(track->GetKey(0)), 1);
    EXPECT_EQ(unit.IsRecordAhead(track->GetKey(0)), 0);
    // A record right on the playhead counts as ahead, and it is also found as the last one
    // reached, so both searches below answer 1.
    EXPECT_EQ(unit.IsRecordAhead(track->GetKey(1)), 1);
    EXPECT_EQ(unit.FindLastReached(track, fixtures::kEventCameraActor, 0), 1);
    EXPECT_EQ(unit.FindFirstAhead(track, fixtures::kEventCameraActor, 0), 1);
    // From frame 5 of cut 0 to frame 5 of cut 2: 5 frames to the end of cut 0, 10 for cut 1 and 5
    // more make 20. The time since record 0 stops in cut 1 and is 5 + 5 = 10.
    EXPECT_EQ(unit.GetTimeBetween(track->GetKey(2), track->GetKey(0)), 20.0f);
    EXPECT_EQ(unit.GetTimeSince(track->GetKey(0)), 10.0f);
    // The fraction is dropped before the comparison, so 5.9 is reached at frame 5 while 6.0 is
    // not. A time far beyond the range of an int counts as not reached.
    EXPECT_EQ(module.IsTimeReached(1, 5.9f), 1);
    EXPECT_EQ(module.IsTimeReached(1, 6.0f), 0);
    EXPECT_EQ(module.IsTimeReached(1, 1e30f), 0);
    Hw::cDebugCapture capture;
    EXPECT_EQ(module.FindActor(0x10000, 0), nullptr);
    EXPECT_TRUE(capture.Contains("no actor pl0000")) << capture.Text();
    // The camera is not in the list of actors, so asking for it gives null as well.
    EXPECT_EQ(module.FindActor(fixtures::kEventCameraActor, 0), nullptr);
}

} // namespace
