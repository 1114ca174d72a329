// The player's gauges and counters: the button-mash gauge frame by frame,
// the special gauge's boosts, item effects, the idle wait, the shared
// gauge's hit light and its gauge attack.

#include "FixturePlayerTest.h"

#include "hw/input/cInputMapper.h"
#include "hw/math/cRandom.h"
#include "state/GameProgress.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// Drives the player's gauge and counter methods directly, one call standing for one frame, and
// compares the stored values with figures worked out by hand. Button input is written into the
// pad's pressed word before the update that reads it. Several tests carry state from one step to
// the next, so their clear and mode calls matter as much as the updates. The shared gauge, the
// currency, the pad mode and the grab switch live outside the player, so a value left in them can
// reach later tests.
struct PlayerGaugesTest : player_test::cFixturePlayerTest {

    // Rewrites the pressed word on each call, so a press lasts exactly one frame, and returns the
    // gauge level after that frame.
    float Mash(bool press)
    {
        p->mPadInput.pressed = press ? 0x10u : 0u;
        return p->UpdateMashGauge(0x10u);
    }
};

TEST_F(PlayerGaugesTest, OnePressFillsForTheWindowThenTheGaugeFallsWithPeriodicExtraDecay)
{
    p->SetMashMode(0);
    p->mMashGauge = 0.3f;
    // Frame 1 the press, 2-19 the window, then the fall; frames 31-35 of
    // every 30 fall twice as fast.
    std::vector<float> expected;
    // The model runs unclamped and is floored only when stored. From 0.3 it climbs to 0.49 at
    // frame 19, falls to 0.27 at frame 30 and 0.07 at frame 35, and would go below zero at frame
    // 39, so the last two frames check the floor.
    float g = 0.3f;
    for (int f = 1; f <= 40; ++f) {
        if (f <= 19)
            g += 0.01f;
        else if (f >= 31 && f <= 35)
            g -= 0.04f;
        else
            g -= 0.02f;
        expected.push_back(std::max(0.0f, g));
    }
    for (int f = 1; f <= 40; ++f)
        ASSERT_NEAR(Mash(f == 1), expected[f - 1], 1e-4f) << "frame " << f;
}

TEST_F(PlayerGaugesTest, AboveSevenTenthsAWindowFrameAddsLess)
{
    p->SetMashMode(0);
    p->mMashGauge = 0.74f;
    // The press frame still adds the full 0.01 above 0.7; the frame after it, with no new press,
    // adds 0.007.
    EXPECT_NEAR(Mash(true), 0.75f, 1e-5f);
    EXPECT_NEAR(Mash(false), 0.757f, 1e-5f);
    // A press in mode 1 counts only on the mash buttons.
    p->SetMashMode(1);
    p->mPadInput.pressed = 0x10u;
    // The 0.757 reached in mode 0 is gone after the mode change; a carried-over level would show
    // here even after a frame of decay.
    EXPECT_NEAR(p->UpdateMashGauge(0x10u), 0.0f, 1e-6f);
    p->mPadInput.pressed = 0x10000u;
    // The caller's mask is 0 and the press still counts: mode 1 goes by its own button bits.
    EXPECT_NEAR(p->UpdateMashGauge(0u), 0.01f, 1e-6f);
    EXPECT_GT(p->mMashWindow, 0.0f);
}

// Mode 1 takes the left stick's directions on the pad, both sticks' with
// the keyboard.
TEST_F(PlayerGaugesTest, TheStickMashCountsBothSticksWithTheKeyboard)
{
    struct Case {
        std::uint32_t padMode, pressed;
        bool counted;
    } cases[] = {{1, 0x10000u, true}, {1, 0x100000u, false}, {0, 0x100000u, true}, {0, 0x800000u, true},
                 {0, 0x10u, false}};
    const std::uint32_t saved = gInputMapper.padMode;
    for (const Case& c : cases) {
        gInputMapper.padMode = c.padMode;
        // Setting the mode must also close the window. Otherwise the window opened by the first
        // case would still be running in the second, which expects none.
        p->SetMashMode(1);
        p->mPadInput.pressed = c.pressed;
        p->UpdateMashGauge(0x10u);
        EXPECT_EQ(p->mMashWindow > 0.0f, c.counted) << c.padMode << " " << std::hex << c.pressed;
    }
    gInputMapper.padMode = saved;
}

