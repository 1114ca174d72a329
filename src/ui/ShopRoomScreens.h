#pragma once
// The shop room's screen ids and calls: the menu frame, the five list
// screens and the purchase dialog are the shop screens, the money display
// 0x60500005 the value counter (cHudValueCounter). A call on a null
// element does nothing and a query answers as for a finished one.

#include "ui/UiStandIn.h"

class cHudScreen;
class cHudWork;

#include <cstdint>

namespace ShopRoomIds {
constexpr unsigned kMenu = 0x60500000;
constexpr unsigned kWeaponList = 0x60501000, kAccessoryList = 0x60502000, kItemList = 0x60503000,
                   kTechniqueList = 0x60504000, kExtraList = 0x60505000;
constexpr unsigned kDialog = 0x60506000;
constexpr unsigned kMoney = 0x60500005;
constexpr unsigned kTrialTitle = 0x60500030, kTrialGuide = 0x60500031, kTrialSuccess = 0x60500015;
constexpr unsigned kUnlock = 0x50010000, kItemGet = 0x50000000;
} // namespace ShopRoomIds

// The room's calls on the shop screens (ShopScreens.h): the frame 0x60500000,
// a category list 0x60501000..0x60505000 and the offer panel 0x60506000.
// A screen of another class (or null) takes nothing and answers as a
// finished one.
namespace ShopMenu {
// The frame's tab.
void SetCursor(cHudScreen* screen, int index);
// A category chosen: the frame's tabs play to their closing.
void Decide(cHudScreen* screen);
// Back on the frame: its opening replayed.
void Reopen(cHudScreen* screen);
} // namespace ShopMenu

namespace ShopList {
void Setup(cHudScreen* screen, int category, const int* items, int count);
// The entry under the list's cursor after this frame's step, -1 when the
// list is empty.
int GetSelected(cHudScreen* screen);
void Close(cHudScreen* screen);
int IsClosed(cHudScreen* screen);
void SetVisible(cHudScreen* screen, int on);
} // namespace ShopList

namespace ShopDialog {
void Setup(cHudScreen* screen, int category, int item, int value);
void SetCursor(cHudScreen* screen, int answer, int withCue);
void Decide(cHudScreen* screen, int answer);
// Nonzero while the decided choice plays.
int IsAnimating(cHudScreen* screen);
int GetPageCount(cHudScreen* screen);
void ShowDescription(cHudScreen* screen);
void HideDescription(cHudScreen* screen);
} // namespace ShopDialog

namespace MoneyDisplay {
void SetHidden(cHudWork* display, int on);
// Capped at 99999999.
void SetValue(cHudWork* display, int amount);
} // namespace MoneyDisplay

namespace ShopRoomScreens {
// Everything back to its start.
void Reset();

// The menu input of the shop (cMenuInputScript; developer setting
// "DEV_SHOP_INPUT", tests), polled once a frame of the shop.
void ScriptInput(int frames, std::uint32_t trigger, std::uint32_t direction);
int ScriptInputText(const char* text);
// Once a frame by the shop room: the due steps applied.
void ApplyInput();
} // namespace ShopRoomScreens
