// The ranking header on a fixture layout of file 0x500: the record's icon,
// kind and flags, the tabs, the empty notice and the fade of type 19.

#include "ListTestSupport.h"

#include "state/GameProgress.h"
#include "ui/element/cHudRankingHeader.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace list_test;

// Holds a header whose two layouts are already there. Game progress is global and is cleared on
// both sides of each test.
class cRankingHeaderTest : public cListElements {
protected:
    void SetUp() override
    {
        cListElements::SetUp();
        HudWorkFactory::SetTestCreator(nullptr);
        cGameProgress::Clear();
        // The first layout gets every part the tests look up: the icon, kind and flag parts, the
        // row from 100 to 107, and four tab pairs such as 400 with 500.
        std::vector<int> firstParts = {10, 12, 20, 30, 40};
        for (int p = 100; p <= 107; ++p)
            firstParts.push_back(p);
        for (int k = 0; k < 4; ++k)
            firstParts.insert(firstParts.end(), {400 + k, 500 + k});
        ASSERT_EQ(RegisterFor(cHudRankingHeader::kHudId,
                              {Numbered(0, {1}), Numbered(1, firstParts), Numbered(2, {11, 12, 13, 22, 100})}),
                  1);
        header = dynamic_cast<cHudRankingHeader*>(HudWorkManager::Create(cHudRankingHeader::kHudId, 40, -1));
        ASSERT_NE(header, nullptr);
        ASSERT_NE(header->GetFirst(), nullptr);
        ASSERT_NE(header->GetSecond(), nullptr);
    }
    void TearDown() override
    {
        cGameProgress::Clear();
        cListElements::TearDown();
    }
    cHudRankingHeader* header = nullptr;
};

TEST_F(cRankingHeaderTest, TheRecordTypeGivesTheIconAndTypeTwentyMovesIt)
{
    cHudWork* first = header->GetFirst();
    // Read before any record is set, so this is the height given by the layout file. Later cases
    // must come back to it.
    const float fileY = first->GetPartBasePosition(12).y;
    struct Case {
        int type, cell;
        bool back;
    };
    // Types 1 to 19 in this table use cell type - 1, so 7 gives 6. Type 20 keeps cell 20, hides
    // part 10 and moves the icon to y 75. Type 21 falls back to cell 0 and, coming right after 20,
    // shows that the move is undone.
    const Case cases[] = {{1, 0, true}, {2, 1, true}, {19, 18, true}, {20, 20, false}, {21, 0, true}, {7, 6, true}};
    for (const Case& c : cases) {
        header->SetRecord({c.type, 2, 0, 0}, 3);
        EXPECT_EQ(header->GetIconCell(), c.cell) << "type " << c.type;
        EXPECT_EQ(first->GetPartCell(12), c.cell) << "type " << c.type;
        EXPECT_EQ(first->IsPartVisible(10), c.back ? 1 : 0) << "type " << c.type;
        EXPECT_FLOAT_EQ(first->GetPartBasePosition(12).y, c.back ? fileY : 75.0f) << "type " << c.type;
        EXPECT_EQ(first->IsPartVisible(100), c.cell != 0 ? 1 : 0) << "type " << c.type;
        EXPECT_EQ(first->IsPartVisible(101), c.cell != 20 ? 1 : 0) << "type " << c.type;
    }
    // Type 2 showed part 101 in the loop above. With the hide flag it stays hidden for the same
    // type.
    header->SetHideFlag(1);
    header->SetRecord({2, 2, 0, 0}, 3);
    EXPECT_EQ(first->IsPartVisible(101), 0) << "the hide flag";
}

