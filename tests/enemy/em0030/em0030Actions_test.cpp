// The em0030's actions on the battle room's floor: the throw's flight (into
// a wall, the seventh-frame explosion, a quarter of the speed in slow
// motion), the hit back to the stun, the glow of the attacks, the voices a
// hit cuts, death and the dismissed vanish with their drops and retire
// times, the half piece's fall, and a model without bones 1, 10 and 11 and
// a pack without motions stepped through every action.

#include "enemy/em0030/Em0030World.h"

#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "obj/SlowMotionManager.h"
#include "obj/SoundIdList.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using em0030test::At;
using em0030test::cCrawlerWorld;

constexpr float kHalfPi = 1.5707964f;

// Each test gets a new fixture, so the world is built before SetUp runs, and SetUp can only check
// that the packs loaded. A failed check there skips the test body, which would otherwise work with
// crawlers that could not be made.
class Em0030ActionsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(world.packsReady); }
    // The slow state is static and outlives the world, so it is cleared here even when a failed
    // assert leaves the test early. Without this, later tests would run at a quarter of the speed.
    void TearDown() override { SlowMotionManager::playerSlowState.store(0); }

    // A crawler facing -x at the point, thrown (18 at step 6).
    em0030* Thrown(const D3DXVECTOR4& at)
    {
        em0030* e = world.Crawler(at, 5);
        if (e == nullptr)
            return nullptr;
        e->Angles().y = -kHalfPi;
        // Crawler() built the matrices before the turn, so they are rebuilt here to carry the new
        // yaw before the throw starts.
        e->UpdateMatrices();
        // Step 6 enters the held action at the throw itself, skipping the carry. It is the same
        // step a flung crawler reaches when nobody holds it.
        e->SetAction(cObj::kModeNormal, em0030::kActHeld, 6, 0);
        return e;
    }

    cCrawlerWorld world;
};

TEST_F(Em0030ActionsTest, AThrowIntoAWallWithinTwoDiesAtOnceAndDropsInItsFirstFrame)
{
    ASSERT_NE(world.Player(At(0, -20.0f)), nullptr);
    // The room's wall stands at x -30 and the throw goes toward -x, so the crawler starts 1.4
    // units from it, inside the limit of two.
    em0030* e = Thrown(At(-28.6f, -10.0f));
    ASSERT_NE(e, nullptr);
    // This one step finds the wall and switches to death. The next step is therefore the first
    // frame of the death action, the one whose drops are checked.
    cCrawlerWorld::Step(*e);
    EXPECT_EQ(e->action, em0030::kActDeath);
    EXPECT_EQ(e->parameter, 1) << "no effect 4";
    EXPECT_EQ(e->hp, 0);
    cCrawlerWorld::Step(*e);
    EXPECT_EQ(e->currencyDropped, 1u) << "drops in the first frame of the death";
    EXPECT_EQ(e->itemDropped, 1u);
    EXPECT_EQ(e->fadeOut, 0);
}

TEST_F(Em0030ActionsTest, AThrowIntoTheOpenExplodesInItsSeventhFrame)
{
    em0030* e = Thrown(At(0, -10.0f));
    ASSERT_NE(e, nullptr);
    const D3DXVECTOR4 from = e->Position();
    int frames = 0;
    // The cap of 20 ends the loop if the crawler never explodes, so the test fails on the frame
    // count instead of hanging.
    while (e->action == em0030::kActHeld && frames < 20) {
        cCrawlerWorld::Step(*e);
        ++frames;
        // The action is read again after the step because the seventh step already leaves the
        // flight, and the volume then holds the explosion's values, checked below.
        if (e->action == em0030::kActHeld) {
            EXPECT_EQ(e->burstVolume().attackType, 266) << "the flying body is an area attack";
        }
    }
    EXPECT_EQ(frames, 7);
    EXPECT_EQ(e->action, em0030::kActDeath);
    EXPECT_EQ(e->parameter, 0);
    // The flight covers 0.75 a frame, and the frame of the explosion still moves: 7 * 0.75 = 5.25.
    EXPECT_NEAR(from.x - e->Position().x, 5.25f, 0.01f);
    EXPECT_FLOAT_EQ(e->burstVolume().radius, 2.5f);
    EXPECT_EQ(e->burstVolume().power, 500);
}

