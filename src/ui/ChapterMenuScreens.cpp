#include "ui/ChapterMenuScreens.h"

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

} // namespace

const cState& State()
{
    return gMenu.state;
}

cUiStandIn* Open()
{
    return UiStandIn::Open(ChapterMenuIds::kMenu, 0);
}

void Close(cUiStandIn*& screen)
{
    UiStandIn::Close(screen);
    screen = nullptr;
}

int PollChoice(cUiStandIn* screen)
{
    if (screen == nullptr)
        return 0;
    ++gMenu.state.polls;
    if (gMenu.script.empty() || gMenu.state.polls < gMenu.script.front().frames)
        return 0;
    gMenu.state.choice = gMenu.script.front().choice;
    gMenu.script.pop_front();
    UiStandIn::Note("menu 0x%x choice %d", ChapterMenuIds::kMenu, gMenu.state.choice);
    return 1;
}

int GetChoice(const cUiStandIn* screen)
{
    return screen != nullptr ? gMenu.state.choice : -1;
}

void SetChapter(cUiStandIn* screen, int chapter)
{
    if (screen != nullptr)
        gMenu.state.chapter = chapter;
}

void SetDifficulty(cUiStandIn* screen, int difficulty)
{
    if (screen != nullptr)
        gMenu.state.difficulty = difficulty;
}

void RestoreCursor(cUiStandIn* screen)
{
    if (screen != nullptr)
        ++gMenu.state.restoreCursor;
}

void ShowCursor(cUiStandIn* screen)
{
    if (screen != nullptr)
        ++gMenu.state.showCursor;
}

void LeaveList(cUiStandIn* screen)
{
    if (screen != nullptr)
        ++gMenu.state.leaveList;
}

void RefreshSelection(cUiStandIn* screen)
{
    if (screen != nullptr)
        ++gMenu.state.refresh;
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
    while (std::sscanf(text, " %d %d%n", &choice, &frames, &used) == 2) {
        Script(choice, frames);
        ++queued;
        text += used;
    }
    int rest = 0;
    std::sscanf(text, " %n", &rest);
    return queued > 0 && text[rest] == '\0' ? 1 : 0;
}

void Reset()
{
    gMenu = cMenu{};
}

} // namespace ChapterMenuScreen

namespace CostumeSelectScreen {

int Update(cUiStandIn* screen)
{
    return screen != nullptr ? screen->Step() : 1;
}

int GetCostume(const cUiStandIn* screen, int current)
{
    const int c = screen != nullptr ? screen->Result() : -1;
    return c >= 0 && c <= 31 ? c : current;
}

} // namespace CostumeSelectScreen

namespace Result800Screen {

int IsFinished(cUiStandIn* screen)
{
    return screen != nullptr ? screen->Step() : 1;
}

} // namespace Result800Screen
