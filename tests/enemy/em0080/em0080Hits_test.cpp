// The em0080's hit chain and its reactions, holds and endings on its demo
// packs: the repel counter's third blow, the deflect, the dodge, the last
// hit point, the cut, the timed state's shake; the side flinch by the hit's
// heading; the fall out of the stage, the dropped landing, the carry and
// the hold bounded without a player; the finisher's blow at its flag; the
// halves' topple and slide; the deaths on the world's channel; em008f.

#include "enemy/em0080/Em0080World.h"

#include "enemy/em0080/em008f.h"
#include "gimmick/base/GimmickTestPlayer.h"
#include "obj/PlayerPairedHold.h"
#include "obj/SlowMotionManager.h"
#include "hit/cAtHit.h"
#include "hw/math/HwAngle.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/PropCommands.h"
#include "state/GameProgress.h"

#include "weapon/EnemyWeaponCalls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

using em0080test::At;
using em0080test::cEm0080World;
using em0080test::cPlacement;

constexpr float kPi = 3.1415927f;

// A player whose paired-action record the test sets.
class cHoldingPlayer : public cGimmickTestPlayer {
public:
    cPlayerPairedHold* PairedHold() override { return &hold; }
    cPlayerPairedHold hold;
};

class Em0080HitsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.packReady);
        difficulty = gGameProgress.difficulty;
        gGameProgress.difficulty = 3;
    }
    void TearDown() override { gGameProgress.difficulty = difficulty; }

    // A hit of the type and damage coming at em0080 along dir (by default
    // from its front: it faces +z, the blow travels -z), by the player.
    static HitInfo Blow(em0080& e, int type, int damage, D3DXVECTOR4 dir = {0.0f, 0.0f, -1.0f, 0.0f})
    {
        HitInfo h;
        h.type = type;
        h.damage = damage;
        h.contact = e.Position();
        h.contact.y += 1.0f;
        h.direction = dir;
        h.attacker = gPlayer;
        return h;
    }
    // A standing em0080 facing +z on the ground, the player 2 ahead.
    em0080* Standing(float playerAhead = 2.0f)
    {
        if (gPlayer == nullptr && world.Player(At(0, 0, playerAhead)) == nullptr)
            return nullptr;
        em0080* e = world.Enemy(At(0, 0, 0));
        if (e == nullptr)
            return nullptr;
        e->timeScale = 1.0f;
        e->groundFlag = 1;
        e->playerDistSq = playerAhead * playerAhead;
        return e;
    }
    static const void* File(const char* pack, const char* prefix, int number)
    {
        char path[48];
        std::snprintf(path, sizeof path, "%s\\%s_%03x.mot", pack, prefix, number);
        std::uint32_t size = 0;
        return FindFile(path, &size);
    }

    cEm0080World world;
    int difficulty = 0;
};

// Type 113 on difficulty 3 always passes the chance: the first two front
// blows go on to the reaction, the third repels (13) and clears the count.
// A blow from behind is never counted.
TEST_F(Em0080HitsTest, TheThirdCountedFrontBlowRepels)
{
    em0080* e = Standing();
    ASSERT_NE(e, nullptr);
    for (int i = 0; i < 2; ++i) {
        e->SetAction(cObj::kModeNormal, em0080::kActStand, 0, 0);
        e->recoverTime = 0.0f;
        EXPECT_EQ(e->RunHitChain(Blow(*e, 113, 10)), 5) << "blow " << i;
        EXPECT_NE(e->action, em0080::kActRepelStance);
        EXPECT_EQ(e->repeatHits, i + 1);
    }
    EXPECT_EQ(e->RunHitChain(Blow(*e, 113, 10)), 2);
    EXPECT_EQ(e->action, em0080::kActRepelStance);
    EXPECT_EQ(e->repeatHits, 0);
    EXPECT_NE(TargetManager::PendingPlayerMarks() & TargetManager::kPlayerMarkRepelled, 0u);

    const int before = e->repeatHits;
    e->RunHitChain(Blow(*e, 113, 10, D3DXVECTOR4(0.0f, 0.0f, 1.0f, 0.0f)));
    EXPECT_EQ(e->repeatHits, before);
}

