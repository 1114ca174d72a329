#include "ui/element/HudMenuInput.h"

std::uint32_t HudMenuTrigger = 0;
std::uint32_t HudMenuTriggerAlt = 0;
std::uint32_t HudMenuDirection = 0;
std::int32_t HudInputDevice = 0;
std::uint32_t HudKeyFlags = 0;
std::uint32_t HudPointerClick = 0;
cHudPointerSelection HudPointerSelection;

void HudMenuInputReset()
{
    HudMenuTrigger = 0;
    HudMenuTriggerAlt = 0;
    HudMenuDirection = 0;
    HudInputDevice = 0;
    HudKeyFlags = 0;
    HudPointerClick = 0;
    HudPointerSelection = cHudPointerSelection{};
}
