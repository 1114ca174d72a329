// A held button charging the main action button through the HUD manager:
// the gauge's meter runs its eight steps with their rising cues and cue
// 117 once, a release empties it without a drop cue, and the clear drops
// the goal.

#include "ActionTestSupport.h"

#include "ui/hud/HudFacade.h"
#include "ui/hud/HudManager.h"
#include "ui/hud/cHudActionButton.h"
#include "ui/hud/cHudChargeGauge.h"
#include "ui/hud/cHudHoldCharge.h"

#include <gtest/gtest.h>

namespace {

using action_test::cActionElements;
using action_test::CueCount;
using action_test::Cues;

constexpr int kGoal = 70;
// Prompt type 2 (button 2) without an icon, as the demo's prompt kind 1.
constexpr int kGlyph = 0, kPromptType = 2;

class cHoldCharge : public cActionElements {
protected:
    void SetUp() override
    {
        cActionElements::SetUp();
        HudManager::Start();
    }
    void TearDown() override
    {
        HudManager::Reset();
        HudWorkManager::Update();
        HudWorkManager::KillDead();
        cActionElements::TearDown();
    }
    // One frame of the prompt requested with the button held or not.
    void Frame(int held)
    {
        HudRequestPrompt(kGlyph, kPromptType);
        charge.Step(held);
        HudManager::Frame();
        HudWorkManager::Update();
    }
    static cHudChargeMeter* Meter()
    {
        auto* button = dynamic_cast<cHudActionButton*>(HudManager::State().main);
        if (button == nullptr || button->GetCharge() == nullptr)
            return nullptr;
        return button->GetCharge()->GetMeter();
    }
    static int StepsShown(cHudWork* m)
    {
        int n = 0;
        for (int step = 0; step < cHudChargeMeter::kSteps; ++step)
            n += Shown(m, cHudChargeMeter::kFirstStepPart + step) ? 1 : 0;
        return n;
    }

    cHudHoldCharge charge{kGoal};
};

TEST_F(cHoldCharge, HoldingRunsTheEightStepsWithTheirCues)
{
    // Unheld, the meter opens on the empty charge: step 0 only.
    for (int i = 0; i <= cHudChargeMeter::kOpenFrames; ++i)
        Frame(0);
    cHudChargeMeter* m = Meter();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(StepsShown(m), 1);
    EXPECT_EQ(Cues(), (std::vector<int>{cHudActionButton::kOrdinaryCue, 110})) << "the button's cue, step 0's";
    Cues().clear();

    // Step j shows after 10 j held frames (floor(7 x held / goal)).
    for (int held = 1; held <= kGoal; ++held) {
        Frame(1);
        ASSERT_EQ(Meter(), m);
        EXPECT_EQ(charge.GetFrames(), held);
        EXPECT_EQ(m->GetShownSteps(), held * 7 / kGoal + 1) << held;
    }
    EXPECT_EQ(StepsShown(m), cHudChargeMeter::kSteps);
    EXPECT_EQ(Cues(), (std::vector<int>{111, 112, 113, 114, 115, 116, 117}));
    EXPECT_NE(m->GetDirection(), nullptr) << "the completion arrow";
    // Held on at the goal: nothing more.
    for (int i = 0; i < 5; ++i)
        Frame(1);
    EXPECT_EQ(charge.GetFrames(), kGoal);
    EXPECT_EQ(Cues().size(), 7u);

    // The release empties it: steps 1..7 hidden, no drop cue below 2 steps.
    Frame(0);
    EXPECT_EQ(charge.GetFrames(), 0);
    EXPECT_EQ(m->GetShownSteps(), 1);
    EXPECT_EQ(StepsShown(m), 1);
    EXPECT_EQ(Cues().size(), 7u);

    // A second full hold climbs again; cue 117 stays once.
    for (int held = 1; held <= kGoal; ++held)
        Frame(1);
    EXPECT_EQ(StepsShown(m), cHudChargeMeter::kSteps);
    EXPECT_EQ(CueCount(117), 1);
    EXPECT_EQ(CueCount(111), 2);
}

TEST_F(cHoldCharge, ClearDropsTheGoalSoTheGaugeIsNoLongerFed)
{
    for (int i = 0; i < 20; ++i)
        Frame(1);
    EXPECT_EQ(HudManager::State().mashRequired, kGoal);
    EXPECT_FLOAT_EQ(HudManager::State().mashProgress, 20.0f);
    charge.Clear();
    EXPECT_EQ(charge.GetFrames(), 0);
    EXPECT_EQ(HudManager::State().mashRequired, 0);
    EXPECT_FLOAT_EQ(HudManager::State().mashProgress, 0.0f);
}

TEST_F(cHoldCharge, AGoalBelowOneFrameIsOne)
{
    cHudHoldCharge none(0);
    EXPECT_EQ(none.GetGoal(), 1);
    none.Step(1);
    none.Step(1);
    EXPECT_EQ(none.GetFrames(), 1);
    EXPECT_EQ(HudManager::State().mashRequired, 1);
}

} // namespace
