// The em0050's decisions, movement and fighting loop on the battle room's
// floor: the turn attack or step at the side, the close attacks that never
// repeat, two of one id that start nothing far, the anti-air strike, the
// twin without leap or side dash; the fall's gravity, the ground snap, the
// jitter; the idle's walk limit, the lunge's scale, the counter and the
// taunt's unbroken first 60 frames.

#include "enemy/em0050/Em0050World.h"

#include "camera/CameraManager.h"
#include "camera/cCameraBase.h"
#include "hw/math/cRandom.h"
#include "obj/ObjManager.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using em0050test::At;
using em0050test::cArmourWorld;

// Puts one enemy and one player on the battle floor and drives single decision or action methods
// directly, with most of the frame loop left out. Facing builds the scene and measures the range,
// then a test picks an action with SetAction, sets the timers or distances it depends on, and
// calls Think, RunAction or one step. The random choices hang on gRandom, so tests that depend on
// a draw seed it first. GoogleTest builds a new fixture for each test, so the world and player
// pointer are not carried over.
class Em0050DecisionsTest : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so the bodies can count on the
    // packs and the current camera.
    void SetUp() override
    {
        ASSERT_TRUE(world.packsReady);
        ASSERT_EQ(CameraManager::Init(), 1);
        CameraManager::SetCurrent(0);
    }
    // The camera behind the enemy, looking along +z past it.
    static void Watch(const D3DXVECTOR4& point)
    {
        // For an enemy at the origin the eye is at (0, 3, -8) and the look-at point at (0, 0, 4).
        cCameraBase* camera = CameraManager::GetCurrentCamera();
        ASSERT_NE(camera, nullptr);
        camera->View().Set(point + D3DXVECTOR4(0.0f, 3.0f, -8.0f, 0.0f), point + D3DXVECTOR4(0.0f, 0.0f, 4.0f, 0.0f),
                           D3DXVECTOR4(0, 1, 0, 0));
    }
    // An enemy at the origin facing +z, with the player at (x, y, z), its
    // range measured, in the timed state (the shared attack wait, which
    // its attacks start, holds none of its choices).
    em0050* Facing(float x, float y, float z, std::uint32_t id = em0050::kId)
    {
        // GoogleTest's ASSERT macros need a void function, so a failed spawn comes back as nullptr
        // and each caller asserts on the result.
        em0050* e = world.Armoured(At(0.0f, 0.0f, 0.0f), 4, 0, id);
        if (e == nullptr)
            return nullptr;
        player = world.Player(At(x, y, z));
        if (player == nullptr)
            return nullptr;
        // The range can only be measured once both bodies stand in place; a test that moves the
        // player later has to call UpdatePlayerRange again.
        Watch(e->Position());
        e->UpdatePlayerRange();
        e->timedStateActive = 1;
        return e;
    }
    cArmourWorld world;
    cGameObj* player = nullptr;
};

TEST_F(Em0050DecisionsTest, AtTheSideItStartsTheTurnAttackBelow75ElseSteps)
{
    // 2 units away, 60 degrees to the side.
    em0050* e = Facing(2.0f * std::sin(1.0471976f), 0.0f, 2.0f * std::cos(1.0471976f));
    ASSERT_NE(e, nullptr);
    int turns = 0, steps = 0;
    for (int seed = 1; seed <= 40; ++seed) {
        // Seeding, drawing once and seeding again with the same value shows in advance the number
        // Think will draw first. The product wraps in 32 bits, which is well defined for unsigned
        // values.
        gRandom.SetSeed(static_cast<std::uint32_t>(seed) * 2654435761u);
        const int r = gRandom.RangeInt(0, 100);
        gRandom.SetSeed(static_cast<std::uint32_t>(seed) * 2654435761u);
        // The previous pass left the enemy in its attack or step, so each seed starts again from
        // idle.
        e->SetAction(0, em0050::kActIdle, 0, 0);
        ASSERT_EQ(e->Think(0), 1) << seed;
        // A draw of 74 still gives the turn attack, 75 already the step.
        EXPECT_EQ(e->action, r < 75 ? em0050::kActTurnAttack : em0050::kActStep) << "R " << r;
        (e->action == em0050::kActTurnAttack ? turns : steps) += 1;
    }
    // Without these two counts the loop could pass with one branch not taken at all.
    EXPECT_GT(turns, 0);
    EXPECT_GT(steps, 0);
}

