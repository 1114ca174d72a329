/*
 * Holds the menu input words shared by the menus and fills two of them from raw pad presses when
 * no input layer does so. The gInputFed switch decides who owns the words: once it is set,
 * HudMenuWordsFromPad leaves them alone.
 */
#include "ui/element/HudMenuInput.h"

#include "hw/input/HwPad.h"

std::uint32_t HudMenuTrigger = 0;
std::uint32_t HudMenuTriggerAlt = 0;
std::uint32_t HudMenuDirection = 0;
std::int32_t UiInputMode = 0;
std::uint32_t HudKeyFlags = 0;
std::uint32_t HudPointerClick = 0;
cHudPointerSelection HudPointerSelection;

namespace {
int gInputFed = 0;
} // namespace

void HudMenuSetInputFed(int on)
{
    gInputFed = on != 0 ? 1 : 0;
}

int HudMenuIsInputFed()
{
    return gInputFed;
}

// Leaves gInputFed as it was, so a reset does not hand the words back to the pad path.
void HudMenuInputReset()
{
    HudMenuTrigger = 0;
    HudMenuTriggerAlt = 0;
    HudMenuDirection = 0;
    UiInputMode = 0;
    HudKeyFlags = 0;
    HudPointerClick = 0;
    HudPointerSelection = cHudPointerSelection{};
}

void HudMenuWordsFromPad(std::uint32_t pressed)
{
    using namespace HudMenuInput;
    if (gInputFed != 0)
        return;
    std::uint32_t direction = 0, trigger = 0;
    if ((pressed & (Hw::kPadUp | Hw::kPadDpadAnyUp | Hw::kPadLeftStickUp)) != 0)
        direction |= kUp;
    if ((pressed & (Hw::kPadDown | Hw::kPadDpadAnyDown | Hw::kPadLeftStickDown)) != 0)
        direction |= kDown;
    if ((pressed & (Hw::kPadLeft | Hw::kPadDpadAnyLeft | Hw::kPadLeftStickLeft)) != 0)
        direction |= kLeft;
    if ((pressed & (Hw::kPadRight | Hw::kPadDpadAnyRight | Hw::kPadLeftStickRight)) != 0)
        direction |= kRight;
    if ((pressed & Hw::kPadA) != 0)
        trigger |= kDecide;
    if ((pressed & Hw::kPadB) != 0)
        trigger |= kCancelA;
    // Both words are replaced whole, so bits injected earlier are dropped and a call without
    // presses clears them.
    HudMenuDirection = direction;
    HudMenuTrigger = trigger;
}
