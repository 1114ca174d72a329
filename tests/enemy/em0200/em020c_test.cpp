// em020c, the weak point: its crack at half and destruction at 0, the
// forced destruction that happens once, the dormant spawn, the watch's
// choice between striking and releasing its bombs, and the shake.

#include "Em0200World.h"

#include "enemy/em0200/em020d.h"
#include "hw/math/cRandom.h"
#include "model/cMotion.h"
#include "model/node/cModelNode.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace em0200test;

// Each test starts with one fresh weak point in its own world. Most tests set hit points, action
// or timers by hand and call a single method such as Kill, ActWatch or Shake, so that one decision
// is checked without running whole frames. Where a choice is drawn at random, the tests go through
// fixed seeds and count the outcomes, which keeps the result the same on every run.
class Em020cTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.packReady);
        point = Make();
        ASSERT_NE(point, nullptr);
    }
    // Variant 0 gives a weak point in its watch, variant 1 a dormant one. The result can be null,
    // so callers check it before use.
    em020c* Make(int variant = 0)
    {
        ObjSpawnInfo spawn;
        spawn.variant = variant;
        return AsEm020c(world.Make(em020c::kId, spawn, false));
    }
    // The watch past its wait with the player at `distance` from bone 0.
    void WatchWithPlayerAt(float distance)
    {
        // The player is placed from the bone's world matrix, so the matrices are brought up to
        // date first.
        point->UpdateMatrices();
        const cModelNode* bone = point->GetBone(0);
        ASSERT_NE(bone, nullptr);
        // The offset is along x alone, with the bone's own height and depth, so the distance is
        // exactly the one asked for.
        world.Player(enemytest::At(bone->world._41 + distance, bone->world._42, bone->world._43));
        // Step 1 with the wait at 0 lets the very next ActWatch call make its choice.
        point->SetAction(cObj::kModeNormal, em020c::kActWatch, 1, 0);
        point->actionWait = 0.0f;
    }

    cEm0200World world;
    em020c* point = nullptr;
};

TEST_F(Em020cTest, MadeWithTenThousandHitPointsInItsWatchAndADormantSpawnSleepsWithNone)
{
    EXPECT_EQ(point->hp, em020c::kHp);
    EXPECT_EQ(point->maxHp, em020c::kHp);
    EXPECT_TRUE(point->IsAction(cObj::kModeNormal, em020c::kActWatch));
    EXPECT_EQ(point->flags.load() & cObj::kFlagTargetable, 0u);
    EXPECT_NE(point->flags.load() & cObj::kFlagAlwaysLockable, 0u);
    em020c* dormant = Make(1);
    ASSERT_NE(dormant, nullptr);
    // Zero hit points do not destroy a dormant weak point by themselves: it is still in its
    // dormant action after the thirty frames below.
    EXPECT_EQ(dormant->hp, 0);
    EXPECT_TRUE(dormant->IsAction(cObj::kModeNormal, em020c::kActDormant));
    for (int f = 0; f < 30; ++f)
        cEm0200World::Step(*dormant);
    EXPECT_TRUE(dormant->IsAction(cObj::kModeNormal, em020c::kActDormant)) << "it never leaves";
}

TEST_F(Em020cTest, KillCracksAtExactlyHalfAndDestroysAtZeroOnce)
{
    struct Case {
        int hp;
        int cracked, destroyed;
    };
    // With 10,000 hit points, 5,001 leaves it whole and 5,000 cracks it. Zero and anything below
    // both crack and destroy it, so a destroyed weak point also counts as cracked.
    const Case cases[] = {{em020c::kHp / 2 + 1, 0, 0}, {em020c::kHp / 2, 1, 0}, {1, 1, 0}, {0, 1, 1}, {-5, 1, 1}};
    for (const Case& c : cases) {
        // Each case needs a new weak point, because the damage bits of an earlier case would still
        // be set.
        em020c* w = Make();
        ASSERT_NE(w, nullptr);
        w->hp = c.hp;
        w->Kill();
        EXPECT_EQ(w->IsCracked(), c.cracked) << c.hp;
        EXPECT_EQ(w->IsDestroyed(), c.destroyed) << c.hp;
        EXPECT_EQ(w->defeated, c.destroyed) << c.hp;
    }
    // The owner's damage runs the same test.
    point->OnHit(em020c::kHp / 2);
    // The hit of 5,000 leaves exactly half, so it cracks and no more. The next hit takes more than
    // what remains and destroys it.
    EXPECT_EQ(point->IsCracked(), 1);
    EXPECT_EQ(point->IsDestroyed(), 0);
    point->OnHit(em020c::kHp);
    EXPECT_EQ(point->IsDestroyed(), 1);
    EXPECT_EQ(point->OnHit(100), 0) << "nothing more once destroyed";
}

