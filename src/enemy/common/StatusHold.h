#pragma once
// The check of the holds a status effect binds an enemy in: without hit
// points it starts its death, once the status is gone its flinch.

#include "obj/cEnemyObj.h"

#include <cstdint>

inline void EndStatusHold(cEnemyObj& enemy, std::int32_t death, std::int32_t flinch)
{
    if (enemy.hp <= 0)
        enemy.SetAction(cObj::kModeNormal, death, 0, 0);
    else if (enemy.statusActive == 0)
        enemy.SetAction(cObj::kModeNormal, flinch, 0, 0);
}
