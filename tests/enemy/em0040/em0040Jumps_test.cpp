// The em0040's jumps, landing, fall, shot ring and down: the take-off's
// speeds by the distance with the far side alternating, the air rules, the
// back landing's flourish by difficulty, the ring fired once per action at
// the first frame of flag 6 and the down's two lengths.

#include "enemy/em0040/Em0040World.h"

#include "fixtures/motion/MotWriter.h"
#include "fixtures/motion/SeqWriter.h"
#include "hit/cAtHit.h"
#include "hw/math/cRandom.h"
#include "state/GameProgress.h"

#include <gtest/gtest.h>

namespace {

using em0040test::At;
using em0040test::cArmouredWorld;

// The shot ring's and the rise's motions (30 frames, once) and the ring's
// sequence with flag 6 on frames 4 to 12.
std::vector<fixtures::DatMember> AirMembers()
{
    fixtures::MotSpec m;
    m.frameCount = 30;
    fixtures::SeqSpec s;
    fixtures::SeqFlagWindowSpec w;
    w.start = 4.0f;
    w.end = 12.0f;
    w.a = 0x80000000u >> 6;
    s.flagWindows.push_back(w);
    return {{"em0040_320.mot", "mot", fixtures::WriteMot(m)},
            {"em0040_320_0.seq", "seq", fixtures::WriteSeq(s)},
            {"em0040_304.mot", "mot", fixtures::WriteMot(m)}};
}

class Em0040JumpsTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.packsReady);
        ASSERT_NE(world.Player(At(0.0f, 0.0f)), nullptr);
        savedDifficulty = gGameProgress.difficulty;
    }
    void TearDown() override { gGameProgress.difficulty = savedDifficulty; }
    // An em0040 out of sight (the attack decision keeps out of it) in the
    // action at the step.
    em0040* In(int action, int step, int parameter)
    {
        em0040* e = world.Enemy(em0040::kFirstId);
        if (e == nullptr)
            return nullptr;
        e->playerInSight = 0;
        e->playerHeight = 0.0f;
        e->timeScale = 1.0f;
        e->SetAction(0, action, step, parameter);
        return e;
    }
    cArmouredWorld world{AirMembers()};
    int savedDifficulty = 0;
};

TEST_F(Em0040JumpsTest, TheTakeOffSpeedsByDistanceAndForm)
{
    struct cCase {
        float distSq, height;
        int parameter, toggle;
        float x, y, z;
        int side;
    };
    const cCase cases[] = {
        // 20 units: the cap, and past 6 units a side that alternates.
        {400.0f, 0.0f, 0, 0, -0.15f, 0.3f, 0.2f, 2},
        {400.0f, 0.0f, 0, 1, 0.15f, 0.3f, 0.2f, 3},
        // 2 units: the floor; 5 units: (5 - 1.5) / 30.
        {4.0f, 0.0f, 0, 0, 0.0f, 0.3f, 0.1f, 0},
        {25.0f, 4.0f, 0, 0, 0.0f, 0.4f, 3.5f / 30.0f, 0},
        // The back jump and the side forms.
        {400.0f, 0.0f, 1, 0, 0.0f, 0.3f, -0.5f, 1},
        {400.0f, 0.0f, 2, 0, 0.0f, 0.3f, 0.0f, 2},
        {400.0f, 0.0f, 3, 0, 0.0f, 0.3f, 0.0f, 3},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.distSq << " p" << c.parameter << " t" << c.toggle);
        em0040* e = In(em0040::kActJump, 2, c.parameter);
        ASSERT_NE(e, nullptr);
        e->playerDistSq = c.distSq;
        e->playerHeight = c.height;
        e->sideJumpToggle = c.toggle;
        e->ActJump();
        EXPECT_FLOAT_EQ(e->velocity.x, c.x);
        EXPECT_FLOAT_EQ(e->velocity.y, c.y);
        EXPECT_FLOAT_EQ(e->velocity.z, c.z);
        EXPECT_EQ(e->workCount, c.side);
        EXPECT_EQ(e->step, 3);
        EXPECT_EQ(e->workTimer, 15.0f);
        EXPECT_EQ(e->gravity, 0.02f);
        EXPECT_EQ(e->sideJumpToggle, c.toggle + (c.parameter == 0 && c.distSq > 36.0f ? 1 : 0));
    }
}

