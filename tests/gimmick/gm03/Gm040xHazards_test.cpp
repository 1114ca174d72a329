// The damage zone gm0403 and the rising blocks gm0405/gm0406: a rise ends
// exactly at its height and stops, one that cannot arrive stops at once,
// the stop takes the attack away.

#include "SmallGimmickWorld.h"

#include "gimmick/AircraftGimmicks.h"
#include "gimmick/gm04/gm0403.h"
#include "gimmick/gm04/gm0405.h"
#include "hit/cAtHit.h"

#include <limits>

namespace {

// A damage zone and rising blocks are placed by hand, initialised and stepped, and their heights
// and attacks are compared with worked values. The height is set before Init in both cases,
// because the start of a rise and the zone's recorded height depend on it. A block is driven
// through Rise, StartStop or the AircraftGimmicks calls, and its step field tells whether the
// movement is over.
struct Gm040xHazardTest : SmallGimmickTest {
    gm0405* Block(std::uint32_t id = gm0405::kId, float y = 3.0f)
    {
        auto* g = MakeSmall<gm0405>(id, "other", false);
        if (g == nullptr)
            return nullptr;
        g->Position().y = y;
        return g->Init() == 1 ? g : nullptr;
    }
};

TEST_F(Gm040xHazardTest, TheZoneHurtsWithABoxBelowItsPoint)
{
    auto* g = MakeSmall<gm0403>(gm0403::kId, "other", false);
    ASSERT_NE(g, nullptr);
    g->Position() = D3DXVECTOR4(1.0f, 4.0f, 2.0f, 1.0f);
    ASSERT_EQ(g->Init(), 1);
    EXPECT_FLOAT_EQ(g->placedHeight, 4.0f);
    Frame(*g);
    const cAtHit* a = g->Attack();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->active, 1);
    EXPECT_EQ(a->attackType, 372);
    EXPECT_EQ(a->power, 50);
    // The box centre lies at 4 - 50 + 0.71 = -45.29. With a half height of 50 the box reaches from
    // -95.29 up to 4.71, so its top is just above the placed point.
    EXPECT_NEAR(a->boxMatrix._42, 4.0f - 50.0f + 0.71f, 1e-4f);
    EXPECT_FLOAT_EQ(a->halfExtents.y, 50.0f);
}

TEST_F(Gm040xHazardTest, ARiseEndsExactlyAtItsHeightAndStops)
{
    for (std::uint32_t id : {gm0405::kId, gm0405::kIdGm0406}) {
        gm0405* g = Block(id);
        ASSERT_NE(g, nullptr);
        Frame(*g);
        g->Rise(0.5f, 10.0f);
        // From 3.0, 19 steps of 0.5 give 12.5, still short of 13. The twentieth lands on it, and
        // the comparison is exact because these values have no rounding in a float.
        for (int i = 1; i <= 19; ++i)
            Frame(*g);
        EXPECT_LT(g->Position().y, 13.0f) << id;
        Frame(*g);
        EXPECT_EQ(g->Position().y, 13.0f) << id;
        EXPECT_EQ(g->step, gm0405::kStepRisen);
        for (int i = 0; i < 5; ++i)
            Frame(*g);
        EXPECT_EQ(g->Position().y, 13.0f) << id;
        // Arriving at the top does not switch the attack off; that is left to the stop.
        EXPECT_EQ(g->Attack()->active, 1);
    }
}

TEST_F(Gm040xHazardTest, ARiseThatCannotArriveStopsAtOnce)
{
    struct Case {
        float speed, height;
    };
    // The first three have no speed or a sign that leads away from the target, and the last is not
    // a number, which compares false with everything. None may move the block even once.
    for (const Case c : {Case{0.0f, 10.0f}, Case{-0.5f, 10.0f}, Case{0.5f, -10.0f},
                         Case{std::numeric_limits<float>::quiet_NaN(), 10.0f}}) {
        gm0405* g = Block();
        ASSERT_NE(g, nullptr);
        g->Rise(c.speed, c.height);
        Frame(*g);
        EXPECT_EQ(g->step, gm0405::kStepRisen) << c.speed << " " << c.height;
        EXPECT_EQ(g->Position().y, 3.0f) << c.speed << " " << c.height;
    }
    gm0405* down = Block();
    ASSERT_NE(down, nullptr);
    // Speed and height are both negative here, so the signs agree and the block goes 3, 2, 1 in
    // two frames.
    down->Rise(-1.0f, -2.0f);
    Frame(*down);
    Frame(*down);
    EXPECT_EQ(down->Position().y, 1.0f) << "a lowering block still arrives";
}

TEST_F(Gm040xHazardTest, TheStopTakesTheAttackAway)
{
    gm0405* g = Block();
    ASSERT_NE(g, nullptr);
    Frame(*g);
    ASSERT_EQ(g->Attack()->active, 1);
    g->Attack()->Reset();
    g->StartStop();
    Frame(*g);
    // The attack was reset before the stop, so it would be active here only if the block armed it
    // again in one of these two frames.
    Frame(*g);
    EXPECT_EQ(g->attackEnabled, 0);
    EXPECT_EQ(g->Attack()->active, 0);
}

TEST_F(Gm040xHazardTest, TheRoomsWaterCallsRiseAndHold)
{
    gm0405* g = Block(gm0405::kIdGm0406);
    ASSERT_NE(g, nullptr);
    AircraftGimmicks::StartRise(g, 0.25f, 1.0f);
    EXPECT_EQ(g->action, gm0405::kActionRise);
    Frame(*g);
    Frame(*g);
    AircraftGimmicks::StopRise(g);
    Frame(*g);
    Frame(*g);
    EXPECT_EQ(g->step, gm0405::kStepRisen);
    // Two frames lift the block from 3.0 to 3.5. The frame after StopRise still completes its step
    // to 3.75 and the next adds nothing, so the full height of 4.0 is not reached.
    EXPECT_FLOAT_EQ(g->Position().y, 3.75f) << "held after the step under way";
    // A null block is accepted; the call only has to return.
    AircraftGimmicks::StartRise(nullptr, 1.0f, 1.0f);
}

} // namespace
