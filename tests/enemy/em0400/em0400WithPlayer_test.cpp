// em0400 with the real player in-process: the player's ride row (336)
// starts the ride (65), whose closing outcome is taken into the player's
// paired hold at its next Update; the finisher row (335) starts the defeat
// (67); the wall stage lands the player (337); the mount (334) hands the
// enemy its paired row.

#include "enemy/em0400/Em0400World.h"

#include "obj/ObjFactoryTable.h"
#include "obj/ObjHeap.h"
#include "obj/ObjManager.h"
#include "obj/cObjList.h"
#include "player/PlayerFixture.h"
#include "player/pl0000.h"

#include <gtest/gtest.h>

namespace {

using em0400test::cEm0400World;

class Em0400WithPlayer : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.packReady);
        ASSERT_TRUE(world.AddPack(packs.costume, "pl0000.dat"));
        ASSERT_TRUE(world.AddPack(packs.motions, "pl0010.dat"));
        boss = world.Boss();
        ASSERT_NE(boss, nullptr);
        boss->decisionDelay = 100000.0f;
        // In the main list under a serial of its own: the player finds its
        // partner by serial.
        boss->serial = 0x0fff0400u;
        {
            HwLockGuard hold(ObjManager::Lock());
            node = ObjManager::List(kObjListMain).Insert(boss, false);
        }
        cObj* o = ObjFactoryCreate(ObjManager::Heap(), 0x10000);
        p = dynamic_cast<pl0000*>(o);
        ASSERT_NE(p, nullptr);
        p->objId = 0x10000;
        p->buildContext = &ObjManager::BuildContext();
        ASSERT_EQ(p->Setup(), 1);
        p->hp = p->maxHp = 1000;
        p->Position() = p->centre = D3DXVECTOR4(0.0f, 0.0f, 60.0f, 1.0f);
        p->groundFlag = 1;
        gPlayer = p;
        cEm0400World::Frame(*boss);
    }
    void TearDown() override
    {
        if (node != nullptr) {
            HwLockGuard hold(ObjManager::Lock());
            static_cast<cObjList&>(ObjManager::List(kObjListMain)).Unlink(node);
        }
        gPlayer = nullptr;
        if (p != nullptr) {
            p->Release();
            p->Destroy(true);
        }
    }
    // The player's next Update takes its queue first.
    void PlayerTakesItsQueue() { ObjCommandQueue::Drain(*p, &pl0000::ApplyCommand, nullptr); }
    player_test::cPlayerPacks packs;
    cEm0400World world;
    em0400* boss = nullptr;
    pl0000* p = nullptr;
    cObjListBase::cNode* node = nullptr;
};

TEST_F(Em0400WithPlayer, TheRideRowStartsTheRideAndItsOutcomeReachesThePlayerAFrameLater)
{
    p->EnterAction336(boss);
    ASSERT_EQ(boss->action, em0400::kActRidden);
    p->pairedHold.linkState = 0;
    // The ride closes on its broken-off branch (outcome 2).
    for (int f = 0; f < 100 && boss->step < 3; ++f)
        cEm0400World::Frame(*boss);
    boss->step = 8;
    cEm0400World::Frame(*boss);
    EXPECT_EQ(boss->rideOutcome, 2);
    EXPECT_EQ(p->pairedHold.linkState, 0) << "not from the enemy's worker";
    PlayerTakesItsQueue();
    EXPECT_EQ(p->pairedHold.linkState, 2);
    // The third branch, set by number: outcome 3, the hit point floor off.
    boss->SetAction(cObj::kModeNormal, em0400::kActRidden, 12, 0);
    cEm0400World::Frame(*boss);
    PlayerTakesItsQueue();
    EXPECT_EQ(p->pairedHold.linkState, 3);
    EXPECT_EQ(boss->noHpFloor, 1);
}

TEST_F(Em0400WithPlayer, TheFinisherRowStartsTheDefeatAndTheWallStageLandsThePlayer)
{
    p->EnterAction335(boss);
    EXPECT_EQ(boss->action, em0400::kActDefeat);
    EXPECT_EQ(boss->defeatStarted, 1);
    boss->defeatStarted = 0;
    boss->EnterWallPhase(1);
    EXPECT_TRUE(p->IsAction(0, 337));
    EXPECT_EQ(boss->action, em0400::kActWallEntry);
    EXPECT_FLOAT_EQ(p->Position().z, em0400::WallStartPos.z) << "the player takes the boss's pose";
}

TEST_F(Em0400WithPlayer, TheMountHandsTheEnemyItsPairedRow)
{
    p->EnterAction334(boss);
    EXPECT_TRUE(p->IsAction(0, 334));
    EXPECT_EQ(boss->action, em0400::kActPaired);
    EXPECT_EQ(boss->playerPaired, 1);
    p->EnterAction334();
    EXPECT_TRUE(p->IsAction(0, 334));
}

} // namespace
