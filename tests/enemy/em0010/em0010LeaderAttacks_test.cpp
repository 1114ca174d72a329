// The formation's attacks on the demo packs: the volleys' anger, recoil and
// ring, their timeout; the ring dive's order to the free followers and its
// end 48 frames later; the storm's cost, slots and one-by-one dives; the
// followers' flight to a slot, their dives that hurt once, the spin; the
// falls by time fallen.

#include "enemy/em0010/Em0010World.h"

#include "hit/cAtHit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using em0010test::At;

// The tests set an action with SetAction and run it a frame at a time with Step, noting the frame
// at which something changes. A frame number of -1 means that it has not happened yet; it also
// ends the loops and makes the checks after them fail if the event never comes. Loop limits lie
// well above the expected frame, so a late end is reported as a number instead of hanging the
// test.
class Em0010LeaderAttacksTest : public em0010test::Em0010Test {
protected:
    // A leader at difficulty d with only `keep` of its followers left.
    em0010* Leader(int difficulty, int keep, const D3DXVECTOR4& at = At(0, 3.0f, 10.0f))
    {
        // Set before Drone, which makes the followers by it.
        gGameProgress.difficulty = difficulty;
        em0010* leader = Drone(0x20012, 0, at);
        if (leader == nullptr)
            return nullptr;
        // The list is compacted after the loop and not inside it, so i keeps naming the same
        // follower. A keep at or above the count retires nobody.
        for (int i = keep; i < leader->followerCount; ++i)
            leader->Follower(i)->Retire();
        leader->PruneFollowers();
        // Pruning adds anger for every follower dropped: going from 5 to 3 at difficulty 0 adds 2
        // * 20 = 40, which would spoil the exact totals the tests check.
        leader->angerPoints = 0;
        return leader;
    }
    static float Distance(const D3DXVECTOR4& a, const D3DXVECTOR4& b)
    {
        // w is left out, so positions and offsets can be mixed here.
        const D3DXVECTOR4 d = a - b;
        return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    }
};

TEST_F(Em0010LeaderAttacksTest, AVolleyAddsItsAngerAndOrdersTheRingToHover)
{
    struct Case {
        std::int32_t action;
        int difficulty, anger;
    };
    // The anger is what one use of the attack adds at that difficulty, counted from the 0 that
    // Leader leaves.
    for (const Case c : {Case{em0010::kActVolley, 0, 15}, Case{em0010::kActVolley, 4, 45},
                         Case{em0010::kActVolleyB, 2, 35}, Case{em0010::kActRingDive, 0, 10},
                         Case{em0010::kActRingDive, 4, 60}}) {
        em0010* leader = Leader(c.difficulty, 3);
        ASSERT_NE(leader, nullptr);
        leader->SetAction(cObj::kModeNormal, c.action, 0, 0);
        // One frame is enough: the anger, the attacking flag and the followers' orders all belong
        // to the action's first step.
        Step(*leader);
        EXPECT_EQ(leader->angerPoints, c.anger) << c.action << " at " << c.difficulty;
        EXPECT_EQ(leader->attacking, 1);
        // A volley has the ring hover; the ring dive keeps it moving as a chain until the dive
        // itself is ordered.
        const std::int32_t ordered = c.action == em0010::kActRingDive ? em0010::kActFollowerChain
                                                                       : em0010::kActFollowerHover;
        for (int i = 0; i < leader->followerCount; ++i)
            EXPECT_EQ(leader->Follower(i)->action, ordered) << i;
        // The next case puts its leader at the same place, so this one leaves first.
        leader->Retire();
    }
}

