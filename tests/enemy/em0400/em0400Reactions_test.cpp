// em0400's damage reactions and the small form's attacks: the heavy
// reaction's pods and hit points and its ride offer, the staggers' travel,
// the small form's catch turning toward the player.

#include "enemy/em0400/Em0400World.h"

#include "demodata/DemoEm0400.h"
#include "hw/math/HwAngle.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using em0400test::cEm0400World;
using em0400test::Em0400Made;

TEST(Em0400Reactions, TheHeavyReactionOffersTheRideByItsRule)
{
    struct cCase {
        int exposed, podHp, floorOff, hp;
        bool offers;
    };
    const cCase cases[] = {
        // All pods gone with the body closed: whatever the hit points.
        {0, 0, 1, 80000, true},
        {0, 0, 0, 80000, true},
        // Pods alive: only with the floor on and at 45000 or less.
        {0, 100, 0, 45000, true},
        {0, 100, 0, 45001, false},
        {0, 100, 1, 1000, false},
        {1, 0, 0, 40000, true},
        {1, 0, 1, 40000, false},
    };
    for (const cCase& c : cases)
        EXPECT_EQ(em0400::DamageOffersRide(c.exposed, c.podHp, c.floorOff, c.hp), c.offers)
            << c.exposed << " " << c.podHp << " " << c.floorOff << " " << c.hp;
}

// Frames of action 62 to its end; the frames on which it offered the ride.
int RunDamage(em0400& boss, int* offerFrames)
{
    boss.decisionDelay = 1000.0f;
    boss.StartAction(em0400::kActDamage);
    int f = 0;
    *offerFrames = 0;
    while (boss.action == em0400::kActDamage && f < 400) {
        const int before = boss.rideOffers;
        cEm0400World::Frame(boss);
        *offerFrames += boss.rideOffers - before;
        EXPECT_EQ(boss.downWord, 1) << f;
        ++f;
    }
    return f;
}

TEST_F(Em0400Made, TheClosedBodyRevivesOnlyItsFirstTwoPodsAndOffersTheRideAllThroughTheFall)
{
    for (int k = 0; k < em0400::kParts; ++k)
        boss->Part(k)->hp = 0;
    boss->partFlags = 0xf0000000u;
    int offers = 0;
    const int frames = RunDamage(*boss, &offers);
    EXPECT_EQ(boss->action, em0400::kActWait);
    // The fall 200 and the lie 201 (20 frames each) are steps 0-3; the
    // lie's last frame has moved on to step 4 when the offer is asked.
    EXPECT_EQ(offers, 2 * 20 - 1);
    EXPECT_GT(frames, offers);
    // The revive is queued: the pods take it at their next frame.
    cEm0400World::Frame(*boss);
    EXPECT_EQ(boss->Part(0)->hp, em0404::kHp / 4);
    EXPECT_EQ(boss->Part(1)->hp, em0404::kHp / 4);
    EXPECT_EQ(boss->Part(2)->hp, 0);
    EXPECT_EQ(boss->Part(3)->hp, 0);
    EXPECT_EQ(boss->partFlags & 0x18000000u, 0u) << "the first two parts' broken bits cleared";
}

TEST_F(Em0400Made, TheExposedBodyTakesTheSmallerOf55000AndItsMaximum)
{
    struct cCase {
        int maxHp, hp, want;
    };
    for (const cCase c : {cCase{80000, 30000, 55000}, cCase{50000, 30000, 50000}}) {
        boss->bodyExposed = 1;
        boss->noHpFloor = 1;
        boss->maxHp = c.maxHp;
        boss->hp = c.hp;
        int offers = 0;
        RunDamage(*boss, &offers);
        EXPECT_EQ(boss->hp, c.want) << c.maxHp;
        EXPECT_EQ(offers, 0) << "the floor off and the body exposed";
    }
}

TEST_F(Em0400Made, TheFloorOffAndPodsAliveOfferNothing)
{
    boss->noHpFloor = 1;
    boss->hp = 1000;
    int offers = 0;
    RunDamage(*boss, &offers);
    EXPECT_EQ(offers, 0);
    EXPECT_EQ(boss->bodyHitsUncounted, 0);
    // With the floor on, at 45000, the hit points' branch offers and stops
    // the body's hits counting.
    boss->noHpFloor = 0;
    boss->hp = 45000;
    RunDamage(*boss, &offers);
    EXPECT_GT(offers, 0);
    EXPECT_EQ(boss->bodyHitsUncounted, 1);
}

TEST_F(Em0400Made, TheStaggerCarriesTwiceTheMotionsTravel)
{
    boss->decisionDelay = 1000.0f;
    const float z = boss->Position().z;
    boss->StartAction(em0400::kActStagger);
    int f = 0;
    while (boss->action == em0400::kActStagger && f < 100) {
        cEm0400World::Frame(*boss);
        ++f;
    }
    EXPECT_EQ(boss->action, em0400::kActWait);
    // The motion travels 10 over its frames; the last frame's step is not
    // taken (it ends the action).
    EXPECT_NEAR(boss->Position().z - z, 2.0f * 10.0f * 19.0f / 20.0f, 1.0f);
}

TEST_F(Em0400Made, TheSmallFormsCatchAndHoldTurnTowardThePlayerForThirtyFrames)
{
    em0400* small = world.Boss(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 1, false);
    ASSERT_NE(small, nullptr);
    ASSERT_EQ(small->smallForm, 1);
    player->Position() = player->centre = D3DXVECTOR4(60.0f, 0.0f, 0.0f, 1.0f);
    for (int n : {em0400::kActSmallCatch, em0400::kActSmallCatchHold}) {
        small->Angles().y = 0.0f;
        small->UpdateMatrices();
        small->StartAction(n);
        small->timeSinceDive = 100.0f;
        for (int f = 0; f < 10; ++f)
            cEm0400World::Frame(*small);
        EXPECT_GT(small->Angles().y, 0.1f) << n;
        EXPECT_EQ(small->catchWindow, 0) << n;
        EXPECT_GT(small->timeSinceDive, 100.0f) << n;
        int f = 0;
        while (small->action == n && f < 100) {
            cEm0400World::Frame(*small);
            ++f;
        }
        EXPECT_EQ(small->action, em0400::kActSmallWait) << n;
    }
}

} // namespace
