#pragma once
// The title room's words for the title menu: each maps onto the title
// element 0xa0000000 (cHudTitleMenu) and the difficulty sub-element
// 0xa0001010 that TitleHolders keep. Without an element every query gives
// its default. Also the title's flags that outlive the room.

constexpr unsigned kTitleMenuId = 0xa0000000;
constexpr unsigned kTitleSecondaryId = 0xa0001010;
constexpr int kTitleNoChoice = 13;

// TitleHolders::OpenTitle: created once, then the help line popped and the
// decision cleared (cHudTitleMenu::Acknowledge).
void TitleMenuOpen();
// cHudTitleMenu::OpenSubMenuB: the menu state on the extras sub-menu.
void TitleMenuOpenExtras();
// cHudTitleMenu::ShowAttract: the press-start state.
void TitleMenuStart();
// cHudTitleMenu::Acknowledge.
void TitleMenuResume();
// TitleHolders::CloseTitle / TitleHolders::CloseSub.
void TitleMenuClose();
void TitleMenuCloseSecondary();
// cHudTitleMenu::Hold.
void TitleMenuEndStartWait();
// The menu's result once it leaves (TitleHolders::GetTitleMode).
int TitleMenuGetChoice();
// cHudTitleMenu::GetLeave, IsSigningIn, IsWaitingForStart.
int TitleMenuIsDecided();
int TitleMenuIsStartPressed();
int TitleMenuIsWaitingForStart();

// 1 after the ending sequence set it before asking for the title.
int GetTitleReturnFlag();
void SetTitleReturnFlag(int value);
// 1 only when the developer setting "TITLE_MOVIE_SKIP" was read as on.
int TitleAttractDisabled();
void TitleSetAttractDisabled(int on);
// Both flags 0 (tests).
void TitleFlagsReset();
