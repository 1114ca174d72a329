#include "effectobj/et0004.h"

void et0004::Fire(const cShotRecord& shot, int frames, const D3DXVECTOR4& start)
{
    record = shot;
    life = frames;
    hit = 0;
    Position() = start;
    centre = start;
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
