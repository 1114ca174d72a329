// The em0020 under water, on its demo packs: hidden and untargetable, a
// surfacing attack that stays untargetable outside slow motion, the hidden
// wait that ends under the player after 360 frames when nothing else ends
// it, and the fixed point's surfacing that hands over to the flight back
// at step 4.

#include "enemy/em0020/Em0020World.h"

#include "demodata/DemoBattleRoom.h"
#include "hit/ColMeshManager.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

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

// Off the battle floor, two deep patches (floor at -5, below the -1.8 the
// surfacing needs); the first has walls 5 units before and behind the
// player, facing it. There the
// surfacing ahead is never taken, whatever the coin says; on the open
// patch the coin takes it now and then.
TEST_F(Em0020DivesTest, ASurfacingAheadBlockedWithinNineUnitsRisesUnderThePlayer)
{
    constexpr int kDeepRoom = 0x7e;
    constexpr float kDeep = -5.0f;
    std::vector<std::array<D3DXVECTOR3, 3>> more;
    for (const float x0 : {40.0f, 70.0f}) {
        const float x1 = x0 + 20.0f, z0 = -20.0f, z1 = 20.0f;
        const D3DXVECTOR3 a(x0, kDeep, z0), b(x1, kDeep, z0), c(x0, kDeep, z1), d(x1, kDeep, z1);
        more.push_back({a, b, c});
        more.push_back({d, c, b});
    }
    // Walls 5 ahead and 5 behind over the first patch, facing the player
    // (the way ahead follows the camera, none here).
    for (const float z : {-5.0f, 5.0f}) {
        const D3DXVECTOR3 w0(40.0f, kDeep, z), w1(60.0f, kDeep, z), w2(40.0f, 10.0f, z), w3(60.0f, 10.0f, z);
        if (z < 0.0f) {
            more.push_back({w0, w2, w1});
            more.push_back({w3, w1, w2});
        } else {
            more.push_back({w0, w1, w2});
            more.push_back({w3, w2, w1});
        }
    }
    const fixtures::Bytes col = demodata::BattleFloorCollision(more);
    ASSERT_NE(ColMeshManager::LoadRoom(col.data(), col.size(), nullptr, 0, kDeepRoom), nullptr);
    const struct {
        float x;
        bool walled;
    } spots[] = {{50.0f, true}, {80.0f, false}};
    for (const auto& spot : spots) {
        world.Player(At(spot.x, kDeep, 0.0f));
        int ahead = 0, under = 0;
        for (std::uint32_t seed = 1; seed <= 12; ++seed) {
            em0020* e = world.Serpent(0);
            ASSERT_NE(e, nullptr);
            e->random.SetSeed(seed * 0x9E3779B9u);
            e->SetAction(cObj::kModeNormal, S::kActSubmerged, 0, 0);
            Run(*e, S::kActSubmerged, 400, true);
            ahead += e->action == S::kActSurfaceAhead ? 1 : 0;
            under += e->action == S::kActSurfaceUnder ? 1 : 0;
            EXPECT_TRUE(e->action == S::kActSurfaceAhead || e->action == S::kActSurfaceUnder) << e->action;
            e->Retire();
        }
        if (spot.walled) {
            EXPECT_EQ(ahead, 0) << "the wall is within 9 ahead";
            EXPECT_EQ(under, 12);
        } else {
            EXPECT_GT(ahead, 0) << "in the open the coin takes the way ahead";
            EXPECT_GT(under, 0);
        }
    }
    ColMeshManager::RemoveRoom(kDeepRoom);
}

} // namespace
