#pragma once
// What the em0040's files share: its motion set, the flag words and bits
// it reads, and a few helpers of points and axes.

#include "obj/MotionNames.h"
#include "platform/math/D3DXMath.h"

#include <cstdint>

namespace em0040Shared {

constexpr float kPi = 3.1415927f;
// "em004f.dat\em0040_NNN.mot", its sequences "em0040_NNN_k.seq" (k 1: the
// hard sequence of difficulties 3 and 4).
extern const MotionNames kMotions;
// The application word and its bits.
constexpr int kAppWord = 2;
constexpr std::uint32_t kTimedStop = 0xc0000000u;
constexpr std::uint32_t kMatricesFirst = 0x40000000u;
constexpr std::uint32_t kCalm = 0x400000u;
constexpr std::uint32_t kRoomIntro = 0x100000u;
// The body sweep's fixed mask while off the ground or held.
constexpr std::uint32_t kFixedMask = 0x400000;
// The up axis of a surface it stands on as a wall (y below this).
constexpr float kWallUp = 0.7f;
// The core effect bank.
constexpr std::uint32_t kCoreBank = 1;

// The global object freeze.
bool Frozen();
// The point (x, y, z) of a matrix.
D3DXVECTOR4 PointOf(const D3DXMATRIX& m, float x, float y, float z);
// A direction turned by a matrix (w 0).
D3DXVECTOR4 Through(const D3DXVECTOR4& v, const D3DXMATRIX& m);
// The world position of a bone of the object, or its position.
D3DXVECTOR4 BonePoint(class cGameObj& object, int bone);

} // namespace em0040Shared