// A blow only the reaction took, on a gauge of 400, makes em0080 the
// player's finisher target through the player's queue (never a write from
// this worker) and opens its 300-frame offer; a lower gauge, or a blow an
// earlier link took (the repel), queues nothing.
TEST_F(Em0080HitsTest, OnlyAReactionOnAFullGaugeQueuesItAsThePlayersFinisherTarget)
{
    struct Case {
        float gauge;
        int repeatHits;
        int link;
        bool offered;
    };
    const Case cases[] = {{400.0f, 0, 5, true}, {399.0f, 0, 5, false}, {400.0f, 2, 2, false}};
    const float gauge = gGameProgress.gauge;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "gauge " << c.gauge << " link " << c.link);
        em0080* e = Standing();
        ASSERT_NE(e, nullptr);
        enemytest::TakeCommands(*gPlayer);
        gGameProgress.gauge = c.gauge;
        e->repeatHits = c.repeatHits;
        e->offerTime = 0.0f;
        EXPECT_EQ(e->RunHitChain(Blow(*e, 113, 10)), c.link);
        const std::vector<ObjCommandQueue::cCommand> queued = enemytest::TakeCommands(*gPlayer);
        ASSERT_EQ(queued.size(), c.offered ? 1u : 0u);
        if (c.offered) {
            EXPECT_EQ(queued[0].command, kPlayerOfferedTarget);
            EXPECT_EQ(static_cast<std::uint32_t>(queued[0].value), e->serial);
        }
        EXPECT_FLOAT_EQ(e->offerTime, c.offered ? 300.0f : 0.0f);
    }
    gGameProgress.gauge = gauge;
}

// A front bullet on the ground with the player 5 away is sent back: 14 and
// no damage; with the player 3 away (too near) or from behind it hurts.
TEST_F(Em0080HitsTest, AFrontBulletFromAfarIsDeflectedNotTaken)
{
    struct Case {
        float playerAhead;
        D3DXVECTOR4 dir;
        bool deflected;
    };
    const Case cases[] = {
        {5.0f, {0.0f, 0.0f, -1.0f, 0.0f}, true},
        {3.0f, {0.0f, 0.0f, -1.0f, 0.0f}, false},
        {5.0f, {0.0f, 0.0f, 1.0f, 0.0f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "player " << c.playerAhead << " dir z " << c.dir.z);
        gPlayer = nullptr;
        em0080* e = Standing(c.playerAhead);
        ASSERT_NE(e, nullptr);
        const std::int32_t hp = e->hp;
        e->RunHitChain(Blow(*e, 3, 50, c.dir));
        EXPECT_EQ(e->action == em0080::kActDeflect, c.deflected);
        EXPECT_EQ(e->hp == hp, c.deflected);
    }
}

// 395 dodges at once (8, parameter 1-4) outside a reaction, and is a
// plain hit inside one. 264 never takes the last hit point.
TEST_F(Em0080HitsTest, TheDodgeTypeAndTheLastHitPoint)
{
    em0080* e = Standing(3.0f);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->RunHitChain(Blow(*e, 395, 10)), 4);
    EXPECT_EQ(e->action, em0080::kActDodge);
    EXPECT_GE(e->parameter, 1);
    EXPECT_LE(e->parameter, 4);

    em0080* f = Standing(3.0f);
    ASSERT_NE(f, nullptr);
    f->inReaction = 1;
    EXPECT_EQ(f->RunHitChain(Blow(*f, 395, 10)), 5);

    em0080* g = Standing(3.0f);
    ASSERT_NE(g, nullptr);
    g->hp = 1;
    g->RunHitChain(Blow(*g, 264, 500));
    EXPECT_EQ(g->hp, 1);
}

// A killing hit of category 1 or 2 cuts the body (its half 49 and a second
// em0080 made); any other kill is 51. Each half counts its kill once.
TEST_F(Em0080HitsTest, ACuttingKillLeavesTwoHalves)
{
    struct Case {
        int type;
        std::int32_t action;
        bool half;
    };
    const Case cases[] = {{68, em0080::kActHalf, true}, {55, em0080::kActHalf, true}, {11, em0080::kActDeath, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type);
        em0080* e = Standing(3.0f);
        ASSERT_NE(e, nullptr);
        e->hp = 5;
        const int before = ObjManager::CountById(em0080::kId, 0);
        e->RunHitChain(Blow(*e, c.type, 500));
        EXPECT_EQ(e->hp, 0);
        EXPECT_EQ(e->action, c.action);
        EXPECT_EQ(ObjManager::CountById(em0080::kId, 0), before + (c.half ? 1 : 0));
    }
}

