// The em0070's attacks on the demo packs, whose attack sequences mark their
// variant k as sequence flag A(48 + k): which variant an attack plays by
// id, difficulty, motion set, fusion and the timed state; the shared
// check's way out (the recoil over the stun, the cancel window only for
// em0073, the timed state and the two hardest difficulties); the sixteen
// sky strikes 15 frames apart; the window hold; and what the recoil leads
// to.

#include "enemy/em0070/Em0070World.h"

#include "demodata/DemoEm0070.h"
#include "gimmick/base/GimmickTestPlayer.h"
#include "hit/cAtHit.h"
#include "model/cMotion.h"
#include "obj/MotionNames.h"
#include "state/GameProgress.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using em0070test::At;
using em0070test::cEm0070World;

class Em0070AttacksTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(world.packReady); }
    void TearDown() override
    {
        gGameProgress.difficulty = savedDifficulty;
        gPlayer = nullptr;
    }

    // An enemy of the id facing +z at the origin in the action at step 0,
    // the player at the point, measured.
    em0070* InAction(std::uint32_t id, std::int32_t action, const D3DXVECTOR4& player)
    {
        em0070* e = world.Enemy(id);
        if (e == nullptr || world.Player(player) == nullptr)
            return nullptr;
        e->SetAction(cObj::kModeNormal, action, 0, 0);
        e->MeasurePlayer();
        return e;
    }

    // The variant its sequence marks, or -1.
    static int PlayedVariant(const em0070& e)
    {
        for (int k = 0; k < 4; ++k)
            if (e.motion.seq.TestFlagA(demodata::kEm0070SeqMarkFlag + k) != 0)
                return k;
        return -1;
    }

    cEm0070World world;
    int savedDifficulty = gGameProgress.difficulty;
};