TEST_F(Em0010LeaderAttacksTest, AVolleyAfterAFlinchRecoilsAndMovesTheRingTowardThePlayer)
{
    // The leader stands at z = 10 and the player at z = 20, so toward the player is +z and a
    // recoil goes to -z.
    cGameObj* player = Player(At(0, 0, 20.0f));
    ASSERT_NE(player, nullptr);
    // The last argument of SetAction tells the volley how it was started: 1 is the one that
    // follows a flinch, 0 a plain one.
    for (const int parameter : {0, 1}) {
        em0010* leader = Leader(0, 3);
        ASSERT_NE(leader, nullptr);
        // Taken before the step, since the recoil may move the leader and the ring's shift is
        // measured from where it was.
        const D3DXVECTOR4 before = leader->BonePosition(0);
        leader->SetAction(cObj::kModeNormal, em0010::kActVolley, 0, parameter);
        Step(*leader);
        const float moved = Distance(leader->formationCentre, before);
        if (parameter == 0) {
            EXPECT_LT(moved, 0.05f) << "difficulty 0: the ring stays on the leader";
        } else {
            EXPECT_NEAR(moved, 2.0f, 1e-3f);
            // The distance to the player must shrink by nearly all of the 2.0 moved, which holds
            // only if the shift points straight at the player; a sideways one would pass the check
            // above and fail here.
            EXPECT_LT(Distance(leader->formationCentre, player->Position()),
                      Distance(before, player->Position()) - 1.99f);
            const D3DXVECTOR4 away = before - player->Position();
            const D3DXVECTOR4& v = leader->moveDelta;
            // A positive dot product means that the move and the line from the player to the
            // leader point the same way. The check after it asks for a real push, more than 0.4 in
            // the frame.
            EXPECT_GT(v.x * away.x + v.y * away.y + v.z * away.z, 0.0f) << "away from the player";
            EXPECT_GT(std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z), 0.4f);
        }
        // The next move may be another volley: its step 0 starts the
        // timer again.
        int ended = -1;
        for (int f = 1; f <= 230 && ended < 0; ++f) {
            // Read before the step: a timer lower afterwards means that a new volley began, even
            // though the action has not changed.
            const float timer = leader->actionTimer;
            Step(*leader);
            if (leader->action != em0010::kActVolley || leader->actionTimer < timer)
                ended = f;
        }
        // One frame already ran before this loop, so f is one behind the action's own count and a
        // timeout of 180 can show as 179.
        EXPECT_GE(ended, 179) << "the timeout is 180 to 200 frames";
        EXPECT_LE(ended, 201);
        leader->Retire();
    }
}

TEST_F(Em0010LeaderAttacksTest, TheRingDiveSendsEveryFreeFollowerAndEnds48FramesLater)
{
    ASSERT_NE(Player(At(0, 0, 18.0f)), nullptr);
    em0010* leader = Leader(2, 3);
    ASSERT_NE(leader, nullptr);
    // Held as a pointer, so it can be marked in every frame and checked at the end.
    em0010* busy = leader->Follower(1);
    leader->SetAction(cObj::kModeNormal, em0010::kActRingDive, 0, 0);
    int third = -1, ordered = -1, ended = -1;
    for (int f = 1; f <= 600 && ended < 0; ++f) {
        // Set before each step, so the follower is in a reaction at the very frame in which the
        // dive is ordered, whenever that comes.
        busy->inReaction = 1;
        Step(*leader);
        // Keeps the first frame of step 3. The later counts start from here because the time the
        // ring needs to get over the player depends on the distance.
        if (third < 0 && leader->action == em0010::kActRingDive && leader->step == 3)
            third = f;
        if (ordered < 0 && leader->diveOrdered == 1)
            ordered = f;
        if (leader->action != em0010::kActRingDive)
            ended = f;
    }
    ASSERT_GT(third, 0) << "the ring reached the point over the player";
    // If the third step begins at frame 100, the order comes at about 180 and the action ends at
    // about 228.
    EXPECT_NEAR(ordered - third, 80, 1) << "80 frames into the third step";
    EXPECT_NEAR(ended - ordered, 48, 1);
    EXPECT_EQ(leader->Follower(0)->action, em0010::kActFollowerDive);
    EXPECT_EQ(leader->Follower(2)->action, em0010::kActFollowerDive);
    EXPECT_NE(busy->action, em0010::kActFollowerDive) << "a follower in a reaction stays out";
}

