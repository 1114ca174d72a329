// The prompt bars on fixture layouts with a stand-in key glyph lookup: the
// save prompt bar (slot-0 glyphs, a wide glyph, re-centring without drift)
// the title prompts' reversed sense, and the controller diagram.

#include "ui/element/ListTestSupport.h"

#include "ui/menu/cControllerDiagramPanel.h"
#include "ui/menu/cPromptBar.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using namespace list_test;

// Differs from the plain key's pattern 91, so a test can tell which of the two glyphs a part
// received.
constexpr int kWidePattern = 90;

// Action 26: a wide key in slot 0; 27: a plain key; 29: nothing in slot 0,
// a key in slot 1; 19: a plain key.
int TestGlyphs(int action, int slot, cHudKeyGlyph* out)
{
    // The last value is the width in keys: 2 here makes the bar double the part's width, while a
    // plain key has 1.
    if (slot == 0 && action == 26) {
        *out = {kWidePattern, 5, 2};
        return 1;
    }
    if (slot == 0 && (action == 27 || action == 19)) {
        *out = {91, 6, 1};
        return 1;
    }
    // The key is offered in slot 1 only. A bar that looked beyond slot 0 would pick it up and
    // change part 12.
    if (slot == 1 && action == 29) {
        *out = {91, 7, 1};
        return 1;
    }
    // Without a key the output is left untouched, so the caller has to go by the return value.
    return 0;
}

class cPromptBarTest : public cListElements {
protected:
    void SetUp() override
    {
        cListElements::SetUp();
        // Comes after the base set-up. With no test creator in place the factory makes its own
        // elements, which the casts to cPromptBar rely on.
        HudWorkFactory::SetTestCreator(nullptr);
        SetHudKeyGlyphLookup(TestGlyphs);
        ASSERT_EQ(RegisterFor(cPromptBar::kSavePrompt, {Numbered(0, {3, 4, 10, 11, 12, 13, 14, 15, 16, 30, 40})}), 1);
        ASSERT_EQ(RegisterFor(cPromptBar::kTitlePromptA, {Numbered(5, {33}), Numbered(6, {33})}), 1);
    }
    void TearDown() override
    {
        // The lookup is global, so it is removed here and does not stay in force for other tests.
        SetHudKeyGlyphLookup(nullptr);
        cListElements::TearDown();
    }
    cPromptBar* Bar(std::uint32_t id)
    {
        auto* bar = dynamic_cast<cPromptBar*>(HudWorkManager::Create(id, 20, -1));
        EXPECT_NE(bar, nullptr);
        return bar;
    }
    static std::array<float, 6> Xs(cPromptBar* bar)
    {
        // Index 0 is part 10 and index 5 is part 40; the width test picks its two parts by these
        // positions.
        std::array<float, 6> xs{};
        const int parts[6] = {10, 12, 14, 15, 30, 40};
        for (int i = 0; i < 6; ++i)
            xs[i] = bar->GetPartBasePosition(parts[i]).x;
        return xs;
    }
};

TEST_F(cPromptBarTest, KeyboardGlyphsComeFromSlot0Only)
{
    cPromptBar* bar = Bar(cPromptBar::kSavePrompt);
    ASSERT_NE(bar, nullptr);
    // Taken before the first mode change, as the value that a missing glyph must leave alone.
    const int before = bar->GetPartPattern(12);
    bar->OnInputModeChanged(0);
    EXPECT_EQ(bar->GetPartPattern(14), kWidePattern);
    EXPECT_EQ(bar->GetPartPattern(16), 91);
    EXPECT_EQ(bar->GetPartPattern(12), before) << "action 29 has no key in slot 0: part 12 unchanged";
    // Mode 1 uses pattern 1 for these parts, and only the cell tells the buttons apart.
    bar->OnInputModeChanged(1);
    EXPECT_EQ(bar->GetPartPattern(12), 1);
    EXPECT_EQ(bar->GetPartCell(12), 2);
    EXPECT_EQ(bar->GetPartCell(14), 3);
    EXPECT_EQ(bar->GetPartCell(16), 1);
}

