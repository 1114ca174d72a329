// The em0060's class frame beside the hit table: a frozen player turns the
// light hits into the knock-down, the pull request's reactions and the
// pull itself, the mesh 0x40000 operations through the object's virtuals,
// the foot-target answer and the melee tally of a hit.

#include "enemy/em0060/Em0060World.h"

#include "gimmick/base/GimmickTestPlayer.h"
#include "hit/cDmgWk.h"
#include "obj/Player.h"
#include "obj/PlayerRecord.h"

#include <gtest/gtest.h>

namespace {

using em0060test::At;
using em0060test::cEm0060World;

// A player whose frozen answer the test sets directly, so no real freeze has to be brought about.
class cFreezablePlayer : public cGimmickTestPlayer {
public:
    int IsFrozen() const override { return frozen; }
    int frozen = 0;
};

class Em0060FrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.packReady);
        player.Position() = player.centre = At(0, 0, 3);
        player.hp = 100;
        player.UpdateMatrices();
        gPlayer = &player;
        gPlayerRecord.Reset();
    }
    void TearDown() override
    {
        // The player is a member of the fixture, so the global pointer is cleared before that
        // member is destroyed. The world is declared first and therefore outlives the player;
        // without this line its destruction would run with a dangling gPlayer.
        gPlayer = nullptr;
        gPlayerRecord.Reset();
    }
    int Hit(em0060& e, int type, int power)
    {
        // The enemy's own damage record is filled and handed straight to OnHit, which skips
        // collision. The record is reused between hits, so both attacker fields are written each
        // time.
        cDmgWk& d = e.bodyDamage();
        d.SetHit(type, power, D3DXVECTOR4(0.0f, 0.0f, 1.0f, 0.0f), e.Position());
        d.attacker = &player.hitOwner;
        d.attackerSecondOwner = nullptr;
        return e.OnHit(d);
    }

    cEm0060World world;
    cFreezablePlayer player;
};

TEST_F(Em0060FrameTest, AFrozenPlayersLightHitsKnockItDown)
{
    struct cCase {
        int type;
        int frozen;
        int action, parameter;
    };
    // Type 5 is of reaction class 4, type 12 of class 6.
    const cCase cases[] = {
        {5, 0, em0060::kActFlinchSide, 0},
        {5, 1, em0060::kActHeavyHit, 1},
        {12, 0, em0060::kActFlinchDirectional, 0},
        {12, 1, em0060::kActHeavyHit, 0},
    };
    for (const cCase& c : cases) {
        // The trace packs both values in one number: type 12 against a frozen player reads 121.
        SCOPED_TRACE(c.type * 10 + c.frozen);
        em0060* e = world.Enemy(At(0, 0, 0), 4);
        ASSERT_NE(e, nullptr);
        player.frozen = c.frozen;
        EXPECT_EQ(Hit(*e, c.type, 10), 1);
        EXPECT_EQ(e->action, c.action);
        EXPECT_EQ(e->parameter, c.parameter);
    }
}

TEST_F(Em0060FrameTest, APullRequestFlinchesItAndDrawsItTowardThePlayer)
{
    struct cCase {
        const char* name;
        int airborne, down;
        int action;
    };
    const cCase cases[] = {
        {"standing", 0, 0, em0060::kActFlinchDirectional},
        {"in the air", 1, 0, em0060::kActFlinchSide},
        {"down", 0, 1, em0060::kActIdle},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        em0060* e = world.Enemy(At(4, 0, 0), 4);
        ASSERT_NE(e, nullptr);
        e->SetAction(0, em0060::kActIdle, 1, 0);
        e->pulled = 1;
        e->airborne = c.airborne;
        e->downFlag = c.down;
        const float x = e->Position().x;
        e->Update();
        EXPECT_EQ(e->action, c.action);
        EXPECT_EQ(e->pulled, 0);
        // A body that is down keeps its action and shakes instead of flinching, yet the pull below
        // moves it like the others.
        if (c.down != 0) {
            EXPECT_GT(e->shakeTimer, 0.0f);
        } else {
            EXPECT_GT(e->flinchLock, 40.0f);
        }
        // Four frames of the pull: a fifth of the way across a frame.
        EXPECT_LT(e->Position().x, x - 0.5f);
        EXPECT_FLOAT_EQ(e->pullTimer, 3.0f);
    }
}

TEST_F(Em0060FrameTest, TheMeshStateVirtualsShieldItAndItIsAFootTarget)
{
    em0060* e = world.Enemy(At(0, 0, 0), 4);
    ASSERT_NE(e, nullptr);
    // The calls go through the base pointer, so they reach the enemy by virtual dispatch, as a
    // caller holding a plain cObj would.
    cObj* object = e;
    object->SetMeshFlag40000On();
    EXPECT_EQ(e->meshFlag40000, 1);
    EXPECT_EQ(e->CanBeCaught(), 0);
    object->SetMeshFlag40000Off();
    EXPECT_EQ(e->meshFlag40000, 0);
    EXPECT_EQ(e->CanBeCaught(), 1);
    EXPECT_EQ(e->IsFootTarget(), 1);
    EXPECT_EQ(player.IsFootTarget(), 0);
}

TEST_F(Em0060FrameTest, AMeleeHitCountsOnThePlayersTally)
{
    struct cCase {
        int type;
        float tally;
    };
    // 12 is a melee type, 5 is not.
    for (const cCase& c : {cCase{12, 1.0f}, cCase{5, 0.0f}}) {
        SCOPED_TRACE(c.type);
        // The record is global and adds up, so without this the second case would still read the 1
        // of the first.
        gPlayerRecord.Reset();
        em0060* e = world.Enemy(At(0, 0, 0), 4);
        ASSERT_NE(e, nullptr);
        Hit(*e, c.type, 10);
        EXPECT_FLOAT_EQ(gPlayerRecord.shareTotal.load(), c.tally);
    }
}

} // namespace
