/*
 * Keeps a list of separately created row elements in step with one cursor index and one scroll
 * top. Adding, removing or moving ends in LayoutRows, which turns each list index into a slot and
 * marks the cursor's row as focused; the rows then animate themselves in their own Update. The
 * scroll state is shared by the input, layout, arrow and scroll bar code. Init must come first,
 * then the slot and part settings, then the cursor and rows, because those take their settings
 * when they are made.
 */
#include "ui/element/cHudList.h"

#include "ui/element/HudWorkFactory.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/cHudCursor.h"
#include "ui/element/cHudListItem.h"

namespace {

// Does nothing before the row store is created or after Close destroys it. The next node is read
// after fn returns, so fn must not erase the row it is given.
template <typename Fn>
void ForEachRow(const cFixedList& rows, Fn fn)
{
    if (!rows.IsCreated())
        return;
    for (cFixedList::cNode* n = rows.Begin(); n != rows.End(); n = n->next)
        fn(static_cast<cHudListItem*>(n->value));
}

} // namespace

int cHudList::Init()
{
    if (cHudMenuWork::Start() == 0)
        return 0;
    // Init can run again on a list that still has its store, which is then reset instead of
    // created a second time.
    if (!rows.IsCreated())
        rows.Create(kMaxRows, HudWorkFactory::GetHeap());
    else
        rows.Reset();
    // Everything from here on drops earlier settings, so a derived Start has to call Init before
    // it configures the list.
    itemCount = visibleRows = slotCount = 0;
    lastAltEnter = -1;
    backElement = nullptr;
    scroll.Reset();
    upArrowPart = downArrowPart = kNoPart;
    cursor = nullptr;
    partTable = nullptr;
    source = nullptr;
    rowPartA = rowPartB = rowPartC = cPartPair{};
    rowMovingPart = 0;
    rowFocusPart = kNoPart;
    rowFocusChildren = 1;
    mute = 0;
    repeatDelay = 0;
    rowMoveDuration = 4.0f;
    return 1;
}

void cHudList::Close()
{
    cHudWork::Close();
    if (cursor != nullptr)
        cursor->Close();
    if (source != nullptr)
        source->Close();
    // Rows are elements of their own, so they are closed before the store that holds the pointers
    // to them is destroyed. Those already dead are skipped.
    ForEachRow(rows, [](cHudListItem* row) {
        if (row->IsDead() == 0)
            row->Close();
    });
    rows.Destroy();
    itemCount = 0;
}

int cHudList::SlotOf(int i) const
{
    // With scrollTop 3 and 7 slots, index 3 gives slot 1 and index 7 gives slot 5. Index 0 gives
    // -2, pulled up to 0, and index 9 gives 7, pulled down to 6, so rows out of view gather on the
    // two end slots.
    const int slot = i - scroll.scrollTop + 1;
    if (slot < 0)
        return 0;
    return slot > slotCount - 1 ? slotCount - 1 : slot;
}

// Copies the list's present settings into one row. AddItem is the caller, so changing a row
// setting later does not reach rows already in the list.
void cHudList::Configure(cHudListItem* row) const
{
    if (partTable != nullptr)
        row->SetPartTable(partTable, slotCount);
    else
        row->SetSlotCount(slotCount);
    row->SetTarget(const_cast<cHudList*>(this));
    row->SetSource(source);
    row->SetPartA(HudPart16(rowPartA.part), HudPart16(rowPartA.sourcePart));
    row->SetPartB(HudPart16(rowPartB.part), HudPart16(rowPartB.sourcePart));
    row->SetPartC(HudPart16(rowPartC.part), HudPart16(rowPartC.sourcePart));
    row->SetMovePart(rowMovingPart);
    row->SetFocusPart(HudPart16(rowFocusPart), rowFocusChildren);
    row->SetDuration(rowMoveDuration);
}

cHudListItem* cHudList::AddItem(std::uint32_t hudId, int priority, int data0, int data1, int where)
{
    if (!rows.IsCreated() || rows.IsFull())
        return nullptr;
    cHudWork* made = HudWorkManager::Create(hudId, priority, -1);
    auto* row = dynamic_cast<cHudListItem*>(made);
    // An element of the wrong type cannot be a row, so it is closed here instead of being left
    // without an owner.
    if (row == nullptr) {
        if (made != nullptr)
            made->Close();
        return nullptr;
    }
    Configure(row);
    row->SetData(data0, data1);
    rows.Insert(where == 1 ? rows.Begin() : rows.End(), row);
    itemCount = GetRowCount();
    // The layout must come before the checks below, since it sets the slot and the focused flag
    // they read.
    LayoutRows(0, 1);
    if (cursor != nullptr)
        cursor->ShowMovingPart(1);
    // A new row takes its final focus look at once, without an animation.
    if (row->IsFocused() != 0) {
        row->FocusOn(1);
        row->CopyColour();
    } else {
        row->FocusOff(1);
        row->RestoreColour();
    }
    // A row that starts on an end slot is put straight at the end of its leave animation.
    if (row->GetIndex() == 0 || row->GetIndex() == slotCount - 1)
        row->Leave(1);
    UpdateArrows();
    return row;
}

