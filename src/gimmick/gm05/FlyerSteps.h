#pragma once
// The steps the two flyers gm0512 and gm0513 share: the landing on the
// ground under them and the rise toward the player's height.

#include "platform/math/D3DXMath.h"

#include <cstdint>

class cColck;
class cEnemyShapedFrame;

// The flyer's words the ground step reads and writes.
struct cFlyerGround {
    D3DXVECTOR4 drift{0.0f, 0.0f, 0.0f, 1.0f};
    std::int32_t grounded = 0;
    std::int32_t tilted = 0;
    std::int32_t physics = 0;
    // Surface flags 0x500 count as steep too (gm0512; gm0513 reads the
    // normal only).
    bool steepByFlags = true;
};

// While the flyer's background flag is set and its time runs: the ground
// turn of a contact, then (unless the drift rises) the probe of the owner
// query from 1 above the previous position to 10 below the current one.
// A hit above it, or one at most 0.5 below a grounded body in its fall,
// lands it: the drift zeroed, grounded, the ground set, the up axis turned
// toward a steep surface's normal or back upright. 1 when it landed.
int GroundStep(cEnemyShapedFrame& flyer, cColck* query, cFlyerGround& ground);

// Along its up axis by a tenth of the player's height over it (in its own
// frame) plus `followHeight`, times the time scale; nothing without a player.
void RiseToPlayer(cEnemyShapedFrame& flyer, float followHeight);