TEST_F(Em0030ActionsTest, InSlowMotionTheFlightGoesAQuarterAsFar)
{
    SlowMotionManager::playerSlowState.store(1);
    em0030* e = Thrown(At(0, -10.0f));
    ASSERT_NE(e, nullptr);
    const D3DXVECTOR4 from = e->Position();
    cCrawlerWorld::Frames(*e, 3);
    EXPECT_EQ(e->action, em0030::kActHeld);
    // Three slowed frames make 3 * 0.75 * 0.25 = 0.5625 units. The limit likewise loses only 0.75,
    // from 180 to 179.25.
    EXPECT_NEAR(from.x - e->Position().x, 3.0f * 0.75f * 0.25f, 0.01f);
    EXPECT_NEAR(e->workTimer, 180.0f - 3.0f * 0.25f, 0.01f) << "the limit counts down a quarter too";
}

TEST_F(Em0030ActionsTest, ACloseCatchPullsItBeforeThePlayerACatchFromAfarDoesNot)
{
    cGameObj* player = world.Player(At(0, -10.0f));
    ASSERT_NE(player, nullptr);
    player->UpdateMatrices();
    em0030* close = world.Crawler(At(0, -5.0f), 5);
    em0030* far = world.Crawler(At(6, -5.0f), 5);
    ASSERT_NE(close, nullptr);
    ASSERT_NE(far, nullptr);
    EXPECT_EQ(close->OnCaught(), 1);
    EXPECT_EQ(far->OnCaughtFromAfar(), 1);
    EXPECT_EQ(close->action, em0030::kActCaught);
    EXPECT_EQ(far->parameter, 1);
    const D3DXVECTOR4 farFrom = far->Position();
    cCrawlerWorld::Frames(*close, 12);
    EXPECT_NEAR(close->Position().z, -5.0f, 0.01f) << "the pull waits 12 frames";
    // With the 12 frames of waiting this makes 21, enough for the pull to end at -10 + 1.2 = -8.8
    // on z.
    cCrawlerWorld::Frames(*close, 9);
    // 1.2 ahead of the player (and half a unit up, where the ground it
    // keeps to lets it).
    EXPECT_NEAR(close->Position().x, 0.0f, 0.01f);
    EXPECT_NEAR(close->Position().z, -8.8f, 0.05f);
    // The far one has not been stepped until now. It gets the same 21 frames, so a pull would have
    // shown by the end.
    cCrawlerWorld::Frames(*far, 21);
    EXPECT_NEAR(far->Position().x, farFrom.x, 0.01f) << "from afar: the reaction only";
    EXPECT_NEAR(far->Position().z, farFrom.z, 0.01f);
}

TEST_F(Em0030ActionsTest, FlungWithoutAPlayerItIsThrownAtOnce)
{
    em0030* e = world.Crawler(At(0, -10.0f), 5);
    ASSERT_NE(e, nullptr);
    e->OnFlung();
    EXPECT_EQ(e->action, em0030::kActCarried);
    EXPECT_FLOAT_EQ(e->noDamageTimer, 2.0f);
    cCrawlerWorld::Step(*e);
    EXPECT_EQ(e->action, em0030::kActHeld) << "nobody holds it: the throw";
    EXPECT_EQ(e->step, 6);
}

TEST_F(Em0030ActionsTest, AHitOnAStunnedOneGoesBackToTheStun)
{
    em0030* stunned = world.Crawler(At(0, -10.0f), 5);
    em0030* plain = world.Crawler(At(4, -10.0f), 5);
    ASSERT_NE(stunned, nullptr);
    ASSERT_NE(plain, nullptr);
    for (em0030* e : {stunned, plain})
        e->SetAction(cObj::kModeNormal, em0030::kActHit, 0, 0);
    // The stun timer is the only thing set differently between the two, so it alone decides
    // whether the hit ends in the stun or in the idle.
    stunned->stunTimer = 200.0f;
    for (int f = 0; f < 40 && stunned->action == em0030::kActHit; ++f)
        cCrawlerWorld::Step(*stunned);
    for (int f = 0; f < 40 && plain->action == em0030::kActHit; ++f)
        cCrawlerWorld::Step(*plain);
    EXPECT_EQ(stunned->action, em0030::kActStunned);
    EXPECT_EQ(plain->action, em0030::kActIdle);
}

