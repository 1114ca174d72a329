/*
 * The save menu's single HUD work is owned here, while the steps of its screen are passed on to
 * SaveMenuController. Opening creates the work, closing asks it to close but keeps the pointer,
 * and releasing gives it back and forgets it. StartLoadedChapter turns the slot chosen on the
 * screen into a room change.
 */
#include "save/SaveMenu.h"

#include "save/ChapterData.h"
#include "save/ProgressSnapshot.h"
#include "scene/Checkpoint.h"
#include "scene/SceneManager.h"
#include "ui/SaveMenuController.h"
#include "ui/UiSystem.h"

namespace {

constexpr unsigned kSaveMenuHud = 5;
constexpr int kSaveMenuPriority = 254;
constexpr int kDrawPriority = 0;
constexpr int kGroupParam = 2;
constexpr int kLoadedEntryValue = 5;
constexpr int kNoEntryArgument = -1;

cHudWork* gWork = nullptr;
int gBusy = 0;

} // namespace

cHudWork* OpenSaveMenu()
{
    // A second open returns the same work, even after CloseSaveMenu; a new one is made only once
    // ReleaseSaveMenu has cleared the pointer. After a failed creation the pointer stays null and
    // the next call tries again.
    if (gWork != nullptr)
        return gWork;
    gWork = HudSystem::CreateWork(kSaveMenuHud, kSaveMenuPriority);
    if (gWork != nullptr) {
        gWork->SetPriority(kDrawPriority);
        gWork->SetGroupParam(kGroupParam);
    }
    return gWork;
}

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
    SaveMenuController::Start(SaveMenuController::kModeSave);
}

void SaveMenuStartLoad()
{
    SaveMenuController::Start(SaveMenuController::kModeLoad);
}

void SaveMenuStep()
{
    SaveMenuController::Step();
}

int SaveMenuIsActive()
{
    return SaveMenuController::IsActive();
}

void SaveMenuClearFinished()
{
    SaveMenuController::ClearFinished();
}

void SaveMenuClose()
{
    SaveMenuController::Close();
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
    if (!SaveMenuController::HasElement())
        return 0;
    // The screen confirms valid slots only; a slot without a record posts
    // nothing rather than a change to no room.
    if (!ChapterData::CopySlotToPendingLoad(SaveMenuController::ChosenSlot()) || GetStartRoom() < 0)
        return 0;
    RequestChapterLoad();
    SceneManager::RequestRoom(GetStartRoom(), kNoEntryArgument, kLoadedEntryValue);
    return 1;
}
