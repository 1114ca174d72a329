#pragma once
// The progress record's breakable counters: the count of objects broken
// (0 to 9999, then 0 again) and the counts of the four limited drop items
// 0x90010-0x90013 (at most 5 each, 6 in total). The object workers raise
// them at once: every change is one compare-and-swap. Least form: kept
// here, not yet in the saved record.

#include <cstdint>

// The counter after adding n (wrapping past 9999 to 0).
int ProgressAddBreakCount(int n);
int ProgressBreakCount();
// 1 when the item may drop, counting it when it is one of the four (each
// count stops at 5); 0 for one of the four once their counts sum to 6.
int ProgressCountItemDrop(std::uint32_t id);
int ProgressItemDropCount(std::uint32_t id);
// Every counter back to 0 (a new game; tests).
void ProgressResetBreakCounts();
