#pragma once
// The words of the em00d0 family that the game camera reads. Stand-in
// until the family exists: one record, whatever was last stored (tests set
// them). em00b0 leaves its own record (cGameObj::CameraRecord).

#include "platform/math/D3DXMath.h"

#include <cstdint>

struct cEm00d0Words {
    // Its three stage words (far view, wide, flank mode).
    std::int32_t stage[3] = {0, 0, 0};
    // What its aim hook adds to its second aim point.
    D3DXVECTOR4 aimOffset{0.0f, 0.0f, 0.0f, 0.0f};
};

cEm00d0Words& Em00d0Words();
