#pragma once
// What the em0030's action families share: its numbers and a few helpers
// of points, axes and the player.

#include "platform/math/D3DXMath.h"

#include <cstdint>

namespace em0030Shared {

constexpr float kPi = 3.1415927f;
// Two up axes whose dot product is below this stand on surfaces of
// different ways.
constexpr float kUpAxesApart = 0.7f;
// The application word and its bits.
constexpr int kAppWord = 2;
constexpr std::uint32_t kTimedStop = 0xc0000000u;
constexpr std::uint32_t kMatricesFirst = 0x40000000u;
constexpr std::uint32_t kRoomIntro = 0x100000;
// The body sweep's fixed mask while off the ground or held.
constexpr std::uint32_t kFixedMask = 0x400000;
// damagedBits: the damaged look is shown.
constexpr std::uint32_t kDamagedBit = 0x80000000u;
// The turn to the player of the stand, display and wind-ups.
constexpr float kTurnRate = 0.05f;

// The point (x, y, z) of a matrix.
D3DXVECTOR4 PointOf(const D3DXMATRIX& m, float x, float y, float z);
// A direction turned by a matrix (w 0).
D3DXVECTOR4 Through(const D3DXVECTOR4& v, const D3DXMATRIX& m);
// 1 when the player stands on something (a stand-in: its ground flag).
int PlayerGrounded();

} // namespace em0030Shared