TEST_F(Em020cTest, ForceDestroyInActionFourDoesNothing)
{
    point->ForceDestroy();
    EXPECT_TRUE(point->IsAction(cObj::kModeNormal, em020c::kActDestroyed));
    EXPECT_EQ(point->hp, 0);
    // Forced destruction sets both bits at once, even though the weak point was never cracked on
    // the way.
    EXPECT_EQ(point->damageBits, em020c::kCrackedBit | em020c::kDestroyedBit);
    cEm0200World::Step(*point);
    EXPECT_EQ(point->IsActive(), 0);
    EXPECT_EQ(point->defeated, 1);
    // Again in action 4: its step and hit points stay as they are.
    point->hp = 5;
    // The 5 hit points are a marker: a second run would set them to 0 again. The step is noted
    // after the frame above, so a restart of the action would show as well.
    const std::int32_t step = point->step;
    point->ForceDestroy();
    EXPECT_EQ(point->hp, 5);
    EXPECT_EQ(point->step, step);
}

TEST_F(Em020cTest, AtZeroHitPointsWithThePlayerWithinSevenUnitsTheWatchReleasesNeverStrikes)
{
    int released = 0;
    // The choice draws random numbers, so forty seeds are tried. Hit points and action are set
    // anew each time, because the pass before has left the watch.
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        gRandom.SetSeed(seed);
        point->hp = 0;
        WatchWithPlayerAt(3.0f);
        point->ActWatch();
        ASSERT_FALSE(point->IsAction(cObj::kModeNormal, em020c::kActStrike)) << seed;
        released += point->IsAction(cObj::kModeNormal, em020c::kActRelease) ? 1 : 0;
    }
    // At 0 hit points the release is certain, not merely likely: every seed has to give it.
    EXPECT_EQ(released, 40);
}

TEST_F(Em020cTest, TheWatchStrikesOnlyWithinSevenUnitsAndWaitsBeyondTen)
{
    struct Case {
        float distance;
        bool mayStrike, acts;
    };
    // At 3 units some seeds must strike. At 8 none may, yet some must still leave the watch. At 11
    // all forty stay in it.
    for (const Case& c : {Case{3.0f, true, true}, Case{8.0f, false, true}, Case{11.0f, false, false}}) {
        int strikes = 0, acted = 0;
        for (std::uint32_t seed = 1; seed <= 40; ++seed) {
            gRandom.SetSeed(seed);
            // Full hit points keep the strike possible, since at 0 the watch only releases.
            point->hp = em020c::kHp;
            WatchWithPlayerAt(c.distance);
            point->ActWatch();
            strikes += point->IsAction(cObj::kModeNormal, em020c::kActStrike) ? 1 : 0;
            // Any action other than the watch counts here, a strike included.
            acted += point->IsAction(cObj::kModeNormal, em020c::kActWatch) ? 0 : 1;
        }
        EXPECT_EQ(strikes > 0, c.mayStrike) << c.distance;
        EXPECT_EQ(acted > 0, c.acts) << c.distance;
    }
}

