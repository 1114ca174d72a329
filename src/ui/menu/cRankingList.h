#pragma once
// The online ranking browser's row list (element 0x50500010): the rows of
// one page of a leaderboard table (the ranking view's 400-byte rows, row 0
// the user's own entry), the user's own row first, or all of them sorted
// by rank for the friends list.

#include "ui/element/cHudPagedList.h"

#include <cstddef>
#include <cstdint>

class cRankingRow;

class cRankingList : public cHudPagedList {
public:
    static constexpr std::uint32_t kId = 0x50500010u, kAuxId = 0x50500101u;
    static constexpr int kMaxRows = 100;

    struct cRowRef {
        std::int32_t id;
        std::int32_t rank;
    };
    // Ascending by rank (a quicksort with the middle element as pivot).
    static void SortByRank(cRowRef* rows, int count);
    // A table row's fields, 0 outside the table.
    static std::int32_t RowRank(const std::uint8_t* table, std::size_t size, int row);
    static std::uint64_t RowUser(const std::uint8_t* table, std::size_t size, int row);

    int Start() override;
    // The page's rows (at most 100) of size bytes of table, each showing
    // its time (mode 0) or score (mode 1); the number of rows added.
    int Fill(const std::uint8_t* table, std::size_t size, int rows, int timeOrScore);
    int HasRows() const { return GetEntryCount() > 0 ? 1 : 0; }
    void ShowKindMark(int kind);
    void SetSortFlag(int on) { sortFlag = on; }
    void SetJumpFlag(int on) { jumpFlag = on; }
    // The list index of the user's own row, -1 without one.
    int GetOwnIndex() const { return ownIndex; }

private:
    cRankingRow* AddOwnRow(const std::uint8_t* table, std::size_t size, int timeOrScore);
    cRankingRow* AddRowAt(const std::uint8_t* table, std::size_t size, int row, int timeOrScore);

    std::int32_t sortFlag = 0;
    std::int32_t jumpFlag = 0;
    std::int32_t ownIndex = -1;
};
