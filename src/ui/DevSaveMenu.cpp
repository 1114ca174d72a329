/*
 * Runs the save or load slot menu on behalf of DevScreen, which asks Takes first and then calls
 * Step with the same id each frame. Step opens the menu once the player is in a room, feeds it
 * scripted input, runs the update for its mode and logs the rows the first time the menu reaches
 * its choosing state. When the update reports an end, End closes the menu and clears the shared
 * flags.
 */
#include "ui/DevSaveMenu.h"

#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "ui/menu/HudSaveSlotMenu.h"
#include "ui/menu/SaveDialog.h"
#include "ui/menu/cSaveMenuPanel.h"
#include "ui/menu/cSaveSlotRow.h"

#include <cstdio>

namespace DevSaveMenu {
namespace {

struct cDevSaveMenu {
    int opened = 0;
    int listed = 0;
};

cDevSaveMenu gDevSaveMenu;

void LogRows()
{
    cSaveMenuPanel* panel = HudSaveSlotMenu::GetPanel();
    cSaveSlotList* list = panel != nullptr ? panel->GetList() : nullptr;
    if (list == nullptr)
        return;
    int used = 0;
    for (int i = 0; i < list->GetEntryCount(); ++i) {
        auto* row = dynamic_cast<cSaveSlotRow*>(list->GetEntry(i));
        // Entries of another type and rows without a record are skipped here but still count as
        // listed, so 30 rows with one record give "30 slots listed, 1 used".
        if (row == nullptr || row->HasRecord() == 0)
            continue;
        ++used;
        const cSaveSlotRow::cSummary s = row->GetSummary();
        char line[160];
        std::snprintf(line, sizeof line, "[DevSaveMenu] slot %02d: chapter cell %d, %02d:%02d:%02d, count %d",
                      row->GetSlot(), s.chapterCell, s.hours, s.minutes, s.seconds, s.count);
        HwDebugNotice(line);
    }
    char line[96];
    std::snprintf(line, sizeof line, "[DevSaveMenu] %d slots listed, %d used", list->GetEntryCount(), used);
    HwDebugNotice(line);
}

} // namespace

int Takes(std::uint32_t id)
{
    return id == cSaveMenuPanel::kSaveId || id == cSaveMenuPanel::kLoadId ? 1 : 0;
}

void Step(std::uint32_t id)
{
    cDevSaveMenu& d = gDevSaveMenu;
    if (d.opened == 0) {
        if (!GameFlags::Test(2, GameFlags::kInRoom))
            return;
        d.opened = 1;
        // Any id but the save one loads, so the caller must have let Takes check it.
        id == cSaveMenuPanel::kSaveId ? HudSaveSlotMenu::StartSave() : HudSaveSlotMenu::StartLoad();
        HwDebugNotice(HudSaveSlotMenu::IsOpen() != 0 ? "[DevSaveMenu] opened" : "[DevSaveMenu] not opened");
        return;
    }
    if (HudSaveSlotMenu::IsOpen() == 0)
        return;
    // The save dialog's script ("DEV_SAVE_INPUT") answers this menu too.
    SaveDialog::ApplyInput();
    const int ended = HudSaveSlotMenu::GetMode() == HudSaveSlotMenu::kModeSave ? HudSaveSlotMenu::UpdateSave()
                                                                               : HudSaveSlotMenu::UpdateLoad();
    // The rows are logged in the choosing state and not at opening; the flag keeps this to one
    // time while the state lasts.
    if (d.listed == 0 && HudSaveSlotMenu::GetState() == HudSaveSlotMenu::kChoose) {
        d.listed = 1;
        LogRows();
    }
    // Comes last, because End closes the menu whose state is read above and clears the listed
    // flag.
    if (ended != 0)
        End();
}

void End()
{
    // DevScreen's End calls this for any id, so the menu may never have been opened.
    if (HudSaveSlotMenu::IsOpen() != 0)
        HudSaveSlotMenu::End();
    gDevSaveMenu = cDevSaveMenu{};
}

} // namespace DevSaveMenu
