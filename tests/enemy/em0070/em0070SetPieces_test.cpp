// The em0070's hold and its endings on the player's struggle words, the
// armour-loss pieces' ends, the commanded display and the em0073 fusion
// (the leader's wait, a partner without a leader, the merge through the
// command queue).

#include "enemy/em0070/Em0070World.h"

#include "enemy/PlainObjects.h"
#include "gimmick/base/GimmickTestPlayer.h"
#include "hit/cAtHit.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "model/cMotion.h"
#include "obj/MotionNames.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/PlayerPairedHold.h"
#include "obj/PlayerSideCharacters.h"
#include "room/cR5a0.h"
#include "state/GameProgress.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using em0070test::At;
using em0070test::cEm0070World;

// A player with the paired-hold record the hold reads; its queued
// commands are counted by kind.
class cHoldPlayer : public cGimmickTestPlayer {
public:
    // Hands out the address of the member itself, so a test that writes linkState or
    // blendLayerWeight on player.hold changes the same record the enemy gets through PairedHold().
    cPlayerPairedHold* PairedHold() override { return &hold; }
    cPlayerPairedHold hold;
};

// Shared ground for the tests: an enemy world, a player published through gPlayer, and the command
// queue. The pointer and the queue are globals that outlive the fixture object, so both are reset
// around each test.
class Em0070SetPiecesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here leaves SetUp at once, and gtest then skips the test body but still
        // runs TearDown. With no motion pack the step counts below would mean nothing.
        ASSERT_TRUE(world.packReady);
        // Place and centre start together, six units along z. Some tests later move just one of
        // them, because the code they check reads that one, so keep the two in step here.
        player.Position() = player.centre = At(0, 0, 6);
        player.hp = 100;
        player.groundFlag = 1;
        player.UpdateMatrices();
        gPlayer = &player;
        ObjCommandQueue::Clear();
    }
    void TearDown() override
    {
        // gPlayer points at a member of this fixture, which is destroyed right after TearDown;
        // clearing it keeps a stale address from reaching the next test.
        gPlayer = nullptr;
        ObjCommandQueue::Clear();
    }
    // The player's struggle states queued by the enemy, in order.
    std::vector<std::int32_t> QueuedStruggle()
    {
        // Keeps the values of the kPlayerLinkSignal commands and lets other kinds go by. Callers
        // rely on the drain consuming what it reads: a second call returns just what was queued
        // since the first, which is also why a call with its result ignored works as a reset. The
        // lambda captures nothing, so the vector travels through the void pointer.
        std::vector<std::int32_t> states;
        ObjCommandQueue::Drain(
            player,
            [](cObj&, const ObjCommandQueue::cCommand& c, void* out) {
                if (c.command == kPlayerLinkSignal)
                    static_cast<std::vector<std::int32_t>*>(out)->push_back(c.value);
            },
            &states);
        return states;
    }
    // Frames while the action and step hold (at most cap); the frames run.
    static int RunWhile(em0070& e, std::int32_t action, int cap, std::int32_t belowStep = 100)
    {
        // Stops at the first of three events: the action changes, the step reaches belowStep, or
        // cap frames have run. Reaching the cap is not reported as a failure, so callers assert
        // the step or the action afterwards. The default of 100 lies above the steps checked in
        // these tests, which leaves the action change or the cap to end the run.
        int n = 0;
        while (e.action == action && e.step < belowStep && n < cap) {
            cEm0070World::Frames(e, 1);
            ++n;
        }
        return n;
    }

    // Members are destroyed in reverse order, so the player goes first and the world last;
    // TearDown has cleared gPlayer before either of them goes.
    cEm0070World world;
    cHoldPlayer player;
};

