// The drones' action bodies on the demo packs: the leader's summons (the
// first on frame 91, the interval 50 whatever the difficulty) and its
// check at the cap, the leader's flinch anger, and the flinches' exits.

#include "enemy/em0010/Em0010World.h"

#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using em0010test::At;

class Em0010ActionsTest : public em0010test::Em0010Test {
protected:
    // The dispatcher's table run alone, at time scale 1.
    static void Run(em0010& e)
    {
        e.timeScale = 1.0f;
        e.RunAction();
        // Only the action body is run, so the timer is moved on by hand, and after the body: a
        // body reads the timer before its own frame is added.
        e.actionTimer += 1.0f;
    }
};

TEST_F(Em0010ActionsTest, TheSummonComesOnFrame91AndTheCapSendsItToTheDart)
{
    for (int difficulty : {0, 4}) {
        gGameProgress.difficulty = difficulty;
        em0010* leader = Drone(0x20012, 0, At(0, 3.0f, 10.0f));
        ASSERT_NE(leader, nullptr);
        const int cap = em0010::FollowerCap(difficulty);
        // The leader is made with its followers already at the cap, so the first summon below has
        // no room and must go to the dart.
        ASSERT_EQ(leader->followerCount, cap);
        leader->SetAction(0, em0010::kActLeaderSummon, 0, 0);
        Run(*leader);
        EXPECT_EQ(leader->action, em0010::kActLeaderDart) << "at the cap";

        leader->Follower(cap - 1)->Retire();
        leader->Follower(cap - 2)->Retire();
        // Retiring a follower is followed by this prune, which brings followerCount down. Two free
        // places are needed because the loop waits for two summons.
        leader->PruneFollowers();
        leader->SetAction(0, em0010::kActLeaderSummon, 0, 0);
        // -1 means not seen yet. It also lets the loop run on until the second summon is found or
        // frame 200 has passed.
        int first = -1, second = -1;
        // Frame 0 is the action's first.
        for (int frame = 0; frame <= 200 && second < 0; ++frame) {
            const int before = leader->followerCount;
            Run(*leader);
            if (leader->followerCount > before)
                (first < 0 ? first : second) = frame;
        }
        EXPECT_EQ(first, 91) << difficulty;
        // The two summons lie 51 frames apart, 91 + 51 = 142, on both difficulties.
        EXPECT_EQ(second, 142) << "every 51 frames, the table's intervals unused " << difficulty;
    }
}

TEST_F(Em0010ActionsTest, TheLeadersFlinchAddsAngerDoubledAfterOneFlinch)
{
    struct Case {
        int difficulty, restCounter, anger;
    };
    // On difficulty 0 the leader gains 15 with no flinch behind it and 30 with one. The counter is
    // read before it is raised: starting from 0 gives the single amount and leaves it at 1.
    for (const Case c : {Case{0, 0, 15}, Case{0, 1, 30}, Case{2, 3, 50}, Case{4, 1, 200}}) {
        gGameProgress.difficulty = c.difficulty;
        em0010* leader = Drone(0x20012, 0, At(0, 3.0f, 10.0f));
        ASSERT_NE(leader, nullptr);
        leader->angerPoints = 0;
        leader->restCounter = c.restCounter;
        leader->SetAction(0, em0010::kActLeaderFlinch, 0, 0);
        Run(*leader);
        EXPECT_EQ(leader->angerPoints, c.anger) << c.difficulty << " " << c.restCounter;
        EXPECT_EQ(leader->restCounter, c.restCounter + 1);
        EXPECT_EQ(leader->formationPattern, 3);
        EXPECT_EQ(leader->inReaction, 1);
    }
}

