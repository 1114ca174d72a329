// The drones' dispatcher and choosers: actions outside the table, the
// timed state's coin flip and surge, the leader's idle answers with few
// followers, the latch before the half-hit-point step, the streak answer,
// and the death watches of the reaction rows.

#include "enemy/em0010/Em0010World.h"

#include "camera/CameraManager.h"
#include "camera/cCameraBase.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using em0010test::At;

// The tests call the drones' choosers and checks directly, without running whole frames, and read
// the action they leave behind. Random choices are called many times and judged by the set of
// actions seen or by how many calls passed. As a chooser changes the drone it is called on, the
// fields it depends on are set again wherever a pass needs a fresh start.
class Em0010DecisionsTest : public em0010test::Em0010Test {
protected:
    // The camera from behind the player onto the point.
    static void Watch(const D3DXVECTOR4& point)
    {
        // A failed assertion returns only from this helper, not from the test that called it.
        ASSERT_EQ(CameraManager::Init(), 1);
        CameraManager::SetCurrent(0);
        cCameraBase* camera = CameraManager::GetCurrentCamera();
        ASSERT_NE(camera, nullptr);
        // The eye sits 3 above the point and 8 before it in z. For a point at z 40 that is z 32,
        // which leaves a drone at z 12 behind the camera; for a point on the drone it is z 4,
        // looking at it.
        camera->View().Set(point + D3DXVECTOR4(0.0f, 3.0f, -8.0f, 0.0f), point, D3DXVECTOR4(0, 1, 0, 0));
    }
};

TEST_F(Em0010DecisionsTest, AnActionOutsideTheTableRunsActionZero)
{
    em0010* e = Drone(0x20010, 0, At(0, 3.0f, 10.0f));
    ASSERT_NE(e, nullptr);
    // Negative numbers are tried as well, since a check of the upper end alone would let them
    // index before the table.
    for (std::int32_t bad : {72, 1000, -1, -72}) {
        e->action = bad;
        e->step = 0;
        e->RunAction();
        EXPECT_EQ(e->action, em0010::kActIdleDrift) << bad;
        EXPECT_EQ(e->step, 1) << "action 0's body ran " << bad;
    }
}

TEST_F(Em0010DecisionsTest, TheTimedStatePassesAboutEveryOtherAttackAndSurges)
{
    ASSERT_NE(Player(At(0, 0, 0)), nullptr);
    em0010* e = Drone(0x20010, 0, At(0, 1.0f, 2.0f));
    ASSERT_NE(e, nullptr);
    e->timedStateActive = 1;
    // With even odds about 100 of 200 calls pass. The limits of 60 and 140 are more than five
    // standard deviations away, so chance hardly ever fails the test.
    constexpr int kCalls = 200;
    int passed = 0;
    for (int i = 0; i < kCalls; ++i)
        passed += e->TryAttack();
    EXPECT_GT(passed, kCalls * 3 / 10);
    EXPECT_LT(passed, kCalls * 7 / 10);
    for (int i = 0; i < 20; ++i) {
        e->ChooseIdleAction();
        EXPECT_EQ(e->action, em0010::kActSurgeDash);
    }
    e->timedStateActive = 0;
    ObjManager::ExtendWaitA(100.0f);
    EXPECT_EQ(e->TryAttack(), 0) << "outside it the shared waits hold";
}

TEST_F(Em0010DecisionsTest, ALeaderWithFewFollowersDartsOrSummons)
{
    ASSERT_NE(Player(At(0, 0, 0)), nullptr);
    em0010* leader = Drone(0x20012, 0, At(0, 2.0f, 6.0f));
    ASSERT_NE(leader, nullptr);
    // The passes build on each other: the first keeps three followers and the second retires those
    // three. Pruning waits until the loop is over, because the loop still indexes by
    // followerCount.
    for (int kept : {3, 0}) {
        for (int i = kept; i < leader->followerCount; ++i)
            leader->followers[i].Get()->Retire();
        leader->PruneFollowers();
        ASSERT_EQ(leader->followerCount, kept);
        std::set<std::int32_t> seen;
        for (int i = 0; i < 100; ++i) {
            leader->ChooseIdleAction();
            seen.insert(leader->action);
        }
        // Equality asks for both answers and no third; 100 calls make it very unlikely that one of
        // them stays unseen.
        EXPECT_EQ(seen, (std::set<std::int32_t>{em0010::kActLeaderDart, em0010::kActLeaderSummon})) << kept;
    }
}

TEST_F(Em0010DecisionsTest, TheLatchComesOnlyBeforeTheHalfHitPointStep)
{
    ASSERT_NE(Player(At(0, 0, 0)), nullptr);
    em0010* e = Drone(0x20010, 0, At(0, 1.0f, 2.0f));
    ASSERT_NE(e, nullptr);
    // The full-health pass has to come first, as the flag that CheckHalfHp raises stays on this
    // same drone.
    for (bool half : {false, true}) {
        if (half) {
            e->hp = e->maxHp / 2;
            e->CheckHalfHp();
            ASSERT_NE(e->meshFlags & 0x80000000u, 0u);
        }
        std::set<std::int32_t> seen;
        for (int i = 0; i < 100; ++i) {
            EXPECT_EQ(e->ChooseAttack0(), 1);
            seen.insert(e->action);
        }
        const std::set<std::int32_t> want =
            half ? std::set<std::int32_t>{em0010::kActRam} : std::set<std::int32_t>{em0010::kActLatch, em0010::kActRam};
        EXPECT_EQ(seen, want) << half;
    }
    EXPECT_GE(ObjManager::WaitA(), 160.0f) << "each attack extends the shared wait";
}

