// The event player over a scripted event source: its pool of four Modules,
// who is the current event, starts while the current one ends, background
// Modules, a chained start while the pool is stepped, and the skip chain's
// counter through the event system's functions.

#include "EventFixture.h"
#include "event/EventPlayer.h"
#include "event/EventSystem.h"
#include "event/Module.h"
#include "hw/app/GameFlags.h"
#include "hw/memory/HwHeapLayout.h"
#include "ui/LoadingIndicator.h"

#include <gtest/gtest.h>

using namespace eventtest;

namespace {

// Each test gets fresh heaps, cleared flags, a scripted source and a player with its own pool.
// Starts go through the player, which asks the source for the event's data; Update then steps the
// running Modules and settles which one is current. The source answers with whatever Load parsed
// last, so a test that needs another length loads it before playing.
class EventPlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Heaps come first, because Startup below is handed the global heap for the pool.
        ASSERT_EQ(Hw::InitHeaps(), 1);
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        // Stored after the clear, which would wipe it.
        GameFlags::Store(1, 1);
        LoadingIndicator::Reset();
        // The hooks are lambdas without captures, so the movie answer has to come from a static
        // member.
        Module::SetHooks({[](int) { return 0x51u; }, [] { return 0x52u; }, [](std::uint32_t) {},
                          [](std::uint32_t) { return movieDone; }, [](std::uint32_t) {}, [] { return 0; },
                          [] { return 0; }});
        EnvUnit::SetHooks({[] { return 0; }, [] { return 1; }, [] {}, [] {}, [] {}, [] {}});
        // The source is registered before it has data. That works because it keeps a pointer,
        // filled by Load, and nothing plays in between.
        SetEventSource(&source);
        player.Startup(Hw::GetGameHeap(Hw::kHeapGlobal));
        Load(CutsOfLength({5}));
    }
    void TearDown() override
    {
        // The player shuts down while its heap and source still exist; the heaps go last.
        player.Shutdown();
        SetEventSource(nullptr);
        Module::ResetHooks();
        EnvUnit::ResetHooks();
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        Hw::ShutdownHeaps();
        Hw::DestroyRootHeaps();
    }
    // Writes the event to bytes and parses it into data. Both are members, since the source goes
    // on pointing at data after this returns. A failed ASSERT here leaves this helper, not the
    // calling test.
    void Load(const fixtures::EventSpec& spec)
    {
        bytes = fixtures::WriteEvent(spec).bytes;
        data.SetIdentity(0, 1);
        ASSERT_EQ(data.Read(bytes.data(), bytes.size()), 1);
        source.data = &data;
    }
    int Live() const
    {
        // Room for a full pool. The test needs just the count, so the pointers are dropped.
        Module* modules[EventPlayer::kPoolBlocks];
        return player.Snapshot(modules);
    }
    // Updates until the module reaches the state (at most the limit).
    void UpdateUntil(const Module* m, int state, int limit = 100)
    {
        // Steps the whole pool, not just this Module, and does nothing if the state is already
        // reached. The Module is read after each update, so ask for a state it reaches before its
        // block is freed.
        for (int i = 0; i < limit && m->GetState() != state; ++i)
            player.Update();
        ASSERT_EQ(m->GetState(), state);
    }

    static inline int movieDone = 0;
    ScriptedSource source;
    EventPlayer player;
    Bytes bytes;
    EventData data;
};

TEST_F(EventPlayerTest, AStartDuringTheCurrentEventsEndBecomesCurrentAtOnce)
{
    // With 0 as the last argument the start also takes the first step; 1 leaves the Module in
    // kSetup.
    ASSERT_EQ(player.Play(0, 1, 0), 1);
    Module* first = player.GetCurrent();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetState(), Module::kPlay) << "loaded data: the start call plays its first frame";
    EXPECT_EQ(player.Play(0, 2, 0), 0) << "the current one does not yield";
    EXPECT_EQ(player.PlayIfIdle(0, 2, 0), 0);

    UpdateUntil(first, Module::kReleaseWait);
    EXPECT_EQ(player.GetCurrent(), nullptr) << "an ending event stops being current";
    EXPECT_EQ(player.PlayIfIdle(0, 2, 1), 1) << "no current one: idle";
    Module* second = player.GetCurrent();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->GetState(), Module::kSetup) << "noStep: no first step";
    EXPECT_EQ(Live(), 2);
    // Two updates cover the first Module's release frames, while the second has a five-frame event
    // and is still running afterwards.
    player.Update();
    player.Update();
    EXPECT_EQ(Live(), 1) << "the old one finished in the background and was freed";
    EXPECT_EQ(player.GetCurrent(), second);
}