TEST_F(Em0040JumpsTest, TheAirRulesLandVanishOrFlyOn)
{
    struct cCase {
        int action, step, parameter;
        std::int32_t ground;
        float vy;
        int next, nextParameter;
    };
    const cCase cases[] = {
        // Down on the ground lands, the back jump with its parameter.
        {em0040::kActJump, 3, 1, 1, 0.0f, em0040::kActLand, 1},
        {em0040::kActJump, 3, 0, 1, -0.1f, em0040::kActLand, 0},
        // Still rising, or in the air: flies on.
        {em0040::kActJump, 3, 0, 1, 0.1f, em0040::kActJump, 0},
        {em0040::kActJump, 3, 0, 0, -1.0f, em0040::kActJump, 0},
        // Falling far too fast vanishes.
        {em0040::kActJump, 3, 0, 0, -1.81f, em0040::kActVanish, 0},
        {em0040::kActFall, 1, 0, 0, -1.81f, em0040::kActVanish, 0},
        // The jump decides only in the air step, the fall from its second frame.
        {em0040::kActJump, 1, 0, 1, 0.0f, em0040::kActJump, 0},
        {em0040::kActFall, 0, 0, 1, 0.0f, em0040::kActFall, 0},
        {em0040::kActFall, 1, 0, 1, 0.0f, em0040::kActLand, 0},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.action << " step " << c.step << " vy " << c.vy);
        em0040* e = In(c.action, c.step, c.parameter);
        ASSERT_NE(e, nullptr);
        e->groundFlag = c.ground;
        e->velocity.y = c.vy;
        // Before the path check.
        e->workTimer = 5.0f;
        if (c.action == em0040::kActJump)
            e->CheckJump();
        else
            e->CheckFall();
        EXPECT_TRUE(e->IsAction(0, c.next)) << e->action;
        EXPECT_EQ(e->parameter, c.nextParameter);
    }
    em0040* e = In(em0040::kActJump, 3, 1);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->CheckJumpPath(1), 0) << "the back jump's path is never checked";
}

TEST_F(Em0040JumpsTest, TheBackLandingFlourishesHalfTheTimeOnlyBelowDifficultyThree)
{
    // Without the landing motions in the pack the landing ends at once.
    gRandom.SetSeed(88);
    struct cCase {
        int difficulty, parameter;
        bool flourishes;
    };
    for (const cCase& c : {cCase{0, 1, true}, {2, 1, true}, {3, 1, false}, {4, 1, false}, {0, 0, false}}) {
        SCOPED_TRACE(testing::Message() << "difficulty " << c.difficulty << " p" << c.parameter);
        gGameProgress.difficulty = c.difficulty;
        int flourishes = 0, idles = 0;
        for (int i = 0; i < 24; ++i) {
            em0040* e = In(em0040::kActLand, 0, c.parameter);
            ASSERT_NE(e, nullptr);
            e->ActLand();
            flourishes += e->action == 10 ? 1 : 0;
            idles += e->action == em0040::kActIdle ? 1 : 0;
        }
        EXPECT_EQ(flourishes > 0, c.flourishes) << flourishes;
        EXPECT_EQ(flourishes + idles, 24);
        EXPECT_GT(idles, 0);
    }
}

TEST_F(Em0040JumpsTest, TheShotRingFiresOncePerActionAtTheFirstFrameOfFlagSix)
{
    em0040* e = In(em0040::kActShotRing, 0, 0);
    ASSERT_NE(e, nullptr);
    for (int ring = 0; ring < 2; ++ring) {
        SCOPED_TRACE(ring);
        e->SetAction(0, em0040::kActShotRing, 0, 0);
        // The frame the ring fired (the armed word falls) against the first
        // frame of flag 6.
        int frames = 0, firstFlag = -1, fired = -1, rearmed = 0;
        std::int32_t armed = 0;
        for (; frames < 40 && e->action == em0040::kActShotRing; ++frames) {
            e->ActShotRing();
            EXPECT_EQ(e->attackFlag, 1);
            EXPECT_EQ(e->strikeFlag, 1);
            if (firstFlag < 0 && e->motion.seq.TestFlagA(6) != 0)
                firstFlag = frames;
            if (frames > 0 && armed != 0 && e->workCount == 0)
                fired = frames;
            rearmed += frames > 0 && armed == 0 && e->workCount != 0 ? 1 : 0;
            armed = e->workCount;
        }
        EXPECT_TRUE(e->IsAction(0, em0040::kActIdle)) << e->action;
        EXPECT_GT(frames, 12) << "the motion ran through its window";
        EXPECT_GT(firstFlag, 0);
        EXPECT_EQ(fired, firstFlag);
        EXPECT_EQ(rearmed, 0);
    }
    // Stunned: the row's check hands it on to 30.
    e->SetAction(0, em0040::kActShotRing, 1, 0);
    e->stunTimer = 5.0f;
    e->CheckStunned();
    EXPECT_TRUE(e->IsAction(0, em0040::kActStunned));
}

