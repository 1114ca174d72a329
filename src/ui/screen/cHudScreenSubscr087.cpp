/*
 * Runs the item page as a phase machine: StepPage takes one step a frame and goes from the grid to
 * the option step, and from there to the shortcut slot step or back to the grid. Refresh fills
 * list_ from the table rows whose item is usable, and the grid cursor indexes that list, so the
 * current item is looked up again on each step. The caller gets a nonzero code together with
 * chosen_, plus slot_ for an assignment.
 */
#include "ui/screen/cHudScreenSubscr087.h"

#include "hw/input/cInputMapper.h"
#include "obj/cGameObj.h"
#include "state/GameProgress.h"
#include "scene/ItemInventory.h"
#include "scene/SceneManager.h"
#include "ui/element/HudIconCell.h"
#include "ui/element/cHudWork.h"

namespace {

cHudScreenSubscr087::cPlayerSource gItemPlayer;
constexpr int kItemColumns = 6, kItemRows = 3;

} // namespace

const cHudScreenSubscr087::cEntry cHudScreenSubscr087::kItemTable[kEntries] = {
    {3, kUseOrAssign}, {4, kUseOrAssign},  {5, kUseOrAssign}, {6, kUseOrAssign},  {7, kUseOrAssign},
    {8, kUseOrAssign}, {9, kUseOrAssign},  {10, kUseOrAssign}, {11, kUseOrAssign}, {12, kViewOnly},
    {13, kViewOnly},   {15, kViewOnly},    {17, kViewOnly},   {69, kSpecial},     {72, kSpecial},
    {71, kSpecial},    {73, kSpecial},     {70, kSpecial},
};

void cHudScreenSubscr087::SetPlayerSource(const cPlayerSource& source)
{
    gItemPlayer = source;
}

int cHudScreenSubscr087::IsUsableNow(int item)
{
    switch (item) {
    case 3:
    case 4: {
        if (gItemPlayer.vitalityBelowMax != nullptr)
            return gItemPlayer.vitalityBelowMax();
        const cGameObj* player = SceneManager::GetPlayerObject();
        return player != nullptr && player->hp < player->maxHp ? 1 : 0;
    }
    case 5:
    case 6:
        if (gItemPlayer.gaugeFull != nullptr)
            return gItemPlayer.gaugeFull() != 0 ? 0 : 1;
        return gGameProgress.gauge < cGameProgress::GetGaugeCap() ? 1 : 0;
    // Without a quickState source item 11 is refused.
    case 11:
        return gItemPlayer.quickState != nullptr && gItemPlayer.quickState() != 0 ? 1 : 0;
    default:
        return 1;
    }
}

int cHudScreenSubscr087::KindOf(int item)
{
    for (const cEntry& e : kItemTable)
        if (e.item == item)
            return e.kind;
    // An item outside the table, including the -1 of an empty list, matches none of the kinds.
    return -1;
}

void cHudScreenSubscr087::OnStart()
{
    OpenFrame();
    AddLayoutData(kLayoutId, nullptr);
    phase_ = kBuild;
    cursor_ = option_ = slotCursor_ = timer_ = 0;
    Refresh();
}

void cHudScreenSubscr087::OnEnd()
{
    CloseFrame();
}

void cHudScreenSubscr087::Refresh()
{
    // The list is rebuilt from zero in table order, at most one entry per table row, so list_
    // cannot overflow.
    cHudPausePage::Refresh();
    listed_ = 0;
    for (const cEntry& e : kItemTable)
        if (ItemIsUsable(e.item) != 0)
            list_[listed_++] = e.item;
    // A shorter list pulls the cursor back to its last entry: cursor 7 with 5 items left becomes
    // 4. An empty list gives 0, where GetListed returns -1.
    if (cursor_ >= listed_)
        cursor_ = listed_ > 0 ? listed_ - 1 : 0;
    ShowShortcuts();
}

// Track 4's parts 10, 11, 12 show shortcut slots 1, 2, 0: the item's icon
// cell, or hidden when the slot is empty.
void cHudScreenSubscr087::ShowShortcuts()
{
    static constexpr int kShortcutParts[3][2] = {{10, 1}, {11, 2}, {12, 0}};
    cHudWork* w = GetTrackWork(4);
    if (w == nullptr)
        return;
    for (const auto& [part, slot] : kShortcutParts) {
        // Item 0 counts as a filled slot; a negative value means empty.
        const int item = ItemGetShortcut(slot);
        w->SetPartVisible(part, item >= 0 ? 1 : 0, 1);
        if (item >= 0)
            w->SetPartCell(part, HudIconCellOf(item), 1, 0);
    }
}

