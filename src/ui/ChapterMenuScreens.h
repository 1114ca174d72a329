#pragma once
// The chapter menu room's screens over the stand-in elements (UiStandIn.h):
// the menu `chapter100` with its choice codes, the costume screen
// `chapter700` and the records screen `result800`. Stand-in until the
// screen manager owns them: nothing is drawn; the menu decides only from
// its script of choices (tests, the developer setting "DEV_MENU_CHOICES"),
// the others finish as their element's script says. A query of a null
// screen answers as a finished one.

#include "ui/UiStandIn.h"

namespace ChapterMenuIds {
constexpr unsigned kMenu = 0x70100000;    // chapter100
constexpr unsigned kMenuSub = 0x70101000;
constexpr unsigned kCostume = 0x70700000; // chapter700
constexpr unsigned kRecords = 0x50800000; // result800
constexpr unsigned kPanel = 0x50500998;
constexpr int kPriority = 255;
} // namespace ChapterMenuIds

namespace ChapterMenuScreen {

// What the room told the menu (tests read it).
struct cState {
    int chapter = 0;
    int difficulty = -1;
    int restoreCursor = 0;
    int showCursor = 0;
    int leaveList = 0;
    int refresh = 0;
    int polls = 0;
    int choice = -1;
};
const cState& State();

// Null when the element cannot be made.
cUiStandIn* Open();
void Close(cUiStandIn*& screen);
// Once a frame: 1 when the next scripted choice is due (its frames of
// polling reached), which GetChoice then answers.
int PollChoice(cUiStandIn* screen);
int GetChoice(const cUiStandIn* screen);
void SetChapter(cUiStandIn* screen, int chapter);
void SetDifficulty(cUiStandIn* screen, int difficulty);
void RestoreCursor(cUiStandIn* screen);
void ShowCursor(cUiStandIn* screen);
void LeaveList(cUiStandIn* screen);
void RefreshSelection(cUiStandIn* screen);

// Queues a choice decided once the menu has been polled `frames` times in
// all; text "choice frames [choice frames ...]" queues several (0 when
// malformed; what was read stays).
void Script(int choice, int frames);
int ScriptText(const char* text);
// No script, the state cleared.
void Reset();

} // namespace ChapterMenuScreen

namespace CostumeSelectScreen {
// Nonzero once done.
int Update(cUiStandIn* screen);
// The script's result when it is a costume (0-31), else the current one.
int GetCostume(const cUiStandIn* screen, int current);
} // namespace CostumeSelectScreen

namespace Result800Screen {
int IsFinished(cUiStandIn* screen);
} // namespace Result800Screen