TEST_F(Em0010LeaderAttacksTest, TheStormSpends1200AndSendsItsSlotsThenOneDiveAtATime)
{
    ASSERT_NE(Player(At(0, 0, 18.0f)), nullptr);
    em0010* leader = Leader(2, 3);
    ASSERT_NE(leader, nullptr);
    // Above the storm's cost, so the remainder shows the exact price: 1500 - 1200 = 300.
    leader->angerPoints = 1500;
    leader->SetAction(cObj::kModeNormal, em0010::kActStorm, 0, 0);
    Step(*leader);
    EXPECT_EQ(leader->angerPoints, 300);
    // All the slots are checked, including those that three followers leave unused. In the
    // leader's frame each lies 4 to 5.5 out from its axis and between 0.6 and 9 * 0.9 = 8.1 up;
    // the 1e-3 is for rounding.
    for (const D3DXVECTOR4& slot : leader->stormSlots) {
        const D3DXVECTOR4 local = leader->ToBody(slot);
        const float r = std::sqrt(local.x * local.x + local.z * local.z);
        EXPECT_GE(r, 4.0f - 1e-3f);
        EXPECT_LE(r, 5.5f + 1e-3f);
        EXPECT_GE(local.y, 0.6f - 1e-3f);
        EXPECT_LE(local.y, 9 * 0.9f + 1e-3f);
    }
    // Follower i gets slot i, so no two of them fly to the same one.
    for (int i = 0; i < 3; ++i) {
        em0010* f = leader->Follower(i);
        EXPECT_EQ(f->action, em0010::kActFollowerToSlot) << i;
        EXPECT_FLOAT_EQ(f->chainTarget.y, leader->stormSlots[i].y) << i;
    }
    int sent[3] = {-1, -1, -1};
    int ended = -1;
    // Starts at 2 because the step above was frame 1; that makes the first dive fall on 181, after
    // 180 frames of build-up.
    for (int f = 2; f <= 800 && ended < 0; ++f) {
        Step(*leader);
        // Only the first frame of each dive is kept, so a follower that dives again later does not
        // move its number.
        for (int i = 0; i < 3; ++i)
            if (sent[i] < 0 && leader->Follower(i)->action == em0010::kActFollowerDive)
                sent[i] = f;
        if (leader->action != em0010::kActStorm)
            ended = f;
    }
    EXPECT_NEAR(sent[0], 181, 1) << "after the 180-frame build-up";
    // The gap between two dives varies: with the first at 181 the second comes between 191 and
    // 282.
    EXPECT_GE(sent[1] - sent[0], 10);
    EXPECT_LE(sent[1] - sent[0], 101);
    EXPECT_GE(sent[2] - sent[1], 10);
    // The storm must not end before the last follower has been sent.
    EXPECT_GT(ended, sent[2]);
}

TEST_F(Em0010LeaderAttacksTest, AStormWithoutFollowersEndsAfterItsBuildUp)
{
    em0010* leader = Leader(2, 0);
    ASSERT_NE(leader, nullptr);
    ASSERT_EQ(leader->followerCount, 0);
    // With nobody to send, the dive phase has to finish at once instead of waiting for a follower.
    leader->SetAction(cObj::kModeNormal, em0010::kActStorm, 0, 0);
    int ended = -1;
    for (int f = 1; f <= 400 && ended < 0; ++f) {
        Step(*leader);
        if (leader->action != em0010::kActStorm)
            ended = f;
    }
    EXPECT_NEAR(ended, 181, 1);
}

class Em0010FollowerOrdersTest : public Em0010LeaderAttacksTest {
protected:
    // Gives a follower whose leader is gone, so no formation overwrites the action a test sets. It
    // must be fetched before the leader retires, as it is reached through the leader's list.
    em0010* Follower()
    {
        em0010* leader = Leader(0, 1);
        if (leader == nullptr)
            return nullptr;
        em0010* f = leader->Follower(0);
        leader->Retire();
        return f;
    }
};

