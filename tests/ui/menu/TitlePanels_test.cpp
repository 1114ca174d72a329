// The title panels on fixture layouts: the difficulty selector with its
// marker (file 0x001, scenes 10 and 12), the main menu panel and its two
// sub-menus (file 0x200, scenes 15, 17 and 18) and the switch (file 0x500).

#include "ui/element/ListTestSupport.h"

#include "state/GameProgress.h"
#include "sound/SoundApi.h"
#include "ui/menu/TitleSlideOffset.h"
#include "ui/menu/cTitleDifficultyPanel.h"
#include "ui/menu/cTitleMenuPanel.h"
#include "ui/menu/cTitleSwitchPanel.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace list_test;

// Checks the title screen's panels by feeding them input and reading back part visibility, cells,
// colours and play direction. The fixture registers the layouts and listens to the sound effect
// calls, and Make then creates the panel under test by its id. The difficulty panel also works on
// the global gGameProgress, so those tests set the record before creating it. The menu panel
// builds its sub-menus over several frames and must be updated before they can be read. Highlight
// parts, slide offsets and the blink are plain functions and are checked without a panel.
constexpr std::uint32_t kLeft = HudMenuInput::kLeft, kRightRepeat = HudMenuInput::kRightRepeat;

class cTitlePanelTest : public cListElements {
protected:
    void SetUp() override
    {
        cListElements::SetUp();
        HudWorkFactory::SetTestCreator(nullptr);
        // The main panel and both sub-menus share one part list, so part numbers such as 303 exist
        // in all three scenes and a test must ask the right element.
        const std::vector<int> menuParts = {50, 51, 100, 201, 202, 203, 204, 205, 206, 301, 302, 303, 304, 800, 801};
        ASSERT_EQ(RegisterFor(cTitleDifficultyPanel::kHudId,
                              {Numbered(10, {53, 55, 100, 101}), Numbered(12, {10, 20, 30, 40, 50})}),
                  1);
        ASSERT_EQ(RegisterFor(cTitleMenuPanel::kHudId,
                              {Numbered(15, menuParts), Numbered(17, menuParts), Numbered(18, menuParts)}),
                  1);
        ASSERT_EQ(RegisterFor(cTitleSwitchPanel::kThreeId, {Numbered(0, {1, 2, 11, 21, 31, 100, 101, 102, 200, 201})}),
                  1);
        // The observer captures this fixture, so it may not outlive it. The one it replaces is
        // kept for TearDown to put back.
        previous = SoundSetSeObserver([this](const SoundSeCall& c) {
            if (c.kind == SoundSeCall::kPlay)
                cues.push_back(c.cue);
        });
    }
    void TearDown() override
    {
        SoundSetSeObserver(previous);
        cListElements::TearDown();
    }
    // EXPECT_NE is used because an ASSERT cannot stand in a function that returns a value. On
    // failure the test goes on with null, so each caller has to ASSERT the result.
    template <typename T>
    T* Make(std::uint32_t id)
    {
        auto* w = dynamic_cast<T*>(HudWorkManager::Create(id, 20, -1));
        EXPECT_NE(w, nullptr);
        return w;
    }

    // Cue numbers in the order they were played; calls of other kinds are left out.
    std::vector<int> cues;
    SoundSeObserver previous;
};

