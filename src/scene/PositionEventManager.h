#pragma once
// Events tied to a position in the room (an enemy's timed marker). Stand-in
// until the event side exists: starts and ends are counted per frame length
// and the running count kept; the room check does nothing.

#include "platform/math/D3DXMath.h"

class cObj;

namespace PositionEventManager {

constexpr float kEventFrames = 120.0f;

// Run before an event starts.
void RoomCheck();
void Start(const cObj* object, const D3DXVECTOR4& position, float frames);
void End(const cObj* object);
// Events running now.
int RunningCount();
int StartCount();
void Reset();

} // namespace PositionEventManager
