// em0400's demo set in-process (room 0x191, its set alone: the boss 60
// units from the player), from a fixed seed on five "MoveJob" workers and
// again on one: every frame the boss and its pods and head pieces (id,
// action, step, parameter, hit points, place to a hundredth) and the
// player's vitality fold into one hash, the same on both, and the lines
// they log are the same on both. The boss waits, decides, dives (29),
// chases (31), lunges (33) and comes up again (30).

#include "AppDemoSetRun.h"

#include "demodata/DemoEm0400.h"
#include "enemy/em0400.h"
#include "obj/ObjManager.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kSeaSeed = 0x0400;
constexpr int kSeaFrames = 2000;

struct AppDemoEm0400 : AppDemoSetRun {};

TEST_F(AppDemoEm0400, TheBurrowingBossPlaysAlikeOnFiveWorkersAndOnOne)
{
    cObjectsTrace five, one;
    PlayOnFiveThenOne(demodata::kEm0400SettingsName, [&](int run) {
        cObjectsTrace& t = run == 0 ? five : one;
        Play(kSeaSeed, kSeaFrames, "em0400", t.entries, [&t] { t.FoldFrame({em0400::kId, em0404::kId, em0402::kId, em0403::kId, em0406::kId}); });
    });
    ASSERT_FALSE(HasFatalFailure());
    const auto has = [&](const char* pattern) { return CountMatching(five.entries, pattern); };
    EXPECT_EQ(has("action 0"), 1) << "the wait";
    EXPECT_EQ(has("action 29"), 1) << "the dive";
    EXPECT_EQ(has("action 30"), 1) << "the emergence";
    EXPECT_EQ(has("action 31"), 1) << "the chase";
    EXPECT_EQ(has("action 33"), 1) << "the lunge";
    ExpectAlike(five, one);
}

} // namespace
