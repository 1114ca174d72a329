/*
 * Stands in for a list row and creates the real row element while it is shown. Setters store most
 * values here and forward them to the live visual, so SetShown can close the visual and later
 * build an equal one from the stored copy through Configure. Focus calls play on the visual but
 * use the part numbers kept here. The visual id has to be set after Start, which clears it, and
 * before SetShown.
 */
#include "ui/element/cHudListEntry.h"

#include "ui/element/HudWorkManager.h"
#include "ui/element/cHudListItem.h"

namespace {

constexpr std::uint32_t kEntryFocusOwn = 0x610;

} // namespace

int cHudListEntry::Start()
{
    partA = partB = partC = -1;
    sourcePartA = sourcePartB = sourcePartC = -1;
    focusPart = -1;
    visualId = -1;
    numberValue = 0;
    digitParts[0] = -1;
    visual = nullptr;
    return 1;
}

void cHudListEntry::OnClose()
{
    // The visual is an element of its own, so it is closed along with its entry.
    SetShown(0);
}

// Replays the stored settings on a newly made visual, which knows none of them. The visual must
// not be null here. A new setting that should survive hiding needs a line in this method as well
// as its setter.
void cHudListEntry::Configure()
{
    if (partTable != nullptr)
        visual->SetPartTable(partTable, slotCount);
    else
        visual->SetSlotCount(slotCount);
    visual->SetTarget(target);
    visual->SetSource(source);
    visual->SetPartA(partA, sourcePartA);
    visual->SetPartB(partB, sourcePartB);
    visual->SetPartC(partC, sourcePartC);
    visual->SetData(data0, data1);
    visual->SetMovePart(movingPart);
    visual->SetFocusPart(focusPart, 1);
    visual->SetLabel(digitParts[0], digitParts[1], digitParts[2]);
}

void cHudListEntry::SetShown(int on)
{
    shown = on;
    if (on == 0) {
        // The visual may have died on its own, so it is closed only while alive. The pointer is
        // dropped either way, which lets a later SetShown(1) make a new one.
        if (visual != nullptr && visual->IsDead() == 0)
            visual->Close();
        visual = nullptr;
        return;
    }
    // Repeated calls keep the live visual. Without a visual id the entry counts as shown but has
    // nothing to display.
    if (visualId == -1 || visual != nullptr)
        return;
    cHudWork* made = HudWorkManager::Create(static_cast<std::uint32_t>(visualId), GetPriority(), -1);
    visual = dynamic_cast<cHudListItem*>(made);
    // The element made from the id may be of another type; it is then closed and the entry stays
    // without a visual.
    if (visual == nullptr) {
        if (made != nullptr)
            made->Close();
        return;
    }
    Configure();
    if (focused != 0) {
        // The 1 marks the focus as already shown, so the visual's next Update does not animate it
        // again. The calls below jump to the final look instead, as a row that comes into view
        // should not replay its focus change.
        visual->SetFocused(1);
        FocusOn(1);
        CopyColour();
    } else {
        visual->ClearFocused(1);
        FocusOff(1);
        RestoreColour();
    }
}

void cHudListEntry::SetSlot(int s, int jump)
{
    // SetShown does not pass the slot to a new visual, so SetSlot has to follow it for the visual
    // to take its place.
    slot = s;
    lastJump = jump;
    if (visual != nullptr)
        visual->SetIndex(s, jump);
}

void cHudListEntry::FinishMove()
{
    if (visual != nullptr) {
        // The follow update comes straight after the finished move, so the visual does not have to
        // wait for its next Update.
        visual->FinishMove();
        visual->UpdateFollow();
    }
}

void cHudListEntry::SetFocused(int alsoShown)
{
    // The flag is kept even with no visual, so SetShown can give the right focus look to one made
    // later.
    focused = 1;
    if (alsoShown != 0)
        focusShown = 1;
    if (visual != nullptr)
        visual->SetFocused(alsoShown);
}

void cHudListEntry::ClearFocused(int alsoShown)
{
    focused = 0;
    if (alsoShown != 0)
        focusShown = 0;
    if (visual != nullptr)
        visual->ClearFocused(alsoShown);
}

void cHudListEntry::Enter(int jump)
{
    if (visual != nullptr && partA != -1)
        visual->Enter(jump);
}

void cHudListEntry::Leave(int jump)
{
    if (visual != nullptr)
        visual->Leave(jump);
}

