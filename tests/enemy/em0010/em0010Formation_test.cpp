// The leader's formation on the demo packs: its followers by difficulty
// (made in category 4, seven with the entrance), a summoned one over the
// leader, the pruned list and the anger of its losses, the barrier's rise
// and fall, its hits, the ring's angle step and each routine's ring points.

#include "enemy/em0010/Em0010World.h"

#include "hit/cDmgWk.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

namespace {

using em0010test::At;

// Each test makes its leader through Drone and calls the formation's methods by hand, with no
// frame loop around them. gGameProgress.difficulty has to be set before Drone, since the leader
// makes its followers as it is created: 5 of them at difficulty 0, 9 at difficulty 4. Losses reach
// the list in two moves: a follower is retired or marked defeated, then PruneFollowers takes it
// out, and followerCount, angerPoints and later UpdateBarrier go by the pruned list.
class Em0010FormationTest : public em0010test::Em0010Test {};

TEST_F(Em0010FormationTest, ALeaderMakesItsFollowersInCategoryFourByDifficulty)
{
    // The five leaders live side by side, 6 apart from x = -12 to x = 12, as none is retired
    // between the rounds.
    float x = -12.0f;
    for (int difficulty = 0; difficulty <= 4; ++difficulty) {
        gGameProgress.difficulty = difficulty;
        em0010* leader = Drone(0x20012, 0, At(x, 3.0f, 10.0f));
        x += 6.0f;
        ASSERT_NE(leader, nullptr);
        EXPECT_EQ(leader->category, 3) << "the row's";
        EXPECT_EQ(leader->followerCount, 5 + difficulty);
        for (int i = 0; i < leader->followerCount; ++i) {
            em0010* f = leader->Follower(i);
            ASSERT_NE(f, nullptr) << i;
            EXPECT_EQ(f->category, em0010::kFollowerCategory) << "after the leader in every phase";
            EXPECT_EQ(f->variant, em0010::kFollower);
            EXPECT_EQ(f->action, em0010::kActFollowerAwait);
            EXPECT_EQ(f->inFormation, 1);
            EXPECT_EQ(f->currencyAmount, 0);
            EXPECT_EQ(f->flags.load() & cObj::kFlagTargetable, 0u);
        }
        // The array has a fixed size, so the places past followerCount must hold empty references:
        // at difficulty 0 these are the indices from 5 up.
        for (int i = leader->followerCount; i < em0010::kMaxFollowers; ++i)
            EXPECT_EQ(leader->followers[i].Get(), nullptr);
    }
    // The last argument asks for the entrance. It shows in the starting state: the ring is already
    // in pattern 3, the leader drifts, and the followers start in the chain instead of awaiting.
    gGameProgress.difficulty = 2;
    em0010* entrance = Drone(0x20012, 0, At(20.0f, 3.0f, 10.0f), 0, 0x10000000u);
    ASSERT_NE(entrance, nullptr);
    EXPECT_EQ(entrance->followerCount, 7);
    EXPECT_EQ(entrance->formationPattern, 3);
    EXPECT_EQ(entrance->action, em0010::kActLeaderDrift);
    for (int i = 0; i < entrance->followerCount; ++i)
        EXPECT_EQ(entrance->Follower(i)->action, em0010::kActFollowerChain) << i;
}

// Without the followers' pack every creation fails: the ring shrinks
// instead of leaving holes.
class Em0010NoFollowerPackTest : public Em0010FormationTest {
protected:
    // Refuses just the followers' pack, so the leader's own 0x20012 still loads and its creation
    // succeeds.
    bool Loaded(std::uint32_t id) override { return id != 0x20010; }
};

TEST_F(Em0010NoFollowerPackTest, AFailedCreationShrinksTheCount)
{
    em0010* leader = Drone(0x20012, 0, At(0, 3.0f, 10.0f));
    ASSERT_NE(leader, nullptr);
    EXPECT_EQ(leader->followerCount, 0);
    for (const cObjRef& f : leader->followers)
        EXPECT_EQ(f.Get(), nullptr);
    // A summon that fails must leave the count alone too, or the ring would keep a slot with
    // nobody in it.
    leader->SummonFollower();
    EXPECT_EQ(leader->followerCount, 0);
}

TEST_F(Em0010FormationTest, ASummonedFollowerAppearsOverTheLeaderUpToTheCap)
{
    gGameProgress.difficulty = 0;
    em0010* leader = Drone(0x20012, 0, At(0, 3.0f, 10.0f));
    ASSERT_NE(leader, nullptr);
    ASSERT_EQ(leader->followerCount, 5);
    // At difficulty 0 the cap is the starting count, 5, so this summon has to do nothing.
    leader->SummonFollower();
    EXPECT_EQ(leader->followerCount, 5) << "at the cap";
    // The last follower goes, so pruning moves nobody and the summoned one takes the free place at
    // the end, index 4.
    leader->Follower(4)->Retire();
    leader->PruneFollowers();
    ASSERT_EQ(leader->followerCount, 4);
    leader->SummonFollower();
    ASSERT_EQ(leader->followerCount, 5);
    em0010* f = leader->Follower(4);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->action, em0010::kActFollowerAppear);
    EXPECT_EQ(f->category, em0010::kFollowerCategory);
    // The difference is taken from the leader's position, so the result does not depend on where
    // the leader stands; the leader is upright, so its up axis is the world's y.
    const D3DXVECTOR4 d = f->Position() - leader->Position();
    EXPECT_NEAR(d.x, 0.0f, 1e-4f);
    EXPECT_NEAR(d.y, em0010::kSummonLift, 1e-4f) << "along the leader's up axis";
    EXPECT_NEAR(d.z, 0.0f, 1e-4f);
}

