#pragma once
// The enemy sets of the area room: the room's "etb" member becomes an
// array of EnemySet, one per record, owned by that room (the owner) until
// the room is released. Every query by set number first compares the
// caller's room with the owner. Only one table is loaded at a time.

#include "scene/EnemySet.h"

#include <cstdint>

class cDatPack;

struct RoomGroupConditionRow {
    std::int32_t room;                          // -1 ends the table
    const EnemySetGroupCondition* conditions;   // ended by group 0xFFFF
};
struct RoomObjectPreloadRow {
    std::int32_t room;                          // -1 ends the table
    std::uint32_t ids[4];                       // 0 ends the row
};

namespace EnemySetTable {

// Builds the sets from the pack's "etb" member when the table is free and
// the version is at most 4.3 (sets and pools from the battle heap).
void Load(int room, const cDatPack& pack);
int ArePacksReady(int room);
// As ArePacksReady, with a pack whose read failed for good counted as in.
int ArePacksSettled(int room);
void CreateAnchors(int room);
void Release(int room);
EnemySet* FindByNumber(int number, int room);
int OwnerRoom();
int Count();
// Set i of the table, or null.
EnemySet* Get(int i);

template <typename F>
void ForEach(F f)
{
    for (int i = 0, n = Count(); i < n; ++i)
        f(*Get(i));
}
template <typename F>
void ForEachInGroup(int room, int group, F f)
{
    if (room != OwnerRoom())
        return;
    for (int i = 0, n = Count(); i < n; ++i)
        if (Get(i)->group == static_cast<std::uint16_t>(group))
            f(*Get(i));
}

// The room's tables (the game's, or installed ones; null: the game's).
void SetGroupConditionTable(const RoomGroupConditionRow* rows);
const EnemySetGroupCondition* FindGroupCondition(int room, int group);
// Set numbers and groups swapped in the special game mode.
int RemapSetNumber(int room, int number);
int RemapGroup(int room, int group);
// Only the set of this number arms in the tables loaded after the call
// (the others are loaded disabled); -1, the default: every set.
void ArmOnly(int number);
// The same for several sets (at most kMaxArmOnly are kept); a null list
// or a negative count: every set.
inline constexpr int kMaxArmOnly = 16;
void ArmOnlySets(const int* numbers, int count);

} // namespace EnemySetTable

namespace RoomObjectPreload {
// The rows in use (the game's own until SetTable; null: back to those).
void SetTable(const RoomObjectPreloadRow* rows);
const RoomObjectPreloadRow* BuiltInTable();
void Request(int room);
int IsReady(int room);
void Release(int room);
} // namespace RoomObjectPreload
