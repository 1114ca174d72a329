/*
 * Offers the hurt volume only while enabled, with vitality above 0 and a hit registered.
 */
#include "gimmick/HoldingGimmick404.h"

cDmgWk* HoldingGimmick404::HitQuery()
{
    if (disabled != 0 || vitality <= 0)
        return nullptr;
    return hurtVolume.IsHit() != 0 ? &hurtVolume : nullptr;
}
