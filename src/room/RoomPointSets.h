#pragma once
// Point sets of the rooms: per room and set number a count and a list of
// points (x, y, z, w). Least form: a room fills its sets as it starts and
// clears them as it ends (at the serial point, never while the object
// phases read them); the room loader's own data fills them later.

#include "platform/math/D3DXMath.h"

#include <cstdint>
#include <span>

namespace RoomPointSets {

constexpr int kSets = 8;
constexpr int kPointsPerSet = 64;

// Copies the points (at most kPointsPerSet) as the room's set; false when
// no slot is left.
bool Set(int room, int set, std::span<const D3DXVECTOR4> points);
void Clear(int room);
void ClearAll();
// 0 when the room has no such set.
int GetCount(int room, int set);
// The set's points (null when none).
const D3DXVECTOR4* GetPoints(int room, int set);

} // namespace RoomPointSets
