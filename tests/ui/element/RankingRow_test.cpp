// The ranking row's name cells, score digits and time parts.

#include "ListTestSupport.h"

#include "ui/element/RankingRow.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace list_test;

// Used both to register the layout and to create the row, so the two must agree.
constexpr std::uint32_t kRankingRow = 0x50500005u;

class cRankingRowTest : public cListElements {
protected:
    void SetUp() override
    {
        cListElements::SetUp();
        // Parts 200-214 are the fifteen name cells, which sets the limit the long name below runs
        // into.
        std::vector<int> parts{102};
        for (int p = 8; p <= 26; ++p)
            parts.push_back(p);
        for (int p = 200; p <= 214; ++p)
            parts.push_back(p);
        ASSERT_EQ(RegisterFor(kRankingRow, {Numbered(5, parts)}), 1);
        HudWorkFactory::SetTestCreator(nullptr);
    }
    cHudWork* Row() { return HudWorkManager::Create(kRankingRow, 30, -1); }
    // Lists the visible parts from first to last, both included, in rising order.
    static std::vector<int> Shown(cHudWork* w, int first, int last)
    {
        std::vector<int> out;
        for (int p = first; p <= last; ++p)
            if (w->IsPartVisible(p) != 0)
                out.push_back(p);
        return out;
    }
};

TEST_F(cRankingRowTest, NameCells)
{
    // Digits take cells 0-9, capitals 10-35 and small letters from 36.
    EXPECT_EQ(RankingRow::NameCell('0'), 0);
    EXPECT_EQ(RankingRow::NameCell('Z'), 35);
    EXPECT_EQ(RankingRow::NameCell('a'), 36);
    // Space, 0x7f and 0xe9 share cell 62, just after the 10 + 26 + 26 letters and digits. 0xe9 is
    // negative where char is signed, so the lookup is tried below zero too.
    const std::pair<char, int> punctuation[] = {{'!', 70}, {'-', 80}, {'/', 86}, {':', 84}, {'@', 91},
                                                {'[', 92}, {'`', 97}, {'{', 98}, {'~', 101}, {' ', 62},
                                                {'\x7f', 62}, {'\xe9', 62}};
    for (const auto& p : punctuation)
        EXPECT_EQ(RankingRow::NameCell(p.first), p.second) << static_cast<int>(p.first);
    cHudWork* row = Row();
    RankingRow::SetName(row, "Ab9\nxyz");
    EXPECT_EQ(Shown(row, 200, 214), (std::vector<int>{200, 201, 202})) << "the line feed ends the name";
    // 'b' is one past 'a': 36 + 1 = 37, in the second name part.
    EXPECT_EQ(row->GetPartCell(201), 37);
    // Seventeen letters for fifteen parts: the last two have nowhere to show.
    RankingRow::SetName(row, "ABCDEFGHIJKLMNOPQ");
    EXPECT_EQ(Shown(row, 200, 214).size(), 15u) << "the rest runs into parts the layout lacks";
}

TEST_F(cRankingRowTest, ScoreUsesOnlyTheDigitsItNeeds)
{
    cHudWork* row = Row();
    // Digits fill from part 8 upwards, so 12 puts the tens in 8 and the ones in 9. Six digits
    // reach part 13, which then holds the ones.
    RankingRow::SetScore(row, 12);
    EXPECT_EQ(Shown(row, 8, 13), (std::vector<int>{8, 9}));
    EXPECT_EQ(row->GetPartCell(9), 2) << "ones in the highest part used";
    EXPECT_EQ(row->GetPartCell(8), 1);
    RankingRow::SetScore(row, 654321);
    EXPECT_EQ(Shown(row, 8, 13).size(), 6u);
    EXPECT_EQ(row->GetPartCell(13), 1);
}

TEST_F(cRankingRowTest, TimeOfAnHourAndFiveMinutes)
{
    cHudWork* row = Row();
    // The time is in frames, 60 to the second: 216000 is one hour, 5 * 3600 five minutes, and 30
    // frames half a second. That half shows as 50 hundredths, 5 in part 20 and 0 in part 21; hours
    // and minutes likewise have their tens in the lower part.
    RankingRow::SetTime(row, 216000 + 5 * 3600 + 30);
    EXPECT_EQ(row->GetPartCell(15), 1);
    EXPECT_EQ(row->GetPartCell(14), 0);
    EXPECT_EQ(row->GetPartCell(17), 5);
    EXPECT_EQ(row->GetPartCell(16), 0);
    EXPECT_EQ(row->GetPartCell(21), 0);
    EXPECT_EQ(row->GetPartCell(20), 5);
}

} // namespace
