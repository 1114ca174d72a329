#include "hw/app/FramePacer.h"
#include "hw/app/GameFlags.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

namespace {

// A clock that only moves when the pacer sleeps or the test says so. A
// zero-length sleep still moves it a little so the wait cannot spin.
struct FakeClock {
    double now = 0.0;
    std::vector<std::uint32_t> sleeps;
    Hw::cFramePacer MakePacer()
    {
        return Hw::cFramePacer([this] { return now; },
                               [this](std::uint32_t ms) {
                                   sleeps.push_back(ms);
                                   now += ms == 0 ? 0.25 : ms;
                               });
    }
};

TEST(FramePacer, TargetAdvancesByThePeriodAndWaitEndsUpTo2MsEarly)
{
    FakeClock clock;
    auto pacer = clock.MakePacer();
    // First frame: T = 0, now = 0: not late, T advances by one period.
    pacer.Wait(false);
    EXPECT_DOUBLE_EQ(pacer.Target(), 16.68335);
    EXPECT_TRUE(clock.sleeps.empty());

    clock.now = 3.0;
    pacer.Wait(false);
    // Sleeps trunc(16.68335 - 3 - 2) = 11 ms, then stops within 2 ms of T.
    ASSERT_FALSE(clock.sleeps.empty());
    EXPECT_EQ(clock.sleeps.front(), 11u);
    EXPECT_LE(pacer.PreviousTarget() - clock.now, 2.0);
    EXPECT_DOUBLE_EQ(pacer.PreviousTarget(), 16.68335);
    EXPECT_DOUBLE_EQ(pacer.Target(), 2 * 16.68335);
    EXPECT_EQ(pacer.LateFlag(), 0);

    // 30-frame mode advances by 33.3667.
    const double before = pacer.Target();
    pacer.Wait(true);
    EXPECT_DOUBLE_EQ(pacer.Target(), before + 33.3667);
}

TEST(FramePacer, LateLimitsAndResyncCounts)
{
    struct Case {
        bool mode30;
        double limit;
        int lateFramesToResync;
    };
    for (const Case c : {Case{false, 24.190859, 4}, Case{true, 48.381718, 4}}) {
        SCOPED_TRACE(c.mode30 ? "30" : "60");
        FakeClock clock;
        auto pacer = clock.MakePacer();
        const double period = c.mode30 ? 33.3667 : 16.68335;

        // Just inside the limit is on time; at the limit is late.
        clock.now = c.limit - 1e-6;
        pacer.Wait(c.mode30);
        EXPECT_EQ(pacer.LateFlag(), 0);
        EXPECT_EQ(pacer.LateCount(), 0);

        // Every frame now ends far behind its target: the counter grows by
        // 1 (60) or 2 (30) until it reaches 4 (60) or 8 (30), then T jumps
        // to now and the counter restarts.
        double t = pacer.Target();
        for (int i = 1; i <= c.lateFramesToResync; ++i) {
            clock.now = pacer.Target() + c.limit + 1e-6;
            t = pacer.Target();
            pacer.Wait(c.mode30);
            EXPECT_EQ(pacer.LateFlag(), 1);
            if (i < c.lateFramesToResync) {
                EXPECT_EQ(pacer.LateCount(), i * (c.mode30 ? 2 : 1));
                EXPECT_DOUBLE_EQ(pacer.Target(), t + period);
            }
        }
        EXPECT_EQ(pacer.LateCount(), 0);
        EXPECT_DOUBLE_EQ(pacer.Target(), clock.now + period);
    }
}

TEST(FramePacer, StartsLateUntilTheResyncJumpsToNow)
{
    FakeClock clock;
    clock.now = 5000.0; // the device was created long before the first frame
    auto pacer = clock.MakePacer();
    for (int i = 0; i < 3; ++i)
        pacer.Wait(false);
    EXPECT_LT(pacer.Target(), 1000.0);
    pacer.Wait(false);
    EXPECT_DOUBLE_EQ(pacer.Target(), 5000.0 + 16.68335);
}

TEST(FramePacer, FreeRunningNeverSleepsAndEveryFrameIsOnTime)
{
    FakeClock clock;
    auto pacer = clock.MakePacer();
    pacer.SetSkipEnabled(true);
    pacer.SetFreeRunning(true);
    // Frames far quicker than a period, then far slower: no sleep, never
    // late, no substitute pass; T one period after now.
    for (const double step : {1.0, 1.0, 100.0, 100.0, 100.0, 100.0, 100.0}) {
        SCOPED_TRACE(step);
        clock.now += step;
        pacer.Wait(false);
        pacer.AfterPresent();
        EXPECT_EQ(pacer.LateFlag(), 0);
        EXPECT_EQ(pacer.SkipState().skipDraw, 0);
        EXPECT_DOUBLE_EQ(pacer.PreviousTarget(), clock.now);
        EXPECT_DOUBLE_EQ(pacer.Target(), clock.now + 16.68335);
    }
    EXPECT_TRUE(clock.sleeps.empty());
    // The sound sync leaves T alone.
    Hw::cEventSoundSync sync;
    sync.soundHandle = 1;
    sync.frameCount = 1;
    Hw::cEventSoundInput in;
    in.syncedEventPlaying = true;
    in.eventId = 3;
    in.playbackTime = 500.0;
    const double target = pacer.Target();
    pacer.SyncToEventSound(in, sync, false);
    EXPECT_DOUBLE_EQ(pacer.Target(), target);
    // Held to the clock again, the next wait sleeps towards T.
    pacer.SetFreeRunning(false);
    pacer.Wait(false);
    EXPECT_FALSE(clock.sleeps.empty());
}

// Runs one present: wait, then the skip rules; returns whether it drew.
struct Pass {
    static bool Run(FakeClock& clock, Hw::cFramePacer& pacer, bool late)
    {
        const bool drew = pacer.SkipState().skipDraw == 0;
        clock.now = late ? pacer.Target() + 100.0 : pacer.Target();
        pacer.Wait(false);
        pacer.AfterPresent();
        return drew;
    }
};

TEST(FramePacer, SkippingDisabledNeverSkipsADraw)
{
    FakeClock clock;
    auto pacer = clock.MakePacer();
    for (int i = 0; i < 30; ++i) {
        EXPECT_TRUE(Pass::Run(clock, pacer, true)) << i;
        EXPECT_EQ(pacer.SkipState().skipDraw, 0);
        EXPECT_EQ(pacer.SkipState().skipCount, 0);
        EXPECT_TRUE(pacer.ResyncAllowed());
    }
}

TEST(FramePacer, AtMostTenSubstitutePassesThenOneDrawn)
{
    FakeClock clock;
    auto pacer = clock.MakePacer();
    pacer.SetSkipEnabled(true);
    std::vector<bool> drawn;
    for (int i = 0; i < 23; ++i)
        drawn.push_back(Pass::Run(clock, pacer, true));
    // Pass 0 draws; its late end makes passes 1..10 substitutes; the 11th
    // late frame forces pass 11 to draw, and the run starts again.
    std::vector<bool> want(23, false);
    want[0] = want[11] = want[22] = true;
    EXPECT_EQ(drawn, want);
    // While substitutes run no resync happens.
    EXPECT_FALSE(pacer.ResyncAllowed());

    // One on-time frame ends the run.
    Pass::Run(clock, pacer, false);
    Pass::Run(clock, pacer, false);
    EXPECT_EQ(pacer.SkipState().skipDraw, 0);
    EXPECT_EQ(pacer.SkipState().skipCount, 0);
}

TEST(FramePacer, SubstituteFollowsExactlyWhenTheNextPassIsASubstitute)
{
    struct Case {
        const char* name;
        bool skipping;
        const char* lateness; // one letter a pass: L late, o on time
    };
    const Case cases[] = {
        {"skipping off, every frame late", false, "LLLLLLLLLLLLLLLL"},
        {"skipping off, mixed", false, "LoLLoooLLLoL"},
        {"skipping on, every frame late", true, "LLLLLLLLLLLLLLLLLLLLLLLLL"},
        {"skipping on, mixed", true, "LoLLoooLLLoLoLLLLLLLLLLLLLLoL"},
        {"skipping on, on time", true, "oooooo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeClock clock;
        auto pacer = clock.MakePacer();
        pacer.SetSkipEnabled(c.skipping);
        int substitutes = 0;
        for (int i = 0; c.lateness[i] != 0; ++i) {
            clock.now = c.lateness[i] == 'L' ? pacer.Target() + 100.0 : pacer.Target();
            pacer.Wait(false);
            const bool follows = pacer.SubstituteFollows();
            pacer.AfterPresent();
            EXPECT_EQ(follows, pacer.SkipState().skipDraw != 0) << "pass " << i;
            substitutes += follows ? 1 : 0;
        }
        if (!c.skipping) {
            EXPECT_EQ(substitutes, 0);
        }
    }
}

TEST(FramePacer, ThirtyFrameParityPresentsEverySecondPass)
{
    FakeClock clock;
    auto pacer = clock.MakePacer();
    std::uint32_t presentFlag = 0;
    // A 60-frame pass leaves parity 1 and presents.
    EXPECT_TRUE(pacer.FrameEnd(false, presentFlag));
    EXPECT_EQ(presentFlag, 1u);
    EXPECT_EQ(pacer.Parity(), 1);
    // Switching to 30: that same frame end presents at once (parity 2).
    struct Step {
        bool drawsAtStart, presents;
        std::uint32_t flagAfter;
    };
    const Step steps[] = {{false, true, 1}, {true, false, 1}, {false, true, 1}, {true, false, 1}};
    bool first = true;
    for (const Step& s : steps) {
        if (!first) {
            EXPECT_EQ(pacer.DrawsThisPass(true), s.drawsAtStart);
        }
        first = false;
        const bool presents = pacer.FrameEnd(true, presentFlag);
        EXPECT_EQ(presents, s.presents);
        if (presents)
            presentFlag = 0; // the caller clears it after the present
        EXPECT_EQ(presentFlag, s.presents ? 0u : 1u);
    }
}

TEST(FramePacer, SoundSyncThresholdBudgetAndClamp)
{
    FakeClock clock;
    auto pacer = clock.MakePacer();
    pacer.SetSkipEnabled(true);
    Hw::cEventSoundSync sync;
    sync.soundHandle = 3;
    Hw::cEventSoundInput in;
    in.syncedEventPlaying = true;
    in.eventId = 7;

    // Frame 1 of the event; the frame clock's sound position is
    // frameCount * period, the sound is 300 ms behind it.
    const double p = 16.68335;
    clock.now = 1000.0;
    in.frameStart = clock.now; // measured = position
    sync.frameCount = 30;
    in.playbackTime = 30 * p - 300.0;
    pacer.SyncToEventSound(in, sync, false);
    EXPECT_EQ(sync.lastEventId, 7);
    // error = +300: the budget starts at 5, one is spent, the correction is
    // clamped to 250.25026.
    EXPECT_EQ(sync.budget, 4);
    EXPECT_DOUBLE_EQ(pacer.Target(), 1000.0 + p + 250.25026);

    // Nearly in sync: the remaining budget still corrects, then runs out.
    for (int b = 3; b >= -1; --b) {
        sync.frameCount += 1;
        in.playbackTime = sync.frameCount * p + 1.0; // error -1
        pacer.SyncToEventSound(in, sync, false);
        EXPECT_EQ(sync.budget, b < 0 ? 0 : b);
        if (b >= 0) {
            EXPECT_DOUBLE_EQ(pacer.Target(), clock.now + p - 1.0);
        }
    }
    // Out of budget: no correction while the error stays below the threshold.
    const double t = pacer.Target();
    sync.frameCount += 1;
    in.playbackTime = sync.frameCount * p - 100.1;
    pacer.SyncToEventSound(in, sync, false);
    EXPECT_EQ(sync.budget, 0);
    EXPECT_DOUBLE_EQ(pacer.Target(), t);
    // Past 100.100105 the budget renews; an error under the clamp is kept.
    sync.frameCount += 10;
    in.playbackTime = sync.frameCount * p + 100.2;
    pacer.SyncToEventSound(in, sync, false);
    EXPECT_EQ(sync.budget, 4);
    EXPECT_NEAR(pacer.Target(), clock.now + p - 100.2, 1e-9);

    // A sound position that does not move on is ignored.
    const double t2 = pacer.Target();
    pacer.SyncToEventSound(in, sync, false);
    EXPECT_EQ(sync.budget, 4);
    EXPECT_DOUBLE_EQ(pacer.Target(), t2);
}

TEST(FramePacer, SoundSyncIn30FrameModeUsesTheLongPeriod)
{
    FakeClock clock;
    auto pacer = clock.MakePacer();
    pacer.SetSkipEnabled(true);
    Hw::cEventSoundSync sync;
    sync.soundHandle = 0;
    sync.frameCount = 10;
    Hw::cEventSoundInput in;
    in.syncedEventPlaying = true;
    in.eventId = 1;
    clock.now = 500.0;
    in.frameStart = 500.0;
    // error = (10 - 1) * 16.68335 + 33.3667 - measured = 120
    in.playbackTime = 9 * 16.68335 + 33.3667 - 120.0;
    pacer.SyncToEventSound(in, sync, true);
    EXPECT_NEAR(pacer.Target(), 500.0 + 33.3667 + 120.0, 1e-9);
}

TEST(FramePacer, SoundSyncOnlyWhileAnEventPlaysUnpausedWithSkipping)
{
    FakeClock clock;
    auto pacer = clock.MakePacer();
    Hw::cEventSoundSync sync;
    sync.soundHandle = 1;
    sync.lastEventId = 9;
    Hw::cEventSoundInput in;
    in.syncedEventPlaying = false;
    pacer.SyncToEventSound(in, sync, false);
    EXPECT_EQ(sync.lastEventId, -1);

    in.syncedEventPlaying = true;
    in.eventId = 2;
    in.playbackTime = 500.0;
    const double t = pacer.Target();
    pacer.SyncToEventSound(in, sync, false); // skipping disabled
    EXPECT_DOUBLE_EQ(pacer.Target(), t);
    EXPECT_EQ(sync.lastEventId, 2);
    pacer.SetSkipEnabled(true);
    in.paused = true;
    pacer.SyncToEventSound(in, sync, false);
    EXPECT_DOUBLE_EQ(pacer.Target(), t);
    EXPECT_DOUBLE_EQ(sync.lastSyncTime, -1.0);
}

Hw::cEventSoundSync Voice(const char* bank, int cue, int frames)
{
    Hw::cEventSoundSync v;
    std::strncpy(v.bank, bank, sizeof v.bank - 1);
    v.cue = cue;
    v.frameCount = frames;
    v.soundHandle = cue + 100;
    return v;
}

TEST(EventSoundSyncChannel, RecordsAreReadWholeWhileTheWriterPublishes)
{
    Hw::cEventSoundSyncChannel channel;
    EXPECT_EQ(channel.Read().cue, -1) << "the defaults before the first";
    channel.Publish(Voice("ev13", 4, 7));
    const Hw::cEventSoundSync r = channel.Read();
    EXPECT_STREQ(r.bank, "ev13");
    EXPECT_EQ(r.cue, 4);
    EXPECT_EQ(r.frameCount, 7);
    EXPECT_EQ(r.soundHandle, 104);
    EXPECT_EQ(r.lastSyncTime, -1.0);
    // Every published record has frameCount = cue x 3 and a bank named by
    // the cue: a torn read would break the pairing.
    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (int i = 0; i < 20000; ++i) {
            char bank[8];
            std::snprintf(bank, sizeof bank, "b%d", i % 1000);
            channel.Publish(Voice(bank, i % 1000, (i % 1000) * 3));
        }
        done = true;
    });
    int torn = 0, reads = 0;
    while (!done.load()) {
        const Hw::cEventSoundSync v = channel.Read();
        char bank[8];
        std::snprintf(bank, sizeof bank, "b%d", v.cue);
        if (v.cue != 4 && (v.frameCount != v.cue * 3 || std::strcmp(v.bank, bank) != 0 || v.soundHandle != v.cue + 100))
            ++torn;
        ++reads;
    }
    writer.join();
    EXPECT_EQ(torn, 0) << reads << " reads";
}