// In the timed state a flinching type only shakes: no reaction action.
TEST_F(Em0080HitsTest, TheTimedStateOnlyShakes)
{
    em0080* e = Standing(3.0f);
    ASSERT_NE(e, nullptr);
    e->timedStateActive = 1;
    e->shakeTime = 0.0f;
    EXPECT_EQ(e->RunHitChain(Blow(*e, 11, 10)), 5);
    EXPECT_EQ(e->action, em0080::kActStand);
    EXPECT_FLOAT_EQ(e->shakeTime, 10.0f);
    e->timedStateActive = 0;
    e->RunHitChain(Blow(*e, 11, 10));
    EXPECT_EQ(e->action, em0080::kActKnockedBack);
}

// The side flinch: the bands exclude their ends, the back needs more than
// 3pi/4; the band limits themselves play the front motion.
TEST_F(Em0080HitsTest, TheSideFlinchByTheHitsHeading)
{
    struct Case {
        float rel;
        int number;
    };
    const Case cases[] = {
        {kPi / 4, 0x404},      {-kPi / 4, 0x404},   {3 * kPi / 4, 0x404}, {-3 * kPi / 4, 0x404},
        {kPi / 2, 0x407},      {-kPi / 2, 0x406},   {2.6f, 0x405},        {-2.6f, 0x405},
        {0.0f, 0x404},
    };
    em0080* e = Standing(3.0f);
    ASSERT_NE(e, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "heading " << c.rel);
        ASSERT_NE(File("em0080.dat", "pl0010", c.number), nullptr);
        e->hitYawRel = c.rel;
        e->hitYawAbs = std::fabs(c.rel);
        e->SetAction(cObj::kModeNormal, em0080::kActSideFlinch, 0, 0);
        e->RunAction();
        EXPECT_EQ(e->motion.GetMotion().Data(), File("em0080.dat", "pl0010", c.number));
    }
}

// Without hit points a reaction of 31-33 or 35 ends in 51 once its
// 15-frame timer runs out, before its 20-frame motion ends.
TEST_F(Em0080HitsTest, AReactionWithoutHitPointsDiesWhenItsTimerRunsOut)
{
    for (std::int32_t a : {em0080::kActKnockBack, em0080::kActHeavyFlinch, em0080::kActAirHeavy,
                           em0080::kActWallCrash}) {
        SCOPED_TRACE(testing::Message() << "action " << a);
        em0080* e = Standing(3.0f);
        ASSERT_NE(e, nullptr);
        e->hp = 0;
        e->SetAction(cObj::kModeNormal, a, 0, 1);
        int frames = 0;
        for (; frames < 40 && e->action == a; ++frames)
            e->RunAction();
        EXPECT_EQ(e->action, em0080::kActDeath);
        EXPECT_LT(frames, demodata::kEm0080ReactFrames);
    }
}

// The flying body of 36 that hits something drops into 35 with no
// velocity; until then its sphere attack is set each frame.
TEST_F(Em0080HitsTest, TheBlownAwayBodyHitsAndDrops)
{
    em0080* e = Standing(3.0f);
    ASSERT_NE(e, nullptr);
    e->SetAction(cObj::kModeNormal, em0080::kActBlownAway, 0, 0);
    e->RunAction();
    e->RunAction();
    EXPECT_EQ(e->action, em0080::kActBlownAway);
    e->velocity = D3DXVECTOR4(0.3f, 0.2f, 0.1f, 1.0f);
    e->burstAttack().hit.store(1);
    e->RunAction();
    EXPECT_EQ(e->action, em0080::kActWallCrash);
    EXPECT_FLOAT_EQ(e->velocity.x, 0.0f);
    EXPECT_FLOAT_EQ(e->velocity.y, 0.0f);
    EXPECT_FLOAT_EQ(e->velocity.z, 0.0f);
}

