#include "player/SpawnAimedBullet.h"

#include "effectobj/et0004.h"
#include "hw/math/cRandom.h"
#include "obj/ObjManager.h"
#include "obj/TargetManager.h"

#include <cmath>

namespace {

constexpr float kCone = 1.4835298f;
constexpr float kRange = 20.0f;
constexpr float kSpread = 0.3f;
constexpr float kRadius = 0.2f;
constexpr int kLife = 90;
constexpr float kAttackDelay = 2.0f;

} // namespace

void SpawnAimedBullet(const cObj* owner, int type, const D3DXVECTOR4& position, const D3DXVECTOR4& direction,
                      int power)
{
    if (owner == nullptr)
        return;
    D3DXVECTOR3 d(direction.x, direction.y, direction.z);
    const float speed = D3DXVec3Length(&d);
    D3DXVECTOR3 v;
    // The enemies send it back from their phases, while the others move on
    // their workers: the target is found where the serial point saw it.
    if (D3DXVECTOR4 at; TargetManager::FindInDirectionSeen(position, direction, kCone, kRange, owner, 1, &at) != nullptr) {
        v = D3DXVECTOR3(at.x - position.x, at.y - position.y, at.z - position.z);
    } else {
        const float jx = gRandom.RangeFloat(-1.0f, 1.0f), jy = gRandom.RangeFloat(-1.0f, 1.0f),
                    jz = gRandom.RangeFloat(-1.0f, 1.0f);
        v = D3DXVECTOR3(d.x + jx * kSpread, d.y + jy * kSpread, d.z + jz * kSpread);
    }
    // A zero vector keeps no direction: the shot stands still.
    if (D3DXVec3Length(&v) > 0.0f)
        D3DXVec3Normalize(&v, &v);
    v *= speed;
    et0004* shot = AsEt0004(ObjManager::Create(et0004::kId, nullptr, ObjManager::kCategoryAsTable));
    if (shot == nullptr)
        return;
    ShotRecord r;
    r.owner.Set(const_cast<cObj*>(owner));
    r.targetFilter = 1;
    r.attackType = type;
    r.radius = kRadius;
    r.power = static_cast<float>(power);
    r.velocity = D3DXVECTOR4(v.x, v.y, v.z, 0.0f);
    shot->Fire(r, kLife, position);
    shot->SetAttackDelay(kAttackDelay);
    shot->SetEndOnWall();
    shot->deflected = 1;
    shot->attackDisabled = 1;
}
