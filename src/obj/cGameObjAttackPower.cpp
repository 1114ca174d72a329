/*
 * Forwards the owner id and entry to AttackPowerTable unchanged.
 */
#include "obj/cGameObj.h"

#include "state/AttackPowerTable.h"

int cGameObj::GetAttackPower(std::uint32_t owner, int entry)
{
    return AttackPowerTable::GetPower(owner, entry);
}
