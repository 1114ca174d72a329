// The record rows, list, total and board on fixture layouts of their
// files: an empty board, rows filled and refused, the time caps.

#include "ListTestSupport.h"

#include "hw/debug/HwDebug.h"
#include "ui/RecordIconPattern.h"
#include "ui/element/cHudRecordList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace list_test;

// The list and the board are created under separate ids, but their layouts are all registered for
// the list's id.
constexpr std::uint32_t kListId = 0x50800012u, kBoardId = 0x50800015u;

class cRecordTest : public cListElements {
protected:
    void SetUp() override
    {
        cListElements::SetUp();
        HudWorkFactory::SetTestCreator(nullptr);
        // One set of parts serves the three row layouts 14, 16 and 17. Part 1 tells whether a row
        // is shown, 100 is the icon, and 142 to 145 are the time digits.
        const auto rowParts = {1, 100, 118, 119, 120, 121, 122, 123, 124, 140, 141, 142, 143, 144, 145};
        std::vector<int> listParts;
        for (int p = 10; p <= 23; ++p)
            listParts.push_back(p);
        std::vector<int> boardParts{10};
        for (int p = 20; p <= 38; ++p)
            boardParts.push_back(p);
        ASSERT_EQ(RegisterFor(kListId, {Numbered(12, listParts), Numbered(14, rowParts),
                                        Numbered(15, boardParts), Numbered(16, rowParts), Numbered(17, rowParts),
                                        Numbered(10, {10, 20, 30, 40}), Numbered(11, {1})}),
                  1);
        ASSERT_EQ(RegisterFor(0x50801013u, {Numbered(13, {120, 121, 122, 140, 141, 142, 143, 144, 145, 146, 147})}),
                  1);
    }
    // Collects the indexes of rows whose part 1 is visible, in rising order. A row that was not
    // created is skipped.
    static std::vector<int> ShownRows(const cHudRecordBoard* board)
    {
        std::vector<int> out;
        for (int i = 0; i < cHudRecordBoard::kRows; ++i)
            if (board->GetRow(i) != nullptr && board->GetRow(i)->IsPartVisible(1) != 0)
                out.push_back(i);
        return out;
    }
};

TEST_F(cRecordTest, EmptyBoardShowsNoRow)
{
    auto* board = dynamic_cast<cHudRecordBoard*>(HudWorkManager::Create(kBoardId, 40, -1));
    ASSERT_NE(board, nullptr);
    for (int i = 0; i < cHudRecordBoard::kRows; ++i)
        ASSERT_NE(board->GetRow(i), nullptr) << i;
    // The last row, 18, is the total and has its own id. Row 17 is still an ordinary board row.
    EXPECT_EQ(board->GetRow(18)->GetHudId(), cHudRecordRow::kTotalRowId);
    EXPECT_EQ(board->GetRow(17)->GetHudId(), cHudRecordRow::kBoardRowId);
    EXPECT_TRUE(ShownRows(board).empty());
    board->SetRow({2, 600, 50}, 4);
    EXPECT_EQ(ShownRows(board), (std::vector<int>{4}));
    board->SetFrame(3);
    EXPECT_EQ(board->GetPartCell(10), 3);
    // A frame of 9 is out of range and falls back to cell 0; it does not keep the earlier 3.
    board->SetFrame(9);
    EXPECT_EQ(board->GetPartCell(10), 0);
}

TEST_F(cRecordTest, RowsOutsideTheTableAreRefusedAndLoggedOnce)
{
    // The capture has to exist before the first refused row, or its message would be missed.
    Hw::cDebugCapture log;
    auto* board = dynamic_cast<cHudRecordBoard*>(HudWorkManager::Create(kBoardId, 40, -1));
    board->SetRow({2, 600, 50}, 19);
    // The second bad row is refused without another message: the board's name is found at the same
    // place from both ends of the log, so it occurs once.
    board->SetRow({2, 600, 50}, -1);
    auto* list = dynamic_cast<cHudRecordList*>(HudWorkManager::Create(kListId, 40, -1));
    // The list has its own message, so the board's earlier one does not silence it.
    list->SetRow({2, 600, 50}, 14);
    EXPECT_TRUE(ShownRows(board).empty());
    const std::string& text = log.Text();
    EXPECT_EQ(text.find("cHudRecordBoard"), text.rfind("cHudRecordBoard")) << "logged once";
    EXPECT_NE(text.find("cHudRecordBoard: record row 19"), std::string::npos);
    EXPECT_NE(text.find("cHudRecordList: record row 14"), std::string::npos);
}

