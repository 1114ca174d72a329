#include "enemy/em0060.h"

#include "obj/cGameObj.h"
#include "player/pl0000.h"

cGameObj* em0060::HeldWeapon()
{
    return LiveObject(heldWeapon);
}

void em0060::OfferWeaponSteal(pl0000* player)
{
    if (player != nullptr)
        player->EnterAction303(this);
}
