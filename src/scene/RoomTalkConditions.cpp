/*
 * Decides from a row table whether a keyed talk scene may start, and raises the row's flag once it
 * has played; a row that names one flag as both sets and blockedBy thus stops its own repeat.
 */
#include "scene/RoomTalkConditions.h"

#include "scene/GameProgress.h"

const RoomTalkConditions* FindRoomTalkRow(const RoomTalkConditions* rows, int key)
{
    for (const RoomTalkConditions* r = rows; r != nullptr && r->key != -1; ++r)
        if (r->key == key)
            return r;
    return nullptr;
}

int IsRoomTalkAllowed(const RoomTalkConditions* rows, int key)
{
    const RoomTalkConditions* r = FindRoomTalkRow(rows, key);
    if (r == nullptr)
        return 1;
    if (r->needs != -1 && IsProgressFlagSet(r->needs) == 0)
        return 0;
    if (r->blockedBy != -1 && IsProgressFlagSet(r->blockedBy) != 0)
        return 0;
    // The condition is called last, after both flag tests, and only an answer of exactly 1 allows
    // the scene.
    return r->condition == nullptr || r->condition() == 1 ? 1 : 0;
}

void MarkRoomTalkPlayed(const RoomTalkConditions* rows, int key)
{
    if (const RoomTalkConditions* r = FindRoomTalkRow(rows, key); r != nullptr && r->sets != -1)
        SetProgressFlag(r->sets);
}
