// em0200's rocks: thrown from a wrist toward the player while an arm lies
// down, and dropped on the player while the body lies collapsed. A rock
// (gm01ea, gm01eb) is made at its start and launched along its direction;
// the last rock is kept on the boss.

#include "enemy/em0200.h"

#include "gimmick/arena/gm01e9.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwMatrix.h"
#include "hw/math/cRandom.h"
#include "model/node/cModelNode.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "state/GameProgress.h"

#include <cmath>

namespace em0200Rock {

constexpr std::uint32_t kSmallRock = 0x501ea, kLargeRock = 0x501eb;
constexpr float kSpread = 0.785398f, kDropPitch = -0.349066f;

D3DXVECTOR4 Through(const D3DXMATRIX& m, float x, float y, float z, float w)
{
    return D3DXVECTOR4(x * m._11 + y * m._21 + z * m._31 + w * m._41, x * m._12 + y * m._22 + z * m._32 + w * m._42,
                       x * m._13 + y * m._23 + z * m._33 + w * m._43, w);
}

bool Hard()
{
    return gGameProgress.difficulty == 3 || gGameProgress.difficulty == 4;
}

} // namespace em0200Rock

namespace rk = em0200Rock;

namespace {

// The rock of a draw, made at the start with scale 1 and its direction.
void MakeRock(em0200& boss, const D3DXVECTOR4& start, const D3DXVECTOR4& direction)
{
    const std::uint32_t id = gRandom.RangeFloat(0.0f, 1.0f) > 0.66f ? rk::kLargeRock : rk::kSmallRock;
    ObjSpawnInfo at;
    at.position = start;
    at.position.w = 1.0f;
    at.scale[0] = at.scale[1] = at.scale[2] = 1.0f;
    if (gm01e9* rock = AsGm01e9(ObjManager::Create(id, &at, -1)))
        rock->Launch(direction);
    boss.lastRock = em0200::cRock{id, at.position, direction};
    ++boss.rocksThrown;
}

} // namespace

void em0200::ThrowRocks(int side)
{
    const cModelNode* bone = GetBone(side == 0 ? 10 : 35);
    if (gPlayer == nullptr || bone == nullptr)
        return;
    D3DXMATRIX inverse;
    if (D3DXMatrixInverse(&inverse, nullptr, &bone->world) == nullptr)
        return;
    const D3DXVECTOR4& c = gPlayer->centre;
    const D3DXVECTOR4 local = rk::Through(inverse, c.x, c.y, c.z, 1.0f);
    float heading = std::atan2(local.x, local.z);
    if (gRandom.RangeFloat(0.0f, 1.0f) >= 0.5f)
        heading = WrapAngle(heading + gRandom.RangeFloat(-1.0f, 1.0f) * rk::kSpread);
    const float vx = std::sin(heading), vz = std::cos(heading);
    const float far = 30.0f + 20.0f * gRandom.RangeFloat(0.0f, 1.0f);
    const float near = 7.0f + 3.0f * gRandom.RangeFloat(0.0f, 1.0f);
    const D3DXVECTOR4 p = rk::Through(bone->world, far * vx, local.y + 100.0f, far * vz, 1.0f);
    const D3DXVECTOR4 q = rk::Through(bone->world, near * vx, local.y, near * vz, 1.0f);
    D3DXVECTOR3 d(q.x - p.x, q.y - p.y, q.z - p.z);
    if (D3DXVec3Length(&d) <= 0.0f)
        return;
    D3DXVec3Normalize(&d, &d);
    const float scale = rk::Hard() ? 1.0f : 0.5f;
    MakeRock(*this, p, D3DXVECTOR4(d.x * scale, d.y * scale, d.z * scale, 0.0f));
}

void em0200::DropRocks()
{
    if (gPlayer == nullptr || GetBone(0) == nullptr)
        return;
    // The pitch, then the player's yaw (the player's own kept heading is
    // not read: no record holds it).
    const float pitched_y = -0.8f * -std::sin(rk::kDropPitch), pitched_z = -0.8f * std::cos(rk::kDropPitch);
    const float yaw = gPlayer->Angles().y;
    const D3DXVECTOR4 d(pitched_z * std::sin(yaw), pitched_y, pitched_z * std::cos(yaw), 0.0f);
    const D3DXVECTOR4& c = gPlayer->centre;
    const float back = rk::Hard() ? 90.0f : 150.0f;
    D3DXVECTOR4 start(c.x, c.y, c.z, 1.0f);
    start.x += gRandom.RangeFloat(-1.0f, 1.0f) * 3.0f - back * d.x;
    start.y += gRandom.RangeFloat(-1.0f, 1.0f) * 3.0f - back * d.y;
    start.z += gRandom.RangeFloat(-1.0f, 1.0f) * 3.0f - back * d.z;
    MakeRock(*this, start, d);
}
