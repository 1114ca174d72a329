// The em0020 under water, on its demo packs: hidden and untargetable, a
// surfacing attack that stays untargetable outside slow motion, the hidden
// wait that ends under the player after 360 frames when nothing else ends
// it, and the fixed point's surfacing that hands over to the flight back
// at step 4.

#include "enemy/em0020/Em0020World.h"

#include <gtest/gtest.h>

namespace {

using em0020test::At;
using em0020test::cSerpentWorld;
using S = em0020;

class Em0020DivesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(world.packsReady); }
    // Frames of the dispatcher (its Check, then its body) while the action
    // holds, at most n; each asserts the body left it untargetable.
    static int Run(em0020& e, int action, int n, bool untargetable)
    {
        int f = 0;
        while (e.action == action && f < n) {
            e.timeScale = 1.0f;
            e.BeginFrame();
            e.Dispatch();
            if (untargetable && e.action == action) {
                EXPECT_EQ(e.flags.load() & cObj::kFlagTargetable, 0u) << "frame " << f;
            }
            ++f;
        }
        return f;
    }

    cSerpentWorld world;
};

TEST_F(Em0020DivesTest, TheSurfacingAttackStaysUntargetableOutsideSlowMotion)
{
    for (int action : {S::kActSurfaceUnder, S::kActSurfaceAhead}) {
        em0020* e = world.Serpent(0);
        ASSERT_NE(e, nullptr);
        e->SetAction(cObj::kModeNormal, action, 0, 1);
        const int frames = Run(*e, action, 400, true);
        EXPECT_EQ(e->action, S::kActSubmerged) << action;
        EXPECT_EQ(e->parameter, 1) << "the count of surfacings goes back with it";
        EXPECT_GE(frames, 30 + 50) << "30 frames of warning, then the rise";
    }
}

TEST_F(Em0020DivesTest, HiddenWithNoWayUpItSurfacesAfter360Frames)
{
    em0020* e = world.Serpent(0);
    ASSERT_NE(e, nullptr);
    e->SetAction(cObj::kModeNormal, S::kActSubmerged, 0, 0);
    const int frames = Run(*e, S::kActSubmerged, 1000, true);
    EXPECT_EQ(e->action, S::kActSurfaceUnder);
    EXPECT_GE(frames, 360);
    EXPECT_LE(frames, 363);
}

TEST_F(Em0020DivesTest, WithThePlayerOnHighGroundItSurfacesAtAFixedPointThenFliesBack)
{
    world.Player(At(-24.0f, 0.0f, -8.0f));
    em0020* e = world.Serpent(0);
    ASSERT_NE(e, nullptr);
    e->SetAction(cObj::kModeNormal, S::kActSubmerged, 0, 0);
    Run(*e, S::kActSubmerged, 400, true);
    EXPECT_EQ(e->action, S::kActSurfaceAtPoint) << "the floor under the player is above -1.8";
    EXPECT_FLOAT_EQ(e->Position().x, -25.0f);
    EXPECT_FLOAT_EQ(e->Position().z, -7.8f);
    Run(*e, S::kActSurfaceAtPoint, 400, false);
    EXPECT_EQ(e->action, S::kActReturnToPerch);
    EXPECT_EQ(e->step, 4);
    EXPECT_EQ(e->parameter, 1);
}

TEST_F(Em0020DivesTest, TheDiveEndsHidden)
{
    em0020* e = world.Serpent(0);
    ASSERT_NE(e, nullptr);
    e->SetAction(cObj::kModeNormal, S::kActSubmerge, 0, 0);
    const int frames = Run(*e, S::kActSubmerge, 400, false);
    EXPECT_EQ(e->action, S::kActSubmerged);
    EXPECT_EQ(e->parameter, 0);
    EXPECT_GE(frames, 40 + 30 - 2);
}

} // namespace
