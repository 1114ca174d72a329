// The em0040's idle decision (action 3's check) over the distance bands and
// the spacing ring, its step draw, the approach's flag-4 window and the
// step's ends.

#include "enemy/em0040/Em0040World.h"

#include "hw/math/cRandom.h"
#include "obj/SlowMotionManager.h"
#include "obj/TargetManager.h"

#include <gtest/gtest.h>

namespace {

using em0040test::At;
using em0040test::cArmouredWorld;

class Em0040IdleTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.packsReady);
        ASSERT_NE(world.Player(At(0.0f, 0.0f)), nullptr);
    }
    // An idle em0040 with the player so far off (squared) and the spacing;
    // out of sight, so the attack decision keeps out of it.
    em0040* Idle(float distSq, float spacingSq)
    {
        em0040* e = world.Enemy(em0040::kFirstId);
        if (e == nullptr)
            return nullptr;
        e->playerInSight = 0;
        e->playerDistSq = distSq;
        e->spacingDistSq = spacingSq;
        e->playerHeight = 0.0f;
        e->velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        return e;
    }
    // The bank with the glows of the flourish and the get-up.
    cArmouredWorld world{{em0040test::EffectBank({0, 1, 2, 12, 92})}};
};

TEST_F(Em0040IdleTest, TheIdleDecidesByTheDistanceBandsAndTheSpacingRing)
{
    struct cCase {
        float distSq, spacingSq;
        int action, parameter;
    };
    const cCase cases[] = {
        // Exactly 8 units stays; 8.01 approaches; past 15 it jumps.
        {64.0f, 1.44f, 3, 0},
        {8.01f * 8.01f, 1.44f, 4, 0},
        {225.5f, 1.44f, 6, 0},
        // Another enemy nearer: steps back only under 6 units, idles to 10.
        {35.9f, 64.0f, 5, 1},
        {37.0f, 64.0f, 3, 0},
        {99.0f, 64.0f, 3, 0},
        // Inside the close ring: stays.
        {1.0f, 1.44f, 3, 0},
        // 6 units and nearer outside the ring: stays.
        {36.0f, 1.44f, 3, 0},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.distSq << " " << c.spacingSq);
        em0040* e = Idle(c.distSq, c.spacingSq);
        ASSERT_NE(e, nullptr);
        e->CheckIdle();
        EXPECT_TRUE(e->IsAction(0, c.action)) << e->action;
        EXPECT_EQ(e->parameter, c.parameter);
    }
}

TEST_F(Em0040IdleTest, TheStepBandDrawsFiveToOneToOne)
{
    gRandom.SetSeed(4040);
    int counts[4] = {};
    constexpr int kDraws = 700;
    em0040* e = Idle(49.0f, 1.44f);
    ASSERT_NE(e, nullptr);
    for (int i = 0; i < kDraws; ++i) {
        e->SetAction(0, em0040::kActIdle, 1, 0);
        e->CheckIdle();
        ASSERT_TRUE(e->IsAction(0, em0040::kActEvade));
        ASSERT_GE(e->parameter, 0);
        ASSERT_LE(e->parameter, 3);
        ++counts[e->parameter];
    }
    EXPECT_EQ(counts[1], 0) << "never the back step";
    EXPECT_NEAR(counts[0], kDraws * 5 / 7, 60);
    EXPECT_NEAR(counts[2], kDraws / 7, 35);
    EXPECT_NEAR(counts[3], kDraws / 7, 35);
}

TEST_F(Em0040IdleTest, APlayerOnALedgeStartsTheJumpAndFallingFastVanishes)
{
    em0040* e = Idle(100.0f, 1.44f);
    ASSERT_NE(e, nullptr);
    e->playerHeight = 4.0f;
    e->CheckIdle();
    EXPECT_TRUE(e->IsAction(0, 6));
    e = Idle(100.0f, 1.44f);
    ASSERT_NE(e, nullptr);
    e->velocity.y = -0.61f;
    e->CheckIdle();
    EXPECT_TRUE(e->IsAction(0, em0040::kActVanish));
}

