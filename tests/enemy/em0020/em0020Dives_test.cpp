// The em0020 under water, on its demo packs: hidden and untargetable, a
// surfacing attack that stays untargetable outside slow motion, the hidden
// wait that ends under the player after 360 frames when nothing else ends
// it, and the fixed point's surfacing that hands over to the flight back
// at step 4.

#include "enemy/em0020/Em0020World.h"

#include "demodata/DemoBattleRoom.h"
#include "hit/ColMeshManager.h"
#include "hit/ColQueryThread.h"
#include "hw/debug/HwDebug.h"
#include "obj/place/PlaceAreaManager.h"

#include <string>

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

// The demo room's pool with its water plane (0.5 below the floor, its
// bottom at -4) in place of the plain battle floor: the player stands on
// the plane, the surfacing's ground query passes through it to the bottom,
// and a placement-7 start rising at a point splashes where its segment
// meets the plane, once; off the pool it never splashes. The pool's water
// area holds the plane's height.
TEST_F(Em0020DivesTest, OverThePoolsWaterItRisesUnderThePlayerAndSplashesAtThePlane)
{
    using namespace demodata;
    const cFloorPool pool{kEm0020Pool[0], kEm0020Pool[1],   kEm0020Pool[2],
                          kEm0020Pool[3], kEm0020PoolDepth, kEm0020PoolSurface};
    const fixtures::Bytes col = BattleFloorCollisionWithPool(pool);
    const int room = enemytest::cSoldierWorld::kRoom;
    ColMeshManager::RemoveRoom(room);
    ASSERT_NE(ColMeshManager::LoadRoom(col.data(), col.size(), nullptr, 0, room), nullptr);
    const float surface = -kEm0020PoolSurface, bottom = -kEm0020PoolDepth;
    const D3DXVECTOR4 inPool = At(-6.0f, 0.0f, -6.0f);

    cColInfo plane;
    ASSERT_EQ(ColQueryThreadSegment(&plane, inPool + D3DXVECTOR4(0.0f, 5.0f, 0.0f, 0.0f),
                                    inPool - D3DXVECTOR4(0.0f, 10.0f, 0.0f, 0.0f), 0, 0, nullptr),
              1);
    EXPECT_FLOAT_EQ(plane.GetPos().y, surface) << "the player's ground is the plane";
    EXPECT_EQ(plane.MatchSurface(2), 1) << "and it is water";

    world.Player(At(inPool.x, surface, inPool.z));
    em0020* diver = world.Serpent(0);
    ASSERT_NE(diver, nullptr);
    diver->SetAction(cObj::kModeNormal, S::kActSubmerged, 0, 0);
    Run(*diver, S::kActSubmerged, 400, true);
    EXPECT_TRUE(diver->action == S::kActSurfaceUnder || diver->action == S::kActSurfaceAhead) << diver->action;
    if (diver->action == S::kActSurfaceUnder) {
        EXPECT_FLOAT_EQ(diver->Position().y, bottom) << "it rises from the bottom under the water";
    }
    diver->Retire();

    const struct {
        D3DXVECTOR4 at;
        int splashes;
    } starts[] = {{At(inPool.x, bottom, inPool.z), 1}, {At(20.0f, 0.0f, 20.0f), 0}};
    for (const auto& start : starts) {
        Hw::cDebugCapture log;
        em0020* riser = world.Serpent(kEm0020SplashPlacement, em0020::kId, 0, 0, start.at);
        ASSERT_NE(riser, nullptr);
        ASSERT_EQ(riser->action, S::kActSurfaceAtPoint);
        ASSERT_EQ(riser->parameter, 1) << "a placement start";
        Run(*riser, S::kActSurfaceAtPoint, 400, false);
        const std::string text = log.Text();
        int n = 0;
        for (std::size_t at = text.find("[em0020] splash"); at != std::string::npos;
             at = text.find("[em0020] splash", at + 1))
            ++n;
        EXPECT_EQ(n, start.splashes) << start.at.x;
        if (start.splashes != 0) {
            EXPECT_NE(text.find("[em0020] splash at the surface -0.50\n"), std::string::npos) << text;
        }
        riser->Retire();
    }

    const fixtures::Bytes areas = PoolWaterAreas(pool);
    PlaceAreaManager::Reset();
    PlaceAreaManager::LoadRoom(kEm0020Room, areas.data(), areas.size());
    const PlaceArea* water = PlaceAreaManager::FindBestAt(D3DXVECTOR3(inPool.x, surface, inPool.z));
    ASSERT_NE(water, nullptr);
    EXPECT_EQ(water->kind, 1);
    EXPECT_FLOAT_EQ(water->GetValue(), surface);
    EXPECT_EQ(PlaceAreaManager::FindBestAt(D3DXVECTOR3(5.0f, 0.0f, 5.0f)), nullptr);
    PlaceAreaManager::Reset();
    EXPECT_TRUE(PoolWaterAreas(cFloorPool{0, 0, 1, 1, 2}).empty()) << "no surface, no area";

    ColMeshManager::RemoveRoom(room);
    const fixtures::Bytes floor = BattleFloorCollision();
    ASSERT_NE(ColMeshManager::LoadRoom(floor.data(), floor.size(), nullptr, 0, room), nullptr);
}

} // namespace
