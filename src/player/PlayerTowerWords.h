#pragma once
// The player's words that the laboratory tower (room 0x520) and the em0500
// battle (room 0x530) read and write: the carried weapon, caught, slope
// check, slide state and barrier words, the ground contact, and the calls
// the rooms make (slope start, damage, costume part). Least form
// until the player's actions carry them: the words are kept here, the rooms
// and tests set them, the calls are counted.

#include "platform/math/D3DXMath.h"

#include <cstdint>

struct cPlayerTowerWords {
    std::int32_t carriedWeapon = 0;
    std::int32_t caught = 0;
    std::int32_t slopeCheck = 1;
    std::int32_t slideState[2] = {0, 0};
    std::int32_t barrier = 0;
    std::int32_t grounded = 1;
    std::int32_t groundOwned = 0; // 1: grounded on an object's surface
    std::int32_t slopeStarts = 0;
    std::int32_t groundClears = 0;
    std::int32_t costumeMode = -1;
    std::int32_t damage = 0;
};

inline cPlayerTowerWords gPlayerTowerWords;
