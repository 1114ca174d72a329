#pragma once
// What the game camera asks of an em0603 object: the point on it toward a
// given point. Stand-in until the family exists: one stored point (tests
// set it); while none is stored the answer is the object's centre.

#include "platform/math/D3DXMath.h"

#include <cstdint>

class cGameObj;

struct cEm0603Words {
    D3DXVECTOR4 pointToward{0.0f, 0.0f, 0.0f, 1.0f};
    std::int32_t pointSet = 0;

    // The point of the em0603 object o toward the point p.
    static D3DXVECTOR4 GetPointToward(const cGameObj& o, const D3DXVECTOR4& p);
};

cEm0603Words& Em0603Words();
