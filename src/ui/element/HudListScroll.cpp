/*
 * Moves a list's cursor, scrolls the visible window after it and creates the elements that show
 * them. HudListMoveCursor turns the direction word into a new index; DeferWhileScrolling then
 * either lets the move stand or turns it into pending rows. StepPending spends those rows through
 * TakePending and bounds the rest with ClampPending. Follow depends on prevCursor holding the row
 * before the move, which BeginFrame, TakePending and StepTo set.
 */
#include "ui/element/HudListScroll.h"

#include "ui/element/HudMenuInput.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/cHudCursor.h"
#include "ui/element/cHudWork.h"

void cHudListScroll::GridShape(int n, int* columns, int* rows) const
{
    if (gridColumns == -1 && gridRows == -1) {
        *columns = 1;
        *rows = n;
    } else {
        *columns = gridColumns;
        *rows = gridRows;
    }
}

// With a scroll running, a move from row 5 to 6 leaves the cursor on 5 and adds 1 to pending, so
// input during the animation is not lost.
void cHudListScroll::DeferWhileScrolling(int old)
{
    if (pending == 0 && stepTimer == 0)
        return;
    pending += cursor - old;
    cursor = old;
}

// Needs a nonzero pending, as StepPending ensures; zero would count as a step up. The sum of
// cursor and pending stays the same: 12 pending rows move the cursor by 7 and leave 5.
void cHudListScroll::TakePending()
{
    prevCursor = cursor;
    if (pending > kJumpBeyond) {
        cursor += pending - kStepFrames;
        pending = kStepFrames;
        // The value -1 marks a jump. BeginFrame does not count it down, so the next StepPending
        // sees it, settles the layout and starts the timer.
        stepTimer = -1;
    } else if (pending < -kJumpBeyond) {
        cursor += pending + kStepFrames;
        pending = -kStepFrames;
        stepTimer = -1;
    } else {
        stepTimer = kStepFrames;
        const int step = pending > 0 ? 1 : -1;
        cursor += step;
        pending -= step;
    }
}

void cHudListScroll::ClampPending(int n)
{
    if (cursor + pending > n - 1)
        pending = n - 1 - cursor;
    // The lower bound comes last so that an empty list with the cursor on 0 ends with pending 0,
    // not -1.
    if (cursor + pending < 0)
        pending = -cursor;
}

// Scrolls only once the cursor passes the middle of the window. With n 20 and v 5, going down from
// row 2 to 3 moves scrollTop from 0 to 1, while going up from the end starts scrolling at row 16.
void cHudListScroll::Follow(int n, int v)
{
    if (cursor > n - 1)
        cursor = n - 1;
    if (cursor < 0)
        cursor = 0;
    if (n > v) {
        if (cursor < prevCursor && cursor < n - (v + 1) / 2)
            scrollTop += cursor - prevCursor;
        else if (cursor > prevCursor && cursor > v / 2)
            scrollTop += cursor - prevCursor;
    }
    if (scrollTop > LastTop(n, v))
        scrollTop = LastTop(n, v);
    if (scrollTop < 0)
        scrollTop = 0;
}

// Single steps let Follow apply its middle rule on each row. From 0 to 10 with n 20 and v 5,
// scrollTop ends at 8; one big step would add 10 and put the cursor on the top visible row.
void cHudListScroll::StepTo(int index, int n, int v)
{
    if (index > n - 1)
        index = n - 1;
    if (index < 0)
        index = 0;
    while (cursor != index) {
        prevCursor = cursor;
        cursor += index > cursor ? 1 : -1;
        Follow(n, v);
    }
}

float cHudListScroll::BarTarget(int n, int v) const
{
    // Returning here also avoids dividing by zero when n equals v.
    if (n <= v)
        return barTop;
    // Pending rows are included, so the bar heads for where the scroll will end. With scrollTop 5,
    // n 15 and v 5 it sits half of barLength below barTop in value.
    return barTop - (static_cast<float>(scrollTop + pending) / static_cast<float>(n - v)) * barLength;
}

