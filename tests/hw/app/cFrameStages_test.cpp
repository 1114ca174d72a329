#include "hw/app/cFrameStages.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int kSkip = Hw::cFrameStages::kSkippedPresents;

// Presents `count` frames of stage `code`, each `interval` ms after the
// last, the last `waited` ms of each spent in the pacer's wait.
void Play(Hw::cFrameStages& stages, double& now, int code, int count, double interval, double waited)
{
    for (int i = 0; i < count; ++i) {
        now += interval;
        stages.Present(code, now, waited);
    }
}

TEST(FrameStages, ASpanCountsItsIntervalsPastTheSkippedPresentsWithTheirBusyPart)
{
    Hw::cFrameStages stages;
    double now = 1000.0;
    Play(stages, now, 7, 100, 20.0, 5.0);
    ASSERT_EQ(stages.Stages().size(), 1u);
    const Hw::cFrameStages::cStage& s = stages.Stages()[0];
    EXPECT_EQ(s.code, 7);
    // The first present opens the span; its next kSkip intervals go uncounted.
    EXPECT_EQ(s.frames, static_cast<std::uint64_t>(100 - 1 - kSkip));
    EXPECT_NEAR(s.seconds, s.frames * 0.020, 1e-9);
    EXPECT_NEAR(s.busy, s.frames * 0.015, 1e-9);
    EXPECT_DOUBLE_EQ(s.worst, 20.0);
}

TEST(FrameStages, EachReturnToAStageIsANewSpanAndTheChangesIntervalsCountNowhere)
{
    Hw::cFrameStages stages;
    double now = 0.0;
    // Stage 1, then a slow change into 2 (its first intervals long: a room's
    // first draws), back to 1, and a span of 3 too short to count.
    Play(stages, now, 1, 50, 16.0, 0.0);
    Play(stages, now, 2, 1, 500.0, 0.0);
    Play(stages, now, 2, kSkip, 100.0, 0.0);
    Play(stages, now, 2, 40, 25.0, 0.0);
    Play(stages, now, 1, 60, 16.0, 0.0);
    Play(stages, now, 3, 10, 16.0, 0.0);
    const std::vector<Hw::cFrameStages::cStage>& s = stages.Stages();
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0].code, 1);
    EXPECT_EQ(s[1].code, 2);
    EXPECT_EQ(s[2].code, 3);
    EXPECT_EQ(s[0].frames, static_cast<std::uint64_t>((50 - 1 - kSkip) + (60 - 1 - kSkip)));
    EXPECT_DOUBLE_EQ(s[0].worst, 16.0);
    EXPECT_EQ(s[1].frames, 40u);
    EXPECT_NEAR(s[1].seconds, 1.0, 1e-9);
    EXPECT_DOUBLE_EQ(s[1].worst, 25.0);
    EXPECT_EQ(s[2].frames, 0u);
    EXPECT_EQ(s[2].seconds, 0.0);
}

TEST(FrameStages, ALongIntervalInsideASpanIsItsWorstAndAWaitLongerThanItsIntervalLeavesNoBusyTime)
{
    Hw::cFrameStages stages;
    double now = 0.0;
    Play(stages, now, 4, 40, 16.0, 30.0);
    Play(stages, now, 4, 1, 90.0, 0.0);
    Play(stages, now, 4, 9, 16.0, 30.0);
    ASSERT_EQ(stages.Stages().size(), 1u);
    const Hw::cFrameStages::cStage& s = stages.Stages()[0];
    EXPECT_EQ(s.frames, static_cast<std::uint64_t>(50 - 1 - kSkip));
    EXPECT_DOUBLE_EQ(s.worst, 90.0);
    EXPECT_NEAR(s.busy, 0.090, 1e-9);
    stages.Clear();
    EXPECT_TRUE(stages.Stages().empty());
}

} // namespace