TEST_F(cPromptBarTest, AWideGlyphDoublesItsWidthAndMovesTheLabels)
{
    cPromptBar* bar = Bar(cPromptBar::kSavePrompt);
    ASSERT_NE(bar, nullptr);
    // Mode 1 comes first so that the width and positions are measured with a single-width glyph.
    bar->OnInputModeChanged(1);
    const float layoutWidth = bar->GetPartBaseScale(14).x;
    const std::array<float, 6> pad = Xs(bar);
    bar->OnInputModeChanged(0);
    EXPECT_EQ(bar->GetPartBaseScale(14).x, 2.0f * layoutWidth);
    const std::array<float, 6> keys = Xs(bar);
    // Part 40 follows half of part 14's added width; part 10 all of it.
    EXPECT_FLOAT_EQ(keys[5] - pad[5], layoutWidth * 0.5f);
    // With a layout width of 40 the glyph grows to 80: part 40 moves right by 20 and part 10 left
    // by 40.
    EXPECT_FLOAT_EQ(keys[0] - pad[0], -layoutWidth);
}

TEST_F(cPromptBarTest, SwitchingDevicesBackAndForthDoesNotDrift)
{
    cPromptBar* bar = Bar(cPromptBar::kSavePrompt);
    ASSERT_NE(bar, nullptr);
    // One switch each way gives the reference positions. The rounds below compare floats exactly,
    // so each switch has to work from the layout's positions; adding to the current ones would
    // gather an error.
    bar->OnInputModeChanged(0);
    const std::array<float, 6> keys = Xs(bar);
    bar->OnInputModeChanged(1);
    const std::array<float, 6> pad = Xs(bar);
    for (int i = 0; i < 3; ++i) {
        bar->OnInputModeChanged(0);
        EXPECT_EQ(Xs(bar), keys) << "round " << i;
        bar->OnInputModeChanged(1);
        EXPECT_EQ(Xs(bar), pad) << "round " << i;
    }
}

TEST_F(cPromptBarTest, TitlePromptsShowTheKeyGlyphForArgument1)
{
    cPromptBar* bar = Bar(cPromptBar::kTitlePromptA);
    ASSERT_NE(bar, nullptr);
    // The sense is the reverse of the save prompt: here 1 selects the key glyph and 0 the button.
    bar->OnInputModeChanged(1);
    EXPECT_EQ(bar->GetPartPattern(33), 91) << "the glyph of action 19";
    bar->OnInputModeChanged(0);
    EXPECT_EQ(bar->GetPartPattern(33), 1);
    EXPECT_EQ(bar->GetPartCell(33), 3);
}

} // namespace

namespace {

class cDiagramTest : public cListElements {
protected:
    void SetUp() override
    {
        cListElements::SetUp();
        HudWorkFactory::SetTestCreator(nullptr);
        ASSERT_EQ(RegisterFor(0x60102000u, {Numbered(0, {1})}), 1);
    }
};

TEST_F(cDiagramTest, TheDiagramPictureFollowsTheInputMode)
{
    auto* panel = dynamic_cast<cControllerDiagramPanel*>(HudWorkManager::Create(0x60102000u, 20, -1));
    ASSERT_NE(panel, nullptr);
    panel->ShowDiagram(0x60103000u, 1);
    EXPECT_EQ(panel->GetPartPattern(1), 385);
    EXPECT_EQ(panel->GetPartCell(1), 0);
    // Only the mode is passed, so the panel must remember the diagram it was given. The same
    // picture moves from cell 0 to cell 1.
    panel->OnInputModeChanged(0);
    EXPECT_EQ(panel->GetPartPattern(1), 385) << "the stored diagram";
    EXPECT_EQ(panel->GetPartCell(1), 1);
    // Mode 1 would select cell 0 if a diagram were drawn. The cell staying at 1 shows that the
    // part was left as it was.
    panel->ShowDiagram(cControllerDiagramPanel::kNoDiagram, 1);
    EXPECT_EQ(panel->GetPartCell(1), 1) << "0x60101000 shows nothing";
}

} // namespace