TEST_F(Em0050DecisionsTest, TheCloseAttacksNeverRepeatAndAPlayerAboveGetsTheAntiAir)
{
    em0050* e = Facing(0.0f, 0.0f, 4.0f);
    ASSERT_NE(e, nullptr);
    gRandom.SetSeed(5);
    int last = -1;
    for (int i = 0; i < 30; ++i) {
        e->SetAction(0, em0050::kActIdle, 0, 0);
        if (e->Think(0) == 0)
            continue;
        // Only these two strikes update last. Another action between them does not clear it, so
        // close special, something else, close special would fail too.
        if (e->action == em0050::kActCloseSpecial || e->action == em0050::kActCloseAttack) {
            EXPECT_NE(e->action, last) << "i " << i;
            last = e->action;
        }
    }
    // Position and centre are set together because no frame phase runs before the range is
    // measured again.
    player->Position() = player->centre = At(0.0f, 3.0f, 4.0f);
    e->UpdatePlayerRange();
    ASSERT_EQ(e->Think(0), 1);
    EXPECT_EQ(e->action, em0050::kActAntiAir);
    EXPECT_EQ(e->lastChoice, 3);
}

TEST_F(Em0050DecisionsTest, TwoOfOneIdNearThePlayerStartNothingFar)
{
    em0050* e = Facing(0.0f, 0.0f, 15.0f);
    ASSERT_NE(e, nullptr);
    em0050* second = world.Armoured(At(3.0f, 0.0f, 0.0f), 4);
    ASSERT_NE(second, nullptr);
    // The target manager is updated after each change in who is alive: here with two enemies,
    // below once the second has no hp left.
    TargetManager::Update();
    for (int seed = 1; seed <= 20; ++seed) {
        gRandom.SetSeed(static_cast<std::uint32_t>(seed) * 2654435761u);
        e->SetAction(0, em0050::kActIdle, 0, 0);
        // With the cooldown cleared, it cannot be the reason why Think returns 0.
        e->rangedCooldown = 0.0f;
        EXPECT_EQ(e->Think(0), 0) << seed;
    }
    second->hp = 0;
    TargetManager::Update();
    int started = 0;
    for (int seed = 1; seed <= 20; ++seed) {
        gRandom.SetSeed(static_cast<std::uint32_t>(seed) * 2654435761u);
        e->rangedCooldown = 0.0f;
        e->lastChoice = -1;
        // Think returns 1 when it starts something, so the sum counts the starts.
        started += e->Think(0);
    }
    EXPECT_GT(started, 0) << "alone it attacks from afar";
}

TEST_F(Em0050DecisionsTest, TheTwinNeverLeapsNorSideDashes)
{
    // The twin's id has its own pack, which must be in the world before Facing creates the enemy.
    ASSERT_TRUE(world.AddPack(demodata::Em0050PackWith(demodata::Em0050Model(), "em0051"), "em0051.dat"));
    em0050* twin = Facing(0.0f, 0.0f, 12.0f, em0050::kTwinId);
    ASSERT_NE(twin, nullptr);
    for (int seed = 1; seed <= 60; ++seed) {
        gRandom.SetSeed(static_cast<std::uint32_t>(seed) * 2654435761u);
        twin->SetAction(0, em0050::kActIdle, 0, 0);
        // Both cooldowns and the last choice are cleared so that none of them can be what holds
        // the leap back.
        twin->rangedCooldown = 0.0f;
        twin->specialCooldown = 0.0f;
        twin->lastChoice = -1;
        // The argument alternates between 1 and 0, so both cases are tried.
        twin->Think(seed % 2);
        EXPECT_NE(twin->action, em0050::kActLeap) << seed;
        EXPECT_EQ(twin->TrySideDash(), 0);
    }
}

TEST_F(Em0050DecisionsTest, FallingGainsSpeedAtAThirdOfTheGravity)
{
    em0050* e = Facing(0.0f, 0.0f, 20.0f);
    ASSERT_NE(e, nullptr);
    e->timeScale = 1.0f;
    e->velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    e->ApplyVelocity();
    // From rest one call takes off 0.0035, while the rising body below goes from 0.2 to 0.19 and
    // loses 0.01, so a speed of zero already counts as falling.
    EXPECT_NEAR(e->velocity.y, -0.0035f, 1e-6f);
    e->velocity.y = 0.2f;
    e->ApplyVelocity();
    EXPECT_NEAR(e->velocity.y, 0.19f, 1e-6f);
}

