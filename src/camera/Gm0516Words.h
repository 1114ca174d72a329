#pragma once
// The gm0516 gimmick as the game camera sees it: whether one is placed in
// the current room, its hold word and the camera pose it keeps. One record
// the camera owns: the gimmick writes placed (its Init, cleared at its
// Release) and hold (after each update), the camera stores the pose; tests
// set it.

#include "platform/math/D3DXMath.h"

#include <cstdint>

struct cGm0516Words {
    std::int32_t placed = 0;
    std::int32_t hold = 0;
    D3DXVECTOR4 eye{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 target{0.0f, 0.0f, 0.0f, 1.0f};
    // Pitch, yaw, roll and a spare word.
    D3DXVECTOR4 angles{0.0f, 0.0f, 0.0f, 0.0f};
};

cGm0516Words& Gm0516Words();
