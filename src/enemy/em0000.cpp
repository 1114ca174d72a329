/*
 * Stores a spawn placement in an object whose objId is exactly kId, ignoring others.
 */
#include "enemy/em0000.h"

void EnemySpawnPlacement(cObj* enemy, const D3DXVECTOR4& placement)
{
    if (enemy == nullptr || enemy->objId != em0000::kId)
        return;
    auto* e = static_cast<em0000*>(enemy);
    e->spawnPlacement = placement;
    e->placementGiven = 1;
}
