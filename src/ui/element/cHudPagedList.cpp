/*
 * Keeps a list of entry records and, on every placing, turns cursor and scroll position into a
 * slot, a shown flag and a focus for each record. The owner calls Init, then sets slots, rows and
 * parts, then adds entries, because an entry copies those settings when it is added. Each frame
 * Update moves the cursor, lets the scroll follow, places the entries and refreshes arrows and
 * scroll bar. The scroll state is shared by these steps, so a change of cursor or count shows only
 * after Place and UpdateArrows have run.
 */
#include "ui/element/cHudPagedList.h"

#include "ui/element/HudWorkFactory.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/cHudCursor.h"
#include "ui/element/cHudListEntry.h"

namespace {

// The next link is read after fn returns, so fn must not erase the node it is given. The cast
// holds because AddEntry inserts nothing but cHudListEntry objects.
template <typename Fn>
void ForEachEntry(const cFixedList& entries, Fn fn)
{
    if (!entries.IsCreated())
        return;
    for (cFixedList::cNode* n = entries.Begin(); n != entries.End(); n = n->next)
        fn(static_cast<cHudListEntry*>(n->value));
}

} // namespace

// The node storage is created once and reset on later calls. Settings fall back to their defaults
// too, so rows, slots, parts and table must be set again after each Init. Returns 0 when the
// storage could not be created.
int cHudPagedList::Init()
{
    if (!entries.IsCreated())
        entries.Create(kMaxEntries, HudWorkFactory::GetHeap());
    else
        entries.Reset();
    entryCount = visibleRows = slotCount = 0;
    backElement = nullptr;
    scroll.Reset();
    upArrowPart = downArrowPart = -1;
    cursor = nullptr;
    partTable = nullptr;
    source = nullptr;
    partA = partB = partC = cPartPair{};
    movingPart = 0;
    focusPart = -1;
    return entries.IsCreated() ? 1 : 0;
}

// Entries already dead are not closed a second time. The back element, handed in from outside, is
// left open.
void cHudPagedList::Close()
{
    cHudWork::Close();
    if (cursor != nullptr)
        cursor->Close();
    if (source != nullptr)
        source->Close();
    ForEachEntry(entries, [](cHudListEntry* entry) {
        if (entry->IsDead() == 0)
            entry->Close();
    });
    entries.Destroy();
    entryCount = 0;
}

// Runs from AddEntry alone: parts, slots or a source set later do not reach entries already in the
// list.
void cHudPagedList::Configure(cHudListEntry* entry, std::uint32_t visualId)
{
    if (partTable != nullptr)
        entry->SetPartTable(partTable, slotCount);
    else
        entry->SetSlotCount(slotCount);
    entry->SetVisualId(visualId);
    entry->SetTarget(this);
    entry->SetSource(source);
    entry->SetPartA(partA.part, partA.sourcePart);
    entry->SetPartB(partB.part, partB.sourcePart);
    entry->SetPartC(partC.part, partC.sourcePart);
    entry->SetMovePart(movingPart);
    entry->SetFocusPart(focusPart);
}

cHudListEntry* cHudPagedList::Place(ePlace how, int jump)
{
    cHudListEntry* current = nullptr;
    const int last = slotCount - 1;
    int i = 0;
    ForEachEntry(entries, [&](cHudListEntry* entry) {
        // The row at the scroll top gets slot 1, leaving slot 0 and the last slot as margins. With
        // scrollTop 3 and 7 slots, entry 2 is on slot 0, entry 3 on slot 1 and entry 8 on slot 6;
        // entry 9 would get 7 and is out of range.
        int slot = i - scroll.scrollTop + 1;
        // This mode clamps the slot but leaves the shown flag as it was, so a jump neither shows
        // nor hides a row; the next frame placing does that.
        if (how == kPlaceKeepShown) {
            slot = slot < 0 ? 0 : (slot > last ? last : slot);
        } else if (slot < 0 || slot > last) {
            entry->SetShown(0);
            // A hidden row waits on the margin it would come in from: 0 above, last below. A newly
            // added one out of range waits on 0 in both cases.
            slot = how == kPlaceAdded || slot < 0 ? 0 : last;
        } else {
            entry->SetShown(1);
        }
        if (i == scroll.cursor) {
            entry->SetFocused(0);
            current = entry;
        } else {
            entry->ClearFocused(0);
        }
        // A shown row on a margin slot is dressed as leaving and unfocused in every frame placing,
        // whichever way it got there.
        if (how == kPlaceFrame && entry->IsShown() != 0 && (slot == 0 || slot == last)) {
            entry->Leave(1);
            entry->FocusOff(1);
            entry->RestoreColour();
        }
        if (how == kPlaceKeepShown && jump != 0) {
            if (slot > 0 && slot < last)
                entry->Enter(1);
            else
                entry->Leave(1);
        }
        entry->SetSlot(slot, jump);
        ++i;
    });
    // Same formula as for the entries, so the cursor sits on the current row's slot. The frame
    // placing passes jump 0 here even when the entries get 1.
    if (cursor != nullptr)
        cursor->SetIndex(scroll.cursor - scroll.scrollTop + 1, how == kPlaceFrame ? 0 : jump);
    return current;
}

