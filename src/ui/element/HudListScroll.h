#pragma once
// The scroll state both scrolling lists keep: the cursor row, the first
// visible row, the rows still to travel with the step timer of their
// animation, the grid shape, the direction mask and the scroll bar. The
// rules are those of cHudList; cHudPagedList differs only in having no
// repeat delay and no mute word.

#include <cstdint>

class cHudCursor;
class cHudWork;

struct cHudListScroll {
    // Direction mask bits: single presses or key repeats ignored.
    static constexpr std::uint32_t kIgnorePress = 0x80000000u, kIgnoreRepeat = 0x40000000u;
    static constexpr int kStepFrames = 5;
    // A pending move beyond this jumps at once to within kStepFrames rows.
    static constexpr int kJumpBeyond = 7;

    std::int32_t stepTimer = 0;
    std::int32_t pending = 0;
    std::int32_t cursor = 0;
    std::int32_t prevCursor = 0;
    std::int32_t scrollTop = 0;
    std::int32_t prevScrollTop = 0;
    std::int32_t gridColumns = -1;
    std::int32_t gridRows = -1;
    std::uint32_t directionMask = 0;
    std::int32_t scrollBarPart = -1;
    float barLength = 0.0f;
    float barTop = 0.0f;

    void Reset() { *this = cHudListScroll{}; }
    void BeginFrame()
    {
        if (stepTimer > 0)
            --stepTimer;
        prevCursor = cursor;
        prevScrollTop = scrollTop;
    }
    // Columns and rows of the cursor move (one column of n rows by default).
    void GridShape(int n, int* columns, int* rows) const;
    // The move just read: while a scroll runs it is added to the pending
    // rows instead and the cursor goes back to `old`.
    void DeferWhileScrolling(int old);
    // Steps b and c of the list update after the move was read: a jump of
    // last frame settled, a move applied or one pending row taken. True
    // when the cursor moved. `settle` re-lays after a jump.
    template <typename Settle>
    bool StepPending(bool moved, int n, Settle settle)
    {
        if (stepTimer == -1) {
            settle();
            stepTimer = kStepFrames;
            moved = moved || pending == 0;
        } else if (moved) {
            pending = 0;
            stepTimer = kStepFrames;
        } else if (stepTimer == 0 && pending != 0) {
            TakePending();
            moved = true;
        }
        ClampPending(n);
        return moved;
    }
    void TakePending();
    void ClampPending(int n);
    // The centring scroll after a cursor move (N rows, V visible).
    void Follow(int n, int v);
    // One row at a time towards `index`, following after every step.
    void StepTo(int index, int n, int v);
    // First visible row of the last page: 0 with no more rows than V.
    static int LastTop(int n, int v) { return n > v ? n - v : 0; }
    // The scroll bar's target y: the top while nothing can scroll.
    float BarTarget(int n, int v) const;
};

// The list cursor move over a grid: 1 when a direction (filtered by the
// mask) changed the index, the cue played then unless mute. A grid
// without columns or rows and an empty list do not move.
int HudListMoveCursor(cHudWork& work, int* index, int count, int columns, int rows, int cue, std::uint32_t mask,
                      int mute);

// The list's cursor element made anew (the old one closed): it follows the
// list at two priorities above it with the list's slots, stands on the
// cursor row's slot and hides its moving part while the list has no rows.
// Null (nothing kept) when the id makes no cursor.
cHudCursor* HudListMakeCursor(cHudWork& list, cHudCursor* old, std::uint32_t hudId, const std::int32_t* partTable,
                              int slotCount, int movingPart, const cHudListScroll& scroll, int rowCount);
// The rows' source element, made once and played.
cHudWork* HudListMakeSource(cHudWork* source, std::uint32_t hudId, int priority);
