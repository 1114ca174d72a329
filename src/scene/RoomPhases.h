#pragma once
// Room phases: the story of an area is cut into numbered phases, and each
// area with a script has a phase function that names its progress flags
// group by group. Entering a scene at a later phase runs that function with
// a setting callback, so every flag of an earlier group is set and the area
// looks played up to there. The same table gives each phase's entry
// placement (where the player starts) and a hook run at every entry.
//
// The phase functions belong to the room scripts; until they exist the
// table's rows carry none, and a test may put a table of its own in place.

#include "platform/math/D3DXMath.h"

#include <cstdint>

struct cEntryPlacementRow {
    std::int32_t phase; // -1 ends the table
    std::int32_t areaRoom;
    std::int32_t startRoom;
    float position[3];
    float rotation[3];
    // The position jump of the room the start takes (0: the position and
    // rotation above).
    std::int32_t jumpEntry;
};
// The rooms' name for the row.
using PhaseStartRow = cEntryPlacementRow;

using RoomPhaseFunc = void (*)();
using RoomPhaseHook = void (*)();

struct cRoomPhaseRow {
    std::int32_t room; // -1 ends the table
    RoomPhaseFunc phases;
    const cEntryPlacementRow* placements;
    RoomPhaseHook entryHook;
};

namespace RoomPhases {
const cRoomPhaseRow* Builtin();
// Null restores the built-in table; the rows must outlive their use.
void SetTable(const cRoomPhaseRow* rows);
const cRoomPhaseRow* FindRow(int room);
} // namespace RoomPhases

// Phase functions call these: the group of the flags that follow, and one
// flag with its name (the name is not used); the callback's answer.
int SceneFlagRegisterName(int flag, const char* name);
void SetPhaseGroup(int group);
// 1 while the phase function runs in registration mode n; the program runs
// them only to set the flags of earlier phases, in none of the numbered
// (debug menu) modes, so 0.
int SceneFlagIsPhaseMode(int mode);
int IsTargetPhaseAtLeast(int phase);
inline int SceneFlagIsTargetPhaseAtLeast(int phase) { return IsTargetPhaseAtLeast(phase); }
void ResetPhaseState();
// The title's name for it.
inline void PhaseFlagStateReset() { ResetPhaseState(); }
int GetTargetChapter();
int GetTargetPhase();

// The smallest first phase of the room's chapter rows, 0 without one.
int GetFirstPhase(int room);
const cEntryPlacementRow* FindEntryPlacement(int room, int phase);
// The scene's entry placement: 0 without an entry point or a row.
int GetEntryPlacement(D3DXVECTOR4* position, D3DXVECTOR4* rotation);
// The start point of the current room entry, as the player's start point
// asks for it.
inline int GetRoomEntryPoint(D3DXVECTOR4* position, D3DXVECTOR4* angles)
{
    return GetEntryPlacement(position, angles);
}
// Runs the room's phase function up to the target phase.
void RunRoomPhases(int room, int target);
// Scene entry: the progress flags of the phases before the entry point.
void FastForwardPhases();
// The same for that area room and phase (-1: only the entry hook).
void EnterRoomAtPhase(int room, int phase);
// The current phase moves on when it equals phase.
void AdvancePhase(int phase);
inline void ScenePhaseReached(int phase) { AdvancePhase(phase); }
// The later rooms' names of the group and the phase step.
inline void SceneFlagSetGroup(int group)
{
    SetPhaseGroup(group);
}
inline void SceneFlagAdvancePhase(int phase)
{
    AdvancePhase(phase);
}
