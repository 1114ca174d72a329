/*
 * Wraps the save slot menu in an open flag, so that a caller closes only what it opened here. The
 * order is Open, Update once a frame until it answers 1, GetResult, then Close; Update does not
 * close the dialog by itself. The scripted input is shared with save menus opened elsewhere,
 * through ApplyInput.
 */
#include "ui/menu/SaveDialog.h"

#include "hw/debug/HwDebug.h"
#include "scene/SavedThisVisit.h"
#include "ui/element/cMenuInputScript.h"
#include "ui/menu/HudSaveSlotMenu.h"

namespace SaveDialog {

namespace {
int gSaveDialogOpen = 0;
cMenuInputScript gSaveDialogInput;
} // namespace

int Open()
{
    // Cleared even when the dialog is already open, so a repeated Open also forgets a save made so
    // far.
    SetSavedThisVisit(0);
    if (gSaveDialogOpen == 0) {
        HudSaveSlotMenu::StartSave();
        gSaveDialogOpen = 1;
        HwDebugPrint("[SaveDialog] opened: slot list %s", HudSaveSlotMenu::IsOpen() != 0 ? "shown" : "missing");
    }
    return HudSaveSlotMenu::IsOpen();
}

void Close()
{
    if (gSaveDialogOpen == 0)
        return;
    HwDebugPrint("[SaveDialog] closed: %s", IsSavedThisVisit() != 0 ? "saved" : "nothing saved");
    HudSaveSlotMenu::End();
    gSaveDialogOpen = 0;
}

int Update()
{
    if (gSaveDialogOpen == 0 || HudSaveSlotMenu::IsOpen() == 0)
        return 1;
    // Applied before the menu's update, so scripted input is in place for the same frame.
    gSaveDialogInput.Apply("SaveInput");
    const int finished = HudSaveSlotMenu::UpdateSave();
    if (finished != 0)
        HwDebugPrint("[SaveDialog] left in state %d", HudSaveSlotMenu::GetState());
    return finished;
}

int IsActive()
{
    return gSaveDialogOpen != 0 ? HudSaveSlotMenu::WasConfirmed() : 0;
}

int GetResult()
{
    // Reads 0 once the dialog is closed, so fetch the result before Close.
    return gSaveDialogOpen != 0 ? IsSavedThisVisit() : 0;
}

void ClearCancel()
{
    if (gSaveDialogOpen != 0)
        HudSaveSlotMenu::ClearCancel();
}

int IsOpen()
{
    return gSaveDialogOpen;
}

int ScriptInputText(const char* text)
{
    return gSaveDialogInput.AddText(text);
}

void ApplyInput()
{
    gSaveDialogInput.Apply("SaveInput");
}

void Reset()
{
    Close();
    gSaveDialogInput = cMenuInputScript{};
}

} // namespace SaveDialog