cHudListItem* cHudList::AddItemEx(std::uint32_t hudId, int priority, int data0, int data1, int where, int altEnter)
{
    cHudListItem* row = AddItem(hudId, priority, data0, data1, where);
    if (row != nullptr) {
        row->SetAltEnter(altEnter);
        lastAltEnter = static_cast<std::int16_t>(altEnter);
    }
    return row;
}

void cHudList::RemoveItem(cHudWork* row, int close)
{
    if (!rows.IsCreated() || row == nullptr)
        return;
    if (close != 0 && row->IsDead() == 0)
        row->Close();
    // Erase supplies the node to continue from, because the erased one can no longer be followed.
    // The loop goes on after a match, so a row listed twice is removed twice.
    for (cFixedList::cNode* n = rows.Begin(); n != rows.End();)
        n = n->value == row ? rows.Erase(n) : n->next;
    itemCount = GetRowCount();
    // The scroll follows the new count first, as both the layout and the arrows read the scroll
    // top.
    FollowCursor();
    LayoutRows(0, 0);
    UpdateArrows();
}

void cHudList::RemoveAll(int close, int reset)
{
    if (close != 0)
        ForEachRow(rows, [](cHudListItem* row) {
            if (row->IsDead() == 0)
                row->Close();
        });
    if (rows.IsCreated())
        rows.Clear();
    itemCount = 0;
    if (reset != 0)
        scroll.cursor = scroll.prevCursor = scroll.scrollTop = scroll.prevScrollTop = 0;
}

void cHudList::SetCursor(int index, int jump)
{
    // A jump steps right away unless stepTimer is -1. Otherwise the distance is stored as pending
    // rows for Update to work off: from cursor 2 to index 5 it is 3.
    if (jump != 0 && scroll.stepTimer != -1)
        scroll.StepTo(index, itemCount, visibleRows);
    else
        scroll.pending = index - scroll.cursor;
    if (jump != 0) {
        LayoutRows(1, jump);
        UpdateArrows();
    }
}

void cHudList::SetCursorKeepScroll(int index, int jump)
{
    const int oldTop = scroll.scrollTop;
    scroll.StepTo(index, itemCount, visibleRows);
    // StepTo may have moved the scroll top. The old one is put back if the cursor is still in its
    // view: with oldTop 2 and 5 visible rows, that holds for cursors 2 to 6.
    if (scroll.cursor >= oldTop && scroll.cursor < oldTop + visibleRows)
        scroll.scrollTop = scroll.prevScrollTop = oldTop;
    if (jump != 0) {
        LayoutRows(1, jump);
        UpdateArrows();
    }
}

cHudCursor* cHudList::CreateCursor(std::uint32_t hudId, int movingPart)
{
    // Passes on the part table and slot count as they are now, so SetPartTable has to be called
    // before this.
    cursor = HudListMakeCursor(*this, cursor, hudId, partTable, slotCount, movingPart, scroll, GetRowCount());
    return cursor;
}

cHudWork* cHudList::CreateSource(std::uint32_t hudId)
{
    source = HudListMakeSource(source, hudId, kSourcePriority);
    return source;
}

void cHudList::SetArrowParts(int up, int down)
{
    upArrowPart = static_cast<std::uint16_t>(up);
    downArrowPart = static_cast<std::uint16_t>(down);
    if (GetRowCount() == 0) {
        SetPartVisible(HudPart16(upArrowPart), 0, 1);
        SetPartVisible(HudPart16(downArrowPart), 0, 1);
    }
}

void cHudList::SetScrollBar(int part, float top, float bottom)
{
    scroll.scrollBarPart = part;
    scroll.barLength = top - bottom;
    scroll.barTop = top;
    PlayPart(part, kStop, 1);
}

cHudListItem* cHudList::GetCurrentRow() const
{
    cHudListItem* current = nullptr;
    ForEachRow(rows, [&](cHudListItem* row) {
        if (current == nullptr && row->IsFocused() != 0)
            current = row;
    });
    return current;
}

cHudListItem* cHudList::GetRow(int i) const
{
    cHudListItem* found = nullptr;
    int at = 0;
    ForEachRow(rows, [&](cHudListItem* row) {
        // The walk goes through the whole list even after a match, so the cost grows with the row
        // count. A negative or too large index leaves null.
        if (at++ == i)
            found = row;
    });
    return found;
}

cHudListItem* cHudList::LayoutRows(int animate, int jump)
{
    cHudListItem* current = nullptr;
    int i = 0;
    ForEachRow(rows, [&](cHudListItem* row) {
        const int slot = SlotOf(i);
        row->SetIndex(slot, jump);
        if (i == scroll.cursor) {
            // The 0 leaves the row's shown state alone, so its next Update sees the difference and
            // plays the focus change.
            row->SetFocused(0);
            current = row;
        } else {
            row->ClearFocused(0);
        }
        if (animate != 0) {
            if (slot > 0 && slot < slotCount - 1)
                row->Enter(1);
            else
                row->Leave(1);
        }
        ++i;
    });
    // The cursor uses the same slot numbering as the rows, where the first visible row is slot 1:
    // cursor 6 with scroll top 3 gives slot 4.
    if (cursor != nullptr)
        cursor->SetIndex(scroll.cursor - scroll.scrollTop + 1, jump);
    return current;
}