TEST_F(Em0040IdleTest, TheApproachDecidesOnlyInItsWindow)
{
    em0040* e = Idle(1.0f, 1.44f);
    ASSERT_NE(e, nullptr);
    e->SetAction(0, em0040::kActApproach, 1, 0);
    // No sequence window (flag 4 off): it keeps walking though arrived.
    e->CheckApproach();
    EXPECT_TRUE(e->IsAction(0, em0040::kActApproach));
    // Stunned: 30 at once, window or not.
    e->stunTimer = 10.0f;
    e->CheckApproach();
    EXPECT_TRUE(e->IsAction(0, em0040::kActStunned));
}

TEST_F(Em0040IdleTest, AStepThatEndsInTheAirFallsAndAnAirStepLands)
{
    // Without the step motions in the pack each step ends in its first frame.
    struct cCase {
        std::int32_t ground;
        int next;
    };
    for (const cCase& c : {cCase{0, 7}, {1, 3}}) {
        SCOPED_TRACE(c.ground);
        em0040* e = Idle(49.0f, 1.44f);
        ASSERT_NE(e, nullptr);
        e->SetAction(0, em0040::kActEvade, 0, 0);
        e->groundFlag = c.ground;
        e->ActStep();
        EXPECT_TRUE(e->IsAction(0, c.next)) << e->action;
        if (c.ground == 0) {
            EXPECT_EQ(e->flinchLock, 120.0f);
            EXPECT_FLOAT_EQ(e->velocity.y, 0.1f);
        }
    }
    // The air step that is on the ground at its end lands (8).
    em0040* e = Idle(49.0f, 1.44f);
    ASSERT_NE(e, nullptr);
    e->SetAction(0, em0040::kActEvade, 1, 4);
    EXPECT_EQ(e->PlayMotion(0x024, 0.0f), 0) << "the pack has no air step";
    e->groundFlag = 1;
    e->ActStep();
    EXPECT_TRUE(e->IsAction(0, 8));
}

} // namespace

namespace {

// The flourish's and the get-up's glows ride the motion's handle: the
// next motion ends them.
TEST_F(Em0040IdleTest, TheFlourishAndGetUpGlowsEndWithTheirMotions)
{
    ASSERT_NE(world.Make(em004f::kId, ObjSpawnInfo{}, false), nullptr) << "the family's bank";
    for (const int action : {10, 27}) {
        SCOPED_TRACE(action);
        em0040* e = world.Enemy(em0040::kFirstId);
        ASSERT_NE(e, nullptr);
        e->poseFlag = 0;
        e->SetAction(0, action, 0, 0);
        (e->*em0040::ActionExecTable[action])();
        EXPECT_GE(e->motionEffects.effectB.Count(), 1);
        e->PlayMotion(0x000, 0.0f);
        EXPECT_EQ(e->motionEffects.effectB.Count(), 0);
    }
}

// Both deaths end the motion's effects at once (the fading ones over ten
// frames); a death in slow motion is tallied.
TEST_F(Em0040IdleTest, TheDeathsEndTheMotionsEffectsAndCountSlowMotionKills)
{
    ASSERT_NE(world.Make(em004f::kId, ObjSpawnInfo{}, false), nullptr) << "the family's bank";
    for (const int action : {em0040::kActDeath, em0040::kActVanishDeath}) {
        SCOPED_TRACE(action);
        em0040* e = world.Enemy(em0040::kFirstId);
        ASSERT_NE(e, nullptr);
        e->BodyEffect(12, e, 0, &e->motionEffects.effectA);
        e->BodyEffect(12, e, 0, &e->motionEffects.effectB);
        ASSERT_EQ(e->motionEffects.effectA.Count(), 1);
        ASSERT_EQ(e->motionEffects.effectB.Count(), 1);
        TargetManager::Update();
        const int before = gSlowMotionKillCount;
        SlowMotionManager::primaryRunning.store(1);
        e->SetAction(0, action, 0, 0);
        e->RunAction();
        SlowMotionManager::primaryRunning.store(0);
        EXPECT_EQ(e->motionEffects.effectA.Count(), 0);
        EXPECT_EQ(e->motionEffects.effectB.Count(), 0);
        TargetManager::Update();
        EXPECT_EQ(gSlowMotionKillCount, before + (action == em0040::kActDeath ? 1 : 0));
    }
}

} // namespace
