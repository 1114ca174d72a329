// The game page: the brightness table and its read-back windows, items
// 2-4 refused outside context mode 3, the HUD-style chooser's cancel, and
// back in context mode 4 asking even without changes.

#include "MenuPageTestSupport.h"

#include "ui/menu/cOptionGamePage.h"
#include "ui/menu/cPageIndicator.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game_page_test {

using namespace menu_test;
using cPage = cOptionGamePage;

constexpr std::uint32_t kDecide = HudMenuInput::kDecide, kBack = HudMenuInput::kCancelA,
                        kDown = HudMenuInput::kDown, kNext = HudMenuInput::kNextPageA;

// The three globals record what the page's hooks were last told. -1 marks that no style was passed
// on, since 0 is a real style.
float gGamma = 0.0f;
int gStyle = -1;
int gRestarts = 0;

TEST(GameBrightnessTest, TheTableAndItsWindows)
{
    // The table has two slopes that meet at index 8: steps of 0.0125 below it, from -0.1 to 0, and
    // of 0.025 above it, from 0 to 0.2.
    EXPECT_FLOAT_EQ(cPage::BrightnessAt(0), -0.1f);
    EXPECT_FLOAT_EQ(cPage::BrightnessAt(8), 0.0f);
    EXPECT_FLOAT_EQ(cPage::BrightnessAt(16), 0.2f);
    // 0.18 lies in the window of step 15, at 0.175, and 0.19 in that of step 16. A value in no
    // window gives 16 even when it is far too low, like -5.0, and so does NaN, for which every
    // ordered comparison is false.
    const std::pair<float, int> cases[] = {{0.0f, 8},     {-0.1f, 0},  {-0.0125f, 7}, {0.025f, 9},   {0.2f, 16},
                                           {0.19f, 16},   {0.18f, 15}, {5.0f, 16},    {-5.0f, 16},
                                           {std::numeric_limits<float>::quiet_NaN(), 16}};
    for (const auto& [v, index] : cases)
        EXPECT_EQ(cPage::BrightnessIndexOf(v), index) << v;
}

class cGamePageTest : public cPages {
protected:
    // Every test starts at brightness index 8 and HUD style 0. The recorders are cleared before
    // the hooks go in, so whatever they hold later came from the test's own page.
    void SetUp() override
    {
        cPages::SetUp();
        cGameProgress::ResetOptionGroup();
        gGameProgress.setting674 = 0;
        gGamma = 0.0f;
        gStyle = -1;
        gRestarts = 0;
        cPage::SetHooks({[](float g) { gGamma = g; }, [](int s) { gStyle = s; }, [] { ++gRestarts; }});
    }
    void TearDown() override
    {
        // The hooks are static and write to this file's globals, so they are taken out again
        // before the pages are torn down.
        cPage::SetHooks({});
        cPages::TearDown();
    }
    // Counts how often one cue was played since the list was last cleared.
    int Cues(int cue) const { return static_cast<int>(std::count(cues.begin(), cues.end(), cue)); }
};

TEST_F(cGamePageTest, ItemsTwoToFourAreRefusedOutsideContextModeThree)
{
    // Mode 0 runs first and leaves one refused cue behind. The mode 3 pass expects none, which is
    // why the cue list is cleared at the end of each pass.
    for (int mode : {0, 3}) {
        MenuContext::Get().openMode = mode;
        cPage* page = Active<cPage>(cPage::kHudId);
        ASSERT_NE(page, nullptr);
        StepWith(page, 0, kDown);
        StepWith(page, 0, kDown);
        StepWith(page, kDecide);
        if (mode == 3) {
            // Edit states are numbered by item, starting at kEditFirst. The casts let constants of
            // two enums be added as plain ints.
            EXPECT_EQ(page->GetState(), static_cast<int>(cPage::kEditFirst) + static_cast<int>(cPage::kSubtitleLanguage));
            EXPECT_EQ(Cues(cPage::kRefusedCue), 0);
        } else {
            EXPECT_EQ(page->GetState(), cPage::kList);
            EXPECT_EQ(Cues(cPage::kRefusedCue), 1);
        }
        page->Close();
        cues.clear();
    }
}

TEST_F(cGamePageTest, TheBrightnessSliderSetsTheGamma)
{
    cPage* page = Active<cPage>(cPage::kHudId);
    ASSERT_NE(page, nullptr);
    StepWith(page, kDecide);
    StepWith(page);
    // One step right from index 8 gives 9, the first step of the wider slope.
    StepWith(page, 0, HudMenuInput::kRight);
    EXPECT_EQ(page->GetValue(cPage::kBrightness), 9);
    EXPECT_FLOAT_EQ(gGameProgress.displayLevel, 0.025f);
    // The gamma follows the level as 1 + 5 * level, so 0.025 gives 1.125. It is set while the
    // slider moves, before anything is confirmed or saved.
    EXPECT_FLOAT_EQ(gGamma, 1.125f);
    page->Close();
}

