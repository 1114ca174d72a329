// em0604: the checkpoints only in order and one a frame, every section
// gone at the end of the time, the goal answered until 180 frames of
// overtime, the finish, the running bit, its collision groups following the
// sections, and em060f under em0604's bank.

#include "enemy/em0600/Em0600World.h"

#include "enemy/em0600/Em0600Shared.h"
#include "enemy/em0600/em0604.h"
#include "hit/ColMeshManager.h"
#include "hit/cHitScr.h"
#include "esp/EspBankTable.h"

#include <gtest/gtest.h>

namespace {

using em0600test::cEm0600World;

struct Em0604Test : ::testing::Test {
    cEm0600World world;
    cGameObj* player = nullptr;
    void SetUp() override
    {
        ASSERT_TRUE(world.packReady);
        ASSERT_TRUE(world.AddPack(demodata::Em0604Pack(), "em0604.dat"));
        ASSERT_TRUE(world.AddPack(demodata::Em0604Pack("em060f"), "em060f.dat"));
        player = world.Player(D3DXVECTOR4(0.0f, 0.0f, -100.0f, 1.0f));
    }
    em0604* Course(std::uint32_t id = em0604::kId)
    {
        em0604* c = AsEm0604(world.Make(id, ObjSpawnInfo{}, false));
        if (c != nullptr)
            c->UpdateMatrices();
        return c;
    }
    // The player's centre at x along the checkpoints' line.
    void StandAt(float x, float z = 0.0f)
    {
        player->Position() = player->centre = D3DXVECTOR4(x, 0.0f, z, 1.0f);
    }
};

TEST_F(Em0604Test, CheckpointsCountOnlyInOrderAndOneAFrame)
{
    em0604* c = Course();
    ASSERT_NE(c, nullptr);
    // The collision its Init takes from its own pack (this world's maker
    // binds no pack to the objects it makes).
    fixtures::Bytes pack = demodata::Em0604Pack();
    c->ownPack.Set(pack.data(), static_cast<std::uint32_t>(pack.size()));
    c->collisionMesh = c->CreateCollisionFromPack(0, -1, 1);
    c->ownPack.Set(nullptr, 0);
    EXPECT_EQ(c->reached[0], 1);
    EXPECT_EQ(c->meshOn[2], 1);
    // Checkpoint 3 (bone 4) before 2: nothing.
    StandAt(2.0f * demodata::kEm0604Step);
    c->Update();
    EXPECT_EQ(c->reached[3], 0);
    EXPECT_EQ(c->reached[1], 0);
    // Between 1 and 2, both in reach: 1 this frame, 2 the next.
    StandAt(0.5f * demodata::kEm0604Step);
    c->Update();
    EXPECT_EQ(c->reached[1], 1);
    EXPECT_EQ(c->reached[2], 0);
    c->Update();
    EXPECT_EQ(c->reached[2], 1);
    EXPECT_EQ(c->meshOn[1], 1);
    EXPECT_EQ(c->pathEffectShown, 1);
    EXPECT_TRUE(GameFlags::Test(em0600Shared::kFightWord, em0604::kRunningBit));
    EXPECT_EQ(c->IsSectionSolid(1), 1);
    EXPECT_EQ(c->IsSectionSolid(2), 1);
    EXPECT_EQ(c->IsSectionSolid(3), 0);
    // Its collision's groups follow the sections.
    ASSERT_NE(c->collisionMesh, nullptr);
    for (int i = 0; i < CourseTable::kCheckpoints; ++i)
        EXPECT_EQ(c->collisionMesh->IsGroupEnabled(i) != 0, i <= 2) << i;
    // The time used up: every section at once.
    c->timeLeft = 0.5f;
    GameFlags::ClearBits(em0600Shared::kFightWord, em0604::kRunningBit);
    c->Update();
    for (int i = 0; i < CourseTable::kCheckpoints; ++i)
        EXPECT_EQ(c->IsSectionSolid(i), 0) << i;
    // The collision follows a frame later (the checkpoints run before the
    // time is counted).
    c->Update();
    for (int i = 0; i < CourseTable::kCheckpoints; ++i)
        EXPECT_EQ(c->collisionMesh->IsGroupEnabled(i), 0) << i;
    // Its collision goes with it, as the object manager's frame drops it.
    c->Retire();
    ColMeshManager::Prune();
    EXPECT_FALSE(GameFlags::Test(em0600Shared::kFightWord, em0604::kRunningBit));
}

TEST_F(Em0604Test, TheGoalAnswersUntil180FramesOfOvertime)
{
    em0604* c = Course();
    ASSERT_NE(c, nullptr);
    // 4 from the goal point (bone 8 and (5, 1.2, 0)).
    StandAt(demodata::kEm0604GoalX + 5.0f, 4.0f);
    player->centre.y = 1.2f;
    c->timeLeft = 0.0f;
    for (int f = 0; f < 100; ++f)
        c->Update();
    EXPECT_EQ(c->overtime, 100.0f);
    EXPECT_EQ(c->IsPlayerAtGoal(), 1);
    EXPECT_EQ(c->IsFinished(), 0);
    for (int f = 100; f < 181; ++f)
        c->Update();
    EXPECT_EQ(c->IsPlayerAtGoal(), 0);
    EXPECT_EQ(c->IsFinished(), 1);
    // 6 away: not at the goal.
    em0604* d = Course();
    ASSERT_NE(d, nullptr);
    StandAt(demodata::kEm0604GoalX + 5.0f, 6.0f);
    EXPECT_EQ(d->IsPlayerAtGoal(), 0);
}

TEST_F(Em0604Test, TheSecondIdLoadsItsPackUnderTheFirstsBank)
{
    em0604* c = Course(em0604::kSecondId);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(EspManager::HasBank(em0604::kBank), 1);
    EXPECT_EQ(EspManager::HasBank(em0604::kSecondId), 0);
}

} // namespace
