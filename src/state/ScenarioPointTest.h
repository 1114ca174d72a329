#pragma once
// What other subsystems ask of the scenario and progress records, and the
// hooks through which the scene steps the room place areas. Stand-in: no
// room scripts are loaded.

#include "platform/math/D3DXMath.h"

namespace ScenarioManager {
// The point against scenario item `number` of a loaded script room (-1: the
// current area room); 0 when the room is not loaded, as now always.
int PointTest(const D3DXVECTOR3& point, int number, int room);
} // namespace ScenarioManager

// 1 when flag A is -1 or set and flag B is -1 or clear in the progress
// flag set.
int ProgressFlagsAllow(int flagA, int flagB);
inline int ProgressFlagSetAndClear(int flagA, int flagB) { return ProgressFlagsAllow(flagA, flagB); }
// Sets the current chapter's bit (chapters 0-20) of the progress record's
// mark bits.
void ChapterProgressMark();

namespace SceneSide {
using cPlaceAreaHook = void (*)();
// Installed at start-up: the scene resets the place areas with its side
// records and steps them once a frame.
void SetPlaceAreaHooks(cPlaceAreaHook reset, cPlaceAreaHook step);
void PlaceAreaReset();
void PlaceAreaStep();
} // namespace SceneSide
