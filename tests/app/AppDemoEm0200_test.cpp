// em0200's demo set in-process (room 0x191, its set alone: the boss 40
// units from the player), from a fixed seed on five "MoveJob" workers and
// again on one: every frame the boss, its arms, core, weak points, overlays
// and platforms (id, action, step, parameter, hit points, place to a
// hundredth) and the player's vitality fold into one hash, the same on
// both, and the lines they log are the same on both. The boss is made with
// its parts, idles, chooses its attacks and lays its platforms; in its
// tear-off run it struggles for its A arm and loses it, in its finale run it
// raises its completion word.

#include "AppDemoSetRun.h"

#include "demodata/DemoEm0200.h"
#include "enemy/em0200.h"
#include "enemy/em0200/em0200Overlays.h"
#include "obj/ObjManager.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kArenaSeed = 0x0200;
constexpr int kArenaFrames = 3000;
// The boss, its arms, core, weak point, overlay, pieces and platforms.
void FoldArena(cObjectsTrace& t)
{
    t.FoldFrame({em0200::kId, em0200Arm::kIdA, em0200Arm::kIdB, em0204::kId, em020c::kId, em0205::kId, em0208::kId,
                 0x50241u, 0x50242u, 0x50243u});
}

struct AppDemoEm0200 : AppDemoSetRun {};

TEST_F(AppDemoEm0200, TheTwoArmedBossPlaysAlikeOnFiveWorkersAndOnOne)
{
    cObjectsTrace five, one;
    PlayOnFiveThenOne(demodata::kEm0200SettingsName, [&](int run) {
        cObjectsTrace& t = run == 0 ? five : one;
        Play(kArenaSeed, kArenaFrames, "em0200", t.entries, [&t] { FoldArena(t); });
    });
    ASSERT_FALSE(HasFatalFailure());
    const auto has = [&](const char* pattern) { return CountMatching(five.entries, pattern); };
    EXPECT_EQ(has("hp 160000 weak points [57] parts 4 platform [01]"), 1) << "made with both arms, core and em0205";
    EXPECT_GE(has("action 0"), 1) << "the idle";
    EXPECT_GE(has("chose action ([2-9]|1[0-9]|20)"), 1) << "an attack chosen";
    EXPECT_GE(has("platform 5024[123] laid"), 1) << "a platform laid";
    ExpectAlike(five, one);
}

// The tear-off run: the boss put into its first struggle as it stands loses
// its A arm after the mash, alike on five workers and on one.
constexpr int kTearOffFrames = 600;

TEST_F(AppDemoEm0200, TheTearOffStrugglePlaysAlikeOnFiveWorkersAndOnOne)
{
    cObjectsTrace five, one;
    PlayOnFiveThenOne(demodata::kEm0200TearOffSettingsName, [&](int run) {
        cObjectsTrace& t = run == 0 ? five : one;
        Play(kArenaSeed, kTearOffFrames, "em0200", t.entries, [&t] { FoldArena(t); });
    });
    ASSERT_FALSE(HasFatalFailure());
    const auto has = [&](const char* pattern) { return CountMatching(five.entries, pattern); };
    EXPECT_EQ(has("action 51"), 1) << "the struggle started";
    EXPECT_EQ(has("tear-off A score [0-9]+\\.[0-9] damage [0-9]+"), 1) << "the mash's damage";
    EXPECT_EQ(has("arm A torn off"), 1);
    ExpectAlike(five, one);
}

// The finale run: the boss put into its finale as it stands plays its three
// motions and the mash and raises the completion word, its core and
// catcher following its commands, alike on five workers and on one.
constexpr int kFinaleFrames = 600;

TEST_F(AppDemoEm0200, TheFinalePlaysAlikeOnFiveWorkersAndOnOne)
{
    cObjectsTrace five, one;
    PlayOnFiveThenOne(demodata::kEm0200FinaleSettingsName, [&](int run) {
        cObjectsTrace& t = run == 0 ? five : one;
        Play(kArenaSeed, kFinaleFrames, "em0200", t.entries, [&t] {
            FoldArena(t);
            t.FoldFrame({em020a::kId});
        });
    });
    ASSERT_FALSE(HasFatalFailure());
    const auto has = [&](const char* pattern) { return CountMatching(five.entries, pattern); };
    EXPECT_EQ(has("action 55"), 1) << "the finale started";
    EXPECT_EQ(has("completion"), 1) << "its end raised the completion word";
    ExpectAlike(five, one);
}

} // namespace
