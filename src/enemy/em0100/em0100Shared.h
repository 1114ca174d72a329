#pragma once
// What em0100's files share: the flag words it reads and a few helpers of
// directions.

#include "hw/app/GameFlags.h"
#include "obj/cGameObj.h"
#include "platform/math/D3DXMath.h"

#include <cmath>
#include <cstdint>

namespace em0100Shared {

constexpr float kPi = 3.1415927f;
constexpr int kSceneWord = 6;
constexpr std::uint32_t kObjectsFrozen = 0x20000000u;
constexpr int kAppWord = 2;
constexpr std::uint32_t kEventRuns = 0x40000000u;
constexpr std::uint32_t kEventOrScript = 0xC0000000u;
// The global word of both heads broken.
constexpr int kGlobalWord = 0;
constexpr std::uint32_t kBothHeadsBroken = 0x100000u;

inline bool Frozen()
{
    return GameFlags::Test(kSceneWord, kObjectsFrozen);
}

// A direction turned by a matrix (w 0).
inline D3DXVECTOR4 Through(const D3DXVECTOR4& v, const D3DXMATRIX& m)
{
    return D3DXVECTOR4(v.x * m._11 + v.y * m._21 + v.z * m._31, v.x * m._12 + v.y * m._22 + v.z * m._32,
                       v.x * m._13 + v.y * m._23 + v.z * m._33, 0.0f);
}

// A point through a matrix (w 1).
inline D3DXVECTOR4 PointThrough(const D3DXVECTOR4& v, const D3DXMATRIX& m)
{
    D3DXVECTOR4 r = Through(v, m);
    r.x += m._41;
    r.y += m._42;
    r.z += m._43;
    r.w = 1.0f;
    return r;
}

// A step cut to a length (a zero step stays zero).
inline D3DXVECTOR4 Cut(D3DXVECTOR4 step, float maximum)
{
    const float len = std::sqrt(step.x * step.x + step.y * step.y + step.z * step.z);
    if (len > maximum && len > 0.0f) {
        const float k = maximum / len;
        step.x *= k;
        step.y *= k;
        step.z *= k;
    }
    return step;
}

// The object's root matrix: its rotation at its position.
inline D3DXMATRIX RootOf(cGameObj& object)
{
    D3DXMATRIX m = object.RotationMatrix();
    const D3DXVECTOR4& p = object.Position();
    m._41 = p.x;
    m._42 = p.y;
    m._43 = p.z;
    return m;
}

} // namespace em0100Shared
