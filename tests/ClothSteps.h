#pragma once
// Whether a frame moves a cloth: its tip (second point) over five frames.

#include "model/cCloth.h"

#include <cmath>

template <typename Frame>
bool ClothTipMoves(const cCloth& cloth, const Frame& frame)
{
    const D3DXVECTOR4 before = cloth.GetPoints()[1].position;
    for (int f = 0; f < 5; ++f)
        frame();
    const D3DXVECTOR4 after = cloth.GetPoints()[1].position;
    return std::fabs(after.x - before.x) + std::fabs(after.y - before.y) + std::fabs(after.z - before.z) > 1e-4f;
}
