#pragma once
// The facade's result tally: opened as 0x50301000 (or 0x50302000, the
// second form) and handed the battle's figures at once; the state word is
// 1 while a tally is up (the screen sets and clears it).

#include "ui/screen/cHudScreenResult300.h"

// 1 when the screen opened.
int UiOpenResultScreen(const cHudScreenResult300::cFigures& figures, const cHudScreenResult300::cScore& score,
                       int extra, int second);
void UiCloseResultScreen();
namespace HudSystem {
inline int OpenResultScreen(const cHudScreenResult300::cFigures& figures, const cHudScreenResult300::cScore& score,
                            int extra, int second)
{
    return UiOpenResultScreen(figures, score, extra, second);
}
inline void CloseResultScreen()
{
    UiCloseResultScreen();
}
} // namespace HudSystem
int UiGetResultScreenState();
cHudScreenResult300* UiGetResultScreen();

// The screen's side.
void UiSetResultScreenState(int state, cHudScreenResult300* screen);
