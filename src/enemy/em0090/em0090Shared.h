#pragma once
// What the em0090's files share: the flag words it reads, the one-time
// reports and a few helpers of directions.

#include "hw/app/GameFlags.h"
#include "platform/math/D3DXMath.h"

#include <cstdint>

namespace em0090Shared {

constexpr float kPi = 3.1415927f;
constexpr float kDegree = 0.0174533f;
constexpr int kSceneWord = 6;
constexpr std::uint32_t kObjectsFrozen = 0x20000000u;
constexpr int kAppWord = 2;
// An event holds the game (matrices first, timed state off).
constexpr std::uint32_t kEventHolds = 0x40000000u;
// An event or script holds the game (the fade and the gauge display).
constexpr std::uint32_t kScriptHolds = 0xC2400000u;

inline bool Frozen()
{
    return GameFlags::Test(kSceneWord, kObjectsFrozen);
}

// The faults reported once an object.
constexpr std::uint32_t kReportNoCompanion = 0x1;
inline bool ReportOnce(std::uint32_t& words, std::uint32_t bit)
{
    if ((words & bit) != 0)
        return false;
    words |= bit;
    return true;
}

// A direction turned by a matrix (w 0).
inline D3DXVECTOR4 Through(const D3DXVECTOR4& v, const D3DXMATRIX& m)
{
    return D3DXVECTOR4(v.x * m._11 + v.y * m._21 + v.z * m._31, v.x * m._12 + v.y * m._22 + v.z * m._32,
                       v.x * m._13 + v.y * m._23 + v.z * m._33, 0.0f);
}

// A point of a matrix.
inline D3DXVECTOR4 PointOf(const D3DXMATRIX& m)
{
    return D3DXVECTOR4(m._41, m._42, m._43, 1.0f);
}

} // namespace em0090Shared