TEST_F(Em0010FormationTest, PruningCompactsTheListAndLossesAnger)
{
    struct Case {
        int difficulty, anger;
    };
    // The anger here is for one lost follower. Two are lost below, so the totals are 40, 60 and
    // 100.
    for (const Case c : {Case{0, 20}, Case{2, 30}, Case{4, 50}}) {
        gGameProgress.difficulty = c.difficulty;
        em0010* leader = Drone(0x20012, 0, At(0, 3.0f, 10.0f));
        ASSERT_NE(leader, nullptr);
        const int n = leader->followerCount;
        em0010* second = leader->Follower(1);
        // Held before the pruning, because afterwards the same follower is found at index 0.
        em0010* third = leader->Follower(2);
        // Two kinds of loss: one follower is retired, the other still exists but is marked
        // defeated. Pruning must drop both and count both for the anger.
        leader->Follower(0)->Retire();
        second->defeated = 1;
        leader->angerPoints = 0;
        leader->PruneFollowers();
        EXPECT_EQ(leader->followerCount, n - 2);
        EXPECT_EQ(leader->Follower(0), third) << "the later ones move down";
        // With n = 5 the list shrinks to 3 and index 4 must be cleared; a reference left there
        // would name a follower twice or keep a lost one.
        EXPECT_EQ(leader->followers[n - 1].Get(), nullptr);
        EXPECT_EQ(leader->angerPoints, 2 * c.anger) << c.difficulty;
    }
}

TEST_F(Em0010FormationTest, TheBarrierRisesWithTheFullRingAndBreaksBelowFour)
{
    gGameProgress.difficulty = 0;
    em0010* leader = Drone(0x20012, 0, At(0, 3.0f, 10.0f));
    ASSERT_NE(leader, nullptr);
    ASSERT_EQ(leader->followerCount, 5);
    EXPECT_EQ(leader->barrierOn, 1) << "em0012 starts with it";
    // Pattern 3 is the one in which the barrier may stand, so it is set before the first update;
    // otherwise the update would take down the barrier the leader starts with.
    leader->formationPattern = 3;
    leader->UpdateBarrier();
    EXPECT_EQ(leader->barrierOn, 1);
    leader->Follower(4)->Retire();
    leader->PruneFollowers();
    leader->UpdateBarrier();
    EXPECT_EQ(leader->barrierOn, 1) << "four still hold it";
    // Gives the leader a guard just before the barrier breaks, so that the guardMode of 0 checked
    // below comes from the break and not from the starting state.
    leader->SetGuard(2, em0010::kUnlimitedGuard, 0);
    leader->Follower(3)->Retire();
    leader->PruneFollowers();
    leader->UpdateBarrier();
    EXPECT_EQ(leader->barrierOn, 0) << "three break it";
    EXPECT_EQ(leader->guardMode, 0);
    // A second update with three followers: the break must not be undone while the ring is short.
    leader->UpdateBarrier();
    EXPECT_EQ(leader->barrierOn, 0) << "and it stays down";
    // From three followers to four. The same number that holds the barrier also raises it again.
    leader->SummonFollower();
    leader->UpdateBarrier();
    EXPECT_EQ(leader->barrierOn, 1) << "back at four in pattern 3";
    // The four followers are still there, so the change of pattern alone brings the barrier down.
    leader->formationPattern = 0;
    leader->UpdateBarrier();
    EXPECT_EQ(leader->barrierOn, 0) << "another pattern fades it";
}

