#pragma once
// The UI's menu-open word: 1 while the pause or the set select menu is
// open, cleared when it leaves.

#include <cstdint>

inline std::int32_t HudMenuOpenFlag = 0;

inline void HudSetMenuOpen()
{
    HudMenuOpenFlag = 1;
}

inline void HudClearMenuOpen()
{
    HudMenuOpenFlag = 0;
}
