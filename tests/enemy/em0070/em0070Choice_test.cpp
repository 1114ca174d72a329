// The em0070's choice of the next action: the first close pick of a normal
// body, a big body's reach picks and their shares on a seeded generator,
// the long-range wait, a small body that only turns while a nearer target
// stands closer, going home, the half-hit-point lock, and three em0073
// forming one group whatever order they choose in.

#include "enemy/em0070/Em0070World.h"

#include "gimmick/base/GimmickTestPlayer.h"
#include "hw/math/cRandom.h"
#include "obj/ObjCommandQueue.h"
#include "state/GameProgress.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>

namespace {

using em0070test::At;
using em0070test::cEm0070World;

// GoogleTest builds a fresh fixture for each test, so savedDifficulty is read before the body can
// change the global difficulty, and TearDown puts it back even after a failed assertion.
class Em0070ChoiceTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no case works on a world whose
    // packs did not load.
    void SetUp() override { ASSERT_TRUE(world.packReady); }
    void TearDown() override { gGameProgress.difficulty = savedDifficulty; }

    // An em0070 of the y scale facing +z at the origin in the base pose,
    // the player at the point, measured.
    em0070* Facing(float scale, const D3DXVECTOR4& player)
    {
        em0070* e = world.Enemy(em0070::kFirstId);
        if (e == nullptr || world.Player(player) == nullptr)
            return nullptr;
        e->Scale().y = scale;
        e->SetAction(cObj::kModeNormal, em0070::kDefaultAction, 0, 0);
        // Measured last, once the body has its scale and pose and the player stands at the point.
        // A test that moves the player afterwards has to measure again or write the measured
        // fields itself.
        e->MeasurePlayer();
        return e;
    }

    cEm0070World world;
    int savedDifficulty = gGameProgress.difficulty;
};

