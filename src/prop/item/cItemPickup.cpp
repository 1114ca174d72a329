#include "prop/item/cItemPickup.h"

void cItemPickup::SetSwitch(int value)
{
    if (IsLive() == 0)
        return;
    if (value == 0)
        SetAction(kModeNormal, kActionOnSwitch0, 0, 0);
    else if (value == 1)
        SetAction(kModeNormal, kActionOnSwitch1, 0, 0);
}