TEST(EventSoundSyncChannel, TheMergeKeepsTheFrameEndsFieldsForTheSameVoice)
{
    Hw::cEventSoundSyncChannel channel;
    Hw::cEventSoundSync sync;
    channel.Publish(Voice("ev01", 2, 0));
    channel.MergeInto(sync);
    EXPECT_EQ(sync.cue, 2);
    EXPECT_EQ(sync.lastSyncTime, -1.0);
    sync.lastSyncTime = 500.0;
    sync.budget = 3;
    sync.lastEventId = 1;
    channel.Publish(Voice("ev01", 2, 30));
    channel.MergeInto(sync);
    EXPECT_EQ(sync.frameCount, 30);
    EXPECT_EQ(sync.lastSyncTime, 500.0) << "the same voice keeps its last time";
    EXPECT_EQ(sync.budget, 3);
    EXPECT_EQ(sync.lastEventId, 1);
    channel.Publish(Voice("ev01", 1, 0));
    channel.MergeInto(sync);
    EXPECT_EQ(sync.lastSyncTime, -1.0) << "a new voice starts over";
}

TEST(FrameRateRequest, AppliedAtTheFrameEndOnlyWhenItChanges)
{
    GameFlags::ClearBits(2, GameFlags::kFrameRate30);
    RequestFrameRate30(true);
    EXPECT_FALSE(GameFlags::Test(2, GameFlags::kFrameRate30));
    ApplyFrameRateRequest();
    EXPECT_TRUE(GameFlags::Test(2, GameFlags::kFrameRate30));
    RequestFrameRate30(false);
    ApplyFrameRateRequest();
    EXPECT_FALSE(GameFlags::Test(2, GameFlags::kFrameRate30));
}

TEST(GameFlagsWords, Word14BitsCountFromTheTop)
{
    GameFlags::ClearWords(14, 2);
    GameFlags::SetWord14Bit(29, true);
    EXPECT_EQ(GameFlags::Get(14), 0x4u);
    GameFlags::SetWord14Bit(32, true);
    EXPECT_EQ(GameFlags::Get(15), 0x80000000u);
    GameFlags::SetWord14Bit(29, false);
    EXPECT_EQ(GameFlags::Get(14), 0u);
    GameFlags::ClearWords(14, 2);
}

} // namespace