TEST_F(Em0070ChoiceTest, ThePlayersPlaceGivesTheAction)
{
    struct Case {
        const char* name;
        float scale;
        D3DXVECTOR4 player;
        int closeRange;
        float rangedWait;
        int started, action, closeRangeAfter;
    };
    // The two rows with the player 13 ahead differ only in rangedWait: at 0 the attack 23 starts,
    // at 10 nothing does and the action stays 5. closeRange rises from 0 to 1 only in the first
    // row, where the approach starts action 15.
    const Case cases[] = {
        {"6 in front, first approach", 1.0f, At(0, 0, 6), 0, 180.0f, 1, 15, 1},
        {"big, far ahead, the long-range attack", 2.0f, At(0, 0, 13), 0, 0.0f, 1, 23, 0},
        {"big, far ahead, waiting", 2.0f, At(0, 0, 13), 0, 10.0f, 0, 5, 0},
        {"big, close behind", 2.0f, At(0, 0, -6), 0, 10.0f, 1, 20, 0},
        {"far behind turns", 1.0f, At(0, 0, -30), 1, 10.0f, 1, 7, 1},
        {"far ahead does nothing", 1.0f, At(0, 0, 30), 1, 10.0f, 0, 5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        em0070* e = Facing(c.scale, c.player);
        ASSERT_NE(e, nullptr);
        // Set after Facing and right before the choice, which reads both words and may rewrite
        // them.
        e->closeRange = c.closeRange;
        e->rangedWait = c.rangedWait;
        EXPECT_EQ(e->SelectAction(), c.started);
        EXPECT_EQ(e->action, c.action);
        EXPECT_EQ(e->closeRange, c.closeRangeAfter);
        if (c.action == 23) {
            EXPECT_EQ(e->rangedWait, 1500.0f);
            // Back to the default action first: a choice that starts nothing leaves the action as
            // it was, so a leftover 23 would look like a second start. The wait of 1500 set by the
            // first choice is what has to block it.
            e->SetAction(cObj::kModeNormal, em0070::kDefaultAction, 0, 0);
            e->SelectAction();
            EXPECT_NE(e->action, 23) << "not again while it waits";
        }
        e->Retire();
    }
}

TEST_F(Em0070ChoiceTest, ABigBodyInReachPicksItsThreeCloseMovesByTheirShares)
{
    em0070* e = Facing(2.0f, At(0, 0, 2));
    ASSERT_NE(e, nullptr);
    e->closeRange = 1;
    // A fixed seed makes the 600 picks the same on each run, so the share check below cannot fail
    // by chance.
    gRandom.SetSeed(0x1234);
    int counts[3] = {0, 0, 0};
    constexpr int kRolls = 600;
    for (int i = 0; i < kRolls; ++i) {
        // Each roll starts again from the default action, so that the action read afterwards comes
        // from this roll's choice.
        e->SetAction(cObj::kModeNormal, em0070::kDefaultAction, 0, 0);
        ASSERT_EQ(e->SelectAction(), 1);
        ASSERT_TRUE(e->action == 25 || e->action == 26 || e->action == 17) << e->action;
        // The assertion above leaves 17 as the only value that can reach the last slot.
        ++counts[e->action == 25 ? 0 : e->action == 26 ? 1 : 2];
        EXPECT_EQ(e->lastAttackDir, -1);
    }
    // With 600 rolls the tolerance accepts counts from 164 to 235 around the even share of 200,
    // roughly three standard deviations to either side.
    for (int n : counts)
        EXPECT_NEAR(static_cast<float>(n) / kRolls, 0.333f, 0.06f);
}

TEST_F(Em0070ChoiceTest, ASmallBodyWithACloserTargetOnlyTurnsOrWaits)
{
    struct Case {
        const char* name;
        int difficulty;
        D3DXVECTOR4 player;
        // The action expected, or -1 where the generator may give either of the attacks 13 and 15.
        int action;
    };
    const Case cases[] = {
        {"difficulty 1, in front", 1, At(0, 0, 3), 5},
        {"difficulty 1, behind", 1, At(0, 0, -3), 7},
        {"difficulty 3 attacks", 3, At(0, 0, 3), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gGameProgress.difficulty = c.difficulty;
        em0070* e = Facing(0.8f, c.player);
        ASSERT_NE(e, nullptr);
        // The closer target is only this count, written by hand; no second enemy is made. The same
        // count stops the attack at difficulty 1 but not at difficulty 3.
        e->closerCount = 1;
        e->SelectAction();
        if (c.action >= 0) {
            EXPECT_EQ(e->action, c.action);
        } else {
            EXPECT_TRUE(e->action == 13 || e->action == 15) << e->action;
        }
        e->Retire();
    }
}

TEST_F(Em0070ChoiceTest, HomeAndTheHalfHitPointLockComeFirst)
{
    em0070* e = Facing(1.0f, At(0, 0, 6));
    ASSERT_NE(e, nullptr);
    // The enemy was made at the origin. With a radius of 10, the player's centre at 20 lies
    // outside and the later one at 3 inside, while the body is put at 5, within the radius.
    e->territoryRadius = 10.0f;
    gPlayer->centre = At(0, 0, 20);
    e->Position() = At(0, 0, 5);
    EXPECT_EQ(e->SelectAction(), 1);
    EXPECT_EQ(e->action, 3) << "away from home it goes back";
    EXPECT_EQ(e->returning, 1);
    gPlayer->centre = At(0, 0, 3);
    e->SetAction(cObj::kModeNormal, em0070::kDefaultAction, 0, 0);
    e->halfHpLock = 1;
    // Being down to half is already enough for the lock. The same call also has to clear the
    // returning word left by the first choice, now that the player is back within the radius.
    e->hp = e->maxHp / 2;
    EXPECT_EQ(e->SelectAction(), 1);
    EXPECT_EQ(e->returning, 0);
    EXPECT_EQ(e->action, 68);
    EXPECT_EQ(e->halfHpLocked, 1);
}

// Runs the same grouping twice, with the members choosing first to last and then last to first.
// The roles have to follow the serials, so both passes expect the same leader and the same slots.
TEST_F(Em0070ChoiceTest, ThreeFreeEm0073FormOneGroupInAnyOrder)
{
    for (const bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "reversed" : "in order");
        ASSERT_NE(world.Player(At(0, 0, 20)), nullptr);
        em0070* m[3] = {};
        for (int i = 0; i < 3; ++i) {
            m[i] = world.Enemy(em0070::kEm0073, 0, 0, 1, At(float(i) * 3.0f, 0, 0));
            ASSERT_NE(m[i], nullptr);
            ASSERT_TRUE(i == 0 || m[i]->serial > m[i - 1]->serial) << "serials rise in creation order";
            m[i]->flags.fetch_or(cObj::kFlagActive);
        }
        // One round of choices: the target manager is updated once, then each member chooses from
        // the default action. Reversed, the order is m[2], m[1], m[0], so the leader chooses last.
        const auto choose = [&] {
            TargetManager::Update();
            for (int i = 0; i < 3; ++i) {
                em0070& e = *m[reversed ? 2 - i : i];
                e.SetAction(cObj::kModeNormal, em0070::kDefaultAction, 0, 0);
                e.SelectAction();
            }
        };
        choose();
        // In the reversed pass m[2] and m[1] choose before any leader exists and still must not
        // take 32 themselves. They can join only in the next round.
        EXPECT_EQ(m[0]->action, 32) << "the first made leads";
        EXPECT_EQ(m[0]->partnerReady, 1);
        EXPECT_NE(m[1]->action, 32);
        EXPECT_NE(m[2]->action, 32);
        choose();
        EXPECT_NE(m[0]->action, 33);
        for (int i = 1; i < 3; ++i) {
            EXPECT_EQ(m[i]->action, 33);
            EXPECT_EQ(m[i]->linked, 1);
            // partnerSlot counts from 1 while the leader's partner array counts from 0: m[1] has
            // slot 1 and lands in partner[0], m[2] has slot 2 and lands in partner[1].
            EXPECT_EQ(m[i]->partnerSlot, i);
            EXPECT_EQ(m[i]->leader.Get(), m[0]);
        }
        EXPECT_EQ(m[0]->partner[0].Get(), nullptr) << "the leader's slots fill at its next Update";
        m[0]->ApplyQueuedCommands();
        EXPECT_EQ(m[0]->partner[0].Get(), nullptr) << "not within the frame they joined in";
        // The joins are queued commands, which the leader can apply only once a new frame has
        // begun. The call just before, still in the frame of the joins, has to leave the slots
        // empty.
        ObjCommandQueue::BeginFrame();
        m[0]->ApplyQueuedCommands();
        EXPECT_EQ(m[0]->partner[0].Get(), m[1]);
        EXPECT_EQ(m[0]->partner[1].Get(), m[2]);
        for (em0070* e : m)
            e->Retire();
        // Updated after the three retire and before the reversed pass makes its own three.
        TargetManager::Update();
    }
}

// The alternate set reads the player's place 40 frames ahead in the own
// frame: above and ahead the strike 27, above elsewhere the jump (keeping
// the yaw), level at the sides 18 and 19, in front the grab from
// difficulty 2; beyond 10 only the turn.
TEST_F(Em0070ChoiceTest, TheAlternateSetPicksByThePlayersPlaceAhead)
{
    struct Case {
        const char* name;
        // step is the player's movement in one frame. Running in from 12 ahead, 40 frames of
        // (-0.1, -0.25) add (-4, -10), which puts the player at x -4, z 2: level and to the left,
        // hence 18.
        D3DXVECTOR4 player, step;
        int difficulty;
        int started, action;
    };
    const Case cases[] = {
        {"above, ahead", At(0, 3, 2), At(0, 0, 0), 1, 1, 27},
        {"above, behind", At(0, 3, -2), At(0, 0, 0), 1, 1, 10},
        {"level, left", At(-3, 0, 0), At(0, 0, 0), 1, 1, 18},
        {"level, right", At(3, 0, 0), At(0, 0, 0), 1, 1, 19},
        {"level, in front, difficulty 2", At(0.5f, 0, 1), At(0, 0, 0), 2, 1, 21},
        {"running in from 12 ahead", At(0, 0, 12), At(-0.1f, 0, -0.25f), 1, 1, 18},
        {"far ahead", At(0, 0, 20), At(0, 0, 0), 1, 0, 5},
        {"far behind: the turn", At(0, 0, -20), At(0, 0, 0), 1, 1, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gGameProgress.difficulty = c.difficulty;
        em0070* e = Facing(1.0f, c.player);
        ASSERT_NE(e, nullptr);
        // The movement is given through the previous position. Subtracting At(0, 0, 0) turns the
        // step from a point into a plain offset, so the fourth component of the player's position
        // is kept.
        gPlayer->previousPosition = c.player - (c.step - At(0, 0, 0));
        e->motionSet = 3;
        // With no yaw the body's own frame lines up with the world's axes, so the table's -x is
        // its left and +z its front.
        e->Angles().y = 0.0f;
        EXPECT_EQ(e->SelectAction(), c.started);
        EXPECT_EQ(e->action, c.action);
        e->Retire();
    }
}

// The ledge set-up (start mode 9): a grounded player off to the side
// within 10 and more than 5 above or below gets the jump toward it.
TEST_F(Em0070ChoiceTest, TheLedgeSetUpJumpsToAPlayerFarAboveOrBelow)
{
    struct Case {
        const char* name;
        D3DXVECTOR4 player;
        bool jumps;
    };
    // At (5, 6, 5) the player is about 7.07 away on the ground, within 10, and 6 is over the
    // height limit of 5 where 4 is not. The last row passes both limits and fails only for being
    // straight ahead.
    const Case cases[] = {
        {"6 above, to the side", At(5, 6, 5), true},
        {"6 below, to the side", At(5, -6, 5), true},
        {"4 above, to the side", At(5, 4, 5), false},
        {"6 above, straight ahead", At(0, 6, 7), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        em0070* e = world.Enemy(em0070::kFirstId, 9);
        ASSERT_NE(e, nullptr);
        cGimmickTestPlayer player;
        player.Position() = player.centre = player.previousPosition = c.player;
        player.hp = 100;
        D3DXMATRIX still;
        D3DXMatrixIdentity(&still);
        player.SetRotationMatrix(still);
        gPlayer = &player;
        e->SetAction(cObj::kModeNormal, em0070::kDefaultAction, 0, 0);
        e->Angles().y = 0.0f;
        e->MeasurePlayer();
        e->SelectAction();
        EXPECT_EQ(e->action == 10, c.jumps) << e->action;
        if (c.jumps) {
            // The jump aims at the player: 5 to the side and 5 ahead is an angle of pi/4, about
            // 0.7854.
            EXPECT_NEAR(e->savedYaw, 0.7853982f, 1e-3f);
        }
        // The player is local to this pass of the loop, so the global pointer has to be cleared
        // before it goes out of scope.
        gPlayer = nullptr;
        e->Retire();
    }
}

// Every choice over a grid of seeded states (the player's bearing, its
// distance and height, the body's yaw, scale and reach word, the waits,
// a closer target, the difficulty, the alternate set) folded into one
// digest of what each call started, the words it left and the generator's
// seed after it (so a draw made or skipped shows too); the counts of the
// actions started are pinned beside it to show where a change lands.
TEST_F(Em0070ChoiceTest, TheChoicesOverAGridOfSeededStatesStayAsPinned)
{
    em0070* e = Facing(1.0f, At(0, 0, 5));
    ASSERT_NE(e, nullptr);
    // The digest is a 64-bit FNV-1a hash, fed each word's low byte first. It depends on order, so
    // rearranging the folds or the loops changes it even when each choice stays the same.
    std::uint64_t digest = 0xcbf29ce484222325ull;
    const auto fold = [&digest](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            digest ^= (v >> (8 * i)) & 0xffu;
            digest *= 0x100000001b3ull;
        }
    };
    // Folds the exact bits of a float, so a difference in the last place, or between 0.0 and -0.0,
    // changes the digest.
    const auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
    std::map<int, int> started;
    std::uint32_t seed = 1;
    // 7.1 is more than a full turn and stands for about 0.817, so the grid also covers a yaw that
    // is not wrapped.
    const float yaws[] = {0.0f, 0.7f, -2.9f, 7.1f};
    const float scales[] = {0.7f, 1.0f, 1.6f};
    const float ranges[] = {1.5f, 2.5f, 4.5f, 5.5f, 7.5f, 9.5f, 11.0f, 13.0f};
    const float heights[] = {0.0f, 2.5f, 4.0f, 7.0f};
    for (int bearing = 0; bearing < 32; ++bearing)
        for (const float range : ranges)
            for (const float height : heights)
                for (const float yaw : yaws)
                    for (const float scale : scales)
                        for (int words = 0; words < 6; ++words) {
                            // The bearings are 1/32 of a turn apart, and the 0.05 added keeps them
                            // off the exact axes, where rounding could decide the side.
                            const float b = 0.19634954f * static_cast<float>(bearing) + 0.05f;
                            const D3DXVECTOR4 at = At(range * std::sin(b), height, range * std::cos(b));
                            gPlayer->Position() = gPlayer->centre = gPlayer->previousPosition = at;
                            e->Angles().y = yaw;
                            e->Scale().y = scale;
                            e->SetAction(cObj::kModeNormal, em0070::kDefaultAction, 0, 0);
                            // Written by hand in place of MeasurePlayer. The body stands at the
                            // origin, so the squared ground distance comes from x and z alone: a
                            // range of 1.5 gives about 2.25 at each height.
                            e->playerDistSq = at.x * at.x + at.z * at.z;
                            e->playerDy = height;
                            // words picks one variation: 0 and 1 differ only in the reach word, 2
                            // adds a closer target, 3 the ranged wait, 4 the charge wait with
                            // difficulty 3, and 5 the alternate set. The reach word is also on for
                            // 3 and 5.
                            e->closeRange = words & 1;
                            e->closerCount = words == 2 ? 1 : 0;
                            e->rangedWait = words == 3 ? 10.0f : 0.0f;
                            e->chargeWait = words == 4 ? 10.0f : 0.0f;
                            e->motionSet = words == 5 ? 3 : 0;
                            // One body serves the whole grid, so what the previous choice left
                            // behind is overwritten before the next.
                            e->lastAttackDir = 0;
                            gGameProgress.difficulty = words == 4 ? 3 : 1;
                            // A new seed for each state keeps a changed number of draws in one
                            // choice from shifting the random numbers of those after it.
                            gRandom.SetSeed(seed++);
                            const int r = e->SelectAction();
                            fold(static_cast<std::uint32_t>(r));
                            fold(static_cast<std::uint32_t>(e->action));
                            fold(static_cast<std::uint32_t>(e->lastAttackDir));
                            fold(static_cast<std::uint32_t>(e->closeRange));
                            fold(bits(e->rangedWait));
                            fold(bits(e->chargeWait));
                            fold(bits(e->savedYaw));
                            fold(gRandom.GetSeed());
                            if (r != 0)
                                ++started[e->action];
                        }
    e->motionSet = 0;
    std::string counts;
    for (const auto& [action, n] : started)
        counts += std::to_string(action) + ":" + std::to_string(n) + " ";
    // The map is sorted by action, which fixes the order of this text. The counts add up to 59713
    // of the grid's 73728 states; in the other 14015 the choice started nothing.
    EXPECT_EQ(counts, "7:30634 10:5148 13:1310 15:9818 16:57 17:256 18:935 19:1452 20:2956 21:1600 23:692 24:541 25:160 "
                      "26:240 27:1268 28:2646 ");
    EXPECT_EQ(digest, 0x287252045e093e66ull) << std::hex << digest;
}

} // namespace
