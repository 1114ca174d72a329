/*
 * Lets callers drive menu screens through the base cHudScreen pointer. Each function casts to the
 * screen type it needs, and a null or different screen gets a fallback answer or no action. The
 * chapter menu also keeps a shared state of its last choice, poll count and shown values, plus a
 * queue of scripted choices that PollChoice takes ahead of the real menu.
 */
#include "ui/ChapterMenuScreens.h"

#include "hw/debug/HwDebug.h"
#include "ui/screen/HudCoreScreens.h"
#include "ui/screen/HudScreenFacade.h"
#include "ui/screen/cHudScreenChapter000.h"
#include "ui/screen/cHudScreenChapter700.h"
#include "ui/screen/cHudScreenResult800.h"

#include <cstdio>
#include <deque>

namespace ChapterMenuScreen {

namespace {

struct cScripted {
    int choice;
    int frames;
};

struct cMenu {
    cState state;
    std::deque<cScripted> script;
};

cMenu gMenu;

cHudScreenChapter000* MenuOf(cHudScreen* screen)
{
    return dynamic_cast<cHudScreenChapter000*>(screen);
}

} // namespace

const cState& State()
{
    return gMenu.state;
}

cHudScreen* Open()
{
    cHudScreen* screen = HudSystem::OpenScreen(ChapterMenuIds::kMenu);
    HwDebugPrint("[ChapterMenu] screen 0x%x %s", ChapterMenuIds::kMenu, screen != nullptr ? "opened" : "not opened");
    return screen;
}

void Close(cHudScreen*& screen)
{
    // The pointer is taken by reference so that the caller's own copy becomes null and cannot be
    // used after closing.
    HudSystem::CloseScreen(screen);
    screen = nullptr;
}

int PollChoice(cHudScreen* screen)
{
    cHudScreenChapter000* menu = MenuOf(screen);
    if (menu == nullptr)
        return 0;
    ++gMenu.state.polls;
    // The frames value is compared with the total polls since Reset, not since the previous entry,
    // and one entry at most is taken per poll. Entries due at 10 and 5 fire on polls 10 and 11,
    // because the second waits behind the first. The menu itself is not updated on a scripted
    // poll.
    if (!gMenu.script.empty() && gMenu.state.polls >= gMenu.script.front().frames) {
        gMenu.state.choice = gMenu.script.front().choice;
        gMenu.script.pop_front();
        HwDebugPrint("[ChapterMenu] scripted choice %d", gMenu.state.choice);
        return 1;
    }
    if (menu->UpdateMenu() == 0)
        return 0;
    gMenu.state.choice = menu->GetSelectedEntry();
    HwDebugPrint("[ChapterMenu] choice %d", gMenu.state.choice);
    return 1;
}

int GetChoice(const cHudScreen* screen)
{
    // This is the last choice PollChoice stored, from the script or the menu; the screen is only
    // tested for null.
    return screen != nullptr ? gMenu.state.choice : -1;
}

void SetChapter(cHudScreen* screen, int chapter)
{
    if (cHudScreenChapter000* menu = MenuOf(screen)) {
        gMenu.state.chapter = chapter;
        menu->ShowChapter(chapter);
    }
}

void SetDifficulty(cHudScreen* screen, int difficulty)
{
    if (cHudScreenChapter000* menu = MenuOf(screen)) {
        gMenu.state.difficulty = difficulty;
        menu->ShowDifficulty(difficulty);
    }
}

void RestoreCursor(cHudScreen* screen)
{
    cHudScreenChapter000* menu = MenuOf(screen);
    if (menu == nullptr)
        return;
    ++gMenu.state.restoreCursor;
    // Either the list cursor or the top highlight is set again here, whereas ShowCursor always
    // shows the highlight and then adds the list cursor when in the list.
    if (menu->IsInList() != 0)
        menu->MoveListCursor(menu->GetListCursor());
    else
        menu->ShowTopHighlight();
}

void ShowCursor(cHudScreen* screen)
{
    cHudScreenChapter000* menu = MenuOf(screen);
    if (menu == nullptr)
        return;
    ++gMenu.state.showCursor;
    menu->ShowTopHighlight();
    if (menu->IsInList() != 0)
        menu->MoveListCursor(menu->GetListCursor());
}

void LeaveList(cHudScreen* screen)
{
    if (cHudScreenChapter000* menu = MenuOf(screen)) {
        ++gMenu.state.leaveList;
        menu->Reset();
    }
}

void RefreshSelection(cHudScreen* screen)
{
    if (cHudScreenChapter000* menu = MenuOf(screen)) {
        ++gMenu.state.refresh;
        menu->ShowTopHighlight();
    }
}

void Script(int choice, int frames)
{
    gMenu.script.push_back({choice, frames});
}

int ScriptText(const char* text)
{
    if (text == nullptr)
        return 0;
    int choice = 0, frames = 0, used = 0, queued = 0;
    // %n stores the characters consumed but does not add to the result, so 2 means a complete pair
    // was read and used tells how far to advance.
    while (std::sscanf(text, " %d %d%n", &choice, &frames, &used) == 2) {
        Script(choice, frames);
        ++queued;
        text += used;
    }
    int rest = 0;
    std::sscanf(text, " %n", &rest);
    // Success needs at least one pair and nothing but white space after the last. "3 60 x" returns
    // 0, yet the pair 3, 60 stays queued.
    return queued > 0 && text[rest] == '\0' ? 1 : 0;
}

void Reset()
{
    gMenu = cMenu{};
}

} // namespace ChapterMenuScreen

namespace CostumeSelectScreen {

int Update(cHudScreen* screen)
{
    auto* picker = dynamic_cast<cHudScreenChapter700*>(screen);
    // A failed cast answers 1, as in the result and difficulty screens' functions below.
    return picker != nullptr ? picker->UpdatePicker() : 1;
}

int GetCostume(const cHudScreen* screen, int current)
{
    const auto* picker = dynamic_cast<const cHudScreenChapter700*>(screen);
    const int c = picker != nullptr ? picker->GetSelection() : -1;
    // Only 0 to 31 is accepted as a costume; the -1 of a failed cast falls outside and keeps the
    // current one.
    return c >= 0 && c <= 31 ? c : current;
}

} // namespace CostumeSelectScreen

namespace Result800Screen {

int IsFinished(cHudScreen* screen)
{
    auto* board = dynamic_cast<cHudScreenResult800*>(screen);
    return board != nullptr ? board->IsExit() : 1;
}

} // namespace Result800Screen

namespace DifficultyScreen {

void FixNormal(cHudScreen* screen)
{
    if (auto* s = dynamic_cast<cHudScreenCore101*>(screen))
        s->SetFixed(1);
}

int Update(cHudScreen* screen)
{
    auto* s = dynamic_cast<cHudScreenCore101*>(screen);
    return s != nullptr ? s->UpdateChoice() : 1;
}

int GetDifficulty(const cHudScreen* screen, int current)
{
    const auto* s = dynamic_cast<const cHudScreenCore101*>(screen);
    // The current difficulty comes back only when the cast fails; otherwise the screen's answer is
    // passed on as it is.
    return s != nullptr ? s->GetAnswer() : current;
}

} // namespace DifficultyScreen
