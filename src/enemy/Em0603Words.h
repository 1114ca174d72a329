#pragma once
// What the camera and the player ask of an em0603 object: the point on its
// body toward a given point. Until the family exists the body is a sphere
// of radius 20 round the object's centre; a stored point (tests set it)
// overrides the answer.

#include "platform/math/D3DXMath.h"

#include <cstdint>

class cGameObj;

struct cEm0603Words {
    D3DXVECTOR4 pointToward{0.0f, 0.0f, 0.0f, 1.0f};
    std::int32_t pointSet = 0;
};

cEm0603Words& Em0603Words();

// The point 20 units from o's centre toward p, its elevation clamped to
// -90..+70 degrees; the centre itself when p is the centre.
D3DXVECTOR4 Em0603GetPointToward(const cGameObj& o, const D3DXVECTOR4& p);