TEST_F(Em0010FormationTest, TheBarrierTakesHitsInPlaceOfTheBody)
{
    em0010* leader = Drone(0x20012, 0, At(0, 3.0f, 10.0f));
    ASSERT_NE(leader, nullptr);
    ASSERT_EQ(leader->barrierOn, 1);
    // Read once for all three hit types: hp is not refilled between them, so a loss under one type
    // would also show under the next.
    const int full = leader->hp;
    for (int type : {3, 7, 50}) {
        cDmgWk& d = leader->barrierVolume();
        // First the handler is called directly, and it must answer 0.
        d.SetHit(type, 200, D3DXVECTOR4(0.0f, 0.0f, 1.0f, 0.0f), leader->Position());
        EXPECT_EQ(leader->OnBarrierHit(d), 0);
        // The hit is set again because the handler has already had the first one. The body gets
        // the same hit in the same frame, and PreUpdate must let neither reach hp.
        d.SetHit(type, 200, D3DXVECTOR4(0.0f, 0.0f, 1.0f, 0.0f), leader->Position());
        leader->bodyVolume(0).SetHit(type, 200, D3DXVECTOR4(0.0f, 0.0f, 1.0f, 0.0f), leader->Position());
        leader->PreUpdate();
        EXPECT_EQ(leader->hp, full) << type;
    }
}

TEST_F(Em0010FormationTest, TheRingSharesAFullTurnAndSteersItsFollowers)
{
    // The step comes back in radians: a full turn over 9 slots is 40 degrees, and a lone follower
    // gets the whole 360.
    EXPECT_NEAR(em0010::SlotAngleStep(9) * 180.0f / 3.1415927f, 40.0f, 1e-3f);
    EXPECT_NEAR(em0010::SlotAngleStep(1) * 180.0f / 3.1415927f, 360.0f, 1e-3f);
    gGameProgress.difficulty = 4;
    em0010* leader = Drone(0x20012, 0, At(0, 3.0f, 10.0f));
    ASSERT_NE(leader, nullptr);
    ASSERT_EQ(leader->followerCount, 9);
    leader->formationPattern = 3;
    // Slots travel toward their ring points by a limited step a frame, so they need a run of
    // frames to settle before the distances mean anything.
    for (int frame = 0; frame < 40; ++frame)
        leader->RunFormation();
    // Pattern 3: 2.88 from the centre in the tilted plane, 0.6 below it.
    for (int i = 0; i < 9; ++i) {
        const D3DXVECTOR4 d = leader->formationSlots[i] - leader->formationCentre;
        // Adding 0.6 to y undoes the drop of pattern 3, which leaves the plain ring radius: 0.6 *
        // 4.8 = 2.88, with 4.8 the radius the next test uses for this pattern.
        const float r = std::sqrt(d.x * d.x + (d.y + 0.6f) * (d.y + 0.6f) + d.z * d.z);
        EXPECT_NEAR(r, 2.88f, 0.2f) << i;
        em0010* f = leader->Follower(i);
        // RunFormation does not place a follower; it writes the move that would take it to its
        // slot. The followers are not stepped here, so position plus move must give the slot.
        const D3DXVECTOR4 reach = f->Position() + f->moveDelta - leader->formationSlots[i];
        EXPECT_NEAR(reach.x * reach.x + reach.y * reach.y + reach.z * reach.z, 0.0f, 1e-6f)
            << "its move reaches the slot";
        // For i = 8 the index is 9 % 9 = 0, so the last follower aims at the first. Exact equality
        // holds because the target is a copy of a position that has not changed since.
        EXPECT_EQ(f->chainTarget.x, leader->Follower((i + 1) % 9)->Position().x) << "a closed chain";
    }
}

