/*
 * Gives the title screen its access to the continue data, the slot loading screen and the
 * achievements. The slot screen is opened, stepped until it returns 1, asked whether a save was
 * loaded and then closed. gSlotLoaded carries that result between the calls.
 */
#include "save/TitleSaveServices.h"

#include "save/ChapterData.h"
#include "save/ContinueData.h"
#include "save/HwAchievements.h"
#include "scene/SceneManager.h"
#include "ui/SaveMenuController.h"

namespace {
int gSlotOutcome = 1;
int gSlotLoaded = 0;
} // namespace

int ContinueSaveState()
{
    const int result = ContinueData::GetResult();
    // A result of 1 or 2 is passed on as it is; only 0 falls back to the enabled mark, giving 1 or
    // 0.
    if (result != 0)
        return result;
    return ContinueData::IsEnabled() != 0 ? 1 : 0;
}

void ContinueReadStart()
{
    if (ContinueData::IsIdle() != 0)
        ContinueData::Load();
}

int ContinueReadIsIdle()
{
    return ContinueData::IsIdle();
}

int ContinueReadApply()
{
    return ContinueData::CopyToPendingLoad();
}

void SaveSlotScreenOpenLoad()
{
    // Cleared so that a load from an earlier visit is not reported again.
    gSlotLoaded = 0;
    SaveMenuController::Start(SaveMenuController::kModeLoad);
}

int SaveSlotScreenStep()
{
    if (SaveMenuController::HasElement() == 0)
        return 1;
    SaveMenuController::Step();
    if (SaveMenuController::IsActive() != 0)
        return 0;
    // With a forced outcome of 0 the copy is skipped altogether, so no pending load is set up.
    gSlotLoaded = gSlotOutcome != 0 && ChapterData::CopySlotToPendingLoad(SaveMenuController::ChosenSlot()) != 0;
    return 1;
}

int SaveSlotScreenHasLoaded()
{
    // Needs the menu element to exist still, so ask before closing the screen.
    return SaveMenuController::HasElement() != 0 && gSlotLoaded != 0 ? 1 : 0;
}

void SaveSlotScreenClose()
{
    SaveMenuController::Close();
    gSlotLoaded = 0;
}

void SaveSlotScreenSetOutcomeForTest(int loaded)
{
    gSlotOutcome = loaded;
}

void ApplyLoadedChapterSave()
{
    SceneManager::RequestResumeC();
}

int IsAchievementUnlocked(int n)
{
    return AchievementIsUnlocked(0, n);
}
