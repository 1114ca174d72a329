// The ranking list over a ranking view table: the user's own row first and
// its duplicate skipped, the friends list sorted by rank with the user's
// row among it, and a table cut short read only as far as it goes.

#include "../element/ListTestSupport.h"

#include "save/RankingView.h"
#include "ui/menu/cRankingList.h"
#include "ui/menu/cRankingRow.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using list_test::Numbered;

// A table whose row 0 is the user (rank ownRank, 0 none) and rows 1.. the
// ranks given; user ids are 100 + row, the user's own id 100 + ownRow.
std::vector<std::uint8_t> Table(int ownRank, int ownRow, const std::vector<int>& ranks)
{
    // Starts as zeros, so a row that is never written has rank 0 and counts as no row.
    std::vector<std::uint8_t> t(RankingView::kTableSize, 0);
    auto put = [&](int row, int rank, std::uint64_t user) {
        RankingResultEntry e{};
        std::snprintf(e.name, sizeof e.name, "P%d", row);
        e.user = user;
        e.rank = rank;
        RankingView::ConvertEntry(e, t.data() + RankingView::RowAt(row));
    };
    // With ownRow 3 the user's id is 103, the same as row 3's, which makes that row the duplicate.
    // With ownRow 0 the id is 100, which no other row has.
    put(0, ownRank, 100 + static_cast<std::uint64_t>(ownRow));
    for (std::size_t i = 0; i < ranks.size(); ++i)
        put(static_cast<int>(i) + 1, ranks[i], 101 + i);
    return t;
}

TEST(RankingListOrder, SortByRankOrdersAscendingWhateverTheInput)
{
    // Besides mixed orders the inputs hold equal ranks, an empty list and a single row. For the
    // last two the comparing loop never runs, so they only check that the sort copes with them.
    const std::vector<std::vector<int>> inputs = {
        {5, 3, 9, 1, 7}, {1, 2, 3, 4}, {4, 3, 2, 1}, {2, 2, 1, 2}, {}, {8}};
    for (const auto& in : inputs) {
        std::vector<cRankingList::cRowRef> refs;
        for (std::size_t i = 0; i < in.size(); ++i)
            refs.push_back({static_cast<std::int32_t>(i), in[i]});
        cRankingList::SortByRank(refs.data(), static_cast<int>(refs.size()));
        // Equal neighbours are accepted, and the order among equal ranks is not checked.
        for (std::size_t i = 1; i < refs.size(); ++i)
            EXPECT_LE(refs[i - 1].rank, refs[i].rank);
    }
}

TEST(RankingListOrder, RowFieldsOutsideTheTableReadAsZero)
{
    const auto t = Table(7, 2, {1, 7, 9});
    EXPECT_EQ(cRankingList::RowRank(t.data(), t.size(), 2), 7);
    EXPECT_EQ(cRankingList::RowUser(t.data(), t.size(), 0), 102u);
    // The size given ends ten bytes into row 2. The row starts inside the table but is not
    // complete, so it must read as 0 although the bytes behind it are there.
    EXPECT_EQ(cRankingList::RowRank(t.data(), RankingView::RowAt(2) + 10, 2), 0) << "row 2 cut";
    // Row numbers beyond the table, negative ones and a null table take the same way out as a row
    // cut short.
    EXPECT_EQ(cRankingList::RowRank(t.data(), t.size(), 101), 0);
    EXPECT_EQ(cRankingList::RowRank(t.data(), t.size(), -1), 0);
    EXPECT_EQ(cRankingList::RowRank(nullptr, t.size(), 1), 0);
}

class cRankingLists : public list_test::cListElements {
protected:
    void SetUp() override
    {
        cListElements::SetUp();
        std::vector<int> rowParts = {1, 2, 3, 102, 104, 300, 301};
        // Adds parts 8 to 29 to the row layout, which is registered below as number 5.
        for (int p = 8; p <= 29; ++p)
            rowParts.push_back(p);
        ASSERT_EQ(RegisterFor(cRankingList::kId, {Numbered(10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 200, 300}),
                                                  Numbered(5, rowParts), Numbered(101, {1, 2, 3})}),
                  1);
        list = dynamic_cast<cRankingList*>(HudWorkManager::Create(cRankingList::kId, 255, -1));
        ASSERT_NE(list, nullptr);
    }
    void TearDown() override
    {
        // Null when the set-up stopped early, as TearDown runs in that case too.
        if (list != nullptr)
            list->Close();
        cListElements::TearDown();
    }
    std::vector<int> Ranks(const std::vector<std::uint8_t>& t) const
    {
        std::vector<int> out;
        // Each entry keeps its table row in GetData0, and the rank is looked up through it. The
        // table passed must therefore be the one the list was filled from.
        for (int i = 0; i < list->GetEntryCount(); ++i)
            out.push_back(cRankingList::RowRank(t.data(), t.size(), list->GetEntry(i)->GetData0()));
        return out;
    }
    cRankingList* list = nullptr;
};

