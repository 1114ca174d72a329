// The drones' flights after a hit, whole frames on the battle room's floor
// (walls 30 units out): the time limits of the flights that meet nothing,
// the slam's bounce or landing by when it meets the floor, the arc that
// cannot land while it is steep, the blow back that stops short of a wall,
// the spin's armour, and the landing's stun and fall.

#include "enemy/em0010/Em0010World.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using em0010test::At;

class Em0010FlightsTest : public em0010test::Em0010Test {
protected:
    // Whole frames until the drone leaves the action (at most `cap`); the
    // frames run.
    static int RunWhile(em0010& e, std::int32_t action, int cap)
    {
        int frames = 0;
        while (e.action == action && frames < cap) {
            Step(e);
            ++frames;
        }
        return frames;
    }
    static em0010* Start(std::int32_t variant, const D3DXVECTOR4& at, std::int32_t action)
    {
        em0010* e = Drone(0x20010, variant, at);
        if (e == nullptr)
            return nullptr;
        Step(*e);
        e->SetAction(0, action, 0, 0);
        return e;
    }
};

// Far above the floor nothing ends a flight but its limit: 19 flinches,
// the others die. The limits of 21 and 22 count from their fall.
TEST_F(Em0010FlightsTest, AFlightThatMeetsNothingEndsByItsLimit)
{
    struct Case {
        std::int32_t action;
        int least, most;
        std::int32_t next;
    };
    const Case cases[] = {
        {em0010::kActLaunchedUp, 120, 121, em0010::kActFlinch},
        {em0010::kActSlammed, 90, 91, em0010::kActDeathStart},
        {em0010::kActPoppedUp, 600, 700, em0010::kActDeathStart},
        {em0010::kActBounce, 300, 400, em0010::kActDeathStart},
    };
    for (const Case& c : cases) {
        em0010* e = Start(0, At(20.0f, 400.0f, 10.0f), c.action);
        ASSERT_NE(e, nullptr);
        const int frames = RunWhile(*e, c.action, 1000);
        EXPECT_GE(frames, c.least) << c.action;
        EXPECT_LE(frames, c.most) << c.action;
        EXPECT_EQ(e->action, c.next) << c.action;
        EXPECT_EQ(e->inReaction, 1) << "raised to the last frame of " << c.action;
    }
}

TEST_F(Em0010FlightsTest, TheSlamBouncesOffTheFloorInItsFirstFourFramesAndLandsLater)
{
    struct Case {
        float height;
        std::int32_t next;
    };
    for (const Case c : {Case{1.2f, em0010::kActBounce}, Case{5.0f, em0010::kActLanded}}) {
        em0010* e = Start(0, At(20.0f, c.height, 10.0f), em0010::kActSlammed);
        ASSERT_NE(e, nullptr);
        RunWhile(*e, em0010::kActSlammed, 100);
        EXPECT_EQ(e->action, c.next) << c.height;
        EXPECT_NEAR(e->Position().y, 0.0f, 0.05f) << "put on the floor from " << c.height;
    }
}

// Launched from just over the floor it passes through while its arc is at
// 45 degrees or steeper and lands only after.
TEST_F(Em0010FlightsTest, TheLaunchLandsOnlyOnceItsArcIsBelow45Degrees)
{
    em0010* e = Start(0, At(20.0f, 0.3f, 0.0f), em0010::kActLaunchedUp);
    ASSERT_NE(e, nullptr);
    float steepest = 0.0f;
    while (e->action == em0010::kActLaunchedUp && e->actionTimer < 130.0f) {
        steepest = e->workFactor;
        Step(*e);
    }
    EXPECT_EQ(e->action, em0010::kActLanded);
    EXPECT_LT(steepest, 3.1415927f / 4.0f) << "the arc's angle on its landing frame";
    EXPECT_GT(e->actionTimer, 50.0f) << "not before the arc has bent down";
}

// Blown back into the wall at z = -30: it stops short of it by its size
// and flinches.
TEST_F(Em0010FlightsTest, TheBlowBackStopsShortOfAWallByTheBodysSize)
{
    ASSERT_NE(Player(At(20.0f, 0.0f, -20.0f)), nullptr);
    struct Case {
        std::uint32_t id;
        float reach;
    };
    for (const Case c : {Case{0x20010, 0.6f}, Case{0x20011, 1.0f}}) {
        em0010* e = Drone(c.id, 0, At(20.0f, 2.0f, -27.0f));
        ASSERT_NE(e, nullptr);
        Step(*e);
        e->SetAction(0, em0010::kActBlownBack, 0, 0);
        // Facing the player (at +z from the wall), it flies back toward -z.
        RunWhile(*e, em0010::kActBlownBack, 60);
        ASSERT_EQ(e->action, em0010::kActFlinch) << std::hex << c.id;
        EXPECT_LT(e->actionTimer, 40.0f) << "the wall, not the limit";
        EXPECT_NEAR(e->Position().z, -30.0f + c.reach, 0.1f) << std::hex << c.id;
        e->Retire();
    }
}

TEST_F(Em0010FlightsTest, TheSpinTurnsOnceAndIsArmouredFor18Frames)
{
    ASSERT_NE(Player(At(20.0f, 0.0f, 0.0f)), nullptr);
    em0010* e = Start(0, At(20.0f, 3.0f, 10.0f), em0010::kActSpin);
    ASSERT_NE(e, nullptr);
    // The angle of the frame after t: a full turn that slows to a stop at
    // 38 (the demo's motion ends first).
    int armoured = 0, frames = 0;
    while (e->action == em0010::kActSpin && frames < 60) {
        // The action's first frame starts its timer at 0.
        const float t = frames == 0 ? 0.0f : e->actionTimer;
        Step(*e);
        ++frames;
        const float want = (1.0f - std::sin(std::min(t, 38.0f) / 76.0f * 3.1415927f)) * 6.2831855f;
        EXPECT_NEAR(e->workFactor, want, 1e-4f) << t;
        armoured += e->guardMode == 1 && e->guardBreakMask == 0x8001 ? 1 : 0;
    }
    EXPECT_EQ(e->action, em0010::kActApproach);
    EXPECT_EQ(armoured, 18);
}

// The landing holds its stun on the floor and gets up to the hover; taken
// off the floor while stunned, it falls again from action 21's fall.
TEST_F(Em0010FlightsTest, TheLandingGetsUpOnTheFloorAndFallsAgainWithout)
{
    em0010* e = Start(0, At(20.0f, 0.0f, 10.0f), em0010::kActLanded);
    ASSERT_NE(e, nullptr);
    RunWhile(*e, em0010::kActLanded, 400);
    EXPECT_EQ(e->action, em0010::kActHover);

    em0010* f = Start(0, At(22.0f, 0.0f, 10.0f), em0010::kActLanded);
    ASSERT_NE(f, nullptr);
    for (int i = 0; i < 200 && f->action == em0010::kActLanded && f->step < 3; ++i)
        Step(*f);
    ASSERT_EQ(f->step, 3);
    f->Position().y = 20.0f;
    f->lastBonePos = f->Position();
    Step(*f);
    EXPECT_EQ(f->action, em0010::kActPoppedUp);
    EXPECT_EQ(f->step, 2) << "its fall, not the rise";
}

} // namespace
