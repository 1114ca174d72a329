#pragma once
// The shop room's screens over the stand-in elements (UiStandIn.h): the
// main menu 0x60500000, the five list screens, the purchase dialog
// 0x60506000 and the money display 0x60500005. Stand-in until the screens
// exist: nothing is drawn; what the room tells them is kept in one state
// record (tests read it) and logged; the list's cursor, the dialog's page
// count and its animation are set by tests and developer settings. A call
// on a null screen does nothing and a query answers as for a finished one.

#include "ui/UiStandIn.h"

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

namespace ShopMenu {
void SetCursor(cUiStandIn* screen, int index);
void Decide(cUiStandIn* screen);
void Reopen(cUiStandIn* screen);
} // namespace ShopMenu

namespace ShopList {
constexpr int kMaxItems = 16;
void Setup(cUiStandIn* screen, int category, const int* items, int count);
// The item under the cursor, -1 when the list is empty.
int GetSelected(cUiStandIn* screen);
void Close(cUiStandIn* screen);
int IsClosed(cUiStandIn* screen);
void SetVisible(cUiStandIn* screen, int on);
// The list cursor (tests, developer settings): clamped to the list.
void SetCursor(int index);
} // namespace ShopList

namespace ShopDialog {
void Setup(cUiStandIn* screen, int category, int item, int mode);
void SetCursor(cUiStandIn* screen, int answer, int withCue);
void Update(cUiStandIn* screen);
void UpdateKeyGlyphs(cUiStandIn* screen);
void Decide(cUiStandIn* screen, int answer);
// Nonzero while the decided animation runs (its frames set by
// SetAnimationFrames, 0 by default).
int IsAnimating(cUiStandIn* screen);
int GetPageCount(cUiStandIn* screen);
void ShowDescription(cUiStandIn* screen);
void HideDescription(cUiStandIn* screen);
// Tests.
void SetPageCount(int pages);
void SetAnimationFrames(int frames);
} // namespace ShopDialog

namespace MoneyDisplay {
void SetHidden(cUiStandIn* display, int on);
// Capped at 99999999.
void SetValue(cUiStandIn* display, int amount);
} // namespace MoneyDisplay

namespace ShopRoomScreens {
struct cState {
    int menuCursor = 0;
    int menuDecides = 0;
    int menuReopens = 0;
    int listCategory = -1;
    int listItems[ShopList::kMaxItems] = {};
    int listCount = 0;
    int listCursor = 0;
    int listVisible = 1;
    int listClosing = 0;
    int dialogCategory = -1;
    int dialogItem = -1;
    int dialogCursor = -1;
    int dialogCues = 0;
    int dialogDecided = -1;
    int dialogUpdates = 0;
    int dialogDescription = 1;
    int dialogPages = 1;
    int dialogAnimation = 0;
    int animationFrames = 0;
    int moneyHidden = 1;
    int moneyValue = 0;
};
const cState& State();
// Everything back to its start.
void Reset();

// The menu input of the shop while nothing rebuilds the menu words from the
// pad: steps of trigger and direction bits, each ORed into the menu words
// once the shop has polled that many frames in all (developer setting
// "DEV_SHOP_INPUT", tests). Text: "frames trigger direction, ..." (bits in
// hex); 0 when malformed (what was read stays).
constexpr int kInputSteps = 32;
void ScriptInput(int frames, std::uint32_t trigger, std::uint32_t direction);
int ScriptInputText(const char* text);
// Once a frame by the shop room: the due steps applied.
void ApplyInput();
} // namespace ShopRoomScreens
