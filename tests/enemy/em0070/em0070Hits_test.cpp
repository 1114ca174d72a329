// The em0070's hit intake: the finisher hold of a lone big body and the
// kill beside a second one, the head's double damage, one break cue for
// stages crossed together, em0076's plain death, the armour-loss death's
// own action, the script mode's repel, the hit-stop frames by type and the
// reactions of the modes and the stun.

#include "enemy/em0070/Em0070World.h"

#include "hit/cDmgWk.h"

#include <gtest/gtest.h>

namespace {

using em0070test::At;
using em0070test::cEm0070World;

// Spawns bodies in a small test world, sends hits into them and reads the outcome back from their
// fields. Ready gives a body known hit points, a test then sets the fields its case depends on,
// and Hit fills a damage slot and passes it to TakeHit. The tests look at the return value, the
// hit points and the action the body ends up in. Bodies made in one test share its world, so a
// loop that needs a lone body retires the earlier ones first.
class Em0070HitsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.packReady);
        ASSERT_TRUE(world.AddPack(demodata::Em0070Pack("em0076"), "em0076.dat"));
        player = world.Player(At(0, 0, 5));
        ASSERT_NE(player, nullptr);
    }

    // A hit of the type and power on damage volume n by the attacker, at
    // the body's position, through TakeHit (no doubling by the lock flag) (script: TakeScriptHit first).
    static int Hit(em0070& e, cGameObj* attacker, int type, int power, int n = 4, bool script = false)
    {
        // The slot belongs to the body and is filled in place. Both owner fields are written on
        // each call, so nothing carries over from an earlier hit on the same volume.
        cDmgWk& d = e.bodyDmg(n);
        d.SetHit(type, power, D3DXVECTOR4(0.0f, 0.0f, 1.0f, 0.0f), e.Position());
        d.attacker = attacker != nullptr ? &attacker->hitOwner : nullptr;
        d.attackerSecondOwner = nullptr;
        // A nonzero answer means the script mode took the hit, so TakeHit is not run; -1 stands
        // apart from the 0 and 1 the tests expect of TakeHit.
        if (script && e.TakeScriptHit(d) != 0)
            return -1;
        return e.TakeHit(d);
    }

    em0070* Ready(std::uint32_t id, const D3DXVECTOR4& at = At(0, 0, 0))
    {
        em0070* e = world.Enemy(id, 0, 0, 1, at);
        if (e != nullptr) {
            // Damage is later read as 10000 minus hp, so each body must start from this same
            // figure, with previousHp in step.
            e->maxHp = 10000;
            e->hp = 10000;
            e->previousHp = 10000;
            e->noDamageTimer = 0.0f;
            // Clears this one bit and leaves the other flags as they were; with it set, the lock
            // doubling would blur the damage figures.
            e->flags.fetch_and(~cObj::kFlagAlwaysLockable);
        }
        return e;
    }

    cEm0070World world;
    cGameObj* player = nullptr;
};

