// The controls page: the vibration preview only when turned on, the
// layout screen skipping locked layouts, the menu modes that open on the
// diagram and end the page with it, and the reset that keeps the layout
// and the unlock bits; the layout confirmation's accept wait, its
// skip-diagram word and the unchanged layout that fades without saving.

#include "MenuPageTestSupport.h"

#include "ui/menu/cOptionConfirmPage.h"
#include "ui/menu/cOptionControlsPage.h"

#include "state/GameProgress.h"

namespace controls_page_test {

using namespace menu_test;
using cPage = cOptionControlsPage;

constexpr std::uint32_t kDecide = HudMenuInput::kDecide, kBack = HudMenuInput::kCancelA,
                        kRight = HudMenuInput::kRight, kLeft = HudMenuInput::kLeft, kDown = HudMenuInput::kDown;

// One logged call of the second vibration hook. The fields stand in another order than the hook's
// parameters (pad, left, right, frames, mode), so the push in SetUp reorders them by hand.
struct cVibration {
    int pad, frames, mode;
    float left, right;
};
// Sits at namespace scope because the hook lambda captures nothing. SetUp empties it, so a pulse
// from one test can't count in the next.
std::vector<cVibration> gPulses;

class cControlsPageTest : public cPages {
protected:
    void SetUp() override
    {
        cPages::SetUp();
        gPulses.clear();
        // The first hook is a no-op and the second logs, so a pulse shows up as an entry in
        // gPulses.
        cPage::SetVibrationHooks({[](int, int) {},
                                  [](int pad, float left, float right, int frames, int mode) {
                                      gPulses.push_back({pad, frames, mode, left, right});
                                  }});
    }
    void TearDown() override
    {
        // The hooks are set through a static call and would outlive the fixture, so they are
        // emptied before the base tears the pages down.
        cPage::SetVibrationHooks({});
        cPages::TearDown();
    }
    // The vibration row's edit state, stepped to value `to`.
    static void SetVibration(cPage* page, int to)
    {
        // Value 0 is vibration on and 1 is off, so right turns it off and left turns it on. Each
        // decide is followed by a step without input, which carries the page into or out of the
        // edit state. A failed ASSERT in here returns from this helper, not from the test that
        // called it.
        StepWith(page, kDecide);
        StepWith(page);
        ASSERT_EQ(page->GetState(), cPage::kEditVibration);
        StepWith(page, 0, to == 1 ? kRight : kLeft);
        StepWith(page, kDecide);
        StepWith(page);
    }
};

// The shown value and the saved bit run opposite ways: value 1 clears kVibrationBit, value 0 sets
// it. Going off and then on again must leave exactly one pulse in the log, played on the way back
// on.
TEST_F(cControlsPageTest, TurningVibrationOffNeverPreviewsAndOnPlaysOneTenFramePulse)
{
    cPage* page = Active<cPage>(cPage::kHudId);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->GetVibration(), 0) << "on by default";
    SetVibration(page, 1);
    EXPECT_EQ(gGameProgress.optionsB & cPage::kVibrationBit, 0u);
    EXPECT_TRUE(gPulses.empty());
    SetVibration(page, 0);
    EXPECT_NE(gGameProgress.optionsB & cPage::kVibrationBit, 0u);
    ASSERT_EQ(gPulses.size(), 1u);
    EXPECT_EQ(gPulses[0].pad, 0);
    EXPECT_EQ(gPulses[0].frames, cPage::kPreviewFrames);
    EXPECT_EQ(gPulses[0].mode, 0);
    EXPECT_FLOAT_EQ(gPulses[0].left, 1.0f);
    EXPECT_FLOAT_EQ(gPulses[0].right, 1.0f);
    page->Close();
}

