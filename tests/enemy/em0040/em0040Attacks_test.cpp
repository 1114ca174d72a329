// The em0040's ground attacks: the follow-up swing only for em0040 and
// em0041 and only after a miss, the hard parameter and cancel on the
// hardest difficulties, the recoil from any step, and the homing charge's
// passes after a hit and its speed cap.

#include "enemy/em0040/Em0040World.h"

#include "fixtures/motion/MotWriter.h"
#include "hit/cAtHit.h"
#include "state/GameProgress.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using em0040test::At;
using em0040test::cArmouredWorld;

// The two swings' motions (30 frames, once), so that they run on.
std::vector<fixtures::DatMember> SwingMembers()
{
    fixtures::MotSpec m;
    m.frameCount = 30;
    // Members whose names the family pack already has replace its own, and others are added, so
    // these two motions are the ones played either way.
    return {{"em0040_300.mot", "mot", fixtures::WriteMot(m)}, {"em0040_302.mot", "mot", fixtures::WriteMot(m)}};
}

// The world is built with the swing motions before SetUp runs. The difficulty is global and the
// tests change it, so TearDown puts it back even after a failed check.
class Em0040AttacksTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.packsReady);
        ASSERT_NE(world.Player(At(0.0f, 0.0f)), nullptr);
        savedDifficulty = gGameProgress.difficulty;
    }
    void TearDown() override { gGameProgress.difficulty = savedDifficulty; }
    // Puts a new enemy straight into a step of an action, without playing the steps before it. The
    // action is set last, after sight of the player is switched off and the time scale is fixed at
    // 1.
    em0040* In(std::uint32_t id, int action, int step, int parameter)
    {
        em0040* e = world.Enemy(id);
        if (e == nullptr)
            return nullptr;
        e->playerInSight = 0;
        e->timeScale = 1.0f;
        e->SetAction(0, action, step, parameter);
        return e;
    }
    cArmouredWorld world{SwingMembers()};
    int savedDifficulty = 0;
};

TEST_F(Em0040AttacksTest, OnlyEm0040AndEm0041FollowUpAndOnlyAfterAMiss)
{
    gGameProgress.difficulty = 1;
    struct cCase {
        std::uint32_t id;
        std::int32_t hitSoFar;
        int step;
    };
    // Step 2 is the follow-up swing, step 1 means the enemy stayed in the first one. The last row
    // is the first id again, but with a hit counted, which alone is enough to hold it back.
    const cCase cases[] = {
        {em0040::kFirstId, 0, 2}, {em0040::kEm0041, 0, 2}, {em0040::kEm0042, 0, 1},
        {em0040::kEm0043, 0, 1},  {em0040::kFirstId, 1, 1},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.id << " hit " << c.hitSoFar);
        em0040* e = In(c.id, 14, 1, 0);
        ASSERT_NE(e, nullptr);
        // In this action workCount holds the hits landed so far.
        e->workCount = c.hitSoFar;
        // The sequence flag that lets the follow-up start is raised by hand, so the test doesn't
        // depend on the frame the motion has reached.
        e->motion.seq.SetFlagA(2);
        e->CheckComboAttack();
        EXPECT_TRUE(e->IsActionStep(0, 14, c.step)) << e->step;
    }
}

TEST_F(Em0040AttacksTest, TheHardestDifficultiesTakeTheHardSwingAndCutItAtFlagFour)
{
    struct cCase {
        int difficulty, parameter;
        bool cut;
    };
    for (const cCase& c : {cCase{0, 0, false}, {2, 0, false}, {3, 1, true}, {4, 1, true}}) {
        SCOPED_TRACE(c.difficulty);
        gGameProgress.difficulty = c.difficulty;
        for (const int action : {12, 14}) {
            em0040* e = In(em0040::kFirstId, action, 0, 0);
            ASSERT_NE(e, nullptr);
            e->playerDistSq = 100.0f;
            // Step 0 picks the swing: it stores the parameter, raises the attack flag and moves on
            // to step 1 in a single call.
            e->RunAction();
            EXPECT_TRUE(e->IsActionStep(0, action, 1));
            EXPECT_EQ(e->parameter, c.parameter) << action;
            EXPECT_EQ(e->attackFlag, 1);
        }
        // This enemy is put into step 3 with parameter 0 on each difficulty, so the cut must
        // follow from the difficulty itself and not from the hard parameter.
        em0040* e = In(em0040::kFirstId, 14, 3, 0);
        ASSERT_NE(e, nullptr);
        e->playerDistSq = 100.0f;
        e->motion.seq.SetFlagA(4);
        e->CheckComboAttack();
        EXPECT_EQ(e->IsAction(0, em0040::kActIdle), c.cut) << e->action;
    }
}