TEST_F(Em0010DecisionsTest, TheStreakAnswerVolleysWithParameterOneOrSummons)
{
    em0010* leader = Drone(0x20012, 0, At(0, 2.0f, 6.0f));
    ASSERT_NE(leader, nullptr);
    ASSERT_GT(leader->followerCount, 0);
    std::set<std::int32_t> seen;
    for (int i = 0; i < 40; ++i) {
        // The action and the streak's fields are set again on every pass, because CheckStreak has
        // just moved the leader into a volley.
        leader->SetAction(0, em0010::kActLeaderFlinch, 0, 0);
        leader->summonThreshold = 3;
        leader->restCounter = 3;
        leader->restTimer = 9.0f;
        leader->hitStopLength = 0.0f;
        leader->CheckStreak();
        seen.insert(leader->action);
        EXPECT_EQ(leader->parameter, 1);
        EXPECT_FLOAT_EQ(leader->hitStopLength, 4.0f);
    }
    EXPECT_EQ(seen, (std::set<std::int32_t>{em0010::kActVolley, em0010::kActVolleyB}));
    leader->SetAction(0, em0010::kActLeaderFlinch, 0, 0);
    // Exactly 8 must not be enough, so the comparison is strict.
    leader->restTimer = 8.0f;
    leader->CheckStreak();
    EXPECT_EQ(leader->action, em0010::kActLeaderFlinch) << "the timer must pass 8";
    for (int i = 0; i < leader->followerCount; ++i)
        leader->followers[i].Get()->Retire();
    leader->PruneFollowers();
    leader->restTimer = 9.0f;
    leader->CheckStreak();
    EXPECT_EQ(leader->action, em0010::kActLeaderSummon) << "without followers";
}

TEST_F(Em0010DecisionsTest, TheReactionRowsWatchForDeathUnlessThePlayerIsDead)
{
    cGameObj* player = Player(At(0, 0, 0));
    ASSERT_NE(player, nullptr);
    em0010* e = Drone(0x20010, 0, At(0, 3.0f, 10.0f));
    ASSERT_NE(e, nullptr);
    // Each row's check is called through the table on its own, so no action body runs that could
    // change the action itself.
    const std::int32_t rows[] = {15, 16, 17, 18, 19, 20, 21, 22, 26, 27, 28, 30, 31};
    for (std::int32_t row : rows) {
        e->hp = 0;
        e->SetAction(0, row, 0, 0);
        (e->*em0010::ActionCheckTable[row])();
        EXPECT_EQ(e->action, em0010::kActDeath) << row;
        player->hp = 0;
        // Set again because the check before has just moved the drone to its death.
        e->SetAction(0, row, 0, 0);
        (e->*em0010::ActionCheckTable[row])();
        EXPECT_EQ(e->action, row) << "a dead player keeps it " << row;
        // The player is revived before the drone gets 1 hp, so its hp alone now keeps it in the
        // row; the next row also needs a living player.
        player->hp = 100;
        e->hp = 1;
        (e->*em0010::ActionCheckTable[row])();
        EXPECT_EQ(e->action, row) << row;
    }
    em0010* follower = Drone(0x20010, 4, At(3.0f, 3.0f, 10.0f));
    ASSERT_NE(follower, nullptr);
    for (std::int32_t row : {67, 68}) {
        follower->hp = 0;
        follower->SetAction(0, row, 0, 0);
        (follower->*em0010::ActionCheckTable[row])();
        EXPECT_EQ(follower->action, em0010::kActFollowerDeath) << row;
    }
}

TEST_F(Em0010DecisionsTest, AFarPlayerOutOfViewIsNotAttacked)
{
    ASSERT_NE(Player(At(0, 0, 0)), nullptr);
    em0010* e = Drone(0x20011, 0, At(0, 1.0f, 12.0f));
    ASSERT_NE(e, nullptr);
    Watch(At(0, 0, 40.0f));
    // The timed state takes the shared waits out of play. About half the calls would then pass, so
    // 40 refusals in a row can only come from the view.
    e->timedStateActive = 1;
    int passed = 0;
    for (int i = 0; i < 40; ++i)
        passed += e->TryAttack();
    EXPECT_EQ(passed, 0) << "behind the camera";
    EXPECT_EQ(e->inAttackRange, 0);
    Watch(At(0, 1.0f, 12.0f));
    // The count goes on from the 0 just checked, so whatever passes here comes from the calls made
    // in view.
    for (int i = 0; i < 40; ++i)
        passed += e->TryAttack();
    EXPECT_GT(passed, 0) << "in view";
    EXPECT_EQ(e->inAttackRange, 1);
}

} // namespace