TEST_F(cRankingHeaderTest, KindFlagsAndTabs)
{
    cHudWork* first = header->GetFirst();
    cGameProgress::SetFlagSet1(3);
    struct Case {
        int kind, cell, kind3Part, openPart;
    };
    // Kinds 2, 3 and 4 are their own cells, and 9 falls back to cell 2. Part 102 shows for kinds 3
    // and 4, part 103 for kind 3 alone.
    const Case cases[] = {{3, 3, 1, 1}, {2, 2, 0, 0}, {4, 4, 1, 0}, {9, 2, 0, 0}};
    for (const Case& c : cases) {
        header->SetRecord({2, c.kind, 1, 0}, 1);
        EXPECT_EQ(header->GetKindCell(), c.cell) << "kind " << c.kind;
        EXPECT_EQ(first->GetPartCell(20), c.cell);
        EXPECT_EQ(first->IsPartVisible(102), c.kind3Part) << "kind " << c.kind;
        EXPECT_EQ(first->IsPartVisible(103), c.openPart) << "kind " << c.kind;
    }
    // The last record of the loop is still shown, with its third field 1 and its fourth 0. The two
    // flags therefore give opposite results in the checks that follow.
    EXPECT_EQ(first->GetPartCell(40), 3) << "flag A set";
    EXPECT_EQ(first->GetPartCell(30), 11) << "flag B clear";
    EXPECT_EQ(first->IsPartVisible(104), 1);
    EXPECT_EQ(first->IsPartVisible(105), 0);
    EXPECT_EQ(first->IsPartVisible(106), 0);
    EXPECT_EQ(first->IsPartVisible(107), 1);
    // Tab 1 is pair k = 2.
    for (int k = 0; k < 4; ++k) {
        // The pairs run backwards from the tabs: k = 3 - tab, so tab 1 plays 402 and 502, and tab
        // 0 plays 403 in the next test.
        EXPECT_EQ(Playing(first, 400 + k), k == 2) << k;
        EXPECT_EQ(Playing(first, 500 + k), k == 2) << k;
    }
}

TEST_F(cRankingHeaderTest, AnEmptyBoardShowsTheNoticeAndItsEndRestoresTheHeader)
{
    cHudWork* first = header->GetFirst();
    cHudWork* second = header->GetSecond();
    EXPECT_EQ(second->IsPartVisible(100), 0);
    // Part 13 is borrowed for the notice, so its own pattern and cell are kept here for comparison
    // after the notice ends.
    const int pattern = second->GetPartPattern(13), cell = second->GetPartCell(13);
    header->SetRecord({5, 2, 1, 1}, 0);
    header->SetEmpty(1);
    EXPECT_EQ(second->IsPartVisible(100), 1);
    EXPECT_EQ(second->GetPartPattern(13), 18);
    EXPECT_EQ(second->GetPartCell(13), 5);
    for (int p = 100; p <= 107; ++p)
        EXPECT_EQ(first->IsPartVisible(p), 0) << p;
    for (int k = 0; k < 4; ++k)
        EXPECT_FALSE(Playing(first, 400 + k)) << k;
    // Ending the notice must bring back the icon part and the tab animation from the record set
    // earlier, as no new SetRecord call follows.
    header->SetEmpty(0);
    EXPECT_EQ(second->IsPartVisible(100), 0);
    EXPECT_EQ(second->GetPartPattern(13), pattern);
    EXPECT_EQ(second->GetPartCell(13), cell);
    EXPECT_EQ(first->IsPartVisible(100), 1);
    EXPECT_TRUE(Playing(first, 403)) << "tab 0";
}

TEST_F(cRankingHeaderTest, TypeNineteenFadesOutInSteps)
{
    // Each SetRecord call moves the fade by one step of 0.1: three calls with type 19 take it from
    // 1 to 0.7. Twenty more would pass below zero, so it stops at exactly 0, and another type
    // raises it again to 0.1.
    for (int i = 0; i < 3; ++i)
        header->SetRecord({19, 2, 0, 0}, 3);
    EXPECT_NEAR(header->GetFade(), 0.7f, 1e-5f);
    for (int i = 0; i < 20; ++i)
        header->SetRecord({19, 2, 0, 0}, 3);
    EXPECT_EQ(header->GetFade(), 0.0f);
    header->SetRecord({3, 2, 0, 0}, 3);
    EXPECT_NEAR(header->GetFade(), 0.1f, 1e-5f);
}

TEST_F(cRankingHeaderTest, MarkCellsAndTheHeaderLine)
{
    cHudWork* second = header->GetSecond();
    // Marks 1 and 2 have cells 9 and 10. Both 0 and the unknown 5 give cell 8.
    const int marks[][2] = {{1, 9}, {2, 10}, {0, 8}, {5, 8}};
    for (const auto& m : marks) {
        header->SetMark(m[0]);
        EXPECT_EQ(second->GetPartCell(22), m[1]) << m[0];
    }
    header->SetHeaderVisible(0);
    EXPECT_EQ(second->IsPartVisible(11), 0);
    EXPECT_EQ(second->IsPartVisible(12), 0);
    header->SetHeaderVisible(1);
    EXPECT_EQ(second->IsPartVisible(11), 1);
    cHudWork* first = header->GetFirst();
    // Closing the header also closes both of its layouts, whose pointers were taken beforehand.
    header->Close();
    EXPECT_EQ(first->IsDead(), 1);
    EXPECT_EQ(second->IsDead(), 1);
}

} // namespace