void cHudListEntry::FocusOn(int jump)
{
    // The look is borrowed from the source element, so without a source or a visual there is
    // nothing to play.
    if (source == nullptr || visual == nullptr)
        return;
    if (focusPart != -1) {
        visual->PlayPart(focusPart, kPlay, 1);
        // On a jump the part is started and then sent to its end, so the final look appears at
        // once.
        if (jump != 0)
            visual->PlayPart(focusPart, kJumpToEnd, 1);
    }
    if (partB != -1)
        visual->ShowPartFrom(partB, source, sourcePartB, jump != 0 ? kJumpToEnd : kPlay, 0, HudTrackBits::kAll,
                             kEntryFocusOwn);
}

void cHudListEntry::FocusOff(int jump)
{
    if (source == nullptr || visual == nullptr)
        return;
    if (focusPart != -1)
        visual->PlayPart(focusPart, kStop, 1);
    // Losing focus runs the same source part backwards, or with a jump holds it paused.
    if (partB != -1)
        visual->ShowPartFrom(partB, source, sourcePartB, jump != 0 ? kPause : kPlayReverse, 0, HudTrackBits::kAll,
                             kEntryFocusOwn);
}

void cHudListEntry::CopyColour()
{
    if (visual != nullptr)
        visual->CopyColour();
}

void cHudListEntry::RestoreColour()
{
    if (visual != nullptr)
        visual->RestoreColour();
}

void cHudListEntry::SetLabel(int ones, int tens, int hundreds)
{
    digitParts[0] = ones;
    digitParts[1] = tens;
    digitParts[2] = hundreds;
    if (visual != nullptr)
        visual->SetLabel(ones, tens, hundreds);
}

void cHudListEntry::ShowLabel(int value)
{
    // The number is stored even without a visual, so GetLabelValue still answers while the row is
    // hidden.
    numberValue = value;
    if (visual != nullptr)
        visual->ShowLabel(value);
}

void cHudListEntry::SetPartTable(const std::int32_t* table, int count)
{
    partTable = table;
    slotCount = count;
    if (visual != nullptr)
        visual->SetPartTable(table, count);
}

void cHudListEntry::SetSlotCount(int count)
{
    slotCount = count;
    if (visual != nullptr)
        visual->SetSlotCount(count);
}

void cHudListEntry::SetTarget(cHudWork* list)
{
    target = list;
    if (visual != nullptr)
        visual->SetTarget(list);
}

void cHudListEntry::SetSource(cHudWork* element)
{
    source = element;
    if (visual != nullptr)
        visual->SetSource(element);
}

void cHudListEntry::SetPartA(int part, int sourcePart)
{
    partA = part;
    sourcePartA = sourcePart;
    if (visual != nullptr)
        visual->SetPartA(part, sourcePart);
}

void cHudListEntry::SetPartB(int part, int sourcePart)
{
    partB = part;
    sourcePartB = sourcePart;
    if (visual != nullptr)
        visual->SetPartB(part, sourcePart);
}

void cHudListEntry::SetPartC(int part, int sourcePart)
{
    partC = part;
    sourcePartC = sourcePart;
    if (visual != nullptr)
        visual->SetPartC(part, sourcePart);
}

void cHudListEntry::SetData(int d0, int d1)
{
    data0 = d0;
    data1 = d1;
    if (visual != nullptr)
        visual->SetData(d0, d1);
}

void cHudListEntry::SetMovePart(int part)
{
    movingPart = part;
    if (visual != nullptr)
        visual->SetMovePart(part);
}

void cHudListEntry::SetFocusPart(int part)
{
    focusPart = part;
    // The children flag is fixed at 1 here, as it is in Configure.
    if (visual != nullptr)
        visual->SetFocusPart(part, 1);
}

void cHudListEntry::SetEntryPriority(int p)
{
    // Entry and visual share one priority, which matches SetShown creating the visual with the
    // entry's own.
    SetPriority(p);
    if (visual != nullptr)
        visual->SetPriority(p);
}

void cHudListEntry::SetVisualAlpha(float alpha)
{
    // The alpha is not stored, so it affects the present visual and has to be set again for one
    // made later.
    if (visual != nullptr)
        visual->SetAlpha(alpha);
}

void cHudListEntry::PlayVisual(int mode)
{
    // The mode is not stored either and reaches just the visual that is alive now.
    if (visual != nullptr)
        visual->PlayAll(mode);
}
