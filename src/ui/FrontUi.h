#pragma once
// What the title and viewer rooms ask of the HUD system, the message cache
// (ui/mess) and the UI flow controller. Stand-in: the layer, flow and reset
// calls are kept for the rooms' tests and logged.

#include "ui/element/HudFacade.h"
#include "ui/element/HudWorkData.h"
#include "ui/PauseMenuFront.h"
#include "ui/mess/MessDataManager.h"

#include <cstdint>

namespace HudSystem {
void SetLayerVisible(int layer, int visible);
int IsLayerVisible(int layer);
} // namespace HudSystem

#include "ui/element/UiFlow.h"

namespace UiFlow {
// The in-game menu's parameter word and whether the menu may open (kept).
void SetMenuParam(int value);
int GetMenuParam();
void SetMenuAllowed(int on);
int IsMenuAllowed();
// The menu rooms' names: the in-game menu opened on a page, and whether it
// is still open.
inline void OpenMenu(int page)
{
    PauseMenuSetFirstPage(page);
    PauseMenuOpenForTitle();
}
inline int IsMenuOpen() { return PauseMenuIsClosed() == 0 ? 1 : 0; }
} // namespace UiFlow
void UiFlowSetEnabled(int on);
int UiFlowIsEnabled();

// The in-game HUD reset (its elements and counters) and the loading icon.
void HudResetAll();
int HudResetAllCount();
void LoadingIconClose();
// The flow word, layers, guide and counts back to their start (tests).
void FrontUiReset();
