#pragma once
// The phase rows' flag names of the arena and the last chapter's rooms
// (0x5b0, 0x5c0, 0x5d0, 0xb00), filled into the program's phase table.

#include "scene/RoomPhases.h"

#include <vector>

void SetLastChapterPhaseRows(std::vector<cRoomPhaseRow>& rows);
