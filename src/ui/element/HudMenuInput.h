#pragma once
// The menu input words the elements read, valid for one frame. Triggers:
// 0x10 decide, 0x20 or 0x40 cancel, 0x100 alternative decide, 0x200 a
// further button, 0x400 or 0x800 previous page, 0x2000 or 0x4000 next page;
// menu code may OR bits in to inject one. Directions: 1 left, 2 right, 4
// down, 8 up when first pressed; 0x10000 left, 0x20000 right, 0x40000 up,
// 0x80000 down on key repeat. The key word holds the platform's key flags
// (0x10: the key press the menus take), the click word the mouse click bit.
//
// The program rebuilds the trigger and direction words once a frame from
// the input mapper's menu page (the pad with the bound keys): the bits the
// input put in last frame are replaced, the ones menu code and scripts put
// in stay until they take them out. Tests set the words themselves.

#include <cstdint>

class cHudWork;

namespace HudMenuInput {

constexpr std::uint32_t kDecide = 0x10, kCancelA = 0x20, kCancelB = 0x40, kAltDecide = 0x100, kButton9 = 0x200,
                        kPrevPageA = 0x400, kPrevPageB = 0x800, kNextPageA = 0x2000, kNextPageB = 0x4000;
constexpr std::uint32_t kLeft = 1, kRight = 2, kDown = 4, kUp = 8, kLeftRepeat = 0x10000, kRightRepeat = 0x20000,
                        kUpRepeat = 0x40000, kDownRepeat = 0x80000;
constexpr std::uint32_t kKeyFlag = 0x10;
// The keyboard key whose press counts as the menu key.
constexpr int kMenuKey = 10;

} // namespace HudMenuInput

extern std::uint32_t HudMenuTrigger;
// The menu bits of the game buttons held down (bits as the trigger and
// direction words), read by the HUD pieces that take held buttons.
extern std::uint32_t HudMenuTriggerAlt;
extern std::uint32_t HudMenuDirection;
// UiInputMode: 1 while the pad is the input device, 0 for keyboard and
// mouse. HudInputDevice is its older name, kept for its many readers.
extern std::int32_t UiInputMode;
inline std::int32_t& HudInputDevice = UiInputMode;
extern std::uint32_t HudKeyFlags;
extern std::uint32_t HudPointerClick;

// This frame's menu words from a pad's first presses (Hw::cPadState
// pressed bits): the directions as first presses, A decides, B cancels.
// Nothing once the input layer feeds the words (HudMenuSetInputFed): its
// words already hold the pads' presses with the bound keys'.
void HudMenuWordsFromPad(std::uint32_t pressed);
// 1: the input layer rebuilds the menu words every frame from the bound
// keys and the pads.
void HudMenuSetInputFed(int on);
int HudMenuIsInputFed();

// The mouse selection of the menus: the active hit map (clickable
// rectangles with event numbers), its mode, the selection and the element
// whose pointer handler takes the events.
struct cHudPointerSelection {
    const void* hitMap = nullptr;
    std::int32_t mode = 0;
    std::int32_t selection = 0;
    cHudWork* owner = nullptr;
};
extern cHudPointerSelection HudPointerSelection;

// The words back to nothing (tests).
void HudMenuInputReset();
