#pragma once
// The title menu (element 0xa0000000) and the title's flags. Stand-in until
// the menu element exists: nothing is drawn; it keeps its state (closed,
// press-start, menu) and decides only when told: a test decides directly,
// and a script of choices (the developer setting "DEV_TITLE_CHOICES")
// decides each choice once the menu has waited for the start press that
// many frames in all (counted by TitleMenuStep, once a UI frame, while the
// menu takes the start press).

#include <cstdint>

constexpr unsigned kTitleMenuId = 0xa0000000;
constexpr unsigned kTitleSecondaryId = 0xa0001010;
constexpr int kTitleNoChoice = 13;

void TitleMenuOpen();
void TitleMenuOpenExtras();
void TitleMenuStart();
void TitleMenuResume();
void TitleMenuClose();
void TitleMenuCloseSecondary();
void TitleMenuEndStartWait();
int TitleMenuGetChoice();
int TitleMenuIsDecided();
int TitleMenuIsStartPressed();
int TitleMenuIsWaitingForStart();

// 1 after the ending sequence set it before asking for the title.
int GetTitleReturnFlag();
void SetTitleReturnFlag(int value);
// 1 only when the developer setting "TITLE_MOVIE_SKIP" was read as on.
int TitleAttractDisabled();
void TitleSetAttractDisabled(int on);

// ---- the stand-in's script and state
enum eTitleMenuState : int { kTitleMenuClosed = 0, kTitleMenuPressStart = 1, kTitleMenuList = 2 };
int TitleMenuState();
// 1 while the menu was opened on its extras sub-menu.
int TitleMenuOnExtras();
// 1 once EndStartWait was told since the last press-start state.
int TitleMenuStartWaitEnded();
// The start press (this frame) / a decision (leaves press-start).
void TitleMenuPressStart();
void TitleMenuDecide(int choice);
// Queues a choice decided once the menu has waited for start `frames`
// frames in all; text "choice frames [choice frames ...]" queues several
// (0 when the text is malformed; what was read stays).
void TitleMenuScript(int choice, int frames);
int TitleMenuScriptText(const char* text);
// One UI frame: clears the frame's start press, counts the wait, decides.
void TitleMenuStep();
// Closed, unscripted, flags 0 (tests).
void TitleMenuReset();
