// The em0060's choices and attacks on its demo pack: the close and ranged
// decisions (sight, distance, the cone's 46 calls, the cooldowns), the
// shots of the volley, the burst and the barrage, the combo's chain into
// the burst, the repel, the timed state's hard sequences, and the frozen
// time scale.

#include "enemy/em0060/Em0060World.h"

#include "camera/CameraManager.h"
#include "camera/cCameraBase.h"
#include "effectobj/et0002.h"
#include "hit/cAtHit.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "state/GameProgress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using em0060test::At;
using em0060test::cEm0060World;

// Each test builds its own world, but the difficulty is a process-wide global that some tests
// overwrite, so the fixture saves it before the body and writes it back afterwards.
class Em0060AttacksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.packReady);
        difficulty = gGameProgress.difficulty;
    }
    void TearDown() override { gGameProgress.difficulty = difficulty; }

    // The camera behind the point, looking at it.
    static void Watch(const D3DXVECTOR4& point)
    {
        // With the point at the origin the eye stands at (0, 3, -8) and looks along +z, so a
        // player placed ahead on +z is in view too. The assertions here leave this helper, not the
        // test that called it.
        ASSERT_EQ(CameraManager::Init(), 1);
        CameraManager::SetCurrent(0);
        cCameraBase* camera = CameraManager::GetCurrentCamera();
        ASSERT_NE(camera, nullptr);
        camera->View().Set(point + D3DXVECTOR4(0.0f, 3.0f, -8.0f, 0.0f), point, D3DXVECTOR4(0, 1, 0, 0));
    }
    static int Shots() { return ObjManager::CountById(et0002::kId, 0); }
    // A player with a model (an em0000 soldier, which has bone 2 that the
    // homing shots need), as gPlayer.
    cGameObj* ModelPlayer(const D3DXVECTOR4& at)
    {
        ObjSpawnInfo spawn;
        spawn.position = at;
        auto* p = static_cast<cGameObj*>(world.Make(0x20000, spawn, false));
        // On failure gPlayer is left as it was, so the caller has to check the result before it
        // steps an enemy.
        if (p == nullptr)
            return nullptr;
        // Position and centre are both written by hand, and the matrices are rebuilt after them,
        // so the bones are placed before an enemy aims at the player.
        p->Position() = p->centre = at;
        p->UpdateMatrices();
        gPlayer = p;
        return p;
    }
    // The action's frames until it leaves it (at most limit), counting
    // the shots made.
    int Run(em0060& e, int limit, int* shots)
    {
        // Shots that already stand when the run begins are subtracted, so cases can follow each
        // other in one world. The action to watch is read here as well, so SetAction must come
        // before Run.
        const int before = Shots();
        const int a = e.action;
        int n = 0;
        while (e.action == a && n < limit) {
            world.Step(e);
            ++n;
        }
        *shots = Shots() - before;
        // A result equal to limit can mean that the action was still running when the loop gave
        // up.
        return n;
    }

    cEm0060World world;
    // gtest calls TearDown even when SetUp's assertion fails, and then this 1 is what goes back
    // into the global.
    int difficulty = 1;
};