// Returns null when the list is not created, is full, or the id does not make a cHudListEntry; an
// element of another type is closed at once rather than leaked.
cHudListEntry* cHudPagedList::AddEntry(std::uint32_t entryId, std::uint32_t visualId, int priority, int data0,
                                       int data1, int where)
{
    if (!entries.IsCreated() || entries.IsFull())
        return nullptr;
    cHudWork* made = HudWorkManager::Create(entryId, priority, -1);
    auto* entry = dynamic_cast<cHudListEntry*>(made);
    if (entry == nullptr) {
        if (made != nullptr)
            made->Close();
        return nullptr;
    }
    Configure(entry, visualId);
    entry->SetData(data0, data1);
    // An entry put at the front shifts the others by one while the cursor index stays, so focus
    // passes to whichever entry now has that index.
    entries.Insert(where == 1 ? entries.Begin() : entries.End(), entry);
    entryCount = GetEntryCount();
    // Must come before the tests below, which read the focus and slot that Place has just given
    // the entry.
    Place(kPlaceAdded, 1);
    if (entry->IsFocused() != 0) {
        entry->FocusOn(1);
        entry->CopyColour();
    } else {
        entry->FocusOff(1);
        entry->RestoreColour();
    }
    if (entry->GetSlot() == 0 || entry->GetSlot() == slotCount - 1)
        entry->Leave(1);
    UpdateArrows();
    return entry;
}

void cHudPagedList::RemoveEntry(cHudWork* entry, int close)
{
    if (!entries.IsCreated() || entry == nullptr)
        return;
    if (close != 0 && entry->IsDead() == 0)
        entry->Close();
    // Compares pointers only, so it works after the entry was closed, and removes duplicates as
    // well.
    for (cFixedList::cNode* n = entries.Begin(); n != entries.End();)
        n = n->value == entry ? entries.Erase(n) : n->next;
    entryCount = GetEntryCount();
    // The count must be current first: the scroll is fitted to the shorter list before the entries
    // are placed by it.
    FollowCursor();
    Place(kPlaceFrame, 0);
    UpdateArrows();
}

// With reset 0 the cursor and scroll indices survive the clearing.
void cHudPagedList::RemoveAll(int close, int reset)
{
    if (close != 0)
        ForEachEntry(entries, [](cHudListEntry* entry) {
            if (entry->IsDead() == 0)
                entry->Close();
        });
    if (entries.IsCreated())
        entries.Clear();
    entryCount = 0;
    if (reset != 0)
        scroll.cursor = scroll.prevCursor = scroll.scrollTop = scroll.prevScrollTop = 0;
}

// Without jump the move is only noted, for example 3 pending steps from cursor 2 to index 5, and
// Update carries it out. A jump steps at once unless the step timer is at -1, when it is noted as
// well.
void cHudPagedList::SetCursor(int index, int jump)
{
    if (jump != 0 && scroll.stepTimer != -1)
        scroll.StepTo(index, entryCount, visibleRows);
    else
        scroll.pending = index - scroll.cursor;
    if (jump != 0) {
        Place(kPlaceKeepShown, jump);
        UpdateArrows();
    }
}

void cHudPagedList::SetCursorKeepScroll(int index, int jump)
{
    const int oldTop = scroll.scrollTop;
    scroll.StepTo(index, entryCount, visibleRows);
    // StepTo may have scrolled; the old top is put back if the new cursor is visible under it.
    // With top 4 and 5 rows, cursors 4 to 8 keep it.
    if (scroll.cursor >= oldTop && scroll.cursor < oldTop + visibleRows)
        scroll.scrollTop = scroll.prevScrollTop = oldTop;
    if (jump != 0) {
        Place(kPlaceKeepShown, jump);
        UpdateArrows();
    }
}

cHudCursor* cHudPagedList::CreateCursor(std::uint32_t hudId, int moving)
{
    cursor = HudListMakeCursor(*this, cursor, hudId, partTable, slotCount, moving, scroll, GetEntryCount());
    return cursor;
}

cHudWork* cHudPagedList::CreateSource(std::uint32_t hudId)
{
    source = HudListMakeSource(source, hudId, kSourcePriority);
    return source;
}

void cHudPagedList::FollowCursor()
{
    scroll.Follow(entryCount, visibleRows);
}

void cHudPagedList::ShowEntries(int shown)
{
    if (shown == 0)
        ForEachEntry(entries, [](cHudListEntry* entry) { entry->SetShown(0); });
    else
        Place(kPlaceFrame, 0);
}

void cHudPagedList::SetArrowParts(int up, int down)
{
    upArrowPart = static_cast<std::int16_t>(up);
    downArrowPart = static_cast<std::int16_t>(down);
    // Hides the arrows of an empty list only; otherwise they wait for the next UpdateArrows.
    if (GetEntryCount() == 0) {
        SetPartVisible(upArrowPart, 0, 1);
        SetPartVisible(downArrowPart, 0, 1);
    }
}