TEST_F(EventPlayerTest, PlayIfIdleRefusesAnEndingCurrentEventThatPlayTakesOver)
{
    Load(CutsOfLength({2}));
    ASSERT_EQ(player.Play(0, 1, 1), 1);
    // Stepping the Module directly bypasses the player's Update, which would drop an ending event
    // as current. That leaves a current event in its release state: PlayIfIdle refuses because
    // there is a current one, while Play looks at its state and replaces it.
    Module* first = player.GetCurrent();
    // Stepped on its own: still current while it is in its release frames.
    for (int i = 0; i < 10 && first->GetState() != Module::kReleaseWait; ++i)
        first->Update();
    ASSERT_EQ(first->GetState(), Module::kReleaseWait);
    ASSERT_EQ(player.GetCurrent(), first);
    EXPECT_EQ(player.PlayIfIdle(0, 2, 1), 0);
    EXPECT_EQ(player.Play(0, 2, 1), 1);
    EXPECT_NE(player.GetCurrent(), first);
}

TEST_F(EventPlayerTest, ASecondModuleBecomesCurrentOnlyWhenItResumesWithNoForegroundEvent)
{
    // Long enough that neither event ends by itself, so changes of the current event come from the
    // resume and the stop.
    Load(CutsOfLength({400}));
    ASSERT_EQ(player.Play(0, 1, 0), 1);
    Module* front = player.GetCurrent();
    ASSERT_EQ(player.StartParallel(0, 2, 0), 1);
    EXPECT_EQ(player.GetCurrent(), front);
    Module* second = player.Find(0, 2);
    ASSERT_NE(second, nullptr);
    for (int i = 0; i < 5; ++i)
        player.Update();
    EXPECT_EQ(player.GetCurrent(), front) << "a background Module never takes the foreground";

    second->Env().RequestResume();
    player.Update();
    EXPECT_EQ(player.GetCurrent(), front) << "resumed, but the foreground one still runs";
    // Both conditions now hold: the second has resumed and the foreground is leaving. One update
    // frees the stopped Module and promotes the other.
    front->Stop();
    player.Update();
    EXPECT_EQ(player.Find(0, 1), nullptr) << "the stopped one is freed";
    EXPECT_EQ(player.GetCurrent(), second);
}

TEST_F(EventPlayerTest, AFullPoolAnswersZeroAndARefusedEventGivesItsBlockBack)
{
    // Fills the four blocks with events 10 to 13. PlaySecond leaves the foreground empty, so the
    // refused Play below fails for want of a block, not because of a current event.
    for (int i = 0; i < EventPlayer::kPoolBlocks; ++i)
        ASSERT_EQ(player.PlaySecond(0, 10 + i, 1), 1) << i;
    EXPECT_EQ(player.PlaySecond(0, 20, 1), 0);
    EXPECT_EQ(player.Play(0, 20, 1), 0);
    EXPECT_EQ(player.GetCurrent(), nullptr);
    player.StopAll();
    EXPECT_EQ(Live(), 0);
    EXPECT_EQ(player.IsChannelUsed(0), 0);

    // The source now reports no file, so each start fails. Eight tries are twice the pool size: a
    // block lost per failure would use up the pool and make the last Play fail too.
    source.probe = EventSource::kFileNone;
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(player.Play(0, 1, 0), 0);
    EXPECT_EQ(Live(), 0) << "each refused start returned its block";
    source.probe = EventSource::kFileData;
    EXPECT_EQ(player.Play(0, 1, 0), 1);
}

// The chained Play runs inside the finishing Module's state 5: a start while
// the current event is in its end state.
TEST_F(EventPlayerTest, AChainedStartWhileThePoolIsSteppedWaitsForTheNextFrame)
{
    Load(CutsOfLength({3}));
    ASSERT_EQ(player.Play(0, 1, 0), 1);
    Module* first = player.GetCurrent();
    // Asks the first event to stop and names 0/7 as its successor, which the finishing Module
    // starts from inside the player's Update.
    first->Env().RequestStop(0, 7, 1);
    UpdateUntil(first, Module::kReleaseWait);
    Module* chained = player.Find(0, 7);
    ASSERT_NE(chained, nullptr) << "the finish started the chained event";
    EXPECT_EQ(chained->GetState(), Module::kSetup) << "not stepped in the frame it was started";
    EXPECT_EQ(player.GetCurrent(), chained);
    // The chained Module gets its first step here, one frame after its start.
    player.Update();
    EXPECT_EQ(chained->GetState(), Module::kPlay);
}

