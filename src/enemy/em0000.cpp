#include "enemy/em0000.h"

void EnemyReturnAction(cEnemyObj* enemy)
{
    if (enemy == nullptr || enemy->hp <= 0)
        return;
    enemy->Position() = enemy->homePoint;
    enemy->SetRotationMatrix(enemy->setWords.homeMatrix);
    enemy->RebuildInverseRotation();
    enemy->SetAction(cObj::kModeNormal, em0000::kReturnAction, 2, 1);
}

void EnemySpawnPlacement(cObj* enemy, const D3DXVECTOR4& placement)
{
    if (enemy == nullptr || enemy->objId != em0000::kId)
        return;
    auto* e = static_cast<em0000*>(enemy);
    e->spawnPlacement = placement;
    e->placementGiven = 1;
}