// A brightness off the table's windows (index 16 shown) comes back as it
// was on "no", not as index 16's step.
TEST_F(cGamePageTest, NoWritesBackABrightnessBetweenTheSteps)
{
    // Set before the page opens, because the page takes the level to go back to from here. 0.5
    // fits no window and is shown as index 16, although that step stands for 0.2.
    gGameProgress.displayLevel = 0.5f;
    cPage* page = Active<cPage>(cPage::kHudId);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetValue(cPage::kBrightness), 16);
    StepWith(page, kDecide);
    StepWith(page);
    // Moving the slider works from the shown index, not from the stored level: 16 goes to 15,
    // which is 0.175.
    StepWith(page, 0, HudMenuInput::kLeft);
    EXPECT_FLOAT_EQ(gGameProgress.displayLevel, 0.175f);
    StepWith(page, kDecide);
    StepWith(page);
    StepWith(page);
    StepWith(page, kBack);
    ASSERT_EQ(page->GetState(), cPage::kQuestion);
    StepWith(page);
    Answer(cHudMenuPage::kAnswerNo);
    StepWith(page);
    EXPECT_EQ(page->GetValue(cPage::kBrightness), 16);
    // Going back through the index would give BrightnessAt(16), 0.2. The page must keep the
    // entered float itself, and has to send the gamma again too: 1 + 5 * 0.5 is 3.5.
    EXPECT_FLOAT_EQ(gGameProgress.displayLevel, 0.5f);
    EXPECT_FLOAT_EQ(gGamma, 3.5f);
    page->Close();
}

TEST_F(cGamePageTest, CancellingTheChooserRestoresTheEnteredStyle)
{
    gGameProgress.setting674 = 1;
    cPage* page = Active<cPage>(cPage::kHudId);
    ASSERT_NE(page, nullptr);
    for (int i = 0; i < 6; ++i)
        StepWith(page, 0, kDown); // item 6 sits in table row 6
    StepWith(page, kDecide);
    ASSERT_EQ(page->GetState(), cPage::kEditStyle);
    StepWith(page);
    ASSERT_NE(page->GetChooser(), nullptr);
    // The chooser is an object of its own and page steps don't move it, so the test steps both
    // until its opening is over and it takes keys.
    for (int i = 0; i < 20 && page->GetChooser()->IsIdle() == 0; ++i) {
        StepWith(page->GetChooser());
        StepWith(page);
    }
    StepWith(page, kNext);
    EXPECT_EQ(page->GetValue(cPage::kHudStyle), 2);
    // The chooser moves to the new style over several frames; waiting for idle lets the next press
    // find it at rest.
    for (int i = 0; i < 30 && page->GetChooser()->IsIdle() == 0; ++i)
        StepWith(page->GetChooser());
    // Two presses without a chooser step in between. However many of them it takes, cancelling has
    // to return to the style held on entry.
    StepWith(page, HudMenuInput::kPrevPageA);
    StepWith(page, HudMenuInput::kPrevPageA);
    for (int i = 0; i < 30 && page->GetChooser()->IsIdle() == 0; ++i)
        StepWith(page->GetChooser());
    StepWith(page, kBack);
    // The value is back in the same step as the cancel, while the chooser may still be closing.
    EXPECT_EQ(page->GetValue(cPage::kHudStyle), 1);
    EXPECT_EQ(gGameProgress.setting674, 1u);
    // The chooser can disappear in any of these passes, so its pointer is fetched and checked anew
    // each time.
    for (int i = 0; i < 40 && page->GetState() == cPage::kEditStyle; ++i) {
        if (page->GetChooser() != nullptr)
            StepWith(page->GetChooser());
        StepWith(page);
    }
    EXPECT_EQ(page->GetState(), cPage::kList);
    EXPECT_EQ(page->GetChooser(), nullptr);
    page->Close();
}

TEST_F(cGamePageTest, BackInContextModeFourAlwaysAsks)
{
    // Nothing is edited in either case. Mode 4 still goes to the question state, while mode 0
    // starts leaving in the step that reads the back key.
    const std::pair<int, int> cases[] = {{4, cPage::kQuestion}, {0, cPage::kLeaving}};
    for (const auto& [mode, state] : cases) {
        MenuContext::Get().openMode = mode;
        cPage* page = Active<cPage>(cPage::kHudId);
        ASSERT_NE(page, nullptr);
        StepWith(page, kBack);
        EXPECT_EQ(page->GetState(), state) << mode;
        page->Close();
    }
}

