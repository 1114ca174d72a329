// em1000 on the motorcycle (actions 53-62) with a bike made from the demo's
// "gm0026.dat": the speeds of riding on, jumping, landing and braking, the
// lean and its turn, the brake for a player behind, the saddle's entries by
// roll, the shot window, the bike stepped with its rider, and the ride
// check that stands it when the bike is missing or gone.

#include "enemy/em1000/Em1000World.h"

#include "demodata/DemoData.h"
#include "demodata/DemoEm1000.h"
#include "demodata/DemoPlayer.h"
#include "effectobj/et0011.h"
#include "enemy/em1000/em1000Shared.h"
#include "gimmick/gm00/gm0026.h"
#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

namespace {

using em1000test::At;
using em1000test::cEm1000World;

constexpr float kUnit = 1.0f / 216.0f;

class Em1000Ride : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.packReady);
        ASSERT_TRUE(world.AddPack(demodata::Gm0026RidePack(), "gm0026.dat"));
        ObjCommandQueue::Clear();
        gRandom.SetSeed(5);
    }
    void TearDown() override
    {
        ObjCommandQueue::Clear();
        for (gm0026* b : bikes) {
            if (!b->IsRetired())
                b->Retire();
            b->Destroy(true);
        }
    }
    // The bike made by hand (the test world has no load areas) and ridden.
    gm0026* Bike(em1000& e)
    {
        gm0026* bike = gm0026::Of(ObjFactoryCreate(ObjManager::Heap(), gm0026::kId));
        if (bike == nullptr)
            return nullptr;
        bike->objId = gm0026::kId;
        bike->buildContext = &ObjManager::BuildContext();
        bike->ownPack.Set(pack.data(), static_cast<std::uint32_t>(pack.size()));
        if (bike->Init() != 1) {
            bike->Destroy(true);
            return nullptr;
        }
        bike->rider.Set(&e);
        e.rideObj.Set(bike);
        bikes.push_back(bike);
        return bike;
    }
    // em1003 facing +z at the origin on the floor, riding.
    em1000* Rider(const D3DXVECTOR4& player)
    {
        em1000* e = world.Enemy(em1000::kId1003, 1, 1, At(0.0f, 0.0f));
        if (e == nullptr || world.Player(player) == nullptr || Bike(*e) == nullptr)
            return nullptr;
        e->previousPosition = e->Position();
        e->velocity = D3DXVECTOR4(0, 0, 0, 1);
        e->Angles().y = 0.0f;
        e->UpdateMatrices();
        return e;
    }
    fixtures::Bytes pack = demodata::Gm0026RidePack();
    std::vector<gm0026*> bikes;
    cEm1000World world;
};

// Riding on drops the speed to 1/216 and gains 2/216 a frame to 100/216
// after 50 frames; the lean ramps 0.05 a frame toward the player's side
// (none the first frame, which sets it to 0), stays within [-1, 1], and
// turns em1000 only beyond 0.1.
TEST_F(Em1000Ride, RidingOnGainsFullSpeedInFiftyFramesAndLeansTowardThePlayer)
{
    struct Case {
        float playerX;
        float sign;
    };
    for (const Case c : {Case{-40.0f, -1.0f}, Case{40.0f, 1.0f}}) {
        SCOPED_TRACE(c.playerX);
        em1000* e = Rider(At(c.playerX, 0.0f, 0.0f));
        ASSERT_NE(e, nullptr);
        e->drift.z = 100.0f * kUnit;
        e->Start(em1000::kActRideOn, 0);
        float lastYaw = e->Angles().y;
        for (int frame = 1; frame <= 50; ++frame) {
            cEm1000World::Step(*e);
            ASSERT_EQ(e->action, em1000::kActRideOn) << "frame " << frame;
            const float expectedSteer = std::fmin(0.05f * float(frame - 1), 1.0f) * c.sign;
            EXPECT_NEAR(e->steer, expectedSteer, 1.0e-4f) << "frame " << frame;
            EXPECT_LE(std::fabs(e->steer), 1.0f);
            if (frame < 50) {
                EXPECT_NEAR(e->drift.z, float(1 + 2 * frame) * kUnit, 1.0e-5f) << "frame " << frame;
            } else {
                EXPECT_FLOAT_EQ(e->drift.z, 100.0f * kUnit) << "full speed after 50 frames";
            }
            const float turned = WrapAngle(e->Angles().y - lastYaw);
            if (std::fabs(e->steer) <= 0.1f) {
                EXPECT_EQ(turned, 0.0f) << "a lean of 0.1 or less turns nothing, frame " << frame;
            } else {
                EXPECT_NEAR(turned, e->steer * 0.013089969f, 1.0e-5f) << "frame " << frame;
            }
            lastYaw = e->Angles().y;
        }
        ASSERT_NE(e->steerLayerL, nullptr);
        ASSERT_NE(e->steerLayerR, nullptr);
        EXPECT_FLOAT_EQ(c.sign < 0.0f ? e->steerLayerL->weight : e->steerLayerR->weight, 1.0f);
        EXPECT_FLOAT_EQ(c.sign < 0.0f ? e->steerLayerR->weight : e->steerLayerL->weight, 0.0f);
        const gm0026* bike = gm0026::Of(e->rideObj.Get());
        ASSERT_NE(bike, nullptr);
        EXPECT_EQ(bike->motionType, 1u) << "the bike rides on with it";
        EXPECT_FLOAT_EQ(bike->timeScale, e->timeScale);
        e->rideObj.Clear();
        e->Retire();
    }
}