int HudListMoveCursor(cHudWork& work, int* index, int count, int columns, int rows, int cue, std::uint32_t mask,
                      int mute)
{
    using namespace HudMenuInput;
    if (index == nullptr || work.IsInputEnabled() == 0 || count <= 0 || columns <= 0 || rows <= 0)
        return 0;
    // The mask filters a local copy, so other readers of HudMenuDirection still see every bit.
    std::uint32_t d = HudMenuDirection;
    if ((mask & cHudListScroll::kIgnorePress) != 0)
        d &= ~(kLeft | kRight | kUp | kDown);
    if ((mask & cHudListScroll::kIgnoreRepeat) != 0)
        d &= ~(kLeftRepeat | kRightRepeat | kUpRepeat | kDownRepeat);
    const bool left = (d & (kLeft | kLeftRepeat)) != 0, right = (d & (kRight | kRightRepeat)) != 0;
    const bool up = (d & (kUp | kUpRepeat)) != 0, down = (d & (kDown | kDownRepeat)) != 0;
    if (!left && !right && !up && !down)
        return 0;
    // An out-of-range index is first pulled into the list. The return value compares against this
    // corrected row, so the correction alone is not reported as a move.
    int i = *index < 0 ? 0 : (*index > count - 1 ? count - 1 : *index);
    const int old = i, row = old / columns, column = old % columns;
    const int rowFirst = row * columns, rowLast = columns * (row + 1) - 1;
    const int columnLast = column + columns * (rows - 1);
    if (left)
        for (int steps = 0; i - 1 >= rowFirst && steps <= count; ++steps) {
            --i;
            if (i < count)
                break;
        }
    if (right && (++i > rowLast || i >= count))
        i = rowLast;
    if (up)
        for (int steps = 0; i - columns >= column && steps <= count; ++steps) {
            i -= columns;
            if (i < count)
                break;
        }
    if (down && ((i += columns) > columnLast || i >= count))
        i = columnLast;
    *index = i;
    if (i == old)
        return 0;
    if (mute == 0)
        work.PlaySe(cue);
    return 1;
}

cHudCursor* HudListMakeCursor(cHudWork& list, cHudCursor* old, std::uint32_t hudId, const std::int32_t* partTable,
                              int slotCount, int movingPart, const cHudListScroll& scroll, int rowCount)
{
    // The old cursor is closed even if creation fails below, so the caller must replace its
    // pointer with the result, null included.
    if (old != nullptr)
        old->Close();
    cHudWork* made = HudWorkManager::Create(hudId, list.GetPriority() + 2, -1);
    cHudCursor* cursor = dynamic_cast<cHudCursor*>(made);
    if (cursor == nullptr) {
        if (made != nullptr)
            made->Close();
        return nullptr;
    }
    cursor->SetTarget(&list);
    if (partTable != nullptr)
        cursor->SetPartTable(partTable, slotCount);
    else
        cursor->SetSlotCount(slotCount);
    cursor->SetMovePart(movingPart);
    // Slots count from 1 at the first visible row: cursor 7 with scrollTop 5 gives slot 3. A
    // cursor above the window gives slot 0.
    const int slot = scroll.cursor - scroll.scrollTop + 1;
    cursor->SetIndex(slot > 0 ? slot : 0, 0);
    if (rowCount == 0)
        cursor->ShowMovingPart(0);
    return cursor;
}

// An existing source comes back untouched, without being replayed. A failed creation returns null,
// so a later call tries again.
cHudWork* HudListMakeSource(cHudWork* source, std::uint32_t hudId, int priority)
{
    if (source == nullptr) {
        source = HudWorkManager::Create(hudId, priority, -1);
        if (source != nullptr)
            source->PlayAll(cHudWork::kPlay);
    }
    return source;
}
