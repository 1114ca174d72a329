// Categories and the player fader under the single-thread model, with the
// passes' time given by the test.

#include "CueTest.h"
#include "cue/CriAtomExAcf.h"
#include "cue/CriAtomExCategory.h"
#include "cue/CriAtomExFader.h"
#include "cue/CriAtomMonitor.h"
#include "cue/ParameterCommands.h"
#include "cue/ParameterSet.h"
#include "fixtures/AcfWriter.h"
#include "fixtures/CommandStream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

using namespace cuetest;

namespace {

// Runs each test on a freshly started library with its own allocator and a monitor whose lines go
// to log_. Whatever a test attaches or constructs has to be given back in its body, since TearDown
// fails the test if a heap block is left.
class Category : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Comes before criAtomEx_Initialize so that the blocks taken during start-up are counted
        // in heap_ as well.
        InstallAllocator(&heap_);
        CriAtomExConfig config = SingleThreadConfig();
        ASSERT_TRUE(criAtomEx_Initialize(&config, nullptr, 0));
        // The lambda captures nothing; it finds the vector through the user pointer, which is
        // logUser below.
        monitor_.logCallback = [](void* user, const char* line) {
            static_cast<std::vector<std::string>*>(user)->push_back(line);
        };
        monitor_.logUser = &log_;
        MonitorAttach(&monitor_);
    }
    void TearDown() override
    {
        // Detached first, so finalizing writes no lines to the log. The block count is read after
        // Finalize has given its memory back and before the allocator is removed.
        MonitorAttach(nullptr);
        criAtomEx_Finalize();
        EXPECT_EQ(heap_.blocks, 0);
        RemoveAllocator();
    }
    float Volume(std::uint16_t index) { return criAtomExCategory_GetParameterSet(index)->FloatOr(kParamVolume); }
    // Passes of 100 ms each.
    void Passes(int n)
    {
        for (int i = 0; i < n; ++i)
            criAtomExCategory_Update(100000);
    }
    // Looks for needle inside any line since SetUp. The log is never cleared, so a hit can come
    // from any earlier step of the same test.
    bool Logged(const std::string& needle)
    {
        for (const std::string& l : log_)
            if (l.find(needle) != std::string::npos)
                return true;
        return false;
    }

    cHeap heap_;
    cMessages messages_;
    CriAtomMonitor monitor_;
    std::vector<std::string> log_;
};

// A playback counted in category 1 pulls category 0 down to 0.25, and taking it away lets category
// 0 rise again, while category 1 stays at 1.0.
TEST_F(Category, BuiltInCategoryOneDucksCategoryZero)
{
    EXPECT_EQ(criAtomExCategory_GetCount(), 2);
    EXPECT_FALSE(criAtomExCategory_IsFromAcf());
    criAtomExCategory_IncrementPlaybackCues(1, true, true, 7);
    EXPECT_TRUE(Logged("ExCategory_IncrementNumPlaybackCues"));
    // Five passes are 500 ms, by which time the lowered level has been reached. The way back is
    // given ten passes, 1000 ms.
    Passes(5);
    EXPECT_NEAR(Volume(0), 0.25f, 1e-5f);
    EXPECT_EQ(Volume(1), 1.0f);
    // Takes the same arguments as the increment; the last is the playback's id.
    criAtomExCategory_DecrementPlaybackCues(1, true, true, 7);
    Passes(10);
    EXPECT_NEAR(Volume(0), 1.0f, 1e-5f);
    // The modulation count is read one pass after the volume is back at 1.0, so the test does not
    // ask for the ducking to be dropped in the very pass that ends its rise.
    Passes(1);
    EXPECT_EQ(criAtomExCategory_GetParameterSet(0)->ModulationCount(), 1);  // only the envelope is left

    // Under a millisecond changes nothing.
    criAtomExCategory_IncrementPlaybackCues(1, true, true, 8);
    // 999 microseconds come to 0 whole milliseconds, so the ducking that playback 8 has just
    // started makes no progress.
    criAtomExCategory_Update(999);
    EXPECT_NEAR(Volume(0), 1.0f, 1e-5f);
}

TEST_F(Category, DecrementAtZeroReportsAndKeepsTheCount)
{
    criAtomExCategory_DecrementPlaybackCues(1, true, true, 3);
    // Compares the whole text, so exactly one report and nothing else is allowed. It has to stay
    // ahead of the lookups below, which add a message of their own.
    EXPECT_EQ(messages_.Text(),
              "E2012092800:The playing count of Category became the negative value. 'Category index:1'\n");
    EXPECT_EQ(criAtomExCategory_GetCounts(1).all, 0);
    // The built-in set has only indexes 0 and 1. Lookups with 0x8001 and 0x8000 answer 0 and false
    // and report the category as not found.
    EXPECT_EQ(criAtomExCategory_GetPauseSwitch(0x8001), 0u);
    EXPECT_FALSE(criAtomExCategory_HasPendingEvent(0x8000, 1));
    EXPECT_TRUE(messages_.Has("E2012051005:Specified category is not found"));
}

