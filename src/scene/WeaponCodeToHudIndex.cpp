/*
 * Tests the upper bound first, because the switch's default would turn codes above 18 into 0;
 * unlisted codes, negative ones included, do give 0.
 */
#include "scene/WeaponCodeToHudIndex.h"

namespace {
constexpr int kLastHudWeaponCode = 18;
}

int WeaponCodeToHudIndex(int code, int secondForm)
{
    if (code > kLastHudWeaponCode)
        return -1;
    switch (code) {
    case 2:
    case 16:
        return 1;
    case 3:
        return 2;
    case 6:
    case 14:
        return secondForm != 0 ? 4 : 3;
    case 7:
    case 15:
        return 5;
    case 8:
        return 7;
    case 9:
        return 6;
    case 18:
        return 8;
    default:
        return 0;
    }
}
