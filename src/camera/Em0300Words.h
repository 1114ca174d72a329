#pragma once
// The words of the em0300 family that the game camera reads. Stand-in
// until the family exists: one record, whatever was last stored (tests set
// it).

#include "platform/math/D3DXMath.h"

#include <cstdint>

struct cEm0300Words {
    std::int32_t stage[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    // What its aim hook adds to its second aim point.
    D3DXVECTOR4 aimOffset{0.0f, 0.0f, 0.0f, 0.0f};
};

cEm0300Words& Em0300Words();
