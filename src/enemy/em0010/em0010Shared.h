#pragma once
// The numbers the drones' files share.

#include "platform/math/D3DXMath.h"

#include <cmath>
#include <cstdint>

class cGameObj;
class cMotion;

namespace em0010Shared {

constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kTwoPi = 6.2831855f;
// Spawn word C: starts dead (death kind 2, mesh group 5 / kind 3, group 2).
constexpr std::uint32_t kDeadKind2 = 0x80000000u;
constexpr std::uint32_t kDeadKind3 = 0x20000000u;
// meshFlags: the half-hit-point step is done.
constexpr std::uint32_t kHalfHpDone = 0x80000000u;
// The key of an effect no other call ends.
constexpr int kNoKey = static_cast<int>(0x80000000u);
// Effect keys (the death's effect 3 is ended by key 1).
constexpr int kKeyDeath = 1, kKeyTrail = 2, kKeyBarrier = 4, kKeyFxOff = 5, kKeyFxOn = 6, kKeyIdle = 7, kKeyAngry = 9,
              kKeyHurt = 10;
// The game flags' words the drones test.
constexpr int kSuspendWord = 6;
constexpr std::uint32_t kSuspendBit = 0x20000000u;
constexpr int kScriptWord = 2;
constexpr std::uint32_t kScriptBits = 0xc0000000u;
constexpr std::uint32_t kMatricesFirst = 0x40000000u;
// Word 2: the room intro runs.
constexpr std::uint32_t kIntroBit = 0x100000u;
constexpr int kDeathWaitWord = 10;
constexpr std::uint32_t kDeathWaitBit = 0x10000000u;

// The sequence flags of the motions (first flag word): shoot, face the
// player, ram or launch.
constexpr int kShootFlag = 2, kFaceFlag = 3, kRamFlag = 4, kLaunchFlag = 4;
// The leader's sequence of its own motions; the shot bone and the
// player's bone aimed at.
constexpr int kLeaderSeq = 7;
constexpr int kShotBone = 6, kPlayerAimBone = 2;

// The hit reactions' plays: the object's first effect chain ends with the
// motion it interrupts (cMotion::kPlayKillEffectA).
constexpr std::uint32_t kReactionPlay = 0x20;

// The surface words that raise dust where a body meets them.
constexpr std::uint32_t kDustSurfaces = 0x30000000u;

// Whether the motion passed the frame on its last update.
bool Passes(const cMotion& m, float frame);
// The length of x, y and z.
inline float Length3(const D3DXVECTOR4& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}
// The last frame of the motion playing (0 without one).
float LastFrameOf(const cMotion& m);
// The vector with x, y and z zero (w kept).
inline D3DXVECTOR4 Still(const D3DXVECTOR4& v)
{
    return D3DXVECTOR4(0.0f, 0.0f, 0.0f, v.w);
}

// The world position of the object's bone, or its position without one.
D3DXVECTOR4 BoneOrPosition(cGameObj& object, int bone);
// v's direction (w 0) turned by the matrix's rotation.
D3DXVECTOR4 Turned(const D3DXVECTOR4& v, const D3DXMATRIX& m);
// The unit vector (w 0; zero for a zero vector) and the length.
D3DXVECTOR4 Unit(const D3DXVECTOR4& v, float* length = nullptr);

} // namespace em0010Shared
