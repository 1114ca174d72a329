/*
 * Shows the three item shortcuts and runs the steps that assign an item to one of them. The steps
 * share the page's state number: 0 sets a step up, 1 takes input, and the decided and cancelled
 * states end it. Each ending puts the state back to 0, so whichever step the owner runs next
 * begins with its own set-up. The chosen slot and item are kept in fields, which carries them from
 * the choosing steps into the confirmation.
 */
#include "ui/hud/cItemShortcutPage.h"

#include "scene/ItemInventory.h"
#include "ui/element/HudIconCell.h"
#include "ui/element/HudMenuPriority.h"
#include "ui/element/cHudItemList.h"
#include "ui/element/cHudList.h"
#include "ui/element/cHudPageWidget.h"
#include "ui/menu/cHudShortcutPanel.h"

// The item list and chosen item are left as they were; only the slot choice is reset.
int cItemShortcutPage::Start()
{
    cHudSubPage::Start();
    BuildPage();
    ClearChildren();
    extra = nullptr;
    chosenSlot = 0;
    SetExtraLayoutId(0xFFFFFFFFu);
    ChangeState(0);
    return 1;
}

void cItemShortcutPage::OnOpen()
{
    CreateChildAt(kFrameId, HudMenuPriority(6, 1), 0, 0);
    selector.Open(kSelectorLayer, kSelectorMask);
    selector.Show(1);
    selector.SetPriority(HudMenuPriority(8, 1));
    if (HasPart(3) != 0) {
        D3DXVECTOR4 at = *GetPartPosition(3);
        // Part 3 at y 100 puts the selector at y 70.
        at.y -= kSelectorDrop;
        selector.SetPosition(at);
    }
    RefreshSelector();
}

void cItemShortcutPage::OnClose()
{
    CloseChildren();
    HudCloseHeld(extra);
    selector.Reset();
}

void cItemShortcutPage::RefreshSelector()
{
    for (int s = 0; s < 3; ++s) {
        // Shortcut 0 goes to selector position 1, shortcut 1 to position 0 and shortcut 2 to
        // position 2. Item and count must use the same mapping.
        selector.SetItem(kSelectorOf[s], ItemGetShortcut(s));
        selector.SetCount(kSelectorOf[s], ItemGetShortcutCount(s));
    }
}

// Puts back the priority StepChooseItem saved. Calling it twice is harmless, but the list must not
// be swapped between save and restore, since one value is kept.
void cItemShortcutPage::RestoreListPriority()
{
    if (itemList != nullptr)
        itemList->SetPriority(savedListPriority);
}

void cItemShortcutPage::Update()
{
    if (GetListWidget() == nullptr)
        return;
    SyncSubPage();
    selector.Frame();
    if (cHudWork* held = GetChild(1, 0); held != nullptr && HasPart(3) != 0)
        held->SetPartPosition(1, *GetPartPosition(3));
    const cHudPageWidget* tab = GetListWidget();
    // A tab change abandons the step in progress, so the next one starts from its set-up.
    if (tab->GetIndex() != tab->GetPrevIndex())
        ChangeState(0);
    cHudWork* frame = GetChild(0, 0);
    // Active: the owner wants the page and its layout (if any) is in.
    const int active = IsSubPageWanted() != 0 && IsExtraLayoutReady() != 0 ? 1 : 0;
    if (active != 0 && tab->GetIndex() != 0) {
        if (frame != nullptr) {
            SetPartColor(2, frame->GetPartBaseColor(1));
            if (HasPart(2) != 0)
                frame->SetPartPosition(2, *GetPartPosition(2));
            frame->SetAllVisible(1);
        }
    } else {
        ResetPartColor(2);
        if (frame != nullptr)
            frame->SetAllVisible(0);
    }
    // On tab 0 the state is moved on from 0 to 1, and a finished state goes back to 0 first,
    // reaching 1 on the next frame.
    if (tab->GetIndex() == 0) {
        if (GetState() == 0)
            ChangeState(1);
        else if (GetState() == kDecidedState || GetState() == kCancelledState)
            ChangeState(0);
    }
}

int cItemShortcutPage::StepIdle()
{
    if (IsExtraLayoutReady() == 0)
        return 0;
    switch (GetState()) {
    case 0:
        ChangeState(1);
        return 0;
    case kDecidedState:
        ChangeState(0);
        return 1;
    case kCancelledState:
        CloseChildren(1);
        ChangeState(0);
        return -1;
    default:
        StepInput();
        return 0;
    }
}