// The set piece 48 fires its line waves in each flag-6 frame of its pose
// while the player is more than 40 ahead; at 40 exactly it never starts
// (the watch needs more than 40) and a forced pose does not fire.
TEST_F(Em0080HitsTest, TheSetPieceFiresOnlyBeyondForty)
{
    struct Case {
        float ahead;
        bool poses;
    };
    for (const Case& c : {Case{41.0f, true}, Case{40.0f, false}}) {
        SCOPED_TRACE(testing::Message() << "ahead " << c.ahead);
        gPlayer = nullptr;
        ASSERT_NE(world.Player(At(0, 0, c.ahead)), nullptr);
        em0080* e = world.Enemy(At(0, 0, 0), cPlacement{0, 3, 0, 0});
        ASSERT_NE(e, nullptr);
        ASSERT_EQ(e->action, em0080::kActScriptedB);
        e->timeScale = 1.0f;
        bool posed = false;
        for (int f = 0; f < 40; ++f) {
            e->RunAction();
            posed = posed || e->step >= 2;
        }
        EXPECT_EQ(posed, c.poses);
        EXPECT_EQ(e->waveLineCalls > 0, c.poses);
        // One a frame of the window (its ends included, one more frame as
        // the pose blends in).
        if (c.poses) {
            EXPECT_GE(e->waveLineCalls, demodata::kEm0080PoseFireTo - demodata::kEm0080PoseFireFrom);
            EXPECT_LE(e->waveLineCalls, demodata::kEm0080PoseFireTo - demodata::kEm0080PoseFireFrom + 2.0f);
        }
        // Forced into its pose with the player at 40: the flag frames pass
        // without a shot.
        if (!c.poses) {
            e->SetAction(cObj::kModeNormal, em0080::kActScriptedB, 2, 0);
            for (int f = 0; f < 30; ++f)
                e->RunAction();
            EXPECT_EQ(e->waveLineCalls, 0);
        }
    }
}

// Blown away off the floor: 360 falling frames kill it with flag 0x10000.
TEST_F(Em0080HitsTest, BlownAwayWithoutLandingFallsOutOfTheStage)
{
    ASSERT_NE(world.Player(At(500, 0, 500)), nullptr);
    em0080* e = world.Enemy(At(900, 50, 900));
    ASSERT_NE(e, nullptr);
    e->groundFlag = 0;
    e->SetAction(cObj::kModeNormal, em0080::kActBlownAway, 3, 0);
    e->actionTimer2 = 360.0f;
    int frames = 0;
    for (; frames < 400 && e->action == em0080::kActBlownAway; ++frames)
        cEm0080World::Step(*e);
    EXPECT_EQ(e->action, em0080::kActDeath);
    EXPECT_EQ(e->hp, 0);
    EXPECT_NE(e->flags.load() & 0x10000u, 0u);
    EXPECT_GE(frames, 350);
}

// The drop's landing deals the whole frames in the air and lands in 36's
// step 4; more than 120 frames in the air vanish it to the player (2).
TEST_F(Em0080HitsTest, TheDropsLandingCountsItsFrames)
{
    em0080* e = Standing(3.0f);
    ASSERT_NE(e, nullptr);
    e->SetAction(cObj::kModeNormal, em0080::kActDropped, 1, 0);
    e->actionTimer = 42.7f;
    const std::int32_t hp = e->hp;
    e->Check38();
    EXPECT_EQ(hp - e->hp, 42);
    EXPECT_EQ(e->action, em0080::kActBlownAway);
    EXPECT_EQ(e->step, 4);

    em0080* f = Standing(3.0f);
    ASSERT_NE(f, nullptr);
    f->SetAction(cObj::kModeNormal, em0080::kActDropped, 1, 0);
    f->actionTimer = 120.5f;
    f->Exec38();
    EXPECT_EQ(f->action, em0080::kActVanish);
}

