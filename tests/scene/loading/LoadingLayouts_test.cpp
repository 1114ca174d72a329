// The two loading-screen layouts over a layout source the test drives, and
// the loading screen's countdown.

#include "scene/LoadingLayouts.h"

#include "ui/HudSwitches.h"
#include "ui/hud/HudEnemyGaugeManager.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// A layout source: requests and releases are logged; a layout is ready
// once the test says its file arrived.
struct cFakeSource {
    // References held per layout number. The log writes the numbers in decimal, so 0x100 appears
    // as 256 and 0x300 as 768.
    std::map<int, int> refs;
    std::map<int, bool> arrived;
    std::vector<std::string> log;
};
cFakeSource gSource;

int Request(int, int number)
{
    ++gSource.refs[number];
    gSource.log.push_back("request " + std::to_string(number));
    return 1;
}
int RequestWait(int kind, int number)
{
    // Goes through Request for the count and the log line, then marks that line. The file counts
    // as arrived on return, as after a blocking load.
    Request(kind, number);
    gSource.log.back() += " wait";
    gSource.arrived[number] = true;
    return 1;
}
int IsReady(int, int number)
{
    // A layout without references also answers 1. The 0 that IsReadyB() gives before 0x300 was
    // requested therefore comes from cLoadingLayouts, not from this source.
    return gSource.refs[number] == 0 || gSource.arrived[number] ? 1 : 0;
}
void Release(int, int number)
{
    // The count does not go below zero, but a release without a reference is still logged and
    // would show up in the log comparison.
    if (gSource.refs[number] > 0)
        --gSource.refs[number];
    gSource.log.push_back("release " + std::to_string(number));
}

struct LoadingLayoutsTest : ::testing::Test {
    cLoadingLayouts layouts{{Request, RequestWait, IsReady, Release}};
    // The layouts object is new for each test, but the source is global and has to be emptied.
    void SetUp() override { gSource = {}; }
    void TearDown() override { HudSetDisabled(0); }
};

TEST_F(LoadingLayoutsTest, RequestingOneReleasesTheOtherOnceItIsLoaded)
{
    EXPECT_EQ(layouts.RequestA(), 1);
    EXPECT_EQ(layouts.IsReadyA(), 0);
    EXPECT_EQ(layouts.IsReadyB(), 0) << "not the one requested";
    gSource.arrived[0x100] = true;
    EXPECT_EQ(layouts.IsReadyA(), 1);
    EXPECT_EQ(layouts.RequestA(), 1);
    EXPECT_EQ(gSource.refs[0x100], 1) << "requested and ready: no second request";
    EXPECT_EQ(layouts.RequestB(), 1);
    EXPECT_EQ(gSource.log, (std::vector<std::string>{"request 256", "release 256", "request 768"}))
        << "0x100 released first, and the first request of 0x300 does not wait";
    EXPECT_EQ(layouts.Which(), 1);
    EXPECT_EQ(layouts.IsReadyB(), 0);
    layouts.ReleaseB();
    EXPECT_EQ(gSource.refs[0x300], 1) << "not ready: nothing released";
    EXPECT_EQ(layouts.RequestA(), 1);
    EXPECT_EQ(gSource.refs[0x300], 1) << "a layout still loading is not released";
    EXPECT_EQ(layouts.RequestB(), 1);
    EXPECT_EQ(gSource.log.back(), "request 768 wait") << "later requests of 0x300 wait for the file";
    EXPECT_EQ(layouts.IsReadyB(), 1);
    layouts.Release();
    EXPECT_EQ(layouts.IsRequested(), 0);
    EXPECT_EQ(gSource.log.back(), "release 768");
}

TEST_F(LoadingLayoutsTest, TheScreenCountsDownAndThePollShowsTheHudOnce)
{
    HudSetDisabled(0);
    // The reset count is global and keeps running, so the test compares against its value before
    // Start.
    const int resets = HudManagerResetCount();
    layouts.RequestA();
    layouts.RequestB(); // both held: 0x100 not yet ready, so not released
    layouts.Start();
    EXPECT_EQ(HudIsDisabled(), 1);
    EXPECT_EQ(HudManagerResetCount(), resets + 1);
    EXPECT_EQ(layouts.Poll(), 0);
    EXPECT_EQ(HudIsDisabled(), 1);
    gSource.arrived[0x300] = true;
    // Tick 10 takes the countdown from 11 to 10, so it began at 20. Tick 20 brings it to 0 and
    // tick 21 is the first to return 1.
    for (int i = 1; i <= 21; ++i) {
        const int done = layouts.Tick();
        EXPECT_EQ(done, i == 21 ? 1 : 0) << i;
        // The last tick before the layouts are released, so Poll still has a requested layout to
        // ask about.
        if (i == 9) {
            EXPECT_EQ(layouts.IsRequested(), 1);
            EXPECT_EQ(layouts.Poll(), 1);
            EXPECT_EQ(HudIsDisabled(), 0) << "the first ready answer shows the HUD";
            EXPECT_EQ(layouts.IsShown(), 1);
            EXPECT_EQ(layouts.IsPending(), 0);
            EXPECT_EQ(HudEnemyGauges().IsStarted(), 0) << "reset with the screen";
            HudFrame();
            EXPECT_EQ(HudEnemyGauges().IsStarted(), 1) << "the HUD frame after the poll starts the managers";
            // Switched off by hand, so that a second poll showing the HUD again would be noticed.
            HudSetDisabled(1);
            layouts.Poll();
            EXPECT_EQ(HudIsDisabled(), 1) << "only once per start";
        }
        if (i == 10) {
            EXPECT_EQ(layouts.IsRequested(), 0) << "released on the tick from 11 to 10";
        }
    }
    // Further ticks keep returning 1 and the countdown stays at 0 instead of going negative.
    EXPECT_EQ(layouts.Tick(), 1);
    EXPECT_EQ(layouts.Countdown(), 0);
}

} // namespace