TEST_F(Em0010FollowerOrdersTest, ASlotOutOfReachIsLeftAfter60FramesAndAReachedOneAfter80)
{
    cGameObj* player = Player(At(0, 0, 18.0f));
    ASSERT_NE(player, nullptr);
    // Slot 3 above the player: from 100 away it is out of reach in 60
    // frames; from 1 below it is reached in a few and held for 80.
    struct Case {
        float startX, startDrop;
        int from, to;
    };
    // The slot is an offset from the player and not a world point, which is why the start position
    // below adds the player's own.
    const D3DXVECTOR4 slot(0, 3.0f, 0, 0);
    // from and to bound the frame in which the follower leaves. The near case needs at least 2
    // frames beyond the 80 it holds, and up to 20 for the way there.
    for (const Case c : {Case{100.0f, 0.0f, 60, 62}, Case{0.0f, 1.0f, 82, 100}}) {
        em0010* f = Follower();
        ASSERT_NE(f, nullptr);
        const D3DXVECTOR4& p = player->Position();
        f->Position() = At(p.x + c.startX, p.y + slot.y - c.startDrop, p.z);
        f->chainTarget = slot;
        f->SetAction(cObj::kModeNormal, em0010::kActFollowerToSlot, 0, 0);
        int left = -1;
        for (int n = 1; n <= 300 && left < 0; ++n) {
            Step(*f);
            if (f->action != em0010::kActFollowerToSlot)
                left = n;
        }
        EXPECT_GE(left, c.from);
        EXPECT_LE(left, c.to);
        // Giving up and finishing lead to the same place, so a follower that never got to its slot
        // still returns to the ring.
        EXPECT_EQ(f->action, em0010::kActFollowerChain);
        f->Retire();
    }
}

TEST_F(Em0010FollowerOrdersTest, ADiveHurtsOnceAndGoesBackToTheChain)
{
    ASSERT_NE(Player(At(0, 0, 18.0f)), nullptr);
    for (const std::int32_t dive : {em0010::kActFollowerDive, em0010::kActFollowerDiveHold}) {
        em0010* f = Follower();
        ASSERT_NE(f, nullptr);
        f->SetAction(cObj::kModeNormal, dive, 0, 0);
        Step(*f);
        EXPECT_EQ(f->attacking, 1);
        EXPECT_EQ(f->hitLanded, 0);
        // Stands in for a touch that landed, without needing the player in reach.
        f->seqAttackVolume(0).hit.store(1);
        Step(*f);
        EXPECT_EQ(f->hitLanded, 1);
        EXPECT_EQ(f->seqAttackOff, 1) << "its touch is off for the rest of the dive";
        // The hit is taken back, and seqAttackOff must still be 1: it latches for the dive and
        // does not just mirror the volume's hit.
        f->seqAttackVolume(0).hit.store(0);
        Step(*f);
        EXPECT_EQ(f->seqAttackOff, 1);
        int back = -1;
        for (int n = 1; n <= 120 && back < 0; ++n) {
            Step(*f);
            if (f->action != dive)
                back = n;
        }
        EXPECT_GT(back, 0);
        EXPECT_EQ(f->action, em0010::kActFollowerChain);
        // The chain needs a frame of its own before inFormation is set; at the frame in which the
        // dive ends the follower has merely changed its action.
        Step(*f);
        EXPECT_EQ(f->inFormation, 1) << "back in the ring";
        f->Retire();
    }
}

// The stand-in player has no bones: no recoil, but the flinch all the same.
TEST_F(Em0010FollowerOrdersTest, APushedDiverFlinchesEvenWithoutThePlayersBone)
{
    ASSERT_NE(Player(At(0, 0, 18.0f)), nullptr);
    for (const std::int32_t dive : {em0010::kActFollowerSwoop, em0010::kActFollowerDive}) {
        em0010* f = Follower();
        ASSERT_NE(f, nullptr);
        f->SetAction(cObj::kModeNormal, dive, 0, 0);
        // The dive runs one frame first, so the push meets a dive in progress and not one about to
        // start.
        Step(*f);
        ASSERT_EQ(f->action, dive);
        f->bumped = 1;
        Step(*f);
        EXPECT_EQ(f->action, em0010::kActFollowerFlinch) << dive;
        EXPECT_EQ(f->inReaction, 1);
        f->Retire();
    }
}

TEST_F(Em0010FollowerOrdersTest, TheSpinStartsItselfAgainAtItsMotionEnd)
{
    em0010* f = Follower();
    ASSERT_NE(f, nullptr);
    f->SetAction(cObj::kModeNormal, em0010::kActFollowerSpin, 0, 0);
    int restarted = -1;
    for (int n = 1; n <= 120 && restarted < 0; ++n) {
        Step(*f);
        // The action stays the same through a restart, so the step falling back to 0 is the sign
        // of it. The first frame is left out because step 0 there is the start itself.
        if (n > 1 && f->step == 0)
            restarted = n;
    }
    EXPECT_GT(restarted, 0);
    EXPECT_EQ(f->action, em0010::kActFollowerSpin);
}