// Without a player the carry (40) and the special hold (42) would stand
// for ever: the kit's 360 frames end them.
TEST_F(Em0080HitsTest, TheCarryAndTheHoldEndWithoutAPlayer)
{
    for (std::int32_t a : {em0080::kActCarried, em0080::kActSpecialHold}) {
        SCOPED_TRACE(testing::Message() << "action " << a);
        gPlayer = nullptr;
        em0080* e = world.Enemy(At(0, 0, 0));
        ASSERT_NE(e, nullptr);
        e->statusActive = 1;
        e->statusTimer = 50.0f;
        e->SetAction(cObj::kModeNormal, a, 0, 0);
        int frames = 0;
        for (; frames < 500 && e->action == a; ++frames) {
            e->hitStopTime = 0.0f;
            e->RunAction();
            // Both take no hit while they hold, also without the player.
            if (e->action == a) {
                EXPECT_FLOAT_EQ(e->hitStopTime, 2.0f);
            }
        }
        EXPECT_NE(e->action, a);
        EXPECT_GE(frames, 360);
        EXPECT_LE(frames, 362);
    }
}

// The finisher's blow without a player deals 2000, but only at 205's flag
// 6; with no hit points left the kill at flag 2, then 51 with parameter 2.
TEST_F(Em0080HitsTest, TheFinishersBlowLandsAtItsFlag)
{
    gPlayer = nullptr;
    for (std::int32_t hp : {2500, 1500}) {
        SCOPED_TRACE(testing::Message() << "hp " << hp);
        em0080* e = world.Enemy(At(0, 0, 0));
        ASSERT_NE(e, nullptr);
        e->timeScale = 1.0f;
        e->hp = hp;
        e->SetAction(cObj::kModeNormal, em0080::kActFinisher, 8, 0);
        e->RunAction();
        EXPECT_EQ(e->hp, hp);
        EXPECT_EQ(e->actionDone, std::max(0, hp - 2000));
        int frames = 0;
        while (frames < 60 && e->action == em0080::kActFinisher && e->hp == hp) {
            e->RunAction();
            ++frames;
        }
        EXPECT_NEAR(frames, demodata::kEm0080BlowFrom, 2.0f);
        EXPECT_EQ(e->hp, std::max(0, hp - 2000));
        for (int f = 0; f < 60 && e->action == em0080::kActFinisher; ++f)
            e->RunAction();
        EXPECT_EQ(e->action, hp > 2000 ? 6 : em0080::kActDeath);
        if (hp <= 2000) {
            EXPECT_EQ(e->parameter, 2);
            EXPECT_EQ(e->defeated, 1);
        }
    }
}

// Kicked away (43) it flies back one unit a frame, a quarter of that while
// the slow motion runs.
TEST_F(Em0080HitsTest, TheKickRunsAtAQuarterInSlowMotion)
{
    float moved[2] = {};
    for (int slow = 0; slow < 2; ++slow) {
        SlowMotionManager::playerSlowState.store(slow);
        em0080* e = Standing(3.0f);
        ASSERT_NE(e, nullptr);
        e->SpecialReactionE();
        e->RunAction();
        const D3DXVECTOR4 from = e->Position();
        for (int f = 0; f < 10; ++f) {
            e->timeScale = 1.0f;
            e->RunAction();
        }
        const D3DXVECTOR4& to = e->Position();
        moved[slow] = std::sqrt((to.x - from.x) * (to.x - from.x) + (to.z - from.z) * (to.z - from.z));
        EXPECT_EQ(e->action, em0080::kActKickedAway);
    }
    SlowMotionManager::playerSlowState.store(0);
    EXPECT_NEAR(moved[0], 10.0f, 0.1f);
    EXPECT_NEAR(moved[1], 2.5f, 0.1f);
}

