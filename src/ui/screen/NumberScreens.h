#pragma once
// The facade's number screens: the notice (core306), which holds the game
// while it is open, and the timed popup (core007). The screens clear the
// flags again when they end.

class cHudScreen;

namespace HudSystem {

// The screen, or null when it cannot be opened.
cHudScreen* OpenNumberNotice(int number);
cHudScreen* OpenNumberPopup(int number);
int GetPopupFlag();
void ClearPopupFlag();
// The pickup screens under their facade names.
inline cHudScreen* OpenPickupScreen(int item)
{
    return OpenNumberNotice(item);
}
inline cHudScreen* OpenAltPickupScreen(int item)
{
    return OpenNumberPopup(item);
}

} // namespace HudSystem
