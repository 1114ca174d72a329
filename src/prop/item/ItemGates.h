#pragma once
// The pause gates and small helpers the item classes share.

#include "hw/app/GameFlags.h"
#include "hw/math/HwAngle.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"

#include <atomic>
#include <cstdint>

namespace ItemGates {

constexpr int kAppWord = 2;
constexpr int kFreezeWord = 6;
constexpr std::uint32_t kFreezeItems = 0x10000000u;
constexpr std::uint32_t kPaused = 0x80000000u | 0x40000000u;
constexpr std::uint32_t kPauseLifted = 0x40u;
constexpr std::uint32_t kSilent = 0x40000000u | 0x400000u;
constexpr float kDegree = Hw::kPi / 180.0f;

// Read inline (the items read it several times a frame).
inline std::uint32_t App()
{
    return GameFlags::FixedWord<kAppWord>().load(std::memory_order_acquire);
}

// Word 2 bit 0x80000000 or 0x40000000, unless lifted by 0x40.
inline bool Paused()
{
    const std::uint32_t w = App();
    return (w & kPauseLifted) == 0 && (w & kPaused) != 0;
}

// Word 6 bit 0x10000000 freezes every item.
inline bool Frozen()
{
    return (GameFlags::FixedWord<kFreezeWord>().load(std::memory_order_acquire) & kFreezeItems) != 0;
}

inline float DistanceSquared(const D3DXVECTOR4& a, const D3DXVECTOR4& b)
{
    const float x = a.x - b.x, y = a.y - b.y, z = a.z - b.z;
    return x * x + y * y + z * z;
}

// The world point of the object's bone, or its position without it.
inline D3DXVECTOR4 BonePoint(cGameObj& o, int bone)
{
    const cModelNode* node = o.GetBoneCount() == 0 ? nullptr : o.GetBone(bone);
    if (node == nullptr)
        return o.Position();
    return D3DXVECTOR4(node->world._41, node->world._42, node->world._43, 1.0f);
}

// v through the rotation matrix (no translation).
inline D3DXVECTOR4 Rotate(const D3DXMATRIX& r, float x, float y, float z)
{
    return D3DXVECTOR4(x * r._11 + y * r._21 + z * r._31, x * r._12 + y * r._22 + z * r._32,
                       x * r._13 + y * r._23 + z * r._33, 0.0f);
}

// The point y along the rotation's up axis (Rotate(r, 0, y, 0) without the
// products of the zeros).
inline D3DXVECTOR4 RotateUp(const D3DXMATRIX& r, float y)
{
    return D3DXVECTOR4(y * r._21, y * r._22, y * r._23, 0.0f);
}

// a wrapped into [-pi, pi], with no call while it is already there.
inline float Wrapped(float a)
{
    return a >= -Hw::kPi && a <= Hw::kPi ? a : WrapAngle(a);
}

} // namespace ItemGates
