#pragma once
// What em1010's files share: the flag words it reads, the player's motion
// set it plays ("em1010.dat"), and the axes of a rotation matrix.

#include "enemy/common/PlayerMotionSet.h"
#include "enemy/common/UnscaledTurn.h"
#include "hw/app/GameFlags.h"
#include "platform/math/D3DXMath.h"

#include <cstdint>

namespace em1010Shared {

constexpr float kPi = 3.1415927f;
constexpr float kQuarterTurn = 1.5707964f;
constexpr int kSceneWord = 6;
constexpr std::uint32_t kObjectsFrozen = 0x20000000u;
constexpr std::uint32_t kClothHeld = 0x40000000u;
constexpr int kAppWord = 2;
constexpr std::uint32_t kRoomIntro = 0x100000u;
constexpr std::uint32_t kOwner = 0x21010;
constexpr int kPlayerTable = 0x10000;

// The player's motions in "em1010.dat" with em1010's sequences.
extern const PlayerMotionSet kMotionSet;

inline bool Frozen()
{
    return GameFlags::Test(kSceneWord, kObjectsFrozen);
}

// GameFlags word 2 above 0x3fffffff.
inline bool ScriptControl()
{
    return GameFlags::Get(kAppWord) > 0x3fffffffu;
}

inline D3DXVECTOR4 Through(const D3DXVECTOR4& v, const D3DXMATRIX& m)
{
    return D3DXVECTOR4(v.x * m._11 + v.y * m._21 + v.z * m._31, v.x * m._12 + v.y * m._22 + v.z * m._32,
                       v.x * m._13 + v.y * m._23 + v.z * m._33, 0.0f);
}

inline D3DXVECTOR4 UpAxis(const D3DXMATRIX& m)
{
    return D3DXVECTOR4(m._21, m._22, m._23, 0.0f);
}

// The turn of the root node (its yaw on the surface's turn) without scale:
// "turned by the world matrix" for velocities and drifts.
template <class Object>
D3DXMATRIX FacingTurn(Object& o)
{
    return UnscaledTurn(o.Root().world);
}

// The world matrix of the root node's facing (its yaw on the surface's
// turn, without scale) with the position as its translation.
template <class Object>
D3DXMATRIX FacingWorldOf(Object& o)
{
    D3DXMATRIX m = FacingTurn(o);
    const D3DXVECTOR4& p = o.Position();
    m._41 = p.x;
    m._42 = p.y;
    m._43 = p.z;
    return m;
}

// The world matrix: the rotation with the position as its translation.
template <class Object>
D3DXMATRIX WorldOf(Object& o)
{
    D3DXMATRIX m = o.RotationMatrix();
    const D3DXVECTOR4& p = o.Position();
    m._41 = p.x;
    m._42 = p.y;
    m._43 = p.z;
    m._44 = 1.0f;
    return m;
}

} // namespace em1010Shared