TEST_F(Em0050DecisionsTest, AGroundedBodySnapsDownAStepOf04AndLeavesOneOf06)
{
    for (float drop : {0.4f, 0.6f}) {
        em0050* e = world.Armoured(At(0.0f, 0.0f, 30.0f), 4);
        ASSERT_NE(e, nullptr);
        e->timeScale = 1.0f;
        e->groundFlag = 1;
        e->moveEnable = 1;
        e->velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        e->flags.fetch_or(cObj::kFlagBackground);
        e->Position().y = drop;
        // Equal positions mean the body has not moved since the last frame, leaving the height
        // above the floor as the only difference between the two passes.
        e->previousPosition = e->Position();
        // A body at 0.4 returns 1 and ends at height 0; one at 0.6 returns 0 and keeps its height.
        EXPECT_EQ(e->UpdateGround(), drop < 0.5f ? 1 : 0) << drop;
        EXPECT_NEAR(e->Position().y, drop < 0.5f ? 0.0f : drop, 1e-4f) << drop;
    }
}

TEST_F(Em0050DecisionsTest, TheShakeMovesBone0AtMost009)
{
    em0050* e = Facing(0.0f, 0.0f, 20.0f);
    ASSERT_NE(e, nullptr);
    cModelNode* bone = e->GetBone(0);
    ASSERT_NE(bone, nullptr);
    for (int seed = 1; seed <= 50; ++seed) {
        gRandom.SetSeed(static_cast<std::uint32_t>(seed) * 2654435761u);
        const D3DXVECTOR4 before = bone->translation;
        e->shakeTimer = 10.0f;
        e->UpdateShake();
        EXPECT_LE(std::fabs(bone->translation.x - before.x), 0.09f + 1e-6f);
        EXPECT_LE(std::fabs(bone->translation.z - before.z), 0.09f + 1e-6f);
        // Putting the bone back keeps the offsets of successive seeds from adding up.
        bone->translation = before;
    }
}

TEST_F(Em0050DecisionsTest, APlayerExactly5AwayDoesNotMakeTheIdleWalk)
{
    em0050* e = Facing(0.0f, 0.0f, 5.0f);
    ASSERT_NE(e, nullptr);
    // Outside the timed state the shared wait started below does hold the attack choices, which
    // leaves the walk as the only way out of idle.
    e->timedStateActive = 0;
    e->SetAction(0, em0050::kActIdle, 1, 0);
    // No wait over: Think starts nothing, the side dash is too close.
    ObjManager::StartWaitB();
    // The distance is kept squared: 25 is exactly 5 units and stays idle, 25.01 is just beyond and
    // walks.
    e->playerDistSq = 25.0f;
    e->CheckIdle();
    EXPECT_EQ(e->action, em0050::kActIdle);
    e->playerDistSq = 25.01f;
    e->CheckIdle();
    EXPECT_EQ(e->action, em0050::kActWalk);
}

TEST_F(Em0050DecisionsTest, TheLungeScalesItsRootByThePlayersDistance)
{
    for (float d : {2.0f, 40.0f}) {
        em0050* e = Facing(0.0f, 0.0f, d);
        ASSERT_NE(e, nullptr);
        e->SetAction(0, em0050::kActLunge, 0, 0);
        e->ActLunge();
        // ActLunge leaves the scale in workTimer: 0.3 for the player at 2 units, 1.5 at 40.
        EXPECT_NEAR(e->workTimer, d < 10.0f ? 0.3f : 1.5f, 1e-5f) << d;
    }
}

TEST_F(Em0050DecisionsTest, ACounteredStrikeRecoilsAtOnceWithTwoFramesOfHitStop)
{
    em0050* e = Facing(0.0f, 0.0f, 3.0f);
    ASSERT_NE(e, nullptr);
    e->SetAction(0, em0050::kActCloseAttack, 0, 0);
    // Cleared first, so the 2 read afterwards can only come from the recoil.
    e->noDamageTimer = 0.0f;
    e->RunAction();
    ASSERT_EQ(e->step, 1);
    // The counter is raised after the first RunAction has brought the strike to step 1, and the
    // next call must turn it into the recoil.
    e->attackCountered = 1;
    e->RunAction();
    EXPECT_EQ(e->action, em0050::kActCountered);
    EXPECT_FLOAT_EQ(e->noDamageTimer, 2.0f);
    e->SetAction(0, em0050::kActLunge, 0, 0);
    e->noDamageTimer = 0.0f;
    e->RunAction();
    e->attackCountered = 1;
    e->RunAction();
    EXPECT_EQ(e->action, em0050::kActCountered);
    EXPECT_FLOAT_EQ(e->noDamageTimer, 0.0f) << "the lunge's recoil has no hit stop";
}

