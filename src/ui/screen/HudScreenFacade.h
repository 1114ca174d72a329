#pragma once
// The UI facade's screen calls: screens opened through the screen manager
// by id and ended by request (the manager deletes them at its next
// update or room release).

#include <cstdint>

class cHudScreen;

namespace HudSystem {
// HudScreenManager::OpenScreen: the screen or null.
cHudScreen* OpenScreen(std::uint32_t screenId);
// The screen's end requested; nothing for null.
void CloseScreen(cHudScreen* screen);
// The first open screen of the id not yet ended, or null.
cHudScreen* FindScreen(std::uint32_t screenId);
int OpenScreenCount();
// Every screen ended and deleted (tests, the facade's end).
void CloseAllScreens();
// The update-layer filter of the screens, the elements and the layout
// objects together: only that layer (and layer 72) runs; -1 all.
void SetUpdateLayer(int layer);
void ClearUpdateLayer();
// The facade's tutorial slot: "tutorial900" (0x80900000) opened and kept;
// the slot answers its screen only while it is open and not ending.
// EndTutorialScreen (tutorial900's end) ends the kept screen when it still
// runs and clears the slot.
cHudScreen* OpenTutorialScreen();
cHudScreen* GetTutorialScreen();
void EndTutorialScreen();
} // namespace HudSystem
