#include "room/RoomEnemySetHooks.h"

#include "room/cR1d0.h"
#include "scene/EnemySetTable.h"

namespace {

constexpr RoomGroupConditionRow kEnemySetHookRows[] = {
    {cR1d0::kRoom, cR1d0::kEnemySetHooks},
    {-1, nullptr},
};

} // namespace

const RoomGroupConditionRow* RoomEnemySetHookTable()
{
    return kEnemySetHookRows;
}

void InstallRoomEnemySetHooks()
{
    EnemySetTable::SetGroupConditionTable(kEnemySetHookRows);
}
