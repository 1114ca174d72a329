/*
 * Keeps the title menu, the difficulty panel and the logo screen in one file-local state block and
 * forwards calls to whichever of them is held. An open call creates its object when the pointer is
 * null, so repeating it keeps the existing one, and a query on a null pointer returns a default.
 * The logo screen is checked with the screen manager before use, while the two elements' pointers
 * are used as held.
 */
#include "ui/mess/TitleHolders.h"

#include "hw/input/KeyConditions.h"
#include "ui/element/HudWorkManager.h"
#include "ui/menu/cHudTitleMenu.h"
#include "ui/menu/cTitleDifficultyPanel.h"
#include "ui/menu/cTitleMenuPanel.h"
#include "ui/screen/HudScreenManager.h"
#include "ui/screen/cHudScreenTitle900.h"

namespace {

struct cTitleHolderState {
    cHudTitleMenu* title = nullptr;
    cTitleDifficultyPanel* sub = nullptr;
    cHudScreenTitle900* screen = nullptr;
    int scriptWord = 0;
    int flag = 0;
};
cTitleHolderState gTitleHolders;

// The held logo screen while the manager has it open; forgotten once it was
// ended from elsewhere (a reset of the screens), never used after its end.
cHudScreenTitle900* HeldTitleScreen()
{
    if (gTitleHolders.screen != nullptr && HudScreenManager::IsOpen(gTitleHolders.screen) == 0)
        gTitleHolders.screen = nullptr;
    return gTitleHolders.screen;
}

} // namespace

namespace TitleHolders {

void Reset()
{
    // Forgets the two elements without closing them, unlike CloseAll. The screen, the script word
    // and the flag keep their values.
    gTitleHolders.title = nullptr;
    gTitleHolders.sub = nullptr;
}

void CloseAll()
{
    HudCloseHeld(gTitleHolders.title);
    HudCloseHeld(gTitleHolders.sub);
}

void OpenTitle()
{
    if (gTitleHolders.title == nullptr)
        gTitleHolders.title = dynamic_cast<cHudTitleMenu*>(HudWorkManager::Create(kTitleId, kTitlePriority, -1));
    // The cast above gives null both when nothing was created and when the element is of another
    // class, so this one test covers both.
    if (gTitleHolders.title != nullptr)
        gTitleHolders.title->Acknowledge();
}

void CloseTitle()
{
    HudCloseHeld(gTitleHolders.title);
}

cHudTitleMenu* GetTitle()
{
    return gTitleHolders.title;
}

void OpenSub()
{
    if (gTitleHolders.sub == nullptr)
        gTitleHolders.sub = dynamic_cast<cTitleDifficultyPanel*>(HudWorkManager::Create(kSubId, kSubPriority, -1));
}

void CloseSub()
{
    HudCloseHeld(gTitleHolders.sub);
}

int GetSubResult()
{
    return gTitleHolders.sub != nullptr ? gTitleHolders.sub->GetSelected() : kNoSubResult;
}

int GetTitleSelection()
{
    return gTitleHolders.title != nullptr ? gTitleHolders.title->GetMainIndex() : 0;
}

cHudTitleMenu* GetTitleState()
{
    return gTitleHolders.title;
}

cTitleMenuPanel* GetTitleChoice()
{
    return gTitleHolders.title != nullptr ? gTitleHolders.title->GetMenuList() : nullptr;
}

int GetTitleMode()
{
    const cHudTitleMenu* t = gTitleHolders.title;
    // The menu's result counts once its leave word is set. Until then the answer is kNoMode (13),
    // which keeps "no choice yet" apart from a result of 0.
    return t != nullptr && t->GetLeave() != 0 ? t->GetResult() : kNoMode;
}

int QueryTitle(int fallback)
{
    return gTitleHolders.title != nullptr ? gTitleHolders.title->GetState() : fallback;
}

void StopTitleLoop()
{
    if (cTitleMenuPanel* list = GetTitleChoice())
        list->StopSwitchLoop();
}

void OpenTitleChild()
{
    if (gTitleHolders.title != nullptr)
        gTitleHolders.title->OpenMenuList();
}

int IsTitleDone()
{
    if (gTitleHolders.title == nullptr)
        return 0;
    // The key condition finishes the title even if the menu has not left yet, but it is asked only
    // while a title element is held.
    if (KeyConditionA() != 0)
        return 1;
    return gTitleHolders.title->GetLeave();
}

void SetTitleFlag()
{
    if (gTitleHolders.title != nullptr)
        gTitleHolders.title->Hold();
}

cHudScreenTitle900* OpenTitleScreen()
{
    // A developer start opens no logo screen: the boot goes on at once.
    if (HeldTitleScreen() == nullptr && cHudScreenTitle900::IsDeveloperStart() == 0)
        gTitleHolders.screen = dynamic_cast<cHudScreenTitle900*>(HudScreenManager::OpenScreen(kScreenId));
    return gTitleHolders.screen;
}

cHudScreenTitle900* GetTitleScreen()
{
    return HeldTitleScreen();
}

int IsTitleScreenReady()
{
    cHudScreenTitle900* screen = HeldTitleScreen();
    return screen != nullptr ? screen->IsPrepared() : 0;
}

void EndTitleScreen()
{
    if (cHudScreenTitle900* screen = HeldTitleScreen())
        screen->RequestEnd();
    // The screen is asked to end and the pointer dropped at once, so the queries answer 0 or null
    // until a screen is opened again.
    gTitleHolders.screen = nullptr;
}

void SetTitleScreenValue(int value)
{
    if (cHudScreenTitle900* screen = HeldTitleScreen())
        screen->SetLogo(value);
}

int GetTitleScreenValue()
{
    cHudScreenTitle900* screen = HeldTitleScreen();
    // Reports the screen's done state, not the logo number handed over by SetTitleScreenValue.
    return screen != nullptr ? screen->IsDone() : 0;
}

void SetScriptWord(int value)
{
    gTitleHolders.scriptWord = value;
}

int GetScriptWord()
{
    return gTitleHolders.scriptWord;
}

void SetFlag()
{
    gTitleHolders.flag = 1;
}

void ClearFlag()
{
    gTitleHolders.flag = 0;
}

int GetFlag()
{
    return gTitleHolders.flag;
}

} // namespace TitleHolders

int HudBuildSwitch()
{
    return 0;
}