// Answers for the playbacks in the cue limit test: priority is what the hook reads, stopped lists
// in order the ids the limit asked to stop. An id missing from the map reads as priority 0.
struct cPriorities {
    std::map<std::uint32_t, std::int32_t> priority;
    std::vector<std::uint32_t> stopped;
};

TEST_F(Category, SettingsBuildCueLimitsAndAisacs)
{
    fixtures::AcfSpec spec = fixtures::AcfSampleSpec();
    spec.categories = {{0, 0, 0xFFFF}, {1, 0, 0}, {7, 1, 0xFFFF, {0, 1, 2, 3, 4, 5, 6, 7, 0x8000}}};
    // The block used by category 1. The checks below show its effect: a cue limit of 2, and a
    // volume of 0.5 from the value 5000.
    spec.categoryBlocks = {fixtures::CommandStream().Add16(73, {2, 1}).Add16(2, {5000}).End().Build()};
    spec.cueLimitSlots = 2;
    spec.cueLimitNodes = 5;
    spec.aisacs = {};
    for (int i = 0; i < 8; ++i)
        spec.aisacs.push_back({10000, 0xFFFF, 0.0f, {0}, 1, 0.5f});
    // A straight line from 0 at control 0 to 10000 at control 1. The default control of 0.5
    // therefore reads 5000, a volume of 0.5, and all eight AISACs share this one graph.
    spec.graphRows = {{1, {0.0f, 1.0f}, {0, 10000}}};
    spec.reacts = {{2, 0, 100, 100, 0.5f}};
    const fixtures::Bytes image = fixtures::BuildAcf(spec);
    ASSERT_TRUE(criAtomEx_RegisterAcfData(image.data(), static_cast<std::int32_t>(image.size()), nullptr, 0))
        << messages_.Text();
    EXPECT_TRUE(criAtomExCategory_IsFromAcf());
    EXPECT_EQ(criAtomExCategory_GetCount(), 3);
    EXPECT_EQ(criAtomExCategory_GetCueLimit(1), 2);
    EXPECT_NEAR(Volume(1), 0.5f, 1e-6f);
    // Eight AISACs attach, the ninth warns; the defaults set control 1000.
    EXPECT_EQ(messages_.Text(), "W2011092808:This sound uses AISAC more than 8.\n");
    EXPECT_EQ(criAtomExCategory_GetParameterSet(2)->AisacCount(), 8);
    // Each of the eight volume graphs gives 0.5 at the default control.
    EXPECT_NEAR(Volume(2), std::pow(0.5f, 8.0f), 1e-6f);

    cPriorities p;
    p.priority = {{10, 10}, {20, 20}, {15, 15}, {5, 5}};
    CategoryPlaybackHooks hooks;
    hooks.priority = [](void* o, std::uint32_t id) { return static_cast<cPriorities*>(o)->priority[id]; };
    hooks.stopForLimit = [](void* o, std::uint32_t id) { static_cast<cPriorities*>(o)->stopped.push_back(id); };
    hooks.object = &p;
    criAtomExCategory_SetPlaybackHooks(hooks);
    // With a limit of 2, ids 10 and 20 fill both places. Id 15 then outranks 10, the lowest
    // holder, which is stopped to make room.
    EXPECT_TRUE(criAtomExCategory_AcquireCueLimit(1, {10, 10, false}));
    EXPECT_TRUE(criAtomExCategory_AcquireCueLimit(1, {20, 20, false}));
    EXPECT_TRUE(criAtomExCategory_AcquireCueLimit(1, {15, 15, false}));
    EXPECT_EQ(p.stopped, std::vector<std::uint32_t>{10});
    // Priority 5 is below both holders, 15 and 20, so the newcomer is refused and nobody is
    // stopped. Once 20 is released a place is free and the same request succeeds.
    EXPECT_FALSE(criAtomExCategory_AcquireCueLimit(1, {5, 5, false}));
    EXPECT_TRUE(Logged("ExCategory_CancelCuePlayback"));
    criAtomExCategory_ReleaseCueLimit(1, 20);
    EXPECT_TRUE(criAtomExCategory_AcquireCueLimit(1, {5, 5, false}));
    // The hooks point at the local p, so they are cleared before it goes out of scope; TearDown
    // still finalizes the library after that.
    criAtomExCategory_SetPlaybackHooks({});

    // Unregistering restores the built-in set.
    criAtomEx_UnregisterAcf();
    EXPECT_FALSE(criAtomExCategory_IsFromAcf());
    EXPECT_EQ(criAtomExCategory_GetCount(), 2);
}

