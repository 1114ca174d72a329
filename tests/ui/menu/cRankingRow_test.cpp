// The ranking rows: a full 32-byte name without a terminator, the rank
// digits from part 8, the time's hour cap, the score's cap, the character
// cell and the own row's mark.

#include "../element/ListTestSupport.h"

#include "ui/menu/cRankingRow.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using list_test::Numbered;

// Checks the ranking row's value conversions as plain static calls, then its drawing on a layout
// of numbered parts. The drawing tests create the layout in SetUp, call one Show method at a time
// and read back which parts are visible and which cell each holds. One layout serves several calls
// in a row, so a later call must also hide what an earlier one left.
TEST(RankingRowValues, TimesSplitWithTheHoursCappedAt99)
{
    // 60 frames make a second and 216000 an hour; 30 leftover frames are 50 hundredths and 59 are
    // 98, cut down. Only the hours are capped: 101 hours and 1 minute still shows its minute, as
    // 99:01. A negative time reads as zero.
    struct Case {
        std::int32_t frames;
        int h, m, s, hundredths;
    } cases[] = {
        {0, 0, 0, 0, 0},
        {216000 + 5 * 3600 + 7 * 60 + 30, 1, 5, 7, 50},
        {21600000, 99, 0, 0, 0},
        {21600000 + 3600 * 61 + 59, 99, 1, 0, 98},
        {-1, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        int out[4];
        cRankingRow::SplitTime(c.frames, out);
        EXPECT_EQ(out[0], c.h) << c.frames;
        EXPECT_EQ(out[1], c.m) << c.frames;
        EXPECT_EQ(out[2], c.s) << c.frames;
        EXPECT_EQ(out[3], c.hundredths) << c.frames;
    }
}

TEST(RankingRowValues, TheCharacterCellFollowsTheUnlocks)
{
    // Model 31 shows that the flags choose the cell: flag5 gives 2, flag4 gives 3. Models outside
    // the range, such as 32 and -3, fall back to cell 0 whatever the flags.
    const struct {
        int model, flag4, flag5, cell;
    } cases[] = {{0, 0, 0, 0}, {14, 0, 0, 0}, {15, 1, 0, 1}, {30, 0, 1, 3}, {31, 0, 1, 2},
                 {31, 1, 0, 3}, {32, 1, 1, 0}, {-3, 0, 0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(cRankingRow::CharacterCell(c.model, c.flag4, c.flag5), c.cell) << c.model;
}

class cRankingRows : public list_test::cListElements {
protected:
    void SetUp() override
    {
        cListElements::SetUp();
        std::vector<int> parts = {1, 2, 3, 102, 104, 300, 301};
        // Parts 8 to 29 take the digits of rank, time and score; 200 to 231 take the name, one
        // part per character.
        for (int p = 8; p <= 29; ++p)
            parts.push_back(p);
        for (int p = 200; p <= 231; ++p)
            parts.push_back(p);
        ASSERT_EQ(RegisterFor(cRankingRow::kVisualId, {Numbered(5, parts)}), 1);
        layout = HudWorkManager::Create(cRankingRow::kVisualId, 30, -1);
        ASSERT_NE(layout, nullptr);
    }
    // The visible parts from first to last, both included, in rising order.
    std::vector<int> Shown(int first, int last) const
    {
        std::vector<int> out;
        for (int p = first; p <= last; ++p)
            if (layout->IsPartVisible(p) != 0)
                out.push_back(p);
        return out;
    }
    cHudWork* layout = nullptr;
};

TEST_F(cRankingRows, AFullNameFieldStopsAtItsThirtyTwoBytes)
{
    // No terminator anywhere in the field, so only the 32-part limit can stop the name; the length
    // passed, 33, is one too many.
    char field[40];
    std::memset(field, 'a', sizeof field);
    field[0] = 'Z';
    field[31] = '~';
    cRankingRow::ShowName(layout, field, 33);
    EXPECT_EQ(Shown(200, 231).size(), 32u) << "a 33-character name shows 32";
    EXPECT_EQ(layout->GetPartCell(200), 35);
    EXPECT_EQ(layout->GetPartCell(231), 101);
    // A newline ends the name after two characters, and the 30 parts left from the longer name are
    // hidden.
    cRankingRow::ShowName(layout, "ab\ncd", 5);
    EXPECT_EQ(Shown(200, 231), (std::vector<int>{200, 201}));
    cRankingRow::ShowName(layout, nullptr, 32);
    EXPECT_TRUE(Shown(200, 231).empty());
}

TEST_F(cRankingRows, RankDigitsStartAtPartEightAndScoresCap)
{
    cRankingRow::ShowRank(layout, 1502);
    // 1502 fills parts 8 to 11 with 2, 0, 5, 1; parts 12 and 13 stay hidden, so there are no
    // leading zeros.
    EXPECT_EQ(Shown(8, 13), (std::vector<int>{8, 9, 10, 11}));
    EXPECT_EQ(layout->GetPartCell(8), 2) << "ones in part 8";
    EXPECT_EQ(layout->GetPartCell(11), 1);
    cRankingRow::ShowRank(layout, 5000000);
    EXPECT_EQ(Shown(8, 13).size(), 6u);
    EXPECT_EQ(layout->GetPartCell(13), 9) << "capped at 999999";
    cRankingRow::ShowScore(layout, 123456789);
    for (int p = 22; p <= 29; ++p)
        EXPECT_EQ(layout->GetPartCell(p), 9) << p;
    // 100 hours, shown as 99 in parts 14 and 15.
    cRankingRow::ShowTime(layout, 21600000);
    EXPECT_EQ(layout->GetPartCell(14), 9);
    EXPECT_EQ(layout->GetPartCell(15), 9);
    EXPECT_EQ(layout->GetPartCell(17), 0);
    EXPECT_EQ(layout->IsPartVisible(102), 1);
}

} // namespace
