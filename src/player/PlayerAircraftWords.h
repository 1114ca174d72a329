#pragma once
// The player's words that room 0x400 reads and writes: the no-control word,
// the three action marks, the hatch drop's edge push, the prompted actions,
// the slow-state block, the enemy-bound action and the free test, and the
// bounce request. Kept beside the player until its actions own them;
// tests set them.

#include "platform/math/D3DXMath.h"

#include <cstdint>

struct cPlayerAircraftWords {
    std::int32_t noControl = 0;
    std::int32_t actionMarkA = 0;
    std::int32_t actionMarkB = 0;
    std::int32_t actionMarkC = 0;
    std::int32_t noEdgePush = 0;
    std::int32_t promptActions = 0;
    std::int32_t slowStateBlocked = 0;
    std::int32_t showHealthGauge = 0;
    std::int32_t enemyBound = 0;
    // Nonzero while a blocking state keeps the player from being free.
    std::int32_t busy = 0;
    std::int32_t bounceRequests = 0;
    D3DXVECTOR4 bounceTarget{0.0f, 0.0f, 0.0f, 1.0f};
    std::int32_t cameraResets = 0;
    // pl0045's word: 1 while the hull turns.
    std::int32_t hullTurning = 0;

    // pl0000::IsFree: hit points left and no blocking state.
    int IsFree(int hitPoints) const { return hitPoints > 0 && busy == 0 ? 1 : 0; }
};

cPlayerAircraftWords& PlayerAircraftWords();
// pl0000::RequestBounce: the target kept and the request counted.
void PlayerRequestBounce(const D3DXVECTOR4& target);