class Em0010FallTest : public Em0010LeaderAttacksTest {};

TEST_F(Em0010FallTest, TheFallStartsByVariant)
{
    struct Case {
        std::uint32_t id;
        std::int32_t variant, action;
    };
    // The same call leads to different falls: a plain drone is dropped, while a leader has a fall
    // of its own.
    for (const Case c : {Case{0x20010, 0, em0010::kActDropped}, Case{0x20012, 0, em0010::kActLeaderFall}}) {
        em0010* e = Drone(c.id, c.variant, At(0, 3.0f, 10.0f));
        ASSERT_NE(e, nullptr);
        e->StartFall();
        EXPECT_EQ(e->action, c.action) << std::hex << c.id;
        e->Retire();
    }
    // A leader's follower takes a third fall. It has to come from a real formation, since that is
    // what gives it the follower variant.
    em0010* leader = Leader(0, 1);
    ASSERT_NE(leader, nullptr);
    leader->Follower(0)->StartFall();
    EXPECT_EQ(leader->Follower(0)->action, em0010::kActFollowerFall);
}

TEST_F(Em0010FallTest, TheDamageFollowsTheTimeFallen)
{
    struct Case {
        bool follower;
        float height;
        int damage;
    };
    // Off the floor's edge nothing is met: 240 frames, no damage.
    for (const Case c : {Case{false, 0.4f, 0}, Case{false, 40.0f, 120}, Case{true, 40.0f, 120}}) {
        em0010* leader = Leader(0, 1, At(0, c.height, 10.0f));
        ASSERT_NE(leader, nullptr);
        em0010* e = c.follower ? leader->Follower(0) : leader;
        // The follower was made around its leader and not at the case's height, so it is moved
        // there once the leader is gone.
        if (c.follower) {
            leader->Retire();
            e->Position() = At(0, c.height, 10.0f);
        }
        // Clears any movement left from before, so the time fallen depends on the height alone.
        e->moveDelta = D3DXVECTOR4(0, 0, 0, 0);
        // With 1000 points a loss of 120 leaves 880: the damage shows in full and does not defeat
        // the one that falls.
        const int hp = e->hp = e->maxHp = 1000;
        e->SetAction(cObj::kModeNormal, c.follower ? em0010::kActFollowerFall : em0010::kActLeaderFall, 0, 0);
        // Kept so that one loop serves both kinds: whichever fall it was, a change of action is
        // its end.
        const std::int32_t fall = e->action;
        int back = -1;
        for (int n = 1; n <= 400 && back < 0; ++n) {
            Step(*e);
            if (e->action != fall)
                back = n;
        }
        ASSERT_GT(back, 0);
        EXPECT_EQ(hp - e->hp, c.damage) << c.height;
        if (c.height < 1.0f) {
            EXPECT_LT(back, 10) << "met the ground before 10 frames of falling";
        }
        if (c.follower) {
            // A follower picks itself up into the hover.
            EXPECT_EQ(e->action, em0010::kActFollowerHover);
        }
        e->Retire();
    }
}

TEST_F(Em0010FallTest, AFallThatNeverMeetsGroundEndsAfter240FramesUnhurt)
{
    // Far outside the floor, and with no followers, so neither ground nor formation can end the
    // fall before its own limit.
    em0010* leader = Leader(0, 0, At(5000.0f, 3.0f, 5000.0f));
    ASSERT_NE(leader, nullptr);
    const int hp = leader->hp = leader->maxHp = 1000;
    leader->SetAction(cObj::kModeNormal, em0010::kActLeaderFall, 0, 0);
    int back = -1;
    for (int n = 1; n <= 400 && back < 0; ++n) {
        Step(*leader);
        if (leader->action != em0010::kActLeaderFall)
            back = n;
    }
    EXPECT_NEAR(back, 241, 2);
    // This fall is long, yet it costs nothing: the damage is dealt on meeting the ground, by the
    // time fallen until then.
    EXPECT_EQ(leader->hp, hp);
}

} // namespace
