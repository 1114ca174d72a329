#pragma once
// The routes of one room ("rtp" members): "rtp" and a zero byte, the word
// 0 at 4, the route count at 8 and at 12 the offset of a list of u32 route
// offsets (0 = none). A route starts with its u32 point count; its 16-byte
// points (x, y, z, w) start 16 bytes after it. One slot: while a room's
// routes are held, another room's file is not taken.

#include "platform/math/D3DXMath.h"

#include <cstddef>
#include <cstdint>

namespace RouteStore {

constexpr std::size_t kHeaderSize = 16;
constexpr std::size_t kPointsAt = 16;
constexpr std::size_t kPointSize = 16;
constexpr float kNothingTested = 10000.0f;

void Reset();
// 1 when taken: the tag, the version and the offset list are checked.
int Attach(int room, const void* file, std::size_t size);
void Detach(int room);
// Points of the route whose points lie inside the file; 0 otherwise.
int GetRoutePointCount(int room, int route);
// The points (16 bytes each, read with byte loads), or null when the
// route is empty or missing.
const std::uint8_t* GetRoutePoints(int room, int route);
D3DXVECTOR3 GetRoutePoint(int room, int route, int i);
// The nearest point of the route's segments to the position; a later
// segment wins only when strictly nearer. Returns the distance, 10000.0
// (out untouched) when no segment was tested.
float FindNearestOnRoute(D3DXVECTOR3* out, const D3DXVECTOR3& position, int room, int route);

} // namespace RouteStore