TEST_F(PlayerGaugesTest, ABoostIsBoughtOnceWithAFullHundred)
{
    struct Case {
        float gauge;
        int kind;
        bool bought;
    } cases[] = {{99.9f, 0, false}, {100.0f, 0, true}, {150.0f, 1, true}, {100.0f, 2, true}};
    for (const Case& c : cases) {
        // A boost already bought blocks the next purchase, so each case has to start cleared.
        p->ClearSpecialBoosts();
        p->mSpecialGauge = c.gauge;
        p->boostKind = c.kind;
        p->BuySpecialBoost();
        EXPECT_EQ(p->mBoostBought, c.bought ? 1 : 0) << c.gauge;
        EXPECT_FLOAT_EQ(p->mSpecialGauge, c.bought ? c.gauge - 100.0f : c.gauge);
        EXPECT_EQ(p->mBoostA, c.bought && c.kind == 0 ? 1 : 0);
        EXPECT_EQ(p->mBoostB, c.bought && c.kind == 1 ? 1 : 0);
        EXPECT_EQ(p->mPowerDoubleFlag, c.bought && c.kind == 2 ? 1 : 0);
    }
    p->mSpecialGauge = 300.0f;
    // The last case's boost is still held, so nothing is charged. Clearing it leaves the gauge
    // alone, and the next purchase takes 300 to 200.
    p->BuySpecialBoost();
    EXPECT_FLOAT_EQ(p->mSpecialGauge, 300.0f);
    p->ClearSpecialBoosts();
    p->BuySpecialBoost();
    EXPECT_FLOAT_EQ(p->mSpecialGauge, 200.0f);
}

TEST_F(PlayerGaugesTest, ATimedPressSucceedsOnlyInItsWindow)
{
    const std::uint32_t hand = cGameProgress::GetActionButtons(0);
    // With an empty mask no press could register, and the cases expecting failure would pass
    // without testing anything.
    ASSERT_NE(hand, 0u);
    struct Case {
        int pressFrame; // 0: no press
        bool success;
        float progressAfter;
    } cases[] = {{80, true, 80.0f}, {60, false, 100.0f}, {95, false, 100.0f}, {40, false, 100.0f}, {0, false, 100.0f}};
    for (const Case& c : cases) {
        p->ClearTimedPress();
        p->StartTimedPress(100.0f);
        // Running past 100 lets a missed attempt end by itself. A hit freezes the progress at its
        // own frame, 80, while a press outside the window does not stop the run, which goes on to
        // 100.
        for (int f = 1; f <= 120; ++f) {
            p->mPadInput.pressed = f == c.pressFrame ? hand : 0u;
            p->UpdateTimedPress();
        }
        EXPECT_EQ(p->timedPressHit, c.success ? 1 : 0) << c.pressFrame;
        EXPECT_FLOAT_EQ(p->timedPressFrame, c.progressAfter) << c.pressFrame;
        EXPECT_EQ(p->timedPressRunning, 0);
    }
    p->mPadInput.pressed = 0;
}

TEST_F(PlayerGaugesTest, ItemEffects)
{
    cGameProgress::SetCurrency(0);
    p->hp = p->maxHp;
    // At full health item 74 pays currency, 100 for an amount of 50; once the player is hurt, the
    // same item heals by its amount and pays nothing.
    p->ApplyItemEffect(74, 50);
    EXPECT_EQ(gGameProgress.currency, 100);
    EXPECT_EQ(p->hp, p->maxHp);
    // Timed effects are given in units of 60 frames: 3 becomes 180, and 2 becomes 120 for item 10.
    p->ApplyItemEffect(7, 3);
    EXPECT_FLOAT_EQ(p->mHeavyShotBoost, 180.0f);
    p->ApplyItemEffect(10, 2);
    EXPECT_FLOAT_EQ(p->mBuffTimerB, 120.0f);
    p->hp = 500;
    p->ApplyItemEffect(3, 30);
    EXPECT_EQ(p->hp, 530);
    p->ApplyItemEffect(74, 20);
    EXPECT_EQ(p->hp, 550);
    p->ApplyItemEffect(2, 30);
    EXPECT_EQ(p->hp, 550);
    EXPECT_EQ(gGameProgress.currency, 100);
}

TEST_F(PlayerGaugesTest, TheIdleWaitCoversFiveToTenFrames)
{
    std::set<int> seen;
    // With even draws, the chance that 400 picks miss one of the six values is negligible.
    // Comparing whole sets also catches a value outside the range.
    for (int i = 0; i < 400; ++i) {
        p->PickIdleWait();
        seen.insert(p->mIdleWaitFrames);
    }
    EXPECT_EQ(seen, (std::set<int>{5, 6, 7, 8, 9, 10}));
}

