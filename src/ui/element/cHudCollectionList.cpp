/*
 * Shows a numbered collection as a scrolling list, marking each entry as available, new or locked.
 * Availability and the seen state come through replaceable hooks and the item bits, and
 * BuildNumbers reads them once per row, so later changes need another build, apart from the new
 * mark that MarkSeen hides. Update runs the list and then any fade begun by StartFade.
 */
#include "ui/element/cHudCollectionList.h"

#include "scene/ItemInventory.h"
#include "ui/element/cHudListItem.h"

namespace {

constexpr std::int32_t kCollectionSlots[9] = {20, 10, 11, 12, 13, 14, 15, 16, 21};
constexpr std::int32_t kCollectionDigits[3] = {11, 12, 10};
constexpr float kCollectionBarTop = 186.0f, kCollectionBarBottom = -225.0f;
constexpr int kCollectionLockedEntries[] = {11, 12, 17, 18};
constexpr int kPadPartA = 2, kKeyPartA = 3, kKeyPartB = 4, kPadPartB = 5;

cHudCollectionList::cHooks gCollectionHooks;

// Without a hook the answer is 1, so the list acts as if in the room; IsSeen likewise defaults to
// seen, which leaves no new marks.
int InRoom()
{
    return gCollectionHooks.inRoom != nullptr ? gCollectionHooks.inRoom() : 1;
}

int IsSeen(int bit)
{
    return gCollectionHooks.isSeen != nullptr ? gCollectionHooks.isSeen(cHudCollectionList::kSeenSet, bit) : 1;
}

} // namespace

void cHudCollectionList::SetHooks(const cHooks& hooks)
{
    gCollectionHooks = hooks;
}

// In the room the item bits decide. Elsewhere the title hook does, and without that hook nothing
// is available.
int cHudCollectionList::IsAvailable(int n)
{
    if (InRoom() != 0)
        return ItemTestExtraBit(n) != 0 ? 1 : 0;
    return gCollectionHooks.titleAvailable != nullptr && gCollectionHooks.titleAvailable(n) != 0 ? 1 : 0;
}

int cHudCollectionList::Start()
{
    if (Init() == 0)
        return 0;
    SetPartTable(kCollectionSlots, 9);
    SetVisibleRows(kVisible);
    SetRowMovingPart(1);
    CreateSource(kSourceId);
    SetRowPartA(1, 2);
    SetRowFocusPart(2, 0);
    SetScrollBar(kBarPart, kCollectionBarTop, kCollectionBarBottom);
    cHudWork::PlayAll(kPlay);
    PlayPart(kBarPart, kStop, 1);
    fadeFrames = fadeFrame = numbers = 0;
    return 1;
}

void cHudCollectionList::OnInputModeChanged(int device)
{
    if (InRoom() == 0) {
        for (int part = kPadPartA; part <= kPadPartB; ++part)
            SetPartVisible(part, 0, 1);
        return;
    }
    // Reduced to 0 or 1 because the key parts use pad ^ 1: a device value of 2 would otherwise
    // give 3 instead of 0.
    const int pad = device != 0 ? 1 : 0;
    SetPartVisible(kPadPartA, pad, 1);
    SetPartVisible(kPadPartB, pad, 1);
    SetPartVisible(kKeyPartA, pad ^ 1, 1);
    SetPartVisible(kKeyPartB, pad ^ 1, 1);
}

void cHudCollectionList::BuildNumbers()
{
    // Old rows go first, so a rebuild replaces them instead of adding to them.
    RemoveAll(1, 1);
    numbers = 1;
    const int inRoom = InRoom();
    for (int n = 1; n <= kNumbers; ++n) {
        cHudListItem* row = AddItem(kNumberRowId, GetPriority() + 1, n, 0, 0);
        if (row == nullptr)
            continue;
        HudShowDigits(row, kCollectionDigits, n);
        row->SetPartCell(kIndexPart, n - 1, 1, 0);
        if (IsAvailable(n) != 0) {
            row->PlayPart(kAvailablePart, kPlay, 1);
            row->PlayPart(kIndexPart, kPlay, 1);
            row->PlayPart(kShownPart, kPlay, 1);
            // Entries count from 1 but seen bits from 0, so entry 1 tests bit 0. Outside the room
            // the new mark stays hidden.
            row->SetPartVisible(kNewPart, inRoom != 0 && IsSeen(n - 1) == 0 ? 1 : 0, 1);
        } else {
            row->PlayPart(kAvailablePart, kStop, 1);
            row->PlayPart(kIndexPart, kStop, 1);
            row->SetPartVisible(kShownPart, 0, 1);
            row->SetPartVisible(kNewPart, 0, 1);
            for (int locked : kCollectionLockedEntries)
                if (n == locked)
                    row->SetPartCell(kIndexPart, kLockedCell, 1, 0);
        }
    }
    SetCursor(0, 1);
}

// Takes the zero-based bit, not the entry number. The mark is hidden on the current row whatever n
// is, so n must belong to the row under the cursor.
void cHudCollectionList::MarkSeen(int n)
{
    if (n < 0 || n >= kNumbers)
        return;
    if (gCollectionHooks.markSeen != nullptr)
        gCollectionHooks.markSeen(kSeenSet, n);
    if (cHudListItem* row = GetCurrentRow())
        row->SetPartVisible(kNewPart, 0, 1);
}

void cHudCollectionList::StartFade(int frames)
{
    // Zero or negative frames store 0, which turns the fade off and keeps Update from dividing by
    // zero.
    fadeFrames = frames > 0 ? frames : 0;
    fadeFrame = 0;
}

void cHudCollectionList::Update()
{
    cHudList::Update(0);
    if (fadeFrames > 0 && fadeFrame < fadeFrames) {
        // Counted up before use, so a fade of 20 frames starts at 0.05 and its last step sets
        // exactly 1.
        ++fadeFrame;
        SetRowsAlpha(static_cast<float>(fadeFrame) / static_cast<float>(fadeFrames));
    }
}
