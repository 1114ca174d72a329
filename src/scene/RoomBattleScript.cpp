/*
 * Lets a room start an enemy set battle, wait until it is over, or wait for one enemy, through the
 * shared battle functions.
 */
#include "scene/BattleServices.h"
#include "scene/RoomScriptLibrary.h"
#include "scene/cRoom.h"

void cRoom::StartEnemySetBattle(int key) const
{
    ::StartEnemySetBattle(key);
}

void cRoom::RunEnemySetBattle(int key) const
{
    StartEnemySetBattle(key);
    WaitBattleOver();
}

void cRoom::WaitBattleOver() const
{
    ::WaitBattleOver();
}

cGameObj* cRoom::WaitForEnemy(std::uint32_t id, int n) const
{
    return WaitEnemyInSet(static_cast<int>(id), n);
}
