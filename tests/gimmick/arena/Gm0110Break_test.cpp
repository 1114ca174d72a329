// The area break's notice on a rising object (the search's reach and mode
// rule are the object queries' tests): it is queued by the searching
// worker and lands as the struck state, parameter 1, at the object's own
// Update; a second notice leaves it struck.

#include "GimmickPackWorld.h"
#include "SmallGimmickWorld.h"

#include "fixtures/motion/MotWriter.h"

#include "gimmick/gm0110.h"
#include "obj/ObjMath.h"
#include "obj/ObjQueryTarget.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Gm0110BreakTest = SmallGimmickTest;

TEST_F(Gm0110BreakTest, TheNearbyNoticeStrikesTheObjectAtItsOwnUpdate)
{
    for (std::uint32_t id : {0x50111u, 0x50112u, 0x50114u}) {
        SCOPED_TRACE(id);
        auto* g = MakeSmall<gm0110>(id);
        ASSERT_NE(g, nullptr);
        cObjQueryTarget* t = ObjQueryTargetOf(*g);
        ASSERT_NE(t, nullptr);
        t->OnNearbyNotice();
        EXPECT_NE(g->action, gm0110::kStruck) << "not from the searching worker";
        Frame(*g);
        EXPECT_EQ(g->action, gm0110::kStruck);
        EXPECT_EQ(g->parameter, 1);
        g->step = 3;
        t->OnNearbyNotice();
        Frame(*g);
        EXPECT_EQ(g->action, gm0110::kStruck);
        EXPECT_EQ(g->step, 3) << "a struck object is not struck again";
    }
}

} // namespace

namespace {

// Flights: an uncaught throw breaks after 900 frames; a batted one flies
// one unit a frame along its back axis and breaks 900 frames later; the
// broken object retires 60 frames after.
TEST_F(Gm0110BreakTest, FlightsBreakAfter900FramesAndTheBrokenRetireAfter60)
{
    auto* g = MakeSmall<gm0110>(0x50113);
    ASSERT_NE(g, nullptr);
    g->timeScale = 1.0f;
    g->Throw(0.0f);
    for (int f = 0; f < gm0110::kFlightFrames - 1; ++f)
        Frame(*g);
    EXPECT_EQ(g->action, gm0110::kThrown) << "frame 899";
    Frame(*g);
    EXPECT_EQ(g->action, gm0110::kStruck);

    auto* b = MakeSmall<gm0110>(0x50111);
    ASSERT_NE(b, nullptr);
    b->timeScale = 1.0f;
    b->Throw(0.0f);
    for (int f = 0; f < 100; ++f)
        Frame(*b);
    ObjCommandQueue::Push(b, gm0110::kCommandBatAway, 0);
    Frame(*b);
    ASSERT_EQ(b->action, gm0110::kBatted);
    int frames = 0;
    while (b->action == gm0110::kBatted && frames < 2000) {
        Frame(*b);
        ++frames;
    }
    EXPECT_EQ(b->action, gm0110::kStruck);
    EXPECT_NEAR(static_cast<float>(frames), 900.0f, 3.0f) << "900 more frames, not the throw's rest";
    // Its turn comes from Init's random draws: the back axis is read off it.
    const D3DXVECTOR3 back = ObjMath::Turned(D3DXVECTOR3(0.0f, 0.0f, -1.0f), b->RotationMatrix());
    EXPECT_NEAR(b->velocity.x, back.x, 1e-5f) << "one unit a frame along its back axis";
    EXPECT_NEAR(b->velocity.y, back.y, 1e-5f);
    EXPECT_NEAR(b->velocity.z, back.z, 1e-5f);
    EXPECT_FALSE(b->IsRetired());
    for (int f = 0; f < gm0110::kBreakFrames; ++f)
        Frame(*b);
    EXPECT_TRUE(b->IsRetired());
    EXPECT_EQ(b->flags.load() & cObj::kFlagActive, 0u);
}

} // namespace

namespace {

// The rise: by id 0.04 / 0.08 / 0.16 a frame times a factor that falls
// from 10 by 0.04 a frame, not below 1; it rises (IsRising) until it has
// passed start + 200, then hides, and breaks 300 frames later.
TEST_F(Gm0110BreakTest, TheRiseSlowsFromTenTowardOneAndStopsPastStartPlus200)
{
    auto* g = MakeSmall<gm0110>(0x50114);
    ASSERT_NE(g, nullptr);
    g->timeScale = 1.0f;
    g->Position().y = -50.0f;
    Frame(*g);
    EXPECT_EQ(g->IsRising(), 1);
    EXPECT_NEAR(g->Position().y, -50.0f + 0.16f * 10.0f, 1e-4f) << "the first step at factor 10";
    EXPECT_NEAR(g->riseFactor, 9.96f, 1e-4f);
    int frames = 1;
    float last = g->Position().y;
    while (g->IsRising() == 1 && frames < 5000) {
        Frame(*g);
        if (g->IsRising() == 1) {
            EXPECT_GE(g->riseFactor, 1.0f);
            last = g->Position().y;
        }
        ++frames;
    }
    EXPECT_GT(last, 150.0f) << "past start + 200";
    EXPECT_LT(last, 150.0f + 0.16f * 10.0f);
    EXPECT_FLOAT_EQ(g->riseFactor, 1.0f) << "slowed to 1 by then";
    EXPECT_EQ(g->IsRising(), 0);
    for (int f = 0; f < 300; ++f)
        Frame(*g);
    EXPECT_EQ(g->action, gm0110::kStruck);
}

} // namespace

namespace {

// Batted: the swing "gm0111_000" (from gm0111's pack for every id) moves
// it with the batter, here the player, until the motion ends; then it
// flies along its back axis.
TEST_F(Gm0110BreakTest, TheBattedSwingFollowsTheBattersMovementUntilItsMotionEnds)
{
    constexpr int kSwingFrames = 10;
    gimmicktest::cNamedPacks named;
    named.Start();
    fixtures::MotSpec mot;
    mot.frameCount = kSwingFrames;
    named.Add("gm0111.dat", {{"gm0111_000.mot", "mot", fixtures::WriteMot(mot)}});
    auto* g = MakeSmall<gm0110>(0x50110);
    ASSERT_NE(g, nullptr);
    g->timeScale = 1.0f;
    g->Throw(0.0f);
    Frame(*g);
    const float x0 = g->Position().x;
    player.frameMoveDelta = D3DXVECTOR4(0.5f, 0.0f, 0.0f, 0.0f);
    ObjCommandQueue::Push(g, gm0110::kCommandBatAway, 0);
    Frame(*g);
    ASSERT_EQ(g->action, gm0110::kBatted);
    EXPECT_EQ(g->step, 1);
    EXPECT_NEAR(g->Position().x, x0 + 0.5f, 1e-4f) << "carried by the batter";
    int frames = 1;
    while (g->step == 1 && frames < 100) {
        Frame(*g);
        ++frames;
    }
    EXPECT_NEAR(static_cast<float>(frames), static_cast<float>(kSwingFrames), 1.0f) << "the swing's length";
    const float carried = g->Position().x;
    EXPECT_NEAR(carried, x0 + 0.5f * static_cast<float>(frames), 1e-3f);
    EXPECT_EQ(g->partner, nullptr) << "no raw pointer kept past the frame";
    Frame(*g);
    ASSERT_EQ(g->step, 3);
    const float before = g->Position().x;
    Frame(*g);
    EXPECT_NEAR(g->Position().x - before, g->velocity.x, 0.05f) << "free flight: no longer carried";
    player.frameMoveDelta = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    g->Retire();
    named.Stop();
}

} // namespace