TEST_F(Em0030ActionsTest, TheAttacksGlowMeshZeroUpToFourAndItSinksBackAfter)
{
    ASSERT_NE(world.Player(At(0, -20.0f)), nullptr);
    em0030* e = world.Crawler(At(0, -10.0f), 5);
    ASSERT_NE(e, nullptr);
    e->SetAction(cObj::kModeNormal, em0030::kActAttackB, 0, 0);
    cCrawlerWorld::Frames(*e, 10);
    // Ten frames at 0.1 add 1.0, so a reading of 2.0 means the glow starts from 1.0, the floor it
    // later sinks back to.
    EXPECT_NEAR(e->glowLevel, 2.0f, 0.05f) << "0.1 a frame";
    cCrawlerWorld::Frames(*e, 30);
    // Forty frames of rising would reach 5.0 without the limit. Only the upper bound is checked
    // here.
    EXPECT_LE(e->glowLevel, 4.0f);
    e->SetAction(cObj::kModeNormal, em0030::kActStunned, 0, 0);
    e->stunTimer = 100.0f;
    const float top = e->glowLevel;
    cCrawlerWorld::Frames(*e, 5);
    // Five frames take off 0.5, so a top of 4.0 gives 3.5, while a top of 1.2 would stop at 1.0.
    EXPECT_NEAR(e->glowLevel, std::max(1.0f, top - 0.5f), 0.05f);
}

TEST_F(Em0030ActionsTest, AHitTakenStopsTheIdleVoices)
{
    cGameObj* player = world.Player(At(0, -14.0f));
    ASSERT_NE(player, nullptr);
    em0030* e = world.Crawler(At(0, -10.0f), 5);
    ASSERT_NE(e, nullptr);
    cCrawlerWorld::Frames(*e, 4);
    // A made-up id is planted in the first slot, so the test does not depend on which voices the
    // idle has started by now.
    e->voices().ids[0] = 77;
    e->voices().count = 1;
    cDmgWk& d = e->damageVolume();
    // The world position of the damage volume must be brought up to date first, because the
    // attack's sphere is centred on worldA below.
    d.UpdateWorld();
    cAtHit attack;
    attack.SetTypePower(11, 10, 0.0f);
    attack.SetSphere(1, &player->hitOwner, D3DXVECTOR4(d.worldA.x, d.worldA.y, d.worldA.z, 1.0f), 0.05f);
    attack.UpdateWorld();
    e->noDamageTimer = 0.0f;
    // PreUpdate is called alone, so the hit is taken without the action running afterwards and
    // perhaps starting new voices.
    e->PreUpdate();
    attack.Reset();
    EXPECT_LT(e->hp, 1500);
    EXPECT_EQ(e->voices().ids[0], 0);
    EXPECT_EQ(e->voices().count, 0);
}

TEST_F(Em0030ActionsTest, DeathDropsAfter25FramesAndRetiresAfter121)
{
    ASSERT_NE(world.Player(At(0, -20.0f)), nullptr);
    em0030* e = world.Crawler(At(0, -10.0f), 5);
    ASSERT_NE(e, nullptr);
    e->SetAction(cObj::kModeNormal, em0030::kActDeath, 0, 0);
    cCrawlerWorld::Frames(*e, 24);
    EXPECT_EQ(e->currencyDropped, 0u);
    EXPECT_EQ(e->itemDropped, 0u);
    EXPECT_EQ(e->fadeOut, 1);
    cCrawlerWorld::Step(*e);
    EXPECT_EQ(e->currencyDropped, 1u);
    EXPECT_EQ(e->itemDropped, 1u);
    EXPECT_EQ(e->defeated, 1);
    // 24 + 1 + 95 = 120 frames of death so far, so the next step is the 121st.
    cCrawlerWorld::Frames(*e, 95);
    EXPECT_FALSE(e->IsRetired());
    cCrawlerWorld::Step(*e);
    EXPECT_TRUE(e->IsRetired()) << "the 121st frame";
}

