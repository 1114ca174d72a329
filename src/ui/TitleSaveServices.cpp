/*
 * Answers the title room's save questions from the continue data, the save sequencer and the
 * save-slot menu. The slot screen has an order: opening clears the loaded mark, the step is polled
 * until nonzero, and the mark is read before closing, which clears it again.
 */
#include "ui/TitleSaveServices.h"

#include "save/ChapterData.h"
#include "save/ContinueData.h"
#include "save/HwAchievements.h"
#include "save/SaveSequencer.h"
#include "scene/SceneManager.h"
#include "ui/menu/HudSaveSlotMenu.h"

namespace {
int gSlotOutcome = 1;
int gSlotLoaded = 0;
} // namespace

int ContinueSaveState()
{
    // A nonzero result wins over the enabled word, which only decides between 0 and 1 when there
    // is no result.
    const int result = ContinueData::GetResult();
    if (result != 0)
        return result;
    return ContinueData::IsEnabled() != 0 ? 1 : 0;
}

// The read goes through the save sequencer, which steps the file's kind
// until it is idle; a sequencer busy with another operation leaves the
// record the start-up load read.
void ContinueReadStart()
{
    if (IsSaveIdle() != 0 && ContinueData::IsIdle() != 0)
        RequestLoadContinue();
}

int ContinueReadIsIdle()
{
    return IsSaveIdle() != 0 && ContinueData::IsIdle() != 0 ? 1 : 0;
}

int ContinueReadApply()
{
    return ContinueData::CopyToPendingLoad();
}

void SaveSlotScreenOpenLoad()
{
    gSlotLoaded = 0;
    HudSaveSlotMenu::StartLoad();
}

int SaveSlotScreenStep()
{
    if (HudSaveSlotMenu::IsOpen() == 0)
        return 1;
    if (HudSaveSlotMenu::UpdateLoad() == 0)
        return 0;
    // The copy comes last in the chain, so a cancelled screen never touches the pending load. The
    // mark is set only when the copy itself succeeded.
    gSlotLoaded = gSlotOutcome != 0 && HudSaveSlotMenu::WasConfirmed() != 0 &&
                  ChapterData::CopySlotToPendingLoad(HudSaveSlotMenu::ChosenSlot()) != 0;
    return 1;
}

int SaveSlotScreenHasLoaded()
{
    return HudSaveSlotMenu::IsOpen() != 0 && gSlotLoaded != 0 ? 1 : 0;
}

void SaveSlotScreenClose()
{
    HudSaveSlotMenu::End();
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