// The jump keeps at least 60/216 of forward speed, the landing lets it fall
// to 30/216, braking to 0; each runs from full speed (braking from 10/216).
TEST_F(Em1000Ride, TheJumpTheLandingAndTheBrakeKeepTheirLeastSpeeds)
{
    struct Case {
        int action;
        float from, least;
    };
    for (const Case c : {Case{em1000::kActRideJump, 100.0f, 60.0f}, Case{em1000::kActRide, 100.0f, 30.0f},
                         Case{em1000::kActBrake, 10.0f, 0.0f}}) {
        SCOPED_TRACE(c.action);
        em1000* e = Rider(At(0.0f, 0.0f, 60.0f));
        ASSERT_NE(e, nullptr);
        e->drift.z = c.from * kUnit;
        e->Start(c.action);
        float lowest = c.from * kUnit;
        int frames = 0;
        for (; e->action == c.action && frames < 200; ++frames) {
            cEm1000World::Step(*e);
            if (e->action == c.action)
                lowest = std::fmin(lowest, e->drift.z);
        }
        EXPECT_LT(frames, 200) << "the action ends";
        EXPECT_NEAR(lowest, c.least * kUnit, 1.0e-6f);
        if (c.action == em1000::kActRideJump) {
            EXPECT_EQ(e->action, em1000::kActRide) << "the jump lands";
        }
        if (c.action == em1000::kActRide) {
            EXPECT_EQ(e->action, em1000::kActBrake) << "the landing brakes";
        }
        e->rideObj.Clear();
        e->Retire();
    }
}

// Within 10 units: a player straight behind (past 135 degrees) brakes the
// ride, a player dead ahead draws the saddle's attack whose entry the roll
// picks (below 0.25 step 0; 0.5 step 2, parameter 0; 0.75 step 2,
// parameter 1; else step 4), a player beside it rides on.
TEST_F(Em1000Ride, ThePlayerBehindBrakesTheRideAndOneAheadDrawsTheSaddlesAttackByRoll)
{
    struct Case {
        float x, z;
        std::uint32_t seed;
    };
    std::set<std::pair<int, int>> entries;
    // The seeds' first rolls: 20000 0.013, 40000 0.262, 60000 0.511, 1 0.764.
    for (const Case c : {Case{0.0f, -6.0f, 1}, Case{0.0f, 6.0f, 20000}, Case{0.0f, 6.0f, 40000},
                         Case{0.0f, 6.0f, 60000}, Case{0.0f, 6.0f, 1}, Case{6.0f, 2.0f, 1}}) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.z << " seed " << c.seed);
        em1000* e = Rider(At(c.x, 0.0f, c.z));
        ASSERT_NE(e, nullptr);
        e->Start(em1000::kActRideOn, 0);
        e->playerDistSq = c.x * c.x + c.z * c.z;
        gRandom.SetSeed(c.seed);
        const float r = gRandom.RangeFloat(0.0f, 1.0f);
        gRandom.SetSeed(c.seed);
        e->step = 1;
        e->CheckRideOn();
        if (c.z < 0.0f) {
            EXPECT_EQ(e->action, em1000::kActBrake);
        } else if (c.x != 0.0f) {
            EXPECT_EQ(e->action, em1000::kActRideOn);
        } else {
            ASSERT_EQ(e->action, em1000::kActSaddleStrike) << "roll " << r;
            const int step = r < 0.25f ? 0 : r < 0.75f ? 2 : 4;
            EXPECT_EQ(e->step, step) << "roll " << r;
            EXPECT_EQ(e->parameter, r >= 0.5f && r < 0.75f ? 1 : 0) << "roll " << r;
            entries.insert({e->step, e->parameter});
        }
        e->rideObj.Clear();
        e->Retire();
    }
    EXPECT_EQ(entries.size(), 4u) << "the seeds reach every entry";
}

