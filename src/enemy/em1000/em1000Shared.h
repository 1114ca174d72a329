#pragma once
// What em1000's files share: the flag words it reads, the player's motion
// set it plays, and a few helpers of directions.

#include "enemy/common/PlayerMotionSet.h"
#include "enemy/common/UnscaledTurn.h"
#include "hw/app/GameFlags.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"
#include "platform/math/D3DXMath.h"

#include <cmath>
#include <cstdint>

namespace em1000Shared {

constexpr float kPi = 3.1415927f;
constexpr int kSceneWord = 6;
constexpr std::uint32_t kObjectsFrozen = 0x20000000u;
constexpr int kAppWord = 2;
constexpr std::uint32_t kScriptControl = 0x80000000u;
constexpr std::uint32_t kEventHolds = 0x40000000u;
constexpr std::uint32_t kGm0026 = 0x50026;
// The player's idle and walk.
constexpr char kIdleMotion[] = "pl0010_000.mot", kWalkMotion[] = "pl0010_001.mot";
constexpr float kDeg30 = 0.5235988f;

// The player's motions in "em100f.dat" with em1000's sequences.
extern const PlayerMotionSet kMotionSet;
// The linked actions' motions, in "em100e.dat".
extern const PlayerMotionSet kLinkedMotionSet;
// The rider's motions, in the bike's "gm0026.dat".
extern const PlayerMotionSet kRideMotionSet;

inline bool Frozen()
{
    return GameFlags::Test(kSceneWord, kObjectsFrozen);
}

// The player's linked-action word is set.
inline bool PlayerLinked()
{
    const cPlayerView* view = MainPlayerView();
    return view != nullptr && view->LinkedObject() != nullptr;
}

inline bool ScriptControl()
{
    return GameFlags::Test(kAppWord, kScriptControl);
}

// A direction turned by a matrix (w 0).
inline D3DXVECTOR4 Through(const D3DXVECTOR4& v, const D3DXMATRIX& m)
{
    return D3DXVECTOR4(v.x * m._11 + v.y * m._21 + v.z * m._31, v.x * m._12 + v.y * m._22 + v.z * m._32,
                       v.x * m._13 + v.y * m._23 + v.z * m._33, 0.0f);
}

// The root node's turn without its scale.
inline D3DXMATRIX Unscaled(const D3DXMATRIX& m)
{
    return UnscaledTurn(m);
}

// Axes of a rotation matrix (w 0).
inline D3DXVECTOR4 UpAxis(const D3DXMATRIX& m)
{
    return D3DXVECTOR4(m._21, m._22, m._23, 0.0f);
}
inline D3DXVECTOR4 ForwardAxis(const D3DXMATRIX& m)
{
    return D3DXVECTOR4(m._31, m._32, m._33, 0.0f);
}
inline D3DXVECTOR4 SideAxis(const D3DXMATRIX& m)
{
    return D3DXVECTOR4(m._11, m._12, m._13, 0.0f);
}

} // namespace em1000Shared
