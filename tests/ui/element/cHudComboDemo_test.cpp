// The combo demo on a fixture layout and a combo layout file of our own
// writer: the icon loop's timing, the patterns of the pair, the pair
// without weapons, the description and a row the pair does not have.

#include "ListTestSupport.h"

#include "fixtures/CllWriter.h"
#include "hw/input/KeyCode.h"
#include "hw/input/cInputMapper.h"
#include "ui/element/ComboLayout.h"
#include "ui/element/HudId.h"
#include "ui/element/HudKeyGlyphTable.h"
#include "ui/element/cHudComboDemo.h"
#include "ui/element/cHudMessageStack.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace list_test;

// Steps the combo demo frame by frame over a layout built in memory and reads its icon part 10,
// its countdown and the top of the message stack. SetUp binds the layout to the built bytes and
// hands it to the demo class before the demo is created; TearDown takes the pointer back, since
// the layout dies with the fixture. Each Step names the hand weapon, the foot weapon and the row,
// and FramesToNextIcon counts Steps until something about the icon changes.
class cComboDemoTest : public cListElements {
protected:
    void SetUp() override
    {
        cListElements::SetUp();
        HudWorkFactory::SetTestCreator(nullptr);
        cHudMessageStack::Reset();
        ASSERT_EQ(RegisterFor(0x60038003u, {Numbered(3, {10, 21, 23, 300, 301, 302})}), 1);
        // Hand 2 / foot 6 (classes 1, 3): a row of three entries and a row
        // of one; hand 0 / foot 18 (classes 0, 8): one row of two.
        file = fixtures::BuildCll({{1, 3, {{0, 0, 4, {1005, 7, 2003}}, {0, 0, 2, {3001}}}},
                                   {0, 8, {{0, 0, 1, {2, 1004}}}}});
        ASSERT_EQ(layout.Bind(file.data(), file.size()), 1);
        cHudComboDemo::SetLayout(&layout);
        demo = dynamic_cast<cHudComboDemo*>(HudWorkManager::Create(0x60038003u, 40, -1));
        ASSERT_NE(demo, nullptr);
    }
    void TearDown() override
    {
        cHudComboDemo::SetLayout(nullptr);
        HudVariant::Set(0);
        cHudMessageStack::Reset();
        cListElements::TearDown();
    }
    // Steps until the icon changes or `limit` frames pass; the frames taken.
    int FramesToNextIcon(int hand, int foot, int row, int limit = 400)
    {
        // Taken before the first Step, so a change on that Step returns 1. The entry is compared
        // as well, because two neighbouring entries could share pattern and cell.
        const int pattern = demo->GetPartPattern(10), cell = demo->GetPartCell(10), entry = demo->GetEntry();
        for (int f = 1; f <= limit; ++f) {
            demo->Step(hand, foot, 0, 0, row);
            if (demo->GetPartPattern(10) != pattern || demo->GetPartCell(10) != cell || demo->GetEntry() != entry)
                return f;
        }
        // No change within the limit. The default of 400 is well above the longest wait expected
        // here, 181, so -1 means the icon is stuck.
        return -1;
    }
    // Declared before the layout and therefore destroyed after it, so the bytes outlive the layout
    // bound to them.
    fixtures::Bytes file;
    ComboLayout layout;
    cHudComboDemo* demo = nullptr;
};

// With the keyboard, parts 21 and 23 take the width class of the glyphs
// of the keys bound to actions 40 and 41; with the pad they are hidden.
TEST_F(cComboDemoTest, KeyGlyphPartsTakeTheirKeysWidth)
{
    // The mapper is global, so the old bindings are kept here and set again in the last two lines.
    const int saved40 = gInputMapper.GetBinding(40, 0), saved41 = gInputMapper.GetBinding(41, 0);
    gInputMapper.SetBinding(40, 0, kKeyEscape);
    gInputMapper.SetBinding(41, 0, kKeyW);
    const KeyGlyphEntry* wide = HudSystem::GetKeyGlyph(40, 0);
    ASSERT_NE(wide, nullptr);
    // With a width class of 1 the scaled and the unscaled part would be equal and the check below
    // would prove nothing.
    ASSERT_GT(wide->widthClass, 1);
    demo->ResetPartScale(21);
    demo->ResetPartScale(23);
    const float fileA = demo->GetPartBaseScale(21).x, fileB = demo->GetPartBaseScale(23).x;
    // The second pass shows that the width multiplies the layout's scale and not the last result:
    // a class of 2 has to give twice the scale both times, not four times.
    for (int repeat = 0; repeat < 2; ++repeat) {
        demo->OnInputModeChanged(0);
        EXPECT_EQ(demo->IsPartVisible(21), 1);
        EXPECT_FLOAT_EQ(demo->GetPartBaseScale(21).x, fileA * static_cast<float>(wide->widthClass)) << repeat;
        const float narrow = static_cast<float>(HudSystem::GetKeyGlyph(41, 0)->widthClass);
        EXPECT_FLOAT_EQ(demo->GetPartBaseScale(23).x, fileB * narrow);
    }
    demo->OnInputModeChanged(1);
    EXPECT_EQ(demo->IsPartVisible(21), 0);
    gInputMapper.SetBinding(40, 0, saved40);
    gInputMapper.SetBinding(41, 0, saved41);
}

