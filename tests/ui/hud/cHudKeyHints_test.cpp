// The help icon's cell by kind and input mode, on a fixture layout.

#include "ui/element/ListTestSupport.h"

#include "ui/hud/cHudKeyHints.h"

#include <gtest/gtest.h>

namespace {

// Each row gives a kind and its cell, then the cell expected for the pad (mode 1) and for the keys
// (mode 0). Kind 9 turns on the cell passed in: cell 0 becomes 6 or 18, while cell 5 stays 5 in
// both modes. Kind 10 is replaced even with cell 2, and kind 3 keeps its cell 8.
TEST(cHudHelpIconCells, ByKindAndMode)
{
    const struct {
        int kind, cell, pad, keys;
    } cases[] = {{4, 0, 9, 19}, {9, 0, 6, 18}, {10, 2, 6, 18}, {9, 5, 5, 5}, {11, 0, 7, 17}, {3, 8, 8, 8}};
    for (const auto& c : cases) {
        EXPECT_EQ(cHudHelpIcon::CellFor(c.kind, c.cell, 1), c.pad) << "kind " << c.kind << " cell " << c.cell;
        EXPECT_EQ(cHudHelpIcon::CellFor(c.kind, c.cell, 0), c.keys) << "kind " << c.kind << " cell " << c.cell;
    }
}

class cHelpIconTest : public list_test::cListElements {
protected:
    void SetUp() override
    {
        cListElements::SetUp();
        HudWorkFactory::SetTestCreator(nullptr);
        // The layout has to be registered before a test body calls Create. A failed assertion in
        // SetUp makes gtest skip the body, so no test runs on an icon without its layout.
        ASSERT_EQ(RegisterFor(cHudHelpIcon::kHudId, {list_test::Numbered(408, {10})}), 1);
        HudInputDevice = 0;
    }
    void TearDown() override
    {
        // The input device is a global that the test switches, so it goes back to 0 before the
        // next fixture starts.
        HudInputDevice = 0;
        cListElements::TearDown();
    }
};

TEST_F(cHelpIconTest, SetRecomputesOnTheNextKeyboardFrameAndFollowsThePad)
{
    auto* icon = dynamic_cast<cHudHelpIcon*>(HudWorkManager::Create(cHudHelpIcon::kHudId, 20, -1));
    ASSERT_NE(icon, nullptr);
    icon->Set(1, 4, 0);
    icon->Update();
    EXPECT_EQ(icon->GetCell(), 19);
    EXPECT_EQ(icon->GetPartCell(cHudHelpIcon::kCellPart), 19);
    HudInputDevice = 1;
    icon->Update();
    EXPECT_EQ(icon->GetPartCell(cHudHelpIcon::kCellPart), 9);
    // Kind, cell and device all change before a single Update. Had the icon kept kind 4 it would
    // show 19 here, so a 5 proves that the new kind and cell were both taken up.
    icon->Set(1, 9, 5);
    HudInputDevice = 0;
    icon->Update();
    EXPECT_EQ(icon->GetPartCell(cHudHelpIcon::kCellPart), 5) << "kind 9 keeps cell 5";
}

} // namespace

#include "hw/app/GameFlags.h"
#include "ui/element/cHudButtonGuide.h"

namespace {

int GuideKeyGlyph(int action, int, cHudKeyGlyph* out)
{
    out->pattern = 200 + action;
    out->cell = action % 8;
    out->widthClass = 1;
    return 1;
}

class cButtonGuideTest : public list_test::cListElements {
protected:
    void SetUp() override
    {
        cListElements::SetUp();
        HudWorkFactory::SetTestCreator(nullptr);
        ASSERT_EQ(RegisterFor(cHudButtonGuide::kId,
                              {list_test::Numbered(312, {1, 3, 10, 11, 20, 21, 30, 31, 40, 41, 50, 51, 100, 101, 102,
                                                         103, 104, 200})}),
                  1);
        SetHudKeyGlyphLookup(GuideKeyGlyph);
        HudInputDevice = 1;
    }
    void TearDown() override
    {
        // The lookup is a global hook, so it is taken out again together with the device setting.
        SetHudKeyGlyphLookup(nullptr);
        HudInputDevice = 0;
        cListElements::TearDown();
    }
};

// The guide lays out its type's labels and pictures: pad pictures, or the
// glyphs of the bound keys, in as many slots as the type has records.
TEST_F(cButtonGuideTest, TheGuideTypeShowsItsLabelsAndTheDevicesPictures)
{
    auto* guide = dynamic_cast<cHudButtonGuide*>(HudWorkManager::Create(cHudButtonGuide::kId, 100, -1));
    ASSERT_NE(guide, nullptr);
    guide->guideType = 4;
    guide->Update();
    EXPECT_EQ(guide->GetPartPattern(11), 18);
    EXPECT_EQ(guide->GetPartCell(11), 0);
    EXPECT_EQ(guide->GetPartCell(21), 1);
    struct {
        int device, icon, pattern, cell;
    } const cases[] = {{1, 20, 1, 1}, {1, 10, 1, 3}, {0, 20, 227, 3}, {0, 10, 226, 2}};
    // The device is handed to OnInputModeChanged directly, while the test leaves HudInputDevice at
    // 1. The pictures must therefore follow the argument, and the number of visible slots must
    // stay at two whichever device is named.
    for (const auto& c : cases) {
        guide->OnInputModeChanged(c.device);
        EXPECT_EQ(guide->GetPartPattern(c.icon), c.pattern) << c.device << " " << c.icon;
        EXPECT_EQ(guide->GetPartCell(c.icon), c.cell) << c.device << " " << c.icon;
        EXPECT_EQ(guide->IsPartVisible(100), 1);
        EXPECT_EQ(guide->IsPartVisible(101), 1);
        EXPECT_EQ(guide->IsPartVisible(102), 0) << "two records";
    }
    // The new type is laid out by the mode change alone, without another Update. The last row
    // above ended on device 0, so passing 1 is a real change.
    guide->guideType = 18;
    guide->OnInputModeChanged(1);
    EXPECT_EQ(guide->IsPartVisible(103), 1) << "four records";
    EXPECT_EQ(guide->GetPartCell(40), 12);
    EXPECT_EQ(guide->GetPartCell(31), 87);
    guide->Close();
}

} // namespace
