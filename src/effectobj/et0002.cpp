#include "effectobj/et0002.h"

#include "hit/cAtHit.h"
#include "obj/Player.h"
#include "obj/catalogue/ObjMemberRecords.h"

#include <cmath>

cAtHit& et0002::Attack() const
{
    return *static_cast<cAtHit*>(Member(ObjMem::AtHit, 0));
}

void et0002::Start(const D3DXVECTOR4& position, const D3DXVECTOR4& v, int shotType)
{
    Position() = position;
    centre = position;
    velocity = v;
    type = shotType;
    life = kLife;
    started = 1;
    Attack().Reset();
}

void et0002::SetHoming(float delay, float rate, float frames)
{
    homingDelay = delay;
    homingRate = rate;
    homingFrames = frames;
}

void et0002::Update()
{
    if (IsRetired() || started == 0)
        return;
    cAtHit& a = Attack();
    if (a.hit.load(std::memory_order_relaxed) != 0 || life <= 0) {
        a.Reset();
        Retire();
        return;
    }
    --life;
    D3DXVECTOR4& p = Position();
    if (homingDelay > 0.0f) {
        homingDelay -= 1.0f;
    } else if (homingFrames > 0.0f && gPlayer != nullptr) {
        homingFrames -= 1.0f;
        const D3DXVECTOR4 to = gPlayer->centre - p;
        const float speed = std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y + velocity.z * velocity.z);
        const float len = std::sqrt(to.x * to.x + to.y * to.y + to.z * to.z);
        if (speed > 0.0f && len > 0.0f) {
            const float k = speed / len;
            velocity.x += (to.x * k - velocity.x) * homingRate;
            velocity.y += (to.y * k - velocity.y) * homingRate;
            velocity.z += (to.z * k - velocity.z) * homingRate;
        }
    }
    p.x += velocity.x;
    p.y += velocity.y;
    p.z += velocity.z;
    centre = p;
    a.SetTypePower(kAttackType, kPower, 0.0f);
    a.SetSphere(kFilter, &hitOwner, p, kRadius);
}

et0002* AsEt0002(cObj* object)
{
    return object != nullptr && object->objId == et0002::kId ? static_cast<et0002*>(object) : nullptr;
}