TEST_F(Em0010ActionsTest, TheFlinchesEndInTheApproachAndTheRing)
{
    ASSERT_NE(Player(At(0, 0, 0)), nullptr);
    struct Case {
        std::int32_t variant, flinch, after;
    };
    // The variant decides the way out: variant 0 returns to the approach, while variant 4, a
    // follower, goes back to its hover.
    for (const Case c : {Case{0, em0010::kActFlinch, em0010::kActApproach},
                         Case{4, em0010::kActFollowerFlinch, em0010::kActFollowerHover}}) {
        em0010* e = Drone(0x20010, c.variant, At(0, 3.0f, 10.0f));
        ASSERT_NE(e, nullptr);
        e->SetAction(0, c.flinch, 0, 0);
        int frames = 0;
        while (e->action == c.flinch && frames < 200) {
            Run(*e);
            ++frames;
        }
        EXPECT_EQ(e->action, c.after) << c.variant;
        EXPECT_GT(frames, 1);
        // Counted once for the whole flinch, however many frames it lasted.
        EXPECT_EQ(e->restCounter, 1);
    }
}

} // namespace

namespace {

using em0010test::At;

class Em0010HoverTest : public em0010test::Em0010Test {};

TEST_F(Em0010HoverTest, TheSurgeDashCoversItsLineUnderArmour)
{
    ASSERT_NE(Player(At(0, 0, 0)), nullptr);
    for (int round = 0; round < 4; ++round) {
        em0010* e = Drone(0x20010, 0, At(0, 3.0f, 10.0f));
        ASSERT_NE(e, nullptr);
        e->timeScale = 1.0f;
        e->SetAction(0, em0010::kActSurgeDash, 0, 0);
        // Taken before the first run, since that frame may already move the drone along its line.
        const D3DXVECTOR4 from = e->Position();
        e->RunAction();
        EXPECT_EQ(e->guardMode, 1);
        EXPECT_EQ(e->guardBreakMask, 0x8000);
        // The first frame fills this in. It is an offset from the start and not a point in the
        // world, which is why it is compared with the distance moved at the end.
        const D3DXVECTOR4 line = e->driftTarget;
        const float length = std::sqrt(line.x * line.x + line.y * line.y + line.z * line.z);
        // The bounds put s between 1 and 2. At s = 1.5 the line would be 3.75 long and the dash
        // would take 45 frames, so distance and time grow together.
        EXPECT_GE(length, 2.5f - 1e-4f);
        EXPECT_LE(length, 5.0f + 1e-4f) << "s x 2.5, the player near";
        // Starts at 1 because the first frame has already been run above.
        int frames = 1;
        while (e->action == em0010::kActSurgeDash && frames < 200) {
            e->RunAction();
            ++frames;
        }
        EXPECT_NEAR(frames, e->workTimer, 1.0f) << "s x 30 frames";
        const D3DXVECTOR4 d = e->Position() - from;
        EXPECT_NEAR(d.x, line.x, 1e-3f);
        EXPECT_NEAR(d.y, line.y, 1e-3f);
        EXPECT_NEAR(d.z, line.z, 1e-3f);
    }
}

} // namespace

namespace {

using em0010test::At;

class Em0010AttacksTest : public em0010test::Em0010Test {};

TEST_F(Em0010AttacksTest, TheRamChargesThenHurtsOnceAndTheArmourEnds)
{
    ASSERT_NE(Player(At(0, 0, 0)), nullptr);
    em0010* e = Drone(0x20010, 0, At(0, 1.0f, 5.0f));
    ASSERT_NE(e, nullptr);
    e->timeScale = 1.0f;
    e->SetAction(0, em0010::kActRam, 0, 0);
    e->RunAction();
    EXPECT_EQ(e->attacking, 1);
    EXPECT_EQ(e->guardMode, 1);
    EXPECT_EQ(e->guardHitLimit, 4) << "four hits drop the armour";
    int frames = 0;
    while (e->step < 3 && frames < 200) {
        e->RunAction();
        ++frames;
    }
    ASSERT_EQ(e->step, 3) << "the charge ends in the ram";
    EXPECT_EQ(e->seqAttackOff, 0);
    // Stands in for a real contact: the flag of the attack volume is raised by hand, and the next
    // frame must switch the attack off.
    e->seqAttackVolume(0).hit.store(1);
    e->RunAction();
    EXPECT_EQ(e->seqAttackOff, 1);
    e->seqAttackVolume(0).hit.store(0);
    // Both the hit flag and the switch are put back, so the attack going off again shows that the
    // action itself remembers the hurt and does not rely on the flag.
    e->seqAttackOff = 0;
    e->RunAction();
    EXPECT_EQ(e->seqAttackOff, 1) << "one hurt per ram";
}

} // namespace

