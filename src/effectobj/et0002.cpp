#include "effectobj/et0002.h"

#include "hit/cAtHit.h"
#include "obj/catalogue/ObjMemberRecords.h"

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
