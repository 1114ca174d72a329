#include "effectobj/et0004.h"

#include "esp/EspCallEffect.h"

#include <cmath>

namespace {

struct cLaunchLook {
    int type;
    std::uint32_t bank;
    int effect;
};
// The fire effects of the code-18 shots: 221 from bank wp004c, 222 and
// 223 from wp004a. The other types' effects and settings come with the
// shot's own class.
constexpr cLaunchLook kLaunchLooks[] = {{221, 0x3004c, 20}, {222, 0x3004a, 0}, {223, 0x3004a, 3}};

} // namespace

void et0004::Fire(const cShotRecord& shot, int frames, const D3DXVECTOR4& start)
{
    record = shot;
    life = frames;
    hit = 0;
    Position() = start;
    centre = start;
    for (const cLaunchLook& l : kLaunchLooks)
        if (l.type == shot.attackType)
            EspManager::CallEffectOnObject(l.bank, l.effect, &timeScaleHandle, this, 0, this, 0);
}

void et0004::Fire(const cShotRecord& shot, float speed, const D3DXVECTOR4& start)
{
    D3DXVECTOR3 d(shot.direction.x, shot.direction.y, shot.direction.z);
    if (d.x == 0.0f && d.y == 0.0f && d.z == 0.0f && shot.owner != nullptr) {
        const float yaw = shot.owner->Angles().y;
        d = D3DXVECTOR3(std::sin(yaw), 0.0f, std::cos(yaw));
    }
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    cShotRecord r = shot;
    r.velocity = length > 0.0f ? D3DXVECTOR4(d.x / length * speed, d.y / length * speed, d.z / length * speed, 0.0f)
                               : D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
    Fire(r, kSpeedLife, start);
}

void et0004::Update()
{
    if (IsRetired())
        return;
    D3DXVECTOR4& p = Position();
    p.x += record.velocity.x;
    p.y += record.velocity.y;
    p.z += record.velocity.z;
    centre = p;
    if (--life <= 0)
        Retire();
}

et0004* AsEt0004(cObj* object)
{
    return object != nullptr && object->objId == et0004::kId ? static_cast<et0004*>(object) : nullptr;
}

et0500* AsEt0500(cObj* object)
{
    return object != nullptr && object->objId == et0500::kId ? static_cast<et0500*>(object) : nullptr;
}