namespace {

using em0010test::At;

class Em0010PassiveTest : public em0010test::Em0010Test {};

TEST_F(Em0010PassiveTest, APassiveDroneHangsStillAndOnlyFlinchesInPlace)
{
    em0010* e = Drone(0x20010, 2, At(0, 3.0f, 10.0f), 0, 0x20000000u);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->action, em0010::kActPassive);
    e->timeScale = 1.0f;
    const D3DXVECTOR4 at = e->Position();
    for (int i = 0; i < 20; ++i)
        e->RunAction();
    cDmgWk& d = e->bodyVolume(0);
    d.SetHit(50, 10, D3DXVECTOR4(0.0f, 0.0f, 1.0f, 0.0f), e->Position());
    // The hit is given no attacker at all, so the reaction must work without one.
    d.attacker = nullptr;
    d.attackerSecondOwner = nullptr;
    e->hitStopLength = 0.0f;
    EXPECT_EQ(e->OnHit(d), 1);
    EXPECT_TRUE(e->IsActionStep(0, em0010::kActPassive, 2)) << "its own flinch, no other reaction";
    int frames = 0;
    // The flinch begins in step 2 and is over when the step returns to 1. The body runs once
    // before the test, and more than 10 frames must pass for the motion to count as played.
    do {
        e->RunAction();
        ++frames;
    } while (e->step != 1 && frames < 100);
    EXPECT_EQ(e->action, em0010::kActPassive);
    EXPECT_GT(frames, 10) << "motion 008 played";
    // Compared with the place noted before the 20 idle frames, so this covers both the hanging and
    // the flinch.
    EXPECT_FLOAT_EQ(e->Position().x, at.x);
    EXPECT_FLOAT_EQ(e->Position().y, at.y);
    EXPECT_FLOAT_EQ(e->Position().z, at.z);
}

} // namespace

namespace {

using em0010test::At;

class Em0010DodgeTest : public em0010test::Em0010Test {};

TEST_F(Em0010DodgeTest, TheSideDodgeEasesOutByFrame24AndShootsAt30)
{
    em0010* e = Drone(0x20011, 0, At(0, 3.0f, 10.0f));
    ASSERT_NE(e, nullptr);
    e->timeScale = 1.0f;
    e->SetAction(0, em0010::kActSideDodge, 0, 0);
    for (int frame = 0; frame < 31; ++frame) {
        // The timer is written for each frame because RunAction is called alone; the action then
        // sees exactly the frame number the checks use.
        e->actionTimer = static_cast<float>(frame);
        const D3DXVECTOR4 before = e->Position();
        e->RunAction();
        if (frame == 0) {
            EXPECT_FLOAT_EQ(e->hitStopLength, 8.0f);
            const D3DXVECTOR4 d = e->Position() - before;
            // The direction (1, 0.5, -1) is not of unit length: the root of 1 + 0.25 + 1 is 1.5,
            // so the first push is 0.36 * 1.5 = 0.54.
            EXPECT_NEAR(std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z), 0.36f * 1.5f, 1e-4f) << "0.36 of (1, 0.5, -1)";
        }
        if (frame >= 24 && frame < 30) {
            // The push eased to nothing (the last frame's remainder, below
            // a thousandth of the first's).
            const D3DXVECTOR4 d = e->Position() - before;
            EXPECT_LT(std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z), 0.0015f) << frame;
        }
        // Frames 0 to 29 stay in the dodge, and the run with the timer at 30 makes the change.
        // This is why the loop has 31 rounds.
        EXPECT_EQ(e->action, frame < 30 ? em0010::kActSideDodge : em0010::kActHoverShoot) << frame;
    }
}

} // namespace