// The scripted run (46) with the player near heads for its room's point
// and counts as arrived once within 6 of it; then it only slows down.
TEST_F(Em0080HitsTest, TheScriptedRunArrivesWithinSix)
{
    const D3DXVECTOR4 goal = At(-500.0f, -4.48f, -423.0f);
    ASSERT_NE(world.Player(At(-500.0f, -4.48f, -405.0f)), nullptr);
    em0080* e = world.Enemy(At(-500.0f, -4.48f, -410.0f));
    ASSERT_NE(e, nullptr);
    e->timeScale = 1.0f;
    e->SetAction(cObj::kModeNormal, em0080::kActScriptedRun, 0, 0);
    float arrivedAt = -1.0f;
    for (int f = 0; f < 300 && arrivedAt < 0.0f; ++f) {
        e->playerDistSq = 25.0f;
        e->RunAction();
        if (e->parameter == 1) {
            const D3DXVECTOR4& p = e->Position();
            arrivedAt = std::sqrt((p.x - goal.x) * (p.x - goal.x) + (p.y - goal.y) * (p.y - goal.y) +
                                  (p.z - goal.z) * (p.z - goal.z));
        }
    }
    ASSERT_GE(arrivedAt, 0.0f);
    EXPECT_LT(arrivedAt, 6.3f);
    EXPECT_GT(arrivedAt, 5.0f);
    const float speed = std::fabs(e->actionPoint.z);
    for (int f = 0; f < 30; ++f) {
        e->playerDistSq = 25.0f;
        e->RunAction();
    }
    EXPECT_LT(std::fabs(e->actionPoint.z), speed);
    EXPECT_EQ(e->action, em0080::kActScriptedRun);
}

// The sinking half: 0 and 1 stand, 2 and 3 topple to opposite sides and
// stop at a quarter turn.
TEST_F(Em0080HitsTest, TheSinkingHalvesToppleByTheirIndex)
{
    const float want[4] = {0.0f, 0.0f, -kPi / 2, kPi / 2};
    for (int half = 0; half < 4; ++half) {
        SCOPED_TRACE(testing::Message() << "half " << half);
        em0080* e = world.Enemy(At(0, 0, 0));
        ASSERT_NE(e, nullptr);
        e->SetAction(cObj::kModeNormal, em0080::kActHalf, 0, half);
        for (int f = 0; f < demodata::kEm0080HalfFrames + 20 && e->action == em0080::kActHalf; ++f)
            e->RunAction();
        EXPECT_NEAR(e->Angles().z, want[half], 1e-4f);
    }
}

// The sliding half with parameter 1 does not drift; with 2, 3 and others
// it does, 2 and 3 along opposite ways.
TEST_F(Em0080HitsTest, TheSlidingHalfDriftsByItsIndex)
{
    float drift[4] = {};
    for (int half = 0; half < 4; ++half) {
        em0080* e = world.Enemy(At(0, 0, 0));
        ASSERT_NE(e, nullptr);
        e->SetAction(cObj::kModeNormal, em0080::kActHalfDown, 0, half);
        for (int f = 0; f < 25; ++f)
            e->RunAction();
        drift[half] = half == 0 ? e->driftVector.x : e->driftVector.z;
    }
    EXPECT_GT(drift[0], 0.0f);
    EXPECT_FLOAT_EQ(drift[1], 0.0f);
    EXPECT_LT(drift[2], 0.0f);
    EXPECT_GT(drift[3], 0.0f);

    // Turned a quarter to the right, half 3 slides ahead along +x.
    em0080* e = world.Enemy(At(0, 0, 0));
    ASSERT_NE(e, nullptr);
    e->Angles().y = kPi / 2;
    e->UpdateMatrices();
    const D3DXVECTOR4 from = e->Position();
    e->SetAction(cObj::kModeNormal, em0080::kActHalfDown, 0, 3);
    for (int f = 0; f < 25; ++f)
        e->RunAction();
    const float dx = e->Position().x - from.x, dz = e->Position().z - from.z;
    EXPECT_GT(e->driftVector.x, 0.0f);
    EXPECT_NEAR(e->driftVector.z, 0.0f, 1e-4f);
    EXPECT_GT(dx, 0.0f);
    EXPECT_LT(std::fabs(dz), 0.25f * dx);
}

