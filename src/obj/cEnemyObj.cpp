#include "obj/cEnemyObj.h"

cEnemyObj::cEnemyObj()
{
    flags.fetch_or(kFlagEnemy);
}

void cEnemyObj::TickEffectCooldown()
{
    ClearLastHit();
    if (effectCooldown > 0.0f)
        effectCooldown -= timeScale;
}

// The health gauge and the layout reference come with the HUD; until then
// the reference is only dropped.
void cEnemyObj::Release()
{
    layoutReference = -1;
    cGameObj::Release();
}