// Returns 0 while running or while the layout is not ready, 1 on decide and -1 on cancel. Deciding
// leaves the chooser open; cancelling closes it together with the list cursor.
int cItemShortcutPage::StepChooseSlot()
{
    if (IsExtraLayoutReady() == 0)
        return 0;
    auto* chooser = dynamic_cast<cHudShortcutPanel*>(GetChild(0, 2));
    switch (GetState()) {
    case 0:
        RestartListCursor(HudMenuPriority(8, 0));
        // Clears the place first, so entering the step again does not stack a second chooser
        // there.
        CloseChildren(0, 2);
        chooser = dynamic_cast<cHudShortcutPanel*>(CreateChildAt(kChooserId, HudMenuPriority(9, 0), 0, 2));
        if (chooser != nullptr)
            chooser->Select(chosenSlot);
        ChangeState(1);
        return 0;
    case kDecidedState:
        ChangeState(0);
        return 1;
    case kCancelledState:
        CloseChildren(2);
        CloseListCursor();
        ChangeState(0);
        return -1;
    default: {
        // Each direction names a slot outright, whatever the current one is: left 1, right 2, up
        // 0. Left is tested first, so left with up gives 1, and down changes nothing.
        int slot = chosenSlot;
        if (IsLeftMoved(0) != 0)
            slot = 1;
        else if (IsRightMoved(0) != 0)
            slot = 2;
        else if (IsUpMoved(0) != 0)
            slot = 0;
        if (slot != chosenSlot) {
            chosenSlot = slot;
            if (chooser != nullptr)
                chooser->Select(chosenSlot);
        }
        StepInput();
        return 0;
    }
    }
}

int cItemShortcutPage::StepChooseItem()
{
    if (IsExtraLayoutReady() == 0)
        return 0;
    switch (GetState()) {
    case 0:
        if (itemList != nullptr) {
            // Saved before the list is raised; both ways out of this step restore it.
            savedListPriority = static_cast<std::uint8_t>(itemList->GetPriority());
            itemList->SetPriority(HudMenuPriority(10, 0));
        }
        ChangeState(1);
        return 0;
    case kDecidedState:
        ChangeState(0);
        RestoreListPriority();
        return 1;
    case kCancelledState:
        ChangeState(0);
        CloseChildren(3);
        RestoreListPriority();
        return -1;
    default:
        if (itemList != nullptr) {
            // Refreshed before input is read, so a decision applies to the row under the cursor.
            // With no current row the previous item stays chosen.
            cHudListItem* row = itemList->GetCurrentRow();
            if (auto* itemRow = dynamic_cast<cHudItemRow*>(row))
                chosenItem = itemRow->GetItem();
            else if (row != nullptr)
                chosenItem = row->GetData0();
        }
        StepInput();
        return 0;
    }
}

int cItemShortcutPage::StepConfirm()
{
    if (IsExtraLayoutReady() == 0)
        return 0;
    switch (GetState()) {
    case 0: {
        CloseChildren(1, 3);
        cHudWork* panel = CreateChildAt(kConfirmId, HudMenuPriority(9, 10), 1, 3);
        if (panel != nullptr) {
            const int cell = HudIconCellOf(chosenItem);
            panel->SetPartPattern(2, kConfirmPattern, cell, 1, 0);
            panel->SetPartCell(3, cell, 1, 0);
        }
        ChangeState(1);
        return 0;
    }
    case kDecidedState:
        ChangeState(0);
        CloseChildren(3);
        RestoreListPriority();
        // Choosing the item already held passes -1: a slot holding item 5 is emptied by choosing
        // 5, but takes 7 when 7 is chosen. The selector is refreshed afterwards to show the
        // result.
        ItemSetShortcut(chosenSlot, ItemGetShortcut(chosenSlot) == chosenItem ? -1 : chosenItem);
        RefreshSelector();
        // Differs from the usual 1 so that the owner can tell a finished assignment from a plain
        // decision.
        return kAssigned;
    case kCancelledState:
        ChangeState(0);
        CloseChildren(3);
        return -1;
    default:
        StepInput();
        return 0;
    }
}
