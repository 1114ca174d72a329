// The move list's combo form on fixture layouts and a combo layout of our
// own writer: one row a layout row of the pair, the counts capped at 999
// and hidden for special finishers, nothing for a pair without rows.

#include "ListTestSupport.h"

#include "fixtures/CllWriter.h"
#include "state/GameProgress.h"
#include "ui/element/ComboLayout.h"
#include "ui/element/cHudListEntry.h"
#include "ui/element/cHudTechniqueList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace list_test;

// Fills the move list from a combo layout held in memory and checks which rows it makes and how
// they show their use counts. SetUp registers the element layouts, writes the combo file, binds it
// and creates the list, and the tests then call BuildCombos on it. Use counters and flags live in
// the global progress state, which is cleared before and after each test.
class cTechniqueCombosTest : public cListElements {
protected:
    void SetUp() override
    {
        cListElements::SetUp();
        HudWorkFactory::SetTestCreator(nullptr);
        cGameProgress::Clear();
        const auto slots = {1, 30, 100, 101, 102, 103, 104, 105, 106, 200, 201, 300, 301};
        std::vector<int> rowParts = {1, 2, 100, 101, 102, 103};
        for (int p = 11; p <= 29; ++p)
            rowParts.push_back(p);
        ASSERT_EQ(RegisterFor(cHudTechniqueList::kHudId, {Numbered(1, slots), Numbered(4, rowParts)}), 1);
        ASSERT_EQ(RegisterFor(cHudTechniqueList::kEntryId, {Numbered(999, {1})}), 1);
        ASSERT_EQ(RegisterFor(cHudTechniqueList::kSourceId, {Numbered(500, {1, 2})}), 1);
        // Hand 2 / foot 0 (classes 1, 0): combos 12, 5248 + 15 (a
        // finisher) and 5248 + 3.
        file = fixtures::BuildCll({{1, 0, {{12, 0, 1, {1}}, {5248, 15, 1, {2}}, {5248, 3, 1, {3}}}}});
        // A layout that does not bind ends SetUp here, before a list is created.
        ASSERT_EQ(layout.Bind(file.data(), file.size()), 1);
        list = dynamic_cast<cHudTechniqueList*>(HudWorkManager::Create(cHudTechniqueList::kHudId, 20, -1));
        ASSERT_NE(list, nullptr);
    }
    void TearDown() override
    {
        cGameProgress::Clear();
        cListElements::TearDown();
    }
    // Declared before the layout and so destroyed after it: the bytes passed to Bind exist for as
    // long as the layout does.
    fixtures::Bytes file;
    ComboLayout layout;
    cHudTechniqueList* list = nullptr;
};

TEST_F(cTechniqueCombosTest, OneRowALayoutRowWithItsCount)
{
    // 1234 uses go past the cap of 999, while action 5251, which is 5248 + 3, stays below it with
    // 7.
    for (int i = 0; i < 1234; ++i)
        cGameProgress::CountMoveUse(12);
    for (int i = 0; i < 7; ++i)
        cGameProgress::CountMoveUse(5251);
    list->BuildCombos(layout, 2, 0, 0, 0);
    ASSERT_EQ(list->IsComboList(), 1);
    ASSERT_EQ(list->GetEntryCount(), 3);
    struct Case {
        int combo;
        bool counted;
        int units, tens, hundreds;
    };
    // Rows keep the order of the layout and are not sorted by number. Part 101 holds the units,
    // 102 the tens and 103 the hundreds, so 7 reads 7, 0, 0. The finisher 5263 is 5248 + 15 and
    // shows no count.
    const Case cases[] = {{12, true, 9, 9, 9}, {5263, false, 0, 0, 0}, {5251, true, 7, 0, 0}};
    for (int i = 0; i < 3; ++i) {
        const cHudListEntry* entry = list->GetEntry(i);
        ASSERT_NE(entry, nullptr);
        cHudListItem* row = entry->GetVisual();
        ASSERT_NE(row, nullptr);
        SCOPED_TRACE(cases[i].combo);
        EXPECT_EQ(entry->GetData0(), cases[i].combo);
        EXPECT_EQ(row->IsPartVisible(100), 0);
        EXPECT_EQ(row->IsPartVisible(101), cases[i].counted ? 1 : 0);
        if (cases[i].counted) {
            EXPECT_EQ(row->GetPartCell(101), cases[i].units);
            EXPECT_EQ(row->GetPartCell(102), cases[i].tens);
            EXPECT_EQ(row->GetPartCell(103), cases[i].hundreds);
        }
    }
    // The flag is read before the press, so the check holds whatever its starting value is.
    const int flag = cGameProgress::TestFlagSet3(12);
    HudMenuDirection = HudMenuInput::kRight;
    EXPECT_EQ(list->ToggleSelected(), 0) << "combos are not switched";
    HudMenuDirection = 0;
    EXPECT_EQ(cGameProgress::TestFlagSet3(12), flag);
    EXPECT_EQ(cHudTechniqueList::IsFinisher(5248 + 25), 1);
    // The finisher offsets repeat in a second block of 26: 26 + 16 counts as 16 does.
    EXPECT_EQ(cHudTechniqueList::IsFinisher(5248 + 26 + 16), 1);
    EXPECT_EQ(cHudTechniqueList::IsFinisher(5248 + 14), 0);
    EXPECT_EQ(cHudTechniqueList::IsFinisher(15), 0) << "ordinary combos always count";
}

TEST_F(cTechniqueCombosTest, APairWithoutRowsListsNothing)
{
    list->BuildCombos(layout, 2, 0, 0, 0);
    // The first call has already made three rows, so a count of 0 shows that building for an
    // unknown pair also removes the old ones.
    list->BuildCombos(layout, 9, 8, 0, 0);
    EXPECT_EQ(list->GetEntryCount(), 0);
    list->BuildTechniques();
    EXPECT_EQ(list->IsComboList(), 0);
}

} // namespace
