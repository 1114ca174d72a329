// The em0050's finisher set in-process (room 0x191, set 8 alone: the
// armoured em0050, the gauge kept at 400, strikes and the gauge prompt
// taken twice, no developer hit), from a fixed seed on five "MoveJob" workers
// and again on one: every frame the em0050 (action, step, parameter, hit
// points, place to a hundredth) and the player's vitality fold into one
// hash, the same on both; the lines it logs are the same on both. The
// strikes stun it first (action 33); the first takedown (302) leaves it
// standing and the second finishes it: its half (47), its death (49) and
// its drop, once.

#include "AppDemoSetRun.h"

#include "demodata/DemoEm0050.h"
#include "enemy/em0050.h"

#include <string>

// Named: the unity build joins the app tests' files.
namespace em0050_app {

constexpr std::uint32_t kArmouredSeed = 0x50e5;
// Past the strikes, both takedowns and the death.
constexpr int kTakedownFrames = 2100;

struct AppDemoEm0050 : AppDemoSetRun {
    void Play(cObjectsTrace& trace)
    {
        AppDemoSetRun::Play(kArmouredSeed, kTakedownFrames, "em0050", trace.entries,
                            [&trace] { trace.FoldFrame({em0050::kId}); });
    }
};

TEST_F(AppDemoEm0050, TheGaugePromptsTakedownPlaysAlikeOnFiveWorkersAndOnOne)
{
    cObjectsTrace five, one;
    PlayOnFiveThenOne(demodata::kEm0050FinisherSettingsName, [&](int run) { Play(run == 0 ? five : one); });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(five.mostObjects, 1);
    const auto has = [&](const char* pattern) { return CountMatching(five.entries, pattern); };
    EXPECT_EQ(has("id 20050 hp 10000"), 1);
    EXPECT_EQ(has("stunned by the hits"), 1) << "the strikes on its first volume";
    EXPECT_EQ(has("action 33"), 1) << "the stun";
    EXPECT_EQ(has("action 47"), 1) << "the takedown's half";
    EXPECT_EQ(has("survives the last blow, [0-9]+ hit points"), 1) << "the first takedown leaves it standing";
    EXPECT_EQ(has("finished by the last blow"), 1);
    EXPECT_EQ(has("action 49"), 1) << "its death";
    EXPECT_EQ(has("drops"), 1);
    ExpectAlike(five, one);
    RecordProperty("frame_hash_five_workers", std::to_string(five.frameHash.value));
    RecordProperty("frame_hash_one_worker", std::to_string(one.frameHash.value));
}

} // namespace em0050_app

