#pragma once
// The shot's small vector steps (its files share them).

#include "platform/math/D3DXMath.h"

#include <cmath>

namespace et0002Vectors {

constexpr float kPi = 3.14159265f;

inline float LengthSq(const D3DXVECTOR4& v)
{
    return v.x * v.x + v.y * v.y + v.z * v.z;
}

// The vector scaled to the length; zero stays zero.
inline D3DXVECTOR4 WithLength(const D3DXVECTOR4& v, float length)
{
    const float l = std::sqrt(LengthSq(v));
    if (l <= 0.0f)
        return D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    const float k = length / l;
    return D3DXVECTOR4(v.x * k, v.y * k, v.z * k, 1.0f);
}

} // namespace et0002Vectors
