// The lift gm0534: the rise's speed climbs to its cap, the drop eases back
// up to where it began and stops there, and the room's point is bone 1's.

#include "Gm02Fixture.h"

#include "gimmick/LabTowerGimmicks.h"
#include "gimmick/gm05/gm0534.h"
#include "model/node/cModelNode.h"

namespace {

// Drives the lift with command 0 for the rise and command 1 for the drop, comparing each with
// motion worked out in the test. The rise is checked through its running total, risen, and the
// drop through the object's height. The last test reads the point that a room would take from bone
// 1.
struct Lift : Gm02Test {};

TEST_F(Lift, TheRiseSpeedsUpByItsStepToItsCapAndAddsUp)
{
    auto* g = MakeSmall<gm0534>(gm0534::kId);
    ASSERT_NE(g, nullptr);
    g->SetSwitch(0);
    float sum = 0.0f, v = 0.0f;
    for (int f = 0; f < 100; ++f) {
        Frame(*g);
        // The speed is raised and capped before it is added, so the first update already
        // contributes kRiseAccel. Adding first would put the sum one step behind.
        v = std::min(v + gm0534::kRiseAccel, gm0534::kRiseMax);
        sum += v;
    }
    EXPECT_FLOAT_EQ(g->speed, gm0534::kRiseMax);
    EXPECT_NEAR(g->risen, sum, 1e-3f);
}

TEST_F(Lift, TheDropGoesNineDownAndEasesBackToWhereItWasThenStops)
{
    auto* g = MakeSmall<gm0534>(gm0534::kId);
    ASSERT_NE(g, nullptr);
    g->Position().y = 10.0f;
    g->SetSwitch(1);
    Frame(*g);
    // The drop takes 9 off at once, 10 to 1, and the same frame already climbs by kDropSpeed.
    EXPECT_NEAR(g->Position().y, 1.0f + gm0534::kDropSpeed, 1e-5f);
    const int frames = FramesUntil(*g, [&] { return g->step == 2; }, 1000);
    EXPECT_LT(frames, 1000);
    EXPECT_FLOAT_EQ(g->Position().y, 10.0f);
    // The speed keeps its lowest value after the stop, so the next frame checks that it is no
    // longer applied.
    EXPECT_FLOAT_EQ(g->speed, gm0534::kDropMin);
    Frame(*g);
    EXPECT_FLOAT_EQ(g->Position().y, 10.0f) << "stays at its target";
}

TEST_F(Lift, TheRoomsPointIsBoneOnesWorldPointAndNoneWithoutIt)
{
    auto* g = MakeSmall<gm0534>(gm0534::kId);
    ASSERT_NE(g, nullptr);
    g->Position() = D3DXVECTOR4(3.0f, 40.0f, -2.0f, 1.0f);
    Frame(*g);
    D3DXVECTOR4 p(0.0f, 0.0f, 0.0f, 0.0f);
    ASSERT_EQ(gm0534::GetLinkedPosition(g, &p), 1);
    const cModelNode* b = g->GetBone(1);
    EXPECT_FLOAT_EQ(p.x, b->world._41);
    EXPECT_FLOAT_EQ(p.y, b->world._42);
    EXPECT_FLOAT_EQ(p.z, b->world._43);
    EXPECT_FLOAT_EQ(p.w, 1.0f);
    // This one is built without a bone 1. The call must return 0 and write nothing, which the
    // sevens in q would reveal.
    auto* bare = MakeSmall<gm0534>(gm0534::kId, "other", true, {}, "after", 1);
    ASSERT_NE(bare, nullptr);
    D3DXVECTOR4 q(7.0f, 7.0f, 7.0f, 7.0f);
    EXPECT_EQ(gm0534::GetLinkedPosition(bare, &q), 0);
    EXPECT_FLOAT_EQ(q.x, 7.0f) << "untouched";
    EXPECT_EQ(gm0534::GetLinkedPosition(&player, &q), 0) << "another object";
}

} // namespace