TEST_F(Em0060AttacksTest, TheCloseDecisionNeedsSightTheCooldownAndTheHeight)
{
    struct Case {
        const char* name;
        bool player;
        float z, y;
        int visible;
        float cooldown;
        bool attacks;
    };
    // Each row but the last differs from the attacking row in a single condition, so an unexpected
    // attack points at the check that let it through.
    const Case cases[] = {
        {"no player", false, 3.0f, 0.0f, 1, 0.0f, false},
        {"unseen", true, 3.0f, 0.0f, 0, 0.0f, false},
        {"cooling down", true, 3.0f, 0.0f, 1, 10.0f, false},
        {"far above", true, 3.0f, 2.0f, 1, 0.0f, false},
        {"far below", true, 3.0f, -5.5f, 1, 0.0f, false},
        // Last: it starts the shared wait.
        {"close and seen", true, 3.0f, 0.0f, 1, 0.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gPlayer = nullptr;
        if (c.player) {
            world.Player(At(0, c.y, c.z));
        }
        em0060* e = world.Enemy(At(0, 0, 0), 0);
        ASSERT_NE(e, nullptr);
        // The last two arguments are the step and the parameter: this enters the idle at step 1
        // with parameter 0.
        e->SetAction(0, em0060::kActIdle, 1, 0);
        e->UpdatePlayerRelation();
        // Without a player the sight routine itself runs and has to clear the flag, and the
        // squared distance reads 16, that is 4 units. With a player the flag is set by hand, so
        // the row does not depend on a sight test against the room.
        if (!c.player) {
            e->UpdateLineOfSight();
            EXPECT_FLOAT_EQ(e->playerDistSq, 16.0f);
        } else {
            e->playerVisible = c.visible;
        }
        EXPECT_EQ(e->playerVisible, c.player ? c.visible : 0);
        e->meleeCooldown = c.cooldown;
        // A running ranged cooldown keeps the ranged choice out, so a 1 from Decide has to come
        // from the close one.
        e->rangedCooldown = 100.0f;
        // The shared wait belongs to ObjManager, not to the enemy, so a fresh enemy alone would
        // not reset it. It must be over here, or a refusal could come from the wait and not from
        // the row's condition.
        ASSERT_EQ(ObjManager::IsWaitBOver(), 1);
        const int decided = e->Decide();
        EXPECT_EQ(decided, c.attacks ? 1 : 0);
        if (c.attacks) {
            // Any of the three openings is accepted, since the test does not fix which one is
            // picked.
            EXPECT_TRUE(e->action == em0060::kActStrikeA || e->action == em0060::kActStrikeB ||
                        e->action == em0060::kActComboStrikeA)
                << e->action;
            EXPECT_FLOAT_EQ(e->meleeCooldown, 900.0f);
            EXPECT_EQ(ObjManager::IsWaitBOver(), 0) << "a close attack starts the shared wait";
        } else {
            EXPECT_EQ(e->action, em0060::kActIdle);
        }
    }
}

TEST_F(Em0060AttacksTest, TheRangedDecisionWaitsFortySixCallsInTheCameraCone)
{
    gGameProgress.difficulty = 3;
    world.Player(At(0, 0, 10));
    em0060* e = world.Enemy(At(0, 0, 0), 0);
    ASSERT_NE(e, nullptr);
    Watch(e->Position());
    e->SetAction(0, em0060::kActIdle, 1, 0);
    e->UpdatePlayerRelation();
    e->playerVisible = 1;
    e->rangedCooldown = 0.0f;
    // These are calls 1 to 45, all refused while coneTime counts them. The 46th, after the loop,
    // decides.
    for (int i = 0; i < 45; ++i) {
        ASSERT_EQ(e->DecideRanged(), 0) << i;
    }
    EXPECT_EQ(e->coneTime, 45);
    ASSERT_EQ(e->DecideRanged(), 1);
    // The approach is among the accepted results, so a ranged decision may also be a move toward
    // the player and not a shot.
    const int ranged[] = {em0060::kActLunge,        em0060::kActChargeBarrage, em0060::kActComboStrikeB,
                          em0060::kActHomingVolley, em0060::kActAimedBurst,    em0060::kActApproach};
    EXPECT_NE(std::find(std::begin(ranged), std::end(ranged), e->action), std::end(ranged)) << e->action;
    EXPECT_GE(e->rangedCooldown, 60.0f);
}

TEST_F(Em0060AttacksTest, OutOfTheCameraConeTheCountStartsAgain)
{
    world.Player(At(0, 0, 10));
    em0060* e = world.Enemy(At(0, 0, 0), 0);
    ASSERT_NE(e, nullptr);
    Watch(e->Position());
    e->UpdatePlayerRelation();
    e->playerVisible = 1;
    e->rangedCooldown = 0.0f;
    // Ten calls stay well short of the 46 that decide, so the count is caught while it is still
    // growing.
    for (int i = 0; i < 10; ++i)
        e->DecideRanged();
    EXPECT_EQ(e->coneTime, 10);
    // The eye stays at z -8 but now looks toward z -20, which puts the enemy at the origin behind
    // it. A single call in this state drops the count from 10 to 0; it is not merely paused.
    CameraManager::GetCurrentCamera()->View().Set(At(0, 3, -8), At(0, 3, -20), D3DXVECTOR4(0, 1, 0, 0));
    EXPECT_EQ(e->DecideRanged(), 0);
    EXPECT_EQ(e->coneTime, 0);
}

TEST_F(Em0060AttacksTest, EachShootingAttackFiresItsCount)
{
    struct Case {
        int action, parameter, shots;
    };
    // The volley fires its three once however long its window; the burst
    // one a frame of its five-frame window; the barrage at the window's
    // first frame, then every 15 of its 40.
    const Case cases[] = {
        {em0060::kActHomingVolley, 0, 3},
        {em0060::kActAimedBurst, 0, 5},
        {em0060::kActChargeBarrage, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        cGameObj* player = ModelPlayer(At(0, 0, 8));
        ASSERT_NE(player, nullptr);
        ASSERT_NE(player->GetBone(2), nullptr);
        em0060* e = world.Enemy(At(0, 2, 0), 0);
        ASSERT_NE(e, nullptr);
        e->SetAction(0, c.action, 0, c.parameter);
        int shots = 0;
        // The 200 frames are a bound against an action that never ends. The shots are counted over
        // the whole action, so one fired outside its window would show as well.
        Run(*e, 200, &shots);
        EXPECT_EQ(shots, c.shots);
    }
}

TEST_F(Em0060AttacksTest, TheBurstSinksThirtyFramesOnlyAfterALandedCombo)
{
    for (int parameter : {0, 1}) {
        SCOPED_TRACE(parameter);
        world.Player(At(0, 0, 8));
        em0060* e = world.Enemy(At(0, 6, 0), 0);
        ASSERT_NE(e, nullptr);
        e->SetAction(0, em0060::kActAimedBurst, 0, parameter);
        cEm0060World::Frames(*e, 1);
        // The sink timer starts at 30. With parameter 1 the first frame already takes one off,
        // while with parameter 0 it is never touched.
        EXPECT_FLOAT_EQ(e->workTimer, parameter == 1 ? 29.0f : 30.0f);
        // One and 35 make 36 frames, more than the 30 of the sink, so this also shows that the
        // timer stops at 0 and does not go negative.
        cEm0060World::Frames(*e, 35);
        EXPECT_FLOAT_EQ(e->workTimer, parameter == 1 ? 0.0f : 30.0f);
    }
}

TEST_F(Em0060AttacksTest, AComboChainsIntoTheBurstOnlyWhenItHitBeforeItsWindow)
{
    for (bool hit : {false, true}) {
        SCOPED_TRACE(hit);
        world.Player(At(0, 0, 8));
        em0060* e = world.Enemy(At(0, 2, 0), 0);
        ASSERT_NE(e, nullptr);
        e->SetAction(0, em0060::kActComboStrikeA, 0, 0);
        int n = 0;
        while (e->action == em0060::kActComboStrikeA && n < 100) {
            // The hit flag of the first attack volume is raised by hand after ten frames, as if
            // the blow had landed, so no real collision is needed.
            if (hit && n == 10)
                e->seqAttacks(0).hit.store(1);
            world.Step(*e);
            ++n;
        }
        EXPECT_EQ(e->action, hit ? em0060::kActAimedBurst : em0060::kActApproach);
        if (hit) {
            // Parameter 1 is the one with which the burst sinks, so the chain has to pass it on.
            EXPECT_EQ(e->parameter, 1);
        }
    }
}

TEST_F(Em0060AttacksTest, ARepelStopsTheStrikesButNotTheBarrage)
{
    struct Case {
        int action, after;
    };
    const Case cases[] = {{em0060::kActStrikeA, em0060::kActRepelled},
                          {em0060::kActComboStrikeA, em0060::kActRepelled},
                          {em0060::kActHomingVolley, em0060::kActRepelled},
                          {em0060::kActChargeBarrage, em0060::kActChargeBarrage}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        world.Player(At(0, 0, 8));
        em0060* e = world.Enemy(At(0, 2, 0), 0);
        ASSERT_NE(e, nullptr);
        e->SetAction(0, c.action, 0, 0);
        // One full frame lets the attack begin before the repel arrives.
        world.Step(*e);
        e->parried = 1;
        // Dispatch is called alone because a whole Step would also clear the flag, and the change
        // of action is to be seen before that.
        e->Dispatch();
        EXPECT_EQ(e->action, c.after);
        // The repel lasts one frame: the frame's end clears it.
        world.Step(*e);
        EXPECT_EQ(e->parried, 0);
    }
}

TEST_F(Em0060AttacksTest, TheHardSequenceOnTheHardestDifficultiesOrTimedButNeverForTheCloseStrike)
{
    struct Case {
        int action, difficulty;
        bool timed;
        int hard;
    };
    // The first three rows show that either condition is enough: the timed state at difficulty 2,
    // or difficulty 3 without it. The close strike gets both and still stays plain.
    const Case cases[] = {
        {em0060::kActStrikeA, 2, false, 0}, {em0060::kActStrikeA, 2, true, 1},
        {em0060::kActStrikeB, 3, false, 1}, {em0060::kActCloseStrike, 4, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.action << " difficulty " << c.difficulty);
        gGameProgress.difficulty = c.difficulty;
        em0060* e = world.Enemy(At(0, 2, 0), 0);
        ASSERT_NE(e, nullptr);
        e->timedStateActive = c.timed ? 1 : 0;
        e->SetAction(0, c.action, 0, 0);
        // A single Dispatch runs the attack's first step, so the armour is read as it was set, at
        // 60, before later frames can wear it down.
        e->Dispatch();
        EXPECT_EQ(e->hardVariant, c.hard);
        EXPECT_FLOAT_EQ(e->armourTimer, c.action == em0060::kActCloseStrike ? 0.0f : 60.0f);
        EXPECT_EQ(e->attacking, c.action == em0060::kActCloseStrike ? 0 : 1);
    }
}

// The four pieces start with the enemy's scale and turn.
TEST_F(Em0060AttacksTest, ThePiecesStartAsTheEnemyStands)
{
    em0060* e = world.Enemy(At(0, 0, 0), 4);
    ASSERT_NE(e, nullptr);
    // Three different angles, so that swapped axes in the record would show.
    e->Angles() = D3DXVECTOR4(0.2f, 1.0f, -0.1f, 0.0f);
    const ObjSpawnInfo record = e->ShardRecord();
    // Were the scale 1, the loop below could not tell a copied scale from a plain default.
    EXPECT_NE(e->Scale().x, 1.0f) << "the enemy is drawn smaller than its model";
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(record.scale[i], e->Scale().x) << i;
    }
    EXPECT_FLOAT_EQ(record.angles[0], 0.2f);
    EXPECT_FLOAT_EQ(record.angles[1], 1.0f);
    EXPECT_FLOAT_EQ(record.angles[2], -0.1f);
}

TEST_F(Em0060AttacksTest, AFrozenTimeScaleHoldsEveryTimer)
{
    world.Player(At(0, 0, 8));
    em0060* e = world.Enemy(At(0, 2, 0), 0);
    ASSERT_NE(e, nullptr);
    e->SetAction(0, em0060::kActChargeBarrage, 0, 0);
    // The barrage runs for a few frames first, so the freeze meets an action in progress and not
    // its start.
    cEm0060World::Frames(*e, 3);
    const D3DXVECTOR4 at = e->Position();
    e->timeScale = 0.0f;
    // The motion has a speed of its own, so it is stopped separately from the enemy's time scale.
    e->motion.SetSpeed(0.0f);
    e->meleeCooldown = 50.0f;
    for (int i = 0; i < 10; ++i) {
        e->BeginFrame();
        e->Dispatch();
    }
    // Ten frames at scale 0 take ten times nothing from the cooldown, so 50 stays 50.
    EXPECT_FLOAT_EQ(e->meleeCooldown, 50.0f);
    EXPECT_FLOAT_EQ(e->workTimer3, 0.0f);
    EXPECT_NEAR(e->Position().z, at.z, 1e-6f);
    EXPECT_EQ(e->action, em0060::kActChargeBarrage);
}

} // namespace
