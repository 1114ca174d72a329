// The em0020's perches on its demo packs: the flight back landing on the
// spot without a perch point, the entry at step 4 that skips the take-off
// and the turn, the hanging perch that only the leave rule ends (one
// serpent near the player needs no second one in the air), the loops'
// exits into their partners, and the roar from a perch.

#include "enemy/em0020/Em0020World.h"

#include "hw/debug/HwDebug.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using em0020test::At;
using em0020test::cSerpentWorld;
using S = em0020;

class Em0020PerchesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(world.packsReady); }
    // Steps the body alone until it leaves the action (at most n frames).
    static int RunWhile(em0020& e, int action, int n)
    {
        int f = 0;
        while (e.action == action && f < n) {
            e.timeScale = 1.0f;
            e.BeginFrame();
            (e.*S::ActionExecTable[action])();
            ++f;
        }
        return f;
    }

    cSerpentWorld world;
};

TEST_F(Em0020PerchesTest, WithoutAPerchPointItLandsOnTheSpotInPerchA)
{
    for (int placement : {0, 4, 6, 9, 12, 13}) {
        em0020* e = world.Serpent(placement);
        ASSERT_NE(e, nullptr);
        const D3DXVECTOR4 from = e->Position();
        e->SetAction(cObj::kModeNormal, S::kActReturnToPerch, 0, 0);
        RunWhile(*e, S::kActReturnToPerch, 2000);
        EXPECT_EQ(e->action, S::kActPerchA) << placement;
        EXPECT_EQ(e->parameter, 2) << placement;
        EXPECT_NEAR(e->Position().x, from.x, 1e-3f) << placement;
        EXPECT_NEAR(e->Position().z, from.z, 1e-3f) << placement;
    }
}

TEST_F(Em0020PerchesTest, FromStepFourItSkipsTheTakeOffAndTheTurn)
{
    em0020* turned = world.Serpent(1);
    em0020* skipped = world.Serpent(1);
    ASSERT_NE(turned, nullptr);
    ASSERT_NE(skipped, nullptr);
    turned->Angles().y = skipped->Angles().y = 1.0f;
    turned->SetAction(cObj::kModeNormal, S::kActReturnToPerch, 0, 0);
    skipped->SetAction(cObj::kModeNormal, S::kActReturnToPerch, 4, 1);
    const int all = RunWhile(*turned, S::kActReturnToPerch, 3000);
    const int part = RunWhile(*skipped, S::kActReturnToPerch, 3000);
    EXPECT_LT(part, all);
    EXPECT_NEAR(turned->Angles().y, 0.0f, 1e-4f) << "placement 1 turns to yaw 0";
    EXPECT_FLOAT_EQ(skipped->Angles().y, 1.0f);
    for (em0020* e : {turned, skipped}) {
        EXPECT_EQ(e->action, S::kActPerchA);
        EXPECT_NEAR(e->Position().x, -278.9f, 0.01f);
        EXPECT_NEAR(e->Position().y, 293.4f, 0.01f);
    }
}

TEST_F(Em0020PerchesTest, TheHangingPerchIsLeftOnlyByTheDropIntoTheFight)
{
    em0020* e = world.Serpent(5);
    ASSERT_NE(e, nullptr);
    world.Player(e->Position() + D3DXVECTOR4(0.0f, 0.0f, 5.0f, 0.0f));
    e->SetAction(cObj::kModeNormal, S::kActPerchHang, 0, 0);
    e->perchCooldown = 100.0f;
    const int frames = RunWhile(*e, S::kActPerchHang, 900);
    EXPECT_EQ(frames, 900) << "no exit of its own";
    EXPECT_EQ(e->action, S::kActPerchHang);
    // The leave rule: one serpent near the player (no second one in the
    // air), the speed-up over, the perch long enough, the player close.
    e->nearCount = 1;
    e->speedUpTimer = 0.0f;
    e->airborneTime = 700.0f;
    e->playerDistSq = 25.0f;
    int f = 0;
    while (e->action == S::kActPerchHang && f < 300) {
        e->timeScale = 1.0f;
        e->ActPerchHang();
        ++f;
    }
    EXPECT_EQ(e->action, S::kActDropToHover);
}

TEST_F(Em0020PerchesTest, ALoopLeavesThroughItsExitIntoItsPartner)
{
    em0020* e = world.Serpent(0);
    ASSERT_NE(e, nullptr);
    e->SetAction(cObj::kModeNormal, S::kActPerchA, 0, 0);
    e->perchCooldown = 0.0f;
    e->ActPerchA();
    EXPECT_FLOAT_EQ(e->perchCooldown, 1800.0f) << "the cycle's cooldown starts";
    EXPECT_FLOAT_EQ(e->speedUpTimer, 600.0f);
    RunWhile(*e, S::kActPerchA, 2000);
    EXPECT_EQ(e->action, S::kActPerchB);
    EXPECT_EQ(e->parameter, 1);
}

TEST_F(Em0020PerchesTest, APerchRoarsAtThePlayerAheadOfItsHead)
{
    em0020* e = world.Serpent(0);
    ASSERT_NE(e, nullptr);
    world.Player(At(0.0f, 3.6f, 17.4f));
    Hw::cDebugCapture log;
    e->SetAction(cObj::kModeNormal, S::kActPerchA, 0, 0);
    for (int f = 0; f < 5; ++f) {
        e->timeScale = 1.0f;
        e->BeginFrame();
        e->ActPerchA();
        e->UpdateJaw();
    }
    EXPECT_NE(log.Text().find("[em0020] roar"), std::string::npos);
}

} // namespace

#include "model/cMotion.h"

namespace {

// While the intro's sequence holds its flag 2 the body motion is marked
// with play flag 0x10 (it stops driving the camera).
TEST(Em0020PerchIntroTest, TheIntrosFlagTwoMarksTheBodyMotion)
{
    em0020test::cSerpentWorld world;
    ASSERT_TRUE(world.packsReady);
    em0020* e = world.Serpent(2);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->action, em0020::kActPerchIntro);
    e->timeScale = 1.0f;
    e->PlayBody(0x107, 0.0f, 0, 0, 230.0f);
    e->step = 1;
    EXPECT_EQ(e->motion.GetPlayFlags() & cMotion::kPlayNoCamera, 0u);
    e->ActPerchIntro();
    ASSERT_NE(e->motion.seq.TestFlagA(2), 0) << "the loop's last frames hold flag 2";
    EXPECT_NE(e->motion.GetPlayFlags() & cMotion::kPlayNoCamera, 0u);
}

} // namespace