TEST_F(EventPlayerTest, ModulesWaitingForDataRaiseTheWaitWordAndTheLoadingIndicator)
{
    // The start still succeeds without loaded data; the Module just waits. Update sets the wait
    // word and the indicator bit, and the first update after loading clears both.
    source.loaded = 0;
    ASSERT_EQ(player.Play(0, 1, 0), 1);
    player.Update();
    EXPECT_EQ(player.IsAnyWaiting(), 1);
    EXPECT_EQ(LoadingIndicator::GetBits(), EventPlayer::kLoadingBit);
    source.loaded = 1;
    player.Update();
    EXPECT_EQ(player.IsAnyWaiting(), 0);
    EXPECT_EQ(LoadingIndicator::GetBits(), 0u) << "withdrawn once nothing waits";
}

// The event system's counter over the instance's pool.
class EventCounterTest : public EventPlayerTest {
protected:
    void SetUp() override
    {
        EventPlayerTest::SetUp();
        // The free functions work on the shared instance, so the fixture's own player gives up its
        // pool and the instance takes one from the same heap.
        player.Shutdown();
        EventPlayer::Instance().Startup(Hw::GetGameHeap(Hw::kHeapGlobal));
    }
    void TearDown() override
    {
        // The instance must let go before the base destroys the heaps. The base then shuts down
        // its player a second time, so Shutdown has to accept that.
        EventPlayer::Instance().Shutdown();
        EventPlayerTest::TearDown();
    }
    void PlaySkipped(int number)
    {
        ASSERT_EQ(PlayEvent(0, number, 0), 1);
        Module* m = EventPlayer::Instance().GetCurrent();
        m->Skip();
        // The caller loads 50 frames, so reaching the release state within 20 updates takes the
        // skip, not the normal end.
        for (int i = 0; i < 20 && m->GetState() != Module::kReleaseWait; ++i)
            EventPlayer::Instance().Update();
    }
};

TEST_F(EventCounterTest, AfterASkippedEventTheCounterStaysOneUntilTheNextForegroundEventEnds)
{
    Load(CutsOfLength({50}));
    StartEventPlayerCounter();
    PlaySkipped(1);
    EXPECT_EQ(GetEventPlayerCounter(), 1);
    StartEventPlayerCounter();
    EXPECT_EQ(GetEventPlayerCounter(), 1) << "a chain runs: starting it again does nothing";
    ASSERT_EQ(PlayEvent(0, 2, 0), 1);
    Module* next = EventPlayer::Instance().GetCurrent();
    EXPECT_EQ(next->Env().options, EnvUnit::kOptionSkipOnce) << "the chained event skips itself";
    EXPECT_EQ(GetEventPlayerCounter(), 1) << "still 1 while it plays";
    // Start alone was ignored above because a chain was running. Stopping first ends that chain,
    // so the next start resets the counter from 1 to 0.
    StopEventPlayerCounter();
    StartEventPlayerCounter();
    EXPECT_EQ(GetEventPlayerCounter(), 0) << "a new chain clears it";
}

TEST_F(EventCounterTest, TheCurrentEventNumberIsZeroWithoutAnEventAndForEventZero)
{
    // Zero is ambiguous here: it means no event as well as event 0. IsCurrentEventPlaying tells
    // them apart, 0 now and 1 after the start below.
    EXPECT_EQ(GetCurrentEventNumber(), 0);
    EXPECT_EQ(IsCurrentEventPlaying(), 0);
    EXPECT_EQ(GetCurrentEventActorId(0), -1);
    ASSERT_EQ(PlayEvent(0, 0, 0), 1);
    EXPECT_EQ(GetCurrentEventNumber(), 0);
    EXPECT_EQ(IsCurrentEventPlaying(), 1);
    EXPECT_EQ(IsEventPlaying(0, 0), 1);
    EXPECT_EQ(IsEventActive(0, 0), 1);
    EXPECT_EQ(GetCurrentEventCutCount(), 1);
    EXPECT_EQ(GetCurrentEventActorCount(), 1) << "no actor table: the player alone";
    EXPECT_EQ(GetCurrentEventActorId(0), 0x10000);
}

} // namespace
