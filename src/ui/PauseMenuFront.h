#pragma once
// The pause menu as the title and the viewer rooms open it (its title form,
// type 3, and the page types 4, 6, 7 and 8). Stand-in over UiStandIn: the
// menu is element kPauseMenuId; it closes itself once its script's steps
// have run (at its first step unscripted), each PauseMenuIsClosed being a
// step of the open menu.

constexpr unsigned kPauseMenuId = 0x90000000;

void PauseMenuSetFirstPage(int page);
int PauseMenuFirstPage();
void PauseMenuOpenForTitle();
void PauseMenuOpenType4();
void PauseMenuOpenType6();
void PauseMenuOpenType7();
void PauseMenuOpenType8();
// 1 when the pause menu is not open.
int PauseMenuIsClosed();
// The type it was last opened as (0 none) and the lock the type-4 open
// respects.
int PauseMenuType();
void PauseMenuSetLocked(int on);
int PauseMenuIsLocked();
// The in-game menu's gate and its step (counted).
int InGameMenuAllowed();
void InGameMenuStep();
int InGameMenuSteps();
void PauseMenuReset();