TEST_F(cTitlePanelTest, DifficultyStopsAtTheEndsAndCuesOnlyAChange)
{
    // 4 is the highest difficulty, so the panel opens at its right end and a held right has
    // nowhere to go.
    gGameProgress.difficulty = 4;
    auto* panel = Make<cTitleDifficultyPanel>(cTitleDifficultyPanel::kHudId);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->GetMarker(), nullptr) << "Start makes the marker element";
    for (int i = 0; i < 3; ++i)
        StepWith(panel, 0, kRightRepeat);
    EXPECT_EQ(panel->GetSelected(), 4);
    EXPECT_EQ(panel->IsPartVisible(cTitleDifficultyPanel::kRightArrowPart), 0) << "no right arrow at 4";
    EXPECT_EQ(panel->IsPartVisible(cTitleDifficultyPanel::kLeftArrowPart), 1);
    EXPECT_TRUE(cues.empty()) << "holding right at the end plays nothing";

    StepWith(panel, 0, kLeft);
    EXPECT_EQ(panel->GetSelected(), 3);
    EXPECT_EQ(gGameProgress.difficulty, 3) << "written to the progress record";
    // The comparison covers the whole test: one cue for the step from 4 to 3 and none from the
    // three held rights before it.
    EXPECT_EQ(cues, std::vector<int>{cTitleDifficultyPanel::kChangeCue});
    EXPECT_EQ(panel->IsPartVisible(cTitleDifficultyPanel::kRightArrowPart), 1);
    EXPECT_EQ(panel->IsPartVisible(cTitleDifficultyPanel::kLeftArrowPart), 1);
    EXPECT_EQ(panel->GetPartCell(cTitleDifficultyPanel::kValuePart), 3);
}

TEST_F(cTitlePanelTest, DifficultyIsWrittenEveryFrameAndClampedFromARecordOutOfRange)
{
    // 9 lies past the top value. The first step brings it down to 4 and writes that back, although
    // no key was pressed.
    gGameProgress.difficulty = 9;
    auto* panel = Make<cTitleDifficultyPanel>(cTitleDifficultyPanel::kHudId);
    ASSERT_NE(panel, nullptr);
    StepWith(panel);
    EXPECT_EQ(panel->GetSelected(), 4);
    EXPECT_EQ(gGameProgress.difficulty, 4) << "opening the selector alone sets the record";
    panel->Close();
}

TEST_F(cTitlePanelTest, ASubMenuAskedForOnTheOpeningFrameShowsOnTheThird)
{
    auto* panel = Make<cTitleMenuPanel>(cTitleMenuPanel::kHudId);
    ASSERT_NE(panel, nullptr);
    // The request comes before the first Update, when no sub-menu exists yet, so the panel has to
    // remember it.
    panel->SelectSubItemA(1, -1);
    int shownOn = 0;
    // Counts frames until sub-menu A exists. The limit of five ends the loop if it does not
    // appear, and shownOn then stays 0 and fails the check.
    for (int frame = 1; frame <= 5 && shownOn == 0; ++frame) {
        panel->Update();
        if (panel->GetSubMenuA() != nullptr)
            shownOn = frame;
    }
    EXPECT_EQ(shownOn, 3);
    EXPECT_TRUE(Playing(panel->GetSubMenuA(), cTitleMenuPanel::HighlightPart(cTitleMenuPanel::kSubA, 1)));
    EXPECT_EQ(panel->GetSubMenuB(), nullptr);
}

TEST_F(cTitlePanelTest, ItemFlagThreeGreysPart303OfSubMenuAUntilSet)
{
    auto* panel = Make<cTitleMenuPanel>(cTitleMenuPanel::kHudId);
    ASSERT_NE(panel, nullptr);
    panel->SelectSubItemA(0, -1);
    for (int i = 0; i < 3; ++i)
        panel->Update();
    cHudWork* a = panel->GetSubMenuA();
    ASSERT_NE(a, nullptr);
    // Part 301 serves as the reference: it is not greyed, so its colour is what part 303 must
    // return to once flag 3 is set.
    const D3DXVECTOR4 layout = a->GetPartBaseColor(301);
    const D3DXVECTOR4 grey = a->GetPartBaseColor(303);
    EXPECT_NE(grey.x, layout.x) << "flag 3 clear: grey";
    EXPECT_EQ(grey.x, 130.0f) << "raw tint bytes";
    panel->SetItemEnabled(3);
    panel->Update();
    EXPECT_EQ(a->GetPartBaseColor(303).x, layout.x) << "flag 3 set: the layout colour";
    // Valid flags run from 0 to 4. 7 is ignored, and asking for it gives 0.
    panel->SetItemEnabled(7);
    EXPECT_EQ(panel->IsItemEnabled(7), 0) << "flags past 4 do nothing";
}

