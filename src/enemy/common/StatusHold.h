#pragma once
// The holds a status effect binds an enemy in: the check (without hit
// points it starts its death, once the status is gone its flinch) and the
// suspended form's frame.

#include "obj/cEnemyObj.h"

#include <cstdint>

inline void EndStatusHold(cEnemyObj& enemy, std::int32_t death, std::int32_t flinch)
{
    if (enemy.hp <= 0)
        enemy.SetAction(cObj::kModeNormal, death, 0, 0);
    else if (enemy.statusActive == 0)
        enemy.SetAction(cObj::kModeNormal, flinch, 0, 0);
}

// A frame of the suspended hold: not targetable, no gravity (the family's
// own word), no hits for two frames, a running status held at two frames.
template <class Enemy> void SuspendInStatusHold(Enemy& enemy)
{
    enemy.flags.fetch_and(~cObj::kFlagTargetable);
    enemy.gravityOn = 0;
    enemy.noDamageTimer = 2.0f;
    if (enemy.statusTimer > 0.0f)
        enemy.statusTimer = 2.0f;
}
