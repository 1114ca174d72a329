#pragma once
// The chapter menu room's calls on its screens: the menu `chapter100`
// (cHudScreenChapter000) with its choice codes, the costume screen
// `chapter700` (cHudScreenChapter700), the difficulty screen `core101`
// (cHudScreenCore101) and the records screen `result800`
// (cHudScreenResult800), opened through the screen manager by id. A call
// on a null screen (or one of another class) does nothing and a query
// answers as for a finished one. A scripted choice (tests, the developer
// setting "DEV_MENU_CHOICES") answers the menu's poll in place of its input
// once due.

class cHudScreen;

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

// The screen, null when it cannot be opened.
cHudScreen* Open();
void Close(cHudScreen*& screen);
// Once a frame: the screen's input step; 1 on the frame an entry is
// chosen (or the next scripted choice is due), which GetChoice answers.
int PollChoice(cHudScreen* screen);
int GetChoice(const cHudScreen* screen);
void SetChapter(cHudScreen* screen, int chapter);
void SetDifficulty(cHudScreen* screen, int difficulty);
// The cursor back on the current entry of the list or the top.
void RestoreCursor(cHudScreen* screen);
// The list cursor on its entry and the top parts restored.
void ShowCursor(cHudScreen* screen);
// Out of the list, the decision cleared.
void LeaveList(cHudScreen* screen);
// The current top entry's highlight replayed.
void RefreshSelection(cHudScreen* screen);

// Queues a choice decided once the menu has been polled `frames` times in
// all; text "choice frames [choice frames ...]" queues several (0 when
// malformed; what was read stays).
void Script(int choice, int frames);
int ScriptText(const char* text);
// No script, the state cleared.
void Reset();

} // namespace ChapterMenuScreen

namespace CostumeSelectScreen {
// The picker's step; nonzero once done.
int Update(cHudScreen* screen);
// The picker's selection when it is a costume (0-31), else the current one.
int GetCostume(const cHudScreen* screen, int current);
} // namespace CostumeSelectScreen

namespace Result800Screen {
// The board's exit word.
int IsFinished(cHudScreen* screen);
} // namespace Result800Screen

// The difficulty screen `core101` as the chapter menu opens it (the title's
// stand-in calls are FrontScreens.h's).
namespace DifficultyScreen {
// Locked to difficulty 2 (chapter 19): no other value is offered.
void FixNormal(cHudScreen* screen);
// The screen's step: nonzero once confirmed or cancelled.
int Update(cHudScreen* screen);
// The current difficulty when cancelled, 2 when locked, else the cursor's.
int GetDifficulty(const cHudScreen* screen, int current);
} // namespace DifficultyScreen
