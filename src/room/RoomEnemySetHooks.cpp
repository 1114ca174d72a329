/*
 * Collects the rooms' enemy-set rows in one constant table and gives the enemy sets its address.
 */
#include "room/RoomEnemySetHooks.h"

#include "room/cR1d0.h"
#include "room/cR320.h"
#include "room/cR400.h"
#include "room/cR420.h"
// Room 0x520.
#include "room/cR520.h"
#include "scene/EnemySetTable.h"

namespace {

// The row with room -1 ends the table and must stay last; new rooms go above it. The table is
// static, so its address stays valid after installation.
constexpr RoomGroupConditionRow kEnemySetHookRows[] = {
    {cR1d0::kRoom, cR1d0::kEnemySetHooks},
    {cR320::kRoom, cR320::kEnemySetRows},
    {cR400::kRoom, cR400::kEnemySetRows},
    {cR420::kRoom, cR420::kEnemySetRows},
    // Room 0x520.
    {cR520::kRoom, cR520::kEnemySetRows},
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
