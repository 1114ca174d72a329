/*
 * Keeps the save screen's element pointer and drives HudSaveSlotMenu from start to end. A start
 * call lowers the finished word, SaveMenuStep updates the controller until it reports an end,
 * SaveMenuIsActive then turns 0, and SaveMenuClose ends it. The element has its own open, close
 * and release calls.
 */
#include "ui/SaveMenu.h"

#include "save/ChapterData.h"
#include "save/ProgressSnapshot.h"
#include "scene/Checkpoint.h"
#include "scene/SceneManager.h"
#include "ui/menu/HudSaveSlotMenu.h"
#include "ui/UiSystem.h"

namespace {

constexpr unsigned kSaveMenuHud = 5;
constexpr int kSaveMenuPriority = 254;
constexpr int kDrawPriority = 0;
constexpr int kGroupParam = 2;

cHudWork* gWork = nullptr;
int gBusy = 0;
int gFinished = 0;

} // namespace

cHudWork* OpenSaveMenu()
{
    if (gWork != nullptr)
        return gWork;
    gWork = HudSystem::CreateWork(kSaveMenuHud, kSaveMenuPriority);
    if (gWork != nullptr) {
        gWork->SetPriority(kDrawPriority);
        gWork->SetGroupParam(kGroupParam);
    }
    return gWork;
}

// The pointer stays set after the close, so ReleaseSaveMenu has to follow before OpenSaveMenu will
// create a new element.
void CloseSaveMenu()
{
    if (gWork != nullptr)
        gWork->Close();
}

void ReleaseSaveMenu()
{
    if (gWork != nullptr)
        HudSystem::ReleaseWork(gWork);
    gWork = nullptr;
}

cHudWork* SaveMenuWork()
{
    return gWork;
}

void SaveMenuStartSave()
{
    gFinished = 0;
    HudSaveSlotMenu::StartSave();
}

void SaveMenuStartLoad()
{
    gFinished = 0;
    HudSaveSlotMenu::StartLoad();
}

void SaveMenuStep()
{
    if (HudSaveSlotMenu::IsOpen() == 0 || gFinished != 0)
        return;
    // An open controller in a mode other than save is updated as a load.
    const int ended = HudSaveSlotMenu::GetMode() == HudSaveSlotMenu::kModeSave ? HudSaveSlotMenu::UpdateSave()
                                                                               : HudSaveSlotMenu::UpdateLoad();
    if (ended != 0)
        gFinished = 1;
}

int SaveMenuIsActive()
{
    return HudSaveSlotMenu::IsOpen() != 0 && gFinished == 0 ? 1 : 0;
}

// If the controller is still open, this makes the screen active again and the next step updates
// it.
void SaveMenuClearFinished()
{
    gFinished = 0;
}

void SaveMenuClose()
{
    HudSaveSlotMenu::End();
    gFinished = 0;
}

void SetSaveMenuBusy()
{
    gBusy = 1;
}

void ClearSaveMenuBusy()
{
    gBusy = 0;
}

int IsSaveMenuBusy()
{
    return gBusy;
}

int StartLoadedChapter()
{
    return HudSaveSlotMenu::LoadChosenSlot();
}
