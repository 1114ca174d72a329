/*
 * Plays through the shooting gallery's score: shots bought with tokens, points for kills with a
 * bonus for pairs, and the payout into the player's currency. Fire hands out a serial that ShotHit
 * takes back, Kill scores, EndFrame moves time on, and TallyStep pays in steps once StartTally has
 * been called. The payout lands in global progress, so the fixture clears that around each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "scene/GalleryScore.h"
#include "state/GameProgress.h"
#include "state/HudStatusWord.h"

namespace {

struct GalleryScoreTest : ::testing::Test {
    void SetUp() override { cGameProgress::Clear(); }
    void TearDown() override { cGameProgress::Clear(); }
};

TEST_F(GalleryScoreTest, ShotsFromTokens)
{
    cGalleryScore g;
    g.Init(0);
    EXPECT_EQ(g.ShotsLeft(), 0);
    EXPECT_EQ(g.Fire(), -1) << "no tokens: nothing to fire";
    EXPECT_TRUE(g.LowShotStart());
    // A token is worth 3 shots: 3 tokens give 9 and still count as a low start, while 4 give 12
    // and do not.
    g.Init(3);
    EXPECT_EQ(g.ShotsLeft(), 9);
    EXPECT_TRUE(g.LowShotStart()) << "at most 9 shots";
    g.Init(4);
    EXPECT_FALSE(g.LowShotStart());
    EXPECT_EQ(g.Fire(), 10) << "serials start at 10";
    EXPECT_EQ(g.Fire(), 11);
    EXPECT_EQ(g.ShotsLeft(), 10);
}

// Kills in order, each with the frames before it and whether a shot
// missed in between; the points each gives.
TEST_F(GalleryScoreTest, PairsOfOneTypeGiveTheBonus)
{
    struct Kill {
        int type;
        int framesBefore;
        bool missBefore;
        int points;
    };
    struct Case {
        const char* what;
        std::vector<Kill> kills;
    };
    // Types 0, 1 and 2 give 3, 10 and 5 points, and the pair bonus adds 10. A bonus uses the pair
    // up, so a third kill of the type starts a new one: 10, 20, 10, 20.
    const Case cases[] = {
        {"a pair", {{0, 1, false, 3}, {0, 10, false, 13}}},
        {"other types", {{0, 1, false, 3}, {2, 1, false, 5}, {1, 1, false, 10}}},
        {"a miss between", {{2, 1, false, 5}, {2, 1, true, 5}}},
        {"180 frames between", {{2, 1, false, 5}, {2, 181, false, 5}}},
        {"179 frames between", {{2, 1, false, 5}, {2, 179, false, 15}}},
        {"a third of the type", {{1, 1, false, 10}, {1, 1, false, 20}, {1, 1, false, 10}, {1, 1, false, 20}}},
    };
    for (const Case& c : cases) {
        cGalleryScore g;
        g.Init(10);
        int total = 0;
        for (const Kill& k : c.kills) {
            for (int f = 0; f < k.framesBefore; ++f)
                g.EndFrame();
            // The serial is dropped without a ShotHit, which makes the shot a miss and breaks the
            // pair.
            if (k.missBefore)
                g.Fire();
            g.ShotHit(g.Fire());
            EXPECT_EQ(g.Kill(k.type), k.points) << c.what;
            EXPECT_EQ(g.BonusThisFrame(), k.points > GalleryScore::PointsOf(k.type)) << c.what;
            total += k.points;
        }
        EXPECT_EQ(g.Points(), total) << c.what;
        EXPECT_EQ(g.KillsSinceSpecial(), static_cast<int>(c.kills.size())) << c.what;
    }
}

TEST_F(GalleryScoreTest, QuittingPaysPointsThenShots)
{
    cGalleryScore g;
    g.Init(2); // 6 shots
    for (int i = 0; i < 2; ++i)
        g.ShotHit(g.Fire());
    g.Kill(2); // 5 points, 4 shots left
    ASSERT_EQ(g.Points(), 5);
    ASSERT_EQ(g.ShotsLeft(), 4);
    EXPECT_EQ(g.TallyStep(), 1) << "waits for the confirm";
    g.StartTally();
    std::vector<int> paid;
    HudStatusTimer.store(0);
    // Each pass takes one tally step, and the cap of 20 ends the loop if the tally never finishes.
    for (int i = 0; i < 20 && g.TallyStep(); ++i) {
        paid.push_back(gGameProgress.currency);
        // exchange sets the timer back to 0, so the next payment has to start it again to pass.
        EXPECT_EQ(HudStatusTimer.exchange(0), kHudStatusShowFrames) << "each payment shows the counter";
    }
    EXPECT_TRUE(g.Finished());
    // The 5 points pay 500 by the third step, then the 4 shots left add 800, which makes 1300.
    ASSERT_GE(paid.size(), 3u);
    EXPECT_EQ(paid[2], 500) << "the points first";
    EXPECT_EQ(gGameProgress.currency, 1300) << "then 200 for each shot";
    EXPECT_EQ(g.TallyStep(), 0);

    cGameProgress::Clear();
    g.Init(1); // 3 shots, no points: the uneven split pays the rest at the end
    g.StartTally();
    while (g.TallyStep()) {
    }
    // Three shots at 200 each, with nothing lost to rounding between the steps.
    EXPECT_EQ(gGameProgress.currency, 600);
}

TEST_F(GalleryScoreTest, StickShapingAndBonusCounts)
{
    struct Case {
        int stick;
        bool pad;
        float out;
    };
    // A pad value comes out as (stick - 400) / 600, held to 1: 702 gives 302 / 600 = 0.5033. 401
    // still counts as 0, and negative values mirror the positive ones.
    const Case cases[] = {{0, true, 0.0f},      {400, true, 0.0f},     {401, true, 0.0f}, {402, true, 0.0033333f}, {702, true, 0.5033333f},
                          {1002, true, 1.0f},   {2000, true, 1.0f},    {-702, true, -0.5033333f}, {-5000, true, -1.0f},
                          {300, false, 0.3f},   {5, false, 0.0f},      {-11, false, -0.006f}};
    for (const Case& c : cases)
        EXPECT_NEAR(GalleryScore::ShapeStick(c.stick, c.pad), c.out, 1e-4f) << c.stick << " " << c.pad;

    gGameProgress.bonusA = 3;
    gGameProgress.bonusB = 2;
    AdjustBonusCounts();
    EXPECT_EQ(gGameProgress.bonusA, 2);
    EXPECT_EQ(gGameProgress.bonusB, 0);
}

} // namespace
