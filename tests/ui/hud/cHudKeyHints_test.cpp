// The help icon's cell by kind and input mode, on a fixture layout.

#include "ui/element/ListTestSupport.h"

#include "ui/hud/cHudKeyHints.h"

#include <gtest/gtest.h>

namespace {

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
        ASSERT_EQ(RegisterFor(cHudHelpIcon::kHudId, {list_test::Numbered(408, {10})}), 1);
        HudInputDevice = 0;
    }
    void TearDown() override
    {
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
    icon->Set(1, 9, 5);
    HudInputDevice = 0;
    icon->Update();
    EXPECT_EQ(icon->GetPartCell(cHudHelpIcon::kCellPart), 5) << "kind 9 keeps cell 5";
}

} // namespace