TEST_F(Category, CategoryCommandCountsThePlaybackAndJoinsTheSet)
{
    // WorkSize and Construct must be given the same three numbers. The vector holds the set's
    // memory, so the set is destroyed before the vector goes.
    std::vector<std::uint8_t> work(ParameterSet::WorkSize(55, 8, 4));
    ParameterSet* set = ParameterSet::Construct(55, 8, 4, work.data(), work.size());
    fixtures::Bytes stream = fixtures::CommandStream().Add(65, {0, 0, 0, 0}).Build();
    ParameterCommandContext context;
    context.playbackId = 4;
    EXPECT_EQ(InterpretParameterCommands(*set, stream.data(), static_cast<std::uint32_t>(stream.size()), &context,
                                         nullptr, 0),
              1);
    EXPECT_EQ(context.categoryCount, 1);
    EXPECT_EQ(criAtomExCategory_GetCounts(0).all, 1);
    // The volume is changed after the set has joined the category and still shows in the set, so
    // the set reads the category's current value.
    criAtomExCategory_GetParameterSet(0)->SetFloat(kParamVolume, 0.5f);
    EXPECT_NEAR(set->FloatOr(kParamVolume), 0.5f, 1e-6f);
    // Interpreting the command counted playback 4 in category 0; the test gives that count back
    // itself.
    criAtomExCategory_DecrementPlaybackCues(0, true, true, 4);
    set->Destroy();
}

// What the fader did through its callbacks, apart from alive, which the test sets to tell the
// fader whether the old playback still exists.
struct cFaderLog {
    std::vector<float> in, out;
    int starts = 0, stops = 0;
    bool alive = true;
};

// The callbacks ignore the playback id, as the old and the new side already have separate
// functions. The log must outlive the fader.
CriAtomExFaderCallbacks Callbacks(cFaderLog* log)
{
    CriAtomExFaderCallbacks cb;
    cb.SetFadeInLevel = [](void* o, std::uint32_t, float l) { static_cast<cFaderLog*>(o)->in.push_back(l); };
    cb.SetFadeOutLevel = [](void* o, std::uint32_t, float l) { static_cast<cFaderLog*>(o)->out.push_back(l); };
    cb.StartFadeIn = [](void* o, std::uint32_t) { ++static_cast<cFaderLog*>(o)->starts; };
    cb.StopFadeOut = [](void* o, std::uint32_t) { ++static_cast<cFaderLog*>(o)->stops; };
    cb.IsFadeOutAlive = [](void* o, std::uint32_t) { return static_cast<cFaderLog*>(o)->alive; };
    cb.object = log;
    return cb;
}

TEST_F(Category, FaderStepsAreLimitedAndSidesFollowTheirTimes)
{
    cFaderLog log;
    CriAtomExFader* f = criAtomExFader_Attach(Callbacks(&log));
    ASSERT_NE(f, nullptr);
    // The old playback 1 fades from 1 to 0 over 1000 ms; the new playback 2 has a fade-in time of
    // 0.
    criAtomExFader_Start(f, {true, 1, 0.0f, 1000.0f, 1.0f, 0.0f}, {true, 2, 0.0f, 0.0f, 1.0f});
    std::uint64_t now = 1000000;
    criAtomExFader_Tick(now);
    EXPECT_EQ(log.in.back(), 1.0f);  // fade-in 0: full level at once
    EXPECT_EQ(criAtomExFader_GetState(f), kFaderFading);
    now += 5000000;  // a hitch
    criAtomExFader_Tick(now);
    // Five seconds passed on the clock but only 67 ms are counted, so the level is 0.933. Without
    // the cap the whole fade would be over. The first tick added no time, or the level would be
    // lower.
    EXPECT_NEAR(log.out.back(), 1.0f - 67.0f / 1000.0f, 1e-5f);
    EXPECT_EQ(log.starts, 1);
    // Done only once the old playback has been stopped and has ended.
    for (int i = 0; i < 20; ++i)
        criAtomExFader_Tick(now += 67000);
    // Twenty ticks of 67 ms add 1340 ms, well past the 1000 ms fade. The stop is asked for once,
    // though ticks go on while the old playback is alive.
    EXPECT_EQ(log.stops, 1);
    EXPECT_EQ(criAtomExFader_GetState(f), kFaderFading);
    log.alive = false;
    criAtomExFader_Tick(now += 67000);
    EXPECT_EQ(criAtomExFader_GetState(f), kFaderDone);

    // A negative fade-out time leaves the old level alone.
    cFaderLog quiet;
    CriAtomExFader* g = criAtomExFader_Attach(Callbacks(&quiet));
    // Even if the first tick only sets the clock, the other three add 150 ms, more than the 100 ms
    // fade-in. The fader ends although quiet.alive is still true, as it has no old playback to
    // wait for.
    criAtomExFader_Start(g, {true, 1, 0.0f, -1.0f, 1.0f, 0.0f}, {true, 2, 0.0f, 100.0f, 1.0f});
    for (int i = 0; i < 4; ++i)
        criAtomExFader_Tick(now += 50000);
    EXPECT_TRUE(quiet.out.empty());
    EXPECT_EQ(quiet.stops, 0);
    EXPECT_EQ(criAtomExFader_GetState(g), kFaderDone);
    criAtomExFader_Detach(g);

    EXPECT_EQ(criAtomExFader_GetState(nullptr), kFaderNone);
    EXPECT_TRUE(messages_.Has("E2010052427:Invalid parameter."));
    // A finished fader stays attached until it is detached, so both are detached here before
    // TearDown counts the blocks.
    criAtomExFader_Detach(f);
}

} // namespace
