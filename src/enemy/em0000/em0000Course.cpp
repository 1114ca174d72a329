// em0000 on the shooting course's vehicle deck.

#include "enemy/em0000.h"
#include "enemy/em0000/em0000Types.h"

void em0000::ResetForCourse()
{
    const em0000Types::cClassRow& c = em0000Types::ClassRow(weaponClass);
    Scale() = D3DXVECTOR4(c.scale, c.scale, c.scale, 1.0f);
    baseScale = Scale();
    staggerValue = c.stagger;
    SetAction(kModeNormal, 0, 0, 0);
}
