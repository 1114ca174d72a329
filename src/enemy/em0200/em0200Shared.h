#pragma once
// What em0200's files share: the flag words they read.

#include "hw/app/GameFlags.h"
#include "hw/input/HwPad.h"
#include "model/cMotion.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"
#include "obj/cGameObj.h"
#include "obj/cObjRef.h"
#include "platform/math/D3DXMath.h"

#include <cstddef>
#include <cstdint>

namespace em0200Shared {

constexpr float kPi = 3.1415927f;
constexpr int kSceneWord = 6;
constexpr std::uint32_t kObjectsFrozen = 0x20000000u;
constexpr int kAppWord = 2;
constexpr std::uint32_t kHitVolumesOff = 0x40000000u;
constexpr std::uint32_t kEventOrScript = 0xC0000000u;
constexpr std::uint32_t kCameraAuxOff = 0x400000u;

inline bool Frozen()
{
    return GameFlags::Test(kSceneWord, kObjectsFrozen);
}

inline bool EventOrScript()
{
    return GameFlags::Test(kAppWord, kEventOrScript);
}

// A world point in the body's frame: the inverse rotation of its offset
// from the body's position.
inline D3DXVECTOR4 IntoBody(const D3DXVECTOR4& p, const D3DXMATRIX& inverse, const D3DXVECTOR4& at)
{
    const float x = p.x - at.x, y = p.y - at.y, z = p.z - at.z;
    return D3DXVECTOR4(x * inverse._11 + y * inverse._21 + z * inverse._31,
                       x * inverse._12 + y * inverse._22 + z * inverse._32,
                       x * inverse._13 + y * inverse._23 + z * inverse._33, 1.0f);
}

// A point of a matrix's frame in the world.
inline D3DXVECTOR4 Through(const D3DXMATRIX& m, float x, float y, float z)
{
    return D3DXVECTOR4(x * m._11 + y * m._21 + z * m._31 + m._41, x * m._12 + y * m._22 + z * m._32 + m._42,
                       x * m._13 + y * m._23 + z * m._33 + m._43, 1.0f);
}

inline float DistSq(const D3DXVECTOR4& a, const D3DXVECTOR4& b)
{
    const float x = a.x - b.x, y = a.y - b.y, z = a.z - b.z;
    return x * x + y * y + z * z;
}

// The row of a table whose rows name their action number, or null.
template <class Row, std::size_t N>
constexpr const Row* RowOfAction(const Row (&rows)[N], int action)
{
    for (const Row& r : rows)
        if (r.number == action)
            return &r;
    return nullptr;
}

// The handler frame's words an action row names (motion, mirror, state
// tag, the targetable arm, poses, platform motion).
template <class Frame, class Row>
void FillFrame(Frame& f, const Row& r)
{
    f.body = r.body;
    f.mirrored = r.mirrored;
    f.tag = r.tag;
    f.targetable = r.targetable;
    f.poseA = r.poseA;
    f.poseB = r.poseB;
    f.platformMotion = r.platform;
}

// The pad's buzz of the sequence flags 30, 31, 20 and 21 (strengths 0.7,
// 1.0, 0.2 and 0.5, two frames each, tested in that order): the boss's and
// its core's.
inline void SequenceBuzz(const cSeqPlayer& seq)
{
    struct cBuzz {
        int flag;
        float strength;
    };
    for (const cBuzz b : {cBuzz{30, 0.7f}, cBuzz{31, 1.0f}, cBuzz{20, 0.2f}, cBuzz{21, 0.5f}})
        if (seq.TestFlagA(b.flag) != 0)
            SetPadVibration(0, b.strength, b.strength, 2, 0);
}

// One frame of a struggle layer: its weight the player's struggle gauge (kept
// without a player), the layer given it.
inline void StepStruggleLayer(cMotion::Layer* layer, float* weight)
{
    if (const cPlayerView* view = gPlayer != nullptr ? MainPlayerView() : nullptr)
        *weight = view->StruggleGauge();
    if (layer != nullptr)
        layer->weight = *weight;
}

// The object of a slot while it stands and is a game object, else null.
inline cGameObj* LiveGameObj(const cObjRef& slot)
{
    cObj* o = slot.Get();
    if (o == nullptr || o->IsRetired() || (o->flags.load() & cObj::kFlagGameObj) == 0)
        return nullptr;
    return static_cast<cGameObj*>(o);
}

} // namespace em0200Shared