int cHudScreenSubscr087::StepPage()
{
    // A result posted in the base class goes out first, and this page's own input is then not read
    // in that frame.
    if (const int posted = cHudPausePage::StepPage(); posted != 0)
        return posted;
    if (active_ == 0)
        return 0;
    const int item = GetListed(cursor_);
    switch (phase_) {
    case kBuild:
        phase_ = kGrid;
        return 0;
    case kGrid:
        ShowGuide(kGridGuide);
        if (IsCancelPressed(1) != 0) {
            PlaySe(kLeaveCue);
            return 1;
        }
        // On an empty grid item is -1, so decide does nothing.
        if (IsDecidePressed() != 0 && item != -1) {
            PlaySe(kDecideCue);
            option_ = 0;
            phase_ = kOption;
            return 0;
        }
        MoveCursorClamp(&cursor_, listed_, kItemColumns, kItemRows, kMoveCue);
        return 0;
    case kOption:
        return StepOption(item, KindOf(item));
    case kAssign:
        return StepAssign(item);
    case kAssigned:
        // StepAssign sets the timer to 30, so code 4 comes on the 30th step after the assignment.
        // The phase is already back at the grid by then, and the page can go on afterwards.
        if (--timer_ > 0)
            return 0;
        phase_ = kGrid;
        chosen_ = item;
        slot_ = kSlotOfPosition[slotCursor_];
        return 4;
    default:
        return 0;
    }
}

int cHudScreenSubscr087::StepOption(int item, int kind)
{
    ShowGuide(kOptionGuide);
    // While the detail view takes the frame, nothing below runs, so the same press cannot also
    // cancel or decide here.
    if (StepDetail() != 0 || OpenDetail(kItemDetailId, 0, item) != 0)
        return 0;
    // View-only items have nothing to choose, so decide closes the step just as cancel does.
    if (IsCancelPressed(1) != 0 || (kind == kViewOnly && IsDecidePressed() != 0)) {
        PlaySe(kLeaveCue);
        phase_ = kGrid;
        return 0;
    }
    if (IsLeftRepeat(1) != 0 && option_ > 0) {
        option_ = 0;
        PlaySe(kMoveCue);
    } else if (IsRightRepeat(1) != 0 && option_ < 1) {
        option_ = 1;
        PlaySe(kMoveCue);
    }
    if (IsDecidePressed() == 0)
        return 0;
    // Only use is refused for a missing or currently useless item; assigning it to a shortcut is
    // still allowed at count 0.
    if (kind == kUseOrAssign && option_ == 0 && (ItemGetCount(item) <= 0 || IsUsableNow(item) == 0)) {
        PlaySe(kRefuseCue);
        return 0;
    }
    PlaySe(kOptionCue);
    chosen_ = item;
    if (kind == kSpecial) {
        PlaySe(kSwitchCue);
        phase_ = kGrid;
        // For special items the left option returns 5 and the right one 6.
        return option_ == 1 ? 6 : 5;
    }
    if (option_ == 1) {
        slotCursor_ = 0;
        phase_ = kAssign;
        return 0;
    }
    PlaySe(kUseCue);
    phase_ = kGrid;
    return 3;
}

int cHudScreenSubscr087::StepAssign(int item)
{
    ShowGuide(ItemGetShortcut(kSlotOfPosition[slotCursor_]) == item ? kAssignedGuide : kAssignGuide);
    if (IsCancelPressed(1) != 0) {
        PlaySe(kLeaveCue);
        phase_ = kGrid;
        return 0;
    }
    // Directions name positions, not slots: left is 0, right 1, up 2. If several repeat in one
    // frame, up wins over right and right over left.
    int moved = -1;
    if (IsUpRepeat(1) != 0)
        moved = 2;
    else if (IsRightRepeat(1) != 0)
        moved = 1;
    else if (IsLeftRepeat(1) != 0)
        moved = 0;
    if (moved != -1 && moved != slotCursor_) {
        slotCursor_ = moved;
        PlaySe(kSlotCue);
    }
    // A shortcut action's own key picks its position and assigns at once.
    int keyed = -1;
    const std::uint32_t* buttons = gInputMapper.GetButtons(0);
    for (int p = 0; p < 3; ++p) {
        // An action with an empty mask is skipped. If several action keys are pressed at once, the
        // highest position wins.
        const std::uint32_t mask = buttons[kActionOfPosition[p]];
        if (mask != 0 && IsPressedMask(mask) != 0)
            keyed = p;
    }
    if (keyed != -1)
        slotCursor_ = keyed;
    else if (IsDecidePressed() == 0)
        return 0;
    // Position 2 (up) becomes slot 0, for example. An item may sit in one slot only, so it is
    // refused while another slot holds it; choosing the slot it already has goes through.
    const int slot = kSlotOfPosition[slotCursor_];
    for (int other = 0; other < 3; ++other)
        if (other != slot && ItemGetShortcut(other) == item) {
            PlaySe(kRefuseCue);
            return 0;
        }
    // Nothing is written to the shortcuts here; the caller learns item and slot from StepPage's
    // code 4 once the delay is over.
    PlaySe(kAssignCue);
    ConfirmVibration();
    timer_ = kAssignDelay;
    phase_ = kAssigned;
    return 0;
}