TEST_F(Em0050DecisionsTest, TheTauntIsUnbrokenForItsFirst60Frames)
{
    em0050* e = Facing(0.0f, 0.0f, 3.0f);
    ASSERT_NE(e, nullptr);
    e->SetAction(0, em0050::kActTaunt, 0, 0);
    for (int f = 0; f < 59; ++f) {
        // The shake is renewed before each frame so it cannot run out, and the taunt has to hold
        // against it for frames 0 to 58.
        e->shakeTimer = 5.0f;
        cArmourWorld::Step(*e);
        ASSERT_EQ(e->action, em0050::kActTaunt) << "frame " << f;
    }
}

TEST_F(Em0050DecisionsTest, TheSideDashsFirstStepNearThePlayerEndsInTheSlashOrTheQuickDash)
{
    em0050* e = Facing(2.0f, 0.0f, 2.0f);
    ASSERT_NE(e, nullptr);
    int slashes = 0, dashes = 0;
    for (int seed = 1; seed <= 60; ++seed) {
        e->SetAction(0, em0050::kActSideDash, 0, 0);
        // The squared distance is set by hand to 9, or 3 units; the placement at (2, 2) would give
        // 8.
        e->playerDistSq = 9.0f;
        // Steps 0-2 (the motions end at once without the dash motions).
        e->ActSideDash();
        ASSERT_EQ(e->step, 3);
        // Seeded only after the first call, so draws made in steps 0 to 2 cannot shift the one
        // that decides between slash and dash.
        gRandom.SetSeed(static_cast<std::uint32_t>(seed) * 2654435761u);
        const int r = gRandom.RangeInt(0, 100);
        gRandom.SetSeed(static_cast<std::uint32_t>(seed) * 2654435761u);
        e->ActSideDash();
        EXPECT_EQ(e->action, r < 75 ? em0050::kActTurnAttack : em0050::kActStep) << r;
        (e->action == em0050::kActTurnAttack ? slashes : dashes) += 1;
    }
    EXPECT_GT(slashes, dashes);
    EXPECT_GT(dashes, 0);
}

// The battle floor's wall at z = 30: a charge running 2 units short of it
// crashes and the stun follows; in the running loop 4 stuns it, else 100.
TEST_F(Em0050DecisionsTest, AChargeIntoAWallWithin3CrashesIntoTheStun)
{
    em0050* e = Facing(0.0f, 0.0f, 10.0f);
    ASSERT_NE(e, nullptr);
    e->Position() = At(0.0f, 0.0f, 28.0f);
    // The enemy was moved after Facing placed it, so its matrices are rebuilt before the charge
    // runs.
    e->UpdateMatrices();
    // Starting at step 3 goes straight into the running part of the charge. At z = 28 the wall is
    // 2 units ahead, and a single RunAction covers both crash and stun.
    e->SetAction(0, em0050::kActFarAttack, 3, 0);
    e->RunAction();
    EXPECT_EQ(e->action, em0050::kActStun) << "the crash, then the stun it leaves";
    EXPECT_GT(e->stunTimer, 250.0f);
    em0050* open = Facing(0.0f, 0.0f, 10.0f);
    ASSERT_NE(open, nullptr);
    open->SetAction(0, em0050::kActFarAttack, 3, 0);
    // This enemy stands at the origin, 30 units from the wall, so the charge keeps running and its
    // threshold becomes 4.
    open->workFlag = 4;
    open->RunAction();
    EXPECT_EQ(open->action, em0050::kActFarAttack);
    EXPECT_FLOAT_EQ(open->stunThreshold, 4.0f) << "the running loop";
    // ResetFrame puts the threshold back to 100, so the lower value lasts only until the next
    // reset unless the running loop sets it again.
    open->ResetFrame();
    EXPECT_FLOAT_EQ(open->stunThreshold, 100.0f);
}

} // namespace
