#pragma once
// The rooms' rows of the enemy-set callback table (EnemySetHookRow per
// room), installed into the enemy sets with the room factory.

struct RoomGroupConditionRow;

const RoomGroupConditionRow* RoomEnemySetHookTable();
void InstallRoomEnemySetHooks();