// Each routine puts slot i at (0, 0, 0.6 radius) turned by the slot's yaw
// (i steps and the spin), the routine's tilt about x and, for the orbit
// and the barrier, the ring's yaw, in the leader's frame about the centre:
// slots set within a step of those points land on them in one frame.
TEST_F(Em0010FormationTest, EachRoutinePutsItsSlotsOnItsTurnedRing)
{
    constexpr float kDeg = 3.14159265f / 180.0f;
    struct Row {
        int pattern;
        float radius;
        bool drop;
    };
    gGameProgress.difficulty = 4;
    em0010* leader = Drone(0x20012, 0, At(0, 3.0f, 10.0f));
    ASSERT_NE(leader, nullptr);
    ASSERT_EQ(leader->followerCount, 9);
    // A turned leader, so that points left in world axes would miss. UpdateMatrices must follow
    // the change, as the expected points below read RotationMatrix.
    leader->Angles().y = 0.7f;
    leader->UpdateMatrices();
    for (const Row row : {Row{0, 2.5f, false}, Row{1, 4.0f, false}, Row{3, 4.8f, true}, Row{4, 4.0f, true},
                          Row{5, 4.0f, true}}) {
        // All the inputs are set again for each row, so nothing that RunFormation changed for the
        // row before carries over.
        leader->formationPattern = row.pattern;
        leader->formationSpin = 0.3f;
        leader->formationTilt = 12.0f;
        leader->formationYaw = 50.0f;
        leader->formationCentre = At(1.0f, 2.0f, 3.0f);
        // Patterns 0, 1 and 3 ring the leader's bone 0; 4 and 5 ring formationCentre, which may
        // lie away from the leader. Read before RunFormation, which can move the centre.
        const D3DXVECTOR4 centre =
            row.pattern <= 1 || row.pattern == 3 ? leader->BonePosition(0) : leader->formationCentre;
        const float tilt = row.pattern == 0 ? -3.14159265f / 6.0f : row.pattern == 1 ? -90.0f : 12.0f * kDeg;
        const float yaw = (row.pattern == 1 ? leader->Angles().y : row.pattern == 3 ? 50.0f * kDeg : 50.0f) -
                          3.14159265f;
        D3DXMATRIX tiltM, yawM;
        D3DXMatrixRotationX(&tiltM, tilt);
        D3DXMatrixRotationY(&yawM, yaw);
        D3DXVECTOR4 want[9];
        for (int i = 0; i < 9; ++i) {
            D3DXMATRIX m, turn;
            // Slot 2 of 9 is turned by 2 * 40 degrees plus the spin, 1.396 + 0.3 = 1.696 radians.
            // The spin counts as it was set above: a value already advanced for the next frame
            // would miss by more than the tolerance.
            D3DXMatrixRotationY(&turn, float(i) * em0010::SlotAngleStep(9) + 0.3f);
            // D3DX multiplies row vectors, so the left matrix acts first: the slot is turned along
            // the flat ring, then the ring is tilted, then patterns 0 and 3 yaw the tilted ring.
            // In another order the points would leave the ring's plane.
            D3DXMatrixMultiply(&m, &turn, &tiltM);
            if (row.pattern == 0 || row.pattern == 3)
                D3DXMatrixMultiply(&m, &m, &yawM);
            // A w of 0 keeps the transforms to rotation. The lengths are 1.5 for pattern 0, 2.88
            // for pattern 3 and 2.4 for the others.
            const D3DXVECTOR4 ring(0.0f, 0.0f, 0.6f * row.radius, 0.0f);
            D3DXVECTOR4 local;
            D3DXVec4Transform(&local, &ring, &m);
            // The drop comes after the tilt and before the leader's rotation, so it runs along the
            // leader's own y and not along the tilted ring's axis.
            if (row.drop)
                local.y -= 0.6f;
            D3DXVECTOR4 world;
            D3DXVec4Transform(&world, &local, &leader->RotationMatrix());
            want[i] = At(centre.x + world.x, centre.y + world.y, centre.z + world.z);
            // 0.1 on each axis is about 0.17 away: far enough that a slot left where it was fails,
            // near enough to be closed in one frame.
            leader->formationSlots[i] = want[i] + D3DXVECTOR4(0.1f, -0.1f, 0.1f, 0.0f);
        }
        leader->RunFormation();
        for (int i = 0; i < 9; ++i) {
            const D3DXVECTOR4 d = leader->formationSlots[i] - want[i];
            EXPECT_NEAR(d.x, 0.0f, 1e-5f) << "pattern " << row.pattern << " slot " << i;
            EXPECT_NEAR(d.y, 0.0f, 1e-5f) << "pattern " << row.pattern << " slot " << i;
            EXPECT_NEAR(d.z, 0.0f, 1e-5f) << "pattern " << row.pattern << " slot " << i;
        }
    }
}

} // namespace
