#pragma once
// Installing and evaluating the room's flag-bound parameter list. An
// entry's state is 1 when its first flag is set (or has none) and its
// second is clear (or has none), inverted by its invert word. Each write
// is stored as a room object parameter (or goes to a test's writer).

#include "obj/RoomFlagParamList.h"

namespace RoomFlagParamList {

using ParamWriter = void (*)(int type, int state, std::uint32_t key, int room);
// Null: writes are stored as room object parameters.
void SetParamWriter(ParamWriter writer);

// Makes the list current (null: none) and computes every entry's state;
// writes them unless the checkpoint data is valid.
void Install(RoomFlagParamEntry* list);
// The static list of a room, or null (the table of lists by room ships
// empty).
RoomFlagParamEntry* FindRoomFlagList(int room);
// At scene entry after the phase fast-forward: the current room's list
// installed (none clears the last room's).
void StartRoomFlagList();
// Per frame: nothing without a list; else writes the entries whose state
// changed.
void UpdateRoomFlagList();
// One entry's state computed and stored, and written when asked.
void EvaluateFlagEntry(RoomFlagParamEntry& entry, bool apply);

} // namespace RoomFlagParamList