TEST_F(cGamePageTest, InContextModeFourTheQuestionSavesWithoutChangesAndAfterNo)
{
    MenuContext::Get().openMode = 4;
    cPage* page = Active<cPage>(cPage::kHudId);
    ASSERT_NE(page, nullptr);
    StepWith(page, kBack);
    StepWith(page);
    EXPECT_EQ(gSave.requests, 1) << "no value changed: the save starts at once";
    // The question state is entered, but with no change it goes on to the save without opening a
    // window.
    EXPECT_TRUE(HudSystem::WindowCalls().empty());
    page->Close();

    // A second page, this time with brightness moved from 8 to 9. The save count isn't reset in
    // between, so it stands at 2 after this one.
    page = Active<cPage>(cPage::kHudId);
    ASSERT_NE(page, nullptr);
    StepWith(page, kDecide);
    StepWith(page);
    StepWith(page, 0, HudMenuInput::kRight);
    StepWith(page, kDecide);
    StepWith(page);
    StepWith(page);
    StepWith(page, kBack);
    ASSERT_EQ(page->GetState(), cPage::kQuestion);
    StepWith(page);
    Answer(cHudMenuPage::kAnswerNo);
    StepWith(page);
    // In mode 4 a no still saves: it takes the edit back first, so what gets stored is level 0
    // again.
    EXPECT_EQ(gSave.requests, 2);
    EXPECT_EQ(page->GetValue(cPage::kBrightness), 8) << "the edit value went back";
    EXPECT_FLOAT_EQ(gGameProgress.displayLevel, 0.0f);
    page->Close();
}

TEST_F(cGamePageTest, YesAfterAStyleChangeRestartsTheHud)
{
    cPage* page = Active<cPage>(cPage::kHudId);
    ASSERT_NE(page, nullptr);
    for (int i = 0; i < 6; ++i)
        StepWith(page, 0, kDown);
    StepWith(page, kDecide);
    StepWith(page);
    for (int i = 0; i < 20 && page->GetChooser()->IsIdle() == 0; ++i)
        StepWith(page->GetChooser());
    StepWith(page, kNext);
    for (int i = 0; i < 30 && page->GetChooser()->IsIdle() == 0; ++i)
        StepWith(page->GetChooser());
    StepWith(page, kDecide);
    // The style hook runs on the chooser's decide, ahead of the save question. The HUD restart is
    // kept back until that question is answered with yes.
    EXPECT_EQ(gStyle, 1);
    for (int i = 0; i < 40 && page->GetState() == cPage::kEditStyle; ++i) {
        if (page->GetChooser() != nullptr)
            StepWith(page->GetChooser());
        StepWith(page);
    }
    StepWith(page);
    StepWith(page, kBack);
    ASSERT_EQ(page->GetState(), cPage::kQuestion);
    StepWith(page);
    Answer(cHudMenuPage::kAnswerYes);
    StepWith(page);
    // One restart and one save, both in the step that reads the answer.
    EXPECT_EQ(gRestarts, 1);
    EXPECT_EQ(gSave.requests, 1);
    page->Close();
}

// The page draws its values: the language, voice and HUD-style pictures,
// a value cursor for each two-choice row, and the language arrows only
// where the items can be changed.
TEST_F(cGamePageTest, TheValuesAreDrawn)
{
    // Set before the page is made, since these are the values it has to draw. Language value 4
    // uses picture 3, one less, while voice 1 uses picture 1 directly.
    gGameProgress.optionValue = 4;
    gGameProgress.voiceSelection = 1;
    gGameProgress.setting674 = 2;
    // The pictures must be the same in both modes; part 214 is the one thing expected to differ.
    for (int mode : {0, 3}) {
        SCOPED_TRACE(mode);
        MenuContext::Get().openMode = mode;
        cPage* page = Active<cPage>(cPage::kHudId);
        ASSERT_NE(page, nullptr);
        cHudWork* w = page->GetLayoutElement();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->GetPartPattern(cPage::kLanguagePart), cPage::kLanguagePattern);
        EXPECT_EQ(w->GetPartCell(cPage::kLanguagePart), 3) << "French";
        EXPECT_EQ(w->GetPartCell(cPage::kVoicePart), 1);
        EXPECT_EQ(w->GetPartPattern(cPage::kStylePart), cPage::kStylePattern);
        EXPECT_EQ(w->GetPartCell(cPage::kStylePart), 69);
        EXPECT_EQ(w->IsPartVisible(214), mode == 3 ? 1 : 0);
        // Every two-choice row needs its cursor, in mode 0 too, where items 2 to 4 can't be
        // edited.
        for (int r = 0; r < cPage::kChoiceRows; ++r)
            EXPECT_NE(page->GetValueCursor(r), nullptr);
        page->Close();
        HudWorkManager::KillDead();
    }
}

} // namespace game_page_test
