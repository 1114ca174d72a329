#pragma once
// The developer key "[DEV_SCREEN] id" (this project's own, the screen id in
// hex): once play begins (the first room is in) that screen is opened
// through the screen manager; the log names it ("[DevScreen] screen 0x0
// opened", or "not opened"), and once its timeline has run out its end is
// requested ("[DevScreen] screen 0x0 ended at frame N").

#include <cstdint>

class cHudScreen;

namespace DevScreen {

// Reads the key (after the settings are loaded).
void Configure();
// Once a frame in the UI pre-frame step, before the screens' update.
void Step();
void End();
// The open screen, null before it opens and after it ends.
cHudScreen* GetScreen();

} // namespace DevScreen