// The shot from the saddle: slot 0 alone aims, and fires every 4 frames
// only while window A bit 6 is open (frames 10-30 of the demo's shot).
TEST_F(Em1000Ride, TheSaddleShotFiresTheRightHandOnlyInItsWindow)
{
    em1000* e = Rider(At(0.0f, 0.0f, 30.0f));
    ASSERT_NE(e, nullptr);
    e->Start(em1000::kActSaddleShot);
    int shotsClosed = 0, shotsOpen = 0, frames = 0;
    while (e->action == em1000::kActSaddleShot && frames < 100) {
        const int before = e->shotRequests;
        cEm1000World::Step(*e);
        ++frames;
        const int fired = e->shotRequests - before;
        if (e->action != em1000::kActSaddleShot)
            break;
        (e->WindowA(6) != 0 ? shotsOpen : shotsClosed) += fired;
        EXPECT_EQ(e->gunSlots[1].mActive + e->gunSlots[2].mActive + e->gunSlots[3].mActive, 0);
    }
    EXPECT_EQ(e->gunSlots[0].mActive, 1);
    EXPECT_EQ(shotsClosed, 0) << "the slots aim and never fire with the window closed";
    EXPECT_GE(shotsOpen, 4) << "a shot each 4 frames over the 20-frame window";
    EXPECT_LE(shotsOpen, 6);
    EXPECT_LT(frames, 100);
    EXPECT_NE(e->action, em1000::kActSaddleShot) << "it turns on after the shot";
    e->rideObj.Clear();
    e->Retire();
}

// Without gm0410 the arena has no mark and no depth limit and its turning
// point is em1000's own: a brake's end then shoots or rides on by roll
// with the player ahead and sits with the player aside.
TEST_F(Em1000Ride, WithoutTheArenaTheBrakesEndShootsRidesOnOrSits)
{
    struct Case {
        float x, z;
        std::uint32_t seed;
    };
    // The seeds' first rolls: 20000 0.013, 60000 0.511, 1 0.764.
    std::set<int> after;
    for (const Case c : {Case{0.0f, 20.0f, 20000}, Case{0.0f, 20.0f, 60000}, Case{0.0f, 20.0f, 1},
                         Case{20.0f, 0.0f, 1}}) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.z << " seed " << c.seed);
        em1000* e = Rider(At(c.x, 0.0f, c.z));
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->NearArenaMark(), 0);
        EXPECT_EQ(e->ArenaDepthOk(), 1);
        D3DXVECTOR4 point;
        e->ArenaTurnPoint(point);
        EXPECT_EQ(point.z, e->Position().z);
        e->drift.z = 0.0f;
        e->Start(em1000::kActBrake);
        gRandom.SetSeed(c.seed);
        const float r = gRandom.RangeFloat(0.0f, 1.0f);
        gRandom.SetSeed(c.seed);
        const int frames = [&] {
            int n = 0;
            while (e->action == em1000::kActBrake && n < 100) {
                cEm1000World::Step(*e);
                ++n;
            }
            return n;
        }();
        EXPECT_LT(frames, 100);
        if (c.x != 0.0f) {
            EXPECT_EQ(e->action, em1000::kActSit);
        } else {
            EXPECT_EQ(e->action, r <= 0.5f ? em1000::kActSaddleShot : em1000::kActRideOn) << "roll " << r;
        }
        after.insert(e->action);
        e->rideObj.Clear();
        e->Retire();
    }
    EXPECT_EQ(after.size(), 3u) << "the seeds reach the shot, the ride on and the sit";
}

// The ride check: every riding action without a bike, or with one retired
// between frames, stands em1000 that frame (and lets the bike go).
TEST_F(Em1000Ride, AMissingOrRetiredBikeStandsItFromEveryRidingAction)
{
    for (bool retired : {false, true}) {
        for (int n = em1000::kActSit; n <= em1000::kActThrownOnBike; ++n) {
            SCOPED_TRACE(testing::Message() << "action " << n << (retired ? " retired" : " none"));
            em1000* e = Rider(At(0.0f, 0.0f, 30.0f));
            ASSERT_NE(e, nullptr);
            e->Start(n);
            cEm1000World::Step(*e);
            if (retired)
                e->rideObj.Get()->Retire();
            else
                e->rideObj.Clear();
            cEm1000World::Step(*e);
            EXPECT_EQ(e->action, em1000::kActStand);
            EXPECT_EQ(e->rideObj.Get(), nullptr);
            e->Retire();
        }
    }
}