TEST_F(Em0030ActionsTest, ADismissedOneVanishesAfter121FramesWithoutDrops)
{
    em0030* e = world.Crawler(At(0, -10.0f), 5);
    ASSERT_NE(e, nullptr);
    e->mayReappear = 0;
    // No action is set by hand: the cleared flag makes this step switch to the vanish. It counts
    // as the first frame, so 1 + 119 + 1 = 121.
    cCrawlerWorld::Step(*e);
    EXPECT_EQ(e->action, em0030::kActVanish);
    cCrawlerWorld::Frames(*e, 119);
    EXPECT_FALSE(e->IsRetired());
    cCrawlerWorld::Step(*e);
    EXPECT_TRUE(e->IsRetired());
    EXPECT_EQ(e->currencyDropped, 0u);
    EXPECT_EQ(e->itemDropped, 0u);
    EXPECT_EQ(e->defeated, 0);
}

TEST_F(Em0030ActionsTest, AHalfPieceFallsAlongItsOwnDownAxisAndDiesAtItsMotionsEnd)
{
    em0030* e = world.Crawler(At(0, 3.0f, -10.0f), 1, 0, 0x10000000u);
    ASSERT_NE(e, nullptr);
    const float y = e->Position().y;
    int frames = 0;
    while (e->action == em0030::kActHalf && frames < 100) {
        cCrawlerWorld::Step(*e);
        ++frames;
    }
    EXPECT_EQ(e->action, em0030::kActDeath);
    EXPECT_LT(e->Position().y, y) << "it fell";
    // Thirty frames run past the 25th, the one in which an ordinary death drops.
    cCrawlerWorld::Frames(*e, 30);
    EXPECT_EQ(e->currencyDropped, 1u) << "marked done at its start";
}

// This uses no fixture, since it needs a world built from its own pack, with a model of bone 0
// only and no motions. Apart from the setup asserts it checks no values: it passes if every action
// can be stepped through.
TEST(Em0030BarePack, WithoutBonesOneTenElevenOrMotionsEveryActionRunsClean)
{
    cCrawlerWorld bare(demodata::Em0030PackWith(demodata::Em0030Model({0}, 1), false));
    ASSERT_TRUE(bare.packsReady);
    ASSERT_NE(bare.Player(At(0, -14.0f)), nullptr);
    for (int a = 0; a < em0030::kActionCount; ++a) {
        // A new crawler for each action keeps state from leaking between them. They stand in rows
        // of five: action 7 goes to x 0, z -9, with parameter 3.
        em0030* e = bare.Crawler(At(float(a % 5) * 3.0f - 6.0f, -10.0f + float(a / 5)), 5);
        ASSERT_NE(e, nullptr);
        e->SetAction(cObj::kModeNormal, a, 0, a % 4);
        cCrawlerWorld::Frames(*e, 8);
        e->UpdateDamagedLook(0);
    }
}

} // namespace

namespace {

// The fixed stance of start type 3 keeps turning toward the player as the
// idle pose does (0.03 of the error a frame).
TEST_F(Em0030ActionsTest, TheFixedStanceKeepsTurningTowardThePlayer)
{
    em0030* e = world.Crawler(At(0, 8.0f), 3);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->action, em0030::kActStandStill);
    // The first step runs before there is a player, so the crawler has not yet turned toward one
    // when the yaw is zeroed.
    cCrawlerWorld::Step(*e);
    ASSERT_NE(world.Player(At(10.0f, 8.0f)), nullptr);
    e->Angles().y = 0.0f;
    const float before = e->Angles().y;
    e->timeScale = 1.0f;
    // The action is called directly, so only its own turn can change the yaw. The player stands a
    // quarter turn away, and 0.03 of 1.57 is about 0.047, well above the threshold.
    e->ActStandStill();
    EXPECT_GT(std::fabs(e->Angles().y - before), 1e-3f);
}

} // namespace