TEST_F(cControlsPageTest, TheLayoutScreenSkipsLayoutsWhoseUnlockBitIsClear)
{
    gGameProgress.optionsC = 0x40000000u; // layout 2 only
    cPage* page = Active<cPage>(cPage::kHudId);
    ASSERT_NE(page, nullptr);
    // optionsC holds layouts 1 to 3 in bits 31 to 29, while the mask has layout 0 in front of
    // them. Layout 2 therefore moves from 0x40000000 to 0x20000000, and with 0x80000000 for layout
    // 0 the mask is 0xA0000000.
    EXPECT_EQ(page->GetLayoutMask(), 0xA0000000u);
    StepWith(page, 0, kDown);
    StepWith(page, kDecide);
    ASSERT_EQ(page->GetState(), cPage::kLayoutScreen);
    StepWith(page);
    StepWith(page, 0, kRight);
    EXPECT_EQ(page->GetLayout(), 2) << "layout 1 is locked";
    EXPECT_EQ(ControllerDiagram::GetLayout(), 2);
    // Both locked layouts are ruled out; whether the step stays on 2 or goes round to 0 is left
    // open.
    StepWith(page, 0, kRight);
    EXPECT_NE(page->GetLayout(), 3);
    EXPECT_NE(page->GetLayout(), 1);
    page->Close();
}

TEST_F(cControlsPageTest, MenuModes6To8OpenOnTheDiagramAndClosingItEndsThePage)
{
    for (int mode : {6, 7, 8}) {
        SCOPED_TRACE(mode);
        // Each mode opens on its own layout, mode - 5, so 6, 7 and 8 give 1, 2 and 3. All three
        // unlock bits are set to make those layouts available.
        gGameProgress.optionsC = 0xE0000000u;
        MenuContext::Get().Reset();
        MenuContext::Get().openMode = mode;
        // Making the page, running it to ready and activating it are separate calls here, so the
        // state can be checked straight after Activate, before another step runs.
        cPage* page = Make<cPage>(cPage::kHudId);
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(RunToReady(page));
        page->Activate();
        EXPECT_EQ(page->GetState(), cPage::kLayoutScreen);
        EXPECT_EQ(page->GetLayout(), mode - 5);
        // The diagram takes some frames to appear. The limit of 12 turns a diagram that never
        // comes into a failed assertion instead of an endless loop.
        for (int i = 0; i < 12 && page->GetDiagram() == nullptr; ++i)
            StepWith(page);
        ASSERT_NE(page->GetDiagram(), nullptr) << "the diagram shows without a choice";
        EXPECT_EQ(page->GetSubState(), cPage::kLayoutShown);
        StepWith(page, kDecide);
        StepWith(page);
        EXPECT_EQ(page->IsLeaving(), 1) << "nothing changed: the page leaves";
        page->Close();
        // Clears out the closed page before the next mode makes another one under the same id.
        HudWorkManager::KillDead();
    }
}

TEST_F(cControlsPageTest, ResetKeepsTheLayoutAndTheUnlockBits)
{
    gGameProgress.optionsC = 0xE0000000u;
    gGameProgress.optionsB = 0; // vibration off, both extras off
    cPage* page = Active<cPage>(cPage::kHudId);
    ASSERT_NE(page, nullptr);
    StepWith(page, 0, kDown);
    StepWith(page, kDecide);
    StepWith(page);
    // With every layout unlocked, two steps right go 0, 1, 2 with nothing skipped.
    StepWith(page, 0, kRight);
    StepWith(page, 0, kRight);
    ASSERT_EQ(page->GetLayout(), 2);
    // Backing out of the layout screen keeps layout 2, so the reset below has a choice it could
    // wrongly undo.
    StepWith(page, kBack);
    StepWith(page);
    StepWith(page);
    ASSERT_EQ(page->GetState(), cPage::kList);
    StepWith(page, 0, kDown);
    StepWith(page, kDecide);
    ASSERT_EQ(page->GetState(), cPage::kReset);
    StepWith(page);
    // The answer stands for one step and goes back to 0 afterwards, so a later step doesn't read
    // it again.
    Answer(cHudMenuPage::kAnswerYes);
    StepWith(page);
    Answer(0);
    // optionsB started at 0, so all three top bits must have been set by the reset. The mask
    // leaves the lower bits unchecked.
    EXPECT_EQ(gGameProgress.optionsB & 0xE0000000u, 0xE0000000u) << "vibration on, extras by the platform flag";
    EXPECT_EQ(page->GetLayout(), 2);
    EXPECT_EQ(ControllerDiagram::GetLayout(), 2);
    EXPECT_EQ(gGameProgress.optionsC, 0xE0000000u);
    page->Close();
}