int cHudList::MoveCursor(int* index, int count, int columns, int rowCount, int cue)
{
    return HudListMoveCursor(*this, index, count, columns, rowCount, cue, scroll.directionMask, mute);
}

void cHudList::FollowCursor()
{
    scroll.Follow(itemCount, visibleRows);
}

void cHudList::UpdateArrows()
{
    SetPartVisible(HudPart16(upArrowPart), scroll.scrollTop > 0 ? 1 : 0, 1);
    // With 14 items and 5 visible rows the down arrow shows up to scroll top 8 and is hidden at 9,
    // the last full view.
    SetPartVisible(HudPart16(downArrowPart), scroll.scrollTop < itemCount - visibleRows ? 1 : 0, 1);
}

void cHudList::FinishRowMoves()
{
    ForEachRow(rows, [](cHudListItem* row) { row->FinishMove(); });
}

// The owner's frame step. In: the menu directions (unless noInput), the
// rows, the scroll state. Out: cursor, scroll top and pending rows moved,
// rows re-laid after a move, arrows and scroll bar refreshed; the current
// row returned.
cHudListItem* cHudList::Update(int noInput)
{
    cHudListItem* result = nullptr;
    scroll.BeginFrame();
    if (GetRowCount() > 0) {
        bool moved = false;
        // After a move the delay is 6, so six calls that take input count it down to 0 and the
        // seventh reads the directions again. It is then held at -1 so that it does not keep
        // falling while idle.
        if (noInput == 0 && --repeatDelay < 0) {
            repeatDelay = -1;
            int columns = 1, rowCount = itemCount;
            scroll.GridShape(itemCount, &columns, &rowCount);
            // MoveCursor changes the index in place, so the old value is kept for
            // DeferWhileScrolling.
            const int old = scroll.cursor;
            if (MoveCursor(&scroll.cursor, itemCount, columns, rowCount, kCursorCue) != 0) {
                moved = scroll.pending == 0 && scroll.stepTimer == 0;
                scroll.DeferWhileScrolling(old);
            }
        }
        moved = scroll.StepPending(moved, itemCount, [&] {
            // Each pending step jumps the cursor and then finishes the row moves still under way.
            SetCursor(scroll.cursor + scroll.pending, 1);
            FinishRowMoves();
        });
        if (moved) {
            repeatDelay = kRepeatFrames;
            FollowCursor();
            result = LayoutRows(0, 0);
        }
    }
    UpdateArrows();
    // The focused row takes precedence over the layout's result, so a frame without a move still
    // returns the current row. An empty list returns null.
    if (cHudListItem* current = GetCurrentRow())
        result = current;
    if (scroll.scrollBarPart != -1) {
        PlayPart(scroll.scrollBarPart, kStop, 1);
        D3DXVECTOR4 at = GetPartBasePosition(scroll.scrollBarPart);
        // Takes one tenth of the target and nine tenths of the base position, so the bar eases
        // instead of jumping: a base of 100 and a target of 200 give 110.
        at.y = 0.1f * scroll.BarTarget(itemCount, visibleRows) + 0.9f * at.y;
        SetPartPosition(scroll.scrollBarPart, at);
    }
    return result;
}

void cHudList::SetPriority(int p)
{
    cHudWork::SetPriority(p);
    // The parts keep fixed distances: for p = 10 the back element gets 9, the list 10, the rows 11
    // and the cursor 12.
    ForEachRow(rows, [p](cHudListItem* row) { row->SetPriority(p + 1); });
    if (backElement != nullptr)
        backElement->SetPriority(p - 1);
    if (cursor != nullptr)
        cursor->SetPriority(p + 2);
}

void cHudList::PlayAll(int rowsMode, int cursorMode)
{
    ForEachRow(rows, [rowsMode](cHudListItem* row) { row->PlayAll(rowsMode); });
    if (cursor != nullptr)
        cursor->PlayAll(cursorMode);
    // With a row mode of 0 both arrows are hidden whatever the scroll position; any other mode
    // brings them back by the usual rule.
    if (rowsMode != 0) {
        UpdateArrows();
    } else {
        SetPartVisible(HudPart16(upArrowPart), 0, 1);
        SetPartVisible(HudPart16(downArrowPart), 0, 1);
    }
    if (backElement != nullptr)
        backElement->PlayAll(rowsMode);
}

void cHudList::SetRowsAlpha(float alpha)
{
    ForEachRow(rows, [alpha](cHudListItem* row) { row->SetAlpha(alpha); });
}

void cHudList::MarkInnerRows()
{
    ForEachRow(rows, [this](cHudListItem* row) {
        // Rows on the two end slots are out of view and are left as they are.
        if (row->GetIndex() != 0 && row->GetIndex() != slotCount - 1)
            row->EnterAlt(0);
    });
}
