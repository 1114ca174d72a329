/*
 * Copies the record a damage volume leaves into a HitInfo value, resolving its attacker to the
 * object behind an owner, or to null when neither owner leads to one.
 */
#include "obj/HitInfo.h"

#include "hit/cDmgWk.h"
#include "obj/cGameObj.h"
#include "obj/cGameObjHitOwner.h"

namespace {

cObj* OwnerObject(cHitVolumeOwner* owner)
{
    // A null owner and one of another class both come out null.
    const auto* o = dynamic_cast<const cGameObjHitOwner*>(owner);
    return o != nullptr ? o->GetObject() : nullptr;
}

} // namespace

HitInfo HitFromVolume(const cDmgWk& volume)
{
    HitInfo h;
    h.type = volume.attackType;
    h.damage = volume.power;
    h.contact = volume.contact;
    h.direction = volume.hitDirection;
    h.hitValue = static_cast<std::uint32_t>(volume.attackValue);
    cObj* second = OwnerObject(volume.attackerSecondOwner);
    h.attacker = second != nullptr ? second : OwnerObject(volume.attacker);
    return h;
}

bool AttackTypeNeverKills(int type)
{
    return type == 18 || type == 66 || type == 67 || type == 78 || type == 264;
}