// The set pieces (47, 48) keep their held prop from trailing: its reseed
// word is raised each frame; 47 also clears flags 2 and 4 and stays
// targetable.
TEST_F(Em0080HitsTest, TheSetPiecesHoldTheirPropAndTheirFlags)
{
    for (std::int32_t a : {em0080::kActScriptedA, em0080::kActScriptedB}) {
        SCOPED_TRACE(a);
        gPlayer = nullptr;
        em0080* e = world.Enemy(At(0, 0, 0));
        em0080* prop = world.Enemy(At(6, 0, 0));
        ASSERT_NE(e, nullptr);
        ASSERT_NE(prop, nullptr);
        // Any object in the prop's slot takes the call.
        e->wp0202Obj.Set(prop);
        e->flags.fetch_or(cObj::kFlagBackground | cObj::kFlagTargetable | cObj::kFlagBodyPush);
        EnemyWeaponCalls::Reset();
        e->SetAction(cObj::kModeNormal, a, 0, 0);
        e->RunAction();
        e->RunAction();
        EXPECT_EQ(EnemyWeaponCalls::Count(eEnemyWeaponOp::SetMoving), 2);
        const std::uint32_t f = e->flags.load();
        EXPECT_EQ((f & cObj::kFlagTargetable) != 0, true);
        EXPECT_EQ((f & (cObj::kFlagBackground | cObj::kFlagBodyPush)) != 0, a == em0080::kActScriptedB);
    }
}

// Death after the finisher drops nothing and hides at once; an ordinary
// one drops after 30 frames. Both retire 242 frames of the world's channel
// on, its own handle slowed to a fifth.
TEST_F(Em0080HitsTest, TheDeathsRetireOnTheWorldsChannel)
{
    for (int parameter : {2, 0}) {
        SCOPED_TRACE(testing::Message() << "parameter " << parameter);
        em0080* e = world.Enemy(At(0, 0, 0));
        ASSERT_NE(e, nullptr);
        e->timeScaleHandle.SetOwnScale(0.2f);
        e->Activate();
        e->itemDropped = 0;
        e->SetAction(cObj::kModeNormal, em0080::kActDeath, 0, parameter);
        int frames = 0;
        for (; frames < 300 && !e->IsRetired(); ++frames) {
            e->RunAction();
            if (frames == 0) {
                EXPECT_EQ(e->IsActive() == 0, parameter == 2);
            }
            if (frames == 35) {
                EXPECT_EQ(e->itemDropped != 0, parameter != 2);
            }
        }
        EXPECT_TRUE(e->IsRetired());
        EXPECT_NEAR(frames, 242, 1);
    }
}

// The player's hooks: a catch needs the broken costume (no status, hit
// points left); a missed catch repels only when free; the player's 306
// entry starts the finisher (44) and closes the offer.
TEST_F(Em0080HitsTest, ThePlayersHooksStartTheirActions)
{
    em0080* e = Standing(3.0f);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->CanBeCaught(), 0);
    e->costumeDamage |= 0x80000000u;
    EXPECT_EQ(e->CanBeCaught(), 1);
    e->statusActive = 1;
    EXPECT_EQ(e->CanBeCaught(), 0);
    EXPECT_EQ(e->SpecialReactionB(), 1);
    e->statusActive = 0;

    e->guardTime = 5.0f;
    e->OnCatchMissed();
    EXPECT_EQ(e->action, em0080::kActStand);
    e->guardTime = 0.0f;
    e->OnCatchMissed();
    EXPECT_EQ(e->action, em0080::kActRepelStance);

    EXPECT_EQ(e->OnCaughtFromAfar(), 1);
    EXPECT_EQ(e->action, em0080::kActCaught);
    EXPECT_EQ(e->parameter, 1);
    e->OnFlung();
    EXPECT_EQ(e->action, em0080::kActCarried);
    e->SpecialReactionD(7);
    EXPECT_EQ(e->action, em0080::kActSpecialHold);
    EXPECT_EQ(e->reactArg, 7);
    e->SpecialReactionE();
    EXPECT_EQ(e->action, em0080::kActKickedAway);

    e->offerTime = 300.0f;
    e->EnterPairedAction(em0080::kActFinisher, 0);
    EXPECT_EQ(e->action, em0080::kActFinisher);
    EXPECT_EQ(e->step, 0);
    EXPECT_FLOAT_EQ(e->offerTime, 0.0f);
}