TEST_F(cComboDemoTest, IconsLoopFortyFramesApartWithALongPauseOnTheLast)
{
    demo->Reset();
    EXPECT_EQ(demo->GetPartPattern(10), cHudComboDemo::kIdlePattern);
    EXPECT_EQ(demo->GetPartCell(10), cHudComboDemo::kIdleCell);
    struct Icon {
        int frames, pattern, cell;
    };
    // 1005: the foot weapon 6's pattern; 7: the hand weapon 2's; 2003: 870.
    const Icon icons[] = {{2, 875, 5}, {41, 872, 7}, {41, 870, 3}, {181, 875, 5}, {41, 872, 7}};
    // The cell is the code modulo 1000, so 1005 gives 5 and 2003 gives 3. An icon's countdown runs
    // to 0 and the following Step changes the icon, hence 40 + 1 and, for the last one, 180 + 1.
    // The fourth and fifth rows are the loop starting over without the 2 frames of a reset.
    for (const Icon& icon : icons) {
        EXPECT_EQ(FramesToNextIcon(2, 6, 0), icon.frames);
        EXPECT_EQ(demo->GetPartPattern(10), icon.pattern);
        EXPECT_EQ(demo->GetPartCell(10), icon.cell);
    }
    // Descriptions count from 1, so number 4 is the base plus 3.
    EXPECT_EQ(cHudMessageStack::Top(), 0x401000f7u + 3) << "base of hand 2 / foot 6, description 4";
}

TEST_F(cComboDemoTest, ARowOfOneEntryShowsItFor180FramesEachLoop)
{
    // The first icon appears on the second Step, as it does after a reset.
    demo->Step(2, 6, 0, 0, 1);
    demo->Step(2, 6, 0, 0, 1);
    EXPECT_EQ(demo->GetPartPattern(10), 871);
    EXPECT_EQ(demo->GetPartCell(10), 1);
    EXPECT_EQ(demo->GetCountdown(), cHudComboDemo::kLastIconFrames);
    // The only icon is followed by itself, so pattern, cell and entry stay equal and
    // FramesToNextIcon would return -1. The countdown going from 0 back to its full value is the
    // sign of the new loop.
    for (int f = 0; f < cHudComboDemo::kLastIconFrames; ++f)
        demo->Step(2, 6, 0, 0, 1);
    EXPECT_EQ(demo->GetCountdown(), 0);
    demo->Step(2, 6, 0, 0, 1);
    EXPECT_EQ(demo->GetCountdown(), cHudComboDemo::kLastIconFrames) << "shown again";
    EXPECT_EQ(demo->GetEntry(), 0);
}

TEST_F(cComboDemoTest, ThePairWithoutWeaponsStartsOnItsOwnPatternAndVariantText)
{
    // The reset in each pass starts the demo again from idle, which is why the first icon takes 2
    // frames both times. The row has description 1, so the text is the base itself.
    for (int variant : {0, 2}) {
        HudVariant::Set(variant);
        demo->ResetWithValue(7);
        EXPECT_EQ(demo->GetValue(), 7);
        EXPECT_EQ(FramesToNextIcon(0, 18, 0), 2);
        EXPECT_EQ(demo->GetPartPattern(10), cHudComboDemo::kPairFirstPattern);
        EXPECT_EQ(demo->GetPartCell(10), 2);
        EXPECT_EQ(FramesToNextIcon(0, 18, 0), 41);
        EXPECT_EQ(demo->GetPartPattern(10), 871) << "foot 18: the foot default";
        EXPECT_EQ(cHudMessageStack::Top(), variant == 0 ? 0x40100554u : 0x4010056eu);
    }
}

TEST_F(cComboDemoTest, ARowThePairLacksShowsNothing)
{
    struct Case {
        int hand, foot, row;
    };
    // Hand 2 / foot 6 has rows 0 and 1, so 2 and -1 are the first values outside. 50 Steps are far
    // more than the 2 after which an existing row shows its first icon.
    for (const Case& c : {Case{2, 6, 2}, Case{2, 6, -1}, Case{9, 7, 0}}) {
        demo->Reset();
        for (int f = 0; f < 50; ++f)
            demo->Step(c.hand, c.foot, 0, 0, c.row);
        EXPECT_EQ(demo->GetPartPattern(10), cHudComboDemo::kIdlePattern) << c.hand << " " << c.row;
        EXPECT_EQ(cHudMessageStack::Top(), 0u);
    }
}

TEST(ComboDemoTexts, DescriptionBasesByPair)
{
    struct Case {
        int hand, foot, handVariant, footVariant;
        std::uint32_t base;
    };
    // Hand 6 / foot 8 appears twice to show that the hand variant alone changes the base. 2/18 and
    // 4/6 get the same base as 0/0.
    const Case cases[] = {{0, 6, 0, 1, 0x40100050u}, {6, 8, 1, 0, 0x401002f0u}, {6, 8, 0, 0, 0x4010022eu},
                          {9, 0, 0, 0, 0x40100467u}, {18, 18, 0, 0, 0x4010053bu}, {0, 0, 0, 0, 0x40100000u},
                          {2, 18, 0, 0, 0x40100000u}, {4, 6, 0, 0, 0x40100000u}};
    for (const Case& c : cases)
        EXPECT_EQ(cHudComboDemo::DescriptionBase(c.hand, c.foot, c.handVariant, c.footVariant), c.base)
            << c.hand << "/" << c.foot;
}

} // namespace