// Each riding body starts the bike motion of its step, and every frame the
// bike steps on em1000's time scale; the wheels turn with the speed. The
// bike's category runs after em1000's, so these writes come before its own
// phase.
TEST_F(Em1000Ride, EachBodyStartsItsBikeMotionAndTheBikeStepsAfterItsRider)
{
    EXPECT_GT(ObjFactoryCategory(gm0026::kId), ObjFactoryCategory(em1000::kId1003));
    struct Case {
        int action, step, parameter;
        std::uint32_t bikeMotion;
    };
    for (const Case c : {Case{em1000::kActSit, 0, 0, 8}, Case{em1000::kActRideTurn, 0, 0, 10},
                         Case{em1000::kActRideOn, 0, 1, 1}, Case{em1000::kActBrake, 0, 0, 9},
                         Case{em1000::kActRideJump, 0, 0, 2}, Case{em1000::kActRide, 0, 0, 3},
                         Case{em1000::kActSaddleStrike, 0, 0, 4}, Case{em1000::kActSaddleStrike, 2, 0, 5},
                         Case{em1000::kActSaddleStrike, 2, 1, 6}, Case{em1000::kActSaddleStrike, 4, 0, 10},
                         Case{em1000::kActSaddleShot, 0, 0, 13}, Case{em1000::kActTurnStrike, 0, 0, 10},
                         Case{em1000::kActThrownOnBike, 0, 0, 7}}) {
        SCOPED_TRACE(testing::Message() << "action " << c.action << " step " << c.step);
        em1000* e = Rider(At(0.0f, 0.0f, 40.0f));
        ASSERT_NE(e, nullptr);
        gm0026* bike = gm0026::Of(e->rideObj.Get());
        ASSERT_NE(bike, nullptr);
        e->drift.z = 60.0f * kUnit;
        e->Start(c.action, c.parameter, c.step);
        const float wheel = bike->GetBone(gm0026::kFrontWheel)->rotation.x;
        const float frameBefore = bike->motion.GetFrame();
        cEm1000World::Step(*e);
        EXPECT_EQ(bike->motionType, c.bikeMotion);
        EXPECT_GT(bike->motion.GetFrame(), frameBefore) << "the bike's motion stepped";
        if (c.action != em1000::kActSit && c.action != em1000::kActRideTurn && c.action != em1000::kActSaddleShot &&
            c.action != em1000::kActTurnStrike) {
            EXPECT_NE(bike->GetBone(gm0026::kFrontWheel)->rotation.x, wheel) << "the wheels roll";
        }
        e->rideObj.Clear();
        e->Retire();
    }
}

} // namespace

