// The em0020's movement on the battle room's floor: the idle's look up
// only while its turn weight is small, the hovers' start timer by
// difficulty and their flags, the high hover's height over the ground, the
// swap of the two heights, the turn-around and the pause.

#include "enemy/em0020/Em0020World.h"

#include "state/GameProgress.h"

#include <gtest/gtest.h>

namespace {

using em0020test::At;
using em0020test::cSerpentWorld;
using S = em0020;

class Em0020MovesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.packsReady);
        // The difficulty is global, so it is set to 0 before each test and again afterwards;
        // otherwise one test's value would reach the next.
        gGameProgress.difficulty = 0;
    }
    void TearDown() override { gGameProgress.difficulty = 0; }
    // This helper hides the point-making At of the same name inside the fixture, which is why the
    // tests write em0020test::At in full.
    em0020* At(int action, int step, const D3DXVECTOR4& where = em0020test::At(0, 0, 0))
    {
        em0020* e = world.Serpent(0, em0020::kId, 0, 0, where);
        if (e != nullptr) {
            // The position is written after the spawn and the matrices renewed, so the bones
            // already stand at the new place when the action starts.
            e->Position() = where;
            e->UpdateMatrices();
            e->SetAction(cObj::kModeNormal, action, step, 0);
        }
        return e;
    }

    cSerpentWorld world;
};

TEST_F(Em0020MovesTest, TheIdleLooksUpOnlyWhileItsTurnWeightIsSmall)
{
    world.Player(em0020test::At(0.0f, 8.0f, 12.0f));
    struct Case {
        float weight;
        int step;
    };
    // The sign does not matter: 0.05 and -0.09 both lead to step 3, while 0.5 is too large and
    // goes to step 1.
    for (const Case& c : {Case{0.05f, 3}, Case{-0.09f, 3}, Case{0.5f, 1}}) {
        em0020* e = At(S::kActIdle, 0);
        ASSERT_NE(e, nullptr);
        e->turnWeight = c.weight;
        e->ActIdle();
        EXPECT_EQ(e->action, S::kActIdle);
        EXPECT_EQ(e->step, c.step) << c.weight;
    }
}

TEST_F(Em0020MovesTest, TheIdleTurnsItsLayersTowardThePlayersSide)
{
    world.Player(em0020test::At(4.0f, 0.0f, 12.0f));
    em0020* e = At(S::kActIdle, 0);
    ASSERT_NE(e, nullptr);
    for (int f = 0; f < 10; ++f)
        e->ActIdle();
    EXPECT_GT(e->turnWeight, 0.0f) << "the player is to the left (positive error)";
    ASSERT_NE(e->turnLayers[1], nullptr);
    // A positive weight goes to layer 1 and leaves layer 0 at zero, so the two sides never pull at
    // once here.
    EXPECT_FLOAT_EQ(e->turnLayers[1]->weight, e->turnWeight);
    EXPECT_FLOAT_EQ(e->turnLayers[0]->weight, 0.0f);
}

TEST_F(Em0020MovesTest, TheHoversWaitThirtyFramesOnlyOnTheLowDifficulties)
{
    struct Case {
        int difficulty;
        float timer;
    };
    for (const Case& c : {Case{0, 30.0f}, Case{1, 30.0f}, Case{2, 0.0f}, Case{4, 0.0f}}) {
        gGameProgress.difficulty = c.difficulty;
        for (int action : {S::kActHighHover, S::kActLowHover}) {
            em0020* e = At(action, 0, em0020test::At(0, 5, 0));
            ASSERT_NE(e, nullptr);
            // The first call runs step 0, which sets the start timer and moves on to step 1.
            e->Hover(action == S::kActHighHover);
            EXPECT_EQ(e->step, 1);
            EXPECT_FLOAT_EQ(e->actionTimer, c.timer) << c.difficulty;
            // BeginFrame stands between the two calls as it would between two frames; the hover
            // flags are read after the second call, which runs step 1.
            e->BeginFrame();
            e->Hover(action == S::kActHighHover);
            EXPECT_EQ(e->hoverHigh, action == S::kActHighHover ? 1 : 0);
            EXPECT_EQ(e->heavyFlinchHigh, action == S::kActHighHover ? 1 : 0);
            EXPECT_EQ(e->hoverLow, action == S::kActLowHover ? 1 : 0);
        }
    }
}

TEST_F(Em0020MovesTest, TheHighHoverKeepsItsHeightOverTheGround)
{
    struct Case {
        float y;
        int way;
    };
    // Ground within 8.7 below: up; between 8.7 and 11: stays; none: down.
    for (const Case& c : {Case{5.0f, 1}, Case{10.0f, 0}, Case{20.0f, -1}}) {
        em0020* e = At(S::kActHighHover, 1, em0020test::At(0.0f, c.y, 0.0f));
        ASSERT_NE(e, nullptr);
        e->timeScale = 1.0f;
        e->Hover(true);
        // One call at time scale 1 moves it by 0.05: from 5 up to 5.05, from 20 down to 19.95, and
        // at 10 not at all.
        const float moved = e->Position().y - c.y;
        if (c.way == 0)
            EXPECT_NEAR(moved, 0.0f, 1e-4f) << c.y;
        else
            EXPECT_NEAR(moved, 0.05f * float(c.way), 1e-3f) << c.y;
    }
}

TEST_F(Em0020MovesTest, TheHoversSwapHeightsThroughTheirStepTwoMotions)
{
    world.Player(em0020test::At(0.0f, 0.0f, 40.0f));
    for (int action : {S::kActHighHover, S::kActLowHover}) {
        // Starting at step 2 goes straight to the transition, without waiting for the hover to
        // choose it.
        em0020* e = At(action, 2, em0020test::At(0, 5, 0));
        ASSERT_NE(e, nullptr);
        int frames = 0;
        while (e->action == action && frames < 200) {
            e->timeScale = 1.0f;
            e->Hover(action == S::kActHighHover);
            ++frames;
        }
        EXPECT_EQ(e->action, action == S::kActHighHover ? S::kActLowHover : S::kActHighHover);
        // The partner begins at step 0, so its own start timer is set anew after each swap.
        EXPECT_EQ(e->step, 0);
        EXPECT_GE(frames, 50) << "the whole transition motion";
    }
}

TEST_F(Em0020MovesTest, ThePauseReturnsToTheIdleAfterFifteenFrames)
{
    em0020* e = At(S::kActPause, 0);
    ASSERT_NE(e, nullptr);
    e->timeScale = 1.0f;
    int frames = 0;
    while (e->action == S::kActPause && frames < 40) {
        e->ActPause();
        // The pause counts as busy on each of its frames, including the last one, which has
        // already changed the action to the idle.
        EXPECT_EQ(e->busy, 1);
        ++frames;
    }
    EXPECT_EQ(frames, 15);
    EXPECT_EQ(e->action, S::kActIdle);
}

} // namespace
