// The em0020's set pieces on its demo packs: the fly-by shot spits exactly
// one shot, the fly-bys shake the pad only within their radius and retire
// after their motion, immune and untargetable, and the poses hold.

#include "enemy/em0020/Em0020World.h"

#include "hit/cDmgWk.h"
#include "hw/debug/HwDebug.h"
#include "obj/TargetManager.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using em0020test::At;
using em0020test::cSerpentWorld;
using S = em0020;

class Em0020ScenesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(world.packsReady); }
    // Runs the scene until it retires or n frames pass and returns the frames used. Immunity and
    // the missing target flag are checked after each Dispatch, the retiring frame included, so a
    // gap of one frame would show.
    static int Run(em0020& e, int n)
    {
        int f = 0;
        while (!e.IsRetired() && f < n) {
            e.timeScale = 1.0f;
            e.BeginFrame();
            e.Dispatch();
            EXPECT_EQ(e.flags.load() & cObj::kFlagTargetable, 0u);
            EXPECT_GT(e.noDamageTimer, 0.0f) << "immune";
            ++f;
        }
        return f;
    }

    cSerpentWorld world;
};

TEST_F(Em0020ScenesTest, TheFlybyShotSpitsExactlyOneShot)
{
    world.Player(At(-280.0f, 200.0f, -120.0f));
    em0020* e = world.Serpent(0);
    ASSERT_NE(e, nullptr);
    e->StartScene(S::kActFlybyShot);
    // Capturing starts after StartScene, so the count covers only what the scene logs while it
    // runs.
    Hw::cDebugCapture log;
    const int frames = Run(*e, 400);
    EXPECT_TRUE(e->IsRetired());
    EXPECT_GE(frames, 90);
    std::size_t n = 0;
    // Each search resumes one character past the last find, so every shot line is counted once and
    // the loop ends when none is left.
    for (std::size_t at = log.Text().find("[em0020] shot"); at != std::string::npos;
         at = log.Text().find("[em0020] shot", at + 1))
        ++n;
    EXPECT_EQ(n, 1u);
}

TEST_F(Em0020ScenesTest, AFlybyShakesThePadOnlyWithinItsRadius)
{
    struct Case {
        float dz;
        bool shakes;
    };
    // The player is moved off in z alone, so dz is the distance from the chosen point. 30 must
    // shake the pad and 60 must not, which puts the radius between them.
    for (const Case& c : {Case{30.0f, true}, Case{60.0f, false}}) {
        world.Player(At(-360.7f, 175.6f, -116.8f + c.dz));
        em0020* e = world.Serpent(0);
        ASSERT_NE(e, nullptr);
        e->StartScene(S::kActFlybyPass);
        // Updated before the scene and again after the reading, so the rumble asked for by the
        // near case is gone when the far case expects none.
        TargetManager::Update();
        e->timeScale = 1.0f;
        e->Dispatch();
        // The centre is refreshed between the two dispatches, so the second works from where the
        // first has put the body.
        e->UpdateCenter();
        e->Dispatch();
        int frames = 0;
        const float strength = TargetManager::PendingPadRumble(&frames);
        EXPECT_EQ(strength > 0.0f, c.shakes) << c.dz;
        TargetManager::Update();
    }
}

TEST_F(Em0020ScenesTest, TheRiseRetiresInTheFrameItsMotionEnds)
{
    em0020* e = world.Serpent(13);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->action, S::kActFlybyRise);
    const int frames = Run(*e, 400);
    EXPECT_TRUE(e->IsRetired());
    // The run may take up to 400 frames, so a rise that lingered after its motion would fail here
    // and not be cut off unseen.
    EXPECT_LE(frames, 91);
}

TEST_F(Em0020ScenesTest, ThePosesHoldAndTakeHits)
{
    for (int placement : {6, 12}) {
        em0020* e = world.Serpent(placement);
        ASSERT_NE(e, nullptr);
        const int action = e->action;
        // Stepped by hand and not through Run, whose checks demand immunity and no target flag.
        // These poses can be hit.
        for (int f = 0; f < 100; ++f) {
            e->timeScale = 1.0f;
            e->BeginFrame();
            e->Dispatch();
        }
        EXPECT_EQ(e->action, action) << placement;
        EXPECT_FALSE(e->IsRetired());
    }
    // Placement 12 goes straight to the defeat when its hit points run out.
    em0020* scenery = world.Serpent(12);
    ASSERT_NE(scenery, nullptr);
    cDmgWk& d = scenery->damageVolume(0);
    d.SetHit(12, 99999, D3DXVECTOR4(0.0f, 0.0f, 1.0f, 0.0f), scenery->Position());
    // The hit has no attacker, and the path to the defeat must work without one.
    d.attacker = d.attackerSecondOwner = nullptr;
    // OnHit is called directly with a filled-in hit, so the test needs neither an attack volume
    // nor a meeting of the two.
    scenery->OnHit(d);
    EXPECT_EQ(scenery->action, S::kActDefeat);
}

} // namespace

#include "StubPlayerView.h"
#include "effectobj/SoundLog.h"

namespace {

class cBoostPlayer : public cStubPlayerView {
public:
    int BoostFlag() const override { return boost; }
    int boost = 0;
};

// The shot fly-by starts at 2.2 times its speed while the player boosts
// and eases toward 1.0 (or stays) by 0.06 a frame.
TEST(Em0020FlybyTest, TheShotFlybyHurriesWhileThePlayerBoosts)
{
    em0020test::cSerpentWorld world;
    ASSERT_TRUE(world.packsReady);
    cBoostPlayer player;
    player.Position() = player.centre = em0020test::At(0, 0, 0);
    player.hp = 100;
    for (const int boost : {1, 0}) {
        gPlayer = &player;
        player.boost = boost;
        em0020* e = world.Serpent(0);
        ASSERT_NE(e, nullptr);
        e->timeScale = 1.0f;
        e->SetAction(cObj::kModeNormal, em0020::kActFlybyShot, 0, 0);
        // Called just once after the action is set, so the factor is read as the first step leaves
        // it, before any easing: exactly 2.2 or 1.0.
        e->ActFlybyShot();
        EXPECT_FLOAT_EQ(e->speedFactor, boost != 0 ? 2.2f : 1.0f) << boost;
        e->Retire();
    }
    // The player is local to this test, so the global must not keep its address.
    gPlayer = nullptr;
}

// The rising fly-by plays the bank's cue 200 once as its motion passes
// frame 35.
TEST(Em0020FlybyTest, TheRiseCallsAsItPassesFrame35)
{
    em0020test::cSerpentWorld world;
    ASSERT_TRUE(world.packsReady);
    em0020* e = world.Serpent(4);
    ASSERT_NE(e, nullptr);
    e->SetAction(cObj::kModeNormal, em0020::kActFlybyRise, 0, 0);
    effectobj_test::cSoundLog log;
    int calls = 0;
    // Ends when the action changes, the body retires or 60 frames have passed, which leaves room
    // beyond frame 35 for a wrong second call to show.
    for (int i = 0; i < 60 && e->action == em0020::kActFlybyRise && !e->IsRetired(); ++i) {
        e->timeScale = 1.0f;
        e->ActFlybyRise();
        for (const auto& c : effectobj_test::cSoundLog::plays)
            calls += c.bank == "em0020" && c.cue == 200 ? 1 : 0;
        // The log is a shared list that keeps its entries, so it is cleared each frame. Otherwise
        // one play would be counted again in every later frame.
        effectobj_test::cSoundLog::plays.clear();
    }
    EXPECT_EQ(calls, 1);
}

} // namespace