namespace {

using em1000test::At;

// gm0410 turned a quarter and moved: a player within 8 units (flat) of one
// of its three marks is near one; em1000 less than 30 deep in its frame is
// in depth; the turning point is em1000's position at depth 20. A brake's
// end near a mark strikes (61) in depth and turns to the point (54,
// parameter 1) beyond it.
TEST_F(Em1000Ride, TheArenasMarksDepthAndTurningPointAreReadInItsFrame)
{
    em1000* e = Rider(At(0.0f, 0.0f, 30.0f));
    ASSERT_NE(e, nullptr);
    cGameObj* player = gPlayer;
    ObjSpawnInfo spawn;
    auto* arena = static_cast<cGameObj*>(ObjManager::Create(et0011::kId, &spawn, -1));
    ASSERT_NE(arena, nullptr);
    // Any object of gm0410's id stands for it: only its frame is read.
    arena->objId = 0x50410;
    arena->Position() = At(-50.0f, 0.0f, -40.0f);
    arena->Angles().y = 1.5707964f;
    arena->UpdateMatrices();
    gPlayer = player;
    const D3DXMATRIX& world = arena->Root().world;
    const auto inArena = [&](float x, float y, float z) {
        const D3DXVECTOR3 in(x, y, z);
        D3DXVECTOR3 out;
        D3DXVec3TransformCoord(&out, &in, &world);
        return D3DXVECTOR4(out.x, out.y, out.z, 1.0f);
    };
    struct Case {
        float px, pz;      // the player, in the arena's frame
        float ez;          // em1000's depth
        int near, inDepth; // the answers
        int after;         // the brake's end
    };
    for (const Case c : {Case{60.0f, 49.0f + 7.9f, 29.0f, 1, 1, em1000::kActTurnStrike},
                         Case{89.0f + 5.0f, 45.0f + 5.0f, 31.0f, 1, 0, em1000::kActRideTurn},
                         Case{31.0f, 54.0f + 8.5f, 10.0f, 0, 1, em1000::kActSit}}) {
        SCOPED_TRACE(testing::Message() << "player " << c.px << "," << c.pz << " depth " << c.ez);
        gPlayer->Position() = gPlayer->centre = inArena(c.px, 0.0f, c.pz);
        e->Position() = e->previousPosition = inArena(75.0f, 0.0f, c.ez);
        // Facing away from the player: the brake's end does not shoot.
        e->SetTargetAngleToPos(gPlayer->centre);
        e->Angles().y = WrapAngle(e->targetAngle + 1.5f);
        e->UpdateMatrices();
        EXPECT_EQ(e->NearArenaMark(), c.near);
        EXPECT_EQ(e->ArenaDepthOk(), c.inDepth);
        D3DXVECTOR4 point;
        e->ArenaTurnPoint(point);
        const D3DXVECTOR4 expected = inArena(75.0f, 0.0f, 20.0f);
        EXPECT_NEAR(point.x, expected.x, 1.0e-3f);
        EXPECT_NEAR(point.z, expected.z, 1.0e-3f);
        e->drift.z = 0.0f;
        e->Start(em1000::kActBrake);
        for (int n = 0; e->action == em1000::kActBrake && n < 100; ++n)
            cEm1000World::Step(*e);
        EXPECT_EQ(e->action, c.after);
        if (c.after == em1000::kActRideTurn) {
            EXPECT_EQ(e->parameter, 1) << "toward the turning point";
        }
    }
    arena->Retire();
    e->rideObj.Clear();
    e->Retire();
}

} // namespace

namespace {

using em1000test::At;

// With the bike but none of the rider's motions (a pack of the bike alone)
// every riding action that ends by its motion leaves (a missing motion
// counts as ended); riding on and being thrown about go on, as written.
class Em1000RideBare : public Em1000Ride {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.packReady);
        pack = fixtures::BuildDat({{"gm0026.wmb", "wmb", demodata::ModelImage(demodata::kPlayerBones, {})},
                                   {"gm0026.wtb", "wtb", demodata::TextureImage()}});
        ASSERT_TRUE(world.AddPack(pack, "gm0026.dat"));
        ObjCommandQueue::Clear();
        gRandom.SetSeed(5);
    }
};

// Without a player (and without the rider's motions) every riding body
// runs: nothing to turn to, steer toward or shoot at.
TEST_F(Em1000RideBare, WithoutAPlayerEveryRidingActionRuns)
{
    for (int n = em1000::kActSit; n <= em1000::kActThrownOnBike; ++n) {
        SCOPED_TRACE(n);
        em1000* e = Rider(At(0.0f, 0.0f, 30.0f));
        ASSERT_NE(e, nullptr);
        gPlayer = nullptr;
        e->Start(n, 0, n == em1000::kActSaddleStrike ? 4 : 0);
        for (int f = 0; f < 60; ++f)
            cEm1000World::Step(*e);
        EXPECT_EQ(e->steer, 0.0f) << "no player to lean toward";
        EXPECT_NE(e->rideObj.Get(), nullptr) << "still riding";
        e->rideObj.Clear();
        e->Retire();
    }
}

TEST_F(Em1000RideBare, WithoutTheRidersMotionsEveryRidingActionStillMovesOn)
{
    for (int n = em1000::kActSit; n <= em1000::kActThrownOnBike; ++n) {
        SCOPED_TRACE(n);
        // The player far ahead: riding on never reaches it in the frames.
        em1000* e = Rider(At(0.0f, 0.0f, 190.0f));
        ASSERT_NE(e, nullptr);
        e->Start(n);
        int frames = 0;
        for (; e->action == n && frames < 200; ++frames)
            cEm1000World::Step(*e);
        // Riding on ends only by its checks (here the room's wall ahead).
        if (n == em1000::kActRideOn || n == em1000::kActThrownOnBike) {
            EXPECT_GE(frames, 60) << "ended in action " << e->action;
        } else {
            EXPECT_LT(frames, 200) << "left its action";
        }
        e->rideObj.Clear();
        e->Retire();
    }
}

} // namespace
