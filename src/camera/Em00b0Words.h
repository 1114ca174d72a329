#pragma once
// The words of the em00b0 and em00d0 families that the game camera reads.
// Stand-in until the families exist: one record each, whatever was last
// stored (tests set them).

#include "platform/math/D3DXMath.h"

#include <cstdint>

struct cEm00b0Words {
    std::int32_t special = 0;
};

struct cEm00d0Words {
    // Its three stage words (far view, wide, flank mode).
    std::int32_t stage[3] = {0, 0, 0};
    // What its aim hook adds to its second aim point.
    D3DXVECTOR4 aimOffset{0.0f, 0.0f, 0.0f, 0.0f};
};

cEm00b0Words& Em00b0Words();
cEm00d0Words& Em00d0Words();