TEST_F(cTitlePanelTest, MainItemsLightTheirHighlightParts)
{
    const struct {
        int item, part;
    } cases[] = {{0, 201}, {3, 204}, {4, 206}, {5, 205}, {9, 201}};
    for (const auto& c : cases)
        EXPECT_EQ(cTitleMenuPanel::HighlightPart(cTitleMenuPanel::kMain, c.item), c.part) << "item " << c.item;
    auto* panel = Make<cTitleMenuPanel>(cTitleMenuPanel::kHudId);
    ASSERT_NE(panel, nullptr);
    panel->SelectItem(4, -1);
    EXPECT_FALSE(panel->GetPart(206)->playState.Has(IdPlayState::kReverse)) << "item 4 plays 206 forward";
    EXPECT_TRUE(panel->GetPart(205)->playState.Has(IdPlayState::kReverse)) << "the others play backward";
    // The second call passes 4, the item lit by the first. Its highlight must turn to backward
    // while that of item 5 turns to forward.
    panel->SelectItem(5, 4);
    EXPECT_FALSE(panel->GetPart(205)->playState.Has(IdPlayState::kReverse)) << "item 5 plays 205 forward";
    EXPECT_TRUE(panel->GetPart(206)->playState.Has(IdPlayState::kReverse));
}

TEST_F(cTitlePanelTest, SlideOffsetsByKindAndItem)
{
    const struct {
        int item, kind;
        // Numbers outside a kind's items still give an offset: item 7 of kind 0 gets 115 as item 0
        // does, and item -1 of kind 1 gets 60 as item 3 does. Kind 3 does not slide. The values
        // are whole numbers, so comparing floats exactly is fine.
        float offset;
    } cases[] = {{0, 0, 115}, {3, 0, -150}, {7, 0, 115}, {1, 1, -50}, {3, 1, 60}, {1, 2, -60}, {2, 2, 65},
                 {0, 3, 0},   {-1, 1, 60}};
    for (const auto& c : cases)
        EXPECT_EQ(TitleSlideOffset(c.item, c.kind), c.offset) << "item " << c.item << " kind " << c.kind;
}

TEST_F(cTitlePanelTest, SwitchStoresTheNegatedPositionAndShowsItsArrows)
{
    auto* sw = Make<cTitleSwitchPanel>(cTitleSwitchPanel::kThreeId);
    ASSERT_NE(sw, nullptr);
    EXPECT_EQ(sw->GetPosition(), 0) << "Start activates at the middle";
    EXPECT_EQ(sw->IsLoopCueOn(), 1);
    const struct {
        int a, s, cell, left, right;
    } cases[] = {{1, -1, 3, 1, 0}, {5, -1, 3, 1, 0}, {0, 0, 2, 1, 1}, {-1, 1, 1, 0, 1}};
    for (const auto& c : cases) {
        sw->SetPosition(c.a);
        EXPECT_EQ(sw->GetPosition(), c.s) << "a " << c.a;
        EXPECT_EQ(sw->GetPartCell(100), c.cell) << "a " << c.a;
        EXPECT_EQ(sw->IsPartVisible(101), c.left) << "a " << c.a;
        EXPECT_EQ(sw->IsPartVisible(102), c.right) << "a " << c.a;
    }
    sw->Close();
}

TEST(cTitleSwitchBlink, TheSelectedLabelBlinksThenGoesOut)
{
    // Indexed by the counter: lit up to 6, dark for one count at 7, lit once more at 8, and dark
    // from 9 on.
    const float expected[] = {1, 1, 1, 1, 1, 1, 1, 0, 1, 0, 0, 0};
    for (int counter = 0; counter < 12; ++counter)
        EXPECT_EQ(cTitleSwitchPanel::BlinkAlpha(counter), expected[counter]) << "counter " << counter;
}

} // namespace