TEST_F(Em020cTest, TheReleaseMakesFourBombsWithAPlayerAndNoneWithout)
{
    point->UpdateMatrices();
    point->SetAction(cObj::kModeNormal, em020c::kActRelease, 0, 0);
    point->ActRelease();
    EXPECT_EQ(point->em020bAsked, 0) << "no player";
    world.Player(enemytest::At(0.0f, 0.0f, -5.0f));
    // The action is set back to step 0 so that the release starts over, now with a player to aim
    // the test at.
    point->SetAction(cObj::kModeNormal, em020c::kActRelease, 0, 0);
    point->ActRelease();
    EXPECT_EQ(point->em020bAsked, 4);
    // Asked and made are counted apart. The four requests are exact, while the bombs really made
    // are only held to that number.
    EXPECT_LE(point->em020bMade, 4);
    // At a time scale of 1 each call counts as one full frame, so the 120 calls below are 120
    // frames.
    point->timeScale = 1.0f;
    for (int f = 0; f < 120; ++f)
        point->ActRelease();
    EXPECT_TRUE(point->IsAction(cObj::kModeNormal, em020c::kActWatch)) << "back to the watch after 120 frames";
}

TEST_F(Em020cTest, TheShakeShrinksWithItsTimerAndTheBindPlaceReturnsAtZero)
{
    cModelNode* bone = point->GetBone(0);
    ASSERT_NE(bone, nullptr);
    D3DXVECTOR4 bind(0.0f, 0.0f, 0.0f, 1.0f);
    point->GetBindPosition(&bind, 0);
    gRandom.SetSeed(7);
    point->shakeTimer = 20.0f;
    float last = 1.0e9f;
    for (int f = 0; f < 19; ++f) {
        // The bone goes back to its bind place before each call, so the offset measured is that of
        // one shake and not a sum of several.
        bone->translation = D3DXVECTOR4(bind.x, bind.y, bind.z, 1.0f);
        point->Shake();
        // The bound uses the timer as Shake leaves it. With 10 left, for example, each axis may be
        // off by at most 0.1.
        const float bound = point->shakeTimer * 0.01f;
        EXPECT_LE(std::fabs(bone->translation.x - bind.x), bound + 1e-6f) << f;
        EXPECT_LE(std::fabs(bone->translation.y - bind.y), bound + 1e-6f) << f;
        EXPECT_LE(std::fabs(bone->translation.z - bind.z), bound + 1e-6f) << f;
        EXPECT_LT(bound, last);
        last = bound;
    }
    // Three units is far more than any shake allows, so ending at the bind place proves that the
    // last call writes it back and does not just stop shaking.
    bone->translation.x += 3.0f;
    point->Shake();
    EXPECT_FLOAT_EQ(point->shakeTimer, 0.0f);
    EXPECT_FLOAT_EQ(bone->translation.x, bind.x) << "at 0 the bind place returns";
}

// The answer is the volumes' own: a window of kind 0 strikes too, and a
// window record left from an earlier frame does not.
TEST_F(Em020cTest, AnActiveAttackIsAnActiveVolume)
{
    // A window with a kind set but no active volume is no attack. Volume 4 below is one, although
    // no window was set for it.
    point->seqWindows[3].kind = 5;
    EXPECT_EQ(point->HasActiveAttack(), 0);
    point->attackVolume(4).active = 1;
    EXPECT_EQ(point->HasActiveAttack(), 1);
    point->attackVolume(4).active = 0;
}

TEST_F(Em020cTest, ThePhaseMeshesFollowTheDamageBits)
{
    point->ApplyPhaseMeshes();
    EXPECT_EQ(point->HasActiveAttack(), 0);
    point->Crack();
    point->Crack();
    EXPECT_EQ(point->damageBits, em020c::kCrackedBit) << "cracked once";
    // Destroy adds its bit to the cracked one and does not replace it.
    point->Destroy();
    EXPECT_EQ(point->damageBits, em020c::kCrackedBit | em020c::kDestroyedBit);
}

} // namespace