TEST_F(Em0070HitsTest, AKillingHitIsHeldForTheFinisherOnlyOnALoneBigBody)
{
    struct Case {
        const char* name;
        std::uint32_t id;
        int offerAllowed, motionSet;
        bool second;
        int hp;
    };
    const Case cases[] = {
        {"alone, offer allowed", em0070::kFirstId, 1, 0, false, 1},
        {"a second within 150", em0070::kFirstId, 1, 0, true, 0},
        {"offer not allowed", em0070::kFirstId, 0, 0, false, 0},
        {"motion set 3", em0070::kFirstId, 1, 3, false, 0},
        {"em0073 is never held", em0070::kEm0073, 1, 0, false, 0},
        {"em0076 is never held", em0070::kEm0076, 1, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        em0070* e = Ready(c.id);
        ASSERT_NE(e, nullptr);
        em0070* other = c.second ? Ready(em0070::kFirstId, At(3, 0, 3)) : nullptr;
        // Runs once this case's bodies exist and before the hit, and again after they retire, so
        // that one case's second body does not count in the next.
        TargetManager::Update();
        e->offerAllowed = c.offerAllowed;
        e->motionSet = c.motionSet;
        // 50 hit points against a power of 5000 leaves no doubt that the hit kills, so a body left
        // at 1 was held.
        e->hp = 50;
        Hit(*e, player, 3, 5000);
        EXPECT_EQ(e->hp, c.hp);
        if (c.hp == 1) {
            EXPECT_EQ(e->stunThreshold, 0.0f);
        } else {
            EXPECT_EQ(e->action, 38) << "a plain kill starts the death";
        }
        if (other != nullptr)
            other->Retire();
        e->Retire();
        TargetManager::Update();
    }
}

TEST_F(Em0070HitsTest, AHeadHitDoublesExceptOnEm0076)
{
    for (const std::uint32_t id : {em0070::kFirstId, em0070::kEm0076}) {
        SCOPED_TRACE(id);
        em0070* e = Ready(id);
        ASSERT_NE(e, nullptr);
        Hit(*e, player, 3, 100, 4);
        const int body = 10000 - e->hp;
        // Both hit point fields go back to the start, so the head hit is measured by itself and
        // not on top of the body hit.
        e->hp = 10000;
        e->previousHp = 10000;
        Hit(*e, player, 3, 100, 0);
        const int head = 10000 - e->hp;
        // Without this a hit that did nothing would pass the next check, since twice 0 is still 0.
        EXPECT_GT(body, 0);
        EXPECT_EQ(head, id == em0070::kEm0076 ? body : 2 * body);
        e->Retire();
    }
}

TEST_F(Em0070HitsTest, StagesCrossedByOneHitGiveOneCueAndEm0076NeverBreaks)
{
    em0070* e = Ready(em0070::kFirstId);
    ASSERT_NE(e, nullptr);
    e->armourOrder = 0;
    e->hp = 10000;
    Hit(*e, player, 3, 4500);
    // The piece mask below holds only in this band: from 10000 the hit must take at least 4000 but
    // less than 5000, or another set of stages would be crossed.
    ASSERT_GT(e->hp, 5000);
    ASSERT_LE(e->hp, 6000);
    EXPECT_EQ(e->pieceDamage, em0070::kPiece30 | em0070::kPiece28 | em0070::kPiece27);
    EXPECT_EQ(e->breakCues, 1);

    em0070* boss = Ready(em0070::kEm0076);
    ASSERT_NE(boss, nullptr);
    boss->hp = 50;
    Hit(*boss, player, 70, 5000);
    EXPECT_EQ(boss->pieceDamage, 0u);
    EXPECT_EQ(boss->action, 38) << "a cutting kill is a plain death on em0076";
}

TEST_F(Em0070HitsTest, ACuttingKillShedsThePiecesIntoItsOwnDeath)
{
    struct Case {
        const char* name;
        int type, evadeLock, action, param, noSwap;
        std::uint32_t own;
    };
    const Case cases[] = {
        {"category 2", 56, 0, 44, 1, 1, 0x40000000u},
        {"category 2, evade lock", 56, 1, 45, 1, 0, 0x40000000u},
        {"category 1", 70, 0, 44, 3, 0, 0x4000000u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        em0070* e = Ready(em0070::kFirstId);
        ASSERT_NE(e, nullptr);
        TargetManager::Update();
        // With the offer allowed, a lone big body would be held at 1 hit point and never reach its
        // death.
        e->offerAllowed = 0;
        e->evadeLock = c.evadeLock;
        e->hp = 50;
        EXPECT_EQ(Hit(*e, player, c.type, 5000), 1);
        EXPECT_EQ(e->hp, 0);
        EXPECT_EQ(e->action, c.action);
        EXPECT_EQ(e->parameter, c.param);
        EXPECT_EQ(e->noWeaponSwap, c.noSwap);
        // Masked with the case's own bit, so other bits StartDamage returns do not matter.
        EXPECT_EQ(e->StartDamage() & c.own, c.own);
    }
}

TEST_F(Em0070HitsTest, TheScriptModeRepelsThePlayersOtherTypesWithoutDamage)
{
    struct Case {
        int type;
        bool repelled;
    };
    const Case cases[] = {{100, true}, {3, false}, {230, false}, {8, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        em0070* e = Ready(em0070::kFirstId);
        ASSERT_NE(e, nullptr);
        e->scriptMode = 1;
        const int r = Hit(*e, player, c.type, 100, 4, true);
        EXPECT_EQ(r == -1, c.repelled);
        // Ties the hit points to the same flag as the return value: a repelled hit leaves 10000
        // untouched, while one let through must take some.
        EXPECT_EQ(e->hp == 10000, c.repelled);
        if (!c.repelled) {
            EXPECT_EQ(e->action, 65) << "the hit goes on to its script reaction";
        }
        e->Retire();
    }
}

TEST_F(Em0070HitsTest, AHitLeavesTheHitStopOfItsType)
{
    for (const int type : {275, 273, 3, 100}) {
        SCOPED_TRACE(type);
        em0070* e = Ready(em0070::kFirstId);
        ASSERT_NE(e, nullptr);
        Hit(*e, player, type, 10);
        // Ready left the timer at 0, so any frames here come from the hit; a power of 10 is too
        // small to kill and bring in a death.
        EXPECT_EQ(e->noDamageTimer, em0070::HitStopFrames(type));
        e->Retire();
    }
}

TEST(Em0070HitRules, TheHitStopFramesByType)
{
    struct Case {
        int type;
        float frames;
    };
    // Pins the edges: 4 gives 0 frames and 5 gives 6, while 275 gives 0 between neighbours that
    // give 30, and 277 is back to 6.
    const Case cases[] = {{0, 0.0f}, {4, 0.0f}, {275, 0.0f}, {273, 30.0f}, {274, 30.0f}, {276, 30.0f},
                          {222, 30.0f}, {5, 6.0f}, {100, 6.0f}, {277, 6.0f}};
    for (const Case& c : cases)
        EXPECT_EQ(em0070::HitStopFrames(c.type), c.frames) << c.type;
}

TEST_F(Em0070HitsTest, TheReactionsOfTheModesAndTheStun)
{
    struct Case {
        const char* name;
        int volume, powerMode, heavyArmour, kneelMode, stun, guard, hp;
        int result, action, param;
        float shake;
    };
    // In the stunned rows the volume picks the parameter: 4 gives 1, 9 gives 2 and 2 gives 0. An
    // action of 5 means the body stayed in its default action.
    const Case cases[] = {
        {"stunned, first group", 4, 0, 0, 0, 1, 0, 10000, 1, 37, 1, 0.0f},
        {"stunned, second group", 9, 0, 0, 0, 1, 0, 10000, 1, 37, 2, 0.0f},
        {"stunned, elsewhere", 2, 0, 0, 0, 1, 0, 10000, 1, 37, 0, 0.0f},
        {"guarding shakes", 4, 0, 0, 0, 1, 1, 10000, 0, 5, 0, 10.0f},
        {"no stun shakes", 4, 0, 0, 0, 0, 0, 10000, 0, 5, 0, 10.0f},
        {"kneeling at 1 hit point", 4, 0, 0, 1, 0, 0, 1, 1, 60, 0, 0.0f},
        {"kneeling above 1 hit point ends the stun", 4, 0, 0, 1, 1, 0, 10000, 0, 5, 0, 10.0f},
        {"power mode keeps 2 and recoils past 300", 4, 1, 1, 0, 0, 0, 10000, 1, 5, 0, 0.0f},
        {"power mode without heavy armour", 4, 1, 0, 0, 0, 0, 10000, 0, 5, 0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        em0070* e = Ready(em0070::kFirstId);
        ASSERT_NE(e, nullptr);
        e->SetAction(cObj::kModeNormal, em0070::kDefaultAction, 0, 0);
        e->powerMode = c.powerMode;
        e->heavyArmour = c.heavyArmour;
        e->kneelMode = c.kneelMode;
        e->stunTimer = c.stun != 0 ? 100.0f : 0.0f;
        e->guardTime = c.guard != 0 ? 5.0f : 0.0f;
        e->hp = c.hp;
        // Cleared so that the 10 expected in the shaking rows can only come from this hit.
        e->shakeTime = 0.0f;
        EXPECT_EQ(Hit(*e, player, 5, 400, c.volume), c.result);
        EXPECT_EQ(e->action, c.action);
        EXPECT_EQ(e->parameter, c.param);
        EXPECT_EQ(e->shakeTime, c.shake);
        // The row that starts stunned shows the change, from 100 to 0; a guarded hit is left out
        // of this rule.
        if (c.kneelMode != 0 && c.guard == 0) {
            EXPECT_EQ(e->stunTimer, 0.0f) << "kneeling, an unguarded hit ends the stun";
        }
        if (c.powerMode != 0) {
            EXPECT_GE(e->hp, 2);
            // The added motion follows the heavy armour: 1 with it, 0 in power mode without it.
            EXPECT_EQ(e->addMotionOn, c.heavyArmour);
        }
        e->Retire();
    }
}

} // namespace