// Drives action 22 into its struggle at step 3, then writes the player's linkState by hand and
// follows the branch it selects: state 2 leads to step 4 or beyond, state 3 to step 6 or beyond,
// and both come back to the default action.
TEST_F(Em0070SetPiecesTest, TheHoldsEndingsFollowThePlayersStruggleState)
{
    struct Case {
        const char* name;
        std::int32_t state;
        std::int32_t endStep;
    };
    const Case cases[] = {{"ending 2", 2, 4}, {"ending 3", 3, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        em0070* e = world.Enemy(em0070::kFirstId);
        ASSERT_NE(e, nullptr);
        // 500 hit points are fewer than the 1000 the state 2 ending deals to its own body, so the
        // floor of 1 is really put to the test; a full 15000 would survive without it.
        e->SetHp(500, 15000);
        e->SetAction(cObj::kModeNormal, 22, 0, 0);
        // The player is shared by both cases. Without this reset the second one would enter the
        // struggle with the 2 left by the first, and would not wait at step 3.
        player.hold.linkState = 0;
        RunWhile(*e, 22, 200, 3);
        ASSERT_EQ(e->step, 3) << "in the struggle";
        EXPECT_EQ(QueuedStruggle(), std::vector<std::int32_t>{1}) << "the struggle begun, once";
        player.hold.blendLayerWeight = 0.4f;
        cEm0070World::Frames(*e, 1);
        EXPECT_FLOAT_EQ(e->turnBlend, 0.4f) << "the balance drives the layer";
        player.hold.linkState = c.state;
        cEm0070World::Frames(*e, 1);
        // At least, not equal: the one frame that reads the new state may carry the action past
        // the first step of its ending.
        EXPECT_GE(e->step, c.endStep);
        RunWhile(*e, 22, 400);
        EXPECT_EQ(e->action, em0070::kDefaultAction);
        EXPECT_GE(e->hp, 1) << "the ending never kills";
        if (c.state == 2) {
            EXPECT_EQ(e->hp, 1) << "1000 to itself, held at 1";
        }
        e->Retire();
    }
}

// The third way out of the hold, ordered from outside through the queue. It signals 4 to the
// player, then stays in step 9 of action 22 until something else changes the action.
TEST_F(Em0070SetPiecesTest, AForcedEndTellsThePlayerAndWaits)
{
    em0070* e = world.Enemy(em0070::kFirstId);
    ASSERT_NE(e, nullptr);
    e->SetAction(cObj::kModeNormal, 22, 0, 0);
    RunWhile(*e, 22, 200, 3);
    ASSERT_EQ(e->step, 3);
    // Throws away the opening signal 1, so that the comparison below sees the 4 alone.
    QueuedStruggle();
    em0070::QueueForceAction48(e);
    cEm0070World::Frames(*e, 2);
    EXPECT_EQ(QueuedStruggle(), std::vector<std::int32_t>{4});
    // 300 frames are far more than the two it took to get here, so an exit on a timer or at a
    // motion's end would show up as a changed action or step.
    cEm0070World::Frames(*e, 300);
    EXPECT_EQ(e->action, 22) << "the forced end has no exit of its own";
    EXPECT_EQ(e->step, 9);
}

// Runs actions 44 to 47 to their end in action 49 and checks the parameter handed over with it.
// The death is settled long before that: hit points are 0 and defeated is set after the first
// frame, while the piece itself plays on.
TEST_F(Em0070SetPiecesTest, ThePiecesEndInTheirDeaths)
{
    struct Case {
        std::int32_t action, parameter, deathParameter;
    };
    // Columns are action, its parameter, and the parameter expected in action 49. For 44 the entry
    // parameter matters: 0 and 2 lead to 4, while 1, 7 and 9 lead to 5. For 46 and 47 both 0 and 1
    // lead to 2.
    const Case cases[] = {{44, 0, 4}, {44, 2, 4}, {44, 1, 5}, {44, 7, 5}, {44, 9, 5},
                          {45, 1, 0}, {46, 0, 2}, {46, 1, 2}, {47, 0, 2}, {47, 1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.action << "/" << c.parameter);
        em0070* e = world.Enemy(em0070::kFirstId);
        ASSERT_NE(e, nullptr);
        e->SetAction(cObj::kModeNormal, c.action, 0, c.parameter);
        // Taken before the first frame, so the sideways check for action 45 covers its whole run
        // and not just the part after the opening step.
        const float x = e->Position().x;
        cEm0070World::Frames(*e, 1);
        EXPECT_EQ(e->hp, 0);
        EXPECT_EQ(e->defeated, 1);
        RunWhile(*e, c.action, 1000);
        EXPECT_EQ(e->action, 49);
        EXPECT_EQ(e->parameter, c.deathParameter);
        if (c.action == 45) {
            EXPECT_NEAR(e->Position().x, x, 1e-3f) << "parameter 1 does not drift aside";
        }
        e->Retire();
    }
}

TEST_F(Em0070SetPiecesTest, TheCommandedDisplayRaisesItsWordsAndWaitsForTheParameter)
{
    em0070* e = world.Enemy(em0070::kFirstId);
    ASSERT_NE(e, nullptr);
    // Set beforehand so that the clearing done by BeginAction31 can be seen; from 0 the check two
    // lines below would pass whatever the call did.
    e->thirdHpArmour = 1;
    e->BeginAction31();
    EXPECT_EQ(e->commandDone, 0);
    EXPECT_EQ(e->thirdHpArmour, 0);
    // Runs to step 2, the point where commandDone and rageDone go up. Nothing has released the
    // action yet, so it must still be 31 after the 100 frames that follow.
    RunWhile(*e, 31, 200, 2);
    EXPECT_EQ(e->commandDone, 1) << "at the first motion's end";
    EXPECT_EQ(e->rageDone, 1) << "flag A6";
    cEm0070World::Frames(*e, 100);
    EXPECT_EQ(e->action, 31) << "waits for the parameter";
    // The parameter doubles as the release: the action was begun with it at 0, and a 1 written
    // from outside ends it on the very next frame.
    e->parameter = 1;
    cEm0070World::Frames(*e, 1);
    EXPECT_EQ(e->action, em0070::kDefaultAction);
}

// The leader's side with no partner ever added. Step 3 is the wait, step 10 its expiry and step 11
// the failure motion, after which the default action returns with fused still 0.
TEST_F(Em0070SetPiecesTest, ALeaderWithoutReadyPartnersFailsAfterItsWait)
{
    em0070* e = world.Enemy(em0070::kEm0073);
    ASSERT_NE(e, nullptr);
    e->SetAction(cObj::kModeNormal, 32, 0, 0);
    RunWhile(*e, 32, 200, 3);
    ASSERT_EQ(e->step, 3);
    EXPECT_EQ(e->commandDone, 1);
    // Counts the frames from step 3 until step 10. The bounds allow one frame either way around a
    // wait of 180, so a change in which frame the countdown starts does not break the test, but a
    // different length does.
    const int waited = RunWhile(*e, 32, 400, 10);
    EXPECT_GE(waited, 179);
    EXPECT_LE(waited, 181);
    cEm0070World::Frames(*e, 1);
    EXPECT_EQ(e->step, 11) << "the failure motion";
    RunWhile(*e, 32, 400);
    EXPECT_EQ(e->action, em0070::kDefaultAction);
    EXPECT_EQ(e->fused, 0);
}

// Action 33 needs a living leader from its first frame. A partner that never had one and a partner
// whose leader was retired after AddPartner must take the same way out, at step 8 or later, and
// fall back to the default action.
TEST_F(Em0070SetPiecesTest, APartnerWithoutALiveLeaderAborts)
{
    for (const bool retired : {false, true}) {
        SCOPED_TRACE(retired ? "leader retired" : "no leader");
        em0070* p = world.Enemy(em0070::kEm0073);
        ASSERT_NE(p, nullptr);
        if (retired) {
            em0070* l = world.Enemy(em0070::kEm0073, 0, 0, 1, At(0, 0, -4));
            ASSERT_NE(l, nullptr);
            // The link is made first and the leader retired afterwards, so the partner starts with
            // a leader that was once valid, which is a different path from an empty link.
            l->AddPartner(*p, 1);
            l->Retire();
        }
        p->SetAction(cObj::kModeNormal, 33, 0, 0);
        cEm0070World::Frames(*p, 1);
        EXPECT_GE(p->step, 8);
        RunWhile(*p, 33, 300);
        EXPECT_EQ(p->action, em0070::kDefaultAction);
        p->Retire();
    }
}

// The three talk only through the queue; the leader draws both partners
// in, grows and comes out with 15000 hit points; the partners are removed.
TEST_F(Em0070SetPiecesTest, TheFusionMergesTheTwoPartnersIntoTheLeader)
{
    em0070* l = world.Enemy(em0070::kEm0073, 0, 0, 1, At(0, 0, 0));
    em0070* a = world.Enemy(em0070::kEm0073, 0, 0, 1, At(3, 0, 0));
    em0070* b = world.Enemy(em0070::kEm0073, 0, 0, 1, At(-3, 0, 0));
    ASSERT_NE(l, nullptr);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Starts below full size so the growth to 1.0 can be told from a scale that was never touched.
    l->Scale() = D3DXVECTOR4(0.6f, 0.6f, 0.6f, 1.0f);
    l->SetAction(cObj::kModeNormal, 32, 0, 0);
    l->AddPartner(*a, 1);
    l->AddPartner(*b, 2);
    // The leader's slots, as its queue would fill them from the records.
    l->partner[0].Set(a);
    l->partner[1].Set(b);
    a->SetAction(cObj::kModeNormal, 33, 0, 0);
    b->SetAction(cObj::kModeNormal, 33, 0, 0);
    // Capturing begins just before the merge frames; the text serves both as evidence that the
    // scaling step ran and as the message printed when a check fails.
    Hw::cDebugCapture log;
    int frames = 0;
    // The three advance in lockstep, one frame each in a fixed order, because they answer one
    // another through queued commands. Running one of them to its end first would leave it waiting
    // for replies that cannot come.
    while (l->action == 32 && frames < 1000) {
        for (em0070* e : {l, a, b})
            cEm0070World::Frames(*e, 1);
        ++frames;
    }
    EXPECT_EQ(l->fused, 1) << log.Text();
    EXPECT_EQ(l->action, em0070::kDefaultAction);
    EXPECT_EQ(l->hp, 15000);
    EXPECT_FLOAT_EQ(l->Scale().x, 1.0f) << "grown";
    EXPECT_TRUE(log.Contains("fusion scale")) << log.Text();
    for (em0070* p : {a, b}) {
        // The leader leaves action 32 on its own schedule, so a partner may still be finishing. It
        // gets up to 60 further frames to arrive in action 50, and the loop stops as soon as it
        // does.
        for (int n = 0; n < 60 && p->action != 50; ++n)
            cEm0070World::Frames(*p, 1);
        EXPECT_EQ(p->action, 50) << "drained into the leader";
        EXPECT_EQ(p->hp, 0);
    }
}

// A waiting partner turns toward its leader's own position (sent by the
// leader through the queue), not toward the meeting point.
TEST_F(Em0070SetPiecesTest, AWaitingPartnerTurnsTowardItsLeader)
{
    em0070* l = world.Enemy(em0070::kEm0073, 0, 0, 1, At(0, 0, 0));
    em0070* a = world.Enemy(em0070::kEm0073, 0, 0, 1, At(4, 0, 0));
    em0070* b = world.Enemy(em0070::kEm0073, 0, 0, 1, At(0, 0, 4));
    ASSERT_NE(l, nullptr);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Entering at step 2 on both sides skips the opening of actions 32 and 33, so three rounds are
    // enough for the leader's place to reach the partners and for them to turn.
    l->SetAction(cObj::kModeNormal, 32, 2, 0);
    l->AddPartner(*a, 1);
    l->AddPartner(*b, 2);
    l->partner[0].Set(a);
    l->partner[1].Set(b);
    a->SetAction(cObj::kModeNormal, 33, 2, 0);
    b->SetAction(cObj::kModeNormal, 33, 2, 0);
    for (int f = 0; f < 3; ++f)
        for (em0070* e : {l, a, b})
            cEm0070World::Frames(*e, 1);
    ASSERT_EQ(a->step, 3);
    EXPECT_NEAR(a->leaderPlace.x, 0.0f, 1e-4f);
    EXPECT_NEAR(a->leaderPlace.z, 0.0f, 1e-4f);
    // Guards the angle check below: if the meeting point shared the leader's x, turning toward
    // either one could give the same angle and the test would prove nothing.
    EXPECT_GT(std::fabs(a->leaderPoint.x - a->leaderPlace.x), 0.5f) << "the meeting point lies elsewhere";
    // Angles here are atan2 of the x and z differences. The partner stands at x 4 and the leader
    // at x 0 on the same z, so the result is atan2(-4, 0), a quarter turn to the negative side,
    // about -1.571.
    EXPECT_NEAR(a->targetAngle, std::atan2(-4.0f, 0.0f), 1e-3f) << "toward the leader";
}

// The escort's walk, hold and repel frames let the timed state start
// (moveMode); the arrival's does not.
TEST_F(Em0070SetPiecesTest, OnlyTheArrivalOfTheEscortBarsTheTimedState)
{
    for (const std::int32_t action : {62, 63, 64, 65}) {
        SCOPED_TRACE(action);
        em0070* e = world.Enemy(em0070::kFirstId);
        ASSERT_NE(e, nullptr);
        e->SetAction(cObj::kModeNormal, action, 0, 0);
        // Cleared after SetAction so that the 1 found below can only come from RunAction; action
        // 64 has to leave the 0 alone.
        e->moveMode = 0;
        e->RunAction();
        EXPECT_EQ(e->moveMode, action == 64 ? 0 : 1);
    }
}

// ---- the kneeling stance

TEST_F(Em0070SetPiecesTest, TheStancesPickFollowsTheDistanceAlongItsFacing)
{
    struct Case {
        const char* name;
        float d, side, force;
        int draw;
        std::int32_t action, step;
        bool drew;
    };
    // The rows sit on the borders. Force 0 gives 57 at 3 and at 30. Beyond 14 a draw is made: at
    // 15 even a 100 gives 56, while at 20 a 75 gives 56 and a 76 gives 57. Distances 14 and 9 give
    // 55 with no draw. From 8 down a draw of 25 gives 57, and 26 gives 54, starting at step 0 for
    // side -0.3 and at step 2 for 0.3.
    const Case cases[] = {
        {"forced", 3.0f, 0.0f, 0.0f, 50, 57, 0, false},
        {"forced far", 30.0f, 0.0f, 0.0f, 50, 57, 0, false},
        {"far, under 18", 15.0f, 0.0f, 100.0f, 100, 56, 0, true},
        {"far, low draw", 20.0f, 0.0f, 100.0f, 75, 56, 0, true},
        {"far, high draw", 20.0f, 0.0f, 100.0f, 76, 57, 0, true},
        {"exactly 14", 14.0f, 0.0f, 100.0f, 0, 55, 0, false},
        {"mid", 9.0f, 0.0f, 100.0f, 0, 55, 0, false},
        {"exactly 8, high draw, left", 8.0f, -0.3f, 100.0f, 26, 54, 0, true},
        {"near, high draw, right", 2.0f, 0.3f, 100.0f, 90, 54, 2, true},
        {"exactly 8, low draw", 8.0f, 0.3f, 100.0f, 25, 57, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool drew = false;
        // Passed as a callable and not as a number, so the flag shows whether the choice asked for
        // it at all.
        const em0070::cLeapChoice pick = em0070::LeapChoice(c.d, c.side, c.force, [&] {
            drew = true;
            return c.draw;
        });
        EXPECT_EQ(pick.action, c.action);
        EXPECT_EQ(pick.step, c.step);
        EXPECT_EQ(drew, c.drew);
    }
}

TEST_F(Em0070SetPiecesTest, TheStanceTiresAtItsLimitByDifficulty)
{
    struct Case {
        int difficulty, limit;
        float forceFrames;
    };
    // The limit drops from 40 to 20 at difficulty 2. The forced attack's delay shortens from 59940
    // frames down to 600 at 3 and 4, but the out-of-run value 7 pairs the limit of 20 with 1800
    // frames, so the two lookups must not be merged into one rule.
    const Case cases[] = {{0, 40, 59940.0f}, {1, 40, 1800.0f}, {2, 20, 1200.0f}, {3, 20, 600.0f}, {4, 20, 600.0f},
                          {7, 20, 1800.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        EXPECT_EQ(em0070::StanceLimit(c.difficulty), c.limit);
        EXPECT_FLOAT_EQ(em0070::ForceAttackFrames(c.difficulty), c.forceFrames);
    }
    em0070* e = world.Enemy(em0070::kFirstId, 3);
    ASSERT_NE(e, nullptr);
    // Difficulty is a global read when the choice is made, not when the enemy is created: the same
    // enemy is judged by a limit of 20 here and by 40 further down.
    gGameProgress.difficulty = 2;
    e->SetAction(cObj::kModeNormal, 53, 1, 0);
    e->comboCount = 19;
    // A positive time keeps the forced attack out of the choice, so the combo count alone decides
    // whether the enemy goes to action 59.
    e->forceAttackTime = 100.0f;
    EXPECT_EQ(e->ChooseLeapAttack(), 1);
    EXPECT_NE(e->action, 59) << "19 points";
    e->SetAction(cObj::kModeNormal, 53, 1, 0);
    e->comboCount = 20;
    EXPECT_EQ(e->ChooseLeapAttack(), 1);
    EXPECT_EQ(e->action, 59) << "exhausted at 20";
    gGameProgress.difficulty = 1;
    e->SetAction(cObj::kModeNormal, 53, 1, 0);
    EXPECT_EQ(e->ChooseLeapAttack(), 1);
    EXPECT_NE(e->action, 59) << "difficulty 1 goes on to 40";
    // SetUp does not touch the difficulty, so it is put back here for whatever test runs next.
    gGameProgress.difficulty = 0;
}

// A dead player stops the stance from choosing anything, even over 120 frames. Once hit points are
// back, a forceAttackTime of 0 makes the next frame choose 57, the same result as the forced rows
// of the table above.
TEST_F(Em0070SetPiecesTest, WithThePlayerDeadTheStanceKeepsWaiting)
{
    em0070* e = world.Enemy(em0070::kFirstId, 3);
    ASSERT_NE(e, nullptr);
    player.hp = 0;
    e->SetAction(cObj::kModeNormal, 53, 0, 0);
    cEm0070World::Frames(*e, 120);
    EXPECT_EQ(e->action, 53);
    player.hp = 100;
    e->forceAttackTime = 0.0f;
    cEm0070World::Frames(*e, 1);
    EXPECT_EQ(e->action, 57) << "the forced attack at any distance";
}

TEST_F(Em0070SetPiecesTest, ABeatenDownBodyHeldAtOneGetsFiveThousandBack)
{
    em0070* e = world.Enemy(em0070::kFirstId, 3);
    ASSERT_NE(e, nullptr);
    // The state a body is left in when damage was held at its floor: 1 hit point out of 15000.
    e->SetHp(1, 15000);
    e->SetAction(cObj::kModeNormal, 60, 0, 0);
    RunWhile(*e, 60, 100, 4);
    EXPECT_EQ(e->step, 4) << "after 781";
    EXPECT_EQ(e->hp, 5000);
    EXPECT_FLOAT_EQ(e->stunThreshold, 150.0f);
    RunWhile(*e, 60, 100);
    EXPECT_EQ(e->action, 53);
    // Damage in the stance never takes it below 1.
    e->keepAlive = 1;
    e->ApplyDamage(100000, e->keepAlive, 0);
    EXPECT_EQ(e->hp, 1);
}

// ---- retreat, guard, warp point

TEST_F(Em0070SetPiecesTest, TheRetreatTakesTheMarkBySideAndTurnsFirstWhenFacingAway)
{
    // The three calls bracket the border between the marks: -226 still belongs to mark 0, half a
    // unit less belongs to mark 1, and the enemies in the table below, at x 0, get mark 0.
    EXPECT_EQ(em0070::ExitMarkFor(-226.0f), 0);
    EXPECT_EQ(em0070::ExitMarkFor(-226.5f), 1);
    EXPECT_EQ(em0070::ExitMarkFor(0.0f), 0);
    struct Case {
        const char* name;
        float offYaw;
        std::int32_t step;
    };
    // 0.8726646 radians are 50 degrees. Both signs are tried, because a comparison without the
    // absolute value would turn first on one side only.
    const Case cases[] = {{"ahead", 0.0f, 1}, {"50 degrees away", 0.8726646f, 3}, {"50 the other way", -0.8726646f, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        em0070* e = world.Enemy(em0070::kFirstId);
        ASSERT_NE(e, nullptr);
        const em0070::cExitMark& mark = em0070::ExitMark(0);
        // The yaw is built from the angle to the mark plus the offset, then wrapped, so the case
        // stays right wherever the mark lies and even when the sum passes half a turn.
        e->Angles().y = WrapAngle(e->GetAngleToPos(mark.position) + c.offYaw);
        e->SetAction(cObj::kModeNormal, 68, 0, 0);
        e->RunAction();
        EXPECT_EQ(e->actionWord, 0) << "mark 0 from x 0";
        EXPECT_EQ(e->step, c.step);
        EXPECT_EQ(e->halfHpLocked, 1);
        e->Retire();
    }
}

TEST_F(Em0070SetPiecesTest, GuardsOfTheTwoParitiesReachDifferently)
{
    // Two guards of the two serial parities.
    em0070* g[2] = {world.Enemy(em0070::kFirstId, 10), world.Enemy(em0070::kFirstId, 10)};
    ASSERT_NE(g[0], nullptr);
    ASSERT_NE(g[1], nullptr);
    // Both test serials come from the first enemy's own, with the lowest bit cleared for one and
    // set for the other: 12 would give 12 and 13. Parity is then known whatever serials the world
    // handed out, and the real ones are restored at the end.
    const std::uint32_t serials[2] = {g[0]->serial, g[1]->serial};
    g[0]->serial = serials[0] & ~1u;
    g[1]->serial = serials[0] | 1u;
    for (em0070* e : g) {
        const bool odd = (e->serial & 1u) != 0;
        SCOPED_TRACE(odd ? "odd" : "even");
        for (const float d : {250.0f, 280.0f, 310.0f}) {
            e->SetAction(cObj::kModeNormal, 69, 0, 0);
            e->RunAction();
            // Overwritten after the first run has entered the action, so the second run judges
            // this distance. The value is squared: 280 becomes 78400, inside the even guard's 300
            // but outside the odd guard's 260. At 250 both strike, and at 310 neither does.
            e->playerDistSq = d * d;
            e->RunAction();
            const bool strikes = d < (odd ? 260.0f : 300.0f);
            EXPECT_EQ(e->step >= 2, strikes) << d;
            if (strikes) {
                EXPECT_EQ(e->step, odd ? 2 : 4) << "its own strike next";
            }
        }
    }
    g[0]->serial = serials[0];
    g[1]->serial = serials[1];
}

TEST_F(Em0070SetPiecesTest, AGuardWithItsParameterWaitsForItsWatchedObject)
{
    em0070* e = world.Enemy(em0070::kFirstId, 11);
    ASSERT_NE(e, nullptr);
    e->Angles().y = 0.0f;
    // Five units straight ahead at yaw 0 is well within either parity's reach, so distance cannot
    // be what holds the guard back during the next 60 frames.
    player.centre = player.Position() = e->Position() + D3DXVECTOR4(0.0f, 0.0f, 5.0f, 0.0f);
    e->SetAction(cObj::kModeNormal, 69, 0, 1);
    for (int n = 0; n < 60; ++n) {
        e->RunAction();
        ASSERT_LT(e->step, 2) << "no watched object has turned it, frame " << n;
    }
    // Turned (as its watched object would), it strikes once its 10 frames
    // are over.
    e->SetAction(cObj::kModeNormal, 69, 0, 1);
    int frames = 0;
    while (e->step < 2 && frames < 30) {
        e->RunAction();
        // Stands in for the watched object's work. It is written after the run, so the first frame
        // enters the action without it and the later ones find it set.
        e->actionWord = 1;
        ++frames;
    }
    // The lower bound shows that being turned does not cut the 10 frame wait short; the loop's
    // limit of 30 keeps a guard that never strikes from hanging the test.
    EXPECT_GE(frames, 10);
    EXPECT_GE(e->step, 2);
}

// With its parameter a turned guard reacts to the player's centre ahead
// of it: below 100 with an odd serial, below 120 with an even one.
TEST_F(Em0070SetPiecesTest, AGuardWithItsParameterReactsByItsParitysReachAhead)
{
    em0070* e = world.Enemy(em0070::kFirstId, 11);
    ASSERT_NE(e, nullptr);
    const std::uint32_t serial = e->serial;
    e->Angles().y = 0.0f;
    e->UpdateMatrices();
    for (const bool odd : {true, false}) {
        SCOPED_TRACE(odd ? "odd" : "even");
        e->serial = odd ? (serial | 1u) : (serial & ~1u);
        for (const float z : {90.0f, 110.0f, 130.0f}) {
            e->SetAction(cObj::kModeNormal, 69, 0, 1);
            e->RunAction();
            ASSERT_EQ(e->step, 1);
            player.centre = e->Position() + D3DXVECTOR4(0.0f, 0.0f, z, 0.0f);
            // Ends the opening wait by hand, so a single run is enough to reach the distance
            // check.
            e->actionTimer = 0.0f;
            e->actionWord = 1;
            e->RunAction();
            // At 90 both parities strike, at 110 only the even one, at 130 neither, in which case
            // the step stays at 1. A strike goes to step 2 for an odd serial and to step 4 for an
            // even one.
            const bool strikes = z < (odd ? 100.0f : 120.0f);
            EXPECT_EQ(e->step, strikes ? (odd ? 2 : 4) : 1) << z;
        }
    }
    e->serial = serial;
}

// Room 0x5a0 makes its em0070 guards watch the rocket gm0502 they ride
// (none while the rocket is not there).
TEST_F(Em0070SetPiecesTest, TheRocketRoomsGuardsWatchTheirRocket)
{
    enemytest::cPlainObjects plain({cR5a0::kGm0502});
    em0070* e = world.Enemy(em0070::kFirstId, 11);
    ASSERT_NE(e, nullptr);
    // The room's spawn hook is called twice on the same guard, before and after the rocket exists,
    // because it looks the rocket up at the time of the call.
    cR5a0::OnSpawnEm0070(e);
    EXPECT_EQ(e->watchedObj.Get(), nullptr) << "no rocket yet";
    ObjSpawnInfo spawn;
    spawn.position = At(0, 0, 0);
    cObj* rocket = ObjManager::Create(cR5a0::kGm0502, &spawn, -1);
    ASSERT_NE(rocket, nullptr);
    cR5a0::OnSpawnEm0070(e);
    EXPECT_EQ(e->watchedObj.Get(), rocket);
    rocket->Retire();
    // The rocket has just been retired, so the guard's link to it is dropped before the test ends.
    e->watchedObj.Clear();
}

// A warp point beyond the room's wall (x 30) comes back onto the line to
// its centre, 0.3 inside the wall.
TEST_F(Em0070SetPiecesTest, AWarpPointPastAWallStaysInFrontOfIt)
{
    em0070* e = world.Enemy(em0070::kFirstId, 0, 0, 1, At(28, 1, 0));
    ASSERT_NE(e, nullptr);
    e->Angles().y = 0.0f;
    e->UpdateMatrices();
    e->homePoint = D3DXVECTOR4(28.0f, 1.0f, 0.0f, 1.0f);
    int crossed = 0;
    // The offsets are random, so many seeds are tried and sorted by where their unclipped point
    // falls: short of the wall, close to it, or past it.
    for (std::uint32_t seed = 1; seed < 40; ++seed) {
        gRandom.SetSeed(seed);
        const float r1 = gRandom.RangeFloat(-1.0f, 1.0f);
        const float r2 = gRandom.RangeFloat(-1.0f, 1.0f);
        D3DXVECTOR4 centre;
        const D3DXVECTOR4 point = e->WarpCandidate(1, r1, r2, &centre);
        // Seeding again makes PickWarpPoint draw the same two numbers as r1 and r2, in the same
        // order. WarpCandidate then gives the point it started from, which is the only way to
        // compare before and after the wall test.
        gRandom.SetSeed(seed);
        D3DXVECTOR4 out;
        e->PickWarpPoint(out, 1);
        // Points short of 29.5 must come back unchanged. Those between 29.5 and 30.5 are skipped
        // without a check, since the 0.3 margin makes the outcome there depend on the angle of
        // approach.
        if (point.x < 30.5f) {
            if (point.x < 29.5f) {
                EXPECT_NEAR(out.x, point.x, 1e-4f) << seed;
                EXPECT_NEAR(out.z, point.z, 1e-4f) << seed;
            }
            continue;
        }
        ++crossed;
        SCOPED_TRACE(seed);
        // On the segment to the centre, 0.3 before the wall along it.
        const D3DXVECTOR4 toPoint = point - centre;
        // t is how far along the line from centre to point the result lies, and wallT is where
        // that line meets x 30. With a centre at x 28 and an offset of (4, 3), the length is 5 and
        // wallT is 0.5; a stop 0.3 short gives t 0.44, thus x 29.76.
        const float t = (out.x - centre.x) / toPoint.x;
        EXPECT_NEAR(out.z, centre.z + t * toPoint.z, 1e-3f);
        const float wallT = (30.0f - centre.x) / toPoint.x;
        const float len = std::sqrt(toPoint.x * toPoint.x + toPoint.z * toPoint.z);
        EXPECT_NEAR((wallT - t) * len, 0.3f, 0.05f);
    }
    // Keeps the test from passing without having checked anything: at least three seeds must have
    // produced a point past the wall.
    EXPECT_GE(crossed, 3);
}

TEST_F(Em0070SetPiecesTest, TheWarpPointIsWithinSixOfItsCentre)
{
    em0070* e = world.Enemy(em0070::kFirstId, 0, 0, 1, At(10, 0, 10));
    ASSERT_NE(e, nullptr);
    e->homePoint = D3DXVECTOR4(10.0f, 0.0f, 10.0f, 1.0f);
    player.Position() = D3DXVECTOR4(-20.0f, 0.0f, 0.0f, 1.0f);
    player.UpdateMatrices();
    struct Case {
        const char* name;
        int nearHome, returning;
        D3DXVECTOR4 centre;
    };
    // Home and the player stand 30 apart in x, so the centre tells which one was used. The last
    // row shows that returning selects home even when nearHome is 0.
    const Case cases[] = {{"near home", 1, 0, e->homePoint},
                          {"near the player", 0, 0, player.Position()},
                          {"returning", 0, 1, e->homePoint}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        e->returning = c.returning;
        D3DXVECTOR4 centre;
        const D3DXVECTOR4 p = e->WarpCandidate(c.nearHome, 1.0f, -0.5f, &centre);
        EXPECT_NEAR(centre.x, c.centre.x, 1e-4f);
        EXPECT_NEAR(centre.z, c.centre.z, 1e-4f);
        const D3DXVECTOR4 d = p - centre;
        // The draws 1 and -0.5 scale to (6, 0, -3). The turn by the enemy's yaw keeps the length,
        // so the squared distance is compared, 36 + 9 = 45, and the direction does not matter.
        EXPECT_NEAR(d.x * d.x + d.z * d.z, 36.0f + 9.0f, 1e-2f) << "(6, 0, -3) turned";
        for (int n = 0; n < 20; ++n) {
            D3DXVECTOR4 out;
            e->PickWarpPoint(out, c.nearHome);
            const D3DXVECTOR4 o = out - c.centre;
            // Offsets fill a square reaching 6 to each side. Once turned, a corner of it can lie
            // on an axis at 6 times the square root of 2, about 8.49, so that is the bound on one
            // coordinate; 1.4143 rounds the root up.
            EXPECT_LE(std::fabs(o.x), 6.0f * 1.4143f);
            EXPECT_LE(std::fabs(o.z), 6.0f * 1.4143f);
        }
    }
}

// ---- the player's paired moves

TEST_F(Em0070SetPiecesTest, ThePropMashsBlowsSwitchAfterTheFirstFinalBlow)
{
    em0070* e = world.Enemy(em0070::kFirstId);
    ASSERT_NE(e, nullptr);
    player.hold.Begin(e, 305);
    // Compares motion data pointers, not numbers. The validity test comes first so that a number
    // the pack does not hold fails, and is not matched against an empty motion.
    const auto playing = [e](int number) {
        const MotFile m = em0070::Motions(0xe).FindMotion(number);
        return m.IsValid() && e->motion.GetMotion().Data() == m.Data();
    };
    e->SetAction(cObj::kModeNormal, 35, 0, 0);
    RunWhile(*e, 35, 100, 3);
    ASSERT_EQ(e->step, 3);
    EXPECT_TRUE(playing(0x217)) << "the first wait";
    struct Blow {
        int parameter, motion, waitAfter;
    };
    // Columns are the parameter written, the motion it plays and the wait that follows; the order
    // of the rows matters. Until parameter 4 has been used, the wait is 0x217 and a 1 plays 0x218.
    // After it the wait is 0x211, and the same 1 plays 0x213.
    const Blow blows[] = {{1, 0x218, 0x217}, {3, 0x220, 0x217}, {4, 0x221, 0x211}, {2, 0x214, 0x211}, {1, 0x213, 0x211}};
    bool first = true;
    for (const Blow& b : blows) {
        SCOPED_TRACE(b.parameter);
        e->parameter = b.parameter;
        cEm0070World::Frames(*e, 1);
        EXPECT_EQ(e->step, 5);
        EXPECT_TRUE(playing(b.motion));
        if (first) {
            // Its cue (57) again only 60 frames after the last: a blow
            // the next frame leaves the countdown running.
            EXPECT_FLOAT_EQ(e->actionTimer, 60.0f);
            e->parameter = b.parameter;
            cEm0070World::Frames(*e, 1);
            EXPECT_EQ(e->step, 5);
            EXPECT_FLOAT_EQ(e->actionTimer, 59.0f) << "no second cue within 60 frames";
        }
        first = false;
        // Waits for the blow to finish and the action to return to its waiting step 3, since the
        // next row must start from there.
        for (int n = 0; n < 100 && e->step != 3; ++n)
            cEm0070World::Frames(*e, 1);
        EXPECT_EQ(e->step, 3);
        EXPECT_TRUE(playing(b.waitAfter));
    }
    EXPECT_EQ(e->weaponOff, 1) << "the blows after the final one switch the weapon off";
    // The struggle's end plays 222 and leaves in the split piece.
    player.hold.linkState = 2;
    cEm0070World::Frames(*e, 1);
    EXPECT_EQ(e->step, 7);
    RunWhile(*e, 35, 200);
    EXPECT_EQ(e->action, 47);
    player.hold.End();
}

TEST_F(Em0070SetPiecesTest, ThePairedMovesEndWhenThePlayerLetsGo)
{
    struct Case {
        const char* name;
        std::int32_t action, stepAt;
        bool endPairing;
        std::int32_t struggle;
        std::int32_t after, parameterAfter;
    };
    // The two ways a paired move ends: the hold record is closed, or it stays open while its
    // linkState goes to 1. In the throw both lead to action 46 with parameter 1.
    const Case cases[] = {{"mash, pairing over", 35, 3, true, 0, 49, 2},
                          {"throw, pairing over", 34, 5, true, 0, 46, 1},
                          {"throw, struggle begun", 34, 5, false, 1, 46, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        em0070* e = world.Enemy(em0070::kFirstId);
        ASSERT_NE(e, nullptr);
        player.hold.Begin(e, c.action == 34 ? 304 : 305);
        e->SetAction(cObj::kModeNormal, c.action, 0, 0);
        RunWhile(*e, c.action, 200, c.stepAt);
        ASSERT_EQ(e->step, c.stepAt);
        // 30 frames with the pairing intact must change nothing, so the exit checked below is owed
        // to the player's side and not to a timer.
        cEm0070World::Frames(*e, 30);
        EXPECT_EQ(e->action, c.action) << "held while the player pairs";
        if (c.endPairing)
            player.hold.End();
        player.hold.linkState = c.struggle;
        cEm0070World::Frames(*e, 1);
        EXPECT_EQ(e->action, c.after);
        EXPECT_EQ(e->parameter, c.parameterAfter);
        // The last case leaves the pairing open, so it is closed here before the next Begin or the
        // end of the test.
        player.hold.End();
        e->Retire();
    }
}

// ---- the device and the escort

TEST_F(Em0070SetPiecesTest, TheDeviceStopsOnFiveHundredDamageAndFinishesOnLess)
{
    struct Case {
        const char* name;
        std::int32_t damage, hp;
        std::int32_t endStep, deviceAction;
    };
    // The border is exactly 500: that much stops the device at step 5 with device action 5, and
    // 499 lets it finish at step 7 with 4. The third row gets to the same stop with no damage at
    // all, through having just 2 hit points.
    const Case cases[] = {{"500 over the cycles", 500, 15000, 5, 5},
                          {"499", 499, 15000, 7, 4},
                          {"2 hit points", 0, 2, 5, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        em0070* e = world.Enemy(em0070::kFirstId);
        em0070* device = world.Enemy(em0070::kFirstId, 0, 0, 1, At(0, 0, -5));
        ASSERT_NE(e, nullptr);
        ASSERT_NE(device, nullptr);
        e->linkedObj.Set(device);
        e->SetHp(c.hp, 15000);
        e->SetAction(cObj::kModeNormal, 51, 0, 0);
        RunWhile(*e, 51, 50, 3);
        ASSERT_EQ(e->step, 3);
        EXPECT_EQ(e->lastDeviceAction, 3);
        for (int n = 0; n < 20 && e->step == 3; ++n) {
            // Written again before each frame, so the check finds the intended sum whichever frame
            // of step 3 it falls on.
            e->damageSum = c.damage;
            cEm0070World::Frames(*e, 1);
        }
        cEm0070World::Frames(*e, 1);
        EXPECT_EQ(e->step, c.endStep);
        EXPECT_EQ(e->lastDeviceAction, c.deviceAction);
        std::vector<std::int32_t> actions;
        ObjCommandQueue::Drain(
            *device,
            [](cObj&, const ObjCommandQueue::cCommand& cmd, void* out) {
                if (cmd.command == em0070::kCommandDeviceAction)
                    static_cast<std::vector<std::int32_t>*>(out)->push_back(cmd.value);
            },
            &actions);
        // The device is never stepped here, so its orders pile up in the queue and can be read in
        // sequence: first the start, last the one that matches the ending.
        ASSERT_GE(actions.size(), 2u);
        EXPECT_EQ(actions.front(), 3) << "queued to the device";
        EXPECT_EQ(actions.back(), c.deviceAction);
        // The link goes after its countdown; then idle.
        RunWhile(*e, 51, 400);
        EXPECT_EQ(e->linkedObj.Get(), nullptr);
        EXPECT_EQ(e->action, em0070::kDefaultAction) << "no device, no way to stay";
        e->Retire();
        device->Retire();
    }
}

TEST_F(Em0070SetPiecesTest, TheEscortWalkReachesMarkOneOnceAndHurriesAfterAPartnerFallsBehind)
{
    em0070* e = world.Enemy(em0070::kFirstId);
    em0070* partner = world.Enemy(em0070::kFirstId, 0, 0, 1, At(0, 0, -5));
    ASSERT_NE(e, nullptr);
    ASSERT_NE(partner, nullptr);
    e->partnerActor.Set(partner);
    // This place counts as having reached mark 1. The walk check turns 62 into 64 and records the
    // mark, so the same check from the same place later leaves 62 running.
    e->Position() = D3DXVECTOR4(0.0f, 0.0f, -237.0f, 1.0f);
    e->SetAction(cObj::kModeNormal, 62, 0, 0);
    e->CheckEscortWalk();
    EXPECT_EQ(e->action, 64);
    EXPECT_EQ(e->markReached, 1);
    e->SetAction(cObj::kModeNormal, 62, 0, 0);
    e->CheckEscortWalk();
    EXPECT_EQ(e->action, 62) << "mark 1 only once";
    for (const float gap : {25.1f, 24.9f}) {
        SCOPED_TRACE(gap);
        // Puts the recorded place just beyond or just within 25 units along x. At 25.1 the timer
        // comes out as 1.5, at 24.9 as 1.0. The record is global, so it is emptied at the end.
        SetPl0045Record({1000, 0, e->Position().x + gap, 0.0f, e->Position().z});
        e->SetAction(cObj::kModeNormal, 62, 0, 1);
        e->RunAction();
        EXPECT_FLOAT_EQ(e->actionTimer, gap > 25.0f ? 1.5f : 1.0f);
    }
    SetPl0045Record({});
}

// A walk's kick window that found the player holds the next kick off for
// 120 frames; one that found another object, or no active window, does not.
TEST_F(Em0070SetPiecesTest, TheEscortWalksKickOnThePlayerHoldsTheNextOff)
{
    em0070* e = world.Enemy(em0070::kFirstId);
    em0070* other = world.Enemy(em0070::kFirstId, 0, 0, 1, At(0, 0, -5));
    ASSERT_NE(e, nullptr);
    ASSERT_NE(other, nullptr);
    struct Case {
        const char* name;
        int active;
        cHitVolumeOwner* victim;
        float wait;
    };
    const Case cases[] = {{"on the player", 1, &player.hitOwner, 120.0f},
                          {"on another", 1, &other->hitOwner, 0.0f},
                          {"window closed", 0, &player.hitOwner, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        e->kickWait = 0.0f;
        e->SetAction(cObj::kModeNormal, 62, 1, 0);
        // The attack window is filled in by hand after SetAction and before the run that examines
        // it. A wait of 120 needs both an open window and the player's own hit owner as its first
        // victim; either one alone leaves 0.
        e->seqAttack(3).active = c.active;
        e->seqAttack(3).firstVictim.store(c.victim);
        e->RunAction();
        EXPECT_EQ(e->kickWait, c.wait);
        // The same enemy serves all three cases, so the window is closed and its victim forgotten
        // before the next one.
        e->seqAttack(3).active = 0;
        e->seqAttack(3).firstVictim.store(nullptr);
    }
}

// A beaten partner (63's step 4) is placed by the queue: her place on the
// body (the start of bone 1024 of 80d, none in these packs), its angles
// wrapped and its rotation, taken at her next Update.
TEST_F(Em0070SetPiecesTest, TheHoldsBeatenPartnerIsPlacedThroughTheQueue)
{
    em0070* e = world.Enemy(em0070::kFirstId, 0, 0, 1, At(3, 0, 4));
    em0070* partner = world.Enemy(em0070::kFirstId, 0, 0, 1, At(0, 0, -5));
    ASSERT_NE(e, nullptr);
    ASSERT_NE(partner, nullptr);
    // Just under half a turn, so wrapping leaves the value at 3.0 and it can be compared directly.
    e->Angles().y = 3.0f;
    e->UpdateMatrices();
    e->partnerActor.Set(partner);
    // Empties whatever was queued to the partner so far, so that the count of one below refers to
    // the placement.
    enemytest::TakeCommands(*partner);
    e->SetAction(cObj::kModeNormal, 63, 4, 0);
    e->RunAction();
    EXPECT_EQ(e->step, 5);
    const auto queued = enemytest::TakeCommands(*partner);
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].command, kCompanionPlaced);
    // The command tells the partner that a placement is waiting; the position, angles and rotation
    // are read from this separate record.
    const cCompanionPlacement p = CompanionPlacement();
    EXPECT_NEAR(p.position.x, 3.0f, 1e-4f);
    EXPECT_NEAR(p.position.z, 4.0f, 1e-4f);
    EXPECT_NEAR(p.angles.y, 3.0f, 1e-4f);
    EXPECT_EQ(p.rotation._11, e->RotationMatrix()._11);
    EXPECT_EQ(p.rotation._13, e->RotationMatrix()._13);
    EXPECT_NE(partner->Position().z, 4.0f) << "nothing written across at once";
    // The same step is run again with the link empty: it must then queue nothing at all.
    e->partnerActor.Clear();
    e->SetAction(cObj::kModeNormal, 63, 4, 0);
    e->RunAction();
    EXPECT_TRUE(enemytest::TakeCommands(*partner).empty()) << "no partner, no placement";
}

TEST_F(Em0070SetPiecesTest, TheFiringPoseFiresOnlyOnTheRoomsWord)
{
    for (const bool fire : {false, true}) {
        SCOPED_TRACE(fire ? "fireOn" : "no fireOn");
        em0070* e = world.Enemy(em0070::kFirstId);
        ASSERT_NE(e, nullptr);
        e->SetAction(cObj::kModeNormal, 66, 0, 0);
        e->fireOn = fire ? 1 : 0;
        // 700 frames run past the 600 of the firing period. Shots on frames 0, 15, 30 and so on up
        // to 585 make 40, so a count above that would mean it went on firing afterwards.
        for (int frames = 0; frames < 700; ++frames)
            e->RunAction();
        if (fire) {
            // One in its first frame, then one every 15 for 600 frames.
            EXPECT_EQ(e->actionWord, 40) << "40 strikes, none after its 600 frames";
        } else {
            EXPECT_EQ(e->actionWord, 0) << "never fires";
        }
        EXPECT_EQ(e->scriptMode, 1);
        // The pose holds until scriptGo is set; CheckFiringPose then moves it to step 2, and
        // scriptDone goes up when the closing part has played.
        e->scriptGo = 1;
        e->CheckFiringPose();
        EXPECT_EQ(e->step, 2);
        for (int n = 0; n < 200 && e->scriptDone == 0; ++n)
            e->RunAction();
        EXPECT_EQ(e->scriptDone, 1);
        EXPECT_EQ(e->keepAlive, 0);
        e->Retire();
    }
}

TEST_F(Em0070SetPiecesTest, TheScriptedFinishIsDoneWithinSixHundredFrames)
{
    em0070* e = world.Enemy(em0070::kFirstId);
    ASSERT_NE(e, nullptr);
    // Raised beforehand, so the test can see BeginScriptedFinish lower it; otherwise the loop
    // below could stop on an old value.
    e->finishDone = 1;
    e->BeginScriptedFinish();
    EXPECT_EQ(e->finishDone, 0);
    EXPECT_EQ(e->action, 67);
    int frames = 0;
    for (; frames < 600 && e->finishDone == 0; ++frames)
        cEm0070World::Frames(*e, 1);
    EXPECT_EQ(e->finishDone, 1);
    EXPECT_EQ(e->action, em0070::kDefaultAction);
}

// The room's rider calls on a body work on its partnerActor.
TEST_F(Em0070SetPiecesTest, TheRiderOfABodyIsItsPartnerActor)
{
    em0070* foe = world.Enemy(em0070::kFirstId);
    em0070* rider = world.Enemy(em0070::kFirstId, 0, 0, 1, At(0, 0, -5));
    ASSERT_NE(foe, nullptr);
    ASSERT_NE(rider, nullptr);
    foe->ReleaseRider();
    foe->RetireRider();
    EXPECT_EQ(foe->riderState, 0) << "no rider: nothing happens";
    foe->SetRider(rider);
    EXPECT_EQ(foe->partnerActor.Get(), rider);
    EXPECT_EQ(foe->HasRider(), 1);
    // Put to sleep first, so that the activation made by ReleaseRider shows. Releasing keeps the
    // link; it is RetireRider that retires the rider and clears partnerActor.
    rider->Deactivate();
    foe->ReleaseRider();
    EXPECT_NE(rider->IsActive(), 0) << "activated";
    EXPECT_EQ(foe->riderState, em0070::kRiderReleased);
    foe->RetireRider();
    EXPECT_TRUE(rider->IsRetired());
    EXPECT_EQ(foe->partnerActor.Get(), nullptr);
    EXPECT_EQ(foe->HasRider(), 0);
}

} // namespace