TEST_F(PlayerGaugesTest, TheHitLightRunsLongWhileTheGaugeIsHigh)
{
    gGameProgress.gauge = 400.0f;
    EXPECT_EQ(p->SetHitLight(20.0f), 1);
    EXPECT_FLOAT_EQ(p->mHitLightTimer, 300.0f);
    gGameProgress.gauge = 399.0f;
    // The shorter light replaces the 300 frames still on the timer; the longer one is not kept.
    EXPECT_EQ(p->SetHitLight(20.0f), 0);
    EXPECT_FLOAT_EQ(p->mHitLightTimer, 20.0f);
    p->sharedGaugeEnabled = 0;
    // Switching the shared gauge off empties it at the next hold update, not just the count.
    p->UpdateGaugeHold();
    EXPECT_FLOAT_EQ(gGameProgress.gauge, 0.0f);
}

// The gauge-attack word: ready after 21 frames of a gauge at 400, not on
// the 20th; a lower gauge, a disabled gauge or the enemies' clear drop it.
TEST_F(PlayerGaugesTest, TheGaugeAttackReadiesAfterTwentyFramesAt400)
{
    const float before = gGameProgress.gauge;
    struct Case {
        float gauge;
        int frames;
        int ready;
    };
    for (const Case c : {Case{400.0f, 20, 0}, Case{400.0f, 21, 1}, Case{800.0f, 300, 1}, Case{399.0f, 300, 0}}) {
        p->sharedGaugeEnabled = 1;
        // The count outlives a case, so without this the 20-frame case could start partway to
        // ready.
        p->ClearCounter();
        gGameProgress.gauge = c.gauge;
        for (int f = 0; f < c.frames; ++f)
            p->UpdateGaugeHold();
        EXPECT_EQ(p->CounterReady(), c.ready) << c.gauge << " for " << c.frames;
    }
    // Held ready for good while the gauge stands, no further count.
    gGameProgress.gauge = 400.0f;
    for (int f = 0; f < 300; ++f)
        p->UpdateGaugeHold();
    ASSERT_EQ(p->CounterReady(), 1);
    // After 300 frames the counter rests one above the ready value, so holding the gauge longer
    // cannot run it on.
    EXPECT_EQ(p->counter.load(), pl0000::kCounterReadyValue + 1);
    gGameProgress.gauge = 399.0f;
    p->UpdateGaugeHold();
    EXPECT_EQ(p->CounterReady(), 0) << "the gauge fell below 400";
    gGameProgress.gauge = 400.0f;
    for (int f = 0; f < 21; ++f)
        p->UpdateGaugeHold();
    p->ClearCounter();
    // This is the first frame of a new count; the 20 that follow make the 21 needed.
    p->UpdateGaugeHold();
    EXPECT_EQ(p->CounterReady(), 0) << "the counter move spent it: twenty frames more";
    for (int f = 0; f < 20; ++f)
        p->UpdateGaugeHold();
    EXPECT_EQ(p->CounterReady(), 1);
    p->sharedGaugeEnabled = 0;
    p->UpdateGaugeHold();
    EXPECT_EQ(p->CounterReady(), 0) << "no shared gauge";
    gGameProgress.gauge = before;
}

TEST_F(PlayerGaugesTest, QueriesOfThePlayersState)
{
    EXPECT_EQ(p->CanBeScripted(), 1);
    p->mCarryPair = 1;
    EXPECT_EQ(p->CanBeScripted(), 0);
    p->mCarryPair = 0;
    p->SetAction(0, 1, 0, 0);
    EXPECT_EQ(p->CanBeInterrupted(), 1);
    p->SetAction(0, 2, 0, 0);
    EXPECT_EQ(p->CanBeInterrupted(), 0);
    p->hp = 601;
    EXPECT_EQ(p->CanBeGrabbed(), 0);
    p->hp = 600;
    // The action that refused interruption is still set, so being open to a grab does not depend
    // on it.
    EXPECT_EQ(p->CanBeGrabbed(), 1);
    // The fatal hold turns the grab switch off until it is left.
    gPlayerGrabSwitch.store(0);
    EXPECT_EQ(p->CanBeGrabbed(), 0);
    // The switch is global; left at 0 it would keep the player from being grabbed in later tests.
    gPlayerGrabSwitch.store(1);
    p->StartShortLock();
    EXPECT_EQ(p->IsShortLockOn(), 1);
    // The short lock runs out through the fade-out decay. The test shows it over after 120 steps
    // but does not fix the exact frame.
    for (int i = 0; i < 120; ++i)
        p->DecayFadeOutLevel();
    EXPECT_EQ(p->IsShortLockOn(), 0);
}

} // namespace
