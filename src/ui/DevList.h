#pragma once
// The developer key "[DEV_LIST] n" (this project's own, 1-128 rows): once
// the UI runs and play begins, a fixture scrolling list of n rows with 5
// visible is opened on the resident layout (scenes 501-504 of "core.idd":
// the frame with its slots, arrows and scroll bar, the row with its label
// and mark, the cursor and the row source). Up and down on pad 0 move its
// cursor, decide (A) closes it; the log prints the cursor row and the first
// visible row at each move ("[DevList] cursor 3, top 1"). Without the
// layout the list is not made and nothing is shown.

#include <cstdint>

class cHudList;

namespace DevList {

inline constexpr std::uint32_t kListId = 0x00000501u, kRowId = 0x00000502u, kCursorId = 0x00000503u,
                               kSourceId = 0x00000504u;
inline constexpr int kVisibleRows = 5;
// Slot parts of the frame (slot 0 above the view, 1..5 visible, 6 below),
// its arrows and scroll bar; the row's moving part, label and mark.
inline constexpr int kSlotParts = kVisibleRows + 2;
inline constexpr int kArrowUpPart = 100, kArrowDownPart = 101, kBarPart = 300;
inline constexpr int kRowPart = 1, kLabelPart = 2, kMarkPart = 3;

// Reads the key (after the settings are loaded).
void Configure();
// Once a frame in the UI pre-frame step.
void Step();
void End();
// The open list, null before it opens and after it closes.
cHudList* GetList();

} // namespace DevList
