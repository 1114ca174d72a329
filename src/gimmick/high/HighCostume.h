#pragma once
// The player's costume mode as the costume-following gimmicks read it:
// 0 for costume numbers up to 14, 2 above 30, 1 between.

#include "state/GameProgress.h"

inline int CostumeModeOf(int costume)
{
    return costume <= 14 ? 0 : costume > 30 ? 2 : 1;
}

inline int PlayerCostumeMode()
{
    return CostumeModeOf(gGameProgress.variant);
}
