/*
 * Passes the weapon's own object id to PlaySe, so callers give just the entry.
 */
#include "weapon/EnemyWeaponSe.h"

#include "obj/cGameObj.h"

int EnemyWeaponPlaySe(cGameObj* weapon, int entry)
{
    return weapon != nullptr ? weapon->PlaySe(entry, static_cast<int>(weapon->objId), 1, 0) : 0;
}
