// What the battle code asks of an enemy it places again: its return home
// and the spawn point an em0000 comes back to.

#include "enemy/em0000.h"

void EnemySpawnPlacement(cObj* enemy, const D3DXVECTOR4& placement)
{
    if (em0000* e = AsEm0000(enemy))
        e->SetSpawnPoint(placement);
}

em0000* AsEm0000(cObj* object)
{
    return dynamic_cast<em0000*>(object);
}
