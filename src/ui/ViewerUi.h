#pragma once
// The elements the UI viewer rooms show: the combo list, the counter
// widgets, the enemy name captions, the area titles, the HUD list mode and
// the message players kept in the manager's list. Stand-in over UiStandIn:
// nothing is drawn; each keeps what it was told.

#include "ui/UiStandIn.h"

#include <cstdint>

constexpr unsigned kComboListId = 0x80100200;
constexpr unsigned kCaptionHolderId = 0x1100;
constexpr unsigned kAreaTitleId = 83;
constexpr int kAreaTitleLayer = 63;

// Opens element 0x80100200 once.
void ComboListOpen(int word);
void ComboListClose();
int ComboListIsOpen();

// The counter widgets: the last value, place and colour shown.
struct cCounterShown {
    int x = 0, y = 0, width = 0, height = 0;
    std::uint32_t colour = 0;
    int value = -1;
};
void CounterWidgetShow(int x, int y, int value);
void CounterWidgetShowEx(int x, int y, int width, int height, std::uint32_t colour, int value);
const cCounterShown& CounterWidgetLast();
const cCounterShown& CounterWidgetLastEx();

// The caption holder (element 0x1100): Show replaces its child by the
// caption element of the value.
namespace CaptionWork {
void Show(cUiStandIn* holder, int value);
// The child's value (-1 none).
int Shown(const cUiStandIn* holder);
} // namespace CaptionWork

// Element 83 on layer 63; nothing when one is already shown.
void ShowAreaTitle(int number);
void HideAreaTitle();
inline void CloseAreaTitle()
{
    HideAreaTitle();
}
// The title shown, -1 none.
int AreaTitleShown();

void HudSetListMode(int value);
int HudListMode();

namespace MessPlayerManager {
// One more player at a screen position in the manager's list; its element,
// or null (also for the message id 0x7fffffff).
cUiStandIn* PlayInList(std::uint32_t messageId, int x, int y, int priority);
// Kills the player and clears the holder.
void Kill(cUiStandIn** player);
} // namespace MessPlayerManager

void ViewerUiReset();
