/*
 * Resolves the stored weapon reference on request and passes the steal to a non-null player.
 */
#include "enemy/em0060.h"

#include "obj/cGameObj.h"
#include "obj/cPlayerView.h"

cGameObj* em0060::HeldWeapon()
{
    return LiveObject(heldWeapon);
}

void em0060::OfferWeaponSteal(cPlayerView* player)
{
    if (player != nullptr)
        player->EnterEnemyAction(kPlayerStealAction, this, 0);
}
