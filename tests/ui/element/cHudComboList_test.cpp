// The training combo list's rows on fixture layouts: their place among the
// slots with its fade and centre, the search for the row matching the
// entered commands, the weapon set's highlight, and the toggle hint's
// glyph parts by variant and input device.

#include "ListTestSupport.h"

#include "hw/math/cRandom.h"

#include "ui/element/ComboCommandTable.h"
#include "ui/element/HudTrainingSource.h"
#include "ui/element/cHudListToggleHint.h"
#include "ui/element/cHudTrainingDisplay.h"

#include <gtest/gtest.h>

namespace {

using namespace list_test;

// Eight actions of eight different combo classes.
constexpr std::int32_t kEightActions[] = {0, 1, 2, 3, 4, 5, 6, 7, 5716};

class cComboListTest : public cListElements {
protected:
    void SetUp() override
    {
        cListElements::SetUp();
        HudWorkFactory::SetTestCreator(nullptr);
        HudTrainingSource::Reset();
        cHudTrainingDisplay::SetListShown(1);
        cHudTrainingSource& s = HudTrainingSource::Get();
        s.present = 1;
        s.actions = kEightActions;
        ASSERT_EQ(RegisterFor(cHudTrainingDisplay::kHudId, {Numbered(200, {1})}), 1);
        ASSERT_EQ(RegisterFor(cHudComboList::kHudId,
                              {Numbered(400, {1, 10, 11, 12, 13, 14, 15, 16, 30, 31, 100, 101}),
                               Numbered(402, {1, 2, 10, 11, 20, 21, 22, 23, 24, 25, 26, 27, 28}),
                               Numbered(403, {1, 901}), Numbered(440, {11, 13, 110, 120})}),
                  1);
        display = dynamic_cast<cHudTrainingDisplay*>(HudWorkManager::Create(cHudTrainingDisplay::kHudId, 60, -1));
        ASSERT_NE(display, nullptr);
        Frames(3);
        list = display->GetList();
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->GetRowCount(), 8);
    }
    void TearDown() override
    {
        ComboCommandTable::Install(nullptr, 0);
        HudTrainingSource::Reset();
        cHudTrainingDisplay::SetListShown(1);
        cListElements::TearDown();
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            display->Update();
            if (cHudComboList* l = display->GetList()) {
                l->Update(0);
                for (int r = 0; r < l->GetRowCount(); ++r)
                    l->GetRow(r)->Update();
            }
        }
    }
    cHudComboRow* Row(int i) const { return dynamic_cast<cHudComboRow*>(list->GetRow(i)); }
    cHudTrainingDisplay* display = nullptr;
    cHudComboList* list = nullptr;
};

TEST_F(cComboListTest, RowsFadeAtTheEndsAndTheMiddleSlotIsCentred)
{
    for (int i = 0; i < list->GetRowCount(); ++i) {
        cHudComboRow* row = Row(i);
        const int slot = row->GetIndex();
        SCOPED_TRACE(slot);
        EXPECT_FLOAT_EQ(row->GetSlotPosition(), static_cast<float>(slot));
        EXPECT_FLOAT_EQ(row->GetLookAlpha(), slot == 0 || slot >= 8 ? 0.0f : 1.0f);
        EXPECT_FLOAT_EQ(row->GetLookBlend(), slot == 4 ? 1.0f : 0.0f);
        EXPECT_EQ(row->IsCentred(), slot == 4 ? 1 : 0);
    }
    // A slow move from slot 4 to slot 5: half way the row is still centred
    // by neither rule and blends half.
    cHudComboRow* row = nullptr;
    for (int i = 0; i < list->GetRowCount(); ++i)
        if (Row(i)->GetIndex() == 4)
            row = Row(i);
    ASSERT_NE(row, nullptr);
    row->SetDuration(4.0f);
    row->SetIndex(5, 0);
    row->Update();
    row->Update();
    row->Update();
    EXPECT_FLOAT_EQ(row->GetSlotPosition(), 4.5f);
    EXPECT_FLOAT_EQ(row->GetLookBlend(), 0.5f);
    EXPECT_EQ(row->IsCentred(), 0);
}

// A rebuilt list starts on a random main-form row among rows 3 ..
// count - 4: the (r + 1)-th one there, r drawn among all main-form actions.
TEST_F(cComboListTest, RebuildStartsOnARandomMainFormRow)
{
    // Twelve actions; 64 (bit 6) is an alternate form and never chosen.
    static constexpr std::int32_t kTwelve[] = {0, 1, 2, 64, 3, 4, 5, 6, 7, 8, 9, 10, 5716};
    HudTrainingSource::Get().actions = kTwelve;
    for (std::uint32_t seed : {1u, 77u, 4000u, 123456u, 99999999u}) {
        gRandom.SetSeed(seed);
        cRandom copy(gRandom);
        const int r = static_cast<int>(copy.RangeUInt(0, 10));
        list->Rebuild();
        ASSERT_EQ(list->GetRowCount(), 12);
        // Rows 4..8 are the main forms in the walk (row 3 is 64).
        EXPECT_EQ(list->GetCursorIndex(), r < 5 ? 4 + r : 8) << seed << " r " << r;
    }
}