TEST_F(Em0040JumpsTest, TheDownLiesThirtyFramesOrThreeHundredThenGetsUp)
{
    for (const int parameter : {0, 1}) {
        SCOPED_TRACE(parameter);
        const int frames = parameter != 0 ? 300 : 30;
        em0040* e = In(em0040::kActDown, 0, parameter);
        ASSERT_NE(e, nullptr);
        for (int i = 1; i < frames; ++i)
            e->ActDown();
        EXPECT_TRUE(e->IsAction(0, em0040::kActDown));
        EXPECT_EQ(e->downFlag, 1);
        e->ActDown();
        EXPECT_TRUE(e->IsAction(0, em0040::kActGetUp));
    }
}

TEST_F(Em0040JumpsTest, TheLeapsThirdPhaseFliesByDistanceThenTakesOffOnItsSide)
{
    struct cCase {
        float dist;
        int parameter;
        float z, x;
        int toggle;
    };
    const cCase cases[] = {
        {2.6f, 0, 1.1f / 30.0f, 0.15f, 1},
        {2.8f, 0, 0.2f, 0.15f, 1},
        {1.0f, 1, 0.0f, -0.15f, 0},
        {20.0f, 1, 0.2f, -0.15f, 0},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dist << " p" << c.parameter);
        em0040* e = In(em0040::kActLeap, 4, c.parameter);
        ASSERT_NE(e, nullptr);
        e->playerDistSq = c.dist * c.dist;
        e->sideJumpToggle = 7;
        // The phase's motion is not in the pack: it ends in this frame.
        e->ActLeap();
        EXPECT_NEAR(e->velocity.z, c.z, 1e-5f);
        EXPECT_FLOAT_EQ(e->velocity.x, c.x);
        EXPECT_TRUE(e->IsActionStep(0, em0040::kActJump, 2)) << e->action;
        EXPECT_EQ(e->parameter, 0);
        EXPECT_EQ(e->sideJumpToggle, c.toggle);
    }
    // The first two phases hold it in the air.
    em0040* e = In(em0040::kActLeap, 0, 0);
    ASSERT_NE(e, nullptr);
    e->velocity = D3DXVECTOR4(0.0f, -0.5f, 0.3f, 1.0f);
    e->ActLeap();
    EXPECT_EQ(e->gravityOn, 0);
    EXPECT_EQ(e->velocity.y, 0.0f);
    EXPECT_EQ(e->step, 2);
}

TEST_F(Em0040JumpsTest, ADiveThatMissedByFlagFourFallsAndOneThatHitLands)
{
    struct cCase {
        std::int32_t hit, ground;
        int next;
    };
    for (const cCase& c : {cCase{0, 0, em0040::kActFall}, {1, 0, 15}, {1, 1, em0040::kActLand}}) {
        SCOPED_TRACE(testing::Message() << "hit " << c.hit << " ground " << c.ground);
        em0040* e = In(15, 1, 0);
        ASSERT_NE(e, nullptr);
        e->workCount = c.hit;
        e->groundFlag = c.ground;
        e->velocity.y = 0.0f;
        e->motion.seq.SetFlagA(4);
        e->CheckDiveAttack();
        EXPECT_TRUE(e->IsAction(0, c.next)) << e->action;
        EXPECT_FLOAT_EQ(e->velocity.y, -0.2f) << "outside the hover it dives";
    }
}

TEST_F(Em0040JumpsTest, TheRiseTakesItsHardSequenceOnlyInTheTimedStateAndDivesAfterAHit)
{
    struct cCase {
        int difficulty;
        bool timed;
        std::int32_t hit;
        int parameter, next;
    };
    const cCase cases[] = {
        {4, false, 0, 0, em0040::kActFall},
        {0, true, 0, 1, em0040::kActFall},
        {1, false, 1, 0, 15},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "difficulty " << c.difficulty << " timed " << c.timed);
        gGameProgress.difficulty = c.difficulty;
        em0040* e = In(16, 0, 0);
        ASSERT_NE(e, nullptr);
        if (c.timed)
            e->BeginTimedState(600);
        e->ActRisingAttack();
        EXPECT_EQ(e->parameter, c.parameter);
        e->seqAttackVolume(0).hit.store(c.hit);
        for (int i = 0; i < 40 && e->action == 16; ++i)
            e->ActRisingAttack();
        EXPECT_TRUE(e->IsAction(0, c.next)) << e->action;
    }
}

} // namespace
