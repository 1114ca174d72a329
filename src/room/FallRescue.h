#pragma once
// The arenas' fall rescue: while the player's long-fall word is set the
// count grows by one a frame, else it is 0; above 240 the player is put
// back in idle at the room's point facing its yaw and the count is 0.

#include "platform/math/D3DXMath.h"

class cPlayerView;

struct cFallRescuePoint {
    D3DXVECTOR4 position;
    float yaw;
};

namespace FallRescue {
constexpr float kFrames = 240.0f;
// One frame; 1 when it warped the player.
int Update(float& fallFrames, const cFallRescuePoint& point);
// The same for a player view the caller has (null: nothing happens).
int Update(float& fallFrames, const cFallRescuePoint& point, cPlayerView* player);
} // namespace FallRescue
