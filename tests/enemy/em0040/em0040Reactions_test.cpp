// The em0040's light reactions and guard: the flinch by the hit's side, the
// dying flinch's end in 54, the counter roll's threshold, the guard's
// counter window and the deflect's steps.

#include "enemy/em0040/Em0040World.h"

#include "hw/debug/HwDebug.h"
#include "hw/math/cRandom.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using em0040test::At;
using em0040test::cArmouredWorld;

// GoogleTest builds a new fixture for each test, so no state carries over between them. A failed
// ASSERT in SetUp keeps the test body from running, so the bodies can rely on the packs and on a
// player at the origin.
class Em0040ReactionsTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.packsReady);
        ASSERT_NE(world.Player(At(0.0f, 0.0f)), nullptr);
    }
    cArmouredWorld world;
};

TEST_F(Em0040ReactionsTest, TheDirectionalFlinchTakesTheHitsSide)
{
    struct cCase {
        float angle;
        int side;
    };
    // The front is side 0 up to a quarter of pi either way, and the back is side 1 past three
    // quarters of pi. Between them the sign picks 2 (negative) or 3 (positive). An angle exactly
    // on either limit gives 0: 2.3561945 is still 0, while 2.5 is 1.
    const cCase cases[] = {
        {0.0f, 0}, {-0.7853982f, 0}, {0.7853982f, 0}, {-1.0f, 2}, {1.0f, 3}, {2.5f, 1}, {-2.5f, 1},
        {2.3561945f, 0}, {-2.3561945f, 0},
    };
    em0040* e = world.Enemy(em0040::kFirstId);
    ASSERT_NE(e, nullptr);
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.angle);
        e->hitAngle = c.angle;
        // The magnitude is a field of its own, so it is set along with the signed angle to keep
        // the two in agreement.
        e->hitAngleAbs = c.angle < 0.0f ? -c.angle : c.angle;
        EXPECT_EQ(e->FlinchSide(), c.side);
    }
}

TEST_F(Em0040ReactionsTest, AFlinchAtNoHitPointsDiesWithinItsGrace)
{
    for (int a : {em0040::kActFlinch, em0040::kActFlinchDirectional, em0040::kActStagger}) {
        SCOPED_TRACE(a);
        em0040* e = world.Enemy(em0040::kFirstId);
        ASSERT_NE(e, nullptr);
        e->hp = 0;
        e->SetAction(0, a, 0, 0);
        int frames = 0;
        // The count includes the call that switches to the death. The cap of 20 lies above the
        // allowed 15, so a death on call 16 fails on the count and one that never comes fails on
        // the action.
        for (; frames < 20 && e->action == a; ++frames) {
            e->timeScale = 1.0f;
            e->RunAction();
        }
        EXPECT_TRUE(e->IsAction(0, em0040::kActDeath));
        EXPECT_LE(frames, 15);
    }
}

TEST_F(Em0040ReactionsTest, TheCounterRollNeedsSeventyDamage)
{
    gRandom.SetSeed(70);
    struct cCase {
        int damage;
        bool counters;
    };
    // One point apart, to pin the threshold: 69 must never counter in 40 tries, 70 must do so at
    // least once. The roll is random, so only whether it happened is compared, not how often.
    for (const cCase& c : {cCase{69, false}, {70, true}}) {
        SCOPED_TRACE(c.damage);
        int counters = 0;
        for (int i = 0; i < 40; ++i) {
            em0040* e = world.Enemy(em0040::kFirstId);
            ASSERT_NE(e, nullptr);
            e->SetAction(0, em0040::kActFlinch, 1, 0);
            e->counterDamage = c.damage;
            e->CounterRoll();
            // Leaving the flinch is the sign of a counter. It uses up the stored damage and opens
            // 15 frames without damage.
            if (e->action != em0040::kActFlinch) {
                ++counters;
                EXPECT_EQ(e->counterDamage, 0);
                EXPECT_EQ(e->noDamageTimer, 15.0f);
            }
        }
        EXPECT_EQ(counters > 0, c.counters) << counters;
    }
}

TEST_F(Em0040ReactionsTest, TheGuardEndsInTheBackOffAndTheDeflectSteps)
{
    em0040* e = world.Enemy(em0040::kFirstId);
    ASSERT_NE(e, nullptr);
    // No guard motion in the pack: it ends at once; near the player it backs off.
    e->playerDistSq = 4.0f;
    e->SetAction(0, em0040::kActGuard, 0, 0);
    e->ActGuard();
    // Either a step or a jump will do as the back-off; parameter 1 is the backward form of both.
    EXPECT_TRUE(e->action == em0040::kActEvade || e->action == 6) << e->action;
    EXPECT_EQ(e->parameter, 1);
    // Squared distances: 4 above is 2 units, 100 here is 10 units, far enough to go back to the
    // idle.
    e->playerDistSq = 100.0f;
    e->SetAction(0, em0040::kActGuard, 0, 0);
    e->ActGuard();
    EXPECT_TRUE(e->IsAction(0, em0040::kActIdle));
    // The deflect runs its three motions, then steps.
    e->SetAction(0, em0040::kActDeflect, 0, 0);
    for (int i = 0; i < 8 && e->action == em0040::kActDeflect; ++i)
        e->ActDeflect();
    EXPECT_TRUE(e->IsAction(0, em0040::kActEvade));
    // The flag is still up after the deflect has handed over to the step.
    EXPECT_EQ(e->deflecting, 1);
}