// A link prop's queued reaction call is the enemy's last reaction slot,
// taken as its update starts; the prop's other calls change nothing.
TEST_F(Em0080HitsTest, ALinkPropsReactionCallKicksItAway)
{
    struct Case {
        std::int32_t call;
        bool kicked;
    };
    const Case cases[] = {
        {PropCommands::kLinkReaction, true},
        {PropCommands::kLinkRelease, false},
        {PropCommands::kLinkEnd, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        em0080* e = Standing();
        ASSERT_NE(e, nullptr);
        ASSERT_NE(e->action, em0080::kActKickedAway);
        ObjCommandQueue::Push(e, PropCommands::kLinkCall, c.call);
        e->ApplyQueuedCommands();
        EXPECT_EQ(e->action == em0080::kActKickedAway, c.kicked);
        e->Retire();
    }
}

// Carried (40): let go (the pairing ends) gives 36, thrown (state 1)
// gives 37; both in one frame: let go. The finisher's struggle (44) takes
// the blow at the throw with the player's damage.
TEST_F(Em0080HitsTest, TheCarryEndsByThePlayersPairing)
{
    struct Case {
        std::int32_t active, state, next;
    };
    const Case cases[] = {{1, 0, em0080::kActCarried}, {0, 0, em0080::kActBlownAway},
                          {1, 1, em0080::kActHurled},  {0, 1, em0080::kActBlownAway}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "active " << c.active << " state " << c.state);
        cHoldingPlayer player;
        player.Position() = At(0, 0, 2);
        player.hold.handPoint = At(0, 1, 1.5f);
        gPlayer = &player;
        em0080* e = world.Enemy(At(0, 0, 0));
        ASSERT_NE(e, nullptr);
        e->timeScale = 1.0f;
        player.hold.linkedFrame = 1;
        player.hold.linkState = 0;
        e->OnFlung();
        e->RunAction();
        e->RunAction();
        ASSERT_EQ(e->action, em0080::kActCarried);
        player.hold.linkedFrame = c.active;
        player.hold.linkState = c.state;
        e->RunAction();
        EXPECT_EQ(e->action, c.next);
        EXPECT_EQ(e->GetPlayerReadWord(), c.next != em0080::kActCarried ? 1 : 0);
        gPlayer = nullptr;
    }

    cHoldingPlayer player;
    gPlayer = &player;
    em0080* e = world.Enemy(At(0, 0, 0));
    ASSERT_NE(e, nullptr);
    e->hp = 3000;
    player.hold.linkedFrame = 1;
    player.hold.linkDamage = 1200;
    e->SetAction(cObj::kModeNormal, em0080::kActFinisher, 7, 0);
    e->RunAction();
    EXPECT_EQ(e->step, 7);
    player.hold.linkState = 1;
    e->RunAction();
    EXPECT_EQ(e->step, 9);
    EXPECT_EQ(e->actionDone, 1800);
    EXPECT_EQ(e->hp, 3000);
    gPlayer = nullptr;
}


// The scripted run (46) fires line waves while its z is in a lane (-640
// to -500): the first at once, then every 90, 75 or 60 frames by lane;
// none outside the lanes.
TEST_F(Em0080HitsTest, TheScriptedRunFiresByItsLane)
{
    struct Case {
        float z;
        int shots;
    };
    gPlayer = nullptr;
    for (const Case& c : {Case{-700.0f, 0}, Case{-620.0f, 1}, Case{-600.0f, 1}, Case{-570.0f, 2}, Case{-520.0f, 2},
                          Case{-450.0f, 0}}) {
        SCOPED_TRACE(c.z);
        em0080* e = world.Enemy(At(-500.0f, 0.0f, c.z));
        ASSERT_NE(e, nullptr);
        e->timeScale = 1.0f;
        e->SetAction(cObj::kModeNormal, em0080::kActScriptedRun, 0, 0);
        e->waveLineCalls = 0;
        for (int f = 0; f < 80; ++f) {
            e->playerDistSq = 1000.0f;
            e->RunAction();
        }
        EXPECT_EQ(e->action, em0080::kActScriptedRun);
        EXPECT_EQ(e->waveLineCalls, c.shots);
    }
}
// Its children include the holder of its second pack: an em008f, asleep.
TEST_F(Em0080HitsTest, ItMakesItsPackHolder)
{
    em0080* e = world.Enemy(At(0, 0, 0));
    ASSERT_NE(e, nullptr);
    cGameObj* holder = cLinkedPartnerOps::LiveObject(e->bankHolder);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->objId, em008f::kId);
    EXPECT_NE(dynamic_cast<em008f*>(holder), nullptr);
    EXPECT_EQ(holder->IsActive(), 0);
}

} // namespace
