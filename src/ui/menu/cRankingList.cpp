/*
 * Turns one page of a raw ranking table into list entries. Fill is the centre: it reads ranks and
 * user ids through RowBytes, which bounds the table accesses made here, and adds entries through
 * AddRowAt, the own row 0 first. With sortFlag set it then reads the entries back, sorts their row
 * numbers by rank and builds the list again. Start clears sortFlag and jumpFlag, so they are set
 * after it and before Fill, which reads them; ownIndex keeps where the own row ended up.
 */
#include "ui/menu/cRankingList.h"

#include "save/RankingView.h"
#include "ui/menu/cRankingRow.h"

#include <cstring>
#include <utility>

namespace {

constexpr std::int32_t kRankingListParts[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
constexpr int kRankingVisible = 7, kRankingMovingPart = 1, kKindPart = 300, kModePart = 200;

const std::uint8_t* RowBytes(const std::uint8_t* table, std::size_t size, int row)
{
    // Row 0 comes on top of the page, so the last valid row is kPageRows itself, not kPageRows -
    // 1.
    if (table == nullptr || row < 0 || row > RankingView::kPageRows)
        return nullptr;
    const std::size_t at = RankingView::RowAt(row);
    // The subtraction runs only once at <= size holds, so the unsigned difference cannot wrap.
    // With 400-byte rows, an offset of 800 in 1000 bytes leaves 200, and the row is refused.
    return at <= size && size - at >= RankingView::kRowSize ? table + at : nullptr;
}

template <typename T>
T LoadField(const std::uint8_t* row, std::size_t at)
{
    // The copy works at any byte offset, where a cast pointer would need an aligned one.
    T value{};
    std::memcpy(&value, row + at, sizeof value);
    return value;
}

void QuickSortByRank(cRankingList::cRowRef* rows, int lo, int hi)
{
    while (lo < hi) {
        // The pivot is kept by value because the swaps may move its row. Ranks 5, 2, 9, 2 take
        // pivot 2 and become 2, 2, 9, 5 after the first pass; rows of equal rank may change order.
        const std::int32_t pivot = rows[lo + (hi - lo) / 2].rank;
        int i = lo, j = hi;
        while (i <= j) {
            while (rows[i].rank < pivot)
                ++i;
            while (rows[j].rank > pivot)
                --j;
            if (i <= j)
                std::swap(rows[i++], rows[j--]);
        }
        // The smaller side first keeps the depth logarithmic.
        if (j - lo < hi - i) {
            QuickSortByRank(rows, lo, j);
            lo = i;
        } else {
            QuickSortByRank(rows, i, hi);
            hi = j;
        }
    }
}

} // namespace

void cRankingList::SortByRank(cRowRef* rows, int count)
{
    if (rows != nullptr && count > 1)
        QuickSortByRank(rows, 0, count - 1);
}

std::int32_t cRankingList::RowRank(const std::uint8_t* table, std::size_t size, int row)
{
    const std::uint8_t* r = RowBytes(table, size, row);
    return r != nullptr ? LoadField<std::int32_t>(r, RankingView::kRowRank) : 0;
}

std::uint64_t cRankingList::RowUser(const std::uint8_t* table, std::size_t size, int row)
{
    const std::uint8_t* r = RowBytes(table, size, row);
    return r != nullptr ? LoadField<std::uint64_t>(r, RankingView::kRowUser) : 0;
}

int cRankingList::Start()
{
    if (Init() == 0)
        return 0;
    SetPartTable(kRankingListParts, 9);
    SetVisibleRows(kRankingVisible);
    // The row visuals' part 1 follows the slots (left at 0, every row would
    // stay where its layout puts it, one over the other).
    SetEntryMovingPart(kRankingMovingPart);
    CreateSource(kAuxId);
    sortFlag = 0;
    jumpFlag = 0;
    ownIndex = -1;
    return 1;
}

cRankingRow* cRankingList::AddRowAt(const std::uint8_t* table, std::size_t size, int row, int timeOrScore)
{
    const std::uint8_t* r = RowBytes(table, size, row);
    if (r == nullptr)
        return nullptr;
    auto* made = dynamic_cast<cRankingRow*>(
        AddEntry(cRankingRow::kId, cRankingRow::kVisualId, GetPriority() + 2, row, 0, 0));
    if (made == nullptr)
        return nullptr;
    made->SetRowId(row == 0 ? cRankingRow::kOwnRow : row);
    const std::int32_t value =
        LoadField<std::int32_t>(r, timeOrScore == 0 ? RankingView::kRowSecond : RankingView::kRowScore);
    made->SetEntry(reinterpret_cast<const char*>(r + RankingView::kRowName), cRankingRow::kNameBytes,
                   LoadField<std::int32_t>(r, RankingView::kRowRank), timeOrScore, value,
                   r[RankingView::kRowType]);
    return made;
}

cRankingRow* cRankingList::AddOwnRow(const std::uint8_t* table, std::size_t size, int timeOrScore)
{
    return AddRowAt(table, size, 0, timeOrScore);
}

int cRankingList::Fill(const std::uint8_t* table, std::size_t size, int rows, int timeOrScore)
{
    RemoveAll(1, 1);
    ownIndex = -1;
    // The limit also sizes refs below: 100 page rows and the own row.
    if (rows > kMaxRows)
        rows = kMaxRows;
    const std::int32_t ownRank = RowRank(table, size, 0);
    const std::uint64_t ownUser = RowUser(table, size, 0);
    int jumpTo = -1;
    if (ownRank > 0 && AddOwnRow(table, size, timeOrScore) != nullptr)
        ownIndex = 0;
    for (int i = 1; i <= rows; ++i) {
        const std::int32_t rank = RowRank(table, size, i);
        // A rank of 0, which RowRank also gives outside the table, is passed over. So is a row
        // with the own rank once the own row leads the list.
        if (rank == 0 || (ownIndex == 0 && rank == ownRank))
            continue;
        if (AddRowAt(table, size, i, timeOrScore) == nullptr)
            continue;
        if (jumpFlag != 0 && ownRank > 0 && RowUser(table, size, i) == ownUser)
            jumpTo = GetEntryCount() - 1;
    }
    // The list is rebuilt from sorted row numbers. An own rank of 40 with friends at 12 and 75
    // becomes 12, 40, 75, and ownIndex moves from 0 to 1.
    if (sortFlag != 0 && GetEntryCount() > 1) {
        cRowRef refs[kMaxRows + 1];
        int n = 0;
        for (int i = 0; i < GetEntryCount() && n <= kMaxRows; ++i) {
            const cHudListEntry* e = GetEntry(i);
            const int row = e != nullptr ? e->GetData0() : 0;
            refs[n++] = {row, RowRank(table, size, row)};
        }
        SortByRank(refs, n);
        RemoveAll(1, 1);
        ownIndex = -1;
        for (int i = 0; i < n; ++i) {
            if (AddRowAt(table, size, refs[i].id, timeOrScore) != nullptr && refs[i].id == 0)
                ownIndex = GetEntryCount() - 1;
        }
    }
    SetPartCell(kModePart, timeOrScore == 0 ? 15 : 3, 1, 0);
    const int select = jumpTo >= 0 ? jumpTo : ownIndex >= 0 && sortFlag != 0 ? ownIndex : 0;
    if (GetEntryCount() > 0)
        SetCursor(select, 1);
    return GetEntryCount();
}

void cRankingList::ShowKindMark(int kind)
{
    SetPartCell(kKindPart, kind == 0 ? 8 : kind == 1 ? 9 : 10, 1, 0);
}