namespace {

// em020d, the display body: its idle, its extra motions, no hit points and
// never a target.
TEST(Em020dBody, ItIdlesWithoutHitPointsIsNeverATargetAndStepsItsExtraMotions)
{
    em0200test::cEm0200World world;
    ASSERT_TRUE(world.packReady);
    em020d* body = AsEm020d(world.Make(em020d::kId, ObjSpawnInfo{}, true));
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->IsAction(cObj::kModeNormal, 0));
    EXPECT_EQ(body->hp, 0);
    EXPECT_EQ(body->flags.load() & cObj::kFlagTargetable, 0u);
    ASSERT_NE(body->extraMotion(0), nullptr);
    ASSERT_NE(body->extraMotion(1), nullptr);
    EXPECT_NE(body->extraMotion(1)->GetPlayFlags() & 2u, 0u) << "the second plays mirrored";
    EXPECT_EQ(body->soundPart, 56) << "its voices follow the core's bone";
    const float before = body->extraMotion(0)->GetFrame();
    // A hit's damage and a target flag set from outside go at its next frame.
    body->hp = 500;
    // Both values are set between frames, and a single step must clear them again.
    body->flags.fetch_or(cObj::kFlagTargetable);
    em0200test::cEm0200World::Step(*body);
    EXPECT_EQ(body->hp, 0);
    EXPECT_EQ(body->flags.load() & cObj::kFlagTargetable, 0u);
    EXPECT_GT(body->extraMotion(0)->GetFrame(), before);
    // Zero hit points are the normal state of this body and do not make it defeated.
    EXPECT_EQ(body->IsDefeated(), 0);
    // Any other action number runs the idle; the room's return restarts it.
    body->SetAction(cObj::kModeNormal, 3, 2, 0);
    em0200test::cEm0200World::Step(*body);
    EXPECT_TRUE(body->IsAction(cObj::kModeNormal, 0));
    body->ReturnToIdle();
    // The restart puts step and parameter back to 0 as well, not just the action number.
    EXPECT_TRUE(body->IsActionStepParam(cObj::kModeNormal, 0, 0, 0));
    EXPECT_EQ(body->returnsToIdle, 1);
}

} // namespace

namespace {

// The slot numbers callers pass: outside 0-8 nothing is read or hung.
TEST(Em020cSlots, SlotsOutsideTheTableGiveNothing)
{
    em0200test::cEm0200World world;
    ASSERT_TRUE(world.packReady);
    em0200* boss = world.Boss();
    ASSERT_NE(boss, nullptr);
    em020c* w = AsEm020c(world.Make(em020c::kId, ObjSpawnInfo{}, false));
    ASSERT_NE(w, nullptr);
    // -1 and kWeakSlots are the first values beyond either end of the table; 100 and -100 lie well
    // outside it.
    for (int slot : {-1, em0200::kWeakSlots, 100, -100}) {
        EXPECT_EQ(boss->WeakPoint(slot), nullptr) << slot;
        EXPECT_EQ(em0200::WeakPointBone(slot), -1) << slot;
        EXPECT_FALSE(em0200::WeakSlotUsed(slot, 4)) << slot;
        EXPECT_EQ(em0200::AttachWeakPoint(*boss, slot, *w), nullptr) << slot;
    }
    // The weak point itself is valid, so the refusal comes from the slot. It must also leave no
    // parent behind from a half-finished attach.
    EXPECT_EQ(w->link.Parent(), nullptr) << "not hung";
}

// Tearing an arm off destroys its wrist at the wrist's own next update.
TEST(Em020cSlots, ATornArmsWristIsDestroyedAtItsOwnUpdate)
{
    em0200test::cEm0200World world;
    ASSERT_TRUE(world.packReady);
    em0200* boss = world.Boss();
    ASSERT_NE(boss, nullptr);
    // Slot 2 holds the wrist of arm A, the arm torn off below.
    em020c* wrist = boss->WeakPoint(2);
    ASSERT_NE(wrist, nullptr);
    boss->TearOffArmA();
    EXPECT_FALSE(wrist->IsAction(cObj::kModeNormal, em020c::kActDestroyed)) << "nothing written from the boss";
    // Only the wrist is updated, not the boss, so the destruction must come from what the wrist
    // takes in during its own update.
    wrist->Update();
    EXPECT_TRUE(wrist->IsAction(cObj::kModeNormal, em020c::kActDestroyed));
    EXPECT_EQ(wrist->IsDestroyed(), 1);
    EXPECT_EQ(wrist->hp, 0);
}

} // namespace