TEST_F(Em0070AttacksTest, TheAttackPlaysTheSequenceOfItsIdDifficultyAndSet)
{
    struct Case {
        const char* name;
        int action;
        std::uint32_t id;
        int difficulty, motionSet, fused;
        std::uint32_t timed;
        int variant;
    };
    constexpr std::uint32_t kE70 = em0070::kFirstId, kE73 = em0070::kEm0073;
    const Case cases[] = {
        {"em0073 lunge, difficulty 0: normal", 13, kE73, 0, 0, 0, 0, 0},
        {"em0073 lunge, difficulty 1: normal", 13, kE73, 1, 0, 0, 0, 0},
        {"em0073 lunge, difficulty 2: strong without hardSeq", 13, kE73, 2, 0, 0, 0, 1},
        {"em0073 lunge, difficulty 2, fused", 13, kE73, 2, 0, 1, 0, 3},
        {"em0070 lunge, difficulty 3: hard", 13, kE70, 3, 0, 0, 0, 2},
        {"em0070 lunge, difficulty 2 in the timed state: hard", 13, kE70, 2, 0, 0, 1, 2},
        {"em0073 lunge, difficulty 3: strong over hard", 13, kE73, 3, 0, 0, 0, 1},
        {"em0070 lunge B, difficulty 4: its one sequence", 14, kE70, 4, 0, 0, 0, 0},
        {"em0070 slash, difficulty 4: hard", 15, kE70, 4, 0, 0, 0, 2},
        {"em0073 slash B, fused: its second", 16, kE73, 2, 0, 1, 0, 2},
        {"em0070 strike 17, difficulty 3: hard is its first", 17, kE70, 3, 0, 0, 0, 1},
        {"em0073 strike 17, difficulty 2: no strong one", 17, kE73, 2, 0, 0, 0, 0},
        {"em0070 strike 18, alternate set", 18, kE70, 0, 3, 0, 0, 1},
        {"em0070 strike 19, alternate set, fused", 19, kE70, 0, 3, 1, 0, 3},
        {"em0070 strike 20 ignores the alternate set", 20, kE70, 0, 3, 0, 0, 0},
        {"em0073 strike 20, difficulty 2: strong", 20, kE73, 2, 0, 0, 0, 1},
        {"em0070 strike 18, difficulty 4: hard", 18, kE70, 4, 0, 0, 0, 2},
        {"em0073 combo, difficulty 2: strong", 25, kE73, 2, 0, 0, 0, 1},
        {"em0070 combo in the timed state: strong", 26, kE70, 0, 0, 0, 1, 1},
        {"em0070 combo, difficulty 4: normal", 27, kE70, 4, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gGameProgress.difficulty = c.difficulty;
        em0070* e = InAction(c.id, c.action, At(0, 0, 30));
        ASSERT_NE(e, nullptr);
        e->motionSet = c.motionSet;
        e->fused = c.fused;
        e->timedStateActive = c.timed;
        e->RunAction();
        e->RunAction();
        EXPECT_EQ(e->action, c.action);
        EXPECT_EQ(PlayedVariant(*e), c.variant);
        EXPECT_EQ(e->attackActive, 1);
        e->Retire();
    }
}

// The sequences open the cancel window (flag A2) in frames 28-36 of 40; the
// player far ahead gives the choice nothing, so a cancel ends in idle at
// once while the others play to the end.
TEST_F(Em0070AttacksTest, TheCancelWindowServesEm0073TheTimedStateAndTheHardestDifficulties)
{
    struct Case {
        const char* name;
        int action;
        std::uint32_t id;
        int difficulty;
        std::uint32_t timed;
        bool cancels;
    };
    const Case cases[] = {
        {"em0070, difficulty 2", 15, em0070::kFirstId, 2, 0, false},
        {"em0070, difficulty 2, timed state", 15, em0070::kFirstId, 2, 1, true},
        {"em0070, difficulty 3", 15, em0070::kFirstId, 3, 0, true},
        {"em0073, difficulty 0", 15, em0070::kEm0073, 0, 0, true},
        {"em0070, difficulty 4, combo", 25, em0070::kFirstId, 4, 0, true},
        {"em0070, difficulty 1, combo", 25, em0070::kFirstId, 1, 0, false},
        {"em0070, difficulty 4, recoil has no check", 30, em0070::kFirstId, 4, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gGameProgress.difficulty = c.difficulty;
        em0070* e = InAction(c.id, c.action, At(0, 0, 30));
        ASSERT_NE(e, nullptr);
        e->timedStateActive = c.timed;
        e->rangedWait = 100.0f;
        e->chargeWait = 1000.0f;
        int frames = 0;
        while (e->action == c.action && frames < 200) {
            e->RunAction();
            ++frames;
        }
        EXPECT_EQ(e->action, em0070::kDefaultAction);
        if (c.cancels) {
            EXPECT_LT(frames, 37) << "left in the window";
            EXPECT_GT(frames, 25);
        } else {
            EXPECT_GE(frames, 40) << "played to the end";
        }
        e->Retire();
    }
}

TEST_F(Em0070AttacksTest, ARepelAndAStunLeadOutOfTheStrikesTheRecoilFirst)
{
    struct Case {
        const char* name;
        int action;
        int repelled;
        float stun;
        int next;
    };
    const Case cases[] = {
        {"repelled and stunned: the recoil", 17, 1, 30.0f, 30},
        {"stunned: the stun", 19, 0, 30.0f, 37},
        {"repelled: the recoil", 13, 1, 0.0f, 30},
        {"neither: goes on", 16, 0, 0.0f, 16},
        {"the sweep has only the cancel", 24, 1, 30.0f, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        em0070* e = InAction(em0070::kFirstId, c.action, At(0, 0, 30));
        ASSERT_NE(e, nullptr);
        e->RunAction();
        e->repelled = c.repelled;
        e->stunTimer = c.stun;
        e->RunAction();
        EXPECT_EQ(e->action, c.next);
        e->Retire();
    }
}

TEST_F(Em0070AttacksTest, TheRecoilEndsInTheStunWhileOneRuns)
{
    for (const float stun : {0.0f, 500.0f}) {
        SCOPED_TRACE(stun);
        em0070* e = InAction(em0070::kFirstId, 30, At(0, 0, 30));
        ASSERT_NE(e, nullptr);
        e->stunTimer = stun;
        int frames = 0;
        while (e->action == 30 && frames < 200) {
            e->RunAction();
            ++frames;
        }
        EXPECT_GE(frames, 40);
        EXPECT_EQ(e->action, stun > 0.0f ? 37 : em0070::kDefaultAction);
        e->Retire();
    }
}

// Sixteen strikes, the first at once; the last one opens the interval that
// ends the step, so its end comes 15 frames after it.
TEST_F(Em0070AttacksTest, TheSkySeriesCallsSixteenStrikesFifteenFramesApart)
{
    em0070* e = InAction(em0070::kFirstId, 23, At(0, 0, 12));
    ASSERT_NE(e, nullptr);
    std::vector<int> strikes;
    int frame = 0, fourth = -1;
    while (e->action == 23 && frame < 1000) {
        const std::int32_t before = e->step == 3 ? e->actionWord : -1;
        e->RunAction();
        EXPECT_EQ(e->guardTime, 2.0f);
        if (before > 0 && e->actionWord == before - 1)
            strikes.push_back(frame);
        if (fourth < 0 && e->step >= 4)
            fourth = frame;
        ++frame;
    }
    ASSERT_EQ(strikes.size(), 16u);
    for (std::size_t i = 1; i < strikes.size(); ++i)
        EXPECT_EQ(strikes[i] - strikes[i - 1], 15) << i;
    EXPECT_EQ(fourth - strikes.back(), 15);
    EXPECT_EQ(e->action, em0070::kDefaultAction);
}

// While a window volume is active the lunge holds new windows 3 frames;
// the strikes (17-20) never do.
TEST_F(Em0070AttacksTest, AnActiveWindowHoldsTheNextForThreeFrames)
{
    for (const int action : {13, 15, 24, 18}) {
        SCOPED_TRACE(action);
        em0070* e = InAction(em0070::kFirstId, action, At(0, 0, 30));
        ASSERT_NE(e, nullptr);
        e->RunAction();
        e->seqAttackWait = 0.0f;
        e->seqAttack(4).active = 1;
        e->RunAction();
        EXPECT_EQ(e->seqAttackWait, action == 18 ? 0.0f : 3.0f);
        e->seqAttack(4).active = 0;
        e->Retire();
    }
}

// The lunge's turn layers follow the player's side while flag A3 holds
// (frames 0-20), fully at 60 degrees to the right.
TEST_F(Em0070AttacksTest, TheLungeSteersItsTurnLayersTowardThePlayer)
{
    struct Case {
        const char* name;
        D3DXVECTOR4 player;
        float sign;
    };
    const Case cases[] = {{"right", At(20, 0, 3), 1.0f}, {"left", At(-20, 0, 3), -1.0f}, {"ahead", At(0, 0, 30), 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        em0070* e = InAction(em0070::kFirstId, 13, c.player);
        ASSERT_NE(e, nullptr);
        for (int i = 0; i < 15; ++i)
            e->RunAction();
        if (c.sign == 0.0f) {
            EXPECT_NEAR(e->turnBlend, 0.0f, 1e-3f);
        } else {
            EXPECT_GT(e->turnBlend * c.sign, 0.5f);
            ASSERT_NE(c.sign > 0.0f ? e->turnLayerB : e->turnLayerA, nullptr);
            EXPECT_NEAR((c.sign > 0.0f ? e->turnLayerB : e->turnLayerA)->weight, std::fabs(e->turnBlend), 1e-5f);
        }
        e->Retire();
    }
}

class cKeepAwayPlayer : public cGimmickTestPlayer {
public:
    int KeepsEnemiesAway() const override { return 1; }
};

// The choice's early words: the forced death, a withdrawal, the player's
// hold-off and a full rage meter.
TEST_F(Em0070AttacksTest, TheChoicesEarlyWordsComeBeforeTheAttacks)
{
    struct Case {
        const char* name;
        int force48, engage, keepAway;
        float rage;
        D3DXVECTOR4 player;
        int started, action;
    };
    const Case cases[] = {
        {"forced death", 1, 1, 0, 0.0f, At(0, 0, 6), 1, 48},
        {"withdrawn", 0, 0, 0, 0.0f, At(0, 0, 6), 1, 3},
        {"held off, near", 0, 1, 1, 0.0f, At(0, 0, 6), 1, 3},
        {"held off, far", 0, 1, 1, 0.0f, At(0, 0, 8), 0, 5},
        {"full rage: the roar", 0, 1, 0, 1000.0f, At(0, 0, 6), 1, 12},
        {"short of rage: the approach", 0, 1, 0, 999.0f, At(0, 0, 6), 1, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        em0070* e = world.Enemy(em0070::kFirstId);
        ASSERT_NE(e, nullptr);
        cKeepAwayPlayer keepAway;
        cGimmickTestPlayer plain;
        cGimmickTestPlayer& player = c.keepAway != 0 ? keepAway : plain;
        player.Position() = player.centre = player.previousPosition = c.player;
        player.hp = 100;
        D3DXMATRIX still;
        D3DXMatrixIdentity(&still);
        player.SetRotationMatrix(still);
        gPlayer = &player;
        e->SetAction(cObj::kModeNormal, em0070::kDefaultAction, 0, 0);
        e->MeasurePlayer();
        e->closeRange = 0;
        e->forceAction48 = c.force48;
        e->engageAllowed = c.engage;
        e->timedStateEnable = 1;
        e->damageTotal = c.rage;
        EXPECT_EQ(e->SelectAction(), c.started);
        EXPECT_EQ(e->action, c.action);
        gPlayer = nullptr;
        e->Retire();
    }
}

// Withdrawn, the warp out ends in the removal (50) instead of warping back.
TEST_F(Em0070AttacksTest, AWithdrawnWarpOutEndsInTheRemoval)
{
    for (const int engage : {1, 0}) {
        SCOPED_TRACE(engage);
        em0070* e = InAction(em0070::kFirstId, 3, At(0, 0, 30));
        ASSERT_NE(e, nullptr);
        e->engageAllowed = engage;
        int frames = 0;
        while (e->action == 3 && frames < 200) {
            e->RunAction();
            ++frames;
        }
        EXPECT_EQ(e->action, engage != 0 ? 4 : 50);
        e->Retire();
    }
}

} // namespace
