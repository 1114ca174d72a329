// The arena challenge record: setters, predicates under their rule words,
// and the air time.

#include "player/PlayerChallenge.h"

#include <gtest/gtest.h>

namespace {

TEST(PlayerChallengeTest, PredicatesFollowTheirRules)
{
    cPlayerChallenge c;
    c.mHandAttackCount = c.mFootAttackCount = 50;
    EXPECT_EQ(c.IsHandLimitReached(), 0) << "limits off without rule 2";
    EXPECT_EQ(c.IsFootLimitReached(), 0);
    c.StartChallenge();
    // A budget of 0 counts as spent at once, and setting any budget here also turns the hit count
    // mode on.
    c.SetHitBudget(0);
    EXPECT_EQ(c.mHitCountMode, 1);
    EXPECT_EQ(c.IsHitBudgetSpent(), 1);
    c.SetHitBudget(3);
    EXPECT_EQ(c.IsHitBudgetSpent(), 0);
    c.SetDefeatGoal(2);
    EXPECT_EQ(c.IsDefeatGoalReached(), 0);
    c.mDefeatCount = 2;
    EXPECT_EQ(c.IsDefeatGoalReached(), 1);
    struct cCase {
        int hand, foot;
        int handReached, footReached;
    };
    const cCase cases[] = {{0, 0, 0, 0}, {3, 0, 1, 0}, {2, 5, 0, 1}, {9, 9, 1, 1}};
    for (const cCase& k : cases) {
        // Setting the limits also restarts both counts. The third case relies on it: the second
        // left 3 hand attacks, and 2 more on top would pass the limit of 3, yet the hand limit
        // must read as not reached. A limit is reached on equality, as 5 foot attacks of 5 show.
        c.SetAttackLimits(3, 5);
        for (int i = 0; i < k.hand; ++i)
            c.CountHand();
        for (int i = 0; i < k.foot; ++i)
            c.CountFoot();
        EXPECT_EQ(c.IsHandLimitReached(), k.handReached) << k.hand;
        EXPECT_EQ(c.IsFootLimitReached(), k.footReached) << k.foot;
    }
    // Raised by hand so that the end of the challenge has a rule word to clear.
    c.mChallengeRule7 = 1;
    c.EndChallenge();
    EXPECT_EQ(c.mChallengeActive, 0);
    EXPECT_EQ(c.mChallengeRule7, 0);
    EXPECT_EQ(c.IsHandLimitReached(), 0);
    EXPECT_EQ(c.mHandAttackLimit, 3) << "limits keep their values";
}

TEST(PlayerChallengeTest, AirTimeRunsOutAndLandingRefillsIt)
{
    cPlayerChallenge c;
    c.StartChallenge();
    c.SetAirTimeLimit(120.0f);
    int upAt = -1;
    for (int f = 1; f <= 130; ++f) {
        EXPECT_EQ(c.StepAirTime(false, 1.0f), 0);
        // Only the first frame that reports the time as up is kept. Steps of 1.0 against 120 make
        // that frame 120, not 121.
        if (upAt < 0 && c.IsAirTimeUp() != 0)
            upAt = f;
    }
    EXPECT_EQ(upAt, 120);
    EXPECT_EQ(c.StepAirTime(true, 1.0f), 1) << "the landing after counting is noticed";
    EXPECT_EQ(c.IsAirTimeUp(), 0);
    EXPECT_EQ(c.StepAirTime(true, 1.0f), 0) << "nothing counted since";
    c.EndChallenge();
    EXPECT_EQ(c.IsAirTimeUp(), 0);
}

} // namespace
