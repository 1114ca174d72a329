#include "enemy/em0070.h"

#include "obj/cGameObj.h"

void em0070::SetActionParam(cGameObj* enemy, int value)
{
    if (enemy != nullptr)
        enemy->parameter = value & 0xff;
}