TEST_F(Em0040AttacksTest, ARepelledOrStunnedAttackRecoilsFromAnyStep)
{
    struct cCase {
        int action;
        std::int32_t parried;
        float stun;
        int next;
    };
    // The row with action 13 has both a parry and a stun, and the parry wins. The last row has
    // neither and must stay in its action.
    const cCase cases[] = {
        {12, 1, 0.0f, em0040::kActRepelled}, {13, 1, 5.0f, em0040::kActRepelled}, {14, 1, 0.0f, em0040::kActRepelled},
        {21, 1, 0.0f, em0040::kActRepelled}, {22, 1, 0.0f, em0040::kActRepelled}, {12, 0, 5.0f, em0040::kActStunned},
        {14, 0, 5.0f, em0040::kActStunned},  {22, 0, 0.0f, 22},
    };
    for (const cCase& c : cases)
        for (const int step : {0, 1, 3, 5}) {
            SCOPED_TRACE(testing::Message() << c.action << " step " << step);
            em0040* e = In(em0040::kFirstId, c.action, step, 0);
            ASSERT_NE(e, nullptr);
            e->parried = c.parried;
            e->stunTimer = c.stun;
            // Action 14 goes through its combo check, which therefore has to look for the recoil
            // as well.
            if (c.action == 14)
                e->CheckComboAttack();
            else
                e->CheckAttackRecoil();
            EXPECT_TRUE(e->IsAction(0, c.next)) << e->action;
        }
}

TEST_F(Em0040AttacksTest, AHitInTheChargeLeavesAtMostFivePassesAndNoVolumesForThreeFrames)
{
    em0040* e = In(em0040::kFirstId, 22, 2, 0);
    ASSERT_NE(e, nullptr);
    // The first call only leaves step 2: it enters step 3 and sets the count of passes to 15.
    e->ActHomingCharge();
    ASSERT_TRUE(e->IsActionStep(0, 22, 3));
    EXPECT_EQ(e->workCount, 15);
    // Into its third pass; without 331 in the pack each frame ends a pass.
    e->workCount = 13;
    e->seqAttackVolume(0).hit.store(1);
    e->ActHomingCharge();
    EXPECT_EQ(e->noAttackTimer, 3.0f);
    EXPECT_EQ(e->workCount, 5);
    // The hit is taken back, or each later frame could count as a new one and start the pause
    // again.
    e->seqAttackVolume(0).hit.store(0);
    int frames = 0;
    // Five passes at one a frame take five frames. The limit of 20 only ends the loop if the
    // charge never leaves step 3.
    for (; frames < 20 && e->step == 3; ++frames)
        e->ActHomingCharge();
    EXPECT_EQ(frames, 5);
    EXPECT_TRUE(e->IsActionStep(0, 22, 4));
}

TEST_F(Em0040AttacksTest, TheChargeHomesAtMostATenthOfAUnitAFrame)
{
    // The player stands at the origin, 40 and about 31.6 units away. Sixty frames at 0.1 cover 6
    // units at most, so the charge can't arrive and slow down within the test.
    for (const D3DXVECTOR4& at : {At(0.0f, 40.0f), At(30.0f, -10.0f)}) {
        em0040* e = In(em0040::kFirstId, 22, 3, 0);
        ASSERT_NE(e, nullptr);
        e->Position() = at;
        e->UpdateMatrices();
        e->workVec = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        float lastStep = 0.0f;
        for (int i = 0; i < 60; ++i) {
            const D3DXVECTOR4 before = e->Position();
            e->HomeCharge();
            const D3DXVECTOR4 d = e->Position() - before;
            lastStep = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
            // The cap holds for the length of the whole step, not for each axis. The small margin
            // is for float rounding.
            ASSERT_LE(lastStep, 0.1f + 1e-5f) << i;
        }
        EXPECT_NEAR(lastStep, 0.1f, 1e-4f) << "it reached the cap";
    }
}

} // namespace