TEST_F(Em0040ReactionsTest, TheStunHoldsWhileItsTimerRunsThenGetsUp)
{
    em0040* e = world.Enemy(em0040::kFirstId);
    ASSERT_NE(e, nullptr);
    e->dizzyAfterStrike = 1;
    e->stunTimer = 100.0f;
    e->SetAction(0, em0040::kActStunned, 0, 0);
    for (int i = 0; i < 5; ++i)
        e->ActStunned();
    EXPECT_TRUE(e->IsActionStep(0, em0040::kActStunned, 1));
    EXPECT_EQ(e->parameter, 1) << "the linked strike's loop";
    // The timer is cleared by hand instead of being run down. The linked strike's mark must be
    // gone after two more calls, and the third returns to the idle.
    e->stunTimer = 0.0f;
    e->ActStunned();
    e->ActStunned();
    EXPECT_EQ(e->dizzyAfterStrike, 0);
    e->ActStunned();
    EXPECT_TRUE(e->IsAction(0, em0040::kActIdle));
}

TEST_F(Em0040ReactionsTest, AHeavyHitEndsDownOrDyingByItsKind)
{
    // Without their motions in the pack the hits end in their first frame.
    struct cCase {
        int action, hp, next, parameter;
    };
    // At no hit points the first two kinds die with parameter 1, but the spin still goes down
    // first, just as it does at 100.
    const cCase cases[] = {
        {em0040::kActHeavyHit, 100, em0040::kActDown, 0},  {em0040::kActHeavyHit, 0, em0040::kActDeath, 1},
        {em0040::kActHeavyHitB, 100, em0040::kActDown, 0}, {em0040::kActHeavyHitB, 0, em0040::kActDeath, 1},
        {em0040::kActHeavySpin, 100, em0040::kActDown, 0}, {em0040::kActHeavySpin, 0, em0040::kActDown, 0},
        // The heavy turn ends as a light reaction.
        {em0040::kActHeavyTurn, 100, em0040::kActIdle, 0}, {em0040::kActHeavyTurn, 0, em0040::kActDeath, 0},
    };
    // Must exist before the first SetAction, since the log lines checked at the end come from the
    // starts inside the loop.
    Hw::cDebugCapture log;
    for (const cCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.action << " hp " << c.hp);
        em0040* e = world.Enemy(em0040::kFirstId);
        ASSERT_NE(e, nullptr);
        e->hp = c.hp;
        e->SetAction(0, c.action, 0, 0);
        e->ResetFrame();
        // Zeroed after the start, so the 1 expected below can only come from the action's own
        // frame.
        e->slowBlendIn = 0.0f;
        e->RunAction();
        EXPECT_TRUE(e->IsAction(0, c.next)) << e->action;
        EXPECT_EQ(e->parameter, c.parameter);
        // Its one full-speed frame, then the ease back into slow motion;
        // a dying one is not pushed.
        EXPECT_EQ(e->fullSpeed, 1);
        EXPECT_EQ(e->slowBlendIn, 1.0f);
        EXPECT_EQ((e->flags.load() & cObj::kFlagBodyPush) != 0, c.hp >= 1);
        if (c.next == em0040::kActDown) {
            EXPECT_EQ(e->downFlag, 1);
        }
    }
    // No routine starts 42: each start from outside says so.
    const std::string text = log.Text();
    const std::string line = "[em0040] action 42 started from outside";
    const std::size_t first = text.find(line);
    EXPECT_NE(first, std::string::npos) << text;
    // Each action has two rows in the table, so the line is due twice. If the first search found
    // nothing, first + 1 wraps to 0 and this check fails as well.
    EXPECT_NE(text.find(line, first + 1), std::string::npos) << "once a start";
}

TEST_F(Em0040ReactionsTest, TheDriftingCollapseDriftsByItsParameterAndDies)
{
    Hw::cDebugCapture log;
    struct cCase {
        int parameter;
        std::int32_t ground;
        bool drifts;
        int maxFrames;
    };
    // Off the ground it waits out its 30 and 60 frames; upright on the
    // ground the second wait ends at once.
    for (const cCase& c : {cCase{0, 0, true, 95}, {1, 0, false, 95}, {3, 1, true, 35}}) {
        SCOPED_TRACE(c.parameter);
        em0040* e = world.Enemy(em0040::kFirstId);
        ASSERT_NE(e, nullptr);
        e->SetAction(0, em0040::kActDriftCollapse, 0, c.parameter);
        // A copy, so it keeps the starting place while the enemy moves.
        const D3DXVECTOR4 start = e->Position();
        int frames = 0;
        for (; frames < 200 && e->action == em0040::kActDriftCollapse; ++frames) {
            // Set again before each call, so the ground state stays that of the case throughout.
            e->groundFlag = c.ground;
            e->ActDriftCollapse();
            EXPECT_EQ(e->downFlag, 1);
        }
        EXPECT_TRUE(e->IsAction(0, em0040::kActDeath)) << e->action;
        EXPECT_LE(frames, c.maxFrames);
        const float dx = e->Position().x - start.x, dz = e->Position().z - start.z;
        // Only movement across the ground counts, not height. The squared limit of 1e-4 means more
        // than 0.01 units.
        EXPECT_EQ(dx * dx + dz * dz > 1e-4f, c.drifts) << dx << " " << dz;
    }
    const std::string text = log.Text();
    EXPECT_NE(text.find("[em0040] action 53 started from outside"), std::string::npos) << text;
}

} // namespace