class cConfirmPageTest : public cPages {
protected:
    void SetUp() override
    {
        cPages::SetUp();
        // No chapter marked: an earlier test's marks clear the skip-diagram word.
        cGameProgress::Clear();
    }
    // Steps until the page is ready or `frames` runs out, and returns it in both cases, so a
    // caller that needs readiness has to check IsReady itself. Null means Make failed. It can't
    // use ASSERT macros because it returns a value.
    cOptionConfirmPage* Ready(int frames)
    {
        auto* page = Make<cOptionConfirmPage>(cOptionConfirmPage::kHudId);
        if (page == nullptr)
            return nullptr;
        for (int i = 0; i < frames && page->IsReady() == 0; ++i)
            StepWith(page);
        return page;
    }
};

TEST_F(cConfirmPageTest, ConfirmingBeforeTheAcceptWaitDoesNothingInSetup)
{
    gSave.idle = 1;
    auto* page = Make<cOptionConfirmPage>(cOptionConfirmPage::kHudId);
    ASSERT_NE(page, nullptr);
    // One step is far too few for the wait to end, so the decide that follows must leave both the
    // state and the accept flag as they were.
    StepWith(page);
    StepWith(page, kDecide);
    EXPECT_EQ(page->GetState(), cOptionConfirmPage::kSetup);
    EXPECT_EQ(page->GetAccept(), 0);
    page->Close();
}

TEST_F(cConfirmPageTest, TheSkipDiagramWordAndTheLayoutDecideBetweenSavingAndFading)
{
    // No chapter is marked here: the skip-diagram word is set.
    struct Case {
        int changeLayout;
        int state;
        int requests;
    };
    for (const Case& c : {Case{0, cOptionConfirmPage::kFade, 0}, Case{1, cOptionConfirmPage::kSave, 1}}) {
        SCOPED_TRACE(c.changeLayout);
        // The diagram's layout is static and survives the page. Both passes have to start from
        // layout 0, or the second would inherit what the first left behind.
        ControllerDiagram::Release();
        ControllerDiagram::SetLayout(0);
        gSave.requests = 0;
        cOptionConfirmPage* page = Ready(20);
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(page->GetSkipDiagram(), 1);
        ASSERT_EQ(page->IsReady(), 1);
        EXPECT_EQ(page->GetDiagram(), nullptr);
        // The layout changes after setup has finished and before Activate, so the page finds it
        // different from the one it started with. Unchanged, it fades with no save request;
        // changed from 0 to 1, it saves with one.
        if (c.changeLayout != 0)
            ControllerDiagram::SetLayout(1);
        page->Activate();
        EXPECT_EQ(page->GetState(), c.state);
        // Both paths must reach the done state, the saving one as well, within 200 steps.
        for (int i = 0; i < 200 && page->IsDone() == 0; ++i)
            StepWith(page);
        EXPECT_EQ(page->IsDone(), 1);
        EXPECT_EQ(gSave.requests, c.requests);
        page->Close();
        HudWorkManager::KillDead();
    }
}

TEST_F(cConfirmPageTest, SetupUnlocksTheCurrentLayout)
{
    // Starting from no unlock bits shows that setup sets the bit itself: layout 3 is the third bit
    // from the top, 0x20000000.
    gGameProgress.optionsC = 0;
    ControllerDiagram::SetLayout(3);
    cOptionConfirmPage* page = Ready(20);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(gGameProgress.optionsC, 0x20000000u);
    EXPECT_EQ(cOptionConfirmPage::IsCurrentLayoutAvailable(), 1);
    page->Close();
}

} // namespace controls_page_test
