#pragma once
// The menu of room "ra70": a top menu of four items with two sub-menus
// (four and eight items) on screen "subscr900" (0x60900000), whose track 0
// is the room menu element, cExtrasMenuPanel (the top menu is its top
// list, the first sub-menu list B, the second list C). It ends with a result code the room script
// turns into the next room and keeps it in MenuRoomSavedCode, so that
// coming back puts the cursor where it was. Cancel in the top menu asks
// for confirmation through the message window.

#include <cstdint>

class cHudScreen;
class cExtrasMenuPanel;

extern std::int32_t MenuRoomSavedCode;
// 0, 1 or 2 one gallery; 3 the slideshow through all of them.
extern std::int32_t GalleryKind;

namespace MenuRoomSelector {

inline constexpr std::uint32_t kScreenId = 0x60900000u;
inline constexpr std::uint32_t kLeaveMessage = 0x2A700001u;
inline constexpr int kLeaveCode = 15;
enum eMode : int { kTop = 0, kFirstMenu = 10, kSecondMenu = 11 };

void Open();
// 1 once finished.
int Update(int inputEnabled);
int GetResultCode();
void Close();
// A pointer hit-map entry: 1 taken, 0 refused.
int OnPointer(int entry);

int GetMode();
int GetIndex();
int IsConfirming();
// The extras menu panel of the screen's track 0, or null.
cExtrasMenuPanel* GetMenu();
// Tests: the screen given directly (null: none).
void SetScreen(cHudScreen* screen);
// Tests: the menu given directly, in place of the screen's (null: none).
void SetTestMenu(cExtrasMenuPanel* menu);

} // namespace MenuRoomSelector