TEST_F(cComboListTest, TheMatchNearestTheCursorWinsAboveBeforeBelow)
{
    const std::int32_t codes[] = {7, 8, 0};
    cHudTrainingSource& s = HudTrainingSource::Get();
    struct Case {
        int cursor;
        std::vector<int> matching;
        int selected;
    };
    const Case cases[] = {{4, {1, 5}, 5}, {2, {1, 5}, 1}, {3, {2, 4}, 2}, {6, {6}, 6}, {0, {7}, 7}};
    for (const Case& c : cases) {
        list->Rebuild();
        for (int i = 0; i < list->GetRowCount(); ++i)
            Row(i)->SetCommands(nullptr, 0, 3);
        for (int i : c.matching)
            Row(i)->SetCommands(codes, 2, 3);
        list->SetCursor(c.cursor, 1);
        s.inputs[0] = 7;
        s.inputCount = 1;
        list->MatchInputs();
        for (int f = 0; f < 60; ++f)
            list->Update(1); // the cursor steps to the selection
        EXPECT_EQ(list->GetCursorIndex(), c.selected) << "cursor " << c.cursor;
    }
    // In the air (taken as the input count grows): a row for the ground
    // does not match.
    s.inAir = 1;
    Row(3)->SetCommands(codes, 2, 1);
    list->SetCursor(3, 1);
    s.inputs[1] = 8;
    s.inputCount = 2;
    Frames(60);
    EXPECT_EQ(list->GetCursorIndex(), 7) << "a ground row does not match in the air";
}

TEST_F(cComboListTest, RowsTakeTheirCommandsFromTheTableByClass)
{
    // Actions 1 and 5 are classes 16 and 17; class 16 only on the ground.
    ComboCommandRow rows[4];
    rows[0].comboClass = 16;
    rows[0].groundAirMask = 1;
    rows[0].codes[0] = 7;
    rows[0].codes[1] = 8;
    rows[1].comboClass = 17;
    rows[1].codes[0] = 7;
    rows[1].codes[1] = 9;
    rows[3].comboClass = 5; // behind the end of the table
    rows[3].codes[0] = 7;
    ComboCommandTable::Install(rows, 4);
    EXPECT_EQ(ComboCommandTable::Find(5), nullptr);
    list->Rebuild();
    cHudTrainingSource& s = HudTrainingSource::Get();
    s.inputs[0] = 7;
    s.inputCount = 1;
    list->SetCursor(0, 1);
    list->MatchInputs();
    for (int f = 0; f < 60; ++f)
        list->Update(1);
    EXPECT_EQ(list->GetCursorIndex(), 1) << "class 16 matches 7";
    s.inputs[1] = 9;
    s.inputCount = 2;
    list->MatchInputs();
    for (int f = 0; f < 60; ++f)
        list->Update(1);
    EXPECT_EQ(list->GetCursorIndex(), 5) << "only class 17 matches 7, 9";
    EXPECT_EQ(Row(2)->MatchCommands(0, s.inputs, 1), 0) << "a class without a row matches nothing";
    EXPECT_EQ(Row(1)->MatchCommands(1, s.inputs, 1), 0) << "class 16 is for the ground";
}

TEST_F(cComboListTest, TheWeaponSetChoosesTheRowsHighlight)
{
    for (int i = 0; i < list->GetRowCount(); ++i)
        EXPECT_EQ(Row(i)->GetHighlightMode(), 2);
    cHudTrainingSource& s = HudTrainingSource::Get();
    s.activeSet = 1;
    Frames(4);
    ASSERT_EQ(display->GetList()->GetRowCount(), 8);
    list = display->GetList();
    for (int i = 0; i < list->GetRowCount(); ++i)
        EXPECT_EQ(Row(i)->GetHighlightMode(), 3) << i;
}

TEST_F(cComboListTest, TheToggleHintShowsTheKeyOfItsVariantOnTheDevice)
{
    auto* hint = dynamic_cast<cHudListToggleHint*>(display->GetHint());
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->GetVariant(), 1) << "the list is shown: the hide key";
    struct Case {
        int variant, device, pad, keyboard, shownPart;
    };
    for (const Case& c : {Case{0, 1, 1, 0, 10}, Case{0, 0, 0, 1, 21}, Case{1, 1, 1, 0, 11}, Case{1, 0, 0, 1, 24}}) {
        hint->SetVariant(c.variant);
        hint->OnInputModeChanged(c.device);
        SCOPED_TRACE(c.variant * 10 + c.device);
        EXPECT_EQ(hint->IsPartVisible(1), c.pad);
        EXPECT_EQ(hint->IsPartVisible(2), c.keyboard);
        for (int part : {10, 11, 21, 24}) {
            if (part != 21 || c.shownPart != 21) {
                EXPECT_EQ(hint->IsPartVisible(part), part == c.shownPart ? 1 : 0) << part;
            }
        }
        EXPECT_FLOAT_EQ(hint->GetPartBasePosition(1).x, cHudListToggleHint::kHintX);
    }
}

} // namespace
