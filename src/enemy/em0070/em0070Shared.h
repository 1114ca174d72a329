#pragma once
// What the em0070's files share: the flag words and bits it reads.

#include "platform/math/D3DXMath.h"

#include <cstdint>

namespace em0070Shared {

constexpr float kPi = 3.1415927f;
// The warp out and the jump, started by the moves' checks and the choice.
constexpr std::int32_t kActWarpOut = 3, kActJump = 10;
// The stun, entered from the moves, the entrances and the attacks.
constexpr std::int32_t kActStun = 37;
// The holder packs "em007e.dat" and "em007f.dat", and the weapon hand.
constexpr int kPackE = 0xe, kPackF = 0xf;
constexpr int kHandBone = 23;
// The application word and its bits.
constexpr int kAppWord = 2;
constexpr std::uint32_t kTimedStop = 0xc0000000u;
constexpr std::uint32_t kMatricesFirst = 0x40000000u;
// The sweep's fixed mask while off the ground.
constexpr std::uint32_t kFixedMask = 0x400000;

// The global object freeze.
bool Frozen();
// The game's difficulty (0-4).
int Difficulty();
// A direction through a matrix's rotation (w 0).
D3DXVECTOR4 Through(const D3DXVECTOR4& v, const D3DXMATRIX& m);
// The live em0070-em0074 within 150 of the player, on the target snapshot.
int FamilyNearPlayer();

} // namespace em0070Shared