TEST_F(cRecordTest, RowTimesScoresAndMarker)
{
    auto* list = dynamic_cast<cHudRecordList*>(HudWorkManager::Create(kListId, 40, -1));
    ASSERT_NE(list, nullptr);
    list->SetCount(0);
    for (int i = 0; i < cHudRecordList::kRows; ++i)
        EXPECT_EQ(list->IsPartVisible(10 + i), 0);
    // A count of 2 shows parts 10 and 11 and hides from 12 on.
    list->SetCount(2);
    EXPECT_EQ(list->IsPartVisible(11), 1);
    EXPECT_EQ(list->IsPartVisible(12), 0);
    // Times are in frames at 60 a second, so 216000 is one hour. Two hours do not fit into minutes
    // and seconds and are capped at 99:59, as the score is at 999999.
    list->SetRow({7, 2 * 216000, 1234567}, 0);
    cHudRecordRow* row = list->GetRow(0);
    EXPECT_EQ(row->GetPartCell(143), 9) << "two hours show 99:59";
    EXPECT_EQ(row->GetPartCell(142), 9);
    EXPECT_EQ(row->GetPartCell(145), 9);
    EXPECT_EQ(row->GetPartCell(144), 5);
    EXPECT_EQ(row->GetShownScore(), 999999);
    EXPECT_NE(row->GetMarker(), nullptr) << "type 7 has the marker";
    const RecordIconPattern::cIcon icon = RecordIconPattern::Get(7, 0, RecordIconPattern::kGeneralMode);
    EXPECT_EQ(row->GetPartPattern(100), icon.pattern);
    // 18000 + 420 frames is 5:07, which puts 5 in part 143 and 7 in part 145. The same row is
    // filled again, so the marker of type 7 must go.
    list->SetRow({3, 3600 * 5 + 60 * 7, 12}, 0);
    EXPECT_EQ(row->GetMarker(), nullptr);
    EXPECT_EQ(row->GetPartCell(143), 5);
    EXPECT_EQ(row->GetPartCell(145), 7);
    // One hour, two minutes, three seconds and 30 frames. The spare 30 frames are half a second,
    // shown as 50 hundredths: 5 in part 146 and 0 in 147. Score 42 is written from the units up, 2
    // in part 120 and 4 in 121.
    list->SetTotal(216000 + 3600 * 2 + 60 * 3 + 30, 42);
    ASSERT_NE(list->GetTotal(), nullptr);
    cHudWork* total = list->GetTotal();
    EXPECT_EQ(total->GetPartCell(141), 1);
    EXPECT_EQ(total->GetPartCell(143), 2);
    EXPECT_EQ(total->GetPartCell(145), 3);
    EXPECT_EQ(total->GetPartCell(147), 0);
    EXPECT_EQ(total->GetPartCell(146), 5);
    EXPECT_EQ(total->GetPartCell(120), 2);
    EXPECT_EQ(total->GetPartCell(121), 4);
}

TEST(RecordIconPatternTest, GeneralPatternInModeThree)
{
    using RecordIconPattern::Get;
    // In mode 3 the types share one pattern and the type picks the cell, so types 5 and 9 differ
    // only there. The second argument selects the set, which has a pattern of its own.
    EXPECT_EQ(Get(5, 0, 3).pattern, Get(9, 0, 3).pattern);
    EXPECT_EQ(Get(5, 0, 3).cell, 5);
    EXPECT_NE(Get(5, 0, 3).pattern, Get(5, 0, 1).pattern);
    EXPECT_NE(Get(5, 0, 3).pattern, Get(5, 1, 3).pattern);
    EXPECT_EQ(Get(5, 7, 9).pattern, Get(5, 0, 3).pattern) << "outside the tables: the general pattern of set 0";
}

} // namespace