TEST_F(cRankingLists, TheOwnRowComesFirstAndItsDuplicateIsSkipped)
{
    // Row 0 gives rank 3 first. Rows 1 and 2 follow, row 3 is dropped because it carries user 103
    // again, row 4 because its rank is 0, and row 5 closes the list: four entries.
    const auto t = Table(3, 3, {1, 2, 3, 0, 5});
    EXPECT_EQ(list->Fill(t.data(), t.size(), 5, 0), 4);
    EXPECT_EQ(Ranks(t), (std::vector<int>{3, 1, 2, 5})) << "a rank of 0 is no row";
    EXPECT_EQ(list->GetOwnIndex(), 0);
    EXPECT_EQ(list->GetPartCell(200), 15) << "time ranking";
    // The last argument selects the heading's cell: 15 for 0, and 3 for 1.
    list->Fill(t.data(), t.size(), 5, 1);
    EXPECT_EQ(list->GetPartCell(200), 3);
}

TEST_F(cRankingLists, AFriendsListIsShownAscendingWithTheUsersRow)
{
    const auto t = Table(40, 0, {90, 12, 300, 7});
    // Set before Fill, which does the sorting. The user's rank 40 then moves from the front to
    // index 2, behind 7 and 12, and the cursor goes with it.
    list->SetSortFlag(1);
    list->Fill(t.data(), t.size(), 4, 0);
    EXPECT_EQ(Ranks(t), (std::vector<int>{7, 12, 40, 90, 300}));
    EXPECT_EQ(list->GetOwnIndex(), 2);
    EXPECT_EQ(list->GetCursorIndex(), 2) << "the user's row is selected";
}

TEST_F(cRankingLists, AShortTableAddsOnlyTheRowsItHolds)
{
    const auto t = Table(0, 0, {1, 2, 3, 4});
    // The size ends where row 3 begins, so rows 1 and 2 are whole and are added. The user's row 0
    // has rank 0 and does not count.
    EXPECT_EQ(list->Fill(t.data(), RankingView::RowAt(3), 4, 0), 2) << "rows 3 and 4 lie past the end";
    // A second Fill replaces the first one's rows: the result is 4, not 6. The unused rows of the
    // page are zeros and add nothing.
    EXPECT_EQ(list->Fill(t.data(), t.size(), 1000, 0), 4) << "a row count past the page is cut to it";
    EXPECT_EQ(list->HasRows(), 1);
}

TEST_F(cRankingLists, EachRowsVisualTakesItsSlotsPlace)
{
    // Each slot gets its own height, 64 apart, so a visual standing in the wrong slot shows up in
    // y.
    for (int slot = 1; slot <= 9; ++slot)
        Place(list, slot, -200.0f, 300.0f - 64.0f * static_cast<float>(slot));
    const auto t = Table(3, 3, {1, 2, 3, 4});
    ASSERT_EQ(list->Fill(t.data(), t.size(), 4, 0), 4);
    // Ends each row's movement at once, so the positions read below are the final ones.
    for (int i = 0; i < 4; ++i)
        list->GetEntry(i)->FinishMove();
    // The rows from the first visible slot (part 2) down.
    for (int i = 0; i < 4; ++i) {
        const auto* row = dynamic_cast<const cRankingRow*>(list->GetEntry(i));
        ASSERT_NE(row, nullptr);
        ASSERT_NE(row->GetVisual(), nullptr) << "row " << i;
        // Row 0 stands in slot 2 at y = 300 - 128 = 172, and row 3 in slot 5 at y = 300 - 320 =
        // -20.
        const D3DXVECTOR4 at = row->GetVisual()->GetPartBasePosition(1);
        EXPECT_FLOAT_EQ(at.x, -200.0f) << "row " << i;
        EXPECT_FLOAT_EQ(at.y, 300.0f - 64.0f * static_cast<float>(i + 2)) << "row " << i;
    }
}

} // namespace
