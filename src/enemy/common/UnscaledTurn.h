#pragma once
// A node's world turn without its scale: each axis row made unit long, no
// translation. The facing of a body whose root node carries its yaw.

#include "platform/math/D3DXMath.h"

#include <cmath>

inline D3DXMATRIX UnscaledTurn(const D3DXMATRIX& m)
{
    D3DXMATRIX r = m;
    for (auto& row : r.m) {
        const float len = std::sqrt(row[0] * row[0] + row[1] * row[1] + row[2] * row[2]);
        if (len > 0.0f)
            for (int k = 0; k < 3; ++k)
                row[k] /= len;
    }
    r._41 = r._42 = r._43 = 0.0f;
    r._44 = 1.0f;
    return r;
}
