#include "obj/cGameObj.h"

#include "scene/AttackPowerTable.h"

int cGameObj::GetAttackPower(std::uint32_t owner, int entry)
{
    return AttackPowerTable::GetPower(owner, entry);
}
