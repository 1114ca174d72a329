#pragma once
// Layout space (1280 x 720, origin top-left, y down) and centred space
// (origin at the screen centre, y up), in which UI code gives and takes
// positions.

#include "platform/math/D3DXMath.h"

constexpr float kIdScreenCentreX = 640.0f;
constexpr float kIdScreenCentreY = 360.0f;

inline float IdToCentredX(float x) { return x - kIdScreenCentreX; }
inline float IdToCentredY(float y) { return kIdScreenCentreY - y; }
inline float IdFromCentredX(float x) { return x + kIdScreenCentreX; }
inline float IdFromCentredY(float y) { return kIdScreenCentreY - y; }

inline D3DXVECTOR2* IdToCentred(D3DXVECTOR2* to, const D3DXVECTOR2* from)
{
    *to = D3DXVECTOR2(IdToCentredX(from->x), IdToCentredY(from->y));
    return to;
}

inline D3DXVECTOR2* IdFromCentred(D3DXVECTOR2* to, const D3DXVECTOR2* from)
{
    *to = D3DXVECTOR2(IdFromCentredX(from->x), IdFromCentredY(from->y));
    return to;
}