void cHudPagedList::SetScrollBar(int part, float top, float bottom)
{
    scroll.scrollBarPart = part;
    scroll.barLength = top - bottom;
    scroll.barTop = top;
    PlayPart(part, kStop, 1);
}

// An index out of range, negative included, gives null.
cHudListEntry* cHudPagedList::GetEntry(int i) const
{
    cHudListEntry* found = nullptr;
    int at = 0;
    ForEachEntry(entries, [&](cHudListEntry* entry) {
        if (at++ == i)
            found = entry;
    });
    return found;
}

cHudListEntry* cHudPagedList::GetCurrentEntry() const
{
    cHudListEntry* current = nullptr;
    ForEachEntry(entries, [&](cHudListEntry* entry) {
        if (current == nullptr && entry->IsFocused() != 0)
            current = entry;
    });
    return current;
}

int cHudPagedList::MoveCursor(int* index, int count, int columns, int rows, int cue)
{
    return HudListMoveCursor(*this, index, count, columns, rows, cue, scroll.directionMask, 0);
}

void cHudPagedList::UpdateArrows()
{
    SetPartVisible(upArrowPart, scroll.scrollTop > 0 ? 1 : 0, 1);
    // With 10 entries and 6 visible rows the down arrow shows for tops 0 to 3 and goes at 4.
    SetPartVisible(downArrowPart, scroll.scrollTop < entryCount - visibleRows ? 1 : 0, 1);
}

void cHudPagedList::FinishMoves()
{
    ForEachEntry(entries, [](cHudListEntry* entry) { entry->FinishMove(); });
}

// The owner's frame step. In: the menu directions (unless noInput), the
// entries, the scroll state. Out: cursor and scroll moved, every entry on
// its slot with a visual exactly while it is on the slot range, arrows and
// scroll bar refreshed; the current entry returned.
cHudListEntry* cHudPagedList::Update(int noInput)
{
    scroll.BeginFrame();
    bool moved = false;
    if (GetEntryCount() > 0) {
        if (noInput == 0) {
            int columns = 1, rowCount = entryCount;
            scroll.GridShape(entryCount, &columns, &rowCount);
            const int old = scroll.cursor;
            if (MoveCursor(&scroll.cursor, entryCount, columns, rowCount, kCursorCue) != 0) {
                // A move counts as finished only with no step pending and the timer at 0;
                // otherwise it goes through the deferral with the old cursor.
                moved = scroll.pending == 0 && scroll.stepTimer == 0;
                scroll.DeferWhileScrolling(old);
            }
        }
        // When a pending step is due, the callback moves the cursor and ends the entries' running
        // moves, so the next one starts from rest.
        moved = scroll.StepPending(moved, entryCount, [&] {
            SetCursor(scroll.cursor + scroll.pending, 1);
            FinishMoves();
        });
    }
    if (moved || noInput != 0)
        FollowCursor();
    Place(kPlaceFrame, scroll.stepTimer == -1 ? 1 : 0);
    UpdateArrows();
    cHudListEntry* result = GetCurrentEntry();
    if (scroll.scrollBarPart != -1) {
        PlayPart(scroll.scrollBarPart, kStop, 1);
        D3DXVECTOR4 at = GetPartBasePosition(scroll.scrollBarPart);
        // The bar eases towards its target: from y 100 with target 50 it is set to 95.
        float y = 0.1f * scroll.BarTarget(entryCount, visibleRows) + 0.9f * at.y;
        if (y < -scroll.barLength)
            y = -scroll.barLength;
        if (y > scroll.barTop)
            y = scroll.barTop;
        at.y = y;
        SetPartPosition(scroll.scrollBarPart, at);
    }
    return result;
}

// Keeps the layers in order around the list: back element p - 1, list p, entries p + 1, cursor p +
// 2.
void cHudPagedList::SetPriority(int p)
{
    cHudWork::SetPriority(p);
    ForEachEntry(entries, [p](cHudListEntry* entry) { entry->SetEntryPriority(p + 1); });
    if (backElement != nullptr)
        backElement->SetPriority(p - 1);
    if (cursor != nullptr)
        cursor->SetPriority(p + 2);
}

// Mode 0 hides both arrows whatever the scroll; another mode shows them as the scroll allows.
void cHudPagedList::PlayAll(int entriesMode, int cursorMode)
{
    ForEachEntry(entries, [entriesMode](cHudListEntry* entry) { entry->PlayVisual(entriesMode); });
    if (cursor != nullptr)
        cursor->PlayAll(cursorMode);
    if (entriesMode != 0) {
        UpdateArrows();
    } else {
        SetPartVisible(upArrowPart, 0, 1);
        SetPartVisible(downArrowPart, 0, 1);
    }
    if (backElement != nullptr)
        backElement->PlayAll(entriesMode);
}

void cHudPagedList::SetEntriesAlpha(float alpha)
{
    ForEachEntry(entries, [alpha](cHudListEntry* entry) { entry->SetVisualAlpha(alpha); });
}
